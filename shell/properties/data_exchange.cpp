/*
 * Carries one field per call between a control and a value member, in the direction fixed when the
 * object was made. Showing writes the member to the control and cannot fail. Taking reads the
 * control into a local variable and stores it only once it has passed its check. The first failure
 * records the edit and the message, after which Taking() turns the remaining calls into no-ops.
 */
#include "shell/properties/data_exchange.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "platform/message_box.h"

namespace {

// A range end of a real field: always with its decimal point, so it reads as a real number.
QString RealText(double value) {
    // 16 becomes 16.0 and 0.01 stays as it is; exponent form such as 1e+20 must not get a .0
    // appended.
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

// The name a screen reader gives the field: the edit's own, or that of the spin edit it belongs to.
QString FieldName(const QLineEdit* edit) {
    // A spin edit carries the name itself and its inner edit has none, so the name is looked up on
    // the parent.
    if (edit->accessibleName().isEmpty())
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(edit->parentWidget()))
            return spin->accessibleName();
    return edit->accessibleName();
}

}  // namespace

void CDataExchange::Fail(QLineEdit* edit, const QString& rule) {
    m_pFailed = edit;
    m_strMessage = tr("%1:\n%2").arg(FieldName(edit), rule);
}

void CDataExchange::ReportFailure() const {
    if (!m_pFailed)
        return;
    AfxMessageBox(m_strMessage.toUtf8().constData(), MB_OK | MB_ICONEXCLAMATION);
    m_pFailed->setFocus(Qt::OtherFocusReason);
    m_pFailed->selectAll();
}

void CDataExchange::Text(QLineEdit* edit, std::string& value, int maxChars) {
    if (!m_bSaveAndValidate) {
        edit->setText(QString::fromStdString(value));
        return;
    }
    if (!Taking())
        return;
    const QString text = edit->text();
    // The limit counts UTF-16 units and is inclusive: with 255, a text of 255 passes and one of
    // 256 fails. The UTF-8 string stored can be longer in bytes.
    if (maxChars >= 0 && text.size() > maxChars) {
        Fail(edit, tr("Enter no more than %1 characters.").arg(maxChars));
        return;
    }
    value = text.toStdString();
}

// Reads through 64 bits for both field types, so -1 typed into an unsigned field stays -1 and is
// refused instead of wrapping round. Empty text, or a number too big for 64 bits, does not read
// and gets the same message.
template <typename T>
void CDataExchange::Whole(QLineEdit* edit, T& value, std::int64_t minimum, std::int64_t maximum) {
    if (!m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    if (!Taking())
        return;
    bool ok = false;
    const qlonglong read = edit->text().trimmed().toLongLong(&ok);
    if (!ok || read < minimum || read > maximum) {
        Fail(edit, tr("Enter an integer from %1 to %2.").arg(minimum).arg(maximum));
        return;
    }
    value = static_cast<T>(read);
}

void CDataExchange::Integer(QLineEdit* edit, LONG& value, LONG minimum, LONG maximum) {
    Whole(edit, value, minimum, maximum);
}

void CDataExchange::Unsigned(QLineEdit* edit, DWORD& value, DWORD minimum, DWORD maximum) {
    Whole(edit, value, minimum, maximum);
}

void CDataExchange::Real(QLineEdit* edit, double& value, double minimum, double maximum) {
    if (!m_bSaveAndValidate) {
        edit->setText(QString::number(value, 'g', 15));
        return;
    }
    if (!Taking())
        return;
    bool ok = false;
    const double read = edit->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(read) || read < minimum || read > maximum) {
        Fail(edit, tr("Enter a number from %1 to %2.").arg(RealText(minimum), RealText(maximum)));
        return;
    }
    value = read;
}

void CDataExchange::Check(QAbstractButton* box, BOOL& value) {
    if (!m_bSaveAndValidate)
        box->setChecked(value != FALSE);
    else if (Taking())
        value = box->isChecked() ? TRUE : FALSE;
}

void CDataExchange::Label(QLabel* label, QString& value) {
    if (!m_bSaveAndValidate)
        label->setText(value);
    else if (Taking())
        value = label->text();
}
