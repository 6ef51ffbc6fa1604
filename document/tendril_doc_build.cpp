// The document's answers to its build's progress and completion, on the user-interface thread.
#include "document/doc_resources.h"
#include "document/production_problem.h"
#include "document/tendril_doc.h"
#include "framework/progress_display.h"
#include "support/formatting.h"
#include "support/message_boxes.h"

namespace {

constexpr std::int32_t kBarSteps = 32;

}  // namespace

void CTendrilDoc::OnBuildProgress(std::int32_t count) {
    QObject* window = nullptr;
    CProgressDisplay* progress = nullptr;
    if (!FindProgress(window, progress))
        return;
    if (count < 0) {
        progress->BeginPhase(LoadStdString(IDS_WAIT_PLEASE), 0u - static_cast<std::uint32_t>(count),
                             kBarSteps);
        progress->SetPosition(0, std::string());
    } else if (progress->SetPosition(static_cast<std::uint32_t>(count), std::string())) {
        UpdateAllViews(nullptr, 0, nullptr);
    }
}

void CTendrilDoc::OnBuildDone(std::int32_t result) {
    // The build has ended: the status bar and the command states (refreshed with its phase) say so
    // before a message box holds the window, so that Pause and Break are off while it is up.
    QObject* window = nullptr;
    CProgressDisplay* progress = nullptr;
    const bool shown = FindProgress(window, progress);
    if (shown) {
        progress->BeginPhase(LoadStdString(IDS_READY), 0, -1);
        UpdateAllViews(nullptr, 0, nullptr);
    }
    if (result == 0)
        return;
    // Alternatives that do not read fail at every number of steps: the message says why, once.
    if (const std::string production = FindProductionProblem(*this); !production.empty()) {
        ErrorBox((LoadStdString(IDS_TOO_COMPLEX) + "\n" + production).c_str());
        return;
    }
    ErrorBoxFromId(IDS_TOO_COMPLEX);
    // At 0 steps there is nothing simpler to try: the message is all.
    if (m_nSteps > 0) {
        --m_nSteps;
        OnStartBuild();
    }
}
