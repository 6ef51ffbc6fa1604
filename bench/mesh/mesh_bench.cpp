// The mesh of the gallery's largest 3-D tree (the fir: 4,096 branches) in each mesh format, against
// its VRML scene, the peer: the goal for each is at most 1.5 x the scene's time. Both are timed as a
// user runs them (the whole tendril-render process) and as the build writes them (expansion, the two
// passes and the file, in this process). The scene file is flushed to the disk before it replaces
// the old one and a mesh is not (it is made again by the same command, as a picture is), so the
// scene's text is also timed written without the flush ("wrl-nf"): the same work as a mesh's but for
// the format. The rounds interleave the outputs, each round starting with another, so that every one
// meets the same load on the machine. Printed: each output's min, median and max time, and those of
// its ratio to the scene's (and to the scene's without the flush) in the same round.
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
#include "document/scene_viewpoint.h"
#include "document/settings_ini_store.h"
#include "document/settings_limits.h"
#include "document/settings_table.h"
#include "document/vrml_scene.h"
#include "engine/branch_record.h"
#include "platform/atomic_file.h"

namespace {

constexpr int kRounds = 41;

class CNoStop final : public CBuildCheckpoint {
  public:
    bool Checkpoint(std::int32_t) override { return true; }
};

struct Output {
    std::string name;  // the file's extension, without its dot
    bool process;      // also timed as a tendril-render process
    std::vector<double> processSeconds;
    std::vector<double> inProcessSeconds;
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
Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// Each round's time over the peer's time in the same round.
std::vector<double> RoundRatios(const std::vector<double>& times, const std::vector<double>& peer) {
    std::vector<double> ratios;
    for (std::size_t k = 0; k < times.size() && k < peer.size(); ++k) ratios.push_back(times[k] / peer[k]);
    return ratios;
}

// The scene's text as the build makes it, written as a mesh is: replaced at once, not flushed.
bool WriteSceneUnflushed(const CPictureSettings& settings, const std::string& path, CBuildCheckpoint& task) {
    std::string scene;
    WriteSceneHead(scene, settings.m_crLine);
    CBranchRecordWriter records(scene);
    const std::int32_t built = BuildBranches(settings, task, [&](const Box3& box) {
        const Vec3 viewpoint = SceneViewpointOf(box);
        WriteSceneViewpoint(scene, viewpoint.x, viewpoint.y, viewpoint.z);
        return &records;
    });
    return built == kBuildDone && ReplaceFileAtomically(path, {scene}, 0666, FileFlush::None);
}

bool WriteInProcess(const Output& output, const CPictureSettings& settings, const std::string& folder,
                    CBuildCheckpoint& task) {
    const std::string path = folder + "/fir." + output.name;
    if (output.name == "wrl-nf")
        return WriteSceneUnflushed(settings, path, task);
    if (output.name == "wrl") {
        bool written = false;
        const auto open = [](const std::string&) { return true; };
        return BuildPicture(settings, nullptr, folder + "/fir.tdl", task, open, &written) == kBuildDone &&
               written;
    }
    std::string error;
    return WriteMeshFile(settings, path, *MeshFormatOfPath(path), task, error) == MeshExport::Written;
}

void Print(const char* what, const std::vector<Output>& outputs, std::vector<double> Output::*times) {
    const bool inProcess = times == &Output::inProcessSeconds;
    std::printf("%s\n  %-7s %21s   %s\n", what, "", "ms min / median / max",
                inProcess ? "x the scene's, x the scene's without its flush (per round: min / median / max)"
                          : "x the scene's (per round: min / median / max)");
    const std::vector<double>& scene = outputs[0].*times;
    const std::vector<double>& unflushed = outputs[1].inProcessSeconds;
    for (const Output& output : outputs) {
        const std::vector<double>& t = output.*times;
        if (t.empty())
            continue;
        const Spread ms = SpreadOf(t);
        const Spread x = SpreadOf(RoundRatios(t, scene));
        std::printf("  %-7s %6.2f / %6.2f / %6.2f   %.2f / %.2f / %.2f", output.name.c_str(), ms.min * 1e3,
                    ms.median * 1e3, ms.max * 1e3, x.min, x.median, x.max);
        if (inProcess) {
            const Spread y = SpreadOf(RoundRatios(t, unflushed));
            std::printf(",  %.2f / %.2f / %.2f", y.min, y.median, y.max);
        }
        std::printf("\n");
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

    std::vector<Output> outputs{{"wrl", true, {}, {}},  {"wrl-nf", false, {}, {}}, {"glb", true, {}, {}},
                                {"gltf", true, {}, {}}, {"obj", true, {}, {}},     {"stl", true, {}, {}}};
    CNoStop task;
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t k = 0; k < outputs.size(); ++k) {
            Output& output = outputs[(round + k) % outputs.size()];
            const std::string path = folder + "/fir." + output.name;
            if (output.process) {
                output.processSeconds.push_back(Seconds([&] {
                    return RunProgram({TENDRIL_RENDER_PATH, TENDRIL_FIR_DOCUMENT, path}) == 0;
                }));
            }
            output.inProcessSeconds.push_back(
                Seconds([&] { return WriteInProcess(output, settings, folder, task); }));
        }
    }
    std::printf(
        "The fir (examples/tree-3d-fir.tdl, 4,096 branches), %d interleaved rounds; the goal: each mesh\n"
        "at most 1.5 x the scene (.wrl)\n",
        kRounds);
    Print("tendril-render, the whole process:", outputs, &Output::processSeconds);
    Print("the build and the file, in this process:", outputs, &Output::inProcessSeconds);
    std::printf("file sizes:");
    for (const Output& output : outputs) {
        std::printf(" %s %ju", output.name.c_str(),
                    static_cast<std::uintmax_t>(std::filesystem::file_size(folder + "/fir." + output.name)));
    }
    std::printf(" bytes\n");
    std::filesystem::remove_all(folder);
    return 0;
}
