/*
 * Writes a finished picture to its path, a bitmap or PNG from the image's packed block and an SVG
 * from text that is ready. Both routes end in WriteParts, which takes the file's content as pieces
 * in order and either replaces the file or writes into it. Formats asked for by path and by name
 * go through the same extension test. Failures come back as false with a reason in error.
 */
#include "tools/tendril-render/render_output.h"

#include <strings.h>

#include <optional>
#include <string_view>
#include <vector>

#include "document/image_file_bmp.h"
#include "document/image_file_png.h"
#include "platform/atomic_file.h"

namespace {

constexpr mode_t kNewPictureMode = 0666;

// Returns false, as CantWrite does, so that a caller can set the reason and leave in one
// statement.
bool CantEncode(const std::string& path, std::string& error) {
    error = "can't encode the picture for " + path;
    return false;
}

bool WriteParts(const std::string& path, std::span<const std::string_view> parts, OutputWrite write,
                FileWriteError& why) {
    return write == OutputWrite::InPlace
               ? WriteFileInPlace(path, parts, kNewPictureMode, &why)
               : ReplaceFileAtomically(path, parts, kNewPictureMode, FileFlush::None, &why);
}

bool CantWrite(const std::string& path, const FileWriteError& why, std::string& error) {
    error = CantWriteText(path, why);
    return false;
}

bool EndsWith(const std::string& path, const char* extension) {
    const std::size_t length = std::char_traits<char>::length(extension);
    // The path must be longer than the extension: "a.PNG" matches ".png", but a file named just
    // ".png" does not. The length test comes first because it also keeps the pointer inside the
    // string.
    return path.size() > length && strcasecmp(path.c_str() + path.size() - length, extension) == 0;
}

}  // namespace

PictureFormat FormatOfOutput(const std::string& path) {
    if (EndsWith(path, ".bmp"))
        return PictureFormat::Bmp;
    if (EndsWith(path, ".png"))
        return PictureFormat::Png;
    if (EndsWith(path, ".svg"))
        return PictureFormat::Svg;
    if (EndsWith(path, ".wrl"))
        return PictureFormat::Scene;
    return PictureFormat::None;
}

// A rendered picture is made again by running the same command, so its file is replaced atomically but
// not flushed to the disk first: the flush would cost more than the whole render.
PictureFormat FormatNamed(const std::string& name) {
    // "png" is tried as "picture.png". A name with a dot is refused first, or "x.png" would become
    // "picture.x.png" and pass.
    return name.empty() || name.find('.') != std::string::npos ? PictureFormat::None
                                                               : FormatOfOutput("picture." + name);
}

bool WritePictureFile(IImage* image, const std::string& path, PictureFormat format, OutputWrite write,
                      std::string& error, const std::optional<SKnownColours>& known) {
    PIMGINFO packed = nullptr;
    if (FAILED(image->GetPackedDib(&packed)) || packed == nullptr) {
        error = "the image holds no picture to write";
        return false;
    }
    bool written = false;
    FileWriteError why;
    // Only Bmp is told apart here and any other value is encoded as PNG, so the caller must not
    // pass a format that is neither.
    if (format == PictureFormat::Bmp) {
        // The image's own block follows the file header, without a copy of its rows.
        const std::optional<BmpFileParts> parts = BmpFilePartsOf(packed);
        if (!parts)
            return CantEncode(path, error);
        // The views own no bytes: the header stays in parts, which has to live until the write
        // returns.
        const std::string_view pieces[] = {{parts->header.data(), parts->header.size()}, parts->block};
        written = WriteParts(path, pieces, write, why);
    } else {
        // The compressed strips go to the file as they were made, without being joined first.
        const std::optional<CBytePieces> pieces = EncodePngPieces(packed, known);
        if (!pieces)
            return CantEncode(path, error);
        // These are views as well, so pieces must outlive the write.
        const std::vector<std::string_view> parts = pieces->Views();
        written = WriteParts(path, parts, write, why);
    }
    // CantWrite runs only after a failed write; it turns why into the reason and supplies the
    // false.
    return written || CantWrite(path, why, error);
}

bool WriteSvgFile(const std::string& text, const std::string& path, OutputWrite write, std::string& error) {
    const std::string_view parts[] = {text};
    FileWriteError why;
    return WriteParts(path, parts, write, why) || CantWrite(path, why, error);
}

std::string CantWriteText(const std::string& path, const FileWriteError& why) {
    return "can't write " + path + ": " + DescribeFileWriteError(why);
}
