// Installs a small string table and a capturing message box for one test, and removes them afterwards.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "platform/string_resources.h"

// Replaces the string lookup and the message box while a test runs. The lookup reads strings at
// each call, so a test may fill it after SetUp; a box is noted in shown and returns answer. Both
// functions hold this, so TearDown must run before the fixture goes, and an override has to call
// it.
class StringTableFixture : public testing::Test {
  protected:
    struct Shown {
        std::string text;
        UINT type;
    };

    void SetUp() override {
        m_previousTable = SetStringTable([this](UINT id, std::string& text) {
            const auto found = strings.find(id);
            // An unknown id leaves the caller's text as it was.
            if (found == strings.end())
                return false;
            text = found->second;
            return true;
        });
        m_previousBox = SetMessageBoxFunction([this](const char* text, UINT type, UINT) {
            shown.push_back({text, type});
            return answer;
        });
    }
    void TearDown() override {
        SetStringTable(m_previousTable);
        SetMessageBoxFunction(m_previousBox);
    }

    std::map<UINT, std::string> strings;
    std::vector<Shown> shown;
    int answer = IDOK;

  private:
    StringTableLookup m_previousTable;
    MessageBoxFunction m_previousBox;
};
