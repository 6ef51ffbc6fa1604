// Writes the lines tendril-render draws for a document (or, for "--new", a new document) with the given
// KEY=VALUE settings applied, as the peers read them: a first line "WIDTH HEIGHT BACKGROUND LINE PEN
// ANTIALIASED" (colours as 0xRRGGBB), then one line "x1 y1 x2 y2" per segment, exactly as the engine
// hands them to the image. The same settings and the same build as tendril-render's, into an image
// that records the lines instead of drawing them.
#include <cstdio>
#include <string>

#include "document/build_picture.h"
#include "document/new_document_values.h"
#include "document/settings_by_key.h"
#include "document/settings_ini_store.h"
#include "document/settings_limits.h"
#include "document/settings_table.h"
#include "tests/engine/fake_image.h"

namespace {

unsigned RedGreenBlue(COLORREF colour) {
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DOCUMENT.tdl|--new SEGMENTS.txt [KEY=VALUE]...\n", argv[0]);
        return 2;
    }
    const std::string document = argv[1];
    CPictureSettings settings;
    if (document == "--new") {
        SetNewDocumentValues(settings);
    } else {
        CIniSettingsStore store(document);
        LoadSettings(store, settings, kDocumentSettingsCount, DocumentSettingsTable());
    }
    for (int k = 3; k < argc; ++k) {
        const std::string text(argv[k]);
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos ||
            !SetSettingByKey(settings, text.substr(0, equals), text.substr(equals + 1)).empty()) {
            std::fprintf(stderr, "bad setting %s\n", argv[k]);
            return 2;
        }
    }
    ClampOpenedSettings(settings);
    CFakeImage image({settings.m_nImageWidth, settings.m_nImageHeight});
    CCountingCheckpoint task;
    if (BuildPicture(settings, &image, document, task, {}) != kBuildDone || image.lines.empty()) {
        std::fprintf(stderr, "the picture did not build\n");
        return 1;
    }
    const CRecordedLine& first = image.lines.front();
    for (const CRecordedLine& line : image.lines) {
        if (line.width != first.width || line.antialiased != first.antialiased ||
            line.colour != first.colour) {
            std::fprintf(stderr, "the lines differ in width, colour or style: the peers draw one pen\n");
            return 1;
        }
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr)
        return 2;
    std::fprintf(out, "%d %d 0x%06x 0x%06x %.17g %d\n", static_cast<int>(settings.m_nImageWidth),
                 static_cast<int>(settings.m_nImageHeight), RedGreenBlue(settings.m_crBackground),
                 RedGreenBlue(first.colour), first.width, first.antialiased ? 1 : 0);
    for (const CRecordedLine& line : image.lines)
        std::fprintf(out, "%.17g %.17g %.17g %.17g\n", line.x1, line.y1, line.x2, line.y2);
    return std::fclose(out) == 0 ? 0 : 2;
}
