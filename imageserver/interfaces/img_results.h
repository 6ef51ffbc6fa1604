// Result codes of the image server, beside the platform's standard ones.
#pragma once

#include "platform/types.h"

inline constexpr HRESULT IMG_E_EMPTY = MakeHresult(0x80040100);      // the object holds no image
inline constexpr HRESULT IMG_E_NOIMAGE = MakeHresult(0x80040101);    // a source or edited image holds none
inline constexpr HRESULT IMG_E_NOTPACKED = MakeHresult(0x80040102);  // header and rows are separate blocks
inline constexpr HRESULT IMG_E_DEPTH = MakeHresult(0x80040103);      // depth not handled by the operation
inline constexpr HRESULT IMG_E_INDEX = MakeHresult(0x80040104);      // palette index out of range
inline constexpr HRESULT IMG_E_RANGE = MakeHresult(0x80040105);      // coordinate out of range
inline constexpr HRESULT IMG_E_PARAM = MakeHresult(0x80040106);      // numeric parameter out of range
