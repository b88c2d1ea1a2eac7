// CP932 decoding and encoding.
#include "io/cp932.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

TEST(Cp932, DecodesTheWindowsMapping) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"AB@N1*2", "AB@N1*2"},
        {"\x96\xca\x90\xcf", "面積"},  // two double-byte kanji
        {"\x87\x40", "①"},             // NEC extension, missing from plain Shift-JIS
        {"\\", "\\"},                  // a backslash, not the yen sign
        {"\xb1\xb2", "ｱｲ"},            // half-width katakana are single bytes
        {"\x93\x5f P", "点 P"},        // a trail byte in the ASCII range
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeCp932(c.bytes), c.utf8) << c.utf8;
}

TEST(Cp932, RefusesBadAndTruncatedSequences) {
    for (std::string bytes : {"\x96", "abc\x82", "\x81\x20", "\xa0", "\xfd", "\xff\xff"})
        EXPECT_FALSE(DecodeCp932(bytes).has_value()) << bytes.size();
}

TEST(Cp932, EncodesWhatItDecodes) {
    EXPECT_EQ(EncodeCp932("外接円①"), "\x8a\x4f\x90\xda\x89\x7e\x87\x40");
    EXPECT_EQ(DecodeCp932(*EncodeCp932("辺AB の長さ")), "辺AB の長さ");
    EXPECT_FALSE(EncodeCp932("\xf0\x9f\x98\x80").has_value());  // an emoji has no CP932 code
    EXPECT_FALSE(EncodeCp932("\xe3\x81").has_value());          // cut UTF-8
}

}  // namespace
}  // namespace ov
