/*
 * Steps the text of the edit as a number without keeping a value of its own: the text is parsed
 * afresh for each step and each time the open directions are asked for.
 */
#include "shell/properties/spin_edit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>

CSpinEdit::CSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(UpDownArrows);
    setAccelerated(true);
}

void CSpinEdit::SetRange(int minimum, int maximum) {
    m_nMinimum = minimum;
    // A reversed range collapses to its minimum: 10 and 5 give 10 to 10. std::clamp needs the ends
    // in order.
    m_nMaximum = std::max(minimum, maximum);
    updateGeometry();
    update();
}

int CSpinEdit::CurrentValue() const {
    bool ok = false;
    const qlonglong value = text().trimmed().toLongLong(&ok);
    // Text that is no integer counts as the value in range nearest to 0: 0 for -1000 to 1000, 1
    // for 1 to 1000.
    if (!ok)
        return std::clamp(0, m_nMinimum, m_nMaximum);
    return static_cast<int>(std::clamp<qlonglong>(value, m_nMinimum, m_nMaximum));
}

void CSpinEdit::stepBy(int steps) {
    // Added in 64 bits so that a step near the end of int cannot overflow; 995 stepped by 10 with
    // a maximum of 1000 gives 1000.
    const qlonglong stepped = static_cast<qlonglong>(CurrentValue()) + steps;
    lineEdit()->setText(QString::number(std::clamp<qlonglong>(stepped, m_nMinimum, m_nMaximum)));
    selectAll();
}

// A typed value beyond an end can only be stepped back: 5000 with a maximum of 1000 offers down
// alone. Unreadable text offers both directions.
QAbstractSpinBox::StepEnabled CSpinEdit::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    bool ok = false;
    const qlonglong value = text().trimmed().toLongLong(&ok);
    if (!ok || value < m_nMaximum)
        enabled |= StepUpEnabled;
    if (!ok || value > m_nMinimum)
        enabled |= StepDownEnabled;
    return enabled;
}

QSize CSpinEdit::sizeHint() const {
    // Room for the longer of the two range ends, as a spin box of that range has.
    ensurePolished();
    const QFontMetrics metrics(fontMetrics());
    const int textWidth = std::max(metrics.horizontalAdvance(QString::number(m_nMinimum) + u' '),
                                   metrics.horizontalAdvance(QString::number(m_nMaximum) + u' '));
    const QSize editSize = lineEdit()->sizeHint();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(textWidth + 4, editSize.height()),
                                     this);
}

QSize CSpinEdit::minimumSizeHint() const {
    return sizeHint();
}
