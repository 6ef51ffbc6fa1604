// Speed of the processing interfaces on a 4096 x 4096 24-bit picture, each operation through the
// object's interfaces as a client calls it. Results are made anew in every iteration; in-place
// operations work on the same picture each time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "imageserver/interfaces/orv_interfaces.h"
#include "imageserver/shared/image_access.h"

namespace {

// Times filters, scaling, depth conversion, colour changes and blending through the image object's
// COM interfaces. Two noisy pictures are built lazily and shared as sources by the benchmarks.
// Operations that change their image go through InPlace, which works on a private copy, and those
// that produce an image go through MakesResult, which starts from a new object in each iteration.
// Both helpers build the source pictures their operations need before the timed loop, since the
// operations fetch them from inside it.
constexpr int kSide = 4096;

// Queries the image for another of its interfaces and returns an owning pointer. The iid must be
// the one of I, as the compiler can't check that the two agree. A missing interface aborts the
// program, so callers use the result without a test.
template <class I>
CInterfacePtr<I> As(IImage* image, const IID& iid) {
    CInterfacePtr<I> part;
    if (FAILED(image->QueryInterface(iid, part.out())))
        std::abort();
    return part;
}

// A 24-bit picture of smooth gradients with noise on top, made once.
CInterfacePtr<IImage> MakePicture(unsigned seed) {
    CInterfacePtr<IImage> image;
    // The object has to exist before Create can give it a picture; the || stops at the first
    // failure.
    if (FAILED(CreateScratchImage(&image)) || FAILED(image->Create(24, SIZE{kSide, kSide}, 0, nullptr)))
        std::abort();
    CInterfacePtr<IImageValues> values = As<IImageValues>(image.get(), IID_IImageValues);
    // The standard fixes the sequence mt19937 gives for a seed, so a seed yields the same picture
    // in every run.
    std::mt19937 random(seed);
    std::vector<COLORREF> line(kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The low five bits give noise from 0 to 31, and the same value is added to all three
            // channels of the pixel.
            const int noise = static_cast<int>(random() & 31);
            // The shifts spread each gradient over 0 to 255 across the picture: 4095 >> 4 is 255,
            // and (4095 + 4095) >> 5 is 255 too. The cast keeps the low 8 bits, so 255 + 31 = 286
            // is stored as 30, and the brightest areas contain sharp jumps to dark values.
            line[x] = RGB(static_cast<BYTE>((x >> 4) + noise), static_cast<BYTE>((y >> 4) + noise),
                          static_cast<BYTE>(((x + y) >> 5) + noise));
        }
        values->SetColorRowAll(y, line.data());
    }
    return image;
}

// The static pointer owns the picture and callers only borrow it. Benchmarks share it as their
// source, so an operation that writes must work on a copy, or later results would depend on which
// benchmarks ran before.
IImage* Picture() {
    static CInterfacePtr<IImage> picture = MakePicture(1);
    return picture.get();
}

// Another seed gives the same gradients with different noise, as a second source for blending.
IImage* SecondPicture() {
    static CInterfacePtr<IImage> picture = MakePicture(2);
    return picture.get();
}

// An in-place operation on a copy of the picture made once per benchmark.
template <class I, class Op>
void InPlace(benchmark::State& state, const IID& iid, Op op) {
    // Built here for every in-place operation, used or not, because the operation may ask for it
    // inside the timed loop, where the first call would count the building.
    SecondPicture();  // made before the timing starts
    CInterfacePtr<IImage> work;
    CreateScratchImage(&work);
    // The copy leaves the shared picture as it was. It isn't renewed between iterations, so each
    // one starts from the result of the one before.
    work->CopyFrom(Picture());
    CInterfacePtr<I> part = As<I>(work.get(), iid);
    for (auto _ : state) {
        // op gets a borrowed interface pointer and returns an HRESULT; the reference stays with
        // part for the whole loop.
        const HRESULT hr = op(part.get());
        if (FAILED(hr))
            state.SkipWithError("operation failed");
        benchmark::ClobberMemory();
    }
}

// An operation that makes a new image from the picture, the result's allocation included.
template <class I, class Op>
void MakesResult(benchmark::State& state, const IID& iid, Op op) {
    // The operations call Picture() inside the loop, so without this the first iteration could
    // include making the picture.
    Picture();  // made before the timing starts
    for (auto _ : state) {
        // Declared inside the loop, so each iteration starts with an empty object, and its release
        // at the end of the scope is timed as well.
        CInterfacePtr<IImage> result;
        CreateScratchImage(&result);
        CInterfacePtr<I> part = As<I>(result.get(), iid);
        if (FAILED(op(part.get())))
            state.SkipWithError("operation failed");
        benchmark::DoNotOptimize(result.get());
    }
}

