/*
 * Builds the icon from PNG resources in eight sizes, skipping missing ones, and adds the SVG
 * drawing without a check.
 */
#include "shell/app_icon.h"

#include <QFile>

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral(":/artwork/tendril-%1.png").arg(size);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    icon.addFile(QStringLiteral(":/artwork/tendril.svg"));
    return icon;
}
