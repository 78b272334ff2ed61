#pragma once
// Stored preferences: 32-bit ints, 32-bit floats and texts under case-sensitive keys. A write is
// read back at once and reaches the file on flush() (all pending keys, one transaction) or when the
// store dies. Nothing throws: a damaged file is moved aside with a warning, defaults take over; a
// value stored with the wrong type resets that key alone; a file another program holds locked at
// start is tried again at each flush until it opens, and the run's writes then reach it.
// Several processes may share one file: a flush writes only the keys this store changed, merged
// with what the others stored meanwhile as each key's Merge says, and then reads back everything
// the others wrote.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/prefs/PrefsMerge.h"
#include "platform/prefs/SqliteDatabase.h"

namespace engine {

class Prefs {
  public:
    using Merge = PrefsMerge;
    using Merges = PrefsMerges;

    // Opens the store kept in `file`, creating the file and its folder when absent. When the file
    // cannot be used the store still works, in memory only, after one warning line. Keys missing
    // from `merges` are replaced.
    static Prefs open(std::filesystem::path file, Merges merges = {});
    // A store that never touches the disk, for tests and headless runs.
    static Prefs inMemory();
    // $QUILLMERE_PREFS when set, else $XDG_DATA_HOME/quillmere/prefs.sqlite3, else
    // $HOME/.local/share/quillmere/prefs.sqlite3; empty when none of them is set.
    static std::filesystem::path defaultPath();

    Prefs(Prefs&& other) noexcept = default;
    // Flushes this store's pending writes before taking over `other`.
    Prefs& operator=(Prefs&& other) noexcept;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    ~Prefs();

    // A key that is absent, or holds a value of another type, reads as `def`.
    int getInt(std::string_view key, int def) const;
    float getFloat(std::string_view key, float def) const;
    std::string getString(std::string_view key, std::string_view def) const;
    bool hasKey(std::string_view key) const;

    // A write replaces the key's value and type.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);

    // Saves every key written or deleted since the last flush, all or none, merged with what
    // other processes stored, and reads back every other key. A failed flush keeps them pending
    // for the next one.
    void flush();

    // False for an in-memory store, for one whose file could not be used, and for a locked one
    // until a flush finds it free.
    bool isPersistent() const { return db_.isOpen(); }
    // The file this store was opened on; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }

  private:
    using Value = std::variant<int, float, std::string>;

    Prefs() = default;
    void set(std::string_view key, Value value);
    void flushAtEnd() noexcept;
    void resetWrongTypes(const std::vector<std::string>& keys);
    void retryOpen();
    // One transaction: merges and writes the pending keys, then reads the file back.
    bool write(std::string& failure);
    Merge mergeOf(std::string_view key) const;
    template <class T>
    const T* find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
    // The file's keys as this store last read them: what another process's writes are told from.
    std::map<std::string, Value, std::less<>> stored_;
    // For keys that merge: the value the game last read, which its next write was decided on
    // (a summary compares the best it read at its start, seconds before it writes).
    mutable std::map<std::string, std::optional<int>, std::less<>> known_;
    Merges merges_;
    // Keys written or deleted since the last successful flush.
    std::set<std::string, std::less<>> pending_;
    prefs::SqliteDatabase db_;
    std::filesystem::path file_;
    bool flushFailureReported_ = false;
    bool retryOpen_ = false;  // the file was locked at start
};

}  // namespace engine
