/*
 * Starts the opener program once per link without waiting, and learns how it ended in later pump()
 * calls. open() fills running_ or, if the start fails, failed_; pump() moves finished failures
 * across and then reports them all. Handlers thus run only from pump().
 */
#include "platform/services/XdgUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace engine {

XdgUrlOpener::XdgUrlOpener(Failed onFailed, std::string program)
    : onFailed_(std::move(onFailed)), program_(std::move(program)) {}

void XdgUrlOpener::open(std::string url) {
    // The program's own chatter would only repeat, unprefixed, what the game logs itself.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&quiet, fd, "/dev/null",
                                         fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    // argv needs writable characters, so the program name is copied and program_ stays intact.
    std::string program = program_;
    char* argv[] = {program.data(), url.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, not in errno; PATH is searched and the environment
    // is passed on.
    const int error = posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (error != 0) {
        failed_.push_back(
            {std::move(url), error == ENOENT
                                 ? "no " + program_ + " is installed to open links"
                                 : program_ + " could not start: " + std::strerror(error)});
        return;
    }
    running_.push_back({pid, std::move(url)});
}

void XdgUrlOpener::pump() {
    for (std::size_t i = 0; i < running_.size();) {
        int status = 0;
        // WNOHANG returns 0 at once for a live program. For an ended one it also reaps the
        // process, so no zombie stays behind.
        const pid_t done = ::waitpid(running_[i].pid, &status, WNOHANG);
        if (done == 0) {  // still running
            ++i;
            continue;
        }
        if (done < 0) {
            failed_.push_back(
                {std::move(running_[i].url), program_ + " was lost: " + std::strerror(errno)});
        } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            // xdg-open exits with 3 when no browser or opener is found, 4 when opening failed.
            failed_.push_back({std::move(running_[i].url),
                               program_ + " found nothing to open it with (exit status " +
                                   std::to_string(WEXITSTATUS(status)) + ")"});
        } else if (WIFSIGNALED(status)) {
            failed_.push_back({std::move(running_[i].url), program_ + " stopped on signal " +
                                                               std::to_string(WTERMSIG(status))});
        }
        // The next entry slides into index i, so i does not advance: after erasing A from A, B, C,
        // B is at 0.
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Reported after the walk: a handler may open another link.
    std::vector<Failure> failed = std::move(failed_);
    // A moved-from vector has no promised content. Failures added by a handler's open() wait here
    // for the next pump().
    failed_.clear();
    for (const Failure& f : failed)
        if (onFailed_) onFailed_(f.url, f.reason);
}

}  // namespace engine
