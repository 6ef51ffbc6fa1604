// The ten neighbourhood filters on colour rows: each channel of each pixel is replaced by a kernel
// of its 3 x 3 or 5 x 5 neighbourhood, with coordinates outside the picture clamped to its edge.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/types.h"

namespace orv {

enum class FilterKind {
    BlurGauss3,
    BlurMean3,
    BlurGauss5,
    BlurMean5,
    Median3,
    Median5,
    SharpenSoft4,
    SharpenSoft8,
    Sharpen4,
    Sharpen8,
};

// 1 for the 3 x 3 kernels, 2 for the 5 x 5 ones.
int FilterRadius(FilterKind kind);

// How a line lies in memory: three channel rows (red, green, blue) of width bytes each, or one row
// of interleaved pixels whose channels lie step bytes apart (3 for blue, green, red; 4 with a fourth
// byte per pixel, which is filtered like the others).
struct FilterLayout {
    int planes;  // 3 channel rows, or 1 interleaved row
    int step;    // 1 for channel rows, else the bytes per pixel
};

inline constexpr FilterLayout kChannelRows{3, 1};

// Where the filter reads and writes its lines, in the layout given to FilterPicture: planes rows of
// width x step bytes each.
class FilterLines {
  public:
    virtual void Read(int line, std::uint8_t* const* rows) = 0;
    virtual void Write(int line, const std::uint8_t* const* rows) = 0;
    // The line's own bytes, when a one-row layout's results may be stored straight into them in place
    // of Write; null (the default) when every line goes through Write.
    virtual std::uint8_t* Direct(int /*line*/) { return nullptr; }

  protected:
    ~FilterLines() = default;
};

// Filters a width x height picture in place: every line is read once, top to bottom, and always
// before any line it is a neighbour of has been written, so every result uses unfiltered pixels.
// Throws std::bad_alloc when the row buffers cannot be had.
void FilterPicture(FilterKind kind, int width, int height, FilterLayout layout, FilterLines& lines);

using ReadFilterLine = std::function<void(int line, COLORREF* colours)>;
using WriteFilterLine = std::function<void(int line, const COLORREF* colours)>;

// The same on lines of colours.
void FilterPicture(FilterKind kind, int width, int height, const ReadFilterLine& read,
                   const WriteFilterLine& write);

}  // namespace orv
