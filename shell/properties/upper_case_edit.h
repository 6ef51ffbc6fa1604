// The edit of one rule: every letter the user types becomes a capital (the rules only know capital
// letters), the text scrolls sideways and may be of any length. A text handed in is shown as it is.
#pragma once

#include <QLineEdit>

class CUpperCaseEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit CUpperCaseEdit(QWidget* parent = nullptr);

  private:
    void OnTextEdited(const QString& text);
};
