/*
 * Enlarges or reduces an image by a whole factor without blending: enlarging repeats each pixel in
 * a square of factor x factor, reducing keeps one pixel of each such square and drops the rest.
 * Scale checks the request and creates the target, then either hands the stored rows to MoveBytes
 * or carries rows of pixel values through the two images' interfaces.
 */
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "imageserver/core/dib_geometry.h"
#include "imageserver/core/orv_object.h"
#include "imageserver/scale/image_scale_part.h"
#include "imageserver/scale/scale_source.h"
#include "support/cant.h"

namespace {

// Enlarges or reduces the stored bytes of a source whose header and rows are given; one byte
// stands for one pixel, so only 8-bit pictures come out pixel-exact. Reads and writes stay within
// each row's stride.
void MoveBytes(const BITMAPINFOHEADER& header, const BYTE* bitsSrc, const CDibState& target, long long scale,
               bool enlarge) {
    const std::size_t srcStride = static_cast<std::size_t>(DibStride(header.biWidth, header.biBitCount));
    const std::size_t dstStride = target.Stride();
    // Below 8 bits a row has fewer bytes than pixels, so the stride is the limit: a 1-bit row 100
    // pixels wide is stored in 16 bytes.
    const std::size_t srcBytes = std::min<std::size_t>(static_cast<std::size_t>(header.biWidth), srcStride);
    BYTE* rows = target.Rows();
    // Clears the padding and whatever bytes the loops below do not reach.
    std::memset(rows, 0, dstStride * static_cast<std::size_t>(target.Height()));
    const std::size_t s = static_cast<std::size_t>(scale);
    if (enlarge) {
        for (std::size_t k = 0; k < static_cast<std::size_t>(header.biHeight); ++k) {
            const BYTE* from = bitsSrc + k * srcStride;
            BYTE* first = rows + k * s * dstStride;
            const std::size_t bytes = std::min(srcBytes * s, dstStride);
            // With scale 2 and 3 source bytes, result bytes 0 to 5 take source bytes 0, 0, 1, 1,
            // 2, 2.
            for (std::size_t i = 0; i < bytes; ++i) first[i] = from[i / s];
            // Only the first row of each group is computed; the other s - 1 are copies of it,
            // cleared tail included.
            for (std::size_t j = 1; j < s; ++j) std::memcpy(first + j * dstStride, first, dstStride);
        }
    } else {
        const std::size_t bytes = std::min<std::size_t>(static_cast<std::size_t>(target.Width()), dstStride);
        for (std::size_t k = 0; k < static_cast<std::size_t>(target.Height()); ++k) {
            const BYTE* from = bitsSrc + k * s * srcStride;
            BYTE* to = rows + k * dstStride;
            // With width 7 and scale 3 the target is 2 wide and takes bytes 0 and 3; the
            // incomplete group at the end is dropped.
            for (std::size_t i = 0; i < bytes && i * s < srcStride; ++i) to[i] = from[i * s];
        }
    }
}

}  // namespace

HRESULT CImageScalePart::Scale(IImage* DibSrc, int nScaleArg, bool enlarge, bool bytes) {
    CScaleSource facts;
    HRESULT hr = facts.Read(Dib().Image(), DibSrc);
    RETURN_IF_FAILED(hr);
    if (nScaleArg <= 0)
        return E_INVALIDARG;
    const long long nScale = nScaleArg;  // products in 64 bits: a size that does not fit is refused
    const int clrtype = facts.clrtype;
    const WORD cPE = facts.cPE;
    const COLORREF* arrPE = facts.arrPE.get();
    const SIZE sizeSrc = facts.sizeSrc;
    BITMAPINFOHEADER* pBmi = nullptr;
    BYTE* bitsSrc = nullptr;
    // Asked after Read, because DibSrc may by then name the copy instead of the emptied target.
    if (bytes) {
        hr = CANT_HR(DibSrc->GetInfo((PIMGINFO*)&pBmi));
        if (SUCCEEDED(hr))
            hr = CANT_HR(DibSrc->GetBits(&bitsSrc));
        RETURN_IF_FAILED(hr);
    }
    // A side shorter than the factor would vanish: 1000 x 5 reduced by 10 would be 100 x 0.
    if (!enlarge && (sizeSrc.cx / nScale == 0 || sizeSrc.cy / nScale == 0))
        return E_INVALIDARG;
    // The two enlarging branches create the same size and differ only in the text given to the
    // failure report. A side of 50000 enlarged by 50000 is 2500000000, too large for 32 bits, and
    // is refused through CSize.
    if (enlarge && !bytes)
        hr = CANT_HR_AS("Create(clrtype, CSize( sizeSrc.cx * nScale, sizeSrc.cy * nScale ) , cPE, arrPE)",
                        Create(clrtype, CSize(sizeSrc.cx * nScale, sizeSrc.cy * nScale), cPE, arrPE));
    else if (enlarge)
        hr = CANT_HR_AS("Create( clrtype, CSize( sizeSrc.cx * nScale, sizeSrc.cy * nScale ), cPE, arrPE)",
                        Create(clrtype, CSize(sizeSrc.cx * nScale, sizeSrc.cy * nScale), cPE, arrPE));
    else
        hr = CANT_HR_AS("Create( clrtype, CSize( sizeSrc.cx / nScale, sizeSrc.cy / nScale ), cPE, arrPE)",
                        Create(clrtype, CSize(sizeSrc.cx / nScale, sizeSrc.cy / nScale), cPE, arrPE));
    RETURN_IF_FAILED(hr);
    if (bytes) {
        MoveBytes(*pBmi, bitsSrc, Dib().State(), nScale, enlarge);
        return S_OK;
    }
    CInterfacePtr<IImageValues> src;
    hr = QueryValues(DibSrc, &src);
    RETURN_IF_FAILED(hr);
    IImageValues* own = Dib().Values();
    // An int is enough from here on: the enlarged size has passed Create, so n * s + j stays below
    // a height that fits 32 bits.
    const int s = nScaleArg;
    try {
        std::vector<int> in(static_cast<std::size_t>(sizeSrc.cx));
        if (enlarge) {
            std::vector<int> out(static_cast<std::size_t>(sizeSrc.cx) * s);
            for (int n = sizeSrc.cy - 1; n >= 0; --n) {
                src->GetValueRowAll(n, in.data());
                for (std::size_t x = 0; x < out.size(); ++x) out[x] = in[x / static_cast<std::size_t>(s)];
                for (int j = 0; j < s; ++j) own->SetValueRowAll(n * s + j, out.data());
            }
        } else {
            const int w = sizeSrc.cx / s, h = sizeSrc.cy / s;
            std::vector<int> out(static_cast<std::size_t>(w));
            for (int y = h - 1; y >= 0; --y) {
                // Takes the first line of each group of s, and below the first pixel of each group
                // in it; nothing is averaged.
                src->GetValueRowAll(y * s, in.data());
                for (int x = 0; x < w; ++x)
                    out[static_cast<std::size_t>(x)] = in[static_cast<std::size_t>(x) * s];
                own->SetValueRowAll(y, out.data());
            }
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
