// One branch of a VRML scene: an instance of the scene's branch prototype between two points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/branch_target.h"
#include "engine/geometry3.h"
#include "platform/types.h"

// Appends "_vetka_ {spine [x1 y1 z1, x2 y2 z2]scale [w w]}" and a newline. Numbers are written as an
// output stream writes a double by default (six significant digits, like %g), whatever the locale.
// The colour belongs to the scene's material, not to the record.
void WriteBranch(std::string& out, const Vec3& start, const Vec3& end, double width, COLORREF colour);

// Appends one number as every number of a scene is written, the head and viewpoint included: six
// significant digits like %g, with a full stop whatever the locale.
void AppendSceneNumber(std::string& out, double value);

// Numbers of a record, formatted once so that a pass can use them again: a point ("x y z") or a
// width ("w w").
class CSceneNumbers {
  public:
    void SetPoint(const Vec3& p);
    void SetWidth(double width);
    std::string_view View() const { return {m_text, m_length}; }

  private:
    void Append(double value);

    char m_text[64];  // three numbers of at most 13 characters each, and their blanks
    std::size_t m_length = 0;
};

// The record line from its parts, formatted already.
void AppendBranchRecord(std::string& out, const CSceneNumbers& start, const CSceneNumbers& end,
                        const CSceneNumbers& width);

// The branch pass's records appended to a text. A record mostly starts where the previous one ended,
// at the same width: those numbers are formatted once (the same text WriteBranch gives).
class CBranchRecordWriter final : public CBranchTarget {
  public:
    explicit CBranchRecordWriter(std::string& out) : m_out(out) {}
    void Branch(const Vec3& from, const Vec3& to, double width) override;

  private:
    std::string& m_out;
    Vec3 m_end;
    bool m_endValid = false;
    double m_width = 0.0;
    bool m_widthValid = false;
    CSceneNumbers m_startText;
    CSceneNumbers m_endText;
    CSceneNumbers m_widthText;
};
