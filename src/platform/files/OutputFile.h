#pragma once
// OutputFile: a file the game writes, written the way careful Unix tools write one.
// - A regular file, or a name where nothing is yet, is written into a new temporary file beside
//   it (created exclusively, never through a link), synced, and renamed over the name by
//   commit(): a reader, a crash or a full disk finds the old file or the new one, whole. A
//   replaced file keeps its mode and, where allowed, its owner; a new one gets 0666 less the umask.
// - Anything else at the name (a device, a FIFO, a terminal) is written in place, as it goes,
//   and never replaced or removed; or, for the game's own files, left alone and the file refused.
//   The process's own standard output or error (/dev/stdout, or its file by name) is written
//   through its descriptor, where the next printed line would go.
// - A symbolic link at the name is followed to the file it finally names, which is then the one
//   written (the link stays as it is); a link to nothing is refused.
// Nothing here throws. The first failure (opening, any write, the sync, the rename) is kept and
// later writes do nothing; commit() reports it. Dropped without a commit, a file is abandoned:
// the temporary goes and the name keeps what it had.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class OutputFile {
  public:
    // What a name holding something other than a regular file gets.
    enum class Others { WrittenInPlace, Refused };

    explicit OutputFile(const std::filesystem::path& target,
                        Others others = Others::WrittenInPlace);
    // Not copied nor moved: its stream writes through it.
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Writes every byte (a short write goes on, an interrupted one is retried); false once any
    // write has failed.
    bool write(std::string_view bytes);
    // A buffered stream onto the file, for writers that take one; its failures are this file's.
    std::ostream& stream();
    // Flushes the stream, syncs and renames into place (or closes a file written in place).
    // True when every step of the file's life succeeded.
    bool commit();

    bool failed() const { return !failure_.empty(); }
    // The first failure as "step: reason" ("write: No space left on device"); empty if none.
    const std::string& failure() const { return failure_; }

    // The whole file at once; returns failure(), empty on success.
    static std::string writeWhole(const std::filesystem::path& target, std::string_view bytes,
                                  Others others = Others::WrittenInPlace);

  private:
    class Buffer;

    void open(const std::filesystem::path& target, Others others);
    void createBeside(const std::filesystem::path& final);
    void fail(const std::string& step, const std::string& reason);
    void fail(const std::string& step, int error);

    int fd_ = -1;
    std::filesystem::path final_;      // the name the file ends up under
    std::filesystem::path temporary_;  // empty when written in place
    std::string failure_;
    bool committed_ = false;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
};

}  // namespace engine
