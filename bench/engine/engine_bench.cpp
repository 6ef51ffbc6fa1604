// The engine at the expansion limit: expansion (beside a plain rewrite of the same grammar), measuring,
// drawing into an image that does nothing, writing branch records, and a whole raster pass. Every
// figure is nanoseconds per command.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/lsystem_2d.h"
#include "engine/lsystem_3d.h"
#include "engine/variation_numbers.h"
#include "tests/engine/fake_image.h"

namespace {

// The benchmarks here time the stages of the engine one by one and then as a whole, on the figure
// of kFigures that the first benchmark argument picks. The stages build on each other: Init
// expands the rules into commands, Measure walks them to fill a box, FitToImage turns the box into
// a mapping, and Draw needs that mapping. The single-stage benchmarks do the earlier stages before
// their timing loop, while BM_RasterPass repeats the whole chain inside it. Each one ends in
// PerCommand, which makes figures of different length comparable.
const double kPi = std::acos(-1.0);

struct Figure {
    const char* axiom;
    const char* newF;
    const char* newX;
    const char* newY;
    // In radians: the plant's kPi * 25 / 180 is 25 degrees, about 0.436.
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

// The index is not checked. The ranges in Figures and FiguresAndModes stop at 2 to match the three
// entries, so a new figure needs both of them extended.
const Figure& FigureOf(const benchmark::State& state) {
    return kFigures[state.range(0)];
}

// A build whose checkpoint only counts.
class CCountOnly final : public CBuildCheckpoint {
  public:
    // Keeps the latest count handed in, not a sum, and returns true each time.
    bool Checkpoint(std::int32_t count) override {
        m_last = count;
        return true;
    }
    std::int32_t m_last = 0;
};

// Expands a figure outside the timing. A failed Init ends the process, so Measure and Draw are not
// timed on rules that did not expand.
CLSystem2D Plane(const Figure& f) {
    CLSystem2D rules;
    if (!rules.Init(f.axiom, f.newF, f.newX, f.newY, "", 0.0, f.turn, f.steps))
        std::abort();
    return rules;
}

void PerCommand(benchmark::State& state, std::uint32_t commands) {
    // The rate flag multiplies the value by the iterations and divides by the time; kInvert turns
    // that into time per command. With 524,286 commands and 5 ms per iteration it gives 0.005 /
    // 524,286, about 9.5 ns.
    state.counters["per_command"] =
        benchmark::Counter(static_cast<double>(commands),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["commands"] = commands;
}

void BM_Init(benchmark::State& state) {
    const Figure& f = FigureOf(state);
    std::uint32_t length = 0;
    for (auto _ : state) {
        // Built inside the loop, so the allocation and release of the expanded commands are part
        // of the figure.
        CLSystem2D rules;
        benchmark::DoNotOptimize(rules.Init(f.axiom, f.newF, f.newX, f.newY, "", 0.0, f.turn, f.steps));
        length = rules.GetLength();
        benchmark::DoNotOptimize(rules.GetCommands().data());
    }
    PerCommand(state, length);
}

// The same expansion written plainly, the peer of BM_Init for the figures without alternatives: each
// generation a new string, every character replaced by its production or kept.
std::string PlainRewrite(const Figure& f) {
    std::string text = f.axiom;
    for (std::uint32_t step = 0; step < f.steps; ++step) {
        std::string next;
        for (const char c : text) {
            switch (c) {
                case 'F':
                    next += f.newF;
                    break;
                case 'X':
                    next += f.newX;
                    break;
                case 'Y':
                    next += f.newY;
                    break;
                default:
                    next += c;
            }
        }
        text.swap(next);
    }
    return text;
}

void BM_PlainRewrite(benchmark::State& state) {
    const Figure& f = FigureOf(state);
    std::size_t length = 0;
    for (auto _ : state) {
        const std::string text = PlainRewrite(f);
        benchmark::DoNotOptimize(text.data());
        length = text.size();
    }
    PerCommand(state, static_cast<std::uint32_t>(length));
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

// Runs its own Measure before the caller's timing starts. The size passed to FitToImage must stay
// equal to that of the image drawn into.
CImageMapping Fitted(CLSystem2D& rules) {
    CCountOnly task;
    Box2 box;
    rules.Measure(&box, task);
    return FitToImage(box, {1024, 1024});
}

void BM_Draw(benchmark::State& state) {
    CLSystem2D rules = Plane(FigureOf(state));
    const CImageMapping mapping = Fitted(rules);
    // The second argument exists only for benchmarks registered through FiguresAndModes.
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
        // Clearing normally keeps the string's capacity, so iterations after the first mostly time
        // the writing and not the growth of the buffer.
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

// With repetitions, the fastest and the slowest of them beside the median.
void Spread(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) {
         return *std::min_element(v.begin(), v.end());
     })->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    });
}
// The least any expansion with choices costs: the numbers and the picks alone, one per occurrence that
// chooses, as many as the bush at 7 steps draws (19,531), nothing written.
void BM_DrawsAndPicks(benchmark::State& state) {
    const std::vector<CAlternative> alternatives = {{"a", 1000000}, {"b", 1000000}, {"c", 2000000}};
    const CWeightedPick pick(alternatives);
    constexpr int kDraws = 19531;
    for (auto _ : state) {
        CVariationNumbers numbers(1, 7);
        std::size_t sum = 0;
        for (int i = 0; i < kDraws; ++i) sum += pick.Pick(numbers.Next());
        benchmark::DoNotOptimize(sum);
    }
    state.counters["per_draw"] = benchmark::Counter(
        kDraws, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Figures(benchmark::internal::Benchmark* b) {
    b->ArgNames({"figure"})->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
    Spread(b);
}
void FiguresAndModes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"figure", "aa"})->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMicrosecond);
    Spread(b);
}

BENCHMARK(BM_Init)->Apply(Figures);
// Only the figures without alternatives, which a plain rewrite has no rule for.
BENCHMARK(BM_PlainRewrite)->ArgNames({"figure"})->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawsAndPicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Measure)->Apply(Figures);
BENCHMARK(BM_Draw)->Apply(FiguresAndModes);
BENCHMARK(BM_WriteBranches)->Apply(Figures);
BENCHMARK(BM_RasterPass)->Apply(FiguresAndModes);

}  // namespace

BENCHMARK_MAIN();
