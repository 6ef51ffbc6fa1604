#include "document/mesh_obj.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/branch_record.h"
#include "support/paths.h"

namespace {

constexpr double kByteToUnit = 1.0 / 255;
constexpr double kAmbientIntensity = 0.2;  // a VRML material's default

// A number as OBJ files commonly hold them: six decimals at most, with trailing zeros dropped
// ("0.12", "-3", "53.192677"); a value too large for that as the shortest text that reads back as it.
// Six decimals keep a turtle step's tube to well within its float's own precision once it is
// larger than about 8, and within a millionth of a step below that.
char* FormatDecimal(char* out, char* last, float value) {
    // "00" to "99".
    static constexpr auto kPairs = [] {
        std::array<char, 200> pairs{};
        for (int v = 0; v < 100; ++v) {
            pairs[2 * v] = static_cast<char>('0' + v / 10);
            pairs[2 * v + 1] = static_cast<char>('0' + v % 10);
        }
        return pairs;
    }();
    const double v = value;
    if (!(std::fabs(v) < 1e12))
        return std::to_chars(out, last, value).ptr;
    const double scaled = v * 1e6;
    const auto micro = static_cast<std::int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
    if (micro < 0)
        *out++ = '-';
    const std::uint64_t magnitude = micro < 0 ? 0 - static_cast<std::uint64_t>(micro) : micro;
    const std::uint64_t whole = magnitude / 1000000;
    const auto fraction = static_cast<std::uint32_t>(magnitude - whole * 1000000);
    if (whole < 10) {
        *out++ = static_cast<char>('0' + whole);
    } else {
        out = std::to_chars(out, last, whole).ptr;
    }
    if (fraction == 0)
        return out;
    *out = '.';
    std::memcpy(out + 1, &kPairs[2 * (fraction / 10000)], 2);
    std::memcpy(out + 3, &kPairs[2 * (fraction / 100 % 100)], 2);
    std::memcpy(out + 5, &kPairs[2 * (fraction % 100)], 2);
    char* end = out + 7;
    while (end[-1] == '0') --end;
    return end;
}

// A line of a tag and three numbers: "v x y z".
char* WriteLine(char* out, const char* tag, const Vec3f& v) {
    while (*tag != '\0') *out++ = *tag++;
    for (const float value : {v.x, v.y, v.z}) {
        *out++ = ' ';
        out = FormatDecimal(out, out + 24, value);
    }
    *out++ = '\n';
    return out;
}

// An axis of a tube as text, formatted once for the two faces whose normals are it and its opposite.
// The opposite's numbers are the same text with the sign changed, which is what FormatDecimal gives of
// them: it rounds both ways alike, and a number that rounds to 0 is "0" either way.
struct CAxisText {
    char text[3][24];
    std::size_t length[3];

    void Set(const Vec3f& axis) {
        const float values[3] = {axis.x, axis.y, axis.z};
        for (int k = 0; k < 3; ++k) length[k] = FormatDecimal(text[k], text[k] + 24, values[k]) - text[k];
    }
    // "vn x y z" of the axis, or of its opposite.
    char* WriteNormal(char* out, bool opposite) const {
        *out++ = 'v';
        *out++ = 'n';
        for (int k = 0; k < 3; ++k) {
            *out++ = ' ';
            const char* from = text[k];
            std::size_t count = length[k];
            if (opposite && *from == '-') {
                ++from;
                --count;
            } else if (opposite && !(count == 1 && *from == '0')) {
                *out++ = '-';
            }
            std::memcpy(out, from, count);
            out += count;
        }
        *out++ = '\n';
        return out;
    }
};

// Numbers formatted once for the many lines that name them: a tube's corner and normal indices.
struct CIndexText {
    char digits[20];
    std::size_t length = 0;

