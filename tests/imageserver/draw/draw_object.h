// An image object made straight from the server's creator, with the three interfaces the drawing
// tests use; the references are released with it.
#pragma once

#include <vector>

#include "imageserver/interfaces/orv_interfaces.h"
#include "imageserver/server/orv_dib.h"

class CDrawObject {
  public:
    // Each QueryInterface adds a reference of its own, so the creator's reference can be released
    // at the end and the object lives on through the three members.
    CDrawObject() {
        IUnknown* unknown = nullptr;
        OrvDib::CreateObject(nullptr, &unknown);
        unknown->QueryInterface(IID_IImage, reinterpret_cast<void**>(&image));
        unknown->QueryInterface(IID_IImageDraw, reinterpret_cast<void**>(&draw));
        unknown->QueryInterface(IID_IImageValues, reinterpret_cast<void**>(&values));
        unknown->Release();
    }
    // An empty palette is passed as a count of 0 with a null pointer, for depths that need no
    // table.
    CDrawObject(int depth, int width, int height, const std::vector<COLORREF>& palette = {}) : CDrawObject() {
        image->Create(depth, SIZE{width, height}, static_cast<WORD>(palette.size()),
                      palette.empty() ? nullptr : palette.data());
    }
    ~CDrawObject() {
        values->Release();
        draw->Release();
        image->Release();
    }
    // A copy would hold the same pointers without references of its own, and both destructors
    // would release them.
    CDrawObject(const CDrawObject&) = delete;
    CDrawObject& operator=(const CDrawObject&) = delete;

    int Value(int x, int y) const {
        // No stored value is negative at the depths used, so -1 in a comparison points to a failed
        // read.
        int v = -1;
        values->GetValue(&v, x, y);
        return v;
    }

    IImage* image = nullptr;
    IImageDraw* draw = nullptr;
    IImageValues* values = nullptr;
};
