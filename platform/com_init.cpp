/*
 * Keeps a per-thread count of CoInitialize calls; the thread counts as initialised while it is
 * above zero.
 */
#include "platform/com_init.h"

#include "platform/com.h"

namespace {
thread_local unsigned t_initializeCount = 0;
}

HRESULT CoInitialize(void* reserved) {
    if (reserved)
        return E_INVALIDARG;
    return t_initializeCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    // Without this test, an unmatched call would wrap the unsigned count.
    if (t_initializeCount > 0)
        --t_initializeCount;
}

bool IsComInitializedOnThisThread() {
    return t_initializeCount > 0;
}
