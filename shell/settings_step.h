// One step of the document's history: the settings before and after a change. Undo gives the
// document the settings before, redo those after. Edits of one field that follow each other within a
// second are one step; a pause or another field begins the next.
#pragma once

#include <QUndoCommand>
#include <QtGlobal>
#include <functional>

#include "document/picture_settings.h"

class CSettingsStep : public QUndoCommand {
  public:
    // What the step gives the document, undone or redone.
    using Apply = std::function<void(const CPictureSettings&)>;

    // field: the edited field's number, merging with the step before it; -1 for a command, a step of
    // its own. made: the change is made already, so the first redo, that of the push, does nothing.
    CSettingsStep(Apply apply, const CPictureSettings& before, const CPictureSettings& after, int field,
                  qint64 timeMs, bool made);

    void undo() override;
    void redo() override;
    int id() const override { return m_nField < 0 ? -1 : kFieldEdit; }
    bool mergeWith(const QUndoCommand* other) override;

    const CPictureSettings& Before() const { return m_before; }
    const CPictureSettings& After() const { return m_after; }
    // A change the document made of itself (a failed build's fewer steps) where this step leads.
    void AmendBefore(const CPictureSettings& values) { m_before = values; }
    void AmendAfter(const CPictureSettings& values) { m_after = values; }

    static constexpr qint64 kMergeWindowMs = 1000;

  private:
    static constexpr int kFieldEdit = 1;

    Apply m_apply;
    CPictureSettings m_before;
    CPictureSettings m_after;
    int m_nField;
    qint64 m_lastEditMs;
    bool m_bMade;
};
