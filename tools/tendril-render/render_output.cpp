#include "tools/tendril-render/render_output.h"

#include <strings.h>

#include <optional>

#include "document/image_file_bmp.h"
#include "document/image_file_png.h"
#include "platform/atomic_file.h"

namespace {

bool EndsWith(const std::string& path, const char* extension) {
    const std::size_t length = std::char_traits<char>::length(extension);
    return path.size() > length && strcasecmp(path.c_str() + path.size() - length, extension) == 0;
}

}  // namespace

PictureFormat FormatOfOutput(const std::string& path) {
    if (EndsWith(path, ".bmp"))
        return PictureFormat::Bmp;
    if (EndsWith(path, ".png"))
        return PictureFormat::Png;
    if (EndsWith(path, ".wrl"))
        return PictureFormat::Scene;
    return PictureFormat::None;
}

bool WritePictureFile(IImage* image, const std::string& path, PictureFormat format, std::string& error) {
    PIMGINFO packed = nullptr;
    if (FAILED(image->GetPackedDib(&packed)) || packed == nullptr) {
        error = "the image holds no picture to write";
        return false;
    }
    const std::optional<std::string> bytes =
        format == PictureFormat::Bmp ? EncodeBmpFile(packed) : EncodePngFile(packed);
    if (!bytes) {
        error = "can't encode the picture for " + path;
        return false;
    }
    if (!ReplaceFileAtomically(path, *bytes, 0666)) {
        error = "can't write " + path;
        return false;
    }
    return true;
}
