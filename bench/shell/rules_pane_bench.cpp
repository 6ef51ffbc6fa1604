// Typing in the rules pane, through the real main window, its pane, its view and the event loop on
// Qt's offscreen platform, pinned to two processors (scripts/bench.sh does):
// - one keystroke in a production (a "+" appended, or taken back) to the last paint of the finished
//   picture, 200 of them: the dragon at 14 steps on 1024 x 1024 pixels, and the dragon at the most
//   steps the command limit allows; the same for Ctrl+Z of such a keystroke. Peer: the Space key's
//   rebuild of the same picture in the same run (vs_space is the keystroke's p95 over its median).
// - a keystroke every 30 ms for 10 s: the longest the event loop was late (a 5 ms timer), and how many
//   paints of a finished picture showed anything but the picture of the settings at that moment.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/common/dragon_values.h"
#include "bench/common/paint_clock.h"
#include "document/doc_resources.h"
#include "document/tendril_doc.h"
#include "engine/lsystem_2d.h"
#include "shell/main_frame.h"
#include "shell/recent_file_list.h"
#include "shell/resources/shell_ids.h"
#include "shell/tendril_view.h"

namespace {

constexpr int kKeystrokes = 200;

// The most steps at which the dragon's command string stays within the expansion limit.
DWORD LargestDragonSteps() {
    CPictureSettings s;
    DWORD steps = 14;
    for (;; ++steps) {
        SetDragonValues(s, steps + 1);
        CLSystem2D rules;
        if (!rules.Init(s.m_strAxiom, s.m_strNewF, s.m_strNewX, s.m_strNewY, s.m_strNewB, 0, 1, steps + 1))
            return steps;
    }
}

// A fingerprint of the picture's rows.
std::uint64_t PictureHash(IImage* image) {
    BYTE* bits = nullptr;
    SIZE size{};
    if (!image || FAILED(image->GetBits(&bits)) || FAILED(image->GetSize(&size)))
        return 0;
    const std::size_t bytes = (static_cast<std::size_t>(size.cx) * 3 + 3) / 4 * 4 * size.cy;
    std::uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bits + i, 8);
        hash = (hash ^ word) * 0x100000001B3ull;
    }
    return hash;
}

// The window of a new document turned into the dragon at `steps`, shown, with its pane.
struct PaneWindow {
    CRecentFileList recent{12};
    CTendrilDoc doc;
    CMainFrame frame{doc, recent};
    QLineEdit* newX = nullptr;

    bool Open(DWORD steps) {
        frame.Create();
        doc.SetFrame(&frame);
        frame.Files().FileNew();
        frame.SetPropertiesEditor([steps](QWidget*, CPictureSettings& values) {
            SetDragonValues(values, steps);
            return true;
        });
        frame.OnCommand(ID_PROPERTIES);
        frame.resize(1400, 1180);
        frame.show();
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame))
            return false;
        frame.OnCommand(ID_VIEW_RULES_PANE);
        Settle(doc);
        newX = frame.findChild<QLineEdit*>(QStringLiteral("newx"));
        if (!newX || !doc.GetImage())
            return false;
        newX->setFocus();
        newX->end(false);
        return true;
    }
    ~PaneWindow() {
        doc.DeleteContents();
        doc.SetFrame(nullptr);
    }
};

// A "+" appended at the end of the production, or taken back.
void Keystroke(QLineEdit* edit, int i) {
    QTest::keyClick(edit, i % 2 == 0 ? Qt::Key_Plus : Qt::Key_Backspace);
}

struct Times {
    std::vector<double> ms;
    double At(double q) {
        std::sort(ms.begin(), ms.end());
        const auto last = ms.size() - 1;
        return ms[std::min(last, static_cast<std::size_t>(std::lround(q * static_cast<double>(last))))];
    }
};

// The time from each action to the last paint it caused, kKeystrokes of them.
Times TimeActions(PaneWindow& w, const std::function<void(int)>& act,
                  const std::function<void(int)>& between) {
    QElapsedTimer clock;
    PaintClock paints(clock);
    QWidget* viewport = w.frame.View()->viewport();
    viewport->installEventFilter(&paints);
    Times times;
    for (int i = 0; i < kKeystrokes; ++i) {
        if (between)
            between(i);
        Settle(w.doc);
        clock.start();
        paints.lastPaintEnd = 0;
        act(i);
        Settle(w.doc);
        times.ms.push_back(static_cast<double>(paints.lastPaintEnd) / 1e6);
    }
    viewport->removeEventFilter(&paints);
    return times;
}

// The peer: the Space key's rebuild of the same picture (from one step fewer).
double SpaceMedianMs(PaneWindow& w) {
    const DWORD steps = w.doc.m_nSteps;
    Times times = TimeActions(
        w, [&](int) { QTest::keyClick(w.frame.View()->viewport(), Qt::Key_Space); },
        [&](int) {
            CPictureSettings fewer = w.doc;
            fewer.m_nSteps = steps - 1;
            w.doc.ChangeSettings(fewer);
        });
    CPictureSettings back = w.doc;
    back.m_nSteps = steps;
    w.doc.ChangeSettings(back);
    Settle(w.doc);
    return times.At(0.5);
}

