/*
 * Checks the text form of a window placement, then the frame's use of it through the settings: the
 * default on a first start or after malformed text, and the stored place otherwise. Frames are
 * opened and closed in turn, so each one sees only what its predecessor stored.
 */
#include "shell/layout_keeper.h"
#include "shell/window_placement.h"
#include "tests/shell/shell_fixture.h"

using LayoutKeeperTest = ShellTest;

TEST(WindowPlacementTest, RoundTripsAndReadsOnlyElevenNumbersOf44) {
    EXPECT_EQ(PlacementToText(WindowPlacement{}), "44 0 1 0 0 0 0 50 50 450 400 ");
    const WindowPlacement maximised{44, 0, 3, 0, 0, -8, -8, 10, 20, 610, 520};
    EXPECT_EQ(PlacementToText(maximised), "44 0 3 0 0 -8 -8 10 20 610 520 ");
    EXPECT_EQ(PlacementFromText(PlacementToText(maximised)), maximised);
    // Any white space separates the numbers, as in a text edited by hand.
    EXPECT_EQ(PlacementFromText("44\t0 3  0 0\n-8 -8 10 20 610 520"), maximised);
    // The cases are empty or short text, ten numbers, twelve, a first number other than 44, a
    // letter, a value beyond 32 bits and a negative second number.
    for (const char* malformed :
         {"", "0 ", "44 0 1 0 0 0 0 50 50 450", "44 0 1 0 0 0 0 50 50 450 400 7",
          "40 0 1 0 0 0 0 50 50 450 400 ", "44 0 x 0 0 0 0 50 50 450 400 ",
          "44 0 1 0 0 0 0 50 50 450 99999999999 ", "44 -1 1 0 0 0 0 50 50 450 400 "}) {
        SCOPED_TRACE(malformed);
        EXPECT_FALSE(PlacementFromText(malformed).has_value());
    }
}

TEST_F(LayoutKeeperTest, FirstStartOpensAtTheDefaultPlace) {
    FrameUnderTest f;
    // The last four numbers are edges, not sizes: 50 50 450 400 gives a width of 400 and a height
    // of 350.
    EXPECT_EQ(f.frame.geometry(), QRect(50, 50, 400, 350));
    EXPECT_FALSE(f.frame.isMaximized());
}

TEST_F(LayoutKeeperTest, AMalformedStoredLayoutGivesTheDefault) {
    // Five numbers of eleven: the whole text is rejected, so its 10 and 20 are not used either.
    AppSettings().setValue("Layout/Vantor Tendril", "44 0 1 10 20");
    FrameUnderTest f;
    EXPECT_EQ(f.frame.geometry(), QRect(50, 50, 400, 350));
}

TEST_F(LayoutKeeperTest, PlacementIsStoredAndMaximisedComesBack) {
    {
        FrameUnderTest f;
        f.frame.show();
        f.frame.setGeometry(10, 20, 600, 500);
        f.frame.close();
    }
    // Right is 10 + 600 = 610 and bottom is 20 + 500 = 520.
    EXPECT_EQ(AppSettings().value("Layout/Vantor Tendril").toString(), "44 0 1 0 0 0 0 10 20 610 520 ");
    {
        FrameUnderTest f;
        EXPECT_EQ(f.frame.geometry(), QRect(10, 20, 600, 500));
        f.frame.showMaximized();
        f.frame.close();
    }
    // The third number turns from 1 to 3 for maximised, while the edges stay those of the normal
    // window, so it can return to them later.
    EXPECT_EQ(AppSettings().value("Layout/Vantor Tendril").toString(), "44 0 3 0 0 0 0 10 20 610 520 ");
    FrameUnderTest f;
    // The maximised state is checked only once the frame has been shown.
    f.frame.show();
    EXPECT_TRUE(f.frame.isMaximized());
    EXPECT_EQ(f.frame.normalGeometry(), QRect(10, 20, 600, 500));
}
