// Test main shared by every test binary: private XDG folders, headless Qt, then GoogleTest.
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sanitizer_options.h"
#include "tests/common/test_env.h"

#if defined(TENDRIL_SANITIZED)
// The system's Qt and font libraries are not built with the sanitizers: ThreadSanitizer cannot see the
// locks inside them (their thread pools paint and convert images), and the font library keeps a few
// blocks until exit. Reports from inside them are not ours; everything reached from our code still is.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so\nrace:libQt6Gui.so\nrace:libQt6Widgets.so\ncalled_from_lib:libQt6Gui.so.6\n";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

int main(int argc, char** argv) {
    const std::string& root = testenv::PrivateRoot();
    std::filesystem::create_directories(root + "/data");
    std::filesystem::create_directories(root + "/config");
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    // No machine-wide class registration of the computer the tests run on reaches them.
    setenv("XDG_DATA_DIRS", (root + "/data-dirs").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    if (!std::getenv("TENDRIL_KEEP_TEST_FILES"))
        std::filesystem::remove_all(root, ignored);
    return result;
}
