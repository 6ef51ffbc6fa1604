/*
 * Converts a dock pane's placement to a line of seven integers and back, and moves that line
 * between the live pane and the application settings. Attach applies the stored line and then
 * hooks the frame. From there a hide of the frame that the program caused reaches HookProc, which
 * calls Save to read the pane's state at that moment. Text that fails the parser's checks gives
 * way to a default placement, whose zero width tells Attach to leave the size to Qt.
 */
#include "shell/rules_pane_keeper.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QStringList>

#include "shell/resources/app_settings.h"

namespace {

const QString kKey = QStringLiteral("Layout/Rules Pane");

}  // namespace

QString PanePlacementToText(const PanePlacement& p) {
    QString text;
    // The order here is the stored format, since PanePlacementFromText reads by position. A hidden
    // pane docked left at 0,30 and 240 by 600 gives "0 1 0 0 30 240 600 ".
    for (const int value : {int(p.visible), p.area, int(p.floating), p.left, p.top, p.width, p.height})
        text += QString::number(value) + u' ';
    return text;
}

std::optional<PanePlacement> PanePlacementFromText(const QString& text) {
    // Without SkipEmptyParts the trailing space would yield an eighth, empty part and the count
    // below would refuse every saved text.
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 7)
        return std::nullopt;
    int values[7];
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const PanePlacement p{values[0] != 0, values[1], values[2] != 0, values[3],
                          values[4],      values[5], values[6]};
    // Attach casts the area straight to a Qt enum, so other values stop here. Left and top may be
    // negative, as on a monitor left of the primary one.
    if ((p.area != Qt::LeftDockWidgetArea && p.area != Qt::RightDockWidgetArea) || p.width <= 0 ||
        p.height <= 0)
        return std::nullopt;
    return p;
}

bool CRulesPaneKeeper::Attach(QMainWindow* frame, QDockWidget* pane) {
    if (!frame || !pane)
        return false;
    m_pFrame = frame;
    m_pPane = pane;
    const PanePlacement p =
        PanePlacementFromText(AppSettings().value(kKey).toString()).value_or(PanePlacement{});
    frame->addDockWidget(static_cast<Qt::DockWidgetArea>(p.area), pane);
    if (p.width > 0) {
        if (p.floating) {
            pane->setFloating(true);
            pane->setGeometry(p.left, p.top, p.width, p.height);
        } else {
            frame->resizeDocks({pane}, {p.width}, Qt::Horizontal);
        }
    }
    pane->setVisible(p.visible);
    return HookWindow(frame);
}

bool CRulesPaneKeeper::Save() {
    if (!m_pFrame || !m_pPane)
        return false;
    PanePlacement p;
    // isHidden rather than isVisible: a pane inside a hidden frame is not visible even when the
    // user left it open.
    p.visible = !m_pPane->isHidden();
    p.area = m_pFrame->dockWidgetArea(m_pPane);
    p.floating = m_pPane->isFloating();
    const QRect place = m_pPane->geometry();
    p.left = place.left();
    p.top = place.top();
    p.width = place.width();
    p.height = place.height();
    QSettings settings = AppSettings();
    settings.setValue(kKey, PanePlacementToText(p));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool CRulesPaneKeeper::HookProc(QEvent* event) {
    // As the window's own layout: a close hides the window, a minimise by the window system does not.
    if (event->type() == QEvent::Hide && !event->spontaneous())
        Save();
    return DefaultProc(event);
}
