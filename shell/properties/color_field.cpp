/*
 * Builds the parts of a colour row: the text, the label, the button and the chooser. Colours come
 * in and go out as COLORREF and become a QColor only inside the chooser. The chooser returns at
 * once and hands its result to a callback.
 */
#include "shell/properties/color_field.h"

#include <QColorDialog>
#include <QLabel>
#include <QToolButton>
#include <utility>

namespace {

constexpr int kCustomColors = 16;

}  // namespace

QString ColorText(COLORREF colour) {
    return QStringLiteral("(%1,%2,%3)").arg(GetRValue(colour)).arg(GetGValue(colour)).arg(GetBValue(colour));
}

QLabel* NewColorLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QFontMetrics metrics = label->fontMetrics();
    label->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("(255,255,255)")) +
                           2 * (label->frameWidth() + metrics.averageCharWidth()));
    return label;
}

QToolButton* NewColorButton(QWidget* parent, const QString& accessibleName) {
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("..."));
    button->setAccessibleName(accessibleName);
    return button;
}

void OpenColorChooser(QWidget* parent, COLORREF colour, std::function<void(COLORREF)> chosen) {
    auto* chooser = new QColorDialog(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)), parent);
    chooser->setOptions(QColorDialog::DontUseNativeDialog);
    // Nobody keeps a pointer to the chooser, so it deletes itself when closed.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    // Custom colours are shared by every QColorDialog in the program, so they are reset before
    // each opening.
    for (int i = 0; i < kCustomColors; ++i) QColorDialog::setCustomColor(i, Qt::black);
    // With parent as context, the callback is not run once parent is destroyed.
    QObject::connect(
        chooser, &QColorDialog::colorSelected, parent, [chosen = std::move(chosen)](const QColor& c) {
            chosen(
                RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue())));
        });
    chooser->open();
}
