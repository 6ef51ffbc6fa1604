/*
 * Upper-cases the whole text after each user edit; text set by code emits no textEdited and stays
 * unchanged.
 */
#include "shell/properties/upper_case_edit.h"

#include <limits>

CUpperCaseEdit::CUpperCaseEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());  // the default limit would cut a long text
    connect(this, &QLineEdit::textEdited, this, &CUpperCaseEdit::OnTextEdited);
}

void CUpperCaseEdit::OnTextEdited(const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text)
        return;
    // setText moves the cursor to the end, so its place is saved and restored.
    const int cursor = cursorPosition();
    setText(upper);
    setCursorPosition(static_cast<int>(std::min<qsizetype>(cursor, upper.size())));
}
