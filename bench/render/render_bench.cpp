// The whole tendril-render process on the dragon curve against the passes it cannot avoid: expanding
// the grammar, measuring and drawing into the image object. Each process benchmark reports its time
// as a multiple of the passes of the same line style ("x_passes"); the goal is below 1.5.
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/image_mapping.h"
#include "engine/lsystem_2d.h"
#include "imageserver/interfaces/i_image.h"
#include "imageserver/interfaces/i_image_draw.h"
#include "platform/com.h"

extern char** environ;

namespace {

constexpr std::uint32_t kSteps = 17;
constexpr LONG kSide = 1024;

// Seconds per iteration of the passes, by antialiasing.
std::map<bool, double> g_passSeconds;
std::string g_folder;
std::string g_memoryFolder;

class CNoStop final : public CBuildCheckpoint {
  public:
    bool Checkpoint(std::int32_t) override { return true; }
};

// The image server registered into a private store, so the run never touches the user's own.
bool SetUpPrivateServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tendril-render-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return false;
    g_folder = pattern;
    setenv("XDG_DATA_HOME", g_folder.c_str(), 1);
    std::string memory = "/dev/shm/tendril-render-bench-XXXXXX";
    if (mkdtemp(memory.data()) != nullptr)
        g_memoryFolder = memory;
    void* module = dlopen(ORVIMAGE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        return false;
    const auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(module, "DllRegisterServer"));
    return registerServer != nullptr && SUCCEEDED(registerServer());
}

void BM_Passes(benchmark::State& state) {
    const bool antialiased = state.range(0) != 0;
    CoInitialize(nullptr);
    IImage* image = nullptr;
    if (FAILED(CoCreateInstance(CLSID_OrvDib, nullptr, CLSCTX_INPROC_SERVER, IID_IImage,
                                reinterpret_cast<void**>(&image))) ||
        FAILED(image->Create(24, SIZE{kSide, kSide}, 0, nullptr))) {
        state.SkipWithError("no image object");
        return;
    }
    CNoStop task;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CLSystem2D lsystem;
        if (!lsystem.Init("FX", "F", "X+YF+", "-FX-Y", "", 0.0, std::acos(-1.0) / 2, kSteps)) {
            state.SkipWithError("expansion failed");
            break;
        }
        Box2 box;
        lsystem.Measure(&box, task);
        const CImageMapping mapping = FitToImage(box, SIZE{kSide, kSide});
        lsystem.Draw(image, task, mapping, 1.5, RGB(110, 70, 30), antialiased, false, 2.0);
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0)
        g_passSeconds[antialiased] = elapsed.count() / state.iterations();
    image->Release();
    CoUninitialize();
}

int RunRender(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The output goes to the temporary folder (a disk, as a user's would), or with out:1 to a folder in
// memory, which leaves out what the disk costs to take the 3 MiB file.
void BM_RenderProcess(benchmark::State& state) {
    const bool antialiased = state.range(0) != 0;
    const std::string folder = state.range(1) != 0 ? g_memoryFolder : g_folder;
    if (folder.empty()) {
        state.SkipWithError("no folder in memory (/dev/shm)");
        return;
    }
    const std::string output = folder + "/dragon.bmp";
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
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (RunRender(arguments) != 0) {
            state.SkipWithError("tendril-render failed");
            break;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0 && g_passSeconds.count(antialiased) != 0) {
        state.counters["x_passes"] = elapsed.count() / state.iterations() / g_passSeconds[antialiased];
    }
}

// The passes first: the process benchmarks compare themselves with them.
BENCHMARK(BM_Passes)->Arg(0)->Arg(1)->ArgName("aa")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderProcess)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"aa", "out"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!SetUpPrivateServer()) {
        std::fprintf(stderr, "cannot register %s into a private store\n", ORVIMAGE_MODULE_PATH);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_folder);
    if (!g_memoryFolder.empty())
        std::filesystem::remove_all(g_memoryFolder);
    return 0;
}
