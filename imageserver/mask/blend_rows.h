// The per-pixel rules of pasting with an alpha factor, on rows of colours. Each channel is a signed
// integer; the result keeps the low 8 bits of each channel.
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace orv {

// (L x s + (256 - L) x d) >> 8 with L = alpha x 256 truncated; alpha lies in 0..1.
void BlendRow(COLORREF* target, const COLORREF* source, int count, double alpha);

// d + floor((s - d) x f) with f = m x alpha / 255, m the red channel of the mask colour.
void BlendMaskedRow(COLORREF* target, const COLORREF* source, const COLORREF* mask, int count, double alpha);

// d + floor((s - d) x alpha) where the source colour differs from key; other pixels stay.
void BlendTransparentRow(COLORREF* target, const COLORREF* source, int count, double alpha, COLORREF key);

}  // namespace orv

namespace orv {

// BlendRow on stored bytes: (L x s + (256 - L) x d) >> 8 for each of count bytes.
void BlendBytes(BYTE* target, const BYTE* source, std::size_t count, double alpha);

}  // namespace orv
