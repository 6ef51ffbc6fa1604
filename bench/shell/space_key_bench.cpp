// The Space key on the dragon curve at 16 steps on 1024 x 1024 pixels, through the real main window,
// its view and the event loop on Qt's offscreen platform: the time from the key event to the last
// paint of the finished 17-step picture, how many paints the build caused, and the longest the event
// loop was late meanwhile (a 5 ms timer). Run pinned to two processors (scripts/bench.sh does).
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/common/dragon_values.h"
#include "bench/common/paint_clock.h"
#include "bench/common/private_server.h"
#include "document/doc_resources.h"
#include "document/new_document_values.h"
#include "document/tendril_doc.h"
#include "platform/com.h"
#include "platform/com_scope.h"
#include "platform/message_box.h"
#include "shell/main_frame.h"
#include "shell/recent_file_list.h"
#include "shell/resources/string_table.h"
#include "shell/tendril_view.h"

void RegisterRulesPaneBenchmarks();

namespace {

void SpaceKeyOnTheDragon(benchmark::State& state) {
    CRecentFileList recent(12);
    CTendrilDoc doc;
    CMainFrame frame(doc, recent);
    frame.Create();
    doc.SetFrame(&frame);
    frame.Files().FileNew();
    frame.SetPropertiesEditor([](QWidget*, CPictureSettings& values) {
        SetDragonValues(values, 16);
        return true;
    });
    frame.OnCommand(ID_PROPERTIES);
    frame.resize(1100, 1180);
    frame.show();
    frame.activateWindow();
    if (!QTest::qWaitForWindowActive(&frame)) {
        state.SkipWithError("the window never became active");
        return;
    }
    Settle(doc);
    if (!doc.GetImage()) {
        state.SkipWithError("no image server");
        return;
    }

    QElapsedTimer clock;
    PaintClock paints(clock);
    frame.View()->viewport()->installEventFilter(&paints);
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QElapsedTimer sinceTick;
    qint64 worstLateMs = 0;
    QObject::connect(&probe, &QTimer::timeout,
                     [&] { worstLateMs = std::max(worstLateMs, sinceTick.restart() - 5); });
    int paintsPerBuild = 0;
    for (auto _ : state) {
        doc.m_nSteps = 16;
        doc.OnStartBuild();
        Settle(doc);
        paints.paints = 0;
        sinceTick.start();
        probe.start(5);
        clock.start();
        QTest::keyClick(frame.View()->viewport(), Qt::Key_Space);
        Settle(doc);
        probe.stop();
        if (doc.m_nSteps != 17) {
            state.SkipWithError("Space did not add a step");
            break;
        }
        state.SetIterationTime(static_cast<double>(paints.lastPaintEnd) / 1e9);
        paintsPerBuild = paints.paints;
    }
    state.counters["paints"] = paintsPerBuild;
    state.counters["ui_late_ms"] = static_cast<double>(worstLateMs);
    frame.View()->viewport()->removeEventFilter(&paints);
    doc.DeleteContents();
    doc.SetFrame(nullptr);
}

BENCHMARK(SpaceKeyOnTheDragon)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    const CPrivateServer server("tendril-bench", ORVIMAGE_MODULE_PATH);
    if (!server.Registered())
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const CComScope com;
    InstallStringTable();
    SetMessageBoxFunction([](const char*, UINT, UINT) { return IDOK; });
    benchmark::Initialize(&argc, argv);
    RegisterRulesPaneBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
