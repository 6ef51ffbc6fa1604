/*
 * Builds a scrolling dock of setting fields and keeps it and the document in step. An edit or a
 * chosen colour is put into a copy of the document's settings, and ApplyEdit hands that copy to
 * the history. In the other direction, OnUpdate leads to FollowDocument, which rewrites just the
 * fields whose text differs from m_shown, the settings last shown. While it does so, m_bShowing
 * keeps the rewritten text from being taken for a user's edit.
 */
#include "shell/rules_pane.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "document/tendril_doc.h"
#include "shell/document_history.h"
#include "shell/properties/color_field.h"
#include "shell/properties/digits_only_filter.h"
#include "shell/properties/field_values.h"
#include "shell/properties/spin_edit.h"
#include "shell/properties/tab_order.h"
#include "shell/properties/upper_case_edit.h"

namespace {

constexpr int kRuleChars = 24;

// The letter a label's mnemonic marker stands before; null when it has none.
QChar MnemonicOf(const QString& label) {
    // Stops one short of the end, so a trailing ampersand marks nothing. A doubled one is a
    // literal ampersand and both are skipped: "R&&D &Size" gives S.
    for (qsizetype i = 0; i + 1 < label.size(); ++i)
        if (label.at(i) == u'&') {
            if (label.at(i + 1) != u'&')
                return label.at(i + 1);
            ++i;
        }
    return QChar();
}

// The label as the pane shows it: without its mnemonic when the window answers that letter already.
QString PaneLabel(SettingField id, const QString& takenMnemonics) {
    QString label = FieldLabel(id);
    const QChar mnemonic = MnemonicOf(label);
    // Just the marker goes, the letter stays: "&Steps" becomes "Steps" when S is taken.
    if (!mnemonic.isNull() && takenMnemonics.contains(mnemonic, Qt::CaseInsensitive))
        label.remove(label.indexOf(QLatin1Char('&') + mnemonic), 1);
    return label;
}

CSpinEdit* NewSpin(QWidget* parent, SettingField id) {
    auto* spin = new CSpinEdit(parent);
    // The XZ angle's buttons step in the range of the other angles, as on the sheet.
    const SettingField range = id == SettingField::kBendMul   ? SettingField::kAngleMul
                               : id == SettingField::kBendDev ? SettingField::kAngleDev
                                                              : id;
    // The range is set before AddField connects the edit, so no text change made here can count as
    // a user's edit.
    spin->SetRange(static_cast<int>(FieldInfo(range).minimum), static_cast<int>(FieldInfo(range).maximum));
    return spin;
}

}  // namespace

