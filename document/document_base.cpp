/*
 * Keeps the path, modified flag and view list that concrete documents build on. Views are held as
 * plain pointers and not owned, so a view must be removed before it is destroyed.
 */
#include "document/document_base.h"

#include <algorithm>
#include <fstream>

#include "document/doc_resources.h"
#include "platform/message_box.h"

void CDocumentBase::AddView(CDocumentView* view) {
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CDocumentBase::RemoveView(CDocumentView* view) {
    std::erase(m_views, view);
}

// OnUpdate must not add or remove views: that would invalidate this loop's iterators.
void CDocumentBase::UpdateAllViews(CDocumentView* sender, std::intptr_t hint, void* object) {
    for (CDocumentView* view : m_views)
        if (view != sender)
            view->OnUpdate(sender, hint, object);
}

bool CDocumentBase::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    m_bModified = false;
    return true;
}

bool CDocumentBase::OnOpenDocument(const std::string& path) {
    if (!std::ifstream(path, std::ios::binary).is_open()) {
        AfxMessageBox(DocStringNaming(IDS_CANT_OPEN_FILE, path).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Reached only once the file has proved readable, so a failed open loses nothing. The path
    // name is not set here.
    DeleteContents();
    m_bModified = false;
    return true;
}

bool CDocumentBase::DoSave(const std::string& path) {
    if (!OnSaveDocument(path))
        return false;
    m_strPathName = path;
    return true;
}
