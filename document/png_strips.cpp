#include "document/png_strips.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "document/big_endian.h"
#include "document/isal_functions.h"

namespace {

// The fast level's matches are short, which on drawn pictures loses little: its files stay within a
// few percent of the slower levels' at a quarter of their time.
constexpr int kLevel = 1;
// The small hash of the fast level: as fast on a strip, files no larger, and a quarter of the default
// level buffer's pages for a fresh thread to touch.
constexpr std::uint32_t kLevelBufferSize = ISAL_DEF_LVL1_SMALL;

// About this many scanline bytes make a strip, and this many a batch handed to the compressor at once
// (small enough to stay in the processor's cache between being made and being compressed).
constexpr std::size_t kStripBytes = std::size_t{512} << 10;
constexpr std::size_t kBatchBytes = std::size_t{48} << 10;
constexpr unsigned kMostThreads = 8;

// A zlib header for deflate with a 32 KiB window at the fastest level.
constexpr BYTE kZlibHeader[2] = {0x78, 0x01};

struct SStrip {
    int first = 0;
    int count = 0;
    // Made uninitialised, so that only the pages the compressor writes are ever touched.
    std::unique_ptr<BYTE[]> deflated;
    std::size_t room = 0;
    std::size_t written = 0;
    std::uint32_t adler = 1;
    bool ok = false;
};

// Twice the room for the strip's deflated bytes, those written so far kept.
void GrowRoom(SStrip& strip) {
    const std::size_t room = std::max<std::size_t>(2 * strip.room, 4096);
    auto larger = std::make_unique_for_overwrite<BYTE[]>(room);
    if (strip.written > 0)
        std::memcpy(larger.get(), strip.deflated.get(), strip.written);
    strip.deflated = std::move(larger);
    strip.room = room;
}

// Compresses one strip's rows; the last strip ends the deflate stream.
bool CompressStrip(const IsalFunctions& isal, SStrip& strip, bool last, std::size_t rowBytes,
                   const ScanlineMaker& makeRows) {
    const int batchRows = static_cast<int>(std::max<std::size_t>(1, kBatchBytes / rowBytes));
    const auto batch = std::make_unique_for_overwrite<BYTE[]>(rowBytes * static_cast<std::size_t>(batchRows));
    const auto levelBuffer = std::make_unique_for_overwrite<BYTE[]>(kLevelBufferSize);
    isal_zstream stream;
    isal.isal_deflate_init(&stream);
    stream.level = kLevel;
    stream.level_buf = levelBuffer.get();
    stream.level_buf_size = kLevelBufferSize;
    stream.gzip_flag = IGZIP_DEFLATE;

    const std::size_t stripBytes = rowBytes * static_cast<std::size_t>(strip.count);
    strip.room = stripBytes / 4 + 1024;
    strip.deflated = std::make_unique_for_overwrite<BYTE[]>(strip.room);
    strip.written = 0;
    for (int done = 0; done < strip.count;) {
        const int rows = std::min(batchRows, strip.count - done);
        const std::size_t bytes = rowBytes * static_cast<std::size_t>(rows);
        makeRows(strip.first + done, rows, batch.get());
        strip.adler = libdeflate_adler32(strip.adler, batch.get(), bytes);
        done += rows;
        const bool final = done == strip.count;
        stream.end_of_stream = final && last ? 1 : 0;
        stream.flush = final && !last ? SYNC_FLUSH : NO_FLUSH;
        stream.next_in = batch.get();
        stream.avail_in = static_cast<std::uint32_t>(bytes);
        // Until the batch is taken and, after the strip's last one, everything it holds is written:
        // output room left over after a call means nothing is pending.
        do {
            if (strip.written == strip.room)
                GrowRoom(strip);
            stream.next_out = strip.deflated.get() + strip.written;
            stream.avail_out =
                static_cast<std::uint32_t>(std::min<std::size_t>(strip.room - strip.written, UINT32_MAX));
            const std::uint32_t room = stream.avail_out;
            if (isal.isal_deflate(&stream) != COMP_OK)
                return false;
            strip.written += room - stream.avail_out;
        } while (stream.avail_in > 0 || stream.avail_out == 0);
    }
    return true;
}

// Runs every strip on up to `threads` threads, each taking the next strip not yet taken; on the
// calling thread alone when no other can be started.
void CompressStrips(const IsalFunctions& isal, std::vector<SStrip>& strips, std::size_t rowBytes,
                    const ScanlineMaker& makeRows, unsigned threads) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k = next++; k < strips.size(); k = next++) {
            try {
                strips[k].ok = CompressStrip(isal, strips[k], k + 1 == strips.size(), rowBytes, makeRows);
            } catch (const std::bad_alloc&) {
                strips[k].ok = false;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace

int RowsPerStrip(std::size_t rowBytes) {
    return static_cast<int>(
        std::clamp<std::size_t>(kStripBytes / std::max<std::size_t>(rowBytes, 1), 1, INT32_MAX));
}

unsigned CompressionThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

std::optional<CBytePieces> StripedZlibPieces(std::size_t rowBytes, int height, const ScanlineMaker& makeRows,
                                             unsigned threads) {
    std::string problem;
    const IsalFunctions* isal = LoadFunctions<IsalFunctions>(problem);
    if (isal == nullptr || height <= 0 || rowBytes == 0)
        return {};
    const int perStrip = RowsPerStrip(rowBytes);
    std::vector<SStrip> strips;
    for (int first = 0; first < height; first += std::min(perStrip, height - first)) {
        SStrip& strip = strips.emplace_back();
        strip.first = first;
        strip.count = std::min(perStrip, height - first);
    }
    CompressStrips(*isal, strips, rowBytes, makeRows,
                   std::min(threads, static_cast<unsigned>(strips.size())));
    for (const SStrip& strip : strips) {
        if (!strip.ok)
            return {};
    }

    CBytePieces out;
    out.Append(std::string_view(reinterpret_cast<const char*>(kZlibHeader), sizeof kZlibHeader));
    uLong adler = 1;
    for (SStrip& strip : strips) {
        out.Adopt(std::move(strip.deflated), strip.written);
        adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(rowBytes * strip.count));
    }
    std::string trailer;
    AppendBigEndian(trailer, static_cast<std::uint32_t>(adler));
    out.Append(trailer);
    return out;
}

std::optional<std::string> StripedZlibStream(std::size_t rowBytes, int height, const ScanlineMaker& makeRows,
                                             unsigned threads) {
    const std::optional<CBytePieces> pieces = StripedZlibPieces(rowBytes, height, makeRows, threads);
    if (!pieces)
        return {};
    return pieces->Joined();
}
