// The update handlers' view of one command: its action's enabled state and check mark.
#pragma once

#include <QAction>

#include "document/doc_commands.h"

class CActionCmdUI : public CCmdUI {
  public:
    explicit CActionCmdUI(QAction* action) : m_pAction(action) {}

    void Enable(bool enabled = true) override { m_pAction->setEnabled(enabled); }
    void SetCheck(int check = 1) override {
        if (m_pAction->isCheckable())
            m_pAction->setChecked(check != 0);
    }

  private:
    QAction* m_pAction;
};
