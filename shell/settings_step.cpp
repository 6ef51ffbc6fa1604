/*
 * Holds two whole settings values and hands one of them to the callback, so a step needs no access
 * to the document. Qt's undo stack calls redo on a push, then offers the new step to mergeWith
 * when the ids match.
 */
#include "shell/settings_step.h"

#include <utility>

CSettingsStep::CSettingsStep(Apply apply, const CPictureSettings& before, const CPictureSettings& after,
                             int field, qint64 timeMs, bool made)
    : m_apply(std::move(apply)),
      m_before(before),
      m_after(after),
      m_nField(field),
      m_lastEditMs(timeMs),
      m_bMade(made) {}

void CSettingsStep::undo() {
    m_apply(m_before);
}

void CSettingsStep::redo() {
    if (std::exchange(m_bMade, false))
        return;
    m_apply(m_after);
}

bool CSettingsStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const CSettingsStep*>(other);
    // The gap is measured from the latest merged edit: edits at 0, 900 and 1800 ms form one step,
    // while a gap of exactly 1000 ms begins another.
    if (next->m_nField != m_nField || next->m_lastEditMs - m_lastEditMs >= kMergeWindowMs)
        return false;
    m_after = next->m_after;
    m_lastEditMs = next->m_lastEditMs;
    // Typed and taken back again: nothing is left to undo.
    setObsolete(m_after == m_before);
    return true;
}
