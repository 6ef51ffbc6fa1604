/*
 * Finds the document's English texts by id and fills in their numbered places.
 * RegisterEnglishDocStrings offers the table to the program's string lookup, while DocStringNaming
 * and DocStringFilled fetch their text through LoadStdString. DocStringFilled falls back on the
 * table when that lookup gives nothing.
 */
#include "document/doc_resources.h"

#include <map>

#include "platform/string_resources.h"
#include "support/formatting.h"

namespace {

// The map is built at the first call and lives until the program ends. Command entries hold two
// texts parted by a newline; messages may hold places such as %1 that the functions below fill.
const std::map<UINT, const char*>& EnglishTable() {
    static const std::map<UINT, const char*> table = {
        {ID_MORE_STEPS, "More Steps\nMore "},
        {ID_PROPERTIES, "Properties of L-System\nProperties of L-System"},
        {ID_LESS_STEPS, "Less steps\nLess "},
        {ID_TURN_RIGHT, "Turn on the Right\nTurn Right"},
        {ID_TURN_LEFT, "Turn on the Left\nTurn Left"},
        {ID_VIEW_VRML, "View VRML file\nVRML"},
        {ID_START_BUILD, "Start Build\nStart"},
        {ID_PAUSE_BUILD, "Build Pause\nPause"},
        {ID_BREAK_BUILD, "Break Build\nBreak"},
        {ID_SINGLE_STEP, "Single Step\nSingle Step"},
        {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
        {ID_NEW_VARIATION,
         "Choose between the alternatives anew: another picture of the same rules\nNew Variation"},
        {IDS_CANT_LOAD_FILE, "Can't load this file!"},
        {IDS_WAIT_PLEASE, "Wait, please..."},
        {IDS_PROPERTIES, "Properties"},
        {IDS_READY, "Ready"},
        {IDS_TOO_COMPLEX, "Too complex script!"},
        {IDS_NO_IMAGE_SERVER,
         "The image server is not registered, so there is no picture. Register it with the command:\n%1"},
        {IDS_CANT_CREATE_IMAGE, "Can't create the picture at this size!"},
        {IDS_CANT_SAVE_FILE, "Can't save the file %1!\nThe document keeps its changes."},
        {IDS_CANT_OPEN_FILE, "Can't open the file %1!"},
        {IDS_PRODUCTION_FAULT, "The production of %1 (\"%2\"): %3"},
        {IDS_ALTERNATIVE_FAULT, "alternative %1, character %2: %3"},
        {IDS_NOTHING_BEFORE_BAR, "nothing stands before the \"|\"."},
        {IDS_NOTHING_AFTER_BAR, "nothing stands after the \"|\"."},
        {IDS_EMPTY_ALTERNATIVE, "the alternative is empty."},
        {IDS_WEIGHT_NOT_NUMBER, "the weight \"%1\" is not a number."},
        {IDS_WEIGHT_NOT_POSITIVE, "the weight \"%1\" is not more than 0."},
        {IDS_WEIGHT_TOO_LARGE, "the weight \"%1\" is more than 1000000."},
        {IDS_WEIGHT_TOO_PRECISE, "the weight \"%1\" has more than six decimals."},
        {IDS_TOO_MANY_ALTERNATIVES, "a production holds at most 255 alternatives."},
        {IDS_DOCUMENT_OVER_LIMIT, "A document file holds at most %1."},
        {IDS_SERVER_LIBRARY_GONE, "The class registry %1 names %2, which does not exist."},
        {IDS_SERVER_LIBRARY_FAILS, "The class registry %1 names %2, which does not load: %3"},
    };
    return table;
}

}  // namespace

// Null for an id without an entry. The text is a literal, so the pointer stays valid and the
// caller must not free it.
const char* EnglishDocString(UINT id) {
    const auto it = EnglishTable().find(id);
    return it == EnglishTable().end() ? nullptr : it->second;
}

void RegisterEnglishDocStrings() {
    SetStringTable([](UINT id, std::string& text) {
        const char* english = EnglishDocString(id);
        // An unknown id is reported as false and leaves the caller's text as it was.
        if (!english)
            return false;
        text = english;
        return true;
    });
}

// Replaces the first %1 only, and the inserted name is not searched again, so a name that itself
// contains %1 comes out unchanged.
std::string DocStringNaming(UINT id, const std::string& name) {
    std::string text = LoadStdString(id);
    const auto at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

// Fills %1 to %9 in one pass over the format, with values[0] standing for %1. "alternative %1,
// character %2: %3" with the values 2, 5 and x gives "alternative 2, character 5: x". Inserted
// values are not scanned, so a percent sign in a user's text cannot pull in another value.
std::string DocStringFilled(UINT id, const std::vector<std::string>& values) {
    std::string format = LoadStdString(id);
    if (format.empty() && EnglishDocString(id) != nullptr)
        format = EnglishDocString(id);  // a tool without a string table of its own
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // At the last character there is no next one; the zero stands in, so a percent sign at the
        // end is copied as it is.
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (format[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < values.size()) {
            text += values[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            // A place without a value lands here too and stays visible in the result. Just one
            // digit is read, so %10 means the first value followed by a 0.
            text += format[i];
        }
    }
    return text;
}
