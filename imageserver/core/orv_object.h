// COrvObject: what every interface part sees of the image object OrvDib (server/orv_dib.h), whose
// parts it does not know. It is the object's non-delegating identity and holds:
//   State()     the stored bitmap: header, colour table, rows, palette object and geometry
//   Image() ... Mask()   the object's own interface pointers (no reference is taken)
// Every part's pixel work goes through Values(), the object's own IImageValues.
#pragma once

#include "imageserver/core/dib_state.h"
#include "imageserver/core/orv_unknown.h"
#include "imageserver/interfaces/orv_interfaces.h"

class COrvObject : public COrvUnknown {
  public:
    // The object's eight interfaces, as its parts implement them.
    struct SInterfaces {
        IImage* image;
        IImageDraw* draw;
        IImageConvert* convert;
        IImageValues* values;
        IImageColors* colors;
        IImageScale* scale;
        IImageFilter* filter;
        IImageMask* mask;
    };

    // A new image object (count 1) aggregated into outer when outer is not null, handed out as its
    // non-delegating unknown; E_FAIL when it cannot be made. Defined with the whole object.
    static HRESULT CreateObject(IUnknown* outer, IUnknown** object);

    // The object behind an IImage of this server, or null for any other implementation. The server
    // reads a source's stored bitmap directly only through this.
    static COrvObject* FromImage(IImage* image) { return dynamic_cast<COrvObject*>(image); }

    CDibState& State() { return m_state; }
    const CDibState& State() const { return m_state; }

    IImage* Image() const { return m_interfaces.image; }
    IImageDraw* Draw() const { return m_interfaces.draw; }
    IImageConvert* Convert() const { return m_interfaces.convert; }
    IImageValues* Values() const { return m_interfaces.values; }
    IImageColors* Colors() const { return m_interfaces.colors; }
    IImageScale* Scale() const { return m_interfaces.scale; }
    IImageFilter* Filter() const { return m_interfaces.filter; }
    IImageMask* Mask() const { return m_interfaces.mask; }

  protected:
    COrvObject(IUnknown* outer, const SInterfaces& interfaces)
        : COrvUnknown(outer), m_interfaces(interfaces) {}
    ~COrvObject() override = default;

  private:
    IUnknown* FindInterface(REFIID riid) final;

    SInterfaces m_interfaces;
    CDibState m_state;
};
