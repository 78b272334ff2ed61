// Text read from outside is shown quoted: short, with whatever could move a terminal's cursor,
// colour it, end a line or break its encoding written out as \xNN.
#include "platform/log/QuotedInput.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/CaseName.h"

namespace engine {
namespace {

// The text is a std::string and not a C string, so that it can hold a NUL.
struct Case {
    const char* description;
    std::string text;
    std::string shown;
};
// Prints the description alone, which keeps the raw control bytes of the text out of the test's
// output.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.description;
}

class QuotedInputCase : public ::testing::TestWithParam<Case> {};

TEST_P(QuotedInputCase, ShowsTheTextShortAndEscaped) {
    EXPECT_EQ(quotedInput(GetParam().text), GetParam().shown);
}

// The explicit length of 6 keeps the NUL and what follows it in the text. The literal with the C1
// control is split because the digits 31 would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    QuotedInput, QuotedInputCase,
    ::testing::Values(
        Case{"plain text", "sim-42", "\"sim-42\""},
        Case{"an escape sequence and a line end", "\x1b[2J\nOK: fake", "\"\\x1b[2J\\x0aOK: fake\""},
        Case{"NUL, DEL, a quote and a backslash", std::string("a\0b\x7f\"\\", 6),
             "\"a\\x00b\\x7f\\x22\\x5c\""},
        Case{"UTF-8 stays as it is", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2",
             "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2\""},
        Case{"C1 controls such as CSI",
             "\xc2\x9b"
             "31m",
             "\"\\xc2\\x9b31m\""},
        Case{"bytes that are no UTF-8", "\x80\xff\xfe", "\"\\x80\\xff\\xfe\""},
        Case{"an overlong slash and a surrogate", "\xc0\xaf\xed\xa0\x80",
             "\"\\xc0\\xaf\\xed\\xa0\\x80\""},
        Case{"a sequence cut short", "ab\xe2\x82", "\"ab\\xe2\\x82\""},
        Case{"eighty characters whole", std::string(80, 'x'), "\"" + std::string(80, 'x') + "\""},
        Case{"a longer text is cut and measured", std::string(81, 'x'),
             "\"" + std::string(80, 'x') + "\"... (81 bytes)"},
        Case{"the limit counts characters, not bytes",
             [] {
                 // Each of the 81 characters takes two bytes, 162 in all. A limit on bytes would
                 // cut after 40 of them, not 80.
                 std::string e;
                 for (int i = 0; i < 81; ++i)
                     e += "\xc3\xa9";
                 return e;
             }(),
             [] {
                 std::string e = "\"";
                 for (int i = 0; i < 80; ++i)
                     e += "\xc3\xa9";
                 return e + "\"... (162 bytes)";
             }()}),
    [](const auto& info) { return support::caseName(info.param.description); });

TEST(QuotedInput, AHugeTextCostsOnlyWhatIsShown) {
    const std::string huge(50 << 20, '\x1b');
    const std::string shown = quotedInput(huge);
    // Each escape byte is shown as four characters, so 80 of them take 320; with the quotes and
    // the size note that makes 342.
    EXPECT_LT(shown.size(), 400u);
    EXPECT_NE(shown.find("(52428800 bytes)"), std::string::npos) << shown;
}

// The second argument is the size of the whole text. When it equals what was handed over nothing
// is added; when it is larger the note appears even though the start is far below 80 characters.
TEST(QuotedInput, AStartReadAloneIsMeasuredByTheWholeText) {
    EXPECT_EQ(quotedInput("abc", 3), "\"abc\"");
    EXPECT_EQ(quotedInput("abc", 1000), "\"abc\"... (1000 bytes)");
}

TEST(QuotedInput, ALibrarysMessageKeepsItsLinesAndLosesItsControls) {
    EXPECT_EQ(withoutControls("--bot: \x1b]0;owned\x07 not in {fast}\nRun with --help\n"),
              "--bot: \\x1b]0;owned\\x07 not in {fast}\nRun with --help\n");
    // The backslash here is an ordinary character of the text and is not escaped again; only the
    // stray last byte is written out.
    EXPECT_EQ(withoutControls("\"\\x1b\" \xff"), "\"\\x1b\" \\xff") << "quotes stay as they are";
}

}  // namespace
}  // namespace engine
