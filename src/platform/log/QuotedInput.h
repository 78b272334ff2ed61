#pragma once
// Text read from outside (a file, a store, the command line) shown in a message, the one way every
// message shows it: in double quotes, at most kQuotedCharacters characters of it and then how long
// it was, with control characters (C0, DEL, C1), '"', '\' and bytes that are not UTF-8 written as
// \xNN. No message can carry an escape sequence to a terminal or fake a line, and a huge text
// costs only what is shown.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kQuotedCharacters = 80;

// "text", or "its first 80 characters"... (N bytes)
std::string quotedInput(std::string_view text);
// The same for a text of which only `start` was read: `bytes` is the whole text's size.
std::string quotedInput(std::string_view start, std::size_t bytes);

// A message that may hold such text unquoted (one made by a library): whole, with only its
// control characters and bytes that are not UTF-8 written as \xNN; its line ends stay.
std::string withoutControls(std::string_view message);

}  // namespace engine
