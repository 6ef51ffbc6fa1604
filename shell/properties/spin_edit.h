// A number edit with its spin buttons. Unlike a spin box it keeps whatever the user types: the page
// checks the text when it takes its values and names the field and its range when the text is wrong.
// The buttons, the arrow keys and the wheel read the text as an integer, step it and keep it inside
// the buttons' range.
#pragma once

#include <QAbstractSpinBox>

class QLineEdit;

class CSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
  public:
    explicit CSpinEdit(QWidget* parent = nullptr);

    // The range the buttons step in.
    void SetRange(int minimum, int maximum);
    int Minimum() const { return m_nMinimum; }
    int Maximum() const { return m_nMaximum; }
    // The edit holding the text.
    QLineEdit* Edit() const { return lineEdit(); }

    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    StepEnabled stepEnabled() const override;

  private:
    // The text as an integer inside the range; the minimum (or 0 when inside) for other text.
    int CurrentValue() const;

    int m_nMinimum = 0;
    int m_nMaximum = 100;
};
