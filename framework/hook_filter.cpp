/*
 * Passes one object's events and its destruction to the registry, through a depth counter that
 * postpones the filter's own deletion until no guarded call is left on the stack.
 */
#include "framework/hook_filter.h"

#include "framework/window_hook_registry.h"

CHookFilter::CHookFilter(CWindowHookRegistry& registry, QObject* window)
    : m_registry(registry), m_window(window) {
    // Qt runs an event filter only when it lives in the same thread as the object it watches.
    moveToThread(window->thread());
    window->installEventFilter(this);
    // The object's last moment: every hook goes off it, so none keeps a dangling object.
    connect(
        window, &QObject::destroyed, this,
        [this] { RunGuarded([this] { m_registry.WindowDestroyed(m_window); }); }, Qt::DirectConnection);
}

CHookFilter::~CHookFilter() = default;

void CHookFilter::Retire() {
    m_window->removeEventFilter(this);
    m_retired = true;
    if (m_dispatchDepth == 0)
        delete this;
}

template <typename Body>
void CHookFilter::RunGuarded(Body body) {
    ++m_dispatchDepth;
    body();
    // Dispatch can nest, so only the outermost level deletes; no member may be touched after that.
    if (--m_dispatchDepth == 0 && m_retired)
        delete this;
}

bool CHookFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window || m_retired)
        return false;
    bool consumed = false;
    RunGuarded([&] { consumed = m_registry.Dispatch(m_window, event); });
    return consumed;
}
