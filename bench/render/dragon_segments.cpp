// Writes the lines tendril-render draws for the dragon document at 17 steps on 1024 x 1024, plain, as
// the Pillow peer reads them: a first line "WIDTH HEIGHT BACKGROUND LINE PEN" (colours as 0xRRGGBB),
// then one line "x1 y1 x2 y2" per segment. The same settings and the same build as tendril-render's,
// into an image that records the lines instead of drawing them.
#include <cstdio>
#include <string>

#include "document/build_picture.h"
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DOCUMENT.tdl SEGMENTS.txt\n", argv[0]);
        return 2;
    }
    CPictureSettings settings;
    CIniSettingsStore store(argv[1]);
    LoadSettings(store, settings, kDocumentSettingsCount, DocumentSettingsTable());
    for (const char* assignment : {"steps=17", "Image Width=1024", "Image Height=1024", "Antialiasing=0"}) {
        const std::string text(assignment);
        const std::size_t equals = text.find('=');
        SetSettingByKey(settings, text.substr(0, equals), text.substr(equals + 1));
    }
    ClampOpenedSettings(settings);
    CFakeImage image({settings.m_nImageWidth, settings.m_nImageHeight});
    CCountingCheckpoint task;
    if (BuildPicture(settings, &image, argv[1], task, {}) != kBuildDone || image.lines.empty()) {
        std::fprintf(stderr, "the dragon did not build\n");
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr)
        return 2;
    std::fprintf(out, "%d %d 0x%06x 0x%06x %d\n", static_cast<int>(settings.m_nImageWidth),
                 static_cast<int>(settings.m_nImageHeight), RedGreenBlue(settings.m_crBackground),
                 RedGreenBlue(settings.m_crLine), static_cast<int>(image.lines.front().width));
    for (const CRecordedLine& line : image.lines) {
        std::fprintf(out, "%d %d %d %d\n", static_cast<int>(line.x1), static_cast<int>(line.y1),
                     static_cast<int>(line.x2), static_cast<int>(line.y2));
    }
    return std::fclose(out) == 0 ? 0 : 2;
}
