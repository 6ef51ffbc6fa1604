// Keeps the rules pane as the user left it: shown or hidden, docked on a side with its width or
// floating with its rectangle. One text value beside the window's layout ("Layout/Rules Pane": shown,
// dock side, floating, then left, top, width and height, each followed by a space), read when the
// frame is made and written when it closes. Nothing readable stored: the pane stays hidden, docked
// on the right, as at the very first start.
#pragma once

#include <QPointer>
#include <QString>
#include <optional>

#include "framework/window_hook.h"

class QDockWidget;
class QMainWindow;

struct PanePlacement {
    bool visible = false;
    int area = 2;  // Qt::RightDockWidgetArea
    bool floating = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

QString PanePlacementToText(const PanePlacement& placement);
// Null when the text does not hold seven numbers, a known side and a size.
std::optional<PanePlacement> PanePlacementFromText(const QString& text);

class CRulesPaneKeeper : public CWindowHook {
  public:
    // Docks the pane in frame as stored, and hooks the frame to store it when the frame closes.
    bool Attach(QMainWindow* frame, QDockWidget* pane);
    bool Save();

  protected:
    bool HookProc(QEvent* event) override;

  private:
    QPointer<QMainWindow> m_pFrame;
    QPointer<QDockWidget> m_pPane;
};
