/*
 * Turns a MatchRecord into lines of text and back. Writing emits the lines in the order of Rank
 * and ends with a SHA-256 digest of all that precedes it. Reading goes through a single-use
 * Reader: size, version and digest are checked first, then each line is matched to its row in
 * kKinds and handed to field(), and last come the checks that need the complete record. The order
 * matters, since the match time sets the bounds, the bounds admit the frame count, and the frame
 * count limits the events. A refusal is thrown as MatchRecordError.
 */
#include "record/MatchRecordFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/crypto/Sha256.h"
#include "platform/files/OutputFile.h"
#include "platform/log/QuotedInput.h"
#include "platform/text/RealText.h"
#include "record/RecordBounds.h"
#include "record/SeedCommitment.h"
#include "summary/SavedDate.h"

namespace game {
namespace {

constexpr std::string_view kMagic = "quillmere-record";
// Frame times beyond this are not a running game (the engine caps its steps far below).
constexpr double kMaxFrameTime_s = 10;
constexpr float kMaxCoordinate = 1e6f;

// Used in both directions: keyName() finds the word for a key, field() the key for a word.
// Renaming a word makes records already written with it unreadable, and a word may hold no space,
// since lines are split there.
constexpr std::array<std::pair<engine::Key, std::string_view>, 5> kKeyNames{{
    {engine::Key::Escape, "escape"},
    {engine::Key::Back, "back"},
    {engine::Key::Space, "space"},
    {engine::Key::Enter, "enter"},
    {engine::Key::Other, "other"},
}};

// --- writing ---

std::string encoded(std::string_view text) {
    // Spaces, control bytes, '%' and bytes from 0x7f up become % and two hex digits, so no text
    // can bring a separator or line end into the record. "100% ok" becomes "100%25%20ok".
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte above 0x7f would be negative without this cast, and the
        // shift below would give a wrong index into kDigits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte < 0x7f && byte != '%') {
            out += c;
        } else {
            out += '%';
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xf];
        }
    }
    return out;
}

template <class T>
std::string number(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        return engine::formatShortest(value);
    } else {
        std::array<char, 64> text{};
        // The longest 64-bit integer takes 20 characters, so 64 are enough and the error code
        // needs no look.
        const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
        return std::string(text.data(), result.ptr);
    }
}

std::string_view keyName(engine::Key key) {
    for (const auto& [k, name] : kKeyNames)
        if (k == key) return name;
    // A key with no row in kKeyNames is written as "other" and so reads back as Key::Other.
    return "other";
}

// --- reading ---

// The order lines come in; repeated kinds share a rank.
enum Rank {
    kHeader,
    kMatchId,
    kSeed,
    kCommitment,
    kIsCash,
    kParam,
    kPlayer,
    kAds,
    kMatchTime,
    kPreference,
    kSummaryDate,
    kFrames,
    kDt,
    // Clicks, keys and focus changes share this rank so that they can alternate in frame order;
    // with ranks of their own, all clicks would have to precede all keys.
    kEvent,
    kTally,
    // Sizes Reader::seen_, and is also the rank of the sha256 row, which marks it as no ordinary
    // line.
    kRankCount
};

// Once is required in versions that have the line, Repeats allows none or many, and AtMostOnce may
// be missing.
enum class Count { Once, Repeats, AtMostOnce };

struct LineKind {
    std::string_view word;
    Rank rank;
    std::size_t fields;  // words after the first
    Count count;
    int since;  // the first version that has it
};

