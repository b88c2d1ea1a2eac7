// NthField and FileTitle.
#include "model/fields.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

// Each case gives the text, the separator set, a 1-based field number and the expected field. A
// field past the last separator comes back empty, and a separator at the very start gives an empty
// first field.
TEST(NthField, SplitsAtAnyCharacterOfTheSet) {
    struct Case {
        const char* text;
        const char* set;
        int n;
        const char* field;
    };
    const Case cases[] = {
        {"12.5", ".", 1, "12"},         {"12.5", ".", 2, "5"},
        {"abc", ".", 1, "abc"},         {"abc", ".", 2, ""},
        {"N1+N2*N3", "+-*/^", 1, "N1"}, {"N1+N2*N3", "+-*/^", 2, "N2"},
        {"N1+N2*N3", "+-*/^", 3, "N3"}, {"N1+N2*N3", "+-*/^", 4, ""},
        {"AB@N1+N2", "@", 2, "N1+N2"},  {"AB@", "@", 2, ""},
        {"AB@x@y", "@", 2, "x"},        {"@x", "@", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NthField(c.text, c.set, c.n), c.field) << c.text << " " << c.n;
}

TEST(NthField, SeesSeparatorsOnlyInTheFirst99Characters) {
    std::string text(98, 'a');
    // With 98 'a's the '@' is the 99th character, so it still splits. With 99 'a's it is the 100th
    // character, so the whole text stays field 1 and field 2 is empty.
    EXPECT_EQ(NthField(text + "@b", "@", 2), "b");  // "@" is character 99
    std::string late(99, 'a');
    EXPECT_EQ(NthField(late + "@b", "@", 1), late + "@b");  // character 100 is not seen
    EXPECT_EQ(NthField(late + "@b", "@", 2), "");
}

TEST(LenientNumber, LeadingZerosDoNotCountAgainstTheDigits) {
    // 150 zeros before the 5 still give 5. Blanks inside " -0 0 7.5x" are passed over, the x ends
    // the number, and text with no digits gives 0.
    EXPECT_EQ(LenientNumber(std::string(150, '0') + "5"), 5);
    EXPECT_EQ(LenientNumber(" -0 0 7.5x"), -7.5);
    EXPECT_EQ(LenientNumber("0"), 0);
    EXPECT_EQ(LenientNumber("abc"), 0);
}

// Backslash paths, slash paths and a drive colon all give the trailing name. A path that ends in a
// separator gives an empty title.
TEST(FileTitle, TakesThePartAfterTheLastBackslashOrColon) {
    EXPECT_EQ(FileTitle("C:\\figs\\tri.ovw"), "tri.ovw");
    EXPECT_EQ(FileTitle("untitled"), "untitled");
    EXPECT_EQ(FileTitle("C:\\figs\\"), "");
    EXPECT_EQ(FileTitle("A:tri.ovw"), "tri.ovw");
    EXPECT_EQ(FileTitle("/home/t/tri.ovw"), "tri.ovw");
    EXPECT_EQ(FileTitle("examples/tri.ovw"), "tri.ovw");
}

}  // namespace
}  // namespace ov
