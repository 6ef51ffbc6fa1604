// What the shell benchmarks time: the end of each paint of the view, and the document's build run
// to its end with the paints it causes.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <functional>

#include "document/tendril_doc.h"

// Delivers the view's paints itself, so that it knows when each one has ended.
class PaintClock : public QObject {
  public:
    explicit PaintClock(QElapsedTimer& clock) : m_clock(clock) {}
    qint64 lastPaintEnd = 0;
    int paints = 0;
    // Runs after each paint, when set.
    std::function<void()> afterPaint;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_inside)
            return false;
        m_inside = true;
        static_cast<QWidget*>(watched)->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        watched->installEventFilter(this);
        m_inside = false;
        lastPaintEnd = m_clock.nsecsElapsed();
        ++paints;
        if (afterPaint)
            afterPaint();
        return true;
    }

  private:
    QElapsedTimer& m_clock;
    bool m_inside = false;
};

inline void Settle(CTendrilDoc& doc) {
    while (doc.IsBuildRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}
