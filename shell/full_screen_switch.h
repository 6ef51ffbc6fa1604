// Full screen as a hook on the main frame: the view fills the screen with the menu bar, the toolbars,
// the status bar and the window frame out of sight; the frame's shortcuts keep working. Leaving shows
// again exactly the bars that were visible and gives back the earlier geometry and maximised state.
#pragma once

#include <QPointer>
#include <QRect>
#include <vector>

#include "framework/window_hook.h"

class QWidget;

class CFullScreenSwitch : public CWindowHook {
  public:
    // A bar hidden in full screen; only before Attach (false afterwards).
    bool AddControlBar(QWidget* bar);
    // Hooks the frame; statusBar may be null.
    bool Attach(QWidget* frame, QWidget* statusBar);
    // Switches on when off and off when on; false when not attached.
    bool Toggle();
    bool IsActive() const { return m_bActive; }

  protected:
    bool HookProc(QEvent* event) override;

  private:
    void Enter();
    void Leave();
    // Shows the bars as they were before full screen.
    void RestoreBars();

    bool m_bActive = false;
    QRect m_savedGeometry;
    bool m_bWasMaximized = false;
    QPointer<QWidget> m_pFrame;
    QPointer<QWidget> m_pStatusBar;
    bool m_bStatusBarVisible = false;
    std::vector<QPointer<QWidget>> m_bars;
    std::vector<bool> m_barVisible;
};
