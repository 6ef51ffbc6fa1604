/*
 * Builds the frame's actions from one table of commands and gives them shortcuts from another, the
 * two joined by command identifier. The constructor turns each row into an action that reports its
 * identifier to the one handler, and files it in a map. Shortcuts are not set there:
 * ApplyAccelerators has to be called afterwards, and it can be called again with another table.
 */
#include "shell/frame_actions.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

#include "document/doc_resources.h"
#include "shell/resources/shell_ids.h"
#include "shell/resources/string_table.h"

namespace {

struct CommandRow {
    UINT id;
    // The menu text; for commands without a menu entry the name the action goes by.
    const char* text;
    bool checkable;
};

// QT_TRANSLATE_NOOP only marks a text for translation; the lookup happens in the constructor,
// whose context must stay "Menu" to match. Identifiers must not repeat: the map would keep the
// first action, while a second one would still be added to the window.
constexpr CommandRow kCommands[] = {
    {ID_FILE_NEW, QT_TRANSLATE_NOOP("Menu", "&New\tCtrl+N"), false},
    {ID_FILE_OPEN, QT_TRANSLATE_NOOP("Menu", "&Open...\tCtrl+O"), false},
    {ID_FILE_SAVE, QT_TRANSLATE_NOOP("Menu", "&Save\tCtrl+S"), false},
    {ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("Menu", "Save &As..."), false},
    {ID_FILE_EXPORT, QT_TRANSLATE_NOOP("Menu", "&Export...\tCtrl+E"), false},
    {ID_APP_EXIT, QT_TRANSLATE_NOOP("Menu", "E&xit"), false},
    {ID_EDIT_COPY, QT_TRANSLATE_NOOP("Menu", "&Copy\tCtrl+C"), false},
    {ID_MORE_STEPS, QT_TRANSLATE_NOOP("Menu", "More Steps\tSpace"), false},
    {ID_LESS_STEPS, QT_TRANSLATE_NOOP("Menu", "Less Steps\tCtrl+Space"), false},
    {ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Menu", "&Toolbar"), true},
    {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Menu", "&Status Bar"), true},
    {ID_VIEW_FULLSCREEN, QT_TRANSLATE_NOOP("Menu", "Full Screen\tF11"), false},
    {ID_PROPERTIES, QT_TRANSLATE_NOOP("Menu", "&Properties...\tAlt+Enter"), false},
    {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Menu", "&Undo\tCtrl+Z"), false},
    {ID_EDIT_REDO, QT_TRANSLATE_NOOP("Menu", "&Redo\tCtrl+Y"), false},
    {ID_NEW_VARIATION, QT_TRANSLATE_NOOP("Menu", "New &Variation\tF5"), false},
    {ID_VIEW_RULES_PANE, QT_TRANSLATE_NOOP("Menu", "&Rules Pane\tCtrl+R"), true},
    {ID_HELP_MANUAL, QT_TRANSLATE_NOOP("Menu", "User &Manual"), false},
    {ID_HELP_LINK, QT_TRANSLATE_NOOP("Menu", "&Developer's Link"), false},
    {ID_APP_ABOUT, QT_TRANSLATE_NOOP("Menu", "&About Tendril..."), false},
    // Reached from the toolbar or the keyboard only.
    {ID_SINGLE_STEP, nullptr, false},
    {ID_TURN_RIGHT, nullptr, false},
    {ID_TURN_LEFT, nullptr, false},
    {ID_VIEW_VRML, nullptr, false},
    {ID_START_BUILD, nullptr, false},
    {ID_PAUSE_BUILD, nullptr, true},
    {ID_BREAK_BUILD, nullptr, false},
    {ID_SINGLE_STEP_KEY, nullptr, false},
    {ID_CANCEL_FULLSCREEN, nullptr, false},
};

// Order matters where a command has several keys, because its shortcuts are listed in table order
// and Qt treats the first as the primary one.
constexpr Accelerator kAccelerators[] = {
    {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
    {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
    {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
    {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
    {Qt::CTRL | Qt::Key_E, ID_FILE_EXPORT},
    {QKeyCombination(Qt::Key_F11), ID_VIEW_FULLSCREEN},
    {QKeyCombination(Qt::Key_Escape), ID_CANCEL_FULLSCREEN},
    // The main Enter key and the one of the keypad: Qt names them Return and Enter.
    {Qt::ALT | Qt::Key_Return, ID_PROPERTIES},
    {Qt::ALT | Qt::Key_Enter, ID_PROPERTIES},
    {QKeyCombination(Qt::Key_Space), ID_MORE_STEPS},
    {Qt::CTRL | Qt::Key_Space, ID_LESS_STEPS},
    {Qt::ALT | Qt::Key_Z, ID_SINGLE_STEP_KEY},
    {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
    // The menu names the later first.
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ID_EDIT_REDO},
    {Qt::CTRL | Qt::Key_Y, ID_EDIT_REDO},
    {Qt::CTRL | Qt::Key_R, ID_VIEW_RULES_PANE},
    {QKeyCombination(Qt::Key_F5), ID_NEW_VARIATION},
};

}  // namespace

// A null action gives 0, and so does one without data, because an empty QVariant converts to 0. No
// command may therefore use 0 as its identifier.
UINT CommandIdOf(const QAction* action) {
    return action ? action->data().toUInt() : 0;
}

std::span<const Accelerator> MainAccelerators() {
    return kAccelerators;
}

CFrameActions::CFrameActions(QWidget* window, const CommandHandler& onCommand) {
    for (const CommandRow& row : kCommands) {
        // The window is the parent and deletes the action; the map holds plain pointers that must
        // not be used after the window is gone.
        auto* action = new QAction(window);
        action->setData(row.id);
        // A row with a null text takes its tooltip as its name, so translate is not called with a
        // null source.
        action->setText(row.text ? QCoreApplication::translate("Menu", row.text) : CommandTooltip(row.id));
        action->setStatusTip(CommandPrompt(row.id));
        action->setToolTip(CommandTooltip(row.id));
        action->setIconText(CommandTooltip(row.id));
        action->setCheckable(row.checkable);
        // The handler is copied into the connection, so the caller's object may end after
        // construction. With the window as context, the connection ends when the window does.
        QObject::connect(action, &QAction::triggered, window, [onCommand, id = row.id] { onCommand(id); });
        window->addAction(action);
        m_actions.emplace(row.id, action);
    }
}

QAction* CFrameActions::Action(UINT id) const {
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CFrameActions::ApplyAccelerators(std::span<const Accelerator> table) {
    // Collected per command first, because setShortcuts replaces the whole list: setting the keys
    // one by one would leave the last alone. ID_EDIT_REDO, for example, gathers Ctrl+Shift+Z and
    // then Ctrl+Y.
    std::map<UINT, QList<QKeySequence>> keys;
    for (const Accelerator& entry : table) keys[entry.command].append(QKeySequence(entry.key));
    for (const auto& [id, action] : m_actions) {
        const auto it = keys.find(id);
        // A command without an entry gets an empty list, which also removes shortcuts left by an
        // earlier table.
        action->setShortcuts(it == keys.end() ? QList<QKeySequence>() : it->second);
    }
}
