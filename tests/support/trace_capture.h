// Captures the debugger output and puts the trace state back to its start-up values afterwards.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/debug_output.h"
#include "support/trace.h"

// The text with every time stamp ("HH:MM:SS DD.MM.YYYY") replaced by "T", so records compare exactly.
inline std::string MaskStamps(std::string_view text) {
    constexpr std::string_view shape = "00:00:00 00.00.0000";
    auto stampAt = [&](std::size_t at) {
        if (text.size() - at < shape.size())
            return false;
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const bool digit = std::isdigit(static_cast<unsigned char>(text[at + i])) != 0;
            if (shape[i] == '0' ? !digit : text[at + i] != shape[i])
                return false;
        }
        return true;
    };
    std::string masked;
    for (std::size_t at = 0; at < text.size();) {
        if (stampAt(at)) {
            masked += 'T';
            at += shape.size();
        } else {
            masked += text[at++];
        }
    }
    return masked;
}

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
