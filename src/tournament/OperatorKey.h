#pragma once
// The operator's key: what `quillmere tournament create` and `close` must show the server. It is
// never built in: the server reads it from a file only its owner may read, and makes that file
// with a fresh random key on first start when there is none, so the operator on the same machine
// finds it there (`quillmere tournament` reads the same default file, or $QUILLMERE_OPERATOR_KEY,
// or --operator-key-file). The server keeps only the key's hash in memory.
#include <filesystem>
#include <string>

namespace tournament {

// $XDG_DATA_HOME/quillmere/operator.key (beside the game's preferences); empty without a home.
std::filesystem::path defaultOperatorKeyFile();
// A file of the data folder, like the default store "tournaments.sqlite3".
std::filesystem::path defaultDataFile(const std::string& name);

// Reads the key (surrounding blanks dropped). Throws std::runtime_error saying why when the file
// cannot be read, is open to other users, or holds fewer than 32 characters.
std::string readOperatorKey(const std::filesystem::path& file);
// Reads it, or writes a fresh one (mode 0600) when the file does not exist.
std::string readOrCreateOperatorKey(const std::filesystem::path& file, bool* created = nullptr);

}  // namespace tournament
