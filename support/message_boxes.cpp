/*
 * Shows message boxes and then drains the calling thread's message queue, so messages waiting when
 * the box closes are handled before the caller goes on. The functions taking a resource id load
 * the text first and then follow the same path.
 */
#include "support/message_boxes.h"

#include <string>

#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/string_resources.h"

namespace {

constexpr UINT kErrorBoxType = MB_ICONHAND | MB_OK;

}  // namespace

BOOL PumpMessages() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Returning here leaves any messages behind WM_QUIT in the queue.
        if (message.message == WM_QUIT)
            return TRUE;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return FALSE;
}

int MessageBoxPump(UINT type, const char* text) {
    const int pressed = AfxMessageBox(text, type, 0);
    PumpMessages();
    return pressed;
}

int MessageBoxFromId(UINT type, UINT stringId) {
    std::string text;
    if (!LoadStringResource(stringId, text))
        return IDNO;
    return MessageBoxPump(type, text.c_str());
}

int ErrorBoxFromId(UINT stringId) {
    return MessageBoxFromId(kErrorBoxType, stringId);
}

int ErrorBox(const char* text) {
    return MessageBoxPump(kErrorBoxType, text);
}
