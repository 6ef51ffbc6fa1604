// Moves values between a page's controls and its value members, in both directions, in the order the
// page calls it. Taking values (save) checks each one right after reading it and stops at the first
// that fails or does not read as a number; the members taken before it keep their new values. The
// failure names the field (by the accessible name of its edit, or of the spin edit holding it) and
// what it accepts, and can be reported: a message, then the focus on the control, its text selected.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>

#include "platform/types.h"
#include "shell/properties/setting_fields.h"

class QAbstractButton;
class QLabel;
class QLineEdit;

class CDataExchange {
    Q_DECLARE_TR_FUNCTIONS(CDataExchange)

  public:
    // true: take the values from the controls and check them; false: show the values.
    explicit CDataExchange(bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}

    // Each value as its field of the settings' fields takes it: a text of at most its characters, a
    // whole or real number inside its range.
    void Text(QLineEdit* edit, std::string& value, SettingField field);
    void Integer(QLineEdit* edit, LONG& value, SettingField field);
    void Unsigned(QLineEdit* edit, DWORD& value, SettingField field);
    void Real(QLineEdit* edit, double& value, SettingField field);
    void Check(QAbstractButton* box, BOOL& value);
    // A label that shows a text member.
    void Label(QLabel* label, QString& value);

    bool Failed() const { return m_pFailed != nullptr; }
    // Shows the message, then puts the focus on the failed control with its text selected.
    void ReportFailure() const;

  private:
    // Whether this exchange reads the controls now (saving and nothing failed yet).
    bool Taking() const { return m_bSaveAndValidate && !Failed(); }
    // Shows or takes a whole number of type T.
    template <typename T>
    void Whole(QLineEdit* edit, T& value, SettingField field);
    void Fail(QLineEdit* edit, const QString& rule);

    bool m_bSaveAndValidate;
    QLineEdit* m_pFailed = nullptr;
    QString m_strMessage;
};
