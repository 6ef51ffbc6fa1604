/*
 * Opens and closes a trace session, holding the trace lock throughout so that no other thread's
 * record lands between the banner lines. Names and mode are set before the first banner record,
 * which needs them for its text and sink, and StopTracing clears the names only after its last
 * one.
 */
#include "support/module_paths.h"
#include "support/paths.h"
#include "support/trace.h"
#include "support/trace_channel.h"
#include "support/trace_lock.h"
#include "support/trace_writer.h"

namespace {

constexpr const char* kBannerLine = "########################################";

}  // namespace

BOOL StartTracing(HINSTANCE instance, int mode, const std::string& fileTemplate) {
    std::lock_guard guard(TraceLock());
    try {
        SetTraceNames(PathFileName(GetLongModulePath(instance)), fileTemplate);
        SetTraceMode(mode);
        SetTraceLevel(2);
        CTraceWriter& banner = GetBannerWriter();
        banner.Write(kBannerLine).TraceEnd();
        banner.TraceTime().TraceName().Write("Start Tracing").TraceEnd();
    } catch (...) {
        // Drops a half-built record, which would otherwise become the start of the channel's next
        // one.
        GetTraceChannel(2)->Discard();
    }
    return TRUE;
}

void StopTracing() {
    std::lock_guard guard(TraceLock());
    try {
        CTraceWriter& banner = GetBannerWriter();
        banner.TraceTime().TraceName().Write("Stop Tracing").TraceEnd();
        banner.Write(kBannerLine).TraceEnd();
        SetTraceNames("", "");
    } catch (...) {
        GetTraceChannel(2)->Discard();
    }
}
