// The main frame's commands: one QAction per command identifier, created once from a table with its
// menu text, status-bar prompt and tooltip, and the accelerator table's shortcuts. Every menu and
// toolbar uses the same actions; the actions are also added to the frame itself, so the shortcuts
// work wherever the focus is in the window, full screen included.
#pragma once

#include <QKeyCombination>
#include <functional>
#include <map>
#include <span>

#include "platform/types.h"

class QAction;
class QWidget;

// The command identifier an action carries; 0 for an action of nobody's table.
UINT CommandIdOf(const QAction* action);

struct Accelerator {
    QKeyCombination key;
    UINT command;
};

// The accelerator table of the main frame, in table order.
std::span<const Accelerator> MainAccelerators();

class CFrameActions {
  public:
    using CommandHandler = std::function<void(UINT id)>;

    CFrameActions(QWidget* window, const CommandHandler& onCommand);

    // The action of a command; null when the table has none.
    QAction* Action(UINT id) const;
    const std::map<UINT, QAction*>& All() const { return m_actions; }

    // Gives every command the shortcuts of the table's entries for it, in table order.
    void ApplyAccelerators(std::span<const Accelerator> table);

  private:
    std::map<UINT, QAction*> m_actions;
};
