/*
 * Passes debug text to one process-wide receiver, or to stderr while that is empty.
 */
#include "platform/debug_output.h"

#include <cstdio>
#include <utility>

namespace {

DebugOutputFunction& Receiver() {
    // Built on first use, so calls made during static initialisation find it ready.
    static DebugOutputFunction receiver;
    return receiver;
}

}  // namespace

void OutputDebugStringA(const char* text) {
    if (text == nullptr)
        return;
    if (const DebugOutputFunction& receiver = Receiver()) {
        receiver(text);
        return;
    }
    std::fputs(text, stderr);
    std::fflush(stderr);
}

DebugOutputFunction SetDebugOutputFunction(DebugOutputFunction receiver) {
    return std::exchange(Receiver(), std::move(receiver));
}
