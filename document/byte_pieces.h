// A file's bytes as pieces made apart (by several threads, say), kept and written one after the other
// without being joined first.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/large_block.h"
#include "platform/types.h"

class CBytePieces {
  public:
    // A copy of `bytes` as the next piece.
    void Append(std::string_view bytes);
    // `bytes`, of which the first `size` count, as the next piece.
    void Adopt(std::unique_ptr<BYTE[]> bytes, std::size_t size);
    void Adopt(CLargeBlock bytes, std::size_t size);
    // The pieces of `other`, in their order, after these.
    void Append(CBytePieces&& other);

    // Every piece in order, valid while these pieces live.
    std::vector<std::string_view> Views() const;
    std::string Joined() const;
    std::size_t Size() const;

  private:
    struct SPiece {
        std::unique_ptr<BYTE[]> bytes;
        CLargeBlock large;  // in place of `bytes`
        std::size_t size = 0;
        const BYTE* Data() const { return bytes ? bytes.get() : large.get(); }
    };
    std::vector<SPiece> m_pieces;
};
