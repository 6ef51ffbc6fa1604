// Captures the debugger output and puts the trace state back to its start-up values afterwards.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/debug_output.h"
#include "support/trace.h"

class TraceCapture : public testing::Test {
  protected:
    void SetUp() override {
        m_previous = SetDebugOutputFunction([this](const char* text) { outputs.emplace_back(text); });
    }
    void TearDown() override {
        SetTraceMode(TRACE_NONE);
        SetTraceNames("No Initialized", "");
        SetTraceLevel(2);
        SetDebugOutputFunction(m_previous);
    }

    std::vector<std::string> outputs;

  private:
    DebugOutputFunction m_previous;
};
