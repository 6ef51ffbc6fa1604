#include "document/mesh_obj.h"

#include <charconv>
#include <cstdint>

#include "engine/branch_record.h"
#include "support/paths.h"

namespace {

constexpr double kByteToUnit = 1.0 / 255;
constexpr double kAmbientIntensity = 0.2;  // a VRML material's default

// " x y z", each float as the shortest text that reads back as the same float.
void AppendFloats(std::string& out, const Vec3f& v) {
    char text[3 * 16];
    char* end = text;
    for (const float value : {v.x, v.y, v.z}) {
        *end++ = ' ';
        end = std::to_chars(end, text + sizeof text, value).ptr;
    }
    out.append(text, end);
}

void AppendIndex(std::string& out, std::uint64_t index) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, index).ptr);
}

// "f a//n b//n c//n": a triangle of three corners, each with the face's normal n.
void AppendTriangle(std::string& out, const std::uint64_t (&corners)[3], std::uint64_t normal) {
    out += 'f';
    for (const std::uint64_t corner : corners) {
        out += ' ';
        AppendIndex(out, corner);
        out += "//";
        AppendIndex(out, normal);
    }
    out += '\n';
}

// " r g b", the colour's bytes times `scale` as the scene writes its numbers.
void AppendColour(std::string& out, COLORREF colour, double scale) {
    for (const BYTE value : {GetRValue(colour), GetGValue(colour), GetBValue(colour)}) {
        out += ' ';
        AppendSceneNumber(out, value * kByteToUnit * scale);
    }
}

}  // namespace

std::string MaterialFileName(const std::string& objPath) {
    const CString path = objPath;
    std::string title = PathFileTitle(path);
    for (char& c : title) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F)
            c = '_';
    }
    return PathDirectory(path) + title + ".mtl";
}

std::string EncodeObj(const CMeshScene& scene, const std::string& materialFileName) {
    const std::vector<CTube>& tubes = scene.mesh.Tubes();
    std::string out;
    out.reserve(128 + tubes.size() * 1200);
    out += "# Tendril: the branches of a 3-D document as square tubes; one unit is one turtle step\n";
    out += "mtllib " + materialFileName + "\n";
    out += "o Branches\nusemtl Branch\n";
    std::uint64_t corner = 1;  // the indices of the tube's first corner and first normal
    std::uint64_t normal = 1;
    for (const CTube& tube : tubes) {
        for (const Vec3f& c : tube.corners) {
            out += 'v';
            AppendFloats(out, c);
            out += '\n';
        }
        for (const CTubeFace& face : kTubeFaces) {
            out += "vn";
            AppendFloats(out, FaceNormal(tube, face));
            out += '\n';
        }
        for (std::size_t f = 0; f < kTubeFaces.size(); ++f) {
            const auto& [a, b, c, d] = kTubeFaces[f].corners;
            AppendTriangle(out, {corner + a, corner + b, corner + c}, normal + f);
            AppendTriangle(out, {corner + a, corner + c, corner + d}, normal + f);
        }
        corner += kTubeCorners;
        normal += kTubeFaces.size();
    }
    return out;
}

std::string EncodeMaterial(const CMeshScene& scene) {
    std::string out = "# Tendril: the colour of the branches\nnewmtl Branch\nKa";
    AppendColour(out, scene.colour, kAmbientIntensity);
    out += "\nKd";
    AppendColour(out, scene.colour, 1.0);
    out += "\nKs 0 0 0\nd 1\nillum 1\n";
    return out;
}
