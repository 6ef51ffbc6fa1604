/*
 * Writes a window placement as three unsigned and eight signed decimals and reads them back by
 * position. The reader checks count, number ranges and record length before it builds anything, so
 * a caller gets a whole record or none.
 */
#include "shell/window_placement.h"

#include <QStringList>
#include <array>

QString PlacementToText(const WindowPlacement& p) {
    QString text;
    for (const std::uint32_t value : {p.length, p.flags, p.showCmd})
        text += QString::number(value) + QLatin1Char(' ');
    for (const std::int32_t value : {p.minX, p.minY, p.maxX, p.maxY, p.left, p.top, p.right, p.bottom})
        text += QString::number(value) + QLatin1Char(' ');
    return text;
}

std::optional<WindowPlacement> PlacementFromText(const QString& text) {
    const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 11)
        return std::nullopt;
    std::array<std::uint32_t, 3> head{};
    std::array<std::int32_t, 8> tail{};
    bool ok = true;
    // Testing ok in both loops stops at the first bad number; otherwise the next good one would
    // set ok to true again.
    for (std::size_t i = 0; i < head.size() && ok; ++i)
        head[i] = words[static_cast<qsizetype>(i)].toUInt(&ok);
    for (std::size_t i = 0; i < tail.size() && ok; ++i)
        tail[i] = words[static_cast<qsizetype>(head.size()) + static_cast<qsizetype>(i)].toInt(&ok);
    if (!ok || head[0] != WindowPlacement::kLength)
        return std::nullopt;
    // Filled by position in the struct's member order: tail[0] is minX and tail[7] is bottom.
    return WindowPlacement{head[0], head[1], head[2], tail[0], tail[1], tail[2],
                           tail[3], tail[4], tail[5], tail[6], tail[7]};
}
