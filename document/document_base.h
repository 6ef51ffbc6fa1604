// The least of a framework document: a path name, a modified flag, the views that show it, and the
// new/open/save/delete steps that a concrete document overrides.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_stamp.h"

class CDocumentBase;

class CDocumentView {
  public:
    // The document changed; sender is the view that caused it (null: the document itself).
    virtual void OnUpdate(CDocumentView* sender, std::intptr_t hint, void* object) = 0;

  protected:
    ~CDocumentView() = default;
};

class CDocumentBase {
  public:
    CDocumentBase() = default;
    CDocumentBase(const CDocumentBase&) = delete;
    CDocumentBase& operator=(const CDocumentBase&) = delete;
    virtual ~CDocumentBase() = default;

    const std::string& GetPathName() const { return m_strPathName; }
    void SetPathName(const std::string& path) { m_strPathName = path; }
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    void AddView(CDocumentView* view);
    void RemoveView(CDocumentView* view);
    // Tells every view but sender that the document changed.
    void UpdateAllViews(CDocumentView* sender, std::intptr_t hint = 0, void* object = nullptr);

    // Empties the document, clears the path name and the modified flag.
    virtual bool OnNewDocument();
    // Fails with a message when the file cannot be opened for reading or is not a regular file (a
    // folder, a pipe, a device), leaving the document as it was; otherwise empties the document and
    // clears the modified flag.
    virtual bool OnOpenDocument(const std::string& path);
    virtual bool OnSaveDocument(const std::string& path) = 0;
    virtual void DeleteContents() {}

    // Save As: saves to path and, on success, makes it the document's path name.
    bool DoSave(const std::string& path);

    // The document's file as it was when the document last read or wrote it, so that a save can tell
    // whether another program has written it since. An open takes the stamp before it reads the file
    // and hands it here once the open has succeeded; a save takes it after the write.
    void RememberDiskFile(std::optional<FileStamp> stamp) { m_diskStamp = stamp; }
    // Whether the file at the document's path name is no longer the one it read or wrote: replaced,
    // or written since. A file that is gone has nothing to overwrite.
    bool ChangedOnDisk() const;

  private:
    std::string m_strPathName;
    bool m_bModified = false;
    std::optional<FileStamp> m_diskStamp;
    std::vector<CDocumentView*> m_views;
};
