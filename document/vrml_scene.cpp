#include "document/vrml_scene.h"

#include <zlib.h>

#include <fstream>
#include <locale>

#include "support/paths.h"

namespace {

constexpr double kByteToUnit = 1.0 / 255;

}  // namespace

void ImbueSceneNumberFormat(std::ostream& out) {
    out.imbue(std::locale::classic());
}

void WriteSceneHead(std::ostream& out, COLORREF lineColor) {
    const double r = GetRValue(lineColor) * kByteToUnit;
    const double g = GetGValue(lineColor) * kByteToUnit;
    const double b = GetBValue(lineColor) * kByteToUnit;
    out << "#VRML V2.0 utf8\n"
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
           "                  diffuseColor "
        << r << ' ' << g << ' ' << b
        << "\n"
           "}   }    }    }\n";
}

void WriteSceneViewpoint(std::ostream& out, double x, double y, double z) {
    out << "Viewpoint {\n"
           "\tposition "
        << x << ' ' << y << ' ' << z
        << "\n"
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
