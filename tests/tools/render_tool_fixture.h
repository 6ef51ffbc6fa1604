// A test of tendril-render run as a user runs it: the real image server registered into the private
// store, and a fresh folder of the test's own for documents and outputs.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/test_env.h"
#include "tests/document/image_server.h"
#include "tests/tools/run_process.h"

class RenderToolFixture : public testing::Test {
  protected:
    // `hint` names the test's folder.
    explicit RenderToolFixture(std::string hint) : m_hint(std::move(hint)) {}

    void SetUp() override {
        ASSERT_TRUE(RegisterImageServerOnce()) << ORVIMAGE_MODULE_PATH;
        folder = testenv::MakeTempDir(m_hint);
    }

    ProcessResult Render(std::vector<std::string> arguments,
                         const std::map<std::string, std::string>& environment = {}) {
        arguments.insert(arguments.begin(), TENDRIL_RENDER_PATH);
        return RunProcess(arguments, environment);
    }

    // Writes a document of the given bytes into the test's folder and returns its path.
    std::string Document(const std::string& name, const std::string& bytes) {
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(testenv::WriteFile(path, bytes));
        return path;
    }

    std::string folder;

  private:
    std::string m_hint;
};
