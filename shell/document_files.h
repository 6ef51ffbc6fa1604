// File New, Open, Save and Save As of the one document, with the "Tendril File (*.tdl)" filter, the
// question whether to save a modified document first, the recent-file list and the window title.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class CRecentFileList;
class CTendrilDoc;
class QFileDialog;
class QWidget;

// The Save As dialog with the document filter. It adds the extension to a bare name itself, so its
// question whether to replace an existing file is about the file that will really be written. The
// gallery, when there is one, is listed in its side bar.
std::unique_ptr<QFileDialog> NewSaveAsDialog(QWidget* parent, const QString& suggested,
                                             const QString& gallery = QString());
// The Open dialog with the document filter, in `folder`, the gallery listed in its side bar.
std::unique_ptr<QFileDialog> NewOpenDialog(QWidget* parent, const QString& folder, const QString& gallery);

// The gallery of examples beside the program in programFolder: ../share/tendril/examples, where both
// the installed and the built program find theirs; empty when there is none.
QString GalleryFolderBeside(const QString& programFolder);

class CDocumentFiles {
  public:
    // Asks for a file name to open (save false) or to save to (save true); empty when cancelled.
    // `suggested` is the folder to open from, or the file to save to.
    using FileChooser = std::function<QString(QWidget* parent, bool save, const QString& suggested)>;

    CDocumentFiles(CTendrilDoc& doc, CRecentFileList& recentFiles, QWidget* window);

    bool FileNew();
    // Asks for a file, then opens it.
    bool FileOpen();
    bool OpenDocumentFile(const QString& path);
    // Saves to the document's file; asks first when another program has written the file since the
    // document read or wrote it, and saves only on Yes.
    bool FileSave();
    bool FileSaveAs();
    // A modified document: asks whether to save it; false when the user cancels (or the save fails).
    bool SaveModified();

    // "Untitled" or the document's file name.
    QString DocumentTitle() const;
    // The window title: the document's title, then the program's.
    QString WindowTitle() const;

    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // The gallery a new document's dialogs start in (the one beside the program unless set).
    void SetGalleryFolder(QString folder) { m_gallery = std::move(folder); }
    // Where Open and Save As start: the document's folder, for a new document the gallery (or, without
    // one, the working folder: empty).
    QString StartFolder() const;
    // Called after New or Open has given the document new contents.
    void SetReplacedHandler(std::function<void()> handler) { m_onReplaced = std::move(handler); }

  private:
    void UpdateTitle();

    CTendrilDoc& m_doc;
    CRecentFileList& m_recentFiles;
    QPointer<QWidget> m_pWindow;
    FileChooser m_chooseFile;
    QString m_gallery;
    std::function<void()> m_onReplaced;
};
