/*
 * Keeps the recent paths in memory, newest first, and mirrors them to the settings and the File
 * menu. The constructor loads the stored list. Add and Remove change m_paths, then write it out
 * whole and rebuild the menu entries. An entry carries only a command identifier made from its
 * position, which PathOf turns back into a path, so menu and list have to change together.
 */
#include "shell/recent_file_list.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>

#include "shell/resources/app_settings.h"
#include "shell/resources/shell_ids.h"
#include "shell/resources/string_table.h"

namespace {

const QString kSection = QStringLiteral("Recent File List");

// Keys count from 1: index 0 gives "Recent File List/File1".
QString EntryKey(int index) {
    return kSection + QStringLiteral("/File") + QString::number(index + 1);
}

}  // namespace

CRecentFileList::CRecentFileList(int size) : m_nSize(size) {
    ReadList();
}

void CRecentFileList::ReadList() {
    QSettings settings = AppSettings();
    m_paths.clear();
    for (int i = 0; i < m_nSize; ++i) {
        const QString path = settings.value(EntryKey(i)).toString();
        // Gaps and repeats in the stored list are skipped, so the paths close up and positions
        // match the menu.
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
}

void CRecentFileList::WriteList() const {
    QSettings settings = AppSettings();
    // Clears the whole group first; a list that got shorter would otherwise leave old entries
    // behind its end.
    settings.remove(kSection);
    for (qsizetype i = 0; i < m_paths.size(); ++i)
        settings.setValue(EntryKey(static_cast<int>(i)), m_paths[i]);
}

void CRecentFileList::Add(const QString& path) {
    if (path.isEmpty())
        return;
    m_paths.removeAll(path);
    m_paths.prepend(path);
    while (m_paths.size() > m_nSize) m_paths.removeLast();
    WriteList();
    RebuildMenu();
}

void CRecentFileList::Remove(const QString& path) {
    if (m_paths.removeAll(path) == 0)
        return;
    WriteList();
    RebuildMenu();
}

QString ShortenedRecentPath(const QString& path, const QString& home, int maxChars) {
    const QChar slash(u'/');
    QString shown = path;
    // The slash after home keeps "/home/ann" from matching "/home/anna/x".
    if (!home.isEmpty() && home != QStringLiteral("/") && path.startsWith(home + slash))
        shown = QStringLiteral("~") + path.mid(home.size());
    if (shown.size() <= maxChars)
        return shown;
    const qsizetype lastSlash = shown.lastIndexOf(slash);
    // A bare name or a file directly below the root has no folder to cut, so it stays whole even
    // above the limit.
    if (lastSlash <= 0)
        return shown;
    const QString name = shown.mid(lastSlash + 1);
    // The first folder ("~", or the first below the root), then the last folders that still fit.
    QStringList folders = shown.left(lastSlash).split(slash);
    QString first = folders.takeFirst();
    // An absolute path splits into an empty first part: "/usr/share/x" gives "/usr" as first.
    if (first.isEmpty() && !folders.isEmpty())
        first = slash + folders.takeFirst();
    const QString cut = QStringLiteral("…");
    QString tail = slash + name;
    // With a limit of 20, "~/a/b/plants/fern.tdl" (21) takes in "plants" at 19 characters; adding
    // "b" would make 21, so the result is "~/…/plants/fern.tdl".
    while (!folders.isEmpty() &&
           first.size() + 1 + cut.size() + 1 + folders.back().size() + tail.size() <= maxChars) {
        tail = slash + folders.takeLast() + tail;
    }
    if (folders.isEmpty())
        return first + tail;
    return first + slash + cut + tail;
}

QString CRecentFileList::PathOf(UINT id) const {
    const qsizetype index = static_cast<qsizetype>(id) - ID_FILE_MRU_FILE1;
    // The lower bound is tested too because a smaller id gives a negative index, which would pass
    // the second test.
    return id >= ID_FILE_MRU_FILE1 && index < m_paths.size() ? m_paths[index] : QString();
}

void CRecentFileList::AttachMenu(QMenu* menu, QAction* before) {
    m_pMenu = menu;
    m_pBefore = before;
    // The connection lasts as long as the menu and uses this list, so the list must outlive the
    // menu.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { RebuildMenu(); });
    RebuildMenu();
}

void CRecentFileList::RebuildMenu() {
    if (!m_pMenu)
        return;
    // Entries go later: the one being triggered may be running this.
    for (QAction* entry : m_entries) {
        m_pMenu->removeAction(entry);
        entry->deleteLater();
    }
    m_entries.clear();
    if (m_paths.isEmpty()) {
        // The place of the list, greyed while it is empty.
        auto* placeholder = new QAction(QCoreApplication::translate("Menu", "Recent File"), m_pMenu);
        placeholder->setEnabled(false);
        m_pMenu->insertAction(m_pBefore, placeholder);
        m_entries.append(placeholder);
        return;
    }
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        const UINT id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
        QString shown =
            ShortenedRecentPath(QDir::toNativeSeparators(m_paths[i]), QDir::homePath(), kRecentEntryChars);
        // Escaping follows shortening, so doubled ampersands don't count against the limit; a tab
        // would start the shortcut column.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&")).replace(QLatin1Char('\t'), QLatin1Char(' '));
        // The path goes in last, so a "%1" inside it is not replaced.
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), m_pMenu);
        entry->setData(id);
        entry->setStatusTip(CommandPrompt(id));
        QObject::connect(entry, &QAction::triggered, m_pMenu, [this, id] {
            if (m_onCommand)
                m_onCommand(id);
        });
        m_pMenu->insertAction(m_pBefore, entry);
        m_entries.append(entry);
    }
}
