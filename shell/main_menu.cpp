/*
 * Fills a menu bar from one constant table of titles and command identifiers. Two values in the
 * table are markers, not commands: one becomes a separator, the other reserves the place of the
 * recent-file list. BuildMainMenu walks the table in order, takes each action from the frame's set
 * and leaves the list's entries to recentFiles.
 */
#include "shell/main_menu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "document/doc_resources.h"
#include "shell/frame_actions.h"
#include "shell/recent_file_list.h"
#include "shell/resources/shell_ids.h"

namespace {

constexpr UINT kSeparator = 0;
// Where the recent-file list goes.
constexpr UINT kRecentFiles = ID_FILE_MRU_FILE1;

struct MenuEntry {
    const char* title;
    // The list does not own its elements; their array lives as long as the static table it is
    // written in.
    std::initializer_list<UINT> entries;
};

const MenuEntry kMenus[] = {
    {QT_TRANSLATE_NOOP("Menu", "&File"),
     {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_EXPORT, kSeparator, kRecentFiles,
      kSeparator, ID_APP_EXIT}},
    {QT_TRANSLATE_NOOP("Menu", "&Edit"),
     {ID_EDIT_COPY, kSeparator, ID_MORE_STEPS, ID_LESS_STEPS, kSeparator, ID_EDIT_UNDO, ID_EDIT_REDO,
      kSeparator, ID_NEW_VARIATION}},
    {QT_TRANSLATE_NOOP("Menu", "&View"),
     {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, kSeparator, ID_VIEW_FULLSCREEN, kSeparator, ID_PROPERTIES,
      ID_VIEW_RULES_PANE}},
    {QT_TRANSLATE_NOOP("Menu", "&Help"), {ID_HELP_MANUAL, ID_HELP_LINK, kSeparator, ID_APP_ABOUT}},
};

}  // namespace

void BuildMainMenu(QMenuBar& bar, const CFrameActions& actions, CRecentFileList& recentFiles) {
    for (const MenuEntry& menuEntry : kMenus) {
        QMenu* menu = bar.addMenu(QCoreApplication::translate("Menu", menuEntry.title));
        // Starts afresh for each menu, so the marker needs a separator after it in the same list,
        // or the recent files are not attached.
        bool recentFilesNext = false;
        for (const UINT id : menuEntry.entries) {
            if (id == kSeparator) {
                QAction* separator = menu->addSeparator();
                // The list goes before the separator that follows its place.
                if (std::exchange(recentFilesNext, false))
                    recentFiles.AttachMenu(menu, separator);
            } else if (id == kRecentFiles) {
                recentFilesNext = true;
            } else if (QAction* action = actions.Action(id))
                menu->addAction(action);
        }
    }
}
