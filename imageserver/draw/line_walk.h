// CLineWalk: the one-pixel walk between two integer points, in closed form so that any part of it
// can be entered without walking the steps before it.
//
// The walk runs along the major axis (x when |dx| >= |dy|, else y) from the start point, one step per
// pixel; the minor coordinate moves by one where the error term is strictly positive. Step j (0 <= j
// <= da) lies at major a1 + sa j and minor b1 + sb n(j), n(j) = ceil((2 db j - da) / (2 da)); step da
// is the end point. All arithmetic is 64-bit (128-bit where products can exceed that), so lines with
// end points anywhere in the 32-bit range walk exactly.
#pragma once

#include <cstdint>

// A closed range of steps; empty when first > last.
struct SStepRange {
    std::int64_t first;
    std::int64_t last;
    bool IsEmpty() const { return first > last; }
};

// The first steps of successive minor offsets n, n + 1, ... (see CLineWalk::OffsetStepsAt), one
// addition apart: first = FirstStepWithOffset(n) - 1, kept with the remainder of its division.
struct SOffsetSteps {
    std::int64_t quotient;
    std::int64_t remainder;
    std::int64_t quotientStep, remainderStep, divisor;

    std::int64_t FirstStep() const { return quotient + 1; }
    void Next() {
        quotient += quotientStep;
        remainder += remainderStep;
        if (remainder >= divisor) {
            remainder -= divisor;
            ++quotient;
        }
    }
};

// The walk's state just before the error test of one step: the major coordinate of that step, the
// minor coordinate of the step before it, and the error term.
struct SWalkState {
    std::int64_t a;
    std::int64_t b;
    std::int64_t e;
};

class CLineWalk {
  public:
    CLineWalk(int x1, int y1, int x2, int y2);

    bool IsXMajor() const { return m_xMajor; }
    std::int64_t MajorLength() const { return m_da; }
    std::int64_t MinorLength() const { return m_db; }
    int MajorSign() const { return m_sa; }
    int MinorSign() const { return m_sb; }
    std::int64_t StartMajor() const { return m_a1; }
    std::int64_t StartMinor() const { return m_b1; }

    // n(j): how far the minor coordinate has moved by step j (0 <= j <= da, da > 0).
    std::int64_t MinorOffset(std::int64_t j) const;
    // The first step whose minor offset is at least n (db > 0).
    std::int64_t FirstStepWithOffset(std::int64_t n) const;
    // FirstStepWithOffset of n, then, by SOffsetSteps::Next, of n + 1 and so on (db > 0, 0 <= n and
    // the offsets it reaches at most db + 1: the first steps then stay within da + da / db + 1).
    SOffsetSteps OffsetStepsAt(std::int64_t n) const;

    // The steps of jmin .. jmax whose major coordinate lies in aLo .. aHi and minor coordinate in
    // bLo .. bHi (all inclusive). Both coordinates move monotonically, so this is one range.
    SStepRange StepsInside(std::int64_t jmin, std::int64_t jmax, std::int64_t aLo, std::int64_t aHi,
                           std::int64_t bLo, std::int64_t bHi) const;

    // The state before the error test of step j (0 <= j <= da), as the walk from the start has it.
    SWalkState StateAt(std::int64_t j) const;
    // StateAt(0) and StateAt(1) (da > 0) without its divisions, for walks that start at the start.
    SWalkState StartState() const { return {m_a1, m_b1, -m_da}; }
    SWalkState FirstStepState() const { return {m_a1 + m_sa, m_b1, m_twoDb - m_da}; }

    // One step from the state before its test: moves the minor coordinate where the error term is
    // positive (and says so), updates the error term. The caller uses (a, b) and then advances a.
    // Written as selections: whether the minor coordinate moves follows the slope, not a pattern a
    // branch predictor learns.
    bool Step(SWalkState& s) const {
        const bool moves = s.e > 0;
        s.b += moves ? m_sb : 0;
        s.e += moves ? m_twoDbMinusDa : m_twoDb;
        return moves;
    }
    void Advance(SWalkState& s) const { s.a += m_sa; }

  private:
    bool m_xMajor;
    std::int64_t m_a1, m_b1;  // start: major and minor coordinate
    std::int64_t m_da, m_db;  // extents, da >= db >= 0
    int m_sa, m_sb;           // directions, +1 or -1
    std::int64_t m_twoDb, m_twoDbMinusDa;
};
