/*
 * Keeps a document's list of views and its tie to a file on disk. A save sets the path name and
 * the disk stamp together, and ChangedOnDisk later compares that stamp with the file's present
 * one. The open step here only checks the file and empties the document; it takes no stamp and
 * sets no path name.
 */
#include "document/document_base.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "document/doc_resources.h"
#include "platform/message_box.h"

void CDocumentBase::AddView(CDocumentView* view) {
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CDocumentBase::RemoveView(CDocumentView* view) {
    std::erase(m_views, view);
}

void CDocumentBase::UpdateAllViews(CDocumentView* sender, std::intptr_t hint, void* object) {
    for (CDocumentView* view : m_views)
        if (view != sender)
            view->OnUpdate(sender, hint, object);
}

bool CDocumentBase::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    m_bModified = false;
    m_diskStamp.reset();
    return true;
}

namespace {

// Opened without waiting, so that a pipe with no writer cannot hold the program.
bool OpensAsRegularFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info {};
    // Asked of the open descriptor, not the path, so the answer holds for the file opened even if
    // the path is replaced meanwhile.
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    close(fd);
    return regular;
}

}  // namespace

bool CDocumentBase::OnOpenDocument(const std::string& path) {
    if (!OpensAsRegularFile(path)) {
        AfxMessageBox(DocStringNaming(IDS_CANT_OPEN_FILE, path).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    DeleteContents();
    m_bModified = false;
    return true;
}

bool CDocumentBase::DoSave(const std::string& path) {
    // A failed save returns before the path name and the stamp change. The modified flag is not
    // touched here in either case.
    if (!OnSaveDocument(path))
        return false;
    m_strPathName = path;
    m_diskStamp = StampOfFile(path);
    return true;
}

bool CDocumentBase::ChangedOnDisk() const {
    // Without a stamp, as after OnNewDocument, there is nothing to compare with.
    if (!m_diskStamp || m_strPathName.empty())
        return false;
    const std::optional<FileStamp> now = StampOfFile(m_strPathName);
    return now && *now != *m_diskStamp;
}
