/*
 * Reads each Help address from the user's settings on every call; a missing key yields the
 * default, which is not stored.
 */
#include "shell/resources/help_addresses.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

#include "shell/resources/app_settings.h"

namespace {

constexpr char kDefaultLink[] = "mailto:tendril@vantor.example";

}  // namespace

QString ManualAddress() {
    // cleanPath resolves the "..": a program in /opt/t/bin gives /opt/t/share/tendril/manual.html.
    const QString shipped = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                            QStringLiteral("/../share/tendril/manual.html"));
    return AppSettings()
        .value(QStringLiteral("Help/User Manual"), QUrl::fromLocalFile(shipped).toString())
        .toString();
}

QString DeveloperLinkAddress() {
    return AppSettings()
        .value(QStringLiteral("Help/Developer's Link"), QString::fromLatin1(kDefaultLink))
        .toString();
}