    void Set(std::uint64_t index) {
        length = std::to_chars(digits, digits + sizeof digits, index).ptr - digits;
    }
    char* Write(char* out) const {
        std::memcpy(out, digits, length);
        return out + length;
    }
};

// "f a//n b//n c//n": a triangle of three corners, each with the face's normal n.
char* WriteTriangle(char* out, const CIndexText& a, const CIndexText& b, const CIndexText& c,
                    const CIndexText& normal) {
    *out++ = 'f';
    for (const CIndexText* corner : {&a, &b, &c}) {
        *out++ = ' ';
        out = corner->Write(out);
        *out++ = '/';
        *out++ = '/';
        out = normal.Write(out);
    }
    *out++ = '\n';
    return out;
}

// The most one tube's lines take: fourteen lines of a tag and three numbers of at most 24
// characters, and twelve of three corners with two numbers of at most 20 digits each.
constexpr std::size_t kTubeTextBytes = 14 * (3 + 3 * 25 + 1) + 12 * (1 + 3 * 43 + 1);
// A huge page.
constexpr std::size_t kObjBlockBytes = std::size_t{2} << 20;

// " r g b", the colour's bytes times `scale` as the scene writes its numbers.
void AppendColour(std::string& out, COLORREF colour, double scale) {
    for (const BYTE value : {GetRValue(colour), GetGValue(colour), GetBValue(colour)}) {
        out += ' ';
        AppendSceneNumber(out, value * kByteToUnit * scale);
    }
}

}  // namespace

std::string MaterialFileName(const std::string& objPath) {
    std::string title = PathFileTitle(objPath);
    for (char& c : title) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F)
            c = '_';
    }
    return PathDirectory(objPath) + title + ".mtl";
}

std::optional<CBytePieces> EncodeObj(const CMeshScene& scene, const std::string& materialFileName) {
    CBytePieces pieces;
    pieces.Append(
        "# Tendril: the branches of a 3-D document as square tubes; one unit is one turtle step\n"
        "mtllib " +
        materialFileName + "\no Branches\nusemtl Branch\n");
    // The tubes' lines go straight into blocks of kObjBlockBytes, each a piece of the file.
    CLargeBlock block;
    std::size_t used = 0;
    const auto finishBlock = [&] {
        if (block)
            pieces.Adopt(std::move(block), used);
        used = 0;
    };
    std::uint64_t corner = 1;  // the indices of the tube's first corner and first normal
    std::uint64_t normal = 1;
    for (const CTube& tube : scene.mesh.Tubes()) {
        if (!block || kObjBlockBytes - used < kTubeTextBytes) {
            finishBlock();
            block = AllocateLargeBlock(kObjBlockBytes);
            if (!block)
                return std::nullopt;
        }
        char* const start = reinterpret_cast<char*>(block.get()) + used;
        char* end = start;
        for (const Vec3f& c : tube.corners) end = WriteLine(end, "v", c);
        CAxisText axes[3];  // in the order of TubeAxis
        axes[static_cast<int>(TubeAxis::X)].Set(tube.x);
        axes[static_cast<int>(TubeAxis::Along)].Set(tube.along);
        axes[static_cast<int>(TubeAxis::Z)].Set(tube.z);
        for (const CTubeFace& face : kTubeFaces)
            end = axes[static_cast<int>(face.axis)].WriteNormal(end, face.sign < 0);
        CIndexText corners[kTubeCorners], normals[kTubeFaces.size()];
        for (std::size_t k = 0; k < kTubeCorners; ++k) corners[k].Set(corner + k);
        for (std::size_t f = 0; f < kTubeFaces.size(); ++f) normals[f].Set(normal + f);
        for (std::size_t f = 0; f < kTubeFaces.size(); ++f) {
            const auto& [a, b, c, d] = kTubeFaces[f].corners;
            end = WriteTriangle(end, corners[a], corners[b], corners[c], normals[f]);
            end = WriteTriangle(end, corners[a], corners[c], corners[d], normals[f]);
        }
        used += static_cast<std::size_t>(end - start);
        corner += kTubeCorners;
        normal += kTubeFaces.size();
    }
    finishBlock();
    return pieces;
}

std::string EncodeMaterial(const CMeshScene& scene) {
    std::string out = "# Tendril: the colour of the branches\nnewmtl Branch\nKa";
    AppendColour(out, scene.colour, kAmbientIntensity);
    out += "\nKd";
    AppendColour(out, scene.colour, 1.0);
    out += "\nKs 0 0 0\nd 1\nillum 1\n";
    return out;
}