// read() checks field count, version and place against these rows before it calls field(). A new
// word needs a row here and a branch there, and its `since` keeps older records from being asked
// for it.
constexpr std::array<LineKind, 17> kKinds{{
    {"match-id", kMatchId, 1, Count::Once, 1},
    {"seed", kSeed, 1, Count::Once, 1},
    {"commitment", kCommitment, 1, Count::Once, 1},
    {"is-cash", kIsCash, 1, Count::Once, 1},
    {"param", kParam, 2, Count::Repeats, 1},
    {"player", kPlayer, 1, Count::Once, 1},
    {"ads", kAds, 1, Count::Once, 2},
    {"match-time", kMatchTime, 1, Count::AtMostOnce, 2},
    {"pref", kPreference, 3, Count::Repeats, 2},
    {"summary-date", kSummaryDate, 1, Count::AtMostOnce, 2},
    {"frames", kFrames, 1, Count::Once, 1},
    {"dt", kDt, 2, Count::Repeats, 1},
    {"click", kEvent, 3, Count::Repeats, 1},
    {"key", kEvent, 2, Count::Repeats, 1},
    {"focus", kEvent, 2, Count::Repeats, 1},
    {"tally", kTally, 2, Count::Repeats, 1},
    {"sha256", kRankCount, 1, Count::Once, 1},
}};

// Good for one read(): the record is moved out at the end, and the counts and flags are not reset.
class Reader {
  public:
    Reader(const std::string& name) : name_(name) {}

    MatchRecord read(std::string_view text);

  private:
    // With line_ at 0 the complaint concerns the record as a whole and names no line.
    [[noreturn]] void fail(const std::string& what) const {
        throw MatchRecordError(name_ + (line_ > 0 ? ", line " + std::to_string(line_) : "") + ": " +
                               what);
    }

    void field(const LineKind& kind, const std::vector<std::string_view>& words);
    std::string decoded(std::string_view text) const;
    template <class T>
    T whole(std::string_view text, const char* what) const;
    template <class T>
    T real(std::string_view text, const char* what) const;
    std::uint32_t frame(std::string_view text) const;
    StoredPreference preference(std::string_view type, std::string_view text) const;

    void addEvent(const engine::TapeEvent& event);

