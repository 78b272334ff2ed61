#pragma once
// MatchRecordFile: a match record as text, one field a line, version 2:
//   quillmere-record 2
//   match-id <text>            seed <decimal>          commitment <SHA-256 of seed and id>
//   is-cash absent|true|false  param <key> <value>     (any number, the match's gameParams)
//   player <text>              ads house|instant       (the window's ads, or a headless run's)
//   match-time <seconds>       (at most once; absent: 120, the match clock's starting time)
//   pref <key> int|float|text <value>   (any number: the stored preferences the match found at
//                              its start, MatchPreferences; floats may be nan or inf)
//   summary-date <YYYY-MM-DDTHH:MM:SS>  (at most once: the local time the summary read)
//   frames <count>
//   dt <count> <seconds>       (runs of equal frame times, adding up to the frame count)
//   click <frame> <x> <y>      key <frame> <name>      focus <frame> 0|1   (frame order)
//   tally <name> <integer>
//   sha256 <digest of every byte before this line>
// Lines come in that order, each exactly once unless marked otherwise. Texts are percent-encoded
// (bytes outside '!'..'~', and '%'); numbers are exact (shortest round-trip decimal). The digest
// makes any changed byte a clear error, so a broken record never replays as a different match
// unnoticed. Version 1 is version 2 without the "ads", "match-time", "pref" and "summary-date"
// lines; it still reads, and replays as it always did: fresh preferences, instant ads, a 120 s
// clock, the summary on today's date.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "record/MatchRecord.h"

namespace game {

struct MatchRecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class MatchRecordFile {
  public:
    static constexpr int kVersion = 2;  // the version written; 1 still reads

    static std::string write(const MatchRecord& record);
    // Throws MatchRecordError naming `name` and the line for anything it cannot read. A record
    // longer than RecordBounds allows for its match time is refused before it is kept in memory.
    static MatchRecord read(std::string_view text, const std::string& name = "the record");

    // Written as an OutputFile: a file is replaced whole or not at all, a FIFO or a device is
    // written in place.
    static void save(const MatchRecord& record, const std::filesystem::path& file);
    static MatchRecord load(const std::filesystem::path& file);
};

}  // namespace game
