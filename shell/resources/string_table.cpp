/*
 * Resolves a numeric identifier to text in steps: the Help addresses come from the settings, the
 * recent-file range shares one text, and other identifiers are sought in the shell's table, then
 * the document's. ShellString translates what EnglishString finds, and the prompt, the tooltip and
 * the installed lookup are all built on it.
 */
#include "shell/resources/string_table.h"

#include <QCoreApplication>
#include <map>

#include "document/doc_resources.h"
#include "platform/string_resources.h"
#include "shell/resources/help_addresses.h"
#include "shell/resources/shell_ids.h"

namespace {

// Built at the first call and kept. The macro only marks a text for translation; ShellString
// translates it at each lookup, so a change of language needs no new table. A command's text is
// its prompt, a line break, then its tooltip.
const std::map<UINT, const char*>& ShellTable() {
    static const std::map<UINT, const char*> table = {
        {ID_VIEW_FULLSCREEN, QT_TRANSLATE_NOOP("StringTable", "Full screen view\nFull screen view")},
        {ID_HELP_MANUAL, QT_TRANSLATE_NOOP("StringTable", "User Manual\nUser Manual")},
        {ID_HELP_LINK, QT_TRANSLATE_NOOP("StringTable", "Developer's Link\nDeveloper's Link")},
        {ID_FILE_NEW, QT_TRANSLATE_NOOP("StringTable", "Create a new document\nNew")},
        {ID_FILE_OPEN, QT_TRANSLATE_NOOP("StringTable", "Open an existing document\nOpen")},
        {ID_FILE_SAVE, QT_TRANSLATE_NOOP("StringTable", "Save the active document\nSave")},
        {ID_FILE_SAVE_AS,
         QT_TRANSLATE_NOOP("StringTable", "Save the active document with a new name\nSave As")},
        {ID_FILE_EXPORT,
         QT_TRANSLATE_NOOP("StringTable",
                           "Write the picture, its growth or its mesh in another format\nExport")},
        {ID_APP_ABOUT, QT_TRANSLATE_NOOP("StringTable",
                                         "Display program information, version number and copyright\nAbout")},
        {ID_APP_EXIT,
         QT_TRANSLATE_NOOP("StringTable", "Quit the application; prompts to save documents\nExit")},
        {ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("StringTable", "Show or hide the toolbar\nToggle ToolBar")},
        {ID_VIEW_STATUS_BAR,
         QT_TRANSLATE_NOOP("StringTable", "Show or hide the status bar\nToggle StatusBar")},
        {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("StringTable", "Undo the last change\nUndo")},
        {ID_EDIT_REDO, QT_TRANSLATE_NOOP("StringTable", "Redo the change undone last\nRedo")},
        {ID_VIEW_RULES_PANE, QT_TRANSLATE_NOOP("StringTable", "Show or hide the rules pane\nRules Pane")},
        {IDS_APP_TITLE, "Tendril 1.0"},
    };
    return table;
}

const char* const kOpenThisDocument = QT_TRANSLATE_NOOP("StringTable", "Open this document");

}  // namespace

const char* EnglishString(UINT id) {
    // Tested before the tables, so 57616 to 57631 need no entries of their own.
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST)
        return kOpenThisDocument;
    const auto it = ShellTable().find(id);
    return it != ShellTable().end() ? it->second : EnglishDocString(id);
}

QString ShellString(UINT id) {
    // The two Help addresses are settings, the same in both languages.
    if (id == IDS_MANUAL_ADDRESS)
        return ManualAddress();
    if (id == IDS_LINK_ADDRESS)
        return DeveloperLinkAddress();
    const char* english = EnglishString(id);
    // The context must be the one the texts are marked with, or no translation is found.
    return english ? QCoreApplication::translate("StringTable", english) : QString();
}

QString CommandPrompt(UINT id) {
    // "Open an existing document\nOpen" gives "Open an existing document"; a text without a break
    // is returned whole.
    return ShellString(id).section(QLatin1Char('\n'), 0, 0);
}

QString CommandTooltip(UINT id) {
    const QString text = ShellString(id);
    // Without a break, section 1 would be empty, so the whole text serves as the tooltip.
    return text.contains(QLatin1Char('\n')) ? text.section(QLatin1Char('\n'), 1) : text;
}

void InstallStringTable() {
    SetStringTable([](UINT id, std::string& text) {
        const QString found = ShellString(id);
        // An empty text counts as not found, and the caller's string is left unchanged.
        if (found.isEmpty())
            return false;
        text = found.toStdString();
        return true;
    });
}
