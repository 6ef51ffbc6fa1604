// What the document sees of the main frame: the window its builds notify, the status-bar progress,
// and the modal property sheet. The shell implements it; tests drive the document with a fake.
#pragma once

#include "document/picture_settings.h"

class CProgressDisplay;
class QObject;

class CDocFrame {
  public:
    // The main window, or null when there is none (yet).
    virtual QObject* GetMainWindow() = 0;
    // The status-bar progress, or null.
    virtual CProgressDisplay* GetProgress() = 0;
    // Shows the property sheet filled from values; true when the user left it with OK, values then
    // holding what the sheet hands back.
    virtual bool EditProperties(CPictureSettings& values) = 0;

  protected:
    ~CDocFrame() = default;
};
