// The command-user-interface object the update handlers set: enabled state and check mark of one
// command. The shell implements it on its actions.
#pragma once

class CCmdUI {
  public:
    virtual void Enable(bool enabled = true) = 0;
    virtual void SetCheck(int check = 1) = 0;

  protected:
    ~CCmdUI() = default;
};
