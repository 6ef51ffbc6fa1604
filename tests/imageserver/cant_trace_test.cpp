// The failures the server reports name the failed call exactly as the trace convention wants it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "imageserver/server/exports.h"
#include "platform/debug_output.h"
#include "platform/registry.h"
#include "support/trace.h"
#include "tests/common/test_env.h"
#include "tests/imageserver/orv_test_object.h"

using orvtest::NewImage;
using orvtest::Query;

namespace {

// A call that must fail, with the trace text it must leave behind.
struct Reported {
    const char* name;
    // Runs the whole scenario, including building its objects, so that their trace output is
    // collected as well.
    std::function<void()> fail;
    std::vector<std::string> messages;  // in the order they must appear
};

// Collects the trace in a string for the length of one test, by taking the place of the debug
// output function.
class CantReports : public testing::TestWithParam<Reported> {
  protected:
    void SetUp() override {
        SetTraceMode(TRACE_DEBUGGER);
        // The lambda holds this fixture's address, so it must not stay installed after the test;
        // the function it replaces is kept for TearDown.
        m_previous = SetDebugOutputFunction([this](const char* text) { m_output += text; });
    }
    void TearDown() override {
        SetDebugOutputFunction(m_previous);
        SetTraceMode(TRACE_NONE);
    }
    // Pieces are appended as they arrive, so a message may come in several calls and still be
    // found.
    std::string m_output;
    DebugOutputFunction m_previous;
};

TEST_P(CantReports, NameTheFailedCall) {
    GetParam().fail();
    std::size_t at = 0;
    for (const std::string& message : GetParam().messages) {
        // Each search starts where the previous message was found, which checks the order while
        // allowing other text in between.
        at = m_output.find(message, at);
        ASSERT_NE(at, std::string::npos) << message << "\nin:\n" << m_output;
    }
}

// Column 5 lies outside a 2-pixel row. The failure is reported at two levels, the inner
// GetValueRow first and then the GetValue that called it.
void GetColorOutside() {
    auto image = NewImage();
    image->Create(24, {2, 2}, 0, nullptr);
    COLORREF clr = 0;
    Query<IImageValues>(image.get(), IID_IImageValues)->GetColor(&clr, 5, 0);
}

void GetColorPastTheTable() {
    const COLORREF one[1] = {RGB(1, 2, 3)};
    auto image = NewImage();
    image->Create(8, {2, 2}, 1, one);
    auto values = Query<IImageValues>(image.get(), IID_IImageValues);
    // The table has only entry 0. The value 9 fits in 8 bits and is stored, so reading it back
    // works and it is the step from value to colour that fails.
    values->SetValue(0, 0, 9);
    COLORREF clr = 0;
    values->GetColor(&clr, 0, 0);
}

// The image itself has a bitmap, so the failure has to come from asking the empty source for its
// depth.
void CompatibleWithEmpty() {
    auto image = NewImage();
    auto empty = NewImage();
    image->Create(8, {2, 2}, 0, nullptr);
    image->IsCompatible(empty.get());
}

// A registry file that does not parse is never overwritten: registration fails at its first write.
void RegisterIntoABrokenStore() {
    const std::filesystem::path file = RegistryFilePath();
    std::filesystem::create_directories(file.parent_path());
    // ASSERT leaves only this function, not the test that calls it; it also requires the void
    // return type.
    ASSERT_TRUE(testenv::WriteFile(file.string(), "this is not a registry file\n"));
    EXPECT_EQ(DllRegisterServer(), E_FAIL);
    // The text must be unchanged byte for byte, which shows that the failed registration did not
    // rewrite the file.
    EXPECT_EQ(testenv::ReadFile(file.string()), "this is not a registry file\n");
    // Removed so that later tests in the same process do not meet the broken file.
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CantReports,
    testing::Values(
        Reported{"GetColorOutside",
                 GetColorOutside,
                 {"Can't GetValueRow( y, &value, x, x + 1) !", "Can't GetValue(&val, x, y) !"}},
        Reported{"GetColorPastTheTable", GetColorPastTheTable, {"Can't ColorOnValue(&clr, val) !"}},
        Reported{"IsCompatibleWithAnEmptySource",
                 CompatibleWithEmpty,
                 {"Can't imgSrc->GetDepthColor(&clrdepth) !"}},
        Reported{"RegistrationIntoABrokenStore",
                 RegisterIntoABrokenStore,
                 {"Can't ::RegisterComponent( szModule, RegValueName(), clsid, pLibid , strFriendlyName, "
                  "strVerIndProgID, strProgID ) !"}}),
    [](const testing::TestParamInfo<Reported>& info) { return std::string(info.param.name); });

}  // namespace
