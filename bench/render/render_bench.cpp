// The whole tendril-render process on the dragon curve against the passes it cannot avoid: expanding
// the grammar, measuring and drawing into the image object. Each process benchmark reports its time
// as a multiple of the passes of the same line style ("x_passes"; the goal for a BMP is below 1.5)
// and the size of the file it wrote. compare.py runs this beside the Pillow peer and prints the ratios.
#include <sched.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/common/private_server.h"
#include "bench/common/run_program.h"
#include "document/picture_image.h"
#include "engine/image_mapping.h"
#include "engine/lsystem_2d.h"
#include "platform/com_scope.h"

namespace {

constexpr std::uint32_t kSteps = 17;
constexpr LONG kSide = 1024;

// The private folder the outputs go into.
std::string g_folder;

// As tendril-render's progress when nobody watches it: asked every 256 commands, never stopping.
class CNoStop final : public CBuildCheckpoint {
  public:
    bool Checkpoint(std::int32_t) override { return true; }
    std::int32_t CommandsPerCheckpoint() const override { return 256; }
};

// The engine's passes on the dragon curve into one image object kept for the whole run.
class CPasses {
  public:
    CPasses() { MakePictureImage(CreateServerImage, SIZE{kSide, kSide}, 0, m_image); }
    bool Ready() const { return m_image != nullptr; }

    // Expand, measure and draw; false when the expansion fails.
    bool Run(bool antialiased) {
        CLSystem2D lsystem;
        if (!lsystem.Init("FX", "F", "X+YF+", "-FX-Y", "", 0.0, std::acos(-1.0) / 2, kSteps))
            return false;
        Box2 box;
        lsystem.Measure(&box, m_task);
        const CImageMapping mapping = FitToImage(box, SIZE{kSide, kSide});
        lsystem.Draw(m_image, m_task, mapping, {1.5, RGB(110, 70, 30), antialiased, false, 2.0});
        return true;
    }

  private:
    const CComScope m_com;
    CInterfacePtr<IImage> m_image;
    CNoStop m_task;
};

CPasses& Passes() {
    static CPasses passes;
    return passes;
}

double SecondsOf(const std::function<bool()>& work, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Passes(benchmark::State& state) {
    const bool antialiased = state.range(0) != 0;
    if (!Passes().Ready()) {
        state.SkipWithError("no image object");
        return;
    }
    for (auto _ : state) {
        if (!Passes().Run(antialiased)) {
            state.SkipWithError("expansion failed");
            break;
        }
    }
}

// Keeps this thread, and the processes it starts, on the processor it runs on, for as long as it lives.
class CPinnedToThisCpu {
  public:
    explicit CPinnedToThisCpu(bool pin) {
        if (!pin || sched_getaffinity(0, sizeof m_before, &m_before) != 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        m_pinned = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~CPinnedToThisCpu() {
        if (m_pinned)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    CPinnedToThisCpu(const CPinnedToThisCpu&) = delete;
    CPinnedToThisCpu& operator=(const CPinnedToThisCpu&) = delete;

  private:
    cpu_set_t m_before{};
    bool m_pinned = false;
};

// The whole process, timed alone, writing the picture into the temporary folder (a disk, as a user's
// would) as a BMP or with png:1 a PNG. Every iteration also runs the passes once, untimed, so the ratio
// "x_passes" compares the two under the same load on the machine. The process lands on whichever
// processor the system gives it, as a user's does; with cpu:1 the process and the passes share one
// processor, which leaves out where the system places a new process (on a busy shared machine, a cold
// or idle processor adds a millisecond or two that the passes, run in this warm process, never pay).
void BM_RenderProcess(benchmark::State& state) {
    const bool antialiased = state.range(0) != 0;
    const bool png = state.range(1) != 0;
    const CPinnedToThisCpu pinned(state.range(2) != 0);
    if (!Passes().Ready()) {
        state.SkipWithError("no image object");
        return;
    }
    const std::string output = g_folder + (png ? "/dragon.png" : "/dragon.bmp");
    const std::vector<std::string> arguments = {TENDRIL_RENDER_PATH,
                                                "--set",
                                                "steps=" + std::to_string(kSteps),
                                                "--set",
                                                "Image Width=" + std::to_string(kSide),
                                                "--set",
                                                "Image Height=" + std::to_string(kSide),
                                                "--set",
                                                std::string("Antialiasing=") + (antialiased ? "1" : "0"),
                                                TENDRIL_DRAGON_DOCUMENT,
                                                output};
    double processSeconds = 0;
    double passSeconds = 0;
    for (auto _ : state) {
        bool ok = false;
        const double process = SecondsOf([&] { return RunProgram(arguments) == 0; }, ok);
        if (!ok) {
            state.SkipWithError("tendril-render failed");
            break;
        }
        state.SetIterationTime(process);
        processSeconds += process;
        passSeconds += SecondsOf([&] { return Passes().Run(antialiased); }, ok);
    }
    if (passSeconds > 0) {
        state.counters["passes_ms"] = passSeconds * 1000 / static_cast<double>(state.iterations());
        state.counters["x_passes"] = processSeconds / passSeconds;
    }
    std::error_code ignored;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(output, ignored));
}

BENCHMARK(BM_Passes)->Arg(0)->Arg(1)->ArgName("aa")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderProcess)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"aa", "png", "cpu"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    const CPrivateServer server("tendril-render-bench", ORVIMAGE_MODULE_PATH);
    if (!server.Registered()) {
        std::fprintf(stderr, "cannot register %s into a private store\n", ORVIMAGE_MODULE_PATH);
        return 1;
    }
    g_folder = server.Folder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
