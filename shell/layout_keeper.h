// Keeps the main window where the user left it: the placement is read from the profile (section
// "Layout", one text value under the keeper's name) and applied when attached, and written back when
// the window is closed.
#pragma once

#include <QPointer>
#include <QString>

#include "framework/window_hook.h"
#include "shell/window_placement.h"

class QWidget;

class CLayoutKeeper : public CWindowHook {
  public:
    // Applies the stored placement (the default one when nothing readable is stored) and hooks.
    bool AttachLayout(QWidget* window, const QString& name);
    // Stores the window's current placement; false when it cannot be taken or written.
    bool SaveLayout();

    // The window's placement now: its state and its normal rectangle.
    static WindowPlacement PlacementOf(const QWidget& window);
    static void ApplyPlacement(QWidget& window, const WindowPlacement& placement);

  protected:
    bool HookProc(QEvent* event) override;

  private:
    QString Key() const;

    QPointer<QWidget> m_pWindow;
    QString m_strName;
};
