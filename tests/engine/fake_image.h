// An image that answers IImage and IImageDraw and records the lines drawn into it, for the engine's
// tests and benchmarks. Only QueryInterface, AddRef, Release, GetSize and the two line calls act.
#pragma once

#include <vector>

#include "engine/build_checkpoint.h"
#include "imageserver/interfaces/i_image.h"
#include "imageserver/interfaces/i_image_draw.h"

// Both kinds of line share this record. Whole-pixel coordinates and widths fit into a double
// without loss, so the flag alone tells which call was made.
struct CRecordedLine {
    bool antialiased;
    double x1, y1, x2, y2, width;
    COLORREF colour;
};

// A test owns this object directly, usually on the stack. Reference counting is only observed
// here: it starts at 0, and reaching 0 again deletes nothing.
class CFakeImage final : public IImage, public IImageDraw {
  public:
    // With recording off the line calls keep their answers but store nothing, so a long run does
    // not grow the vector.
    explicit CFakeImage(SIZE size = {256, 256}, bool record = true) : m_size(size), m_bRecord(record) {}

    std::vector<CRecordedLine> lines;
    int queries = 0;     // successful QueryInterface calls for IImageDraw
    int references = 0;  // references handed out and not yet released
    bool refuseDraw = false;

    // IUnknown, shared by both interfaces.
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        // The two bases are separate subobjects, so each answer needs the cast to the interface
        // asked for. With refuseDraw set, the request falls through to the null pointer and
        // E_NOINTERFACE.
        if (riid == IID_IImageDraw && !refuseDraw) {
            *ppv = static_cast<IImageDraw*>(this);
            ++queries;
            ++references;
            return S_OK;
        }
        // IUnknown is reachable through both bases and would be ambiguous. Answering it by way of
        // IImage gives the same pointer each time, as COM requires for identity.
        if (riid == IID_IImage || riid == IID_IUnknown) {
            *ppv = static_cast<IImage*>(this);
            ++references;
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // One counter serves both interfaces, so a test sees the balance of all references and not
    // which interface still holds one.
    ULONG AddRef() override { return static_cast<ULONG>(++references); }
    ULONG Release() override { return static_cast<ULONG>(--references); }

    // IImage.
    HRESULT Create(int, SIZE, WORD, const COLORREF*) override { return E_NOTIMPL; }
    HRESULT CopyFrom(IImage*) override { return E_NOTIMPL; }
    HRESULT Attach(PIMGINFO, BYTE*) override { return E_NOTIMPL; }
    HRESULT AttachDib(PIMGINFO) override { return E_NOTIMPL; }
    HRESULT Detach(PIMGINFO*, BYTE**) override { return E_NOTIMPL; }
    HRESULT DetachDib(PIMGINFO*) override { return E_NOTIMPL; }
    HRESULT GetPackedDib(PIMGINFO*) override { return E_NOTIMPL; }
    HRESULT GetInfo(PIMGINFO*) override { return E_NOTIMPL; }
    HRESULT GetBits(BYTE**) override { return E_NOTIMPL; }
    BOOL IsCreated() override { return TRUE; }
    HRESULT Destroy() override { return E_NOTIMPL; }
    HRESULT GetSize(SIZE* size) override {
        *size = m_size;
        return S_OK;
    }
    HRESULT GetDepthColor(int* depth) override {
        *depth = 24;
        return S_OK;
    }
    // S_FALSE means no but passes SUCCEEDED, so a caller has to compare with S_OK. It agrees with
    // the depth of 24 given above.
    HRESULT IsPaletted() override { return S_FALSE; }
    HRESULT GetPalette(WORD*, COLORREF**) override { return E_NOTIMPL; }
    HRESULT IsCompatible(IImage*) override { return E_NOTIMPL; }

    // IImageDraw.
    HRESULT Fill(COLORREF) override { return S_OK; }
    // These calls succeed without any effect, so a test cannot tell from this image whether they
    // were made.
    HRESULT FillValue(int) override { return S_OK; }
    HRESULT FlipHorizontal() override { return S_OK; }
    HRESULT FlipVertical() override { return S_OK; }
    HRESULT Reserved1(int, int) override { return S_OK; }
    HRESULT Reserved2(int) override { return S_OK; }
    HRESULT Reserved3(int) override { return S_OK; }
    HRESULT DrawLine(int x1, int y1, int x2, int y2, int width, COLORREF clr) override {
        if (m_bRecord)
            lines.push_back({false, double(x1), double(y1), double(x2), double(y2), double(width), clr});
        // The line is already recorded when width 0 is refused, so tests can see the width that
        // was asked for.
        return width == 0 ? E_FAIL : S_OK;
    }
    HRESULT DrawLineValue(int, int, int, int, int, int) override { return S_OK; }
    HRESULT DrawLineAA(double x1, double y1, double x2, double y2, double width, COLORREF clr) override {
        if (m_bRecord)
            lines.push_back({true, x1, y1, x2, y2, width, clr});
        // No width is refused here, unlike in DrawLine, so an unsuitable antialiased width shows
        // up only in the record.
        return S_OK;
    }
    HRESULT DrawLineAAInt(int, int, int, int, double, COLORREF) override { return S_OK; }

  private:
    SIZE m_size;
    bool m_bRecord;
};

// A build that lets every pass run, or asks it to stop at a given count; it keeps what it was told.
// It asks for a checkpoint every `every` commands.
class CCountingCheckpoint final : public CBuildCheckpoint {
  public:
    explicit CCountingCheckpoint(std::int32_t stopAt = -1, std::int32_t every = 1)
        : m_stopAt(stopAt), m_every(every) {}

    bool Checkpoint(std::int32_t count) override {
        ++calls;
        last = count;
        return count != m_stopAt;
    }
    std::int32_t CommandsPerCheckpoint() const override { return m_every; }

    // When one object serves several passes, the calls add up over all of them, while the last
    // count is simply replaced.
    std::int64_t calls = 0;
    std::int32_t last = 0;

  private:
    std::int32_t m_stopAt;
    std::int32_t m_every;
};
