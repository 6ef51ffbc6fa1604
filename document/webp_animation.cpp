/*
 * Turns growth frames into an animated WebP held in memory. The constructor loads libwebp, sets up
 * the encoder and creates the muxer; Frame then takes the pictures in order, and Finish assembles
 * the file. Frame compares each picture with m_before, pushes the frame that was waiting and
 * encodes the changed rectangle as the new waiting one, because how long a frame shows is known
 * only when the next change arrives. m_mux also serves as the state: it is null after a failure or
 * a successful Finish, and Frame and Finish then refuse.
 */
#include "document/webp_animation.h"

#include <algorithm>
#include <cstring>

#include "document/webp_functions.h"

namespace {

constexpr int kMilliseconds = 1000;  // a WebP animation's times are thousandths of a second
// Lossless at the encoder's quickest method, with an effort (the quality of lossless coding) that
// keeps a growth animation's file within a few per cent of what more effort gives at that method.
constexpr int kMethod = 0;
constexpr float kEffort = 25.0f;
constexpr std::int64_t kLongestDuration = (1 << 24) - 1;  // what a frame's duration can hold

std::uint32_t Opaque(BYTE r, BYTE g, BYTE b) {
    // Packed as 0xAARRGGBB with full alpha, the layout of WebPPicture's argb: (1, 2, 3) gives
    // 0xFF010203.
    return 0xFF000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
}

}  // namespace

struct CWebPAnimation::Parts {
    WebPConfig config{};
};

CWebPAnimation::CWebPAnimation(SIZE size, COLORREF background, const CGrowthTiming& timing, int frameCount)
    : m_parts(std::make_unique<Parts>()),
      m_size(size),
      m_background(background),
      m_timing(timing),
      m_frameCount(frameCount) {
    m_webp = LoadFunctions<WebPFunctions>(m_problem);
    // m_mux stays null here, so no later call goes through the null table.
    if (m_webp == nullptr)
        return;
    WebPConfig& config = m_parts->config;
    // A table LoadFunctions returns holds every function; the analyzer does not follow the search in
    // its member initialiser.
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
    if (!m_webp->WebPConfigInitInternal(&config, WEBP_PRESET_DEFAULT, kEffort, WEBP_ENCODER_ABI_VERSION)) {
        Fail("the installed libwebp does not match the one the program was built with");
        return;
    }
    config.lossless = 1;
    config.method = kMethod;
    config.quality = kEffort;
    m_mux = m_webp->WebPNewInternal(WEBP_MUX_ABI_VERSION);
    if (m_mux == nullptr || !m_webp->WebPValidateConfig(&config))
        Fail("libwebp can't make an animation");
}

CWebPAnimation::~CWebPAnimation() {
    if (m_mux != nullptr)
        m_webp->WebPMuxDelete(m_mux);
}

// Keeps the first reason and gives up the muxer, which makes later calls fail too. It returns
// false so that callers can return its result directly.
bool CWebPAnimation::Fail(const char* what) {
    if (m_problem.empty())
        m_problem = what;
    if (m_mux != nullptr) {
        m_webp->WebPMuxDelete(m_mux);
        m_mux = nullptr;
    }
    return false;
}

bool CWebPAnimation::Frame(const FrameRows& frame, int index) {
    if (m_mux == nullptr)
        return false;
    const std::int64_t end = FrameEnd(m_timing, index, m_frameCount, kMilliseconds);
    const bool first = m_before.empty();
    if (first)
        m_before.resize(frame.stride * static_cast<std::size_t>(frame.height));
    // m_before is laid out with the first frame's stride, so later frames need the same size and
    // stride.
    const FrameRows before{m_before.data(), frame.width, frame.height, frame.stride, 3};
    RECT rect = RECT{0, 0, frame.width, frame.height};
    if (!first) {
        rect = ChangedRectangle(before, frame.bits);
        // Nothing to encode: the waiting frame's end just moves to this frame's end.
        if (IsEmpty(rect)) {
            m_pendingFrame.ShowUntil(end);
            return true;
        }
        // Clearing the lowest bit widens the rectangle by at most a pixel: a left of 7 becomes 6,
        // while right stays. The added pixels are unchanged ones, so they are encoded as
        // transparent.
        rect.left &= ~1;  // frames start at even places
        rect.top &= ~1;
    }
    // Has to come before Encode, which overwrites m_pending with the new frame's bytes.
    if (m_pendingFrame.Waiting() && !PushPending())
        return false;
    if (!Encode(frame, rect, first))
        return false;
    // Only after Encode, which still needs the old pixels to compare with. Outside the rectangle
    // both pictures are equal already, so copying the rectangle brings all of m_before up to date.
    for (LONG y = rect.top; y < rect.bottom; ++y)
        std::memcpy(m_before.data() + (frame.Line(y) - frame.bits) + 3 * rect.left,
                    frame.Line(y) + 3 * rect.left, 3 * static_cast<std::size_t>(rect.right - rect.left));
    m_pendingFrame.Wait(rect, end);
    m_pendingBlends = !first;
    return true;
}

