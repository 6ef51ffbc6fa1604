/*
 * Runs one pass over a page's controls, its direction fixed at construction. When showing, each
 * call writes its value to the control. When taking, a call first asks Taking(), and the first
 * refusal goes through Fail, which turns the remaining calls into no-ops. ReportFailure is called
 * after the pass and does nothing if no field failed.
 */
#include "shell/properties/data_exchange.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/message_box.h"

namespace {

// The name a screen reader gives the field: the edit's own, or that of the spin edit it belongs to.
QString FieldName(const QLineEdit* edit) {
    if (edit->accessibleName().isEmpty())
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(edit->parentWidget()))
            return spin->accessibleName();
    return edit->accessibleName();
}

}  // namespace

void CDataExchange::Fail(QLineEdit* edit, const QString& rule) {
    // Setting this pointer is what makes Failed() true and ends the taking.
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

void CDataExchange::Text(QLineEdit* edit, std::string& value, SettingField field) {
    if (!m_bSaveAndValidate) {
        edit->setText(QString::fromStdString(value));
        return;
    }
    if (!Taking())
        return;
    // The two flags are where TakeFieldText passes true and the VRML setting; a page passes false
    // for both.
    if (const FieldRead read = ReadRule(field, edit->text(), false, false, value); !read.ok)
        Fail(edit, read.rule);
}

// Serves both LONG and DWORD. The number is read into a 64-bit local, which holds either type's
// full range, and value is assigned only after ReadInteger accepts it, so a refused text leaves
// the member alone.
template <typename T>
void CDataExchange::Whole(QLineEdit* edit, T& value, SettingField field) {
    if (!m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    if (!Taking())
        return;
    std::int64_t read = 0;
    if (const FieldRead result = ReadInteger(field, edit->text(), read); !result.ok) {
        Fail(edit, result.rule);
        return;
    }
    value = static_cast<T>(read);
}

void CDataExchange::Integer(QLineEdit* edit, LONG& value, SettingField field) {
    Whole(edit, value, field);
}

void CDataExchange::Unsigned(QLineEdit* edit, DWORD& value, SettingField field) {
    Whole(edit, value, field);
}

void CDataExchange::Real(QLineEdit* edit, double& value, SettingField field) {
    if (!m_bSaveAndValidate) {
        // Fifteen significant digits show 0.1 as 0.1; seventeen would show 0.10000000000000001.
        edit->setText(QString::number(value, 'g', 15));
        return;
    }
    if (!Taking())
        return;
    if (const FieldRead read = ReadReal(field, edit->text(), value); !read.ok)
        Fail(edit, read.rule);
}

// Any non-zero value shows as checked, but only TRUE or FALSE is taken back. A box cannot fail,
// yet it is skipped after an earlier failure.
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