void Report(benchmark::State& state, Times times, double spaceMs) {
    const double p95 = times.At(0.95);
    state.SetIterationTime(p95 / 1e3);
    state.counters["p95_ms"] = p95;
    state.counters["min_ms"] = times.At(0);
    state.counters["median_ms"] = times.At(0.5);
    state.counters["max_ms"] = times.At(1);
    state.counters["space_ms"] = spaceMs;
    state.counters["vs_space"] = p95 / spaceMs;
}

// Opens the window, or skips the benchmark when it cannot.
bool OpenOrSkip(benchmark::State& state, PaneWindow& w, DWORD steps) {
    if (w.Open(steps))
        return true;
    state.SkipWithError("no window, pane or image server");
    return false;
}

void KeystrokeToPicture(benchmark::State& state, DWORD steps) {
    PaneWindow w;
    if (!OpenOrSkip(state, w, steps))
        return;
    for (auto _ : state) {
        const double space = SpaceMedianMs(w);
        Report(state,
               TimeActions(
                   w, [&](int i) { Keystroke(w.newX, i); }, nullptr),
               space);
    }
}

void UndoToPicture(benchmark::State& state, DWORD steps) {
    PaneWindow w;
    if (!OpenOrSkip(state, w, steps))
        return;
    for (auto _ : state) {
        const double space = SpaceMedianMs(w);
        const auto undo = [&](int) { QTest::keyClick(w.newX, Qt::Key_Z, Qt::ControlModifier); };
        // Each undo takes back a keystroke of a step of its own: a pause of a second is past.
        qint64 now = 0;
        w.frame.History().SetClock([&] { return now; });
        const auto type = [&](int) {
            now += 2000;
            QTest::keyClick(w.newX, Qt::Key_Plus);
        };
        Report(state, TimeActions(w, undo, type), space);
        if (w.doc.m_strNewX != "X+YF+")
            state.SkipWithError("undo did not bring the production back");
    }
}

void TypingEvery30Ms(benchmark::State& state, DWORD steps) {
    PaneWindow w;
    if (!OpenOrSkip(state, w, steps))
        return;
    QElapsedTimer clock;
    PaintClock paints(clock);
    // Every paint of a finished picture, with the production it should show.
    std::vector<std::pair<std::string, std::uint64_t>> shown;
    paints.afterPaint = [&] {
        if (!w.doc.IsBuildRunning())
            shown.emplace_back(w.doc.m_strNewX, PictureHash(w.doc.GetImage()));
    };
    w.frame.View()->viewport()->installEventFilter(&paints);
    for (auto _ : state) {
        QTimer probe, typist;
        probe.setTimerType(Qt::PreciseTimer);
        typist.setTimerType(Qt::PreciseTimer);
        QElapsedTimer sinceTick;
        qint64 worstLateMs = 0;
        int keys = 0;
        QObject::connect(&probe, &QTimer::timeout,
                         [&] { worstLateMs = std::max(worstLateMs, sinceTick.restart() - 5); });
        QObject::connect(&typist, &QTimer::timeout, [&] { Keystroke(w.newX, keys++); });
        clock.start();
        sinceTick.start();
        probe.start(5);
        typist.start(30);
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        typist.stop();
        Settle(w.doc);
        probe.stop();
        state.SetIterationTime(static_cast<double>(worstLateMs) / 1e3);
        state.counters["ui_late_ms"] = static_cast<double>(worstLateMs);
        state.counters["keystrokes"] = keys;
    }
    w.frame.View()->viewport()->removeEventFilter(&paints);
    // Each production's own picture, built alone, against what was shown for it.
    std::map<std::string, std::uint64_t> expected;
    int stale = 0;
    for (const auto& [production, hash] : shown) {
        if (!expected.count(production)) {
            CPictureSettings values = w.doc;
            values.m_strNewX = production;
            w.doc.ChangeSettings(values);
            Settle(w.doc);
            expected[production] = PictureHash(w.doc.GetImage());
        }
        stale += expected[production] != hash;
    }
    state.counters["finished_paints"] = static_cast<double>(shown.size());
    state.counters["stale_paints"] = stale;
}

// One run of `function` at `steps`, timed by hand in milliseconds.
void Register(const std::string& name, void (*function)(benchmark::State&, DWORD), DWORD steps) {
    benchmark::RegisterBenchmark(name.c_str(), function, steps)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
}

}  // namespace

// Registers the pane's benchmarks; run by the shell benchmark's main.
void RegisterRulesPaneBenchmarks() {
    const DWORD largest = LargestDragonSteps();
    for (const DWORD steps : {DWORD{14}, largest}) {
        const std::string size = "/dragon_" + std::to_string(steps) + "_steps";
        Register("KeystrokeToPicture" + size, KeystrokeToPicture, steps);
        Register("UndoToPicture" + size, UndoToPicture, steps);
        Register("TypingEvery30Ms" + size, TypingEvery30Ms, steps);
    }
}
