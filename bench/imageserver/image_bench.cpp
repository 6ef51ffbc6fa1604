// Speed of the image server's core paths: nearest palette entries with and without the lookup cache,
// row access at the common depths, RLE8 decoding and contour tracing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "imageserver/core/image_palette.h"
#include "imageserver/image/rle_decode.h"
#include "imageserver/server/orv_dib.h"
#include "platform/interface_ptr.h"

namespace {

// One image server object held through two of its interfaces: the pixels are made through image
// and then read and written through values, so Create has to come before any row or pixel call.
struct Object {
    Object() {
        CInterfacePtr<IUnknown> unknown;
        OrvDib::CreateObject(nullptr, unknown.put());
        image = QueryInterfacePtr<IImage>(unknown.get(), IID_IImage);
        values = QueryInterfacePtr<IImageValues>(unknown.get(), IID_IImageValues);
    }
    CInterfacePtr<IImage> image;
    CInterfacePtr<IImageValues> values;
};

std::unique_ptr<CImagePalette> Palette256() {
    std::vector<COLORREF> colors(256);
    // The multipliers are odd, so each channel takes all 256 values once and no two entries are
    // equal; k = 7 gives 259 & 255 = 3, 637 & 255 = 125 and 91.
    for (int k = 0; k < 256; ++k) colors[k] = RGB(k * 37 & 255, k * 91 & 255, k * 13 & 255);
    return CImagePalette::FromColors(colors.data(), 256);
}

// Colours of a 512 x 512 gradient: many pixels per 15-bit cell, as in a photograph.
std::vector<COLORREF> Gradient() {
    std::vector<COLORREF> colors;
    // Every channel stays within 0 to 255: the last pixel gives 511 / 2 = 255 twice and 1022 / 4 =
    // 255. At five bits a channel, the first 16 x 16 pixels share one cell.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) colors.push_back(RGB(x / 2, y / 2, (x + y) / 4));
    return colors;
}

void BM_NearestIndexDirect(benchmark::State& state) {
    auto palette = Palette256();
    const auto colors = Gradient();
    for (auto _ : state)
        for (COLORREF c : colors) benchmark::DoNotOptimize(palette->NearestIndex(c));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(colors.size()));
}
BENCHMARK(BM_NearestIndexDirect)->Unit(benchmark::kMillisecond);

// Takes the same palette and colours as the direct run, so the two rates compare directly, with
// the cost of building and dropping the table included here.
void BM_NearestIndexLookup(benchmark::State& state) {
    auto palette = Palette256();
    const auto colors = Gradient();
    for (auto _ : state) {
        palette->BuildLookup();  // built per conversion, as the conversions do
        for (COLORREF c : colors) benchmark::DoNotOptimize(palette->NearestIndex(c));
        // Makes the next iteration start without a table, as the first one did.
        palette->DropLookup();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(colors.size()));
}
BENCHMARK(BM_NearestIndexLookup)->Unit(benchmark::kMillisecond);

void BM_ColorRows(benchmark::State& state) {
    Object o;
    const int depth = static_cast<int>(state.range(0));
    o.image->Create(depth, {1024, 256}, 0, nullptr);
    std::vector<COLORREF> row(1024);
    for (auto _ : state) {
        for (int y = 0; y < 256; ++y) {
            o.values->GetColorRowAll(y, row.data());
            o.values->SetColorRowAll(y, row.data());
        }
    }
    // Each pixel counts once, though it is both read and written.
    state.SetItemsProcessed(state.iterations() * 1024 * 256);
}
BENCHMARK(BM_ColorRows)->Arg(1)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_SetColorPerPixel(benchmark::State& state) {
    Object o;
    o.image->Create(24, {256, 256}, 0, nullptr);
    // One interface call per pixel, 65,536 an iteration, where the row benchmark makes two calls
    // for 1024 pixels.
    for (auto _ : state)
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) o.values->SetColor(x, y, RGB(x, y, 0));
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_SetColorPerPixel)->Unit(benchmark::kMillisecond);

void BM_DecodeRle8(benchmark::State& state) {
    const int width = 1024, height = 1024;
    std::vector<BYTE> stream;
    // Each row is 16 runs of 64 pixels and an end-of-line pair, 34 bytes; the run's value wraps at
    // 256, so row 250, run 10 stores 4.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 64) stream.insert(stream.end(), {64, static_cast<BYTE>(x / 64 + y)});
        stream.insert(stream.end(), {0, 0});
    }
    // The end-of-bitmap pair.
    stream.insert(stream.end(), {0, 1});
    std::vector<BYTE> rows(static_cast<std::size_t>(width) * height);
    const RleTarget target{rows.data(), static_cast<std::uint32_t>(width), width, height};
    for (auto _ : state) benchmark::DoNotOptimize(DecodeRle8(stream.data(), stream.size(), target));
    // Counts the 1,048,576 decoded bytes, not the 34,818 of the stream.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}
BENCHMARK(BM_DecodeRle8)->Unit(benchmark::kMillisecond);

void BM_TraceContourDisc(benchmark::State& state) {
    Object o;
    const int n = 256;
    o.image->Create(8, {n, n}, 0, nullptr);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int dx = x - n / 2, dy = y - n / 2;
            // A disc of 0 on a ground of 1. The comparison is strict, so it spans 29 to 227 on
            // both axes and stays clear of the image's edges.
            o.values->SetValue(x, y, dx * dx + dy * dy < 100 * 100 ? 0 : 1);
        }
    for (auto _ : state) {
        int count = 0;
        POINT* points = nullptr;
        o.values->TraceContour(0, &count, &points);
        // The caller owns the points, so each iteration frees its own; free accepts the initial
        // null too.
        std::free(points);
    }
}
BENCHMARK(BM_TraceContourDisc)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
