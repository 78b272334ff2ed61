/*
 * Checks the text form of a match record: what is written reads back equal, anything altered or
 * malformed is refused with MatchRecordError, and saving treats its target path with care. One
 * sample record, filled with awkward values, feeds the round-trip, damage and file tests. The
 * rejection cases are written by hand as text instead: a header, then body lines, then a digest
 * computed over them, so that a fault in the fields is reached and not hidden by a digest
 * mismatch. The order of lines matters throughout, since the reader refuses a line that comes
 * after a later kind.
 */
#include "record/MatchRecordFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "platform/crypto/Sha256.h"
#include "record/SeedCommitment.h"
#include "support/CaseName.h"
#include "support/DeviceNodes.h"
#include "support/FifoTap.h"
#include "support/Temporaries.h"

namespace game {
namespace {

// The record most tests share. Each call builds an equal one, so a test can change its copy and
// compare it with a fresh sample().
MatchRecord sample() {
    MatchRecord r;
    r.matchId = "local 7%\n\xC3\xA9";  // blanks, the escape itself, a line end, UTF-8
    // The largest 64-bit unsigned value: a trip through a signed type or a double would not bring
    // it back.
    r.seed = 18446744073709551615u;
    r.match.isCash = true;
    // An empty key, a blank inside a value, a control byte in a key and an empty value: each would
    // break a line split at blanks if it were written without care.
    r.match.gameParams = {{"difficult", "2"}, {"", "a b"}, {"k\x01", ""}};
    r.player = "bot sloppy";
    // Whatever a store can hold: NaN and the infinities, texts of any bytes, the empty text.
    r.preferences = {
        {"gameplayed", {41}},          {"ClickCount", {std::numeric_limits<std::int32_t>::min()}},
        {"giftfill", {std::nanf("")}}, {"sfx_volume", {-std::numeric_limits<float>::infinity()}},
        {"music_volume", {0.1f}},      {"LastSavedDate", {std::string("12/23/2026 8:34:05 PM\n%")}},
        {"", {std::string()}}};
    r.ads = MatchRecord::Ads::House;
    r.matchTime_s = 4.5f;
    r.summaryDate = "2026-12-31T23:59:59";
    // Seven frames, numbered 0 to 6. The first two are equal neighbours and share one dt line; the
    // last 1/60 stands apart, and joining it to them would change the frame order. Zero is a
    // permitted time, and 5e-324 is the smallest double above it, lost by any fixed number of
    // decimals.
    const double times[] = {1.0 / 60, 1.0 / 60, 0.1, 1.0 / 3, 0, 5e-324, 1.0 / 60};
    for (const double t : times)
        r.input.beginFrame(t);
    r.input.addEvent({.kind = engine::TapeEvent::Kind::Focus, .frame = 0, .focused = false});
    r.input.addEvent(
        {.kind = engine::TapeEvent::Kind::Click, .frame = 2, .point = {540.25f, -0.1f}});
    // A second click on frame 2: events of one frame must keep the order they were added in.
    r.input.addEvent({.kind = engine::TapeEvent::Kind::Click, .frame = 2, .point = {1e-7f, 1920}});
    r.input.addEvent(
        {.kind = engine::TapeEvent::Kind::Key, .frame = 6, .key = engine::Key::Escape});
    // INT64_MIN has no positive counterpart, so a parser that reads the digits first and negates
    // afterwards would overflow.
    r.tallies = {{"score", -250}, {"ended", 1}, {"big", INT64_MIN}};
    return r;
}

// A record body with a good digest, as someone who edits a record and re-signs it would make.
std::string signedBody(const std::string& body) {
    // The digest covers every byte before its own line, the last line end included, so body must
    // end with "\n" or "sha256" would run on from its last line.
    return body + "sha256 " + engine::sha256Hex(body) + "\n";
}

// The shortest valid start of a record. The commitment is computed from the same seed 1 and id "m"
// as the lines above it; change one without the other and every case fails on the commitment
// instead of on its own fault. Param lines belong between is-cash and player, hence the argument
// placed there.
std::string header(const std::string& params = "", int version = 1) {
    return "quillmere-record " + std::to_string(version) + "\nmatch-id m\nseed 1\ncommitment " +
           SeedCommitment::of(1, "m") + "\nis-cash absent\n" + params + "player p\n";
}

// Version 2: the preferences' lines follow the player's.
std::string header2(const std::string& preferences) {
    // Adds no ads line itself: version 2 demands one, so callers begin their text with "ads
    // house\n" unless its absence or its value is what they test.
    return header("", 2) + preferences;
}

TEST(MatchRecordFile, ARecordComesBackExactly) {
    const MatchRecord r = sample();
    const std::string text = MatchRecordFile::write(r);
    // The sample holds a NaN, which plain float comparison finds unequal even to itself; this
    // passes only because stored preferences compare in a way that lets a NaN match.
    EXPECT_EQ(MatchRecordFile::read(text), r);
    // Equal frame times share a line; the written text is the same every time.
    EXPECT_NE(text.find("dt 2 0.016666666666666666\n"), std::string::npos) << text;
    EXPECT_EQ(MatchRecordFile::write(MatchRecordFile::read(text)), text);
    // The other extreme: nothing set but one frame. Fields left unset must come back unset, not as
    // a zero or an empty text.
    MatchRecord absent;
    absent.input.beginFrame(0.5);
    EXPECT_EQ(MatchRecordFile::read(MatchRecordFile::write(absent)), absent);
}

TEST(MatchRecordFile, AVersionOneRecordStillReadsAndHasNoPreferences) {
    const MatchRecord r =
        MatchRecordFile::read(signedBody(header() + "frames 2\ndt 2 0.5\ntally score 7\n"));
    EXPECT_EQ(r.tally("score"), 7);
    EXPECT_EQ(r.input.frames(), 2u);
    EXPECT_TRUE(r.preferences.empty());
    // Written again, it is a version 2 record of the same match.
    const std::string again = MatchRecordFile::write(r);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // that line.
    EXPECT_EQ(again.rfind("quillmere-record 2\n", 0), 0u) << again;
    EXPECT_EQ(MatchRecordFile::read(again), r);
}

TEST(MatchRecordFile, WhatTheMatchFoundIsWrittenPlainlyAndKeptBitForBit) {
    const std::string text = MatchRecordFile::write(sample());
    // Numbers appear in the fewest digits that restore them in their own type: 0.1f is "0.1", not
    // its longer value as a double. In texts a blank becomes %20, a line end %0A and the percent
    // sign %25, while slashes and colons stay. The preference with an empty key and an empty text
    // leaves two blanks together and one at the end, which the reader takes as empty fields.
    for (const char* line :
         {"pref gameplayed int 41\n", "pref giftfill float nan\n", "pref sfx_volume float -inf\n",
          "pref music_volume float 0.1\n",
          "pref LastSavedDate text 12/23/2026%208:34:05%20PM%0A%25\n", "pref  text \n",
          "ads house\n", "match-time 4.5\n", "summary-date 2026-12-31T23:59:59\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    const MatchRecord back = MatchRecordFile::read(text);
    EXPECT_TRUE(std::isnan(std::get<float>(back.preferences.at("giftfill").value)));
    EXPECT_EQ(back.preferences, sample().preferences);
    // A float is not an int: the same digits under another type are another value.
    MatchRecord other = sample();
    other.preferences["gameplayed"] = {41.0f};
    EXPECT_NE(MatchRecordFile::read(MatchRecordFile::write(other)), sample());
}

// Tries each position, the digest line and the final line end included. The replacements are
// chosen to leave plausible text: digits keep a number a number, a blank or line end splits fields
// and lines, and % begins an escape.
TEST(MatchRecordFile, EveryChangedByteIsACleanErrorNeverAnotherMatch) {
    const std::string text = MatchRecordFile::write(sample());
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (const char replacement : {'0', '9', ' ', '\n', '%', 'x', '\0', '\xff'}) {
            // Putting in the byte already there changes nothing; the record would read and the
            // expected throw would not come.
            if (text[i] == replacement) continue;
            std::string changed = text;
            changed[i] = replacement;
            EXPECT_THROW(MatchRecordFile::read(changed), MatchRecordError)
                << "byte " << i << " set to " << int(replacement);
        }
    }
    // Lengths 0, 7, 14 and so on, always short of the whole text, which would be accepted.
    for (std::size_t cut = 0; cut < text.size(); cut += 7)
        EXPECT_THROW(MatchRecordFile::read(text.substr(0, cut)), MatchRecordError) << cut;
}

struct BadRecord {
    // Used twice: caseName makes the test's name from it, and PrintTo shows it. GoogleTest needs
    // distinct names within a suite, so two cases must not share a description.
    const char* description;
    std::string text;
    const char* message;  // part of the error
};
// GoogleTest finds this by argument lookup, so it must stay in BadRecord's namespace; otherwise a
// failure would print the struct as raw bytes.
void PrintTo(const BadRecord& record, std::ostream* os) {
    *os << record.description;
}

class MatchRecordFileRejects : public ::testing::TestWithParam<BadRecord> {};

// Only MatchRecordError is caught: any other exception leaves the body and fails the test, so a
// refusal must be of this type as well as say the right thing.
TEST_P(MatchRecordFileRejects, WithAClearMessage) {
    try {
        // The second argument is the name the error must begin with, so a player can tell which
        // file was refused.
        MatchRecordFile::read(GetParam().text, "r.rec");
        FAIL() << "accepted";
    } catch (const MatchRecordError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("r.rec", 0), 0u) << e.what();
    }
}

// Two frames, numbered 0 and 1, so "click 1" is the last valid place and "click 2" lies past the
// end. Cases append their input and tally lines to it.
const std::string kFrames = "frames 2\ndt 2 0.016666666666666666\n";

// Apart from the cases about the digest or the first line, each text is signed and wrong in one
// respect, so the message names the check that refused it. Numeric cases sit just past a limit:
// 2147483648 is one above the largest 32-bit int, 9223372036854775808 one above the largest 64-bit
// one. The version 3 text has no other fields, which shows that the version is judged before
// missing fields are. Likewise 99999999999 frames are refused on the count alone, with no dt line
// following.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchRecordFileRejects,
    ::testing::Values(
        BadRecord{"not a record", "PNG\r\n", "not a match record"},
        BadRecord{"empty", "", "not a match record"},
        BadRecord{"a newer version", signedBody("quillmere-record 3\n"),
                  "this game reads versions 1 to 2"},
        BadRecord{"no digest", header() + kFrames, "cut short"},
        BadRecord{"wrong digest", header() + kFrames + "sha256 " + std::string(64, '0') + "\n",
                  "changed or damaged"},
        BadRecord{"commitment of another seed",
                  signedBody("quillmere-record 1\nmatch-id m\nseed 2\ncommitment " +
                             SeedCommitment::of(1, "m") + "\nis-cash absent\nplayer p\n" + kFrames),
                  "commitment does not belong"},
        BadRecord{"frames not covered", signedBody(header() + "frames 3\ndt 2 0.1\n"),
                  "cover 2 of 3"},
        BadRecord{"more frame times", signedBody(header() + "frames 1\ndt 2 0.1\n"),
                  "more frame times"},
        BadRecord{"a not-a-number frame time", signedBody(header() + "frames 1\ndt 1 nan\n"),
                  "not a finite number"},
        BadRecord{"a not-a-number match time",
                  signedBody(header2("ads house\nmatch-time nan\n") + kFrames),
                  "not a finite number"},
        BadRecord{"an infinite match time",
                  signedBody(header2("ads house\nmatch-time inf\n") + kFrames),
                  "not a finite number"},
        BadRecord{"an infinite click", signedBody(header() + kFrames + "click 0 -inf 1\n"),
                  "not a finite number"},
        BadRecord{"a negative frame time", signedBody(header() + "frames 1\ndt 1 -0.1\n"),
                  "outside 0 to 10"},
        BadRecord{"too many frames", signedBody(header() + "frames 99999999999\n"),
                  "more frames than"},
        BadRecord{"a click past the end", signedBody(header() + kFrames + "click 2 1 1\n"),
                  "past the record"},
        BadRecord{"input out of order",
                  signedBody(header() + kFrames + "click 1 1 1\nclick 0 1 1\n"), "frame order"},
        BadRecord{"a click off the canvas", signedBody(header() + kFrames + "click 0 1e30 1\n"),
                  "off the canvas"},
        BadRecord{"an unknown key", signedBody(header() + kFrames + "key 0 shift\n"), "no key"},
        BadRecord{"a line out of place",
                  signedBody(header() + kFrames + "tally a 1\nclick 0 1 1\n"), "out of place"},
        BadRecord{"a field given twice", signedBody(header() + "player q\n" + kFrames),
                  "given twice"},
        BadRecord{"a field after a later one", signedBody(header() + "seed 1\n" + kFrames),
                  "out of place"},
        BadRecord{"a missing field",
                  signedBody("quillmere-record 1\nmatch-id m\nseed 1\ncommitment " +
                             SeedCommitment::of(1, "m") + "\nplayer p\n" + kFrames),
                  "no \"is-cash\""},
        BadRecord{"a double blank", signedBody(header() + "frames  2\n"), "single spaces"},
        BadRecord{"a raw byte in a text", signedBody(header("param a\x01 b\n") + kFrames),
                  "%-encoded"},
        BadRecord{"a broken escape", signedBody(header("param a%4 b\n") + kFrames), "hex"},
        BadRecord{"a tally out of range",
                  signedBody(header() + kFrames + "tally a 9223372036854775808\n"), "in range"},
        BadRecord{"an unknown line", signedBody(header() + kFrames + "cheat 1\n"), "unknown line"},
        BadRecord{"preferences in a version 1 record",
                  signedBody(header() + "pref gameplayed int 3\n" + kFrames),
                  "has no \"pref\" lines"},
        BadRecord{"a preference of no known type",
                  signedBody(header2("ads house\npref gameplayed long 3\n") + kFrames),
                  "int, float or text"},
        BadRecord{"a whole preference out of range",
                  signedBody(header2("ads house\npref gameplayed int 2147483648\n") + kFrames),
                  "in range"},
        BadRecord{"a float preference that is no number",
                  signedBody(header2("ads house\npref giftfill float 0.5x\n") + kFrames),
                  "not a float"},
        BadRecord{"a preference given twice",
                  signedBody(header2("ads house\npref a int 1\npref a text b\n") + kFrames),
                  "given twice"},
        BadRecord{"ads in a version 1 record", signedBody(header() + "ads house\n" + kFrames),
                  "has no \"ads\" lines"},
        BadRecord{"ads of no known kind", signedBody(header2("ads video\n") + kFrames),
                  "house or instant"},
        BadRecord{"a version 2 record without its ads", signedBody(header2("") + kFrames),
                  "no \"ads\""},
        BadRecord{"a match time of no length",
                  signedBody(header2("ads house\nmatch-time 0\n") + kFrames), "outside 0 to 3600"},
        BadRecord{
            "a summary date in a locale's form",
            signedBody(header2("ads house\nsummary-date 12/31/2026%2011:59:59%20PM\n") + kFrames),
            "not a date and time like"},
        BadRecord{"a summary date that is no day",
                  signedBody(header2("ads house\nsummary-date 2026-02-30T00:00:00\n") + kFrames),
                  "not a date and time like"},
        BadRecord{"a preference after the frames",
                  signedBody(header2("ads house\n") + kFrames + "pref a int 1\n"), "out of place"}),
    [](const auto& info) { return support::caseName(info.param.description); });

TEST(MatchRecordFile, SaveReplacesTheFileWholeAndLoadSaysWhatIsWrong) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "records";
    std::filesystem::create_directories(dir);
    const auto file = dir / "a.rec";
    MatchRecordFile::save(sample(), file);
    MatchRecord other = sample();
    other.seed = 3;
    MatchRecordFile::save(other, file);
    EXPECT_EQ(MatchRecordFile::load(file), other);
    // Neither save may leave its working file in the folder, the one that replaced an existing
    // record included.
    EXPECT_TRUE(support::temporariesBeside(file).empty());

