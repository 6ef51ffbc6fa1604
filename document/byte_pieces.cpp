/*
 * Gathers blocks of bytes in order and joins them only on request. Both Adopt overloads take
 * ownership of a block, the copying Append passes its copy through Adopt, and Joined builds its
 * string from Views.
 */
#include "document/byte_pieces.h"

#include <cstring>

void CBytePieces::Append(std::string_view bytes) {
    auto copy = std::make_unique_for_overwrite<BYTE[]>(bytes.size());
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    Adopt(std::move(copy), bytes.size());
}

void CBytePieces::Adopt(std::unique_ptr<BYTE[]> bytes, std::size_t size) {
    m_pieces.push_back({std::move(bytes), nullptr, size});
}

void CBytePieces::Adopt(CLargeBlock bytes, std::size_t size) {
    m_pieces.push_back({nullptr, std::move(bytes), size});
}

void CBytePieces::Append(CBytePieces&& other) {
    for (SPiece& piece : other.m_pieces) m_pieces.push_back(std::move(piece));
    // The moved pieces have lost their blocks but still carry their sizes, so without this Size on
    // the emptied object would count bytes that are gone.
    other.m_pieces.clear();
}

std::vector<std::string_view> CBytePieces::Views() const {
    std::vector<std::string_view> views;
    views.reserve(m_pieces.size());
    for (const SPiece& piece : m_pieces)
        views.emplace_back(reinterpret_cast<const char*>(piece.Data()), piece.size);
    return views;
}

std::string CBytePieces::Joined() const {
    std::string joined;
    joined.reserve(Size());
    for (const std::string_view view : Views()) joined += view;
    return joined;
}

std::size_t CBytePieces::Size() const {
    std::size_t size = 0;
    for (const SPiece& piece : m_pieces) size += piece.size;
    return size;
}
