/*
 * Checks that a GUID prints as braced upper-case text and parses back from bare lower-case text,
 * and that malformed text is refused without touching the output.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "platform/com.h"
#include "platform/guid.h"

TEST(Guid, RegistryFormRoundTrips) {
    const GUID g = {0x6d2f4b80, 0x5e21, 0x4b7a, {0x8c, 0x3d, 0x2f, 0x9a, 0x61, 0xe0, 0x4d, 0x7b}};
    EXPECT_EQ(GuidToString(g), "{6D2F4B80-5E21-4B7A-8C3D-2F9A61E04D7B}");
    GUID back{};
    ASSERT_TRUE(GuidFromString("6d2f4b80-5e21-4b7a-8c3d-2f9a61e04d7b", &back));
    EXPECT_EQ(back, g);
    // The last group is one digit short here; below it has its full length but an X among the
    // digits.
    EXPECT_FALSE(GuidFromString("{6D2F4B80-5E21-4B7A-8C3D-2F9A61E04D7}", &back));
    EXPECT_FALSE(GuidFromString("{6D2F4B80-5E21-4B7A-8C3D-2F9A61E04DXB}", &back));
    // Dashes beside the four of the form, which once shifted the digits into 15 bytes and a 16th unread.
    EXPECT_FALSE(GuidFromString("00-00-00-0000-0000-0000-000000000000", &back));
    EXPECT_EQ(back, g);

    char* text = nullptr;
    ASSERT_EQ(StringFromCLSID(g, &text), S_OK);
    EXPECT_STREQ(text, "{6D2F4B80-5E21-4B7A-8C3D-2F9A61E04D7B}");
    CoTaskMemFree(text);
    EXPECT_EQ(StringFromCLSID(g, nullptr), E_INVALIDARG);
}
