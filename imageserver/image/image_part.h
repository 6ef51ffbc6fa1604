// CImagePart: the IImage interface of OrvDib, storage and exchange of the bitmap. The object, its
// image state and its other interfaces are reached through Dib() (COrvObject).
#pragma once

#include "imageserver/core/orv_interface.h"
#include "imageserver/interfaces/i_image.h"

class CImagePart : public COrvInterface<IImage> {
  public:
    HRESULT Create(int clrdepth, SIZE size, WORD cPE, const COLORREF* arrPE) override;
    HRESULT CopyFrom(IImage* src) override;
    HRESULT Attach(PIMGINFO info, BYTE* bits) override;
    HRESULT AttachDib(PIMGINFO packed) override;
    HRESULT Detach(PIMGINFO* info, BYTE** bits) override;
    HRESULT DetachDib(PIMGINFO* packed) override;
    HRESULT GetPackedDib(PIMGINFO* packed) override;
    HRESULT GetInfo(PIMGINFO* info) override;
    HRESULT GetBits(BYTE** bits) override;
    BOOL IsCreated() override;
    HRESULT Destroy() override;
    HRESULT GetSize(SIZE* size) override;
    HRESULT GetDepthColor(int* clrdepth) override;
    HRESULT IsPaletted() override;
    HRESULT GetPalette(WORD* count, COLORREF** entries) override;
    HRESULT IsCompatible(IImage* src) override;

  protected:
    explicit CImagePart(COrvObject& object) : COrvInterface(object) {}
    ~CImagePart() = default;
};
