// The interface and identifiers of the small component library the runtime's tests load.
#pragma once

#include "platform/unknown.h"

struct ICounter : IUnknown {
    virtual HRESULT Add(LONG amount) = 0;
    virtual LONG Total() = 0;

  protected:
    ~ICounter() = default;
};

inline constexpr CLSID CLSID_TestCounter = {
    0x2c4e6a80, 0x1b3d, 0x4f57, {0x9a, 0x0c, 0x1e, 0x2d, 0x3c, 0x4b, 0x5a, 0x69}};
inline constexpr IID IID_ICounter = {
    0x2c4e6a81, 0x1b3d, 0x4f57, {0x9a, 0x0c, 0x1e, 0x2d, 0x3c, 0x4b, 0x5a, 0x69}};

// Exported by the library besides DllGetClassObject: the number of counters alive.
using LiveCountersFn = LONG (*)();
