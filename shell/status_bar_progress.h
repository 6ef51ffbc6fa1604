// The build's progress in the status bar: the phase text in the text pane and a smooth progress bar
// placed in the progress pane when attached. Constructed unattached; the main frame attaches it.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <functional>

#include "framework/progress_display.h"
#include "platform/types.h"

class QWidget;

class CStatusBarProgress : public CProgressDisplay {
  public:
    CStatusBarProgress() = default;
    ~CStatusBarProgress() override;

    // Places the progress bar in progressPane (none: no bar) and writes the idle message (string id)
    // into textPane (none: no text). False without a status bar.
    bool AttachStatusBar(QStatusBar* statusBar, QWidget* progressPane, QLabel* textPane, UINT idleMessage);
    void DetachStatusBar();

    // Called after every phase is shown (the frame refreshes its commands' states then).
    void SetPhaseListener(std::function<void()> listener) { m_onPhase = std::move(listener); }

    QProgressBar* ProgressControl() const { return m_pProgress; }

  protected:
    void ShowPosition() override;
    void ShowPhase(const std::string& text, std::uint32_t barSteps) override;

  private:
    void SetRange(std::uint32_t barSteps);

    QPointer<QStatusBar> m_pStatusBar;
    QPointer<QWidget> m_pProgressPane;
    QPointer<QLabel> m_pTextPane;
    QPointer<QProgressBar> m_pProgress;
    UINT m_nIdleMessage = static_cast<UINT>(-1);
    std::function<void()> m_onPhase;
};
