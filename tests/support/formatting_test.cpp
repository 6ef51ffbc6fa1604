/*
 * Checks the text helpers: splitting a list of zero-terminated strings, formatting into a limited
 * buffer, and reading a stream's text without consuming it.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/formatting.h"

namespace {

TEST(SplitMultiString, AddsEachStringUpToTheEmptyOne) {
    struct Case {
        std::string list;  // with its zero bytes
        CStringList expected;
    };
    // Lengths are given because the zeros would otherwise end the literals. An empty string ends
    // the list, so "two" is never reached.
    const Case cases[] = {
        {std::string("a\0bc\0\0", 6), {"a", "bc"}},
        {std::string("\0\0", 2), {}},
        {std::string("\0x\0\0", 4), {}},
        {std::string("one\0\0two\0\0", 10), {"one"}},
    };
    for (const Case& c : cases) {
        CStringList out = {"stale"};
        EXPECT_EQ(SplitMultiString(c.list.data(), out), static_cast<int>(c.expected.size()));
        EXPECT_EQ(out, c.expected);
    }
    CStringList out = {"stale"};
    EXPECT_EQ(SplitMultiString(nullptr, out), 0);
    EXPECT_TRUE(out.empty());
}

TEST(FormatString, FormatsAndCutsAtTheBufferSize) {
    EXPECT_EQ(FormatString("%s=%d", "steps", 4), "steps=4");
    // 2.25 is an exact tie in binary and rounds to the even digit, 2.2.
    EXPECT_EQ(FormatStdString("%05.1f", 2.25), "002.2");
    const std::string huge(70000, 'h');
    EXPECT_EQ(FormatString("%s", huge.c_str()).size(), 65535u);
    EXPECT_EQ(FormatStdString("%s", huge.c_str()).size(), 65535u);
}

TEST(StreamToString, TakesTheTextUpToAZeroAndLeavesTheStream) {
    std::ostringstream scene;
    scene << "#VRML V2.0 utf8\n" << 42;
    EXPECT_EQ(StreamToString(scene), "#VRML V2.0 utf8\n42");
    scene << '\0' << "hidden";
    EXPECT_EQ(StreamToString(scene), "#VRML V2.0 utf8\n42");
    // 18 visible characters, the zero and "hidden" make 25.
    EXPECT_EQ(scene.str().size(), 25u);
}

}  // namespace
