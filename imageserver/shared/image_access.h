// Small helpers the processing interfaces share when they read another image: an owning interface
// reference (the platform's holder), the task-allocated palette array, and a scratch image object of
// this server.
#pragma once

#include "imageserver/interfaces/i_image.h"
#include "imageserver/interfaces/i_image_values.h"
#include "platform/com.h"
#include "platform/interface_ptr.h"

// One counted reference, released when the holder goes.
template <class Interface>
using COrvRef = CInterfacePtr<Interface>;

// Frees a task-allocated array (as GetPalette hands out) held in a caller's variable when the guard
// goes, whatever the variable holds by then.
class CTaskMemGuard {
  public:
    explicit CTaskMemGuard(COLORREF*& array) : m_array(array) {}
    CTaskMemGuard(const CTaskMemGuard&) = delete;
    CTaskMemGuard& operator=(const CTaskMemGuard&) = delete;
    ~CTaskMemGuard() { CoTaskMemFree(m_array); }

  private:
    COLORREF*& m_array;
};

// The pixel access of an image (QueryInterface); E_NOINTERFACE for objects without one.
HRESULT QueryValues(IImage* image, COrvRef<IImageValues>* values);

// A new, empty image object of this server, with its IImage.
HRESULT CreateScratchImage(COrvRef<IImage>* image);

// An operation that empties its target before reading its source would lose a source that is the
// target itself: such a source is replaced by a copy held in copy (other sources stay as they are).
HRESULT SourceApartFromTarget(IImage* target, IImage*& src, COrvRef<IImage>* copy);

// True when image is an object that holds an image (a null pointer holds none).
inline bool HoldsImage(IImage* image) {
    return image != nullptr && image->IsCreated() != 0;
}
