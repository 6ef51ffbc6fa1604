// The numeric identifiers of the program's own commands, panes and texts. The document's commands and
// texts are in document/doc_resources.h; both share one numbering.
#pragma once

#include "platform/types.h"

// The main frame's resources: menu, accelerators, toolbar, icon.
inline constexpr UINT IDR_MAINFRAME = 128;
// The toolbar that only lends its images to the Help menu.
inline constexpr UINT IDR_HELPBAR = 129;

// File.
inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_OPEN = 57601;
inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr UINT ID_FILE_SAVE_AS = 57604;
inline constexpr UINT ID_FILE_EXPORT = 32840;
inline constexpr UINT ID_FILE_PRINT_SETUP = 57606;
inline constexpr UINT ID_FILE_MRU_FILE1 = 57616;
inline constexpr UINT ID_FILE_MRU_LAST = 57631;
inline constexpr UINT ID_APP_EXIT = 57665;

// Edit.
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_EDIT_REDO = 57644;

// View.
inline constexpr UINT ID_VIEW_TOOLBAR = 59392;
inline constexpr UINT ID_VIEW_STATUS_BAR = 59393;
inline constexpr UINT ID_VIEW_FULLSCREEN = 32774;
inline constexpr UINT ID_CANCEL_FULLSCREEN = 32775;
inline constexpr UINT ID_VIEW_RULES_PANE = 32830;

// Help.
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_HELP_MANUAL = 32791;
inline constexpr UINT ID_HELP_LINK = 32793;

// Status-bar panes: the message pane shares its number with the Esc command, as in the resources.
inline constexpr UINT ID_INDICATOR_TEXT = 32775;
inline constexpr UINT ID_INDICATOR_PROGRESS = 32777;

// Texts.
inline constexpr UINT IDS_MANUAL_ADDRESS = 32790;
inline constexpr UINT IDS_LINK_ADDRESS = 32792;
inline constexpr UINT IDS_APP_TITLE = 57344;
