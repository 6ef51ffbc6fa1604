// Helpers of the image server's white-box tests: counted references and fresh image objects made
// straight from the object's creator (no registry involved).
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "imageserver/core/dib_memory.h"
#include "imageserver/interfaces/orv_interfaces.h"
#include "imageserver/server/orv_dib.h"

namespace orvtest {

// Holds one reference and releases it.
template <class T>
class Ref {
  public:
    Ref() = default;
    explicit Ref(T* p) : m_p(p) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            if (m_p)
                m_p->Release();
            m_p = other.m_p;
            other.m_p = nullptr;
        }
        return *this;
    }
    ~Ref() {
        if (m_p)
            m_p->Release();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T** out() { return &m_p; }
    void** outVoid() { return reinterpret_cast<void**>(&m_p); }

  private:
    T* m_p = nullptr;
};

// A new OrvDib asked for interface I.
template <class I>
Ref<I> NewObject(REFIID iid) {
    IUnknown* unknown = nullptr;
    OrvDib::CreateObject(nullptr, &unknown);
    I* p = nullptr;
    unknown->QueryInterface(iid, reinterpret_cast<void**>(&p));
    unknown->Release();
    return Ref<I>(p);
}

inline Ref<IImage> NewImage() {
    return NewObject<IImage>(IID_IImage);
}

// Another interface of the same object.
template <class I>
Ref<I> Query(IUnknown* object, REFIID iid) {
    I* p = nullptr;
    object->QueryInterface(iid, reinterpret_cast<void**>(&p));
    return Ref<I>(p);
}

// A block from the process allocator holding bytes, as a client hands it in. The allocator may give
// a few bytes more than asked; they are zero, so a cut header reads the same on every run.
inline BITMAPINFO* MallocBlock(const std::string& bytes) {
    void* block = std::malloc(bytes.size());
    std::memset(block, 0, DibBlockBytes(block));
    std::memcpy(block, bytes.data(), bytes.size());
    return static_cast<BITMAPINFO*>(block);
}

// The bytes of a 40-byte header followed by extra bytes.
inline std::string HeaderBytes(int width, int height, int bits, DWORD compression, DWORD clrUsed = 0,
                               DWORD sizeImage = 0) {
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biCompression = compression;
    h.biSizeImage = sizeImage;
    h.biClrUsed = clrUsed;
    return std::string(reinterpret_cast<const char*>(&h), sizeof(h));
}

}  // namespace orvtest
