// Lines of an image as colours, through its IImageValues (values, then colours), with a direct
// path for 24- and 32-bit images of this server whose colours are their values' bytes reordered;
// both paths give the same colours and store the same values.
#pragma once

#include <cstdint>
#include <vector>

#include "imageserver/interfaces/i_image.h"
#include "imageserver/interfaces/i_image_values.h"

class CDibState;

class CColourLines {
  public:
    // Throws std::bad_alloc when the buffers cannot be had.
    CColourLines(IImage* image, IImageValues* values, int width);

    // Line y, or columns x0 .. x0 + count - 1 of it, as colours; the buffer holds the last colours
    // read when y lies outside the image.
    const COLORREF* Read(int y) { return Read(y, 0, m_width); }
    const COLORREF* Read(int y, int x0, int count);
    // Writes colours (turned into the image's values) into line y, or into columns x0 onwards.
    void Write(int y, const COLORREF* colours) { Write(y, 0, m_width, colours); }
    void Write(int y, int x0, int count, const COLORREF* colours);

  private:
    // The value of a colour on a 4- or 8-bit image (its nearest palette entry), asked of the image
    // once per colour while it stays in a small cache of recent colours.
    int PaletteValue(COLORREF colour);

    IImageValues* m_values;
    const CDibState* m_direct;  // the state read and written directly, or null
    int m_width;
    std::vector<int> m_raw;
    std::vector<COLORREF> m_colours;
    std::vector<std::uint64_t> m_recent;  // 1 << 63 | colour << 8 | value; empty when not paletted
};

// Lines of values written into an image: straight into the stored rows for byte-aligned pixels
// (8, 16, 24 and 32 bits) of this server's images, else through IImageValues. Values are stored
// as SetValueRowAll stores them (cut to the bit count).
class CValueLines {
  public:
    CValueLines(IImage* image, IImageValues* values);
    void Write(int y, const int* values);

  private:
    IImageValues* m_values;
    const CDibState* m_direct;
};
