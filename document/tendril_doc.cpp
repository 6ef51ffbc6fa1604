/*
 * Takes a document through being made, opened, saved and cleared, and runs the background build
 * that draws it. New and open end the same way: once the settings are in place, CreateFreshImage
 * makes an image of their size, then OnStartBuild fills it with the background and hands the
 * worker its input. The build is stopped before the image is released or replaced. A build starts
 * only when there are a main window, a progress display and an image.
 */
#include "document/tendril_doc.h"

#include "document/doc_frame.h"
#include "document/doc_resources.h"
#include "document/document_load.h"
#include "document/document_size_limit.h"
#include "document/image_server_advice.h"
#include "document/new_document_values.h"
#include "document/settings_ini_save.h"
#include "framework/progress_display.h"
#include "imageserver/interfaces/i_image.h"
#include "platform/file_write_error.h"
#include "platform/message_box.h"
#include "support/formatting.h"
#include "support/message_boxes.h"
#include "support/shell_open.h"

CTendrilDoc::CTendrilDoc()
    : m_build("Tendril Build", *this, &CTendrilDoc::BuildPicture, &CTendrilDoc::OnBuildProgress,
              &CTendrilDoc::OnBuildDone),
      m_imageFactory(CreateServerImage),
      m_shellOpen([](const std::string& path) { return ShellOpen(path) != FALSE; }) {}

// The build is stopped here and not left to m_build's own destructor: m_shellOpen, which
// BuildPicture uses on the worker, is declared after m_build and so is destroyed before it.
CTendrilDoc::~CTendrilDoc() {
    m_build.Stop();
    m_pImage.reset();
}

void CTendrilDoc::SetImageFactory(ImageFactory factory) {
    // An empty function brings back the default factory, so there is one to call whichever
    // argument came in.
    m_imageFactory = factory ? std::move(factory) : ImageFactory(CreateServerImage);
}

bool CTendrilDoc::OnNewDocument() {
    if (!CDocumentBase::OnNewDocument())
        return false;
    SetNewDocumentValues(*this);
    // The result can be ignored: without an image OnStartBuild starts no build, and the new
    // document still opens.
    CreateFreshImage();
    OnStartBuild();
    return true;
}

bool CTendrilDoc::OnOpenDocument(const std::string& path) {
    // Read before the open clears the current document, which stays as it was when the file is refused.
    // The file's stamp is taken first: a write that comes while it is read counts as a change.
    const std::optional<FileStamp> stamp = StampOfFile(path);
    CPictureSettings loaded;
    const DocumentLoadResult load = LoadDocumentFile(path, loaded);
    switch (load.failure) {
        case DocumentLoadFailure::kNone:
            break;
        case DocumentLoadFailure::kOverLimit: {
            const std::string text = DocStringNaming(IDS_CANT_OPEN_FILE, path) + "\n" +
                                     DocStringNaming(IDS_DOCUMENT_OVER_LIMIT, DocumentSizeLimitText());
            AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        case DocumentLoadFailure::kCantOpen:
            AfxMessageBox(DocStringNaming(IDS_CANT_OPEN_FILE, path).c_str(), MB_OK | MB_ICONEXCLAMATION);
            return false;
        case DocumentLoadFailure::kCantRead:
            ErrorBoxFromId(IDS_CANT_LOAD_FILE);
            return false;
    }
    if (!CDocumentBase::OnOpenDocument(path))
        return false;
    // Assigns only the settings part of the document. It must come before CreateFreshImage, which
    // takes the image size from these members.
    static_cast<CPictureSettings&>(*this) = loaded;
    CreateFreshImage();
    SetPathName(path);
    RememberDiskFile(stamp);
    OnStartBuild();
    return true;
}

bool CTendrilDoc::OnSaveDocument(const std::string& path) {
    FileWriteError why;
    if (!SaveDocumentFile(path, *this, &why)) {
        // Reported as a failure so that the changes are not lost: the document stays modified.
        const std::string text = DocStringNaming(IDS_CANT_SAVE_FILE, path) + "\n" + FileWriteErrorLine(why);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONSTOP);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CTendrilDoc::DeleteContents() {
    m_build.Stop();
    m_pImage.reset();
    CDocumentBase::DeleteContents();
}

bool CTendrilDoc::CreateFreshImage() {
    // The running build holds its own reference; breaking it spares drawing a picture nobody sees.
    m_build.Stop();
    const PictureImageStep made =
        MakeUnfilledPictureImage(m_imageFactory, SIZE{m_nImageWidth, m_nImageHeight}, m_pImage);
    if (made == PictureImageStep::kDone)
        return true;
    const std::string message = made == PictureImageStep::kCreateObject
                                    ? NoImageServerMessage()
                                    : LoadStdString(IDS_CANT_CREATE_IMAGE);
    AfxMessageBox(message.c_str(), MB_OK | MB_ICONSTOP);
    return false;
}

// Sets both pointers on every call, null where there is none, so one of them may be set although
// the result is false.
bool CTendrilDoc::FindProgress(QObject*& window, CProgressDisplay*& progress) {
    window = m_pFrame ? m_pFrame->GetMainWindow() : nullptr;
    progress = m_pFrame ? m_pFrame->GetProgress() : nullptr;
    return window && progress;
}

void CTendrilDoc::OnStartBuild() {
    if (m_build.IsRunning())
        OnBreakBuild();
    // Filling comes before the checks for a window and progress, so an image gets its background
    // even when no build follows.
    FillPicture(m_pImage, m_crBackground);
    QObject* window = nullptr;
    CProgressDisplay* progress = nullptr;
    if (!FindProgress(window, progress))
        return;
    // Without an image there is nothing to draw into: no build (the message was shown already).
    if (!m_pImage)
        return;
    progress->BeginPhase(LoadStdString(IDS_WAIT_PLEASE), 0, -1);
    progress->SetPosition(0, std::string());
    // The worker draws from this input and not from the document's members, which commands may
    // change while it runs.
    m_build.Start(window, CBuildInput{*this, m_pImage, GetPathName()});
    UpdateAllViews(nullptr, 0, nullptr);
}

void CTendrilDoc::OnBreakBuild() {
    m_build.Stop();
    QObject* window = m_pFrame ? m_pFrame->GetMainWindow() : nullptr;
    if (!window)
        return;
    // A main window was found, so m_pFrame cannot be null here; the progress display may still be
    // missing.
    if (CProgressDisplay* progress = m_pFrame->GetProgress())
        progress->BeginPhase(LoadStdString(IDS_READY), 0, -1);
    UpdateAllViews(nullptr, 0, nullptr);
}

std::int32_t CTendrilDoc::BuildPicture(const CBuildInput& input) {
    // The leading :: reaches the free function; the plain name would find this one-argument member
    // and not compile. Settings, image and path come from the input, while m_build and m_shellOpen
    // are the document's own and must outlast the worker.
    return ::BuildPicture(input.settings, input.image, input.pathName, m_build, m_shellOpen);
}
