/*
 * Encodes the frames of an animation as a GIF held in memory, using giflib. The constructor writes
 * the header, Frame turns a picture into palette indices and cuts out the rectangle that changed,
 * and Finish writes the last frame and hands over the bytes. A changed frame waits in m_pending
 * until the next change, since only then is it known how long it is shown; frames that change
 * nothing just prolong it. A failure closes the file and leaves m_file null, which the later calls
 * test.
 */
#include "document/gif_animation.h"

#include <algorithm>
#include <cstring>

#include "document/gif_functions.h"
#include "document/palette_dither.h"

namespace {

constexpr int kCentiseconds = 100;  // a GIF's delays are hundredths of a second
// The delay field of a GIF frame is 16 bits wide.
constexpr std::int64_t kLongestDelay = 65535;
constexpr int kColourResolution = 8;

// giflib calls this with its output. UserData is the address of m_bytes given to EGifOpen, so the
// object must not move while the file is open. Returning the full length reports success.
int WriteBytes(GifFileType* file, const GifByteType* data, int length) {
    static_cast<std::string*>(file->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// The stored pixel has blue first and red last.
COLORREF PixelColour(const BYTE* p) {
    return RGB(p[2], p[1], p[0]);
}

// A colour table of giflib holds a power of two entries, 2 at least.
int TableSize(std::size_t entries) {
    // Doubles until the entries fit: 5 entries give 8, and 256 give 256.
    int size = 2;
    while (static_cast<std::size_t>(size) < entries) size *= 2;
    return size;
}

}  // namespace

// The index just past the palette serves as the transparent one where a byte has room for it: 200
// colours make it 200, while a full palette of 256 leaves none and m_transparent is -1. m_shown
// and m_current hold one palette index for each pixel.
CGifAnimation::CGifAnimation(SIZE size, std::vector<COLORREF> palette, bool exact,
                             const CGrowthTiming& timing, int frameCount)
    : m_size(size),
      m_palette(std::move(palette)),
      m_exact(exact),
      m_transparent(m_palette.size() < 256 ? static_cast<int>(m_palette.size()) : -1),
      m_timing(timing),
      m_frameCount(frameCount),
      m_shown(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy)),
      m_current(m_shown.size()) {
    m_gif = LoadFunctions<GifFunctions>(m_problem);
    if (m_gif == nullptr)
        return;
    // Sorting has to come before the colour table is filled below, because the indices written
    // later are positions in this order.
    if (m_exact)
        std::sort(m_palette.begin(), m_palette.end());  // for the search of a colour's entry
    else
        m_dither = std::make_unique<CPaletteDither>(m_palette);
    int error = 0;
    m_file = m_gif->EGifOpen(&m_bytes, WriteBytes, &error);
    if (m_file == nullptr) {
        m_problem = m_gif->GifErrorString(error);
        return;
    }
    m_gif->EGifSetGifVersion(m_file, true);  // frames with delays and transparency need GIF89a
    // Counts the transparent entry too: 4 colours and that one need 5, so the table gets 8.
    // Entries past the palette stay zero.
    std::vector<GifColorType> colours(
        static_cast<std::size_t>(TableSize(m_palette.size() + (m_transparent >= 0 ? 1 : 0))));
    for (std::size_t i = 0; i < m_palette.size(); ++i)
        colours[i] = {GetRValue(m_palette[i]), GetGValue(m_palette[i]), GetBValue(m_palette[i])};
    ColorMapObject* table = m_gif->GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    const bool described =
        table != nullptr &&
        m_gif->EGifPutScreenDesc(m_file, size.cx, size.cy, kColourResolution, 0, table) == GIF_OK;
    // giflib keeps its own copy of the table with the screen description, so this one is freed
    // whether or not the call succeeded.
    if (table != nullptr)
        m_gif->GifFreeMapObject(table);
    if (!described) {
        Fail("can't write the GIF header");
        return;
    }
    if (m_timing.loop) {
        // The application extension that players take as "repeat for ever".
        static const char kApplication[] = "NETSCAPE2.0";
        static const unsigned char kForever[] = {1, 0, 0};
        if (m_gif->EGifPutExtensionLeader(m_file, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            m_gif->EGifPutExtensionBlock(m_file, 11, kApplication) != GIF_OK ||
            m_gif->EGifPutExtensionBlock(m_file, 3, kForever) != GIF_OK ||
            m_gif->EGifPutExtensionTrailer(m_file) != GIF_OK)
            Fail("can't write the GIF header");
    }
}

CGifAnimation::~CGifAnimation() {
    // Still open only when neither Finish nor Fail has closed it.
    if (m_file != nullptr) {
        int ignored = 0;
        m_gif->EGifCloseFile(m_file, &ignored);
    }
}

bool CGifAnimation::Fail(const char* what) {
    // The first problem is kept, as later ones may only follow from it.
    if (m_problem.empty())
        m_problem = what;
    if (m_file != nullptr) {
        int ignored = 0;
        m_gif->EGifCloseFile(m_file, &ignored);
        m_file = nullptr;
    }
    return false;
}

void CGifAnimation::Indices(const FrameRows& frame) {
    if (!m_exact) {
        const BYTE* dithered = m_dither->Frame(frame);
        std::copy_n(dithered, m_current.size(), m_current.begin());
        return;
    }
    const auto width = static_cast<std::size_t>(frame.width);
    COLORREF last = PixelColour(frame.bits);
    BYTE lastIndex = 0;
    // Neighbouring pixels of one colour share a single search. The flag forces the search for the
    // very first pixel, since last already equals its colour but lastIndex is not yet found.
    bool known = false;
    // Rows keep their stored bottom-up order but lose their padding, which is the layout that
    // Frame describes for m_shown.
    for (LONG row = 0; row < frame.height; ++row) {
        const BYTE* pixel = frame.bits + static_cast<std::size_t>(row) * frame.stride;
        BYTE* out = m_current.data() + static_cast<std::size_t>(row) * width;
        for (std::size_t x = 0; x < width; ++x, pixel += 3) {
            const COLORREF colour = PixelColour(pixel);
            if (colour != last || !known) {
                // Every colour of the animation is in its palette.
                const auto at = std::lower_bound(m_palette.begin(), m_palette.end(), colour);
                last = colour;
                lastIndex = static_cast<BYTE>(at == m_palette.end() ? 0 : at - m_palette.begin());
                known = true;
            }
            out[x] = lastIndex;
        }
    }
}

bool CGifAnimation::Frame(const FrameRows& frame, int index) {
    if (m_file == nullptr)
        return false;
    Indices(frame);
    const std::int64_t end = FrameEnd(m_timing, index, m_frameCount, kCentiseconds);
    const auto width = static_cast<std::size_t>(m_size.cx);
    const FrameRows shown{m_shown.data(), m_size.cx, m_size.cy, width, 1};
    const bool first = index == 0;
    // m_shown starts as zeros, so a comparison would miss the first frame's pixels of index 0;
    // that frame is taken whole. Index 0 must therefore come first.
    const RECT changed = first ? RECT{0, 0, m_size.cx, m_size.cy} : ChangedRectangle(shown, m_current.data());
    if (IsEmpty(changed)) {
        m_pendingFrame.ShowUntil(end);
        return true;
    }
    // The waiting frame has to go out before m_pending is filled again.
    if (m_pendingFrame.Waiting() && !WritePending())
        return false;
    const auto rectWidth = static_cast<std::size_t>(changed.right - changed.left);
    m_pending.resize(rectWidth * static_cast<std::size_t>(changed.bottom - changed.top));
    BYTE* out = m_pending.data();
    for (LONG y = changed.top; y < changed.bottom; ++y, out += rectWidth) {
        const std::size_t at = static_cast<std::size_t>(shown.Line(y) - m_shown.data()) + changed.left;
        BYTE* old = m_shown.data() + at;
        const BYTE* now = m_current.data() + at;
        for (std::size_t x = 0; x < rectWidth; ++x) {
            // Inside the rectangle, an unchanged pixel becomes transparent and lets the earlier
            // picture show through; long runs of that one index compress well. Without a
            // transparent index the pixel is written as it is.
            out[x] =
                first || m_transparent < 0 || now[x] != old[x] ? now[x] : static_cast<BYTE>(m_transparent);
            old[x] = now[x];
        }
    }
    m_pendingFrame.Wait(changed, end);
    return true;
}

bool CGifAnimation::WritePending() {
    GraphicsControlBlock control{};
    // Each frame stays in place as the ground for the next, which carries only what changed.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(m_pendingFrame.Write(kLongestDelay));
    // The first frame covers the whole picture: nothing shows through it.
    control.TransparentColor = m_anyWritten ? m_transparent : NO_TRANSPARENT_COLOR;
    m_anyWritten = true;
    GifByteType extension[4];
    const auto length = static_cast<int>(m_gif->EGifGCBToExtension(&control, extension));
    const RECT& r = m_pendingFrame.Rect();
    const int width = r.right - r.left;
    if (m_gif->EGifPutExtension(m_file, GRAPHICS_EXT_FUNC_CODE, length, extension) != GIF_OK ||
        m_gif->EGifPutImageDesc(m_file, r.left, r.top, width, r.bottom - r.top, false, nullptr) != GIF_OK)
        return Fail("can't write a GIF frame");
    // Lines go out from the top, the order in which Frame filled m_pending.
    for (LONG y = 0; y < r.bottom - r.top; ++y) {
        if (m_gif->EGifPutLine(m_file, m_pending.data() + static_cast<std::size_t>(y) * width, width) !=
            GIF_OK)
            return Fail("can't write a GIF frame");
    }
    return true;
}

std::optional<std::string> CGifAnimation::Finish(std::string& error) {
    // The result can be ignored: a failure sets m_file to null, and the next check reports it.
    if (m_file != nullptr && m_pendingFrame.Waiting())
        WritePending();
    if (m_file == nullptr) {
        error = m_problem.empty() ? "the GIF animation was finished already" : m_problem;
        return std::nullopt;
    }
    int closed = 0;
    // Closing writes the GIF's trailer into m_bytes, so the bytes are complete only after it.
    const bool done = m_gif->EGifCloseFile(m_file, &closed) == GIF_OK;
    // Cleared even when closing failed, so that the destructor does not close the file a second
    // time.
    m_file = nullptr;
    if (!done) {
        error = m_gif->GifErrorString(closed);
        return std::nullopt;
    }
    return std::move(m_bytes);
}
