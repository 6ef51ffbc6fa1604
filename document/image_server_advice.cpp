/*
 * Derives the server's path and the registering command from where the running program lies, and
 * joins them with the reasons found registrations failed into one text. Nothing is kept between
 * calls.
 */
#include "document/image_server_advice.h"

#include <filesystem>
#include <system_error>

#include "document/doc_resources.h"
#include "imageserver/interfaces/i_image.h"
#include "platform/module_path.h"

namespace {

constexpr const char* kServerFile = "liborvimage.so";

std::filesystem::path ProgramFolder() {
    return std::filesystem::path(ModuleFileName(nullptr)).parent_path();
}

}  // namespace

std::string BundledServerPath() {
    // For a program at /opt/t/bin/draw, ProgramFolder() is /opt/t/bin and the prefix /opt/t.
    const std::filesystem::path prefix = ProgramFolder().parent_path();
    const std::filesystem::path installed = prefix / TENDRIL_SERVER_DIR / kServerFile;
    const std::filesystem::path built = prefix / "lib" / kServerFile;
    std::error_code ignored;
    // With the error code a failed check counts as "not there" instead of throwing, so the
    // installed path is the answer, itself unchecked.
    return (std::filesystem::exists(built, ignored) ? built : installed).lexically_normal().string();
}

std::string RegisterServerCommand() {
    return (ProgramFolder() / "regsvr").string() + " " + BundledServerPath();
}

std::vector<UnusableRegistration> UnusableServerRegistrations() {
    return UnusableClassRegistrations(CLSID_OrvDib);
}

std::string NoImageServerMessage() {
    std::string message = DocStringNaming(IDS_NO_IMAGE_SERVER, RegisterServerCommand());
    for (const UnusableRegistration& unusable : UnusableServerRegistrations()) {
        const ClassRegistration& registration = unusable.registration;
        // Only a library that is still there has a reason to add.
        message +=
            "\n" + (unusable.gone
                        ? DocStringFilled(IDS_SERVER_LIBRARY_GONE, {registration.store, registration.library})
                        : DocStringFilled(IDS_SERVER_LIBRARY_FAILS,
                                          {registration.store, registration.library, unusable.reason}));
    }
    return message;
}
