/*
 * Records changes of the settings as steps that hold the values before and after. RunCommand
 * compares the settings around a command that has already made its change, while EditField leaves
 * applying the values to the pushed step. Moves on the stack come back through indexChanged, which
 * corrects the modified flag and emits Changed.
 */
#include "shell/document_history.h"

#include "document/tendril_doc.h"
#include "shell/settings_step.h"

CDocumentHistory::CDocumentHistory(CTendrilDoc& doc, QObject* parent)
    : QObject(parent), m_doc(doc), m_clock([this] { return m_started.elapsed(); }) {
    m_started.start();
    // Every step moved to decides the modified flag, which the change it made has just set.
    connect(&m_stack, &QUndoStack::indexChanged, this, [this] {
        m_doc.SetModifiedFlag(!m_stack.isClean());
        emit Changed();
    });
}

void CDocumentHistory::Apply(const CPictureSettings& values) {
    m_doc.ChangeSettings(values);
}

void CDocumentHistory::Push(const CPictureSettings& before, const CPictureSettings& after, int field,
                            bool made) {
    m_stack.push(new CSettingsStep([this](const CPictureSettings& v) { Apply(v); }, before, after, field,
                                   m_clock(), made));
}

void CDocumentHistory::RunCommand(const std::function<void()>& command) {
    const CPictureSettings before = m_doc;
    const int index = m_stack.index();
    const int generation = m_nGeneration;
    command();
    // The index alone would miss a Clear made while it was 0, since it stays 0; the generation
    // shows that the document was replaced.
    if (index == m_stack.index() && generation == m_nGeneration && before != m_doc)
        Push(before, m_doc, -1, true);
}

void CDocumentHistory::EditField(int field, const CPictureSettings& values) {
    // Values equal to the present ones add no step.
    if (values != m_doc)
        Push(m_doc, values, field, false);
}

void CDocumentHistory::Clear() {
    ++m_nGeneration;
    m_stack.clear();  // back at the clean state: nothing to save
}

void CDocumentHistory::Sync() {
    if (!m_doc.IsModified())
        m_stack.setClean();
    else
        m_doc.SetModifiedFlag(!m_stack.isClean());
}
