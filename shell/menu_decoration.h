// The menus' pictures and shortcut texts: every command shows the image it has on a toolbar strip
// (Qt draws the disabled form itself), and at the right edge the shortcuts in force, generated from
// the actions' own shortcuts (two shortcuts: both, the later first), so menu and keys never disagree.
// A hook on the main frame reloads the images when the palette or the style changes.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <map>
#include <span>
#include <vector>

#include "framework/window_hook.h"
#include "platform/types.h"

class QAction;
class QMenu;
class QWidget;

class CMenuDecoration : public CWindowHook {
  public:
    // Remembers the frame, hooks it, and keeps the shortcut texts of every menu of its menu bar
    // current from now on (each menu is refreshed just before it opens).
    bool AttachMenus(QWidget* frame);
    // Adds the images of a strip of buttons, one per non-zero command of items (0 = separator), and
    // gives them to the frame's actions. False when the strip cannot be read or its buttons are not
    // of the size of the first strip's.
    bool AddToolbarImages(const QString& strip, std::span<const UINT> items);
    // Drops every image and adds the remembered strips again.
    void Reload();

    // The image index of a command, -1 when it has none.
    int ImageIndex(UINT id) const;
    QSize ImageSize() const { return m_imageSize; }

    // A menu text with its shortcut part generated from the action's shortcuts (a key name once).
    static QString TextWithShortcuts(const QString& text, const QList<QKeySequence>& shortcuts);
    // Rewrites the shortcut part of every action of the menu.
    static void AppendAcceleratorTexts(QMenu* menu);

  protected:
    bool HookProc(QEvent* event) override;

  private:
    struct Strip {
        QString path;
        std::vector<UINT> items;
    };

    void Reset();
    void ApplyImages();
    QAction* FindAction(UINT id) const;

    QPointer<QWidget> m_pFrame;
    std::vector<Strip> m_strips;
    std::vector<QPixmap> m_images;
    std::map<UINT, int> m_imageMap;
    QSize m_imageSize;
};