CRulesPane::CRulesPane(CTendrilDoc& doc, CDocumentHistory& history, const QString& takenMnemonics,
                       QList<QKeySequence> windowKeys, QWidget* picture, QWidget* parent)
    : QDockWidget(tr("L-system"), parent),
      m_doc(doc),
      m_history(history),
      m_windowKeys(std::move(windowKeys)),
      m_pPicture(picture) {
    // Qt's main window saves and restores a dock's place under its object name.
    setObjectName(QStringLiteral("rules pane"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("rules pane scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The fields stretch with the pane, and with the horizontal bar off, anything wider than the
    // pane would be out of reach.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* fields = BuildFields(takenMnemonics);
    scroll->setWidget(fields);
    // Never narrower than the fields: the pane scrolls up and down only.
    scroll->setMinimumWidth(fields->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    setWidget(scroll);
    // Registered only once the fields exist, because an update walks them. The first
    // FollowDocument then fills every field, as m_bShown is still false.
    m_doc.AddView(this);
    FollowDocument();
}

CRulesPane::~CRulesPane() {
    // The document must outlive the pane, which stays in its list of views until here.
    m_doc.RemoveView(this);
}

CRulesPane::Field& CRulesPane::AddField(SettingField id, QWidget* control, QLineEdit* edit,
                                        QLabel* colorText) {
    control->setObjectName(QString::fromLatin1(FieldInfo(id).key));
    control->installEventFilter(this);
    // A spin edit holds its text in a separate line edit with key events of its own, so both are
    // watched.
    if (edit && edit != control)
        edit->installEventFilter(this);
    m_fields.push_back(Field{id, control, edit, colorText});
    const std::size_t index = m_fields.size() - 1;
    // Captures the index, not a reference: a later push_back may move the fields in memory. For
    // the same reason the returned reference holds only until the next AddField.
    if (edit)
        connect(edit, &QLineEdit::textChanged, this, [this, index] { OnEdited(m_fields[index]); });
    return m_fields.back();
}

// The order of the AddField calls becomes the order of m_fields, and so the tab order and the
// choice of FirstField.
QWidget* CRulesPane::BuildFields(const QString& taken) {
    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("rules pane fields"));
    // A refused field wears a red frame until its text reads again.
    fields->setStyleSheet(QStringLiteral("*[refused=\"true\"] { border: 2px solid #c00000; }"));
    auto* page = new QVBoxLayout(fields);
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    int row = 0;
    // Uses row by reference, so a row's labels must be added before the row++ that ends it.
    const auto addLabel = [&](const QString& text, QWidget* buddy, int column) {
        auto* label = new QLabel(text, fields);
        label->setBuddy(buddy);
        grid->addWidget(label, row, column);
    };
    for (const SettingField id : {SettingField::kAxiom, SettingField::kNewF, SettingField::kNewX,
                                  SettingField::kNewY, SettingField::kNewB}) {
        auto* edit = new CUpperCaseEdit(fields);
        // Room for 24 average characters; this also feeds the pane's minimum width.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kRuleChars);
        const QString label = PaneLabel(id, taken);
        addLabel(label, edit, 0);
        edit->setAccessibleName(SpokenLabel(label));
        grid->addWidget(edit, row++, 1, 1, 3);
        AddField(id, edit, edit);
    }
    // Each angle: pi * numerator / denominator.
    for (const auto& [mul, dev] : {std::pair{SettingField::kAngleMul, SettingField::kAngleDev},
                                   {SettingField::kTurnMul, SettingField::kTurnDev},
                                   {SettingField::kBendMul, SettingField::kBendDev}}) {
        CSpinEdit* mulSpin = NewSpin(fields, mul);
        CSpinEdit* devSpin = NewSpin(fields, dev);
        const QString label = PaneLabel(mul, taken);
        addLabel(label, mulSpin, 0);
        grid->addWidget(mulSpin, row, 1);
        addLabel(PaneLabel(dev, taken), devSpin, 2);
        grid->addWidget(devSpin, row++, 3);
        mulSpin->setAccessibleName(SpokenLabel(label));
        // Numerator and denominator are spoken with the same label; the slash tells them apart.
        devSpin->setAccessibleName(SpokenLabel(label) + QStringLiteral(" /"));
        AddField(mul, mulSpin, mulSpin->Edit());
        AddField(dev, devSpin, devSpin->Edit());
    }
    CSpinEdit* steps = NewSpin(fields, SettingField::kSteps);
    const QString stepsLabel = PaneLabel(SettingField::kSteps, taken);
    addLabel(stepsLabel, steps, 0);
    steps->setAccessibleName(SpokenLabel(stepsLabel));
    grid->addWidget(steps, row++, 1);
    AddField(SettingField::kSteps, steps, steps->Edit());
    // The seed, with the line that says how the alternatives it chooses between are written.
    auto* seed = new QLineEdit(fields);
    // The filter is a child of the edit and is deleted with it.
    seed->installEventFilter(new CDigitsOnlyFilter(CDigitsOnlyFilter::Kind::Integer, seed));
    const QString seedLabel = PaneLabel(SettingField::kSeed, taken);
    addLabel(seedLabel, seed, 0);
    seed->setAccessibleName(SpokenLabel(seedLabel));
    grid->addWidget(seed, row++, 1, 1, 3);
    AddField(SettingField::kSeed, seed, seed);
    auto* hint = new QLabel(AlternativesHint(), fields);
    hint->setObjectName(QStringLiteral("alternatives hint"));
    hint->setWordWrap(true);
    grid->addWidget(hint, row++, 0, 1, 4);
    // Columns 1 and 3 share the spare width equally, which keeps numerators and denominators the
    // same size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The line and the image, grouped as on the sheet's View page.
    const auto colorRow = [&](QGridLayout* box, int at, SettingField id) {
        QLabel* text = NewColorLabel(fields);
        text->setObjectName(QString::fromLatin1(FieldInfo(id).key) + QStringLiteral(" text"));
        const QString label = PaneLabel(id, taken);
        QToolButton* button = NewColorButton(fields, SpokenLabel(label));
        button->setAccessibleDescription(FieldName(id));
        auto* caption = new QLabel(label, fields);
        caption->setBuddy(button);
        box->addWidget(caption, at, 0);
        box->addWidget(text, at, 1);
        box->addWidget(button, at, 2, Qt::AlignLeft);
        connect(button, &QToolButton::clicked, this, [this, id] { ChooseColor(id); });
        // Passes no edit, so a colour never reaches OnEdited; it changes through ChooseColor
        // alone.
        AddField(id, button, nullptr, text);
    };
    auto* line = new QGroupBox(GroupTitle(FieldGroup::kLine), fields);
    auto* lineGrid = new QGridLayout(line);
    auto* width = new QLineEdit(fields);
    const QString widthLabel = PaneLabel(SettingField::kLineWidth, taken);
    auto* widthCaption = new QLabel(widthLabel, fields);
    widthCaption->setBuddy(width);
    width->setAccessibleName(SpokenLabel(widthLabel));
    lineGrid->addWidget(widthCaption, 0, 0);
    lineGrid->addWidget(width, 0, 1, 1, 2);
    AddField(SettingField::kLineWidth, width, width);
    colorRow(lineGrid, 1, SettingField::kLineColor);
    lineGrid->setColumnStretch(2, 1);
    auto* image = new QGroupBox(GroupTitle(FieldGroup::kImage), fields);
    auto* imageGrid = new QGridLayout(image);
    colorRow(imageGrid, 0, SettingField::kBackColor);
    imageGrid->setColumnStretch(2, 1);
    page->addWidget(line);
    page->addWidget(image);
    page->addStretch(1);

    // Tab follows the fields down the pane: the texts, each angle's numerator then denominator,
    // steps, seed, line width and the two colours.
    std::vector<QWidget*> order;
    for (const Field& field : m_fields) order.push_back(field.control);
    SetTabOrder(order);
    return fields;
}

QSize CRulesPane::PreferredSize() const {
    const auto* scroll = static_cast<const QScrollArea*>(widget());
    const QSize fields = scroll->widget()->sizeHint();
    // The last term is what the dock adds around the scroll area: 300 by 400 around 298 by 376
    // adds 2 by 24. Before a layout the difference may be negative, so it is held at zero or more.
    return QSize(std::max(scroll->minimumWidth(), fields.width()), fields.height()) +
           (size() - scroll->size()).expandedTo(QSize(0, 0));
}

QWidget* CRulesPane::FirstField() const {
    return m_fields.front().control;
}

// The arguments are not needed: FollowDocument finds what changed by comparing settings.
void CRulesPane::OnUpdate(CDocumentView*, std::intptr_t, void*) {
    FollowDocument();
}

void CRulesPane::FollowDocument() {
    const CPictureSettings& now = m_doc;
    if (m_bShown && now == m_shown)
        return;
    // setText emits textChanged at once; without this flag OnEdited would record the document's
    // own change as a new edit.
    m_bShowing = true;
    // Comparing texts field by field leaves unchanged fields alone, so a refused text survives a
    // change made elsewhere and goes only when its own value changes.
    for (Field& field : m_fields)
        if (!m_bShown || FieldText(field.id, now) != FieldText(field.id, m_shown))
            ShowValue(field, now);
    m_shown = now;
    m_bShown = true;
    m_bShowing = false;
    EnableFields();
}

void CRulesPane::ShowValue(Field& field, const CPictureSettings& values) {
    const QString text = FieldText(field.id, values);
    if (field.edit)
        field.edit->setText(text);
    if (field.colorText)
        field.colorText->setText(text);
    // The text now comes from the document, so an earlier refusal no longer applies.
    MarkRefused(field, QString());
}

void CRulesPane::MarkRefused(Field& field, const QString& reason) {
    const bool refused = !reason.isEmpty();
    field.control->setToolTip(reason);
    field.control->setAccessibleDescription(refused ? reason : QString());
    // The reason above is renewed at each call, since a new mistake may have another one; the
    // restyling below is needed only when the state flips.
    if (field.control->property("refused").toBool() == refused)
        return;
    field.control->setProperty("refused", refused);
    // A style sheet tests properties when a widget is polished, so the red frame appears or goes
    // only after this pair.
    field.control->style()->unpolish(field.control);
    field.control->style()->polish(field.control);
    field.control->update();
}

void CRulesPane::EnableFields() {
    const bool scene = m_doc.m_bVrml != FALSE;
    for (Field& field : m_fields)
        if (field.id == SettingField::kBendMul || field.id == SettingField::kBendDev)
            field.control->setEnabled(scene);
}

void CRulesPane::OnEdited(Field& field) {
    if (m_bShowing)
        return;
    // Starts from the document, not from the other fields, so a refused text elsewhere cannot slip
    // in. If this one is refused too, the copy is dropped and m_shown keeps the last good value.
    CPictureSettings values = m_doc;
    const FieldRead read = TakeFieldText(field.id, field.edit->text(), values);
    if (!read.ok) {
        MarkRefused(field, read.Reason());
        return;
    }
    MarkRefused(field, QString());
    ApplyEdit(field.id, values);
}

void CRulesPane::ChooseColor(SettingField id) {
    OpenColorChooser(this, FieldColor(id, m_doc), [this, id](COLORREF chosen) {
        // Copied when the colour is chosen, not when the chooser opens, so changes made in between
        // are kept.
        CPictureSettings values = m_doc;
        SetFieldColor(id, chosen, values);
        ApplyEdit(id, values);
    });
}

void CRulesPane::ApplyEdit(SettingField id, const CPictureSettings& values) {
    // The field shows the new value already (a colour's text, shown here): following the document
    // then leaves it as it is.
    for (Field& field : m_fields)
        if (field.id == id && field.colorText)
            field.colorText->setText(FieldText(id, values));
    // Must precede EditField: an update it causes then finds these values already shown and does
    // not reset the edit, which would move the cursor while the user types.
    m_shown = values;
    m_history.EditField(static_cast<int>(id), values);
}

bool CRulesPane::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends this event before it looks for a shortcut. Accepting it turns the key into an
    // ordinary key press; ignoring it, and returning true so that the edit never sees it, leaves
    // the key to the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        // Left to the window's shortcuts: an edit would take them for its own undo.
        for (const QKeySequence& windowKey : m_windowKeys)
            if (pressed.matches(windowKey) == QKeySequence::ExactMatch) {
                event->ignore();
                return true;
            }
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            event->accept();  // Esc comes to the field as a key press
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Without a picture the key passes on to the field.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && m_pPicture) {
            m_pPicture->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}
