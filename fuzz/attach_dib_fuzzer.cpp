// Feeds arbitrary blocks to AttachDib (and, by the first byte, to Attach) as a client would hand them
// in, then reads whatever image was adopted through the accessors and the pixel access.
#include <cstdlib>
#include <cstring>

#include "imageserver/server/orv_dib.h"
#include "platform/com.h"
#include "platform/interface_ptr.h"

namespace {

void ReadBack(IImage* image, IImageValues* values) {
    SIZE size{};
    if (FAILED(image->GetSize(&size)))
        return;
    WORD count = 0;
    CTaskMemPtr<COLORREF> palette;
    image->GetPalette(&count, palette.put());
    // Every pixel of small images; the corners of large ones.
    const long long pixels = static_cast<long long>(size.cx) * size.cy;
    auto touch = [&](int x, int y) {
        COLORREF clr = 0;
        values->GetColor(&clr, x, y);
        values->SetColor(x, y, clr);
    };
    if (pixels <= 4096) {
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) touch(x, y);
    } else {
        for (int y : {0, size.cy - 1})
            for (int x : {0, size.cx - 1}) touch(x, y);
    }
    if (pixels <= 4096) {
        int n = 0;
        CTaskMemPtr<POINT> points;
        values->TraceContour(0, &n, points.put());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const bool separateRows = (data[0] & 1) != 0;
    ++data;
    --size;
    CInterfacePtr<IUnknown> unknown;
    OrvDib::CreateObject(nullptr, unknown.put());
    const auto image = QueryInterfacePtr<IImage>(unknown.get(), IID_IImage);
    const auto values = QueryInterfacePtr<IImageValues>(unknown.get(), IID_IImageValues);

    // The block is exactly as long as the input, so the server must stay inside it.
    auto* block = static_cast<BITMAPINFO*>(std::malloc(size == 0 ? 1 : size));
    std::memcpy(block, data, size);
    HRESULT hr;
    if (separateRows) {
        const std::size_t head = size < 1064 ? size : 1064;
        auto* info = static_cast<BITMAPINFO*>(std::malloc(head == 0 ? 1 : head));
        std::memcpy(info, data, head);
        hr = image->Attach(info, reinterpret_cast<BYTE*>(block));
        if (FAILED(hr)) {
            std::free(info);
            std::free(block);
        }
    } else {
        hr = image->AttachDib(block);
        if (FAILED(hr))
            std::free(block);
    }
    if (SUCCEEDED(hr))
        ReadBack(image, values);
    PIMGINFO out = nullptr;
    if (SUCCEEDED(image->DetachDib(&out)))
        std::free(out);
    return 0;
}
