// The mesh of the gallery's largest 3-D tree (the fir: 4,096 branches) in each mesh format, against
// its VRML scene, the peer: the goal for each is at most 1.5 x the scene's time. Both are timed as a
// user runs them (the whole tendril-render process) and as the build writes them (expansion, the two
// passes and the file, in this process). The scene file is flushed to the disk before it replaces
// the old one and a mesh is not (it is made again by the same command, as a picture is), so the
// scene's text is also timed written without the flush ("wrl-nf"): the same work as a mesh's but for
// the format. The rounds interleave the outputs, each round starting with another, so that every one
// meets the same load on the machine; min, median and max per output, and the ratio of the medians
// to the scene's, and to the scene's without the flush.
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

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
    std::printf("%s\n  %-7s %9s %9s %9s   %s\n", what, "", "min ms", "median ms", "max ms",
                "median / scene's (/ without its flush)");
    const double scene = Median(outputs[0].*times);
    const double unflushed = Median(outputs[1].inProcessSeconds);
    const bool inProcess = times == &Output::inProcessSeconds;
    for (const Output& output : outputs) {
        const std::vector<double>& t = output.*times;
        if (t.empty())
            continue;
        const double median = Median(t);
        std::printf("  %-7s %9.3f %9.3f %9.3f   %.2f x", output.name.c_str(),
                    *std::min_element(t.begin(), t.end()) * 1e3, median * 1e3,
                    *std::max_element(t.begin(), t.end()) * 1e3, median / scene);
        if (inProcess)
            std::printf("  (%.2f x)", median / unflushed);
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
