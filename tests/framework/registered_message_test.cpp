/*
 * Checks that a name registered twice keeps its event type, within Qt's user range, and another
 * name differs.
 */
#include "framework/registered_message.h"

#include <gtest/gtest.h>

TEST(RegisteredMessageTest, SameNameSameTypeOtherNameOtherType) {
    const QEvent::Type build = RegisterWindowMessage("Tendril Build");
    EXPECT_GE(build, QEvent::User);
    EXPECT_EQ(RegisterWindowMessage("Tendril Build"), build);
    EXPECT_NE(RegisterWindowMessage("Tendril Other"), build);
}
