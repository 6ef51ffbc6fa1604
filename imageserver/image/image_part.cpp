/*
 * Gives each IImage method of CImagePart a fixed answer: IsCreated returns FALSE and the others
 * E_NOTIMPL. No body touches the object's state or its arguments, so output variables keep the
 * values the caller put in them.
 */
#include "imageserver/image/image_part.h"

#include "imageserver/core/orv_dib.h"

HRESULT CImagePart::Create(int, SIZE, WORD, const COLORREF*) {
    return E_NOTIMPL;
}

HRESULT CImagePart::CopyFrom(IImage*) {
    return E_NOTIMPL;
}

HRESULT CImagePart::Attach(PIMGINFO, BYTE*) {
    return E_NOTIMPL;
}

HRESULT CImagePart::AttachDib(PIMGINFO) {
    return E_NOTIMPL;
}

HRESULT CImagePart::Detach(PIMGINFO*, BYTE**) {
    return E_NOTIMPL;
}

HRESULT CImagePart::DetachDib(PIMGINFO*) {
    return E_NOTIMPL;
}

HRESULT CImagePart::GetPackedDib(PIMGINFO*) {
    return E_NOTIMPL;
}

HRESULT CImagePart::GetInfo(PIMGINFO*) {
    return E_NOTIMPL;
}

HRESULT CImagePart::GetBits(BYTE**) {
    return E_NOTIMPL;
}

// The result is a truth value, not an HRESULT, so FALSE means no image here and must not be tested
// with FAILED.
BOOL CImagePart::IsCreated() {
    return FALSE;
}

HRESULT CImagePart::Destroy() {
    return E_NOTIMPL;
}

HRESULT CImagePart::GetSize(SIZE*) {
    return E_NOTIMPL;
}

HRESULT CImagePart::GetDepthColor(int*) {
    return E_NOTIMPL;
}

HRESULT CImagePart::IsPaletted() {
    return E_NOTIMPL;
}

HRESULT CImagePart::GetPalette(WORD*, COLORREF**) {
    return E_NOTIMPL;
}

HRESULT CImagePart::IsCompatible(IImage*) {
    return E_NOTIMPL;
}
