// A whole build at the expansion limit (the dragon curve at 17 steps on 1024 x 1024 pixels), once
// through the document's worker thread and its queued notifications with the event loop running, and
// once as the same BuildPicture called directly with a task that only counts. Reports the time of
// both, the most notifications waiting at once, how late the event loop got, and the peak memory
// above the process's size before the build.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/common/dragon_values.h"
#include "bench/common/private_server.h"
#include "document/build_picture.h"
#include "document/build_thread.h"
#include "document/doc_frame.h"
#include "document/doc_resources.h"
#include "document/new_document_values.h"
#include "document/picture_image.h"
#include "document/tendril_doc.h"
#include "framework/progress_display.h"
#include "platform/com.h"
#include "platform/com_scope.h"
#include "platform/message_box.h"

namespace {

// The dragon curve's generations at the expansion limit.
constexpr DWORD kStepsAtTheLimit = 17;

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return 0;
}

// Starts a new peak-memory measurement: the peak becomes the current size.
long ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKilobytes("VmRSS");
}

class BarOnly : public CProgressDisplay {
  protected:
    void ShowPosition() override {}
    void ShowPhase(const std::string&, std::uint32_t) override {}
};

// The property sheet answers with the dragon at the command limit, 1024 x 1024.
class BenchFrame : public CDocFrame {
  public:
    QObject window;
    BarOnly progress;
    QObject* GetMainWindow() override { return &window; }
    CProgressDisplay* GetProgress() override { return &progress; }
    bool EditProperties(CPictureSettings& values) override {
        SetDragonValues(values, kStepsAtTheLimit);
        return true;
    }
};

class CountingTask : public CBuildCheckpoint {
  public:
    std::int64_t count = 0;
    bool Checkpoint(std::int32_t) override {
        ++count;
        return true;
    }
};

// A 1024 x 1024 picture from the image server, or none with the benchmark skipped.
CInterfacePtr<IImage> NewPictureImage(benchmark::State& state) {
    CInterfacePtr<IImage> image;
    if (MakePictureImage(CreateServerImage, SIZE{1024, 1024}, 0, image) != PictureImageStep::kDone)
        state.SkipWithError("no image server");
    return image;
}

void ThreadedBuild(benchmark::State& state) {
    BenchFrame frame;
    CTendrilDoc doc;
    doc.SetFrame(&frame);
    doc.SetShellOpen({});
    doc.SetImageFactory(CreateServerImage);
    doc.GetBuildThread().SetCoalesceProgress(state.range(0) != 0);
    // The document makes its own picture of the dragon's size, as the property sheet's OK does.
    doc.OnNewDocument();
    doc.OnProperties();
    while (doc.IsBuildRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!doc.GetImage()) {
        state.SkipWithError("no image server");
        return;
    }

    // How late a 5 ms timer fires while the build runs: the longest the event loop stays busy.
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QElapsedTimer sinceTick;
    qint64 worstLateMs = 0;
    QObject::connect(&probe, &QTimer::timeout,
                     [&] { worstLateMs = std::max(worstLateMs, sinceTick.restart() - 5); });
    long peakAboveKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc.GetBuildThread().ResetPeakPendingNotifications();
        const long before = ResetPeakMemory();
        state.ResumeTiming();

        sinceTick.start();
        probe.start(5);
        doc.OnStartBuild();
        while (doc.IsBuildRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        probe.stop();

        state.PauseTiming();
        peakAboveKb = std::max(peakAboveKb, StatusKilobytes("VmHWM") - before);
        state.ResumeTiming();
    }
    state.counters["peak_queue"] = static_cast<double>(doc.GetBuildThread().GetPeakPendingNotifications());
    state.counters["ui_late_ms"] = static_cast<double>(worstLateMs);
    state.counters["peak_MiB_above"] = static_cast<double>(peakAboveKb) / 1024.0;
    state.counters["process_peak_MiB"] = static_cast<double>(StatusKilobytes("VmHWM")) / 1024.0;
    doc.DeleteContents();
}

void DirectBuild(benchmark::State& state) {
    CPictureSettings settings;
    SetDragonValues(settings, kStepsAtTheLimit);
    const CInterfacePtr<IImage> image = NewPictureImage(state);
    if (!image)
        return;
    CountingTask task;
    long peakAboveKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = ResetPeakMemory();
        state.ResumeTiming();
        FillPicture(image, settings.m_crBackground);  // as the start command does before a build
        benchmark::DoNotOptimize(BuildPicture(settings, image, std::string(), task, {}));
        state.PauseTiming();
        peakAboveKb = std::max(peakAboveKb, StatusKilobytes("VmHWM") - before);
        state.ResumeTiming();
    }
    state.counters["checkpoints"] = static_cast<double>(task.count) / static_cast<double>(state.iterations());
    state.counters["peak_MiB_above"] = static_cast<double>(peakAboveKb) / 1024.0;
}

// The cost of a checkpoint alone: a worker that only reports, a million times, with the event loop
// taking the notifications.
class ReportingTask : public CBuildTask {
  public:
    ReportingTask() : CBuildTask("Tendril Build") {}
    ~ReportingTask() override { Stop(); }
    std::int32_t Run() override {
        Checkpoint(-1'000'000);
        for (std::int32_t i = 0; i < 1'000'000; ++i) Checkpoint(i);
        return 0;
    }
    void OnDone(std::int32_t) override {}
    void OnProgress(std::int32_t) override {}
};

void MillionCheckpoints(benchmark::State& state) {
    QObject window;
    ReportingTask task;
    for (auto _ : state) {
        task.Start(&window);
        while (task.IsRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

BENCHMARK(MillionCheckpoints)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DirectBuild)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ThreadedBuild)->ArgName("coalesce")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    const CPrivateServer server("tendril-bench", ORVIMAGE_MODULE_PATH);
    if (!server.Registered())
        return 2;
    QCoreApplication app(argc, argv);
    const CComScope com;
    RegisterEnglishDocStrings();
    SetMessageBoxFunction([](const char*, UINT, UINT) { return IDOK; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
