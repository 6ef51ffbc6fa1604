/*
 * Both reports replace a null call text with an empty string before formatting.
 */
#include "support/cant.h"

#include "support/trace.h"

void ReportCant(HRESULT code, const char* call) {
    TraceError(code, "Can't %s !", call ? call : "");
}

void ReportCantMessage(const char* call) {
    TraceMessage("Can't %s !", call ? call : "");
}
