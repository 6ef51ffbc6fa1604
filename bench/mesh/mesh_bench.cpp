// The mesh of the gallery's largest 3-D tree (the fir: 4,096 branches) in each mesh format, against
// its VRML scene, the peer: the goal for each is at most 1.5 x the scene's time. Both are timed as a
// user runs them (the whole tendril-render process) and as the build writes them (expansion, the two
// passes and the file, in this process). The rounds interleave the formats, each round starting with
// another, so that every one meets the same load on the machine; min, median and max per format, and
// the ratio of the medians.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/common/run_program.h"
#include "document/build_picture.h"
#include "document/mesh_file.h"
#include "document/settings_ini_store.h"
#include "document/settings_limits.h"
#include "document/settings_table.h"

namespace {

constexpr int kRounds = 41;

class CNoStop final : public CBuildCheckpoint {
  public:
    bool Checkpoint(std::int32_t) override { return true; }
};

struct Output {
    std::string extension;
    std::vector<double> process;  // seconds
    std::vector<double> inProcess;
};

double Seconds(const std::function<bool()>& work) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "mesh_bench: a write failed\n");
        std::exit(1);
    }
    return seconds;
}

struct Spread {
    double min, median, max;
};
Spread SpreadOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2], times.back()};
}

void Print(const char* what, const std::vector<Output>& outputs, std::vector<double> Output::*times) {
    const double scene = SpreadOf(outputs[0].*times).median;
    std::printf("%s\n  %-6s %9s %9s %9s   %s\n", what, "", "min ms", "median ms", "max ms",
                "median / scene's");
    for (const Output& output : outputs) {
        const Spread s = SpreadOf(output.*times);
        std::printf("  %-6s %9.3f %9.3f %9.3f   %.2f x\n", output.extension.c_str(), s.min * 1e3,
                    s.median * 1e3, s.max * 1e3, s.median / scene);
    }
}

}  // namespace

int main() {
    char pattern[] = "/tmp/mesh-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    const std::string folder = pattern;
    CPictureSettings settings;
    CIniSettingsStore store(TENDRIL_FIR_DOCUMENT);
    LoadSettings(store, settings, kDocumentSettingsCount, DocumentSettingsTable());
    ClampOpenedSettings(settings);

    std::vector<Output> outputs{
        {".wrl", {}, {}}, {".glb", {}, {}}, {".gltf", {}, {}}, {".obj", {}, {}}, {".stl", {}, {}}};
    CNoStop task;
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t k = 0; k < outputs.size(); ++k) {
            Output& output = outputs[(round + k) % outputs.size()];
            const std::string path = folder + "/fir" + output.extension;
            output.process.push_back(Seconds([&] {
                return RunProgram({TENDRIL_RENDER_PATH, TENDRIL_FIR_DOCUMENT, path}) == 0;
            }));
            output.inProcess.push_back(Seconds([&] {
                if (output.extension == ".wrl") {
                    bool written = false;
                    return BuildPicture(
                               settings, nullptr, folder + "/fir.tdl", task,
                               [](const std::string&) { return true; }, &written) == kBuildDone &&
                           written;
                }
                std::string error;
                return WriteMeshFile(settings, path, *MeshFormatOfPath(path), task, error) ==
                       MeshExport::Written;
            }));
        }
    }
    std::printf(
        "The fir (examples/tree-3d-fir.tdl, 4,096 branches), %d interleaved rounds; the goal: each mesh\n"
        "at most 1.5 x the scene (.wrl)\n",
        kRounds);
    Print("tendril-render, the whole process:", outputs, &Output::process);
    Print("the build and the file, in this process:", outputs, &Output::inProcess);
    std::printf("file sizes:");
    for (const Output& output : outputs)
        std::printf(
            " %s %ju", output.extension.c_str(),
            static_cast<std::uintmax_t>(std::filesystem::file_size(folder + "/fir" + output.extension)));
    std::printf(" bytes\n");
    std::filesystem::remove_all(folder);
    return 0;
}
