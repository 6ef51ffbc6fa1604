/*
 * Builds the fixed parts of a VRML scene's text and puts the finished text on disk. The head and
 * the viewpoint are appended to the caller's string; the head declares the _vetka_ prototype, so
 * it has to come before the branch records that use it. WriteSceneFile takes the complete text,
 * compresses it in memory if asked, and only then replaces the file, so a failed compression
 * leaves an earlier file untouched.
 */
#include "document/vrml_scene.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "engine/branch_record.h"
#include "platform/atomic_file.h"
#include "support/paths.h"

namespace {

constexpr double kByteToUnit = 1.0 / 255;
constexpr mode_t kNewSceneMode = 0666;

// The text as a gzip stream, as a gzip file writer with its default settings would write it. The
// stream's counters are 32 bits wide, so a larger text goes in and comes out in pieces.
std::optional<std::string> GzipBytes(const std::string& text) {
    z_stream stream{};
    // Adding 16 to zlib's largest window, 15 bits, selects a gzip header and trailer instead of
    // zlib's own.
    constexpr int kGzipWindow = 15 + 16;
    constexpr int kMemoryLevel = 8;
    constexpr std::size_t kPiece = std::size_t{1} << 30;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    std::string out;
    std::size_t taken = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        // The next piece goes in only when the last is used up: a text of 2.5 GiB is taken as 1, 1
        // and 0.5 GiB.
        if (stream.avail_in == 0 && taken < text.size()) {
            const std::size_t piece = std::min(kPiece, text.size() - taken);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data() + taken));
            stream.avail_in = static_cast<uInt>(piece);
            taken += piece;
        }
        const std::size_t have = out.size();
        // Even with no input left the bound is above zero, so each round has room for what deflate
        // still holds back.
        const std::size_t room = std::min<std::size_t>(kPiece, deflateBound(&stream, stream.avail_in));
        out.resize(have + room);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + have);
        stream.avail_out = static_cast<uInt>(room);
        // `taken` already counts the piece just handed over, so Z_FINISH starts with the last
        // piece and stays on until the stream ends. An empty text finishes at once, as a valid
        // gzip stream of nothing.
        result = deflate(&stream, taken < text.size() ? Z_NO_FLUSH : Z_FINISH);
        // Cut back to the bytes really written, so that the next round appends right behind them.
        out.resize(have + room - stream.avail_out);
        if (result == Z_BUF_ERROR)
            result = Z_OK;  // no progress possible without more room or input: both come next round
    }
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return {};
    return out;
}

// "a b c", each number as the branch records write theirs.
void AppendNumbers(std::string& out, double a, double b, double c) {
    AppendSceneNumber(out, a);
    out += ' ';
    AppendSceneNumber(out, b);
    out += ' ';
    AppendSceneNumber(out, c);
}

}  // namespace

void WriteSceneHead(std::string& out, COLORREF lineColor) {
    out +=
        "#VRML V2.0 utf8\n"
        "NavigationInfo { type \"EXAMINE\" }\n"
        "PROTO _vetka_ [\n"
        "   field MFVec3f spine [0 0 0, 0 1 0]\n"
        "   field MFVec2f scale 1 1\n"
        "              ]\n"
        "{\n"
        "    Shape {\n"
        "          geometry Extrusion {\n"
        "              creaseAngle\t3.14\n"
        "              spine IS spine\n"
        "              scale IS scale\n"
        "              crossSection [.01 .01, .01 -.01, -.01 -.01, -.01 .01, .01 .01]\n"
        "          }\n"
        "          appearance Appearance {\n"
        "              material Material {\n"
        "                  diffuseColor ";
    // VRML colours run from 0 to 1: a byte of 255 becomes 1, and 51 becomes 0.2.
    AppendNumbers(out, GetRValue(lineColor) * kByteToUnit, GetGValue(lineColor) * kByteToUnit,
                  GetBValue(lineColor) * kByteToUnit);
    out +=
        "\n"
        "}   }    }    }\n";
}

void WriteSceneViewpoint(std::string& out, double x, double y, double z) {
    out +=
        "Viewpoint {\n"
        "\tposition ";
    AppendNumbers(out, x, y, z);
    out +=
        "\n"
        "\torientation\t0 0 1 0\n"
        "}\n";
}

std::string SceneFileName(const std::string& documentPath) {
    CString name = documentPath;
    return PathReplaceExtension(name, ".wrl");
}

bool WriteSceneFile(const std::string& fileName, const std::string& text, bool gzip, FileWriteError* error) {
    if (!gzip)
        return ReplaceFileAtomically(fileName, {text}, kNewSceneMode, FileFlush::BeforeRename, error);
    const std::optional<std::string> compressed = GzipBytes(text);
    // GzipBytes gives no cause, so each of its failures is reported as ENOMEM.
    if (!compressed && error != nullptr)
        *error = FileWriteError::FromSystem(ENOMEM);
    return compressed &&
           ReplaceFileAtomically(fileName, {*compressed}, kNewSceneMode, FileFlush::BeforeRename, error);
}