bool CWebPAnimation::Encode(const FrameRows& frame, const RECT& rect, bool first) {
    WebPPicture picture{};
    if (!m_webp->WebPPictureInitInternal(&picture, WEBP_ENCODER_ABI_VERSION))
        return Fail("libwebp can't encode a frame");
    // Keeps the pixels as ARGB; the encoder's YUV form would lose the exact colours.
    picture.use_argb = 1;
    picture.width = rect.right - rect.left;
    picture.height = rect.bottom - rect.top;
    if (!m_webp->WebPPictureAlloc(&picture))
        return Fail("libwebp can't encode a frame");
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        const BYTE* now = frame.Line(y) + 3 * rect.left;
        const BYTE* old = m_before.data() + (frame.Line(y) - frame.bits) + 3 * rect.left;
        // argb_stride counts pixels, not bytes, and `out` is a pointer to whole pixels.
        std::uint32_t* out = picture.argb + static_cast<std::size_t>(y - rect.top) * picture.argb_stride;
        for (LONG x = 0; x < picture.width; ++x, now += 3, old += 3) {
            // What the frame leaves as it was is transparent: the frame before shows through.
            const bool kept = !first && std::memcmp(now, old, 3) == 0;
            // The frame's bytes lie in the order blue, green, red, hence the reversed indices.
            out[x] = kept ? 0 : Opaque(now[2], now[1], now[0]);
        }
    }
    WebPMemoryWriter writer;
    m_webp->WebPMemoryWriterInit(&writer);
    picture.writer = m_webp->WebPMemoryWrite;
    picture.custom_ptr = &writer;
    // The result is kept aside so that the picture and the writer's memory are released whether or
    // not encoding worked.
    const bool encoded = m_webp->WebPEncode(&m_parts->config, &picture) != 0;
    m_webp->WebPPictureFree(&picture);
    if (encoded)
        m_pending.assign(reinterpret_cast<const char*>(writer.mem), writer.size);
    m_webp->WebPMemoryWriterClear(&writer);
    return encoded || Fail("libwebp can't encode a frame");
}

bool CWebPAnimation::PushPending() {
    WebPMuxFrameInfo info{};
    info.bitstream.bytes = reinterpret_cast<const std::uint8_t*>(m_pending.data());
    info.bitstream.size = m_pending.size();
    info.x_offset = m_pendingFrame.Rect().left;
    info.y_offset = m_pendingFrame.Rect().top;
    info.duration = static_cast<int>(m_pendingFrame.Write(kLongestDuration));
    info.id = WEBP_CHUNK_ANMF;
    // The canvas is left as it is after each frame, which is what the transparent pixels of the
    // next one rely on.
    info.dispose_method = WEBP_MUX_DISPOSE_NONE;
    info.blend_method = m_pendingBlends ? WEBP_MUX_BLEND : WEBP_MUX_NO_BLEND;
    // The 1 makes the muxer copy the bitstream, so m_pending can be reused for the next frame.
    return m_webp->WebPMuxPushFrame(m_mux, &info, 1) == WEBP_MUX_OK || Fail("libwebp can't add a frame");
}

std::optional<std::string> CWebPAnimation::Finish(std::string& error) {
    // The last frame has no successor to push it. If pushing fails, Fail has cleared m_mux, hence
    // the second test below.
    if (m_mux != nullptr && m_pendingFrame.Waiting())
        PushPending();
    if (m_mux != nullptr) {
        WebPMuxAnimParams animation{};
        animation.bgcolor = Opaque(GetRValue(m_background), GetGValue(m_background), GetBValue(m_background));
        animation.loop_count = m_timing.loop ? 0 : 1;  // 0: for ever
        WebPData data{};
        if (m_webp->WebPMuxSetCanvasSize(m_mux, m_size.cx, m_size.cy) != WEBP_MUX_OK ||
            m_webp->WebPMuxSetAnimationParams(m_mux, &animation) != WEBP_MUX_OK ||
            m_webp->WebPMuxAssemble(m_mux, &data) != WEBP_MUX_OK) {
            Fail("libwebp can't assemble the animation");
        } else {
            // The assembled bytes belong to libwebp: they are copied out, then released with its
            // own WebPFree.
            std::string bytes(reinterpret_cast<const char*>(data.bytes), data.size);
            m_webp->WebPFree(const_cast<std::uint8_t*>(data.bytes));
            m_webp->WebPMuxDelete(m_mux);
            m_mux = nullptr;
            return bytes;
        }
    }
    error = m_problem.empty() ? "the WebP animation was finished already" : m_problem;
    return std::nullopt;
}
