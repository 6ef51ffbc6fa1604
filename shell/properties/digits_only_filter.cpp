/*
 * Swallows a key press whose text holds a printable character outside the accepted set; returning
 * true keeps the key from the edit.
 */
#include "shell/properties/digits_only_filter.h"

#include <QKeyEvent>

// Empty text, as from the arrow keys, passes; for Integer, 7 passes while a point or a minus sign
// does not.
bool CDigitsOnlyFilter::Allowed(const QString& typed) const {
    for (const QChar c : typed) {
        if (!c.isPrint())
            continue;  // shortcuts such as Ctrl+A carry control characters
        const bool allowed = (c >= u'0' && c <= u'9') || (m_kind == Kind::Real && c == u'.');
        if (!allowed)
            return false;
    }
    return true;
}

bool CDigitsOnlyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!shortcut && !Allowed(key->text()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
