/*
 * Polls the handle with a zero timeout, so the call returns at once.
 */
#include "support/signaled.h"

BOOL IsSignaled(HANDLE handle) {
    switch (WaitForSingleObject(handle, 0)) {
        case WAIT_OBJECT_0:
            return TRUE;
        case WAIT_TIMEOUT:
            return FALSE;
        default:
            throw kSignalWaitFailed;
    }
}
