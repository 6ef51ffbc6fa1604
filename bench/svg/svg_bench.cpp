// The whole tendril-render process writing the gallery's dragon curve at 17 steps (131,072 lines) as
// SVG, against the same process writing its BMP. Every iteration runs both, one after the other, so
// the ratio "x_bmp" (the goal: below 2) compares them under the same load on the machine; the
// counters also give both files' sizes (the goal for the SVG: below 2 MB).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/private_server.h"
#include "bench/common/run_program.h"
#include "platform/types.h"

namespace {

// The private folder the outputs go into.
std::string g_folder;

// The seconds one tendril-render process takes to write `output`; negative when it fails.
double SecondsToRender(const std::string& antialiasing, const std::string& output) {
    const std::vector<std::string> arguments = {
        TENDRIL_RENDER_PATH,     "--set", "steps=17", "--set", "Antialiasing=" + antialiasing,
        TENDRIL_DRAGON_DOCUMENT, output};
    const auto start = std::chrono::steady_clock::now();
    const int status = RunProgram(arguments);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return status == 0 ? seconds : -1;
}

void BM_SvgAgainstBmp(benchmark::State& state) {
    const std::string antialiasing = state.range(0) != 0 ? "1" : "0";
    const std::string svg = g_folder + "/dragon.svg", bmp = g_folder + "/dragon.bmp";
    double svgSeconds = 0, bmpSeconds = 0;
    for (auto _ : state) {
        const double bmpTime = SecondsToRender(antialiasing, bmp);
        const double svgTime = SecondsToRender(antialiasing, svg);
        if (bmpTime < 0 || svgTime < 0) {
            state.SkipWithError("tendril-render failed");
            return;
        }
        state.SetIterationTime(svgTime);
        svgSeconds += svgTime;
        bmpSeconds += bmpTime;
    }
    state.counters["bmp_ms"] = bmpSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["x_bmp"] = svgSeconds / bmpSeconds;
    state.counters["svg_MB"] = static_cast<double>(std::filesystem::file_size(svg)) / 1e6;
    state.counters["bmp_MB"] = static_cast<double>(std::filesystem::file_size(bmp)) / 1e6;
}

BENCHMARK(BM_SvgAgainstBmp)->Arg(0)->Arg(1)->ArgName("aa")->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    const CPrivateServer server("tendril-svg-bench", ORVIMAGE_MODULE_PATH);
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
