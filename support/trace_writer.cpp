/*
 * Appends the pieces of a record to the channel's stream, where they stay until TraceEnd passes
 * them on. Every step checks the level afresh and returns the writer, so calls chain whether or
 * not anything was written.
 */
#include "support/trace_writer.h"

#include <ctime>

#include "support/trace_channel.h"

CTraceWriter& CTraceWriter::Write(const char* text) {
    if (m_channel.IsEnabled())
        m_channel.Record() << (text ? text : "") << ' ';
    return *this;
}

CTraceWriter& CTraceWriter::Write(const std::string& text) {
    if (m_channel.IsEnabled())
        m_channel.Record() << text << ' ';
    return *this;
}

CTraceWriter& CTraceWriter::TraceTime() {
    if (!m_channel.IsEnabled())
        return *this;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return *this;
    char stamp[128];
    if (std::strftime(stamp, sizeof stamp, "%H:%M:%S %d.%m.%Y", &local) == 0)
        return *this;
    m_channel.Record() << stamp << "   ";
    return *this;
}

CTraceWriter& CTraceWriter::TraceName() {
    if (m_channel.IsEnabled())
        m_channel.Record() << m_channel.Name() << "   ";
    return *this;
}

CTraceWriter& CTraceWriter::TraceEnd() {
    // Without this check a disabled channel would still send its sink the line feed that End adds.
    if (m_channel.IsEnabled())
        m_channel.End();
    return *this;
}
