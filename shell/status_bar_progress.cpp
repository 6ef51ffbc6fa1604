/*
 * Shows a job's progress in status-bar widgets that belong to the caller. AttachStatusBar creates
 * the bar inside its pane, ShowPhase restarts it with a new range and text, and ShowPosition moves
 * it. DetachStatusBar, which the destructor also runs, removes the bar and puts the idle text
 * back. The widgets are held by QPointer, so one destroyed elsewhere reads as null and is skipped.
 */
#include "shell/status_bar_progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <limits>

#include "shell/resources/string_table.h"

namespace {

// With this value as the idle message, attaching and detaching leave the text pane alone.
constexpr UINT kNoMessage = static_cast<UINT>(-1);

}  // namespace

CStatusBarProgress::~CStatusBarProgress() {
    DetachStatusBar();
}

bool CStatusBarProgress::AttachStatusBar(QStatusBar* statusBar, QWidget* progressPane, QLabel* textPane,
                                         UINT idleMessage) {
    m_pStatusBar = statusBar;
    m_pProgressPane = progressPane;
    m_pTextPane = textPane;
    m_nIdleMessage = idleMessage;
    if (!statusBar)
        return false;
    if (progressPane) {
        auto* layout = new QHBoxLayout(progressPane);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pProgress = new QProgressBar(progressPane);
        m_pProgress->setTextVisible(false);
        layout->addWidget(m_pProgress);
        // The range and position already recorded are applied, so a bar attached midway starts at
        // the current state.
        SetRange(m_nBarSteps);
        m_pProgress->setValue(static_cast<int>(m_nBarPos));
        m_pProgress->show();
    }
    if (textPane && idleMessage != kNoMessage)
        textPane->setText(ShellString(idleMessage));
    return true;
}

void CStatusBarProgress::DetachStatusBar() {
    if (!m_pStatusBar)
        return;
    // The layout has to go along with the bar, since a widget accepts only one layout and a later
    // attach installs a new one.
    delete m_pProgress;
    if (m_pProgressPane)
        delete m_pProgressPane->layout();
    if (m_pTextPane && m_nIdleMessage != kNoMessage)
        m_pTextPane->setText(ShellString(m_nIdleMessage));
    m_pStatusBar = nullptr;
}

void CStatusBarProgress::SetRange(std::uint32_t barSteps) {
    // A range of 0 to 0 would turn the bar into a busy indicator: an empty bar is 0 of 1.
    const std::uint32_t top = std::min<std::uint32_t>(barSteps, std::numeric_limits<int>::max());
    // QProgressBar counts in int, so 3,000,000,000 steps are first cut to 2,147,483,647.
    m_pProgress->setRange(0, top == 0 ? 1 : static_cast<int>(top));
}

void CStatusBarProgress::ShowPhase(const std::string& text, std::uint32_t barSteps) {
    if (!m_pStatusBar)
        return;
    m_nBarPos = 0;
    m_nBarSteps = barSteps;
    if (m_pTextPane)
        m_pTextPane->setText(QString::fromStdString(text));
    if (m_pProgress) {
        SetRange(barSteps);
        m_pProgress->setValue(0);
    }
    if (m_onPhase)
        m_onPhase();
}

void CStatusBarProgress::ShowPosition() {
    // QProgressBar ignores a value outside its range; limiting it to the maximum makes an
    // overshooting position show as a full bar.
    if (m_pStatusBar && m_pProgress)
        m_pProgress->setValue(static_cast<int>(std::min<std::uint32_t>(m_nBarPos, m_pProgress->maximum())));
}
