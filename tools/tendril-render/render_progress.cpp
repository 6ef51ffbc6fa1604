#include "tools/tendril-render/render_progress.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kBarSteps = 32;
// The clock is read once every so many commands: one command costs nanoseconds, a reading of the
// clock tens of them, and a drawn line at most the pixels of the picture.
constexpr int kCommandsPerReading = 256;

}  // namespace

CRenderProgress::CRenderProgress(std::FILE* out, bool visible, std::optional<Deadline> deadline)
    : m_out(out), m_visible(visible), m_deadline(deadline) {}

std::int32_t CRenderProgress::CommandsPerCheckpoint() const {
    return m_visible ? 1 : kCommandsPerReading;
}

bool CRenderProgress::ReadClock() {
    // Unseen, a checkpoint comes only every so many commands, and each one reads the clock.
    m_untilClock = m_visible ? kCommandsPerReading : 1;
    m_overTime = std::chrono::steady_clock::now() >= *m_deadline;
    return m_overTime;
}

CRenderProgress::~CRenderProgress() {
    if (m_visible && m_steps >= 0)
        std::fputs("\r\033[K", m_out);
}

bool CRenderProgress::Checkpoint(std::int32_t count) {
    if (PastDeadline())
        return false;
    if (!m_visible)
        return true;
    if (count < 0) {
        m_total = -static_cast<std::int64_t>(count);
        m_steps = -1;
        Draw(0);
        return true;
    }
    const int steps =
        m_total > 0 ? static_cast<int>(std::min<std::int64_t>(count, m_total) * kBarSteps / m_total) : 0;
    if (steps != m_steps)
        Draw(steps);
    return true;
}

void CRenderProgress::Draw(int steps) {
    m_steps = steps;
    const std::string bar = std::string(steps, '#') + std::string(kBarSteps - steps, ' ');
    std::fprintf(m_out, "\r[%s] Wait, please...", bar.c_str());
    std::fflush(m_out);
}
