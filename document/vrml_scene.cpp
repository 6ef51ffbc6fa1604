#include "document/vrml_scene.h"

#include <zlib.h>

#include <fstream>

#include "engine/branch_record.h"
#include "support/paths.h"

namespace {

constexpr double kByteToUnit = 1.0 / 255;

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

bool WriteSceneFile(const std::string& fileName, const std::string& text, bool gzip) {
    if (gzip) {
        gzFile file = gzopen(fileName.c_str(), "wb");
        if (file == nullptr)
            return false;
        const bool whole = text.empty() || gzwrite(file, text.data(), static_cast<unsigned>(text.size())) ==
                                               static_cast<int>(text.size());
        const bool closed = gzclose(file) == Z_OK;
        return whole && closed;
    }
    std::ofstream file(fileName, std::ios::out | std::ios::trunc);
    if (!file)
        return false;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    return !file.fail();
}
