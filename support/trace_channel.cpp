#include "support/trace_channel.h"

#include <cstdio>
#include <ctime>
#include <iterator>

#include "platform/debug_output.h"
#include "support/message_boxes.h"
#include "support/trace.h"
#include "support/trace_log_names.h"

namespace {

// Appends the record to the file as a text-mode write stores it (each line feed as CR LF). The file is
// opened for this record only; when it cannot be opened the record is silently not written.
void AppendRecord(const CString& path, const std::string& record) {
    std::string text;
    text.reserve(record.size() + 8);
    for (const char c : record) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr)
        return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

std::tm LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

void CTraceChannel::SetNames(const std::string& name, const std::string& fileTemplate) {
    m_name = name;
    m_fileTemplate = fileTemplate;
}

void CTraceChannel::SetMode(int mode) {
    // The sink of each mode, TRACE_NONE to TRACE_DATED_LOG in order.
    static constexpr Sink kSinks[] = {nullptr,
                                      &CTraceChannel::ToDebugger,
                                      &CTraceChannel::ToMessageBox,
                                      &CTraceChannel::ToModuleLog,
                                      &CTraceChannel::ToProcessLog,
                                      &CTraceChannel::ToDatedLog};
    static_assert(std::size(kSinks) == TRACE_DATED_LOG + 1);
    if (mode >= TRACE_NONE && mode <= TRACE_DATED_LOG)
        m_sink = kSinks[mode];
}

void CTraceChannel::End() {
    m_record << "\n ";
    const std::string record = m_record.str();
    // The stream is empty again before the sink runs, so a record the sink itself causes starts afresh.
    Discard();
    if (m_sink == nullptr)
        return;
    try {
        (this->*m_sink)(record);
    } catch (...) {
    }
}

void CTraceChannel::Discard() noexcept {
    m_record.str(std::string());
    m_record.clear();
}

void CTraceChannel::ToDebugger(const std::string& record) {
    OutputDebugStringA(record.c_str());
}

void CTraceChannel::ToMessageBox(const std::string& record) {
    ErrorBox(record.c_str());
    OutputDebugStringA(record.c_str());
}

void CTraceChannel::ToModuleLog(const std::string& record) {
    AppendRecord(ModuleLogPath(m_name), record);
    OutputDebugStringA(record.c_str());
}

void CTraceChannel::ToProcessLog(const std::string& record) {
    AppendRecord(ProcessLogPath(), record);
    OutputDebugStringA(record.c_str());
}

void CTraceChannel::ToDatedLog(const std::string& record) {
    AppendRecord(DatedLogPath(m_fileTemplate, LocalToday()), record);
    OutputDebugStringA(record.c_str());
}
