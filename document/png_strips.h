// One zlib stream of a PNG image's scanlines, compressed in strips of rows on several threads.
//
// Each strip is a run of deflate blocks of its own, ended by an empty stored block (a sync flush) so
// that the next strip starts on a byte boundary; the last strip ends the stream. The strips depend only
// on the image's size, never on the number of processors, so a picture's file is the same on every
// machine. The scanlines are made strip by strip as the compressor needs them and never held whole.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "document/byte_pieces.h"
#include "platform/bitmap.h"

// One for each processor, up to eight.
unsigned CompressionThreads();

// Writes the scanlines of rows first .. first + count - 1, each rowBytes long (filter byte included),
// one after the other into out.
using ScanlineMaker = std::function<void(int first, int count, BYTE* out)>;

// The zlib stream of height rows of rowBytes each, on at most `threads` threads (by default one for
// each processor, up to eight), as the pieces it was made in: the zlib header, one piece a strip and
// the checksum. Nothing when the compressor fails, cannot be loaded or runs out of memory.
std::optional<CBytePieces> StripedZlibPieces(std::size_t rowBytes, int height, const ScanlineMaker& makeRows,
                                             unsigned threads = CompressionThreads());

// The same stream joined into one string.
std::optional<std::string> StripedZlibStream(std::size_t rowBytes, int height, const ScanlineMaker& makeRows,
                                             unsigned threads = CompressionThreads());

// How many rows each strip holds, for rows of rowBytes: enough for a strip to be worth a thread.
int RowsPerStrip(std::size_t rowBytes);
