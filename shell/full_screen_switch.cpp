#include "shell/full_screen_switch.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kWindowSystemDelayMs = 200;

}  // namespace

bool CFullScreenSwitch::AddControlBar(QWidget* bar) {
    if (IsHooked() || !bar)
        return false;
    m_bars.emplace_back(bar);
    return true;
}

bool CFullScreenSwitch::Attach(QWidget* frame, QWidget* statusBar) {
    if (!frame)
        return false;
    m_pFrame = frame;
    m_pStatusBar = statusBar;
    return HookWindow(frame);
}

bool CFullScreenSwitch::Toggle() {
    if (!IsHooked() || !m_pFrame)
        return false;
    if (m_bActive)
        Leave();
    else
        Enter();
    return true;
}

void CFullScreenSwitch::Enter() {
    m_bActive = true;
    m_bStatusBarVisible = m_pStatusBar && m_pStatusBar->isVisible();
    m_barVisible.clear();
    for (const QPointer<QWidget>& bar : m_bars) m_barVisible.push_back(bar && bar->isVisible());
    // A maximised window keeps its normal rectangle itself.
    m_bWasMaximized = m_pFrame->isMaximized();
    m_savedGeometry = m_pFrame->geometry();
    if (m_pStatusBar)
        m_pStatusBar->hide();
    for (const QPointer<QWidget>& bar : m_bars)
        if (bar)
            bar->hide();
    m_pFrame->showFullScreen();
    // Without a window manager nothing sizes a full-screen window: a moment later, cover the screen
    // ourselves if the window system has not.
    QTimer::singleShot(kWindowSystemDelayMs, m_pFrame, [this] {
        const QScreen* screen = m_pFrame ? m_pFrame->screen() : nullptr;
        if (m_bActive && screen && m_pFrame->geometry() != screen->geometry())
            m_pFrame->setGeometry(screen->geometry());
    });
}

void CFullScreenSwitch::RestoreBars() {
    if (m_pStatusBar)
        m_pStatusBar->setVisible(m_bStatusBarVisible);
    for (std::size_t i = 0; i < m_bars.size(); ++i)
        if (m_bars[i])
            m_bars[i]->setVisible(m_barVisible[i]);
}

void CFullScreenSwitch::Leave() {
    // Cleared first: the state changes below are ours, not the window system's.
    m_bActive = false;
    RestoreBars();
    m_pFrame->setUpdatesEnabled(false);
    if (m_bWasMaximized) {
        m_pFrame->showMaximized();
    } else {
        m_pFrame->showNormal();
        m_pFrame->setGeometry(m_savedGeometry);
    }
    m_pFrame->setUpdatesEnabled(true);
}

bool CFullScreenSwitch::HookProc(QEvent* event) {
    // Qt sizes a full-screen window itself; the hook only keeps the switch tied to its frame's life.
    return DefaultProc(event);
}
