// RLE8 decoding, ours beside ImageMagick's C decoder, by turns in one process on one thread. The
// picture: 1024 x 1024 pixels in runs of 64, as orvimage_bench decodes it. The peer reads the RLE8
// file and the same pixels stored uncompressed, both from memory; its decoding time is the extra
// time of the first over the second, which leaves out its header parsing and its conversion of the
// rows into its own pixels. Ours decodes the same stream into rows. Prints ours / the peer's time
// (goal: at most 1.0).
#include <magick/MagickCore.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/round_ratios.h"
#include "imageserver/image/rle_decode.h"

namespace {

constexpr int kSide = 1024;
constexpr int kRounds = 9;

std::vector<BYTE> Stream() {
    std::vector<BYTE> stream;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; x += 64) stream.insert(stream.end(), {64, static_cast<BYTE>(x / 64 + y)});
        stream.insert(stream.end(), {0, 0});
    }
    stream.insert(stream.end(), {0, 1});
    return stream;
}

void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

// A .bmp file of 8 bits and a table of greys around `data`, RLE8 (compression 1) or plain (0).
std::string BmpFile(const std::vector<BYTE>& data, std::uint32_t compression) {
    const std::uint32_t offset = 14 + 40 + 1024;
    std::string file = "BM";
    Put(file, offset + static_cast<std::uint32_t>(data.size()), 4);
    Put(file, 0, 4);
    Put(file, offset, 4);
    for (const std::uint32_t field : {40u, std::uint32_t{kSide}, std::uint32_t{kSide}}) Put(file, field, 4);
    Put(file, 1, 2);
    Put(file, 8, 2);
    for (const std::uint32_t field : {compression, static_cast<std::uint32_t>(data.size()), 0u, 0u, 256u, 0u})
        Put(file, field, 4);
    for (int k = 0; k < 256; ++k) file += std::string{char(k), char(k), char(k), 0};
    file.append(reinterpret_cast<const char*>(data.data()), data.size());
    return file;
}

class CMagickReader {
  public:
    explicit CMagickReader(const char* program) {
        MagickCoreGenesis(program, MagickFalse);
        SetMagickResourceLimit(ThreadResource, 1);
        m_info = AcquireImageInfo();
        m_exception = AcquireExceptionInfo();
    }
    ~CMagickReader() {
        DestroyExceptionInfo(m_exception);
        DestroyImageInfo(m_info);
        MagickCoreTerminus();
    }
    // Reads the file; false when ImageMagick cannot.
    bool Read(const std::string& file) {
        Image* image = BlobToImage(m_info, file.data(), file.size(), m_exception);
        if (image == nullptr)
            return false;
        DestroyImage(image);
        return true;
    }

  private:
    ImageInfo* m_info = nullptr;
    ExceptionInfo* m_exception = nullptr;
};

}  // namespace

int main(int, char** argv) {
    const std::vector<BYTE> stream = Stream();
    std::vector<BYTE> rows(static_cast<std::size_t>(kSide) * kSide);
    const RleTarget target{rows.data(), kSide, kSide, kSide};
    if (DecodeRle8(stream.data(), stream.size(), target) != RleOutcome::Complete) {
        std::fprintf(stderr, "our decoder did not complete the stream\n");
        return 1;
    }
    const std::string rle = BmpFile(stream, 1), plain = BmpFile(rows, 0);
    CMagickReader magick(argv[0]);
    if (!magick.Read(rle) || !magick.Read(plain)) {
        std::fprintf(stderr, "ImageMagick cannot read the bitmaps\n");
        return 1;
    }
    const SRounds r = Interleave(
        kRounds, [&] { return FastestMs([&] { DecodeRle8(stream.data(), stream.size(), target); }, 50); },
        [&] {
            double rleMs = 1e300, plainMs = 1e300;
            for (int k = 0; k < 7; ++k) {  // by turns, so both see the same load
                rleMs = std::min(rleMs, FastestMs([&] { magick.Read(rle); }, 1));
                plainMs = std::min(plainMs, FastestMs([&] { magick.Read(plain); }, 1));
            }
            return rleMs - plainMs;
        },
        [](double ours, double peer) { return ours / peer; });
    PrintRounds("RLE8 decode 1024 x 1024", r, "ours/ImageMagick");
    std::printf(
        "How the peer differs: ImageMagick decodes into a buffer of its own and then converts it to its\n"
        "pixels; its time is that of the RLE8 file less that of the same pixels stored plain.\n");
    return 0;
}
