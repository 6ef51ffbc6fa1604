// The event filter shared by all hooks on one object: routes each event to the first hook under the
// registry lock, and unhooks everything when the object is destroyed.
#pragma once

#include <QObject>

class CWindowHookRegistry;

class CHookFilter : public QObject {
    Q_OBJECT
  public:
    CHookFilter(CWindowHookRegistry& registry, QObject* window);
    ~CHookFilter() override;

    // Removes the filter from its object; deletes it now, or after the event being dispatched.
    void Retire();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Runs body with the filter kept alive; a filter retired meanwhile is deleted afterwards.
    template <typename Body>
    void RunGuarded(Body body);

    CWindowHookRegistry& m_registry;
    QObject* m_window;
    int m_dispatchDepth = 0;
    bool m_retired = false;
};
