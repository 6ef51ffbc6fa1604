#include "engine/branch_record.h"

#include <charconv>

void AppendSceneNumber(std::string& out, double value) {
    // The %g conversion at the default stream precision, always with the C locale's full stop.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
    out.append(digits, result.ptr);
}

namespace {

void AppendPoint(std::string& out, const Vec3& p) {
    AppendSceneNumber(out, p.x);
    out += ' ';
    AppendSceneNumber(out, p.y);
    out += ' ';
    AppendSceneNumber(out, p.z);
}

}  // namespace

void WriteBranch(std::string& out, const Vec3& start, const Vec3& end, double width, COLORREF /*colour*/) {
    out += "_vetka_ {spine [";
    AppendPoint(out, start);
    out += ", ";
    AppendPoint(out, end);
    out += "]scale [";
    AppendSceneNumber(out, width);
    out += ' ';
    AppendSceneNumber(out, width);
    out += "]}\n";
}
