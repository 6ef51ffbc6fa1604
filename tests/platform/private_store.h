// A test fixture that points the registry store at a folder of the test's own.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/common/test_env.h"

class PrivateStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        m_oldDataHome = old ? old : "";
        m_dataHome = testenv::MakeTempDir("store");
        setenv("XDG_DATA_HOME", m_dataHome.c_str(), 1);
    }
    void TearDown() override { setenv("XDG_DATA_HOME", m_oldDataHome.c_str(), 1); }

    std::string StorePath() const { return m_dataHome + "/tendril/registry.reg"; }

    std::string m_oldDataHome;
    std::string m_dataHome;
};