    // A reference, so the caller's string must outlive the Reader.
    const std::string& name_;
    std::size_t line_ = 0;
    std::size_t textBytes_ = 0;
    // Known once the match time is (it comes before the frames).
    RecordBounds bounds_;
    MatchRecord record_;
    std::string commitment_;
    // The count the "frames" line promises. The dt runs fill the tape up to it and may not pass
    // it.
    std::size_t frames_ = 0;
    int version_ = 0;
    std::array<bool, kRankCount> seen_{};
};

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // The test is <= so that an empty last field still counts: "player " gives "player" and "",
    // which is how an empty name is written. Two spaces in a row likewise give an empty field
    // between them, and an empty line gives one empty word, so the first word can be read without
    // a check.
    while (start <= line.size()) {
        const std::size_t space = line.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string Reader::decoded(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // These are the bytes encoded() would have escaped, so a raw one cannot come from write().
        if (byte <= ' ' || byte >= 0x7f) fail("a text holds a byte that must be %-encoded");
        if (byte != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must lie inside the text: in "a%20" the % is at 1 and the last digit at 3,
        // below the size of 4, while "a%2" stops here.
        if (i + 2 >= text.size()) fail("a % without two hex digits");
        const auto [end, error] =
            std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // from_chars stops at the first character that is no hex digit, so "%2g" parses as 2 but
        // ends one short and is refused.
        if (error != std::errc() || end != text.data() + i + 3) fail("a % without two hex digits");
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

// Allows one spelling per value: "7" and "0" pass, while "07", "-0", "7x" and an empty text fail.
// from_chars takes no leading '+' or blank, and reports a value too large for T as an error.
template <class T>
T Reader::whole(std::string_view text, const char* what) const {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        (text.size() > 1 && (text[0] == '0' || (text[0] == '-' && text[1] == '0'))))
        fail(std::string(what) + " " + engine::quotedInput(text) +
             " is not a whole number in range");
    return value;
}

template <class T>
T Reader::real(std::string_view text, const char* what) const {
    std::optional<T> value;
    if constexpr (std::is_same_v<T, float>)
        value = engine::parseFloat(text);
    else
        value = engine::parseDouble(text);
    if (!value || !std::isfinite(*value))
        fail(std::string(what) + " " + engine::quotedInput(text) + " is not a finite number");
    return *value;
}

// Frames count from 0, so with 100 frames 99 is the last one accepted. An event may share the
// frame of the one before it; only a step back is refused.
std::uint32_t Reader::frame(std::string_view text) const {
    const auto value = whole<std::uint32_t>(text, "the frame");
    if (value >= frames_)
        fail("frame " + std::to_string(value) + " is past the record's " + std::to_string(frames_) +
             " frames");
    const auto& events = record_.input.events();
    if (!events.empty() && value < events.back().frame) fail("the input is out of frame order");
    return value;
}

StoredPreference Reader::preference(std::string_view type, std::string_view text) const {
    if (type == "int") return {whole<std::int32_t>(text, "the preference")};
    if (type == "text") return {decoded(text)};
    if (type != "float")
        fail("a preference is int, float or text, not " + engine::quotedInput(type));
    // Any float the store can hold, NaN and the infinities too: the replay must find the same.
    const std::optional<float> value = engine::parseFloat(text);
    if (!value) fail("the preference " + engine::quotedInput(text) + " is not a float");
    return {*value};
}

// Indexes `w` without checks, because read() has already matched its size to the row's `fields`.
// Values that are refused end in fail(), which does not return.
void Reader::field(const LineKind& kind, const std::vector<std::string_view>& w) {
    const std::string_view word = kind.word;
    if (word == "match-id") {
        record_.matchId = decoded(w[1]);
    } else if (word == "seed") {
        record_.seed = whole<std::uint64_t>(w[1], "the seed");
    } else if (word == "commitment") {
        if (!SeedCommitment::isWellFormed(w[1])) fail("the commitment is not 64 hex digits");
        commitment_ = std::string(w[1]);
    } else if (word == "is-cash") {
        // "absent" passes through every branch and leaves isCash unset, which write() keeps
        // distinct from false.
        if (w[1] == "true") {
            record_.match.isCash = true;
        } else if (w[1] == "false") {
            record_.match.isCash = false;
        } else if (w[1] != "absent") {
            fail("is-cash is true, false or absent, not " + engine::quotedInput(w[1]));
        }
    } else if (word == "param") {
        std::string key = decoded(w[1]);
        // The row's Repeats lets the line recur, so a repeated key has to be caught here; emplace
        // alone would silently keep the first value.
        if (record_.match.gameParams.count(key) != 0) fail("the parameter is given twice");
        record_.match.gameParams.emplace(std::move(key), decoded(w[2]));
    } else if (word == "player") {
        record_.player = decoded(w[1]);
    } else if (word == "ads") {
        if (w[1] == "house") {
            record_.ads = MatchRecord::Ads::House;
        } else if (w[1] != "instant") {
            fail("ads are house or instant, not " + engine::quotedInput(w[1]));
        }
    } else if (word == "match-time") {
        // Has to be settled before "frames", which derives the bounds from it. A record without
        // this line keeps MatchRecord's default of 120 s.
        record_.matchTime_s = real<float>(w[1], "the match time");
        if (!(record_.matchTime_s > 0 && record_.matchTime_s <= RecordBounds::kMaxMatchTime_s))
            fail("a match time outside 0 to 3600 s");
    } else if (word == "summary-date") {
        const std::string text = decoded(w[1]);
        const auto date = SavedDate::parse(text);
        // Formatting the parsed date must give the same text back, so a spelling that parses but
        // that format() would not produce is refused.
        if (!date || SavedDate::format(*date) != text)
            fail("the summary's date is not a date and time like 2026-12-23T20:34:05");
        record_.summaryDate = text;
    } else if (word == "pref") {
        std::string key = decoded(w[1]);
        StoredPreference value = preference(w[2], w[3]);
        if (!record_.preferences.emplace(std::move(key), std::move(value)).second)
            fail("the preference is given twice");
    } else if (word == "frames") {
        frames_ = whole<std::size_t>(w[1], "the frame count");
        // Before anything is kept: a forged record must cost no more than an honest one.
        bounds_ = RecordBounds::forMatch(record_.matchTime_s);
        // The text's size already passed the limit for any match; here it meets the limit for a
        // match of this length, along with the frame count.
        if (const std::string why = bounds_.refusalOfFrames(frames_); !why.empty()) fail(why);
        if (const std::string why = bounds_.refusalOfBytes(textBytes_); !why.empty()) fail(why);
        record_.input.reserve(frames_, 0);
    } else if (word == "dt") {
        const auto count = whole<std::size_t>(w[1], "the run length");
        const auto time = real<double>(w[2], "the frame time");
        if (count == 0) fail("a run of no frames");
        if (time < 0 || time > kMaxFrameTime_s) fail("a frame time outside 0 to 10 s");
        // The subtraction cannot wrap, since this check keeps the tape at or below frames_. With
        // 100 frames promised and 60 on the tape, a run of 40 fits and one of 41 is refused before
        // any frame is added.
        if (count > frames_ - record_.input.frames()) fail("more frame times than frames");
        for (std::size_t i = 0; i < count; ++i)
            record_.input.beginFrame(time);
    } else if (word == "click") {
        engine::TapeEvent e{.kind = engine::TapeEvent::Kind::Click, .frame = frame(w[1])};
        e.point = {real<float>(w[2], "x"), real<float>(w[3], "y")};
        if (std::fabs(e.point.x) > kMaxCoordinate || std::fabs(e.point.y) > kMaxCoordinate)
            fail("a click far off the canvas");
        addEvent(e);
    } else if (word == "key") {
        engine::TapeEvent e{.kind = engine::TapeEvent::Kind::Key, .frame = frame(w[1])};
        bool known = false;
        for (const auto& [key, name] : kKeyNames)
            if (name == w[2]) e.key = key, known = true;
        if (!known) fail("no key named " + engine::quotedInput(w[2]));
        addEvent(e);
    } else if (word == "focus") {
        engine::TapeEvent e{.kind = engine::TapeEvent::Kind::Focus, .frame = frame(w[1])};
        if (w[2] != "0" && w[2] != "1") fail("focus is 0 or 1");
        e.focused = w[2] == "1";
        addEvent(e);
    } else if (word == "tally") {
        const std::string_view name = w[1];
        // Tally names are not %-encoded, so the permitted letters are checked directly.
        if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") != name.npos)
            fail("a tally's name is lower-case letters and underscores");
        if (!record_.tallies.emplace(name, whole<std::int64_t>(w[2], "the tally")).second)
            fail("the tally " + std::string(name) + " is given twice");
    }
}

void Reader::addEvent(const engine::TapeEvent& event) {
    // Counts the new event too, so the limit is tested before the tape grows.
    const std::size_t count = record_.input.events().size() + 1;
    if (const std::string why = bounds_.refusalOfEvents(count); !why.empty()) fail(why);
    record_.input.addEvent(event);
}

MatchRecord Reader::read(std::string_view text) {
    textBytes_ = text.size();
    // Refused unread: even its digest would take a while.
    if (const std::string why = RecordBounds::anyMatch().refusalOfBytes(text.size()); !why.empty())
        fail(why);
    // The space is part of the comparison, so a longer first word that merely begins with the
    // magic is refused.
    if (text.substr(0, kMagic.size() + 1) != std::string(kMagic) + " ")
        fail("not a match record (it does not start with \"quillmere-record\")");
    line_ = 1;
    const std::size_t firstEnd = text.find('\n');
    if (firstEnd == std::string_view::npos) fail("the record ends after its first line");
    // The text between that space and the line end. The magic has 16 characters, so the version
    // starts at 17; a line end at 18 leaves one character.
    const std::string_view version = text.substr(kMagic.size() + 1, firstEnd - kMagic.size() - 1);
    // Compared as text, so "01" or "2 " is no known version.
    for (int v = 1; v <= MatchRecordFile::kVersion; ++v)
        if (version == std::to_string(v)) version_ = v;
    if (version_ == 0) {
        fail("a record of version " + engine::quotedInput(version) +
             "; this game reads versions 1 to " + std::to_string(MatchRecordFile::kVersion));
    }

    // The digest line is the last one, and covers everything before it.
    line_ = 0;
    // back() needs a text that is not empty, which the check of the first word has ensured.
    if (text.back() != '\n') fail("the record is cut short (no final line end)");
    const std::string_view body = text.substr(0, text.size() - 1);
    // If the body has no line end, rfind gives npos and adding 1 wraps to 0: the only line is then
    // taken as the last one and refused for not being a digest.
    const std::size_t lastStart = body.rfind('\n') + 1;
    const std::string_view last = body.substr(lastStart);
    if (last.substr(0, 7) != "sha256 " || !SeedCommitment::isWellFormed(last.substr(7)) ||
        last.size() != 7 + 64)
        fail("the record is cut short (its last line is not its sha256 digest)");
    // The digest covers the text up to and including the line end before the sha256 line, the same
    // bytes write() hashes. It is checked before any field is parsed, so damage is reported as
    // damage and not as some odd value.
    if (engine::sha256Hex(text.substr(0, lastStart)) != last.substr(7))
        fail("its sha256 digest does not match its content: the record was changed or damaged");

    int lastRank = kHeader;
    std::size_t start = firstEnd + 1;
    line_ = 1;
    while (start < lastStart) {
        ++line_;
        // Always finds a line end, because lastStart lies just after one.
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::vector<std::string_view> w = words(line);
        const LineKind* kind = nullptr;
        for (const LineKind& k : kKinds)
            if (k.word == w[0]) kind = &k;
        // The digest line proper lies outside this loop, so a sha256 line met here is an extra one
        // and counts as unknown.
        if (kind == nullptr || kind->rank == kRankCount)
            fail("unknown line " + engine::quotedInput(line));
        if (w.size() != kind->fields + 1)
            fail("\"" + std::string(kind->word) + "\" takes " + std::to_string(kind->fields) +
                 " field(s) separated by single spaces");
        if (kind->since > version_)
            fail("a version " + std::to_string(version_) + " record has no \"" +
                 std::string(kind->word) + "\" lines");
        // Ranks may stay or rise, never fall: a "pref" after a "dt" is refused. Staying is for
        // kinds that repeat, so a second "seed" is refused while a second "param" is fine.
        if (kind->rank < lastRank || (kind->rank == lastRank && kind->count != Count::Repeats))
            fail("\"" + std::string(kind->word) + "\" is out of place or given twice");
        lastRank = kind->rank;
        seen_[kind->rank] = true;
        field(*kind, w);
    }
    line_ = 0;
    // A version 1 record is not asked for "ads", which starts at version 2.
    for (const LineKind& k : kKinds)
        if (k.count == Count::Once && k.since <= version_ && k.rank != kRankCount && !seen_[k.rank])
            fail("the record has no \"" + std::string(k.word) + "\" line");
    // Only too few can be found here, as the "dt" branch refuses a run that goes past the count.
    if (record_.input.frames() != frames_)
        fail("its frame times cover " + std::to_string(record_.input.frames()) + " of " +
             std::to_string(frames_) + " frames");
    if (!SeedCommitment::checks(record_.seed, record_.matchId, commitment_))
        fail("its commitment does not belong to its seed and match id");
    // A member is not moved out by a plain return, so without std::move the entire tape would be
    // copied.
    return std::move(record_);
}

}  // namespace

// Writes the current version whatever version the record was read from, so saving an old record
// again upgrades it.
std::string MatchRecordFile::write(const MatchRecord& record) {
    std::string out;
    const engine::InputTape& tape = record.input;
    // A rough guess to spare reallocations; the text may grow past it.
    out.reserve(256 + tape.frames() * 4 + tape.events().size() * 32);
    // The parts are views, some of them into temporary strings from encoded() and number(). Those
    // live until the end of the calling statement, long enough for the copy into `out`, but the
    // views must not be kept.
    auto line = [&out](std::initializer_list<std::string_view> parts) {
        bool first = true;
        for (const std::string_view part : parts) {
            if (!first) out += ' ';
            out += part;
            first = false;
        }
        out += '\n';
    };
    line({kMagic, number(kVersion)});
    line({"match-id", encoded(record.matchId)});
    line({"seed", number(record.seed)});
    line({"commitment", SeedCommitment::of(record.seed, record.matchId)});
    const auto& cash = record.match.isCash;
    line({"is-cash", !cash ? "absent" : *cash ? "true" : "false"});
    for (const auto& [key, value] : record.match.gameParams)
        line({"param", encoded(key), encoded(value)});
    line({"player", encoded(record.player)});
    line({"ads", record.ads == MatchRecord::Ads::House ? "house" : "instant"});
    line({"match-time", number(record.matchTime_s)});
    for (const auto& [key, stored] : record.preferences) {
        const auto& v = stored.value;
        if (const auto* i = std::get_if<std::int32_t>(&v)) {
            line({"pref", encoded(key), "int", number(*i)});
        } else if (const auto* f = std::get_if<float>(&v)) {
            line({"pref", encoded(key), "float", number(*f)});
        } else {
            line({"pref", encoded(key), "text", encoded(std::get<std::string>(v))});
        }
    }
    // An empty date gets no line, and a record read without the line keeps its date empty.
    if (!record.summaryDate.empty()) line({"summary-date", encoded(record.summaryDate)});
    line({"frames", number(tape.frames())});
    const auto& times = tape.frameTimes();
    for (std::size_t i = 0; i < times.size();) {
        // Equal neighbours become one line: times a, a, a, b give a run of 3 and a run of 1. A run
        // is at least 1, so the outer loop always advances and no zero run, which the reader
        // refuses, is written.
        std::size_t run = 1;
        // Bit-for-bit equal: a replay must see the very same frame times.
        while (i + run < times.size() &&
               std::memcmp(&times[i + run], &times[i], sizeof(double)) == 0)
            ++run;
        line({"dt", number(run), number(times[i])});
        i += run;
    }
    for (const engine::TapeEvent& e : tape.events()) {
        switch (e.kind) {
            case engine::TapeEvent::Kind::Click:
                line({"click", number(e.frame), number(e.point.x), number(e.point.y)});
                break;
            case engine::TapeEvent::Kind::Key:
                line({"key", number(e.frame), keyName(e.key)});
                break;
            case engine::TapeEvent::Kind::Focus:
                line({"focus", number(e.frame), e.focused ? "1" : "0"});
                break;
        }
    }
    // Names go out as they are, so they must already be lower-case letters and underscores, or the
    // reader will refuse the record.
    for (const auto& [name, value] : record.tallies)
        line({"tally", name, number(value)});
    // Taken before the sha256 line is appended, since the digest cannot cover itself.
    const std::string digest = engine::sha256Hex(out);
    line({"sha256", digest});
    return out;
}

MatchRecord MatchRecordFile::read(std::string_view text, const std::string& name) {
    return Reader(name).read(text);
}

void MatchRecordFile::save(const MatchRecord& record, const std::filesystem::path& file) {
    // writeWhole() answers with the reason for a failure, and an empty one means the file was
    // written.
    const std::string failure = engine::OutputFile::writeWhole(file, write(record));
    if (!failure.empty())
        throw MatchRecordError("could not write the record " + file.string() + " (" + failure +
                               ")");
}

MatchRecord MatchRecordFile::load(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status))
        throw MatchRecordError("cannot read the record " + name + " (no such file)");
    // Refuses directories and devices, for which a size and a read to the end may mean nothing.
    if (!std::filesystem::is_regular_file(status))
        throw MatchRecordError("cannot read the record " + name + " (not a regular file)");
    const auto bytes = std::filesystem::file_size(file, error);
    if (error) throw MatchRecordError("cannot read the record " + name);
    // The size is checked before the content is loaded, so an oversized file takes no memory.
    // read() checks again against the bytes that really arrived.
    if (const std::string why = RecordBounds::anyMatch().refusalOfBytes(bytes); !why.empty())
        throw MatchRecordError("cannot read the record " + name + " (" + why + ")");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw MatchRecordError("cannot read the record " + name);
    std::ostringstream text;
    // An empty file leaves `text` empty, and read() then refuses it as not being a match record.
    text << in.rdbuf();
    if (in.bad()) throw MatchRecordError("cannot read the record " + name);
    return read(text.str(), name);
}

}  // namespace game
