/*
 * Words the one-line reason why a picture's image could not be made. When the object could not be
 * created, it lists the registrations that cannot be used and ends with either the class
 * registry's problems or the command that registers the server. A failure at another step is put
 * down to the picture's size.
 */
#include "tools/tendril-render/render_image.h"

#include "document/image_server_advice.h"
#include "platform/registry_store.h"
#include "support/trace.h"

namespace {

// The system's text for a result code, on one line.
std::string OneLineErrorText(HRESULT code) {
    std::string text = SystemErrorText(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    // Trailing breaks are gone by now; each one left inside becomes a blank, so a CR LF pair
    // leaves two.
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

}  // namespace

std::string PictureImageProblem(PictureImageStep step, HRESULT code, LONG width, LONG height, bool vector) {
    if (step == PictureImageStep::kCreateObject) {
        // What was found but could not be used, then what would mend it.
        std::string error = "the image server is not available (" + OneLineErrorText(code) + ")";
        for (const UnusableRegistration& unusable : UnusableServerRegistrations())
            error += "; " + UnusableSentence(unusable);
        // The registry is asked for its problems only when the code says it could not be read; an
        // empty answer falls back to the registration command.
        const std::string problems = code == REGDB_E_READREGDB ? ClassRegistryProblems() : std::string();
        return error +
               (problems.empty() ? "; register it with: " + RegisterServerCommand() : ": " + problems);
    }
    return "can't make a picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels (\"Image Width\" and \"Image Height\" must be positive" +
           (vector ? ")" : " and the picture at most 1 GiB)");
}
