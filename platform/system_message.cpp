/*
 * Turns a result code into English text. TextFor searches a fixed table and then the C library's
 * errno descriptions, and FormatMessageA copies the text whole or not at all. Each refusal returns
 * 0, with an empty string in the buffer if there is room for one.
 */
#include "platform/system_message.h"

#include <cstring>
#include <string_view>

namespace {

struct CodeText {
    HRESULT code;
    // Must view a string literal: TextFor hands out the bare pointer, and its caller relies on the
    // terminating zero.
    std::string_view text;
};

// The result codes of the component runtime and the common failures, in our own words.
constexpr CodeText kResultTexts[] = {
    {S_OK, "The operation completed successfully."},
    {S_FALSE, "The operation completed, with a negative answer."},
    {E_NOTIMPL, "The requested operation is not implemented."},
    {E_NOINTERFACE, "The object does not support the requested interface."},
    {E_POINTER, "An invalid pointer was passed."},
    {E_ABORT, "The operation was aborted."},
    {E_FAIL, "The operation failed for an unspecified reason."},
    {E_UNEXPECTED, "An unexpected failure occurred."},
    {E_ACCESSDENIED, "Access was denied."},
    {E_OUTOFMEMORY, "There is not enough memory to complete the operation."},
    {E_INVALIDARG, "One or more arguments are invalid."},
    {CLASS_E_NOAGGREGATION, "The class cannot be created as part of an aggregate."},
    {CLASS_E_CLASSNOTAVAILABLE, "The class factory cannot supply the requested class."},
    {REGDB_E_READREGDB, "The class registry could not be read."},
    {REGDB_E_CLASSNOTREG, "The class is not registered."},
    {CO_E_NOTINITIALIZED, "The component runtime has not been initialised on this thread."},
    {CO_E_DLLNOTFOUND, "The library of the component could not be loaded."},
    {CO_E_ERRORINDLL, "The library of the component is not a valid component server."},
};

// Positive codes below this are taken as errno values.
constexpr DWORD kErrnoLimit = 4096;

const char* TextFor(DWORD messageId) {
    const HRESULT code = static_cast<HRESULT>(messageId);
    // The table goes first, so 0 and 1 give the texts of S_OK and S_FALSE and not those of errno 0
    // and 1.
    for (const CodeText& entry : kResultTexts) {
        if (entry.code == code)
            return entry.text.data();
    }
    // messageId is unsigned, so failure codes with the top bit set are far above the limit. The
    // GNU function returns null for a number it does not know, which the caller handles like a
    // missing text.
    if (messageId < kErrnoLimit)
        return strerrordesc_np(static_cast<int>(messageId));
    return nullptr;
}

}  // namespace

DWORD FormatMessageA(DWORD flags, const void* /*source*/, DWORD messageId, DWORD languageId, char* buffer,
                     DWORD size, void* /*arguments*/) {
    if (buffer == nullptr || size == 0)
        return 0;
    buffer[0] = '\0';
    if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0)
        return 0;
    if (languageId != 0 && languageId != LANG_ENGLISH_US)
        return 0;
    const char* text = TextFor(messageId);
    if (text == nullptr)
        return 0;
    const std::size_t length = std::strlen(text);
    // The zero needs room too: a text of 10 characters takes a size of 11. A shorter buffer gets
    // no partial text.
    if (length >= size)
        return 0;
    std::memcpy(buffer, text, length + 1);
    return static_cast<DWORD>(length);
}
