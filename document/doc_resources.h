// The document's resource strings with their numeric identifiers, and the English table.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// Command identifiers routed to the document.
inline constexpr UINT ID_MORE_STEPS = 32771;
inline constexpr UINT ID_SINGLE_STEP_KEY = 32772;
inline constexpr UINT ID_PROPERTIES = 32773;
inline constexpr UINT ID_LESS_STEPS = 32776;
inline constexpr UINT ID_TURN_RIGHT = 32783;
inline constexpr UINT ID_TURN_LEFT = 32784;
inline constexpr UINT ID_VIEW_VRML = 32785;
inline constexpr UINT ID_START_BUILD = 32786;
inline constexpr UINT ID_PAUSE_BUILD = 32787;
inline constexpr UINT ID_BREAK_BUILD = 32788;
inline constexpr UINT ID_SINGLE_STEP = 32789;
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_NEW_VARIATION = 32859;

// Texts.
inline constexpr UINT IDS_CANT_LOAD_FILE = 32780;
inline constexpr UINT IDS_WAIT_PLEASE = 32781;
inline constexpr UINT IDS_PROPERTIES = 32782;
inline constexpr UINT IDS_READY = 57345;
inline constexpr UINT IDS_TOO_COMPLEX = 57347;
// Our own messages; "%1" stands for a file name.
inline constexpr UINT IDS_NO_IMAGE_SERVER = 32800;
inline constexpr UINT IDS_CANT_CREATE_IMAGE = 32801;
inline constexpr UINT IDS_CANT_SAVE_FILE = 32802;
inline constexpr UINT IDS_CANT_OPEN_FILE = 32803;
inline constexpr UINT IDS_DOCUMENT_OVER_LIMIT = 32804;  // "%1" stands for the limit
// A registration of the image server that can't be used: "%1" the registry file, "%2" the library,
// "%3" the loader's reason.
inline constexpr UINT IDS_SERVER_LIBRARY_GONE = 32820;
inline constexpr UINT IDS_SERVER_LIBRARY_FAILS = 32821;
// A production whose alternatives do not read: "%1" its letter, "%2" its key, "%3" what is wrong.
inline constexpr UINT IDS_PRODUCTION_FAULT = 32860;
// "%1" the alternative's number, "%2" the character's, "%3" what is wrong there.
inline constexpr UINT IDS_ALTERNATIVE_FAULT = 32861;
// What is wrong; "%1" stands for the weight as written.
inline constexpr UINT IDS_NOTHING_BEFORE_BAR = 32862;
inline constexpr UINT IDS_NOTHING_AFTER_BAR = 32863;
inline constexpr UINT IDS_EMPTY_ALTERNATIVE = 32864;
inline constexpr UINT IDS_WEIGHT_NOT_NUMBER = 32865;
inline constexpr UINT IDS_WEIGHT_NOT_POSITIVE = 32866;
inline constexpr UINT IDS_WEIGHT_TOO_LARGE = 32867;
inline constexpr UINT IDS_WEIGHT_TOO_PRECISE = 32868;
inline constexpr UINT IDS_TOO_MANY_ALTERNATIVES = 32869;

// The English text of id; null when the table has none.
const char* EnglishDocString(UINT id);

// Installs the English table as the program's string lookup.
void RegisterEnglishDocStrings();

// The text of id with "%1" replaced by name (the name is never read as a format).
std::string DocStringNaming(UINT id, const std::string& name);

// The text of id with each of "%1" to "%9" replaced by the value of that place (values are never read
// as a format, nor searched again). Without a string table that knows id, the English text.
std::string DocStringFilled(UINT id, const std::vector<std::string>& values);
