/*
 * Writes shortcuts into the menu texts and gives commands icons cut from image strips. AttachMenus
 * comes first: it stores the frame whose actions FindAction searches. AddToolbarImages then cuts a
 * strip, maps its commands to the pieces, remembers the strip and sets the icons. When HookProc
 * sees a palette or style change, Reload does this again for the remembered strips.
 */
#include "shell/menu_decoration.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

#include "shell/frame_actions.h"

namespace {

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;
// Strips without an alpha channel mark their transparent pixels with the button face grey.
const QColor kButtonFace(192, 192, 192);

// The name of a shortcut as the menu shows it. Qt tells the main Enter key (Return) from the keypad's;
// both are the one key "Enter" to a person, so a command on both shows it once.
QString KeyText(const QKeySequence& shortcut) {
    // Ctrl+Return is shown as Ctrl+Enter; sequences of several keys stay as they are.
    if (shortcut.count() == 1 && shortcut[0].key() == Qt::Key_Return)
        return QKeySequence(QKeyCombination(shortcut[0].keyboardModifiers(), Qt::Key_Enter))
            .toString(QKeySequence::NativeText);
    return shortcut.toString(QKeySequence::NativeText);
}

}  // namespace

bool CMenuDecoration::AttachMenus(QWidget* frame) {
    m_pFrame = frame;
    if (!frame)
        return false;
    for (QMenuBar* bar : frame->findChildren<QMenuBar*>())
        for (QMenu* menu : bar->findChildren<QMenu*>()) {
            AppendAcceleratorTexts(menu);
            // Repeated at each opening to pick up changed shortcuts or texts. With the menu as
            // context, the connection ends with it.
            QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { AppendAcceleratorTexts(menu); });
        }
    return HookWindow(frame);
}

QString CMenuDecoration::TextWithShortcuts(const QString& text, const QList<QKeySequence>& shortcuts) {
    QStringList keys;
    // Runs from last to first and skips repeats: F5, Return, keypad Enter gives "Enter, F5".
    for (qsizetype i = shortcuts.size() - 1; i >= 0; --i)
        if (const QString key = KeyText(shortcuts[i]); !keys.contains(key))
            keys.append(key);
    // Cutting at the first tab removes shortcuts added earlier, so repeated calls do not pile them
    // up.
    QString result = text.section(QLatin1Char('\t'), 0, 0);
    if (!keys.isEmpty())
        result += QLatin1Char('\t') + keys.join(QStringLiteral(", "));
    return result;
}

void CMenuDecoration::AppendAcceleratorTexts(QMenu* menu) {
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && !action->menu())
            action->setText(TextWithShortcuts(action->text(), action->shortcuts()));
}

bool CMenuDecoration::AddToolbarImages(const QString& strip, std::span<const UINT> items) {
    QImage image(strip);
    if (image.isNull())
        return false;
    const QSize button(kButtonWidth, kButtonHeight);
    // A strip is one row of whole buttons: 160 by 15 pixels holds ten, while a width of 170 is
    // refused.
    if (image.height() != button.height() || image.width() % button.width() != 0)
        return false;
    if (m_imageSize.isValid() && m_imageSize != button)
        return false;
    m_imageSize = button;
    // Asked before the conversion, because ARGB32 has an alpha channel in any case.
    const bool keyed = !image.hasAlphaChannel();
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (keyed)
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == (kButtonFace.rgb() & 0xFFFFFF))
                    line[x] = 0;
        }
    // Indices run on across strips: with 14 images already held, the new strip's third image gets
    // 14 + 2 = 16.
    const int first = static_cast<int>(m_images.size());
    const int count = image.width() / button.width();
    for (int k = 0; k < count; ++k)
        m_images.push_back(
            QPixmap::fromImage(image.copy(k * button.width(), 0, button.width(), button.height())));
    // Counts commands, not entries, since separators have no picture: in New, 0, Copy the image of
    // Copy is number 1.
    int k = 0;
    for (const UINT id : items) {
        if (id == 0)
            continue;
        // Commands beyond the last image get none, and one that an earlier strip has mapped keeps
        // its first image.
        if (k < count)
            m_imageMap.try_emplace(id, first + k);
        ++k;
    }
    // Remembered once per path, so Reload does not cut the same strip twice.
    if (std::none_of(m_strips.begin(), m_strips.end(), [&](const Strip& s) { return s.path == strip; }))
        m_strips.push_back({strip, std::vector<UINT>(items.begin(), items.end())});
    ApplyImages();
    return true;
}

int CMenuDecoration::ImageIndex(UINT id) const {
    const auto it = m_imageMap.find(id);
    return it == m_imageMap.end() ? -1 : it->second;
}

QAction* CMenuDecoration::FindAction(UINT id) const {
    if (!m_pFrame)
        return nullptr;
    for (QAction* action : m_pFrame->actions())
        if (CommandIdOf(action) == id)
            return action;
    return nullptr;
}

void CMenuDecoration::ApplyImages() {
    for (const auto& [id, index] : m_imageMap)
        if (QAction* action = FindAction(id))
            action->setIcon(QIcon(m_images[static_cast<std::size_t>(index)]));
}

// Leaves m_strips alone; Reload clears that list itself.
void CMenuDecoration::Reset() {
    m_images.clear();
    m_imageMap.clear();
    m_imageSize = QSize();
}

void CMenuDecoration::Reload() {
    // A copy, because AddToolbarImages refills m_strips during the loop. Keeping the order keeps
    // the same strip first for a command that is in both.
    const std::vector<Strip> strips = m_strips;
    Reset();
    m_strips.clear();
    for (const Strip& strip : strips) AddToolbarImages(strip.path, strip.items);
}

bool CMenuDecoration::HookProc(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        Reload();
    return DefaultProc(event);
}
