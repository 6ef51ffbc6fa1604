// The recent-file list: up to a fixed number of documents, newest first, kept in the user's profile
// (section "Recent File List", File1, File2, ...) and shown in the File menu as commands 57616 on.
#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>

#include "platform/types.h"

class QAction;
class QMenu;

// How a recent file is named in the menu, as desktops name their recent files: the home folder as
// "~", and a path longer than maxChars characters cut in the middle of its folder ("~/…/plants/fern.tdl"),
// keeping its first folder, as many of its last ones as fit, and the whole file name.
QString ShortenedRecentPath(const QString& path, const QString& home, int maxChars);

// The longest recent-file entry, in characters, before it is shortened.
inline constexpr int kRecentEntryChars = 40;

class CRecentFileList {
  public:
    using CommandHandler = std::function<void(UINT id)>;

    explicit CRecentFileList(int size);

    // Puts the path first (once); the oldest entry falls off when the list is full.
    void Add(const QString& path);
    void Remove(const QString& path);
    const QStringList& Paths() const { return m_paths; }
    int Size() const { return m_nSize; }
    // The path of a recent-file command; empty when there is none.
    QString PathOf(UINT id) const;

    // Shows the list in menu before the given action, rebuilt each time the menu opens; the entries
    // run handler with their command identifiers.
    void AttachMenu(QMenu* menu, QAction* before);
    void SetCommandHandler(CommandHandler handler) { m_onCommand = std::move(handler); }

  private:
    void ReadList();
    void WriteList() const;
    void RebuildMenu();

    int m_nSize;
    QStringList m_paths;
    QPointer<QMenu> m_pMenu;
    QPointer<QAction> m_pBefore;
    QList<QAction*> m_entries;
    CommandHandler m_onCommand;
};
