// A window's placement as eleven numbers: record length, flags, show command, minimised position,
// maximised position and the normal rectangle (left, top, right, bottom), and its text form: each
// number in decimal followed by one space.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct WindowPlacement {
    static constexpr std::uint32_t kLength = 44;
    static constexpr std::uint32_t kShowNormal = 1;
    static constexpr std::uint32_t kShowMinimized = 2;
    static constexpr std::uint32_t kShowMaximized = 3;

    std::uint32_t length = kLength;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = kShowNormal;
    std::int32_t minX = 0, minY = 0;
    std::int32_t maxX = 0, maxY = 0;
    std::int32_t left = 50, top = 50, right = 450, bottom = 400;

    bool operator==(const WindowPlacement&) const = default;
};

QString PlacementToText(const WindowPlacement& placement);

// The placement the text holds (numbers separated by any white space); nothing unless it reads as
// exactly eleven numbers in range with the record length 44.
std::optional<WindowPlacement> PlacementFromText(const QString& text);
