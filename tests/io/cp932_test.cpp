// CP932 decoding and encoding.
#include "io/cp932.h"

#include <gtest/gtest.h>

#ifdef __GLIBC__
#include <iconv.h>

#include <cerrno>
#endif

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

TEST(Cp932, KnowsWellFormedUtf8) {
    EXPECT_TRUE(IsUtf8("点 P①"));
    EXPECT_TRUE(IsUtf8("\xf0\x9f\x98\x80"));  // beyond the Basic Multilingual Plane
    for (std::string bad :
         {"\xe3\x81", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80", "\xff"})
        EXPECT_FALSE(IsUtf8(bad)) << bad;  // cut, overlong, surrogate, too large, stray bytes
}

#ifdef __GLIBC__
// The C library's conversion of the whole input, or nothing when it refuses any of it.
std::optional<std::string> Iconv(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(in.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    char* dst = out.data();
    std::size_t srcLeft = in.size(), dstLeft = out.size();
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - dstLeft);
    return out;
}

// The generated tables against the iconv they were made from: every byte, every byte pair,
// and every code point of the Basic Multilingual Plane the other way.
TEST(Cp932, TablesAgreeWithTheCLibrary) {
    int differences = 0;
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        if (DecodeCp932(one) != Iconv("UTF-8", "CP932", one) && ++differences < 10)
            ADD_FAILURE() << "byte " << a;
        for (int b = 0; b < 256; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            if (DecodeCp932(two) != Iconv("UTF-8", "CP932", two) && ++differences < 10)
                ADD_FAILURE() << "bytes " << a << " " << b;
        }
    }
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) continue;
        const std::string utf8 =
            *Iconv("UTF-8", "UTF-32LE", std::string(reinterpret_cast<const char*>(&cp), 4));
        if (EncodeCp932(utf8) != Iconv("CP932", "UTF-8", utf8) && ++differences < 10)
            ADD_FAILURE() << "code point " << static_cast<unsigned>(cp);
        if (!IsUtf8(utf8) && ++differences < 10) ADD_FAILURE() << "UTF-8 of " << unsigned(cp);
    }
    EXPECT_EQ(differences, 0);
}
#endif

}  // namespace
}  // namespace ov
