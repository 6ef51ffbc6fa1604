// The engine at the expansion limit: expansion, measuring, drawing into an image that does nothing,
// writing branch records, and a whole raster pass. Every figure is nanoseconds per command.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/lsystem_2d.h"
#include "engine/lsystem_3d.h"
#include "tests/engine/fake_image.h"

namespace {

const double kPi = std::acos(-1.0);

struct Figure {
    const char* axiom;
    const char* newF;
    const char* newX;
    const char* newY;
    double turn;
    std::uint32_t steps;
};

// The dragon at 17 steps (524,286 commands), F → FF at 19 (524,288), and a bracketed plant at 8
// steps (403,751), whose groups each take a drawing reference of their own. Then two plants with
// alternatives, chosen per occurrence: a weed at 10 steps (381,767) and a bush at 7 (195,311), the
// most steps below the limit. Their alternatives have the same length and the same letters, so every
// seed, and any other program's choices, give the same number of commands.
const Figure kFigures[] = {
    {"FX", "F", "X+YF+", "-FX-Y", kPi / 2, 17},
    {"F", "FF", "", "", kPi / 2, 19},
    {"X", "FF", "F+[[X]-X]-F[-FX]+X", "", kPi * 25 / 180, 8},
    {"X", "FF", "F[+X]F[-X]+X | F[-X]F[+X]-X | 2:F[+X][-X]F+X", "", kPi * 25 / 180, 10},
    {"F", "F[+F]F[-F]F | F[-F]F[+F]F | 2:F[+F][-F]FF", "", "", kPi * 25 / 180, 7}};

const Figure& FigureOf(const benchmark::State& state) {
    return kFigures[state.range(0)];
}

// A build whose checkpoint only counts.
class CCountOnly final : public CBuildCheckpoint {
  public:
    bool Checkpoint(std::int32_t count) override {
        m_last = count;
        return true;
    }
    std::int32_t m_last = 0;
};

CLSystem2D Plane(const Figure& f) {
    CLSystem2D rules;
    if (!rules.Init(f.axiom, f.newF, f.newX, f.newY, "", 0.0, f.turn, f.steps))
        std::abort();
    return rules;
}

void PerCommand(benchmark::State& state, std::uint32_t commands) {
    state.counters["per_command"] =
        benchmark::Counter(static_cast<double>(commands),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["commands"] = commands;
}

void BM_Init(benchmark::State& state) {
    const Figure& f = FigureOf(state);
    std::uint32_t length = 0;
    for (auto _ : state) {
        CLSystem2D rules;
        benchmark::DoNotOptimize(rules.Init(f.axiom, f.newF, f.newX, f.newY, "", 0.0, f.turn, f.steps));
        length = rules.GetLength();
        benchmark::DoNotOptimize(rules.GetCommands().data());
    }
    PerCommand(state, length);
}

void BM_Measure(benchmark::State& state) {
    CLSystem2D rules = Plane(FigureOf(state));
    CCountOnly task;
    for (auto _ : state) {
        Box2 box;
        benchmark::DoNotOptimize(rules.Measure(&box, task));
        benchmark::DoNotOptimize(box);
    }
    PerCommand(state, rules.GetLength());
}

CImageMapping Fitted(CLSystem2D& rules) {
    CCountOnly task;
    Box2 box;
    rules.Measure(&box, task);
    return FitToImage(box, {1024, 1024});
}

void BM_Draw(benchmark::State& state) {
    CLSystem2D rules = Plane(FigureOf(state));
    const CImageMapping mapping = Fitted(rules);
    const bool antialiased = state.range(1) != 0;
    CFakeImage image({1024, 1024}, false);
    CCountOnly task;
    for (auto _ : state)
        benchmark::DoNotOptimize(rules.Draw(&image, task, mapping, {1.0, 0xFFFFFF, antialiased, false, 2.0}));
    PerCommand(state, rules.GetLength());
}

void BM_WriteBranches(benchmark::State& state) {
    const Figure& f = FigureOf(state);
    CLSystem3D rules;
    if (!rules.Init(f.axiom, f.newF, f.newX, f.newY, "", 0.0, f.turn, kPi / 4, f.steps))
        std::abort();
    CCountOnly task;
    std::string out;
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(rules.WriteBranches(out, task, 1.0, 0xFFFFFF, false, 2.0));
        benchmark::DoNotOptimize(out.data());
    }
    PerCommand(state, rules.GetLength());
}

// What a raster build does with the engine: expand, measure, fit, draw.
void BM_RasterPass(benchmark::State& state) {
    const Figure& f = FigureOf(state);
    const bool antialiased = state.range(1) != 0;
    CFakeImage image({1024, 1024}, false);
    CCountOnly task;
    std::uint32_t length = 0;
    for (auto _ : state) {
        CLSystem2D rules;
        rules.Init(f.axiom, f.newF, f.newX, f.newY, "", 0.0, f.turn, f.steps);
        Box2 box;
        rules.Measure(&box, task);
        const CImageMapping mapping = FitToImage(box, {1024, 1024});
        benchmark::DoNotOptimize(rules.Draw(&image, task, mapping, {1.0, 0xFFFFFF, antialiased, false, 2.0}));
        length = rules.GetLength();
    }
    PerCommand(state, length);
}

void Figures(benchmark::internal::Benchmark* b) {
    b->ArgNames({"figure"})->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
}
void FiguresAndModes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"figure", "aa"})->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Init)->Apply(Figures);
BENCHMARK(BM_Measure)->Apply(Figures);
BENCHMARK(BM_Draw)->Apply(FiguresAndModes);
BENCHMARK(BM_WriteBranches)->Apply(Figures);
BENCHMARK(BM_RasterPass)->Apply(FiguresAndModes);

}  // namespace

BENCHMARK_MAIN();