void BM_BlurGauss3(benchmark::State& s) {
    InPlace<IImageFilter>(s, IID_IImageFilter, [](IImageFilter* f) { return f->BlurGauss3(); });
}
void BM_Median3(benchmark::State& s) {
    InPlace<IImageFilter>(s, IID_IImageFilter, [](IImageFilter* f) { return f->Median3(); });
}
// The 3 x 3 blur on an 8-bit copy of the picture (standard palette): every result colour is
// stored as its nearest palette entry.
void BM_BlurGauss3Palette8(benchmark::State& state) {
    CInterfacePtr<IImage> work;
    CreateScratchImage(&work);
    CInterfacePtr<IImageConvert> convert = As<IImageConvert>(work.get(), IID_IImageConvert);
    // The conversion happens once, before timing. InPlace isn't used here because it would start
    // from a plain copy of the 24-bit picture.
    convert->ConvertDepth(Picture(), 8, 0, 0, 0, nullptr);
    CInterfacePtr<IImageFilter> filter = As<IImageFilter>(work.get(), IID_IImageFilter);
    for (auto _ : state) {
        if (FAILED(filter->BlurGauss3()))
            state.SkipWithError("operation failed");
    }
}
void BM_Median5(benchmark::State& s) {
    InPlace<IImageFilter>(s, IID_IImageFilter, [](IImageFilter* f) { return f->Median5(); });
}
void BM_Sharpen4(benchmark::State& s) {
    InPlace<IImageFilter>(s, IID_IImageFilter, [](IImageFilter* f) { return f->Sharpen4(); });
}
// Half of each side gives 2048 x 2048, a quarter of the source's pixels.
void BM_CreateResizedHalf(benchmark::State& s) {
    MakesResult<IImageScale>(
        s, IID_IImageScale, [](IImageScale* p) { return p->CreateResized(Picture(), kSide / 2, kSide / 2); });
}
// Twice each side gives 8192 x 8192, four times the source's pixels, so its time isn't directly
// comparable with that of the half size.
void BM_CreateResizedDouble(benchmark::State& s) {
    MakesResult<IImageScale>(
        s, IID_IImageScale, [](IImageScale* p) { return p->CreateResized(Picture(), kSide * 2, kSide * 2); });
}
// The smooth variants use the same source and target sizes as the plain ones, so each pair differs
// only in the method called.
void BM_CreateResizedSmoothHalf(benchmark::State& s) {
    MakesResult<IImageScale>(s, IID_IImageScale, [](IImageScale* p) {
        return p->CreateResizedSmooth(Picture(), kSide / 2, kSide / 2);
    });
}
void BM_CreateResizedSmoothDouble(benchmark::State& s) {
    MakesResult<IImageScale>(s, IID_IImageScale, [](IImageScale* p) {
        return p->CreateResizedSmooth(Picture(), kSide * 2, kSide * 2);
    });
}
void BM_RotateClockwise(benchmark::State& s) {
    MakesResult<IImageScale>(s, IID_IImageScale,
                             [](IImageScale* p) { return p->RotateClockwise(Picture()); });
}
// The three depth conversions differ only in the fourth argument: 0 here, 2 and 3 in the next two.
// Keep the others equal so that the times stay comparable.
void BM_ConvertDepth8Nearest(benchmark::State& s) {
    MakesResult<IImageConvert>(s, IID_IImageConvert, [](IImageConvert* c) {
        return c->ConvertDepth(Picture(), 8, 0, 0, 0, nullptr);
    });
}
void BM_ConvertDepth8Ordered8(benchmark::State& s) {
    MakesResult<IImageConvert>(s, IID_IImageConvert, [](IImageConvert* c) {
        return c->ConvertDepth(Picture(), 8, 0, 2, 0, nullptr);
    });
}
void BM_ConvertDepth8FloydSteinberg(benchmark::State& s) {
    MakesResult<IImageConvert>(s, IID_IImageConvert, [](IImageConvert* c) {
        return c->ConvertDepth(Picture(), 8, 0, 3, 0, nullptr);
    });
}
// The changes add up over the iterations, so later ones see a picture whose channels have already
// been shifted many times.
void BM_Brightness(benchmark::State& s) {
    InPlace<IImageColors>(s, IID_IImageColors, [](IImageColors* c) { return c->Brightness(10, -10, 5); });
}
// From the second iteration on, the input is a picture that has already been equalised.
void BM_Equalize(benchmark::State& s) {
    InPlace<IImageColors>(s, IID_IImageColors, [](IImageColors* c) { return c->Equalize(); });
}
// Both pictures are 4096 x 4096, so pasting at 0, 0 covers the whole work picture. The source is
// only fetched here, as InPlace has already built it.
void BM_PasteBlend(benchmark::State& s) {
    InPlace<IImageMask>(s, IID_IImageMask,
                        [](IImageMask* m) { return m->PasteBlend(0, 0, SecondPicture(), 0.5); });
}

}  // namespace

// Registration order is the order in which the benchmarks run. Without UseRealTime, the iteration
// count is chosen from CPU time rather than wall time.
BENCHMARK(BM_BlurGauss3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Median3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Median5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurGauss3Palette8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sharpen4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateResizedHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateResizedDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateResizedSmoothHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateResizedSmoothDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateClockwise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertDepth8Nearest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertDepth8Ordered8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertDepth8FloydSteinberg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Brightness)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Equalize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteBlend)->Unit(benchmark::kMillisecond);

// Supplies main, which parses the library's flags and runs the benchmarks registered above.
BENCHMARK_MAIN();
