/*
 * Sends finished matches to the platform and remembers what became of each. send() writes the
 * match to a file and then submits it; resendKept() submits the files an earlier run left behind.
 * Both paths meet in submit(), whose answer sets the status and removes the file unless the
 * failure is one to try again later. The statuses live in a shared map that callbacks hold weakly,
 * so an answer arriving after the queue is destroyed is dropped.
 */
#include "tournament/client/SubmissionQueue.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/files/OutputFile.h"
#include "platform/log/Log.h"
#include "tournament/SeedRules.h"
#include "tournament/client/ServerPlatform.h"

namespace tournament {

namespace fs = std::filesystem;

// The address is stored in each kept file and compared in resendKept(), so a changed spelling of
// it leaves older files waiting.
SubmissionQueue::SubmissionQueue(ServerPlatform& platform, std::string platformUrl,
                                 std::optional<fs::path> folder)
    : platform_(platform),
      url_(std::move(platformUrl)),
      folder_(std::move(folder)),
      statuses_(std::make_shared<std::map<std::string, Status>>()) {}

SubmissionQueue::~SubmissionQueue() = default;

fs::path SubmissionQueue::fileFor(const fs::path& folder, const std::string& matchId) {
    return folder / (matchId + ".submission");
}

void SubmissionQueue::send(const std::string& matchId, const std::string& score,
                           const std::string& record) {
    // The id names the kept file and the request's path: a match id of another form is not one
    // the platform dealt.
    if (!isId(matchId, 'M')) {
        (*statuses_)[matchId] = {.kind = Status::Kind::Refused, .reason = "not a match id"};
        engine::Log::warning("A score was not sent: its match id is not of the platform's form");
        return;
    }
    const Kept kept{.url = url_, .matchId = matchId, .score = score, .record = record};
    // Kept before it is sent: if the run ends before the answer, the file is there for the next
    // start. The other way round, an early answer's forget() could run before the file existed.
    keep(kept);
    submit(kept);
}

// A failure here is logged and no more; send() still submits the match, which then has no file to
// fall back on.
void SubmissionQueue::keep(const Kept& kept) {
    if (!folder_) return;
    std::error_code error;
    fs::create_directories(*folder_, error);
    const nlohmann::json file{{"platform", kept.url},
                              {"match_id", kept.matchId},
                              {"score", kept.score},
                              {"record", kept.record}};
    engine::OutputFile out(fileFor(*folder_, kept.matchId), engine::OutputFile::Others::Refused);
    out.write(file.dump());
    if (!out.commit())
        engine::Log::warning("The score of match " + kept.matchId +
                             " could not be kept for a later start: " + out.failure());
}

void SubmissionQueue::forget(const std::string& matchId) {
    if (!folder_) return;
    // Taking an error code keeps remove() from throwing; a file that is already gone is no error.
    std::error_code error;
    fs::remove(fileFor(*folder_, matchId), error);
}

void SubmissionQueue::submit(const Kept& kept) {
    (*statuses_)[kept.matchId] = {};
    // The map doubles as a sign of life: the queue holds the owning pointer, so when lock() fails
    // the queue is gone and `this` must not be used.
    std::weak_ptr<std::map<std::string, Status>> statuses = statuses_;
    const auto answered = [this, statuses, matchId = kept.matchId](Status status) {
        const auto shared = statuses.lock();
        if (!shared) return;
        // Sent and Refused are final, so the file goes; Kept leaves it for resendKept().
        if (status.kind != Status::Kind::Kept) forget(matchId);
        (*shared)[matchId] = std::move(status);
    };
    platform_.sendSubmission(
        kept.matchId, kept.score, kept.record,
        [answered, matchId = kept.matchId](const Entry& entry) {
            engine::Log::info("The platform took the score of match " + matchId + " (" +
                              std::string(nameOf(entry.state)) + ")");
            answered({.kind = Status::Kind::Sent, .entry = entry});
        },
        [answered, matchId = kept.matchId](const SubmitFailure& failure) {
            engine::Log::warning(
                "The score of match " + matchId +
                (failure.tryLater ? " waits for the next start: " : " was refused: ") +
                failure.reason);
            answered({.kind = failure.tryLater ? Status::Kind::Kept : Status::Kind::Refused,
                      .reason = failure.reason});
        });
}

// Returns how many were handed to submit(), not how many the server took: the answers arrive
// through the statuses.
int SubmissionQueue::resendKept() {
    if (!folder_) return 0;
    std::error_code error;
    int sent = 0;
    // With the error code, a folder that does not exist gives an empty loop and a result of 0
    // instead of an exception.
    for (const fs::directory_entry& file : fs::directory_iterator(*folder_, error)) {
        if (file.path().extension() != ".submission") continue;
        std::ifstream in(file.path());
        // The last argument turns parse exceptions off: broken JSON gives a discarded value, which
        // is not an object, so field() returns empty text for each name.
        const nlohmann::json j =
            nlohmann::json::parse(std::istreambuf_iterator<char>(in), {}, nullptr, false);
        const auto field = [&j](const char* name) {
            return j.is_object() && j.contains(name) && j[name].is_string()
                       ? j[name].get<std::string>()
                       : std::string();
        };
        const Kept kept{.url = field("platform"),
                        .matchId = field("match_id"),
                        .score = field("score"),
                        .record = field("record")};
        // Another platform's entries wait for a run on that platform.
        if (kept.url != url_) continue;
        // The file must bear the name its match id gives, since forget() removes by that name: a
        // renamed copy would be sent again at each start and never deleted.
        if (!isId(kept.matchId, 'M') || file.path() != fileFor(*folder_, kept.matchId)) {
            engine::Log::warning("A kept score that cannot be read was left as it is: " +
                                 file.path().string());
            continue;
        }
        engine::Log::info("The score of match " + kept.matchId + " kept by an earlier run is sent");
        submit(kept);
        ++sent;
    }
    return sent;
}

// Returns a copy, so a later answer does not change what the caller holds. Nothing is returned for
// a match not submitted or refused in this run.
std::optional<SubmissionQueue::Status> SubmissionQueue::status(const std::string& matchId) const {
    const auto it = statuses_->find(matchId);
    if (it == statuses_->end()) return std::nullopt;
    return it->second;
}

}  // namespace tournament
