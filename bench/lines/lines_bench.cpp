// The image server's Fill and line drawing on a 4096 x 4096 24-bit image, beside a plain memset of
// the same bytes. Lines are drawn through IImageDraw, pixel by pixel through the object's own
// IImageValues, from the segment files of make_segments.py (--segments=FOLDER).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/lines/segment_file.h"
#include "imageserver/interfaces/orv_interfaces.h"
#include "imageserver/server/orv_dib.h"
#include "platform/interface_ptr.h"

namespace {

// Times whole-image fills, a memset over the same number of bytes and batches of line segments.
// The drawing benchmarks share one image object built on first use, so whatever one of them draws
// stays there for the next. The fill and the memset are registered during static initialisation,
// while the line benchmarks are registered in main once their segments are loaded, which has to
// come before the library runs its list.
constexpr int kSize = 4096;

// One image object with a created 24-bit picture, kept for the whole run.
class CBenchImage {
  public:
    // Both interfaces come from the same object, so m_draw works on the picture created through
    // m_image; Create therefore comes before Fill.
    CBenchImage() {
        CInterfacePtr<IUnknown> unknown;
        OrvDib::CreateObject(nullptr, unknown.put());
        m_image = QueryInterfacePtr<IImage>(unknown.get(), IID_IImage);
        m_draw = QueryInterfacePtr<IImageDraw>(unknown.get(), IID_IImageDraw);
        m_image->Create(24, SIZE{kSize, kSize}, 0, nullptr);
        m_draw->Fill(RGB(40, 40, 40));
    }
    IImageDraw* Draw() const { return m_draw; }
    // Rows are rounded up to whole 4-byte units: 4096 * 24 = 98304 bits gives 3072 units, or 12288
    // bytes, and 4096 rows make 50,331,648 bytes.
    std::size_t Bytes() const { return static_cast<std::size_t>((kSize * 24 + 31) / 32 * 4) * kSize; }

  private:
    CInterfacePtr<IImage> m_image;
    CInterfacePtr<IImageDraw> m_draw;
};

CBenchImage& Image() {
    static CBenchImage image;
    return image;
}

void BM_Fill(benchmark::State& state) {
    // The first call to Image() builds the picture, so it stays outside the timed loop.
    IImageDraw* draw = Image().Draw();
    for (auto _ : state) {
        draw->Fill(RGB(30, 60, 90));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Image().Bytes()));
}

void BM_Memset(benchmark::State& state) {
    // Filling the block with 1 writes to all its pages before timing, so the first memset doesn't
    // pay for mapping them.
    std::vector<unsigned char> block(Image().Bytes(), 1);
    for (auto _ : state) {
        std::memset(block.data(), 0x5A, block.size());
        // Lets the pointer escape, so that the compiler must treat the block as read and can't
        // drop the memset.
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * block.size()));
}

// The segments are borrowed by pointer and must outlive the run. One iteration draws the whole
// set, and the items reported are segments.
void DrawSegments(benchmark::State& state, const std::vector<SSegment>* segments, int width, bool aa) {
    IImageDraw* draw = Image().Draw();
    const COLORREF clr = RGB(250, 200, 30);
    for (auto _ : state) {
        if (aa) {
            for (const SSegment& s : *segments) draw->DrawLineAA(s.x1, s.y1, s.x2, s.y2, width, clr);
        } else {
            for (const SSegment& s : *segments) draw->DrawLine(s.x1, s.y1, s.x2, s.y2, width, clr);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * segments->size()));
}

}  // namespace

double Fastest(const std::vector<double>& v) {
    // min_element returns the end iterator for an empty vector, which must not be dereferenced.
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Fastest);
BENCHMARK(BM_Memset)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Fastest);

int main(int argc, char** argv) {
    std::string folder;
    std::vector<char*> args;
    for (int k = 0; k < argc; ++k) {
        // 11 is the length of "--segments=". The option is kept from the library's arguments, and
        // if it is repeated the last one wins.
        if (std::strncmp(argv[k], "--segments=", 11) == 0)
            folder = argv[k] + 11;
        else
            args.push_back(argv[k]);
    }
    // Registered benchmarks keep the addresses of these vectors until they run, so the array is
    // static and is not resized.
    static std::vector<SSegment> sets[3];
    if (!folder.empty()) {
        const char* names[3] = {"short", "long", "tiny"};
        for (int k = 0; k < 3; ++k) {
            sets[k] = LoadSegments(folder + "/" + names[k] + ".txt");
            // Empty means that the file couldn't be opened or that its first four numbers didn't
            // parse.
            if (sets[k].empty()) {
                std::fprintf(stderr, "no segments in %s/%s.txt\n", folder.c_str(), names[k]);
                return 2;
            }
            for (int width : {1, 3, 4}) {
                for (bool aa : {false, true}) {
                    // Gives names such as "short-w1-plain" and "tiny-w4-aa", 18 in all: 3 sets, 3
                    // widths and 2 styles.
                    const std::string name =
                        std::string(names[k]) + "-w" + std::to_string(width) + (aa ? "-aa" : "-plain");
                    benchmark::RegisterBenchmark(name.c_str(), DrawSegments, &sets[k], width, aa)
                        ->Unit(benchmark::kMillisecond)
                        ->UseRealTime()
                        ->ComputeStatistics("min", Fastest);
                }
            }
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
