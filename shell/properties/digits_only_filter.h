// Lets only digits (and, for real numbers, the decimal point) be typed into an edit. It filters the
// keys typed, as a digits-only edit does, and never judges the text as a whole: a value already shown
// stays editable, and the page checks the range when it takes its values, so a wrong number is named
// with its range instead of silently refused.
#pragma once

#include <QObject>

class CDigitsOnlyFilter : public QObject {
    Q_OBJECT
  public:
    enum class Kind { Integer, Real };
    explicit CDigitsOnlyFilter(Kind kind, QObject* parent = nullptr) : QObject(parent), m_kind(kind) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Allowed(const QString& typed) const;

    Kind m_kind;
};
