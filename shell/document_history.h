// The document's undo and redo. Every change of a setting is one step on a QUndoStack: a command that
// changes settings (Properties, Space, Ctrl+Space, a turn), or a burst of edits of one field. Undo and
// redo give the document the settings of the step exactly, and it rebuilds. The document's modified
// flag follows the stack's clean state; a new or opened document starts with no steps. A change the
// document makes of itself (a failed build retried with one step fewer) is no step: undo still brings
// back the settings before the step, and redo repeats the step as it was.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QUndoStack>
#include <functional>

#include "document/picture_settings.h"

class CTendrilDoc;

class CDocumentHistory : public QObject {
    Q_OBJECT
  public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;

    explicit CDocumentHistory(CTendrilDoc& doc, QObject* parent = nullptr);

    // Runs a command; what it changes in the settings becomes one step. A command that moves in the
    // history itself (undo, redo) or replaces the document adds none.
    void RunCommand(const std::function<void()>& command);
    // An edit of one field (a number the caller gives each field): values become the document's
    // settings at once. It joins the step before when that edited the same field less than a second
    // before.
    void EditField(int field, const CPictureSettings& values);

    void Undo() { m_stack.undo(); }
    void Redo() { m_stack.redo(); }
    bool CanUndo() const { return m_stack.canUndo(); }
    bool CanRedo() const { return m_stack.canRedo(); }
    int Count() const { return m_stack.count(); }

    // A new or opened document: no steps, nothing to save.
    void Clear();
    // After a save, the state saved is the clean one; otherwise the modified flag follows the stack.
    void Sync();

    void SetClock(Clock clock) { m_clock = std::move(clock); }

  signals:
    // A step was added, undone or redone, or the steps were cleared.
    void Changed();

  private:
    void Apply(const CPictureSettings& values);
    void Push(const CPictureSettings& before, const CPictureSettings& after, int field, bool made);

    CTendrilDoc& m_doc;
    QUndoStack m_stack;
    // Counts Clear calls, so that a command that replaced the document adds no step.
    int m_nGeneration = 0;
    QElapsedTimer m_started;
    Clock m_clock;
};
