// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/FileBundle.h"

namespace spotfive {
namespace {

// Checks that packing and unpacking a bundle undo each other, and that unpacking refuses cut or
// damaged bytes with an exact message. Expected bytes are put together by hand: the mark SPB1, a
// part count, then for each part a name length, the name, a data length and the data. Length gives
// each number as four bytes, lowest first, so 1 becomes 01 00 00 00.
std::string Length(uint32_t n) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
    return out;
}

TEST(FileBundle, PartsComeBackAsTheyWentWithTheirBytesWhole) {
    std::string picture;
    // Longer than 65535 bytes, so a length kept in only two bytes would lose data here.
    for (int i = 0; i < 70000; ++i) picture += static_cast<char>(i * 7 % 256);  // NULs too
    const FileBundle bundle{{"job", "make"},
                            {"file:level_201_a.jpg", picture},
                            {"empty", ""},
                            {"", "a part with no name"}};
    EXPECT_EQ(UnpackBundle(PackBundle(bundle)), bundle);
    EXPECT_TRUE(UnpackBundle(PackBundle({})).empty());
    EXPECT_EQ(PackBundle({{"id", "7"}}), "SPB1" + Length(1) + Length(2) + "id" + Length(1) + "7");
}

TEST(FileBundle, EveryCutOfABundleIsRefusedSayingWhere) {
    const std::string whole = PackBundle({{"id", "201"}, {"file:level_201.made", "theme farm\n"}});
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(UnpackBundle(whole.substr(0, size)), std::runtime_error) << size << " bytes";
    try {
        // The expected message shows that file:level_201.made is written before id, though listed
        // after it. Its name starts at byte 12 (4 mark, 4 count, 4 name length), and the cut at 14
        // leaves 2 of its 19 characters.
        UnpackBundle(whole.substr(0, 14));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the bundle ends inside a name (byte 12 of 14)");
    }
}

TEST(FileBundle, DamagedBundlesAreRefusedWithWhatIsWrong) {
    // The lengths of 0xFFFFFFFF must end in the ordinary "ends inside" message, with no wrap-round
    // when they are added to the position.
    const struct {
        std::string bytes;
        const char* error;
    } cases[] = {
        {"PNG!" + Length(0), "not a bundle (it does not start with SPB1)"},
        {PackBundle({{"id", "1"}}) + "x", "the bundle goes on past its last part"},
        {"SPB1" + Length(2) + Length(2) + "id" + Length(1) + "1" + Length(2) + "id" + Length(0),
         "the bundle has two parts id"},
        {"SPB1" + Length(1) + Length(0xFFFFFFFF) + "id",
         "the bundle ends inside a name (byte 12 of 14)"},
        {"SPB1" + Length(0xFFFFFFFF), "the bundle ends inside a name's length (byte 8 of 8)"},
    };
    for (const auto& c : cases) {
        try {
            UnpackBundle(c.bytes);
            // Unlike FAIL, this does not return from the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.error;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

}  // namespace
}  // namespace spotfive
