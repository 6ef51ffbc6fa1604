// The rules pane: a dock beside the picture holding the L-system's settings (axiom, the four
// productions, the three angles, steps, the seed that chooses between alternatives), the line width
// and the two colours, with the labels, ranges and capitals of the Properties sheet, from the table
// both share. Every edit that reads is applied at once as a step of the history, which breaks the
// running build and starts a new one. One that does not read is never applied: the field is framed in
// red and tells why, with the position of the character at fault, as its tooltip and accessible
// description; the picture stays. The pane follows the document (New, Open, Properties, the step and
// turn keys, undo) without a build of its own. Esc takes the keyboard back to the picture; the
// window's undo and redo keys stay the document's.
#pragma once

#include <QDockWidget>
#include <QKeySequence>
#include <QList>
#include <vector>

#include "document/document_base.h"
#include "document/picture_settings.h"
#include "shell/properties/setting_fields.h"

class CDocumentHistory;
class CTendrilDoc;
class QLabel;
class QLineEdit;

class CRulesPane : public QDockWidget, public CDocumentView {
    Q_OBJECT
  public:
    // takenMnemonics: the letters the window's menu bar answers with Alt, which the labels leave
    // out. windowKeys: keys that mean the window's commands even inside a field (undo, redo).
    // picture: where Esc puts the keyboard.
    CRulesPane(CTendrilDoc& doc, CDocumentHistory& history, const QString& takenMnemonics,
               QList<QKeySequence> windowKeys, QWidget* picture, QWidget* parent);
    ~CRulesPane() override;

    // Shows the document's value in every field whose value the document changed.
    void FollowDocument();
    void OnUpdate(CDocumentView* sender, std::intptr_t hint, void* object) override;

    // The size that shows every field without scrolling, the pane's title included.
    QSize PreferredSize() const;
    // The control of the first field, where the keyboard lands when the pane is shown.
    QWidget* FirstField() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Field {
        SettingField id;
        QWidget* control;   // what takes the focus: an edit, a spin edit or a colour button
        QLineEdit* edit;    // the text, or null for a colour
        QLabel* colorText;  // a colour's "(r,g,b)", or null
    };

    QWidget* BuildFields(const QString& takenMnemonics);
    Field& AddField(SettingField id, QWidget* control, QLineEdit* edit, QLabel* colorText = nullptr);
    void OnEdited(Field& field);
    void ChooseColor(SettingField id);
    void ApplyEdit(SettingField id, const CPictureSettings& values);
    void ShowValue(Field& field, const CPictureSettings& values);
    void MarkRefused(Field& field, const QString& reason);
    // The XZ angle only matters to a scene: its fields are enabled exactly while the document makes one.
    void EnableFields();

    CTendrilDoc& m_doc;
    CDocumentHistory& m_history;
    QList<QKeySequence> m_windowKeys;
    QWidget* m_pPicture;
    std::vector<Field> m_fields;
    // What the fields show, field by field, unless the user's text is refused.
    CPictureSettings m_shown;
    bool m_bShown = false;
    bool m_bShowing = false;
};
