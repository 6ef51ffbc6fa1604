// Test main shared by every test binary: private XDG folders, headless Qt, then GoogleTest.
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/common/test_env.h"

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
