#pragma once
// SubmissionQueue: the device's finished tournament matches on their way to the platform. A
// match's score and record are kept in a file of their own (in `folder`, written whole) before
// they are sent, and the file goes only once the server has answered for good: taken, or
// refused (a record that is not the entry's, a submission after the close). A match whose
// sending found no server, or a server error, stays kept and is sent again at the next start,
// as long as the tournament is open; the server counts a repeat once. Without a folder the
// queue keeps them in memory, for this run only. Status tells the results what became of each.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "tournament/Tournament.h"

namespace tournament {

class ServerPlatform;

class SubmissionQueue {
  public:
    struct Status {
        enum class Kind { Sending, Sent, Kept, Refused } kind = Kind::Sending;
        std::string reason;          // why it is kept or was refused
        std::optional<Entry> entry;  // the server's answer, once sent
    };

    SubmissionQueue(ServerPlatform& platform, std::string platformUrl,
                    std::optional<std::filesystem::path> folder);
    ~SubmissionQueue();
    SubmissionQueue(const SubmissionQueue&) = delete;
    SubmissionQueue& operator=(const SubmissionQueue&) = delete;

    // Keeps the entry's score and record, then sends them; a match id not of the platform's form
    // is refused at once, naming no file.
    void send(const std::string& matchId, const std::string& score, const std::string& record);
    // Sends again what earlier runs kept for this platform; returns how many there were.
    int resendKept();
    std::optional<Status> status(const std::string& matchId) const;

    // A kept submission's file (one per match id, in `folder`).
    static std::filesystem::path fileFor(const std::filesystem::path& folder,
                                         const std::string& matchId);

  private:
    struct Kept {
        std::string url, matchId, score, record;
    };
    void keep(const Kept& kept);
    void forget(const std::string& matchId);
    void submit(const Kept& kept);

    ServerPlatform& platform_;
    std::string url_;
    std::optional<std::filesystem::path> folder_;
    // Shared with the callbacks in flight, which find it gone when the queue is.
    std::shared_ptr<std::map<std::string, Status>> statuses_;
};

}  // namespace tournament
