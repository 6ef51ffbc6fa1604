/*
 * Moves the one document between memory and its file, asking about unsaved changes before its
 * contents are replaced. New and Open go through SaveModified first; once the document has its new
 * contents they call the replaced handler and refresh the title. Save turns into Save As while the
 * document has no path. Both return false on a cancel or a failed write, and SaveModified passes
 * that on, so the contents are not replaced. File names come from m_chooseFile, which by default
 * runs one of the two dialogs built here.
 */
#include "shell/document_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include "document/tendril_doc.h"
#include "platform/message_box.h"
#include "shell/document_template.h"
#include "shell/recent_file_list.h"

namespace {

// A cancelled dialog and an accepted one without a selection both give an empty string, which the
// callers take as a cancel.
QString ChooseWithDialog(QWidget* parent, bool save, const QString& suggested, const QString& gallery) {
    const std::unique_ptr<QFileDialog> dialog =
        save ? NewSaveAsDialog(parent, suggested, gallery) : NewOpenDialog(parent, suggested, gallery);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

// The gallery in the dialog's side bar, after the places it lists already.
void ListInSidebar(QFileDialog& dialog, const QString& gallery) {
    if (gallery.isEmpty())
        return;
    // setSidebarUrls replaces the whole list, so the present places are read first and put back
    // with the gallery at the end, unless it is among them already.
    QList<QUrl> places = dialog.sidebarUrls();
    const QUrl place = QUrl::fromLocalFile(gallery);
    if (!places.contains(place))
        places.append(place);
    dialog.setSidebarUrls(places);
}

// The context must match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing and
// the English text is shown.
QString Translate(const char* text) {
    return QCoreApplication::translate("CDocumentFiles", text);
}

}  // namespace

std::unique_ptr<QFileDialog> NewSaveAsDialog(QWidget* parent, const QString& suggested,
                                             const QString& gallery) {
    auto dialog =
        std::make_unique<QFileDialog>(parent, QString(), suggested, QString::fromLatin1(kTemplateFilterName));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The constant carries its dot: ".tdl" is passed as "tdl".
    dialog->setDefaultSuffix(QString::fromLatin1(kTemplateExtension).mid(1));
    ListInSidebar(*dialog, gallery);
    return dialog;
}

std::unique_ptr<QFileDialog> NewOpenDialog(QWidget* parent, const QString& folder, const QString& gallery) {
    auto dialog =
        std::make_unique<QFileDialog>(parent, QString(), folder, QString::fromLatin1(kTemplateFilterName));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    ListInSidebar(*dialog, gallery);
    return dialog;
}

QString GalleryFolderBeside(const QString& programFolder) {
    // cleanPath resolves the ".." in the text alone: "/usr/bin" gives
    // "/usr/share/tendril/examples".
    const QString gallery = QDir::cleanPath(programFolder + QStringLiteral("/../share/tendril/examples"));
    return QFileInfo(gallery).isDir() ? gallery : QString();
}

CDocumentFiles::CDocumentFiles(CTendrilDoc& doc, CRecentFileList& recentFiles, QWidget* window)
    : m_doc(doc),
      m_recentFiles(recentFiles),
      m_pWindow(window),
      m_chooseFile([this](QWidget* parent, bool save, const QString& suggested) {
          // Reads m_gallery at the time of the call, so a folder set later through
          // SetGalleryFolder reaches the dialogs too.
          return ChooseWithDialog(parent, save, suggested, m_gallery);
      }),
      m_gallery(GalleryFolderBeside(QCoreApplication::applicationDirPath())) {}

QString CDocumentFiles::StartFolder() const {
    const QString path = QString::fromStdString(m_doc.GetPathName());
    return path.isEmpty() ? m_gallery : QFileInfo(path).absolutePath();
}

QString CDocumentFiles::DocumentTitle() const {
    const QString path = QString::fromStdString(m_doc.GetPathName());
    return path.isEmpty() ? Translate(QT_TRANSLATE_NOOP("CDocumentFiles", "Untitled"))
                          : QFileInfo(path).fileName();
}

QString CDocumentFiles::WindowTitle() const {
    return DocumentTitle() + QStringLiteral(" - ") + QString::fromLatin1(kTemplateWindowTitle);
}

void CDocumentFiles::UpdateTitle() {
    if (m_pWindow)
        m_pWindow->setWindowTitle(WindowTitle());
}

bool CDocumentFiles::SaveModified() {
    if (!m_doc.IsModified())
        return true;
    const QString question =
        Translate(QT_TRANSLATE_NOOP("CDocumentFiles", "Save changes to %1?")).arg(DocumentTitle());
    // Yes hands on the result of the save, so a Save As cancelled from here also stops the caller.
    // An answer other than Yes or No counts as Cancel.
    switch (AfxMessageBox(question.toStdString().c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES:
            return FileSave();
        case IDNO:
            return true;
        default:
            return false;
    }
}

bool CDocumentFiles::FileNew() {
    if (!SaveModified())
        return false;
    // The handler runs only when a new document was made; the title is refreshed either way.
    const bool made = m_doc.OnNewDocument();
    if (made && m_onReplaced)
        m_onReplaced();
    UpdateTitle();
    return made;
}

bool CDocumentFiles::FileOpen() {
    // The file is chosen before SaveModified asks its question, so cancelling the dialog never
    // brings up the question about changes.
    const QString path = m_chooseFile(m_pWindow, false, StartFolder());
    return !path.isEmpty() && OpenDocumentFile(path);
}

bool CDocumentFiles::OpenDocumentFile(const QString& path) {
    if (!SaveModified())
        return false;
    // Made absolute so that the entry in the recent-file list does not depend on the working
    // folder, and so that Remove and Add use the same form of the name.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A file that fails to open is dropped from the recent list, and the replaced handler is not
    // called.
    if (!m_doc.OnOpenDocument(absolute.toStdString())) {
        m_recentFiles.Remove(absolute);
        UpdateTitle();
        return false;
    }
    if (m_onReplaced)
        m_onReplaced();
    m_recentFiles.Add(absolute);
    UpdateTitle();
    return true;
}

bool CDocumentFiles::FileSave() {
    const QString path = QString::fromStdString(m_doc.GetPathName());
    if (path.isEmpty())
        return FileSaveAs();
    if (m_doc.ChangedOnDisk()) {
        const QString question =
            Translate(QT_TRANSLATE_NOOP("CDocumentFiles",
                                        "The file %1 has been changed by another program. Overwrite it?"))
                .arg(path);
        if (AfxMessageBox(question.toStdString().c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
    }
    if (!m_doc.DoSave(path.toStdString()))
        return false;
    // The document keeps its path here, so unlike Save As there is no title to refresh.
    m_recentFiles.Add(path);
    return true;
}

bool CDocumentFiles::FileSaveAs() {
    const QString current = QString::fromStdString(m_doc.GetPathName());
    const QString folder = StartFolder();
    // Used only while the document has no path, giving "Untitled.tdl" in English; a document with
    // a path suggests that path unchanged.
    const QString newName = DocumentTitle() + QLatin1String(kTemplateExtension);
    const QString suggested = !current.isEmpty() ? current
                              : folder.isEmpty() ? newName
                                                 : folder + QLatin1Char('/') + newName;
    QString path = m_chooseFile(m_pWindow, true, suggested);
    if (path.isEmpty())
        return false;
    // Covers a chooser that returns a bare name: "fern" becomes "fern.tdl", while "fern.v2"
    // already has a suffix and stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1String(kTemplateExtension);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!m_doc.DoSave(absolute.toStdString()))
        return false;
    m_recentFiles.Add(absolute);
    UpdateTitle();
    return true;
}
