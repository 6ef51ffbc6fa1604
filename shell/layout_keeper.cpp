/*
 * Converts between a window's geometry and state and the placement text in the settings. Attaching
 * applies the stored placement and then hooks the window; from then on a hide made by the program
 * itself saves the placement again.
 */
#include "shell/layout_keeper.h"

#include <QEvent>
#include <QWidget>

#include "shell/resources/app_settings.h"

QString CLayoutKeeper::Key() const {
    return QStringLiteral("Layout/") + m_strName;
}

bool CLayoutKeeper::AttachLayout(QWidget* window, const QString& name) {
    if (!window)
        return false;
    m_strName = name;
    m_pWindow = window;
    const QString stored = AppSettings().value(Key(), QStringLiteral("0 ")).toString();
    // Text that cannot be parsed falls back to a default-constructed placement, so a damaged entry
    // does not stop the window from opening.
    ApplyPlacement(*window, PlacementFromText(stored).value_or(WindowPlacement{}));
    return HookWindow(window);
}

WindowPlacement CLayoutKeeper::PlacementOf(const QWidget& window) {
    WindowPlacement placement;
    placement.showCmd = window.isMinimized()   ? WindowPlacement::kShowMinimized
                        : window.isMaximized() ? WindowPlacement::kShowMaximized
                                               : WindowPlacement::kShowNormal;
    // In these three states geometry() describes the temporary size, so the rectangle to return to
    // is taken instead.
    const QRect normal = window.isMinimized() || window.isMaximized() || window.isFullScreen()
                             ? window.normalGeometry()
                             : window.geometry();
    placement.left = normal.left();
    placement.top = normal.top();
    // Right and bottom lie one past the last pixel: left 100 and width 800 give 900, where
    // QRect::right() would give 899. ApplyPlacement subtracts them to get 800 back.
    placement.right = normal.left() + normal.width();
    placement.bottom = normal.top() + normal.height();
    return placement;
}

void CLayoutKeeper::ApplyPlacement(QWidget& window, const WindowPlacement& p) {
    // An empty or reversed rectangle still gives a window of at least one pixel each way.
    window.setGeometry(p.left, p.top, std::max(1, p.right - p.left), std::max(1, p.bottom - p.top));
    Qt::WindowStates state = window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (p.showCmd == WindowPlacement::kShowMaximized)
        state |= Qt::WindowMaximized;
    else if (p.showCmd == WindowPlacement::kShowMinimized)
        state |= Qt::WindowMinimized;
    window.setWindowState(state);
}

bool CLayoutKeeper::SaveLayout() {
    if (!m_pWindow)
        return false;
    QSettings settings = AppSettings();
    settings.setValue(Key(), PlacementToText(PlacementOf(*m_pWindow)));
    // Written out now, so that the status below also covers a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool CLayoutKeeper::HookProc(QEvent* event) {
    // Closing hides the window; a hide by the window system (minimising) is not a close.
    if (event->type() == QEvent::Hide && !event->spontaneous())
        SaveLayout();
    return DefaultProc(event);
}
