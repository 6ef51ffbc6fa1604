/*
 * Keeps one process-wide box function, which SetMessageBoxFunction swaps and AfxMessageBox
 * consults on each call.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <utility>

namespace {

MessageBoxFunction& Installed() {
    static MessageBoxFunction show;
    return show;
}

}  // namespace

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction show) {
    return std::exchange(Installed(), std::move(show));
}

int AfxMessageBox(const char* text, UINT type, UINT helpId) {
    const char* shown = text ? text : "";
    // An empty function tests false, which leads to the standard error output below.
    if (const MessageBoxFunction& show = Installed())
        return show(shown, type, helpId);
    std::fprintf(stderr, "%s\n", shown);
    std::fflush(stderr);
    return IDOK;
}
