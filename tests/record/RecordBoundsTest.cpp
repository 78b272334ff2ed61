#include "record/RecordBounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "record/MatchRecordFile.h"
#include "support/CaseName.h"

namespace game {
namespace {

// A record of `frames` equal frames (one line) and `clicks` clicks on its first frame.
std::string recordOf(float matchTime_s, std::size_t frames, std::size_t clicks) {
    MatchRecord r;
    r.matchId = "m";
    r.player = "player";
    r.matchTime_s = matchTime_s;
    r.input.reserve(frames, clicks);
    for (std::size_t i = 0; i < frames; ++i)
        r.input.beginFrame(1.0 / 60);
    for (std::size_t i = 0; i < clicks; ++i)
        r.input.addEvent({.kind = engine::TapeEvent::Kind::Click, .frame = 0, .point = {1, 1}});
    return MatchRecordFile::write(r);
}

// What reading said: "" when it read the record.
std::string refusal(const std::string& text) {
    try {
        MatchRecordFile::read(text);
        return "";
    } catch (const MatchRecordError& e) {
        return e.what();
    }
}

struct Case {
    const char* description;
    float matchTime_s;
    std::size_t frames, clicks;
    std::string refused;  // empty: read
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.description;
}

class RecordBoundsRefuse : public ::testing::TestWithParam<Case> {};

const RecordBounds kTwoMinutes = RecordBounds::forMatch(120);

TEST_P(RecordBoundsRefuse, WhatNoMatchOfItsTimeCouldHold) {
    const Case& c = GetParam();
    const std::string why = refusal(recordOf(c.matchTime_s, c.frames, c.clicks));
    if (c.refused.empty()) {
        EXPECT_EQ(why, "");
    } else {
        EXPECT_NE(why.find(c.refused), std::string::npos) << why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordBoundsRefuse,
    ::testing::Values(
        Case{"a two-minute match at its bounds", 120, kTwoMinutes.frames, kTwoMinutes.events, ""},
        Case{"a two-minute match with a frame too many", 120, kTwoMinutes.frames + 1, 0,
             "more frames than a match of 120 s can have"},
        Case{"a two-minute match with a click too many", 120, 10, kTwoMinutes.events + 1,
             "more input events than a match of 120 s can have"},
        Case{"as many frames in an hour's match", 3600, kTwoMinutes.frames + 1, 0, ""},
        Case{"a short match", 20, kTwoMinutes.frames, 0, "a match of 20 s"}),
    [](const auto& info) { return support::caseName(info.param.description); });

TEST(RecordBounds, GrowWithTheMatchTimeAndCoverTheLongestMatchAnyBotPlays) {
    // The longest two-minute match a bot plays runs about 15,400 frames with under 100 taps.
    EXPECT_GT(kTwoMinutes.frames, 100'000u);
    EXPECT_GT(kTwoMinutes.events, 10'000u);
    // ... and no honest one holds millions of clicks.
    EXPECT_LT(kTwoMinutes.events, 1'000'000u);
    const RecordBounds hour = RecordBounds::forMatch(3600);
    EXPECT_GT(hour.frames, kTwoMinutes.frames);
    EXPECT_GT(hour.bytes, kTwoMinutes.bytes);
    EXPECT_EQ(RecordBounds::anyMatch().bytes, hour.bytes);
    // A record at its bounds fits in its bytes.
    EXPECT_LE(recordOf(120, kTwoMinutes.frames, kTwoMinutes.events).size(), kTwoMinutes.bytes);
}

// Too large for any match: refused before its digest is even taken, or the file is opened.
TEST(RecordBounds, ARecordLargerThanAnyMatchIsRefusedUnread) {
    const std::size_t bytes = RecordBounds::anyMatch().bytes + 1;
    std::string huge = recordOf(120, 10, 0);
    huge.resize(bytes, '\n');
    EXPECT_NE(refusal(huge).find("more bytes than a match of 3600 s can have"), std::string::npos)
        << refusal(huge);

    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / "huge-record.rec";
    {
        std::ofstream out(file, std::ios::binary);
        out << recordOf(120, 10, 0);
    }
    std::filesystem::resize_file(file, bytes);
    try {
        MatchRecordFile::load(file);
        ADD_FAILURE() << "loaded";
    } catch (const MatchRecordError& e) {
        EXPECT_NE(std::string(e.what()).find("more bytes than"), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace game
