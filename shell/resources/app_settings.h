// The user's profile of the program: QSettings under the company and application names.
#pragma once

#include <QSettings>

inline constexpr char kCompanyName[] = "Vantor";
inline constexpr char kApplicationName[] = "Tendril";

// A settings object on the per-user root (Vantor/Tendril).
inline QSettings AppSettings() {
    return QSettings(QString::fromLatin1(kCompanyName), QString::fromLatin1(kApplicationName));
}
