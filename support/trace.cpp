/*
 * Holds the trace channels and their writers, and turns error reports into records on channel 0.
 * Channels and writers are created on first use and kept in function statics. Writing a record
 * here and changing the names, mode or level take the same lock, so these setters cannot alter a
 * channel in the middle of such a record.
 */
#include "support/trace.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <memory>

#include "platform/system_message.h"
#include "support/trace_channel.h"
#include "support/trace_lock.h"
#include "support/trace_writer.h"

namespace {

constexpr int kChannelCount = 3;

// One record through the error writer: time, name, the system text for code when there is one, a space,
// and the message formatted into the record's fixed buffer (a null format gives an empty message).
// Reporting never fails towards its caller: a failure while building the record drops it.
void WriteErrorRecord(const HRESULT* code, const char* format, std::va_list arguments) noexcept {
    char message[kTraceMessageLimit + 1] = "";
    // The message is formatted on the stack before the lock is taken, so other threads do not wait
    // for it. vsnprintf cuts longer text and still ends it with a zero.
    if (format != nullptr)
        std::vsnprintf(message, sizeof message, format, arguments);
    std::lock_guard guard(TraceLock());
    try {
        CTraceWriter& writer = GetErrorWriter().TraceTime().TraceName();
        if (code != nullptr)
            writer.Write(SystemErrorText(*code));
        writer.Write(" ").Write(message).TraceEnd();
    } catch (...) {
        // The record may be half built at this point, so it is discarded rather than left to run
        // into the next one.
        GetTraceChannel(0)->Discard();
    }
}

template <typename Step>
void ForEachChannel(Step step) {
    std::lock_guard guard(TraceLock());
    for (int number = 0; number < kChannelCount; ++number) step(*GetTraceChannel(number));
}

}  // namespace

std::recursive_mutex& TraceLock() {
    // Recursive, so a thread that already holds the lock can report an error without blocking
    // itself.
    static std::recursive_mutex lock;
    return lock;
}

CTraceChannel* GetTraceChannel(int number) {
    static std::array<std::unique_ptr<CTraceChannel>, kChannelCount> channels;
    if (number < 0 || number >= kChannelCount)
        return nullptr;
    std::unique_ptr<CTraceChannel>& channel = channels[static_cast<std::size_t>(number)];
    // Filling a slot takes no lock of its own; WriteErrorRecord and ForEachChannel hold TraceLock
    // when they get here. A filled slot is not replaced, so the returned pointer stays valid.
    if (!channel)
        channel = std::make_unique<CTraceChannel>(number);
    return channel.get();
}

CTraceWriter& GetErrorWriter() {
    // The channel array is complete before the writer is constructed, so static destruction, which
    // runs in reverse order, destroys the writer first.
    static CTraceWriter writer(*GetTraceChannel(0));
    return writer;
}

CTraceWriter& GetBannerWriter() {
    static CTraceWriter writer(*GetTraceChannel(2));
    return writer;
}

void SetTraceNames(const std::string& name, const std::string& fileTemplate) {
    ForEachChannel([&](CTraceChannel& channel) { channel.SetNames(name, fileTemplate); });
}

void SetTraceMode(int mode) {
    ForEachChannel([&](CTraceChannel& channel) { channel.SetMode(mode); });
}

void SetTraceLevel(int32_t level) {
    ForEachChannel([&](CTraceChannel& channel) { channel.SetLevel(level); });
}

std::string SystemErrorText(HRESULT code) {
    char text[1024];
    // System texts may contain inserts such as %1; no arguments are passed for them here, so they
    // must be left unexpanded.
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(code), LANG_ENGLISH_US, text, sizeof text, nullptr) != 0) {
        return text;
    }
    std::snprintf(text, sizeof text, "%x - Error while FormatMessage", static_cast<unsigned>(code));
    return text;
}

void TraceError(HRESULT code, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    WriteErrorRecord(&code, format, arguments);
    va_end(arguments);
}

void TraceMessage(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    WriteErrorRecord(nullptr, format, arguments);
    va_end(arguments);
}
