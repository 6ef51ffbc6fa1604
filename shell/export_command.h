// File > Export: a file dialog of the formats the document exports in (those of a picture document,
// or those of a VRML one), the format taken from the name's extension or else from the filter, the
// last folder and format remembered in the profile; then the document's settings as they are at that
// moment, at the document's size, written in the background with the build's progress in the status
// bar, and a message that names the file and the reason when it could not be written (an old file
// stays as it was).
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "document/export_formats.h"
#include "shell/export_task.h"

class CProgressDisplay;
class CTendrilDoc;
class QFileDialog;
class QWidget;

// What the user chose in the dialog: the file, and the filter selected when it was chosen.
struct ExportChoice {
    QString path;
    QString filter;
};

// The Export dialog of a document (a VRML document when `scene`), opening in `folder` with `name`
// suggested and the filter of `format` selected (the first filter when the document has none of it).
std::unique_ptr<QFileDialog> NewExportDialog(QWidget* parent, bool scene, const QString& folder,
                                             const QString& name, ExportFormat format);

// The format and file of a choice: the format the name's extension names, when the document exports
// in it; otherwise the selected filter's, with its extension added to the name.
std::pair<ExportFormat, QString> ResolveExportChoice(const ExportChoice& choice, bool scene);

class CExportCommand {
  public:
    // Shows the dialog for `parent`, as set up, and returns the choice; nothing when cancelled.
    using Chooser = std::function<std::optional<ExportChoice>(QFileDialog& dialog)>;

    CExportCommand(CTendrilDoc& doc, QWidget* window, CProgressDisplay& progress);

    // Asks where and in what, then starts the export; false when cancelled or not started.
    bool Export();
    // Starts writing the document's settings, as they are now, in `format` to `path`.
    bool ExportTo(const QString& path, ExportFormat format);
    bool IsRunning() const { return m_task.IsRunning(); }

    // Called once an export has ended, whatever became of it (the frame refreshes its commands).
    void SetDoneListener(std::function<void()> listener) { m_onDone = std::move(listener); }
    void SetChooser(Chooser chooser) { m_choose = std::move(chooser); }

  private:
    void Finished(const QString& path, const ExportResult& result);

    CTendrilDoc& m_doc;
    QPointer<QWidget> m_pWindow;
    CProgressDisplay& m_progress;
    CExportTask m_task;
    Chooser m_choose;
    std::function<void()> m_onDone;
};