    // save does not create folders: a missing parent is reported as a MatchRecordError.
    EXPECT_THROW(MatchRecordFile::save(other, dir / "missing" / "a.rec"), MatchRecordError);
    // Turns the outcome into text. "loaded" contains none of the phrases looked for below, so an
    // unexpected success fails those checks too.
    auto message = [](const std::filesystem::path& p) {
        try {
            MatchRecordFile::load(p);
        } catch (const MatchRecordError& e) {
            return std::string(e.what());
        }
        return std::string("loaded");
    };
    EXPECT_NE(message(dir / "none.rec").find("no such file"), std::string::npos);
    EXPECT_NE(message(dir).find("not a regular file"), std::string::npos);
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // load opens it.
    std::ofstream(dir / "junk.rec") << "hello";
    EXPECT_NE(message(dir / "junk.rec").find("not a match record"), std::string::npos);
}

// A record goes where the player sends it: a FIFO or a device is written in place and stays what
// it was, and a link planted where the writer once kept its temporary file is never followed.
TEST(MatchRecordFile, SaveWritesAFifoOrADeviceInPlaceAndFollowsNoPlantedLink) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("targets-" + std::to_string(::getpid()));
    // Process ids are reused, and a leftover folder of the same name would make the symlink and
    // FIFO calls below fail because their names exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A file that cannot be opened gives an empty text, which then fails the comparison with
    // "precious".
    auto contents = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };

    std::ofstream(dir / "victim") << "precious";
    // The target is relative to the link's own folder, so a writer opening a.rec.partial would
    // write over victim.
    fs::create_symlink("victim", dir / "a.rec.partial");
    MatchRecordFile::save(sample(), dir / "a.rec");
    EXPECT_EQ(contents(dir / "victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(dir / "a.rec.partial"));
    // Renaming the link onto a.rec would leave victim untouched yet make the record a link, so
    // this is checked separately.
    EXPECT_FALSE(fs::is_symlink(dir / "a.rec"));
    EXPECT_EQ(MatchRecordFile::load(dir / "a.rec"), sample());

    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Opening a FIFO for writing normally waits for a reader, so the tap has to exist before save
    // is called.
    support::FifoTap reader(dir / "fifo");
    MatchRecordFile::save(sample(), dir / "fifo");
    EXPECT_EQ(MatchRecordFile::read(reader.finish()), sample());
    EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo) << "the FIFO was replaced";

    // A null device of the test's own: a writer gone wrong replaces only it.
    if (const auto null = support::makeCharDevice(dir / "null", 1, 3)) {
        struct stat before {
        }, after{};
        ASSERT_EQ(::stat(null->c_str(), &before), 0);
        MatchRecordFile::save(sample(), *null);
        ASSERT_EQ(::stat(null->c_str(), &after), 0);
        EXPECT_TRUE(S_ISCHR(after.st_mode)) << "the device was replaced";
        // The same inode shows that this is still the node made above, not another device put in
        // its place.
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
