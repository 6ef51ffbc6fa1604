// Fuzz target: any bytes as a document file, loaded the way the program opens a document.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/settings_ini_store.h"
#include "document/settings_limits.h"
#include "document/settings_real.h"
#include "document/settings_string_list.h"
#include "document/settings_table.h"

namespace {

// The static is filled on the first call only, so all inputs of a process share one folder, and
// each input overwrites the file of the one before.
const std::string& DocumentPath() {
    static const std::string path = [] {
        std::string pattern = "/tmp/tendril-fuzz-XXXXXX";
        // mkdtemp replaces the six X's in place, so `pattern` holds the real folder name
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return pattern + "/fuzz.tdl";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FILE* file = std::fopen(DocumentPath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    // Closing flushes the buffered bytes, so it has to come before the store is made on the same
    // path.
    std::fclose(file);

    CIniSettingsStore store(DocumentPath());
    CPictureSettings settings;
    // Loading has to succeed whatever the bytes are; aborting is how a broken rule reaches the
    // fuzzer.
    if (!LoadSettings(store, settings, kDocumentSettingsCount, DocumentSettingsTable()))
        std::abort();
    ClampOpenedSettings(settings);
    if (settings.m_nSteps > kMaxSteps)
        std::abort();
    for (const std::string* text : {&settings.m_strAxiom, &settings.m_strNewF, &settings.m_strNewX,
                                    &settings.m_strNewY, &settings.m_strNewB}) {
        if (text->size() > kMaxSettingText)
            std::abort();
    }
    // Reals read back from their own written form.
    for (double value : {settings.m_dLineWidth, settings.m_dBranches}) {
        const std::string written = FormatSettingReal(value);
        const double back = ParseSettingReal(written);
        // `value == value` leaves out NaN, which equals nothing. A number that isn't zero must not
        // come back as 0; small rounding differences are accepted.
        if (value == value && value != 0 && back == 0 && written != "inf" && written != "-inf")
            std::abort();
    }
    CStringList list;
    // Nothing is checked about the list: the call is there to run over the bytes.
    ReadStringList(store, "axiom", list);
    return 0;
}
