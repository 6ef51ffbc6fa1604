// String lists in a settings store: count under the key, items under "key 0", "key 1", ...
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "document/settings_ini_store.h"
#include "document/settings_string_list.h"
#include "tests/common/test_env.h"
#include "tests/support/trace_capture.h"

namespace {

// A store in memory whose writes start failing after a given number of them.
class CFailingStore final : public CSettingsStore {
  public:
    // The argument counts writes of both kinds together, so 2 lets a list store its count and one
    // item before the next write is refused.
    explicit CFailingStore(int writesAllowed) : m_writesAllowed(writesAllowed) {}
    void ReadString(const std::string& key, std::string& value) override { value = GetString(key, value); }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        const auto found = values.find(key);
        return found == values.end() ? fallback : found->second;
    }
    bool WriteString(const std::string& key, const std::string& value) override {
        // The budget is spent before the map is touched, so a refused write leaves no key behind
        // and the values can be compared exactly afterwards.
        if (m_writesAllowed-- <= 0)
            return false;
        values[key] = value;
        return true;
    }
    std::int32_t ReadInt(const std::string& key, std::int32_t& value) override {
        // A missing key assigns the caller's own value back to it, so what was passed in doubles
        // as the fallback.
        return value = GetInt(key, value);
    }
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) override {
        const auto found = values.find(key);
        // std::stoi throws on text that does not start with a number, so a key read as an integer
        // has to be seeded with digits.
        return found == values.end() ? fallback : std::stoi(found->second);
    }
    bool WriteInt(const std::string& key, std::int32_t value) override {
        // Going through WriteString keeps numbers as text and charges them to the same budget as
        // strings.
        return WriteString(key, std::to_string(value));
    }
    bool GetKeys(CStringList& keys) override {
        keys.clear();
        for (const auto& [key, value] : values) keys.push_back(key);
        return true;
    }

    std::map<std::string, std::string> values;

  private:
    int m_writesAllowed;
};

using StringList = TraceCapture;

TEST_F(StringList, WritesCountAndItemsAndReadsThemBack) {
    const std::string path = testenv::MakeTempDir("list") + "/list.tdl";
    CIniSettingsStore store(path);
    ASSERT_TRUE(WriteStringList(store, "Recent", {"one", "two", "three", "four"}));
    // The shorter list overwrites the count and the first two items only. Items 2 and 3 of the
    // first list stay in the file, which the expected text below shows.
    ASSERT_TRUE(WriteStringList(store, "Recent", {"a", "b"}));
    EXPECT_EQ(testenv::ReadFile(path),
              "[Main]\nRecent=2\nRecent 0=a\nRecent 1=b\nRecent 2=three\nRecent 3=four\n");

    // The list starts filled so that a read that appended instead of replacing would show up.
    CStringList list = {"stale"};
    ASSERT_TRUE(ReadStringList(store, "Recent", list));
    EXPECT_EQ(list, (CStringList{"a", "b"}));  // the count bounds the read
}

TEST_F(StringList, ReadStopsAtFirstGapAndMatchesKeysExactly) {
    CFailingStore store(100);
    // The count promises three items, but "l 1" differs from "L 1" in case. Index 1 is therefore
    // missing and the read ends after "x", still successfully, without reaching "L 2".
    store.values = {{"L", "3"}, {"L 0", "x"}, {"l 1", "case"}, {"L 2", "after gap"}};
    CStringList list;
    ASSERT_TRUE(ReadStringList(store, "L", list));
    EXPECT_EQ(list, (CStringList{"x"}));
}

TEST_F(StringList, AFailedWriteIsTracedAndStopsTheList) {
    SetTraceMode(TRACE_DEBUGGER);
    CFailingStore noCount(0);
    EXPECT_FALSE(WriteStringList(noCount, "L", {"x"}));
    // Two writes pass: the count "3" and "L 0". The write of "L 1" fails, and "z" is not tried.
    CFailingStore secondItemFails(2);
    EXPECT_FALSE(WriteStringList(secondItemFails, "L", {"x", "y", "z"}));
    EXPECT_EQ(secondItemFails.values, (std::map<std::string, std::string>{{"L", "3"}, {"L 0", "x"}}));

    // One trace for each failed call: the first names the count write, the second the item write.
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_NE(outputs[0].find("Can't WriteInt(szTemplEntry, strs.GetCount()) !"), std::string::npos)
        << outputs[0];
    EXPECT_NE(outputs[1].find("Can't WriteStr( COrvString(strTemplEntry, idx ), strs.GetAt(p)) !"),
              std::string::npos)
        << outputs[1];
}

}  // namespace
