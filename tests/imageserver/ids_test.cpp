/*
 * Pins the order of the identifier table through the text form of each entry, then checks that
 * named identifiers refer to entries of that same table.
 */
#include <gtest/gtest.h>

#include "imageserver/ids/orv_ids.h"

namespace {

TEST(OrvIds, TableHoldsTheTenIdentifiersInOrder) {
    const char* expected[kOrvIdCount] = {
        "{3A5C7E91-5E21-4B7A-8C3D-2F9A61E04D7B}", "{6D2F4B80-5E21-4B7A-8C3D-2F9A61E04D7B}",
        "{1B9E3C57-5E21-4B7A-8C3D-2F9A61E04D7B}", "{8F4A2D16-5E21-4B7A-8C3D-2F9A61E04D7B}",
        "{4E7B9A23-5E21-4B7A-8C3D-2F9A61E04D7B}", "{9C1D5F68-5E21-4B7A-8C3D-2F9A61E04D7B}",
        "{2A8E6B34-5E21-4B7A-8C3D-2F9A61E04D7B}", "{7F3C1E95-5E21-4B7A-8C3D-2F9A61E04D7B}",
        "{5B6D8A12-5E21-4B7A-8C3D-2F9A61E04D7B}", "{0E9F7C46-5E21-4B7A-8C3D-2F9A61E04D7B}",
    };
    for (int i = 0; i < kOrvIdCount; ++i) EXPECT_EQ(GuidToString(kOrvIds[i]), expected[i]) << i;
}

TEST(OrvIds, NamesAreViewsOfTheTable) {
    // Addresses are compared, not contents, so a separate copy holding the same bytes would fail.
    EXPECT_EQ(&CLSID_OrvDib, &kOrvIds[1]);
    EXPECT_EQ(&IID_IImage, &kOrvIds[2]);
    EXPECT_EQ(&IID_IImageMask, &kOrvIds[9]);
}

}  // namespace
