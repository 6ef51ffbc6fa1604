// The failure reports of the processing interfaces name the failed call exactly as written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/debug_output.h"
#include "support/trace.h"
#include "tests/imageserver/processing/test_image.h"

namespace orvtest {
namespace {

// Collects the trace records written while it lives.
class CapturedTrace {
  public:
    CapturedTrace() {
        // The mode has to be on for records to reach the output function, which is replaced next.
        // The lambda holds this object's address, so the object must stay where it is while
        // installed.
        SetTraceMode(TRACE_DEBUGGER);
        m_previous = SetDebugOutputFunction([this](const char* text) { m_text += text; });
    }
    ~CapturedTrace() {
        // The earlier output function is put back before m_text goes away. Tracing ends switched
        // off, whatever the mode was before.
        SetDebugOutputFunction(m_previous);
        SetTraceMode(TRACE_NONE);
    }
    const std::string& Text() const { return m_text; }

  private:
    std::string m_text;
    DebugOutputFunction m_previous;
};

TEST(CantMessages, FailedCreatesAreReportedAsWritten) {
    const TestImage src = TestImage::FromColours(24, {{RGB(1, 2, 3), RGB(4, 5, 6)}});
    const COLORREF entry = 0;
    struct Case {
        // The text expected between "Can't " and " !". Spaces count: the first two cases differ in
        // nothing else.
        const char* call;
        std::function<HRESULT(TestImage&)> op;
    };
    // The sizes are chosen to make Create fail: enlarging two pixels by 40000 asks for 3.2 billion
    // pixels, and 40000 x 40000 at 3 bytes each is 4.8 billion bytes. The last case fails earlier,
    // on a source that holds no image.
    const Case cases[] = {
        {"Create(clrtype, CSize( sizeSrc.cx * nScale, sizeSrc.cy * nScale ) , cPE, arrPE)",
         [&](TestImage& t) { return t.Scale()->Enlarge(src.Image(), 40000); }},
        {"Create( clrtype, CSize( sizeSrc.cx * nScale, sizeSrc.cy * nScale ), cPE, arrPE)",
         [&](TestImage& t) { return t.Scale()->EnlargeBytes(src.Image(), 40000); }},
        {"Create( clrtype, size, cPE, arrPE)",
         [&](TestImage& t) { return t.Scale()->AddBorder(src.Image(), 0, 0, 0, 0, 0x7FFFFFF0); }},
        {"Create(clrtype, sizeTgt, cPE, arrPE)",
         [&](TestImage& t) { return t.Scale()->CreateResized(src.Image(), 40000, 40000); }},
        {"Create(clrdepthTgt, size, cPaletteEntries, arrPaletteEntries)",
         [&](TestImage& t) { return t.Convert()->ConvertDepth(src.Image(), 16, 2, 0, 1, &entry); }},
        {"pImage->GetSize(&size)",
         [&](TestImage& t) { return t.Convert()->CreateColorMask(TestImage().Image(), 0, nullptr); }},
    };
    for (const Case& c : cases) {
        // The target is made before the capture starts, so the text holds only what the operation
        // itself reports.
        TestImage target;
        CapturedTrace trace;
        const HRESULT hr = c.op(target);
        EXPECT_TRUE(FAILED(hr)) << c.call;
        // A search, not an equality test, because other records may surround the expected one.
        EXPECT_NE(trace.Text().find(std::string("Can't ") + c.call + " !"), std::string::npos)
            << "expected " << c.call << " in: " << trace.Text();
    }
}

}  // namespace
}  // namespace orvtest
