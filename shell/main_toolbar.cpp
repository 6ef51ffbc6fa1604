/*
 * Holds the order of the commands in the two image strips and fills the toolbar from the first.
 * The order also pairs commands with pictures: the menu decoration gives the n-th non-zero entry
 * the n-th image, so moving an entry means moving its picture in the strip.
 */
#include "shell/main_toolbar.h"

#include <QToolBar>

#include "document/doc_resources.h"
#include "shell/frame_actions.h"
#include "shell/resources/shell_ids.h"

namespace {

constexpr UINT kMainItems[] = {
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    0,
    ID_EDIT_COPY,
    0,
    ID_VIEW_FULLSCREEN,
    0,
    ID_PROPERTIES,
    0,
    ID_SINGLE_STEP,
    ID_MORE_STEPS,
    ID_LESS_STEPS,
    0,
    ID_TURN_RIGHT,
    ID_TURN_LEFT,
    0,
    ID_VIEW_VRML,
    0,
    ID_START_BUILD,
    ID_PAUSE_BUILD,
    ID_BREAK_BUILD,
};

constexpr UINT kHelpItems[] = {ID_HELP_MANUAL, ID_HELP_LINK, ID_APP_ABOUT};

}  // namespace

std::span<const UINT> MainToolbarItems() {
    return kMainItems;
}

std::span<const UINT> HelpToolbarItems() {
    return kHelpItems;
}

void FillMainToolbar(QToolBar& toolbar, const CFrameActions& actions) {
    for (const UINT id : kMainItems) {
        if (id == 0)
            toolbar.addSeparator();
        else if (QAction* action = actions.Action(id))
            toolbar.addAction(action);
    }
}
