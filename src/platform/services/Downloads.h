#pragma once
// Files the player may take away from the game: one file offered at a time (a name and its bytes,
// made now), and files on disk the player may export as they stand when asked. A browser shows
// them as the page's links, since its files live inside the browser's storage where no one can
// reach them; on the desktop they are already the player's, on disk, so nothing is shown.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Downloads {
  public:
    virtual ~Downloads() = default;
    // Replaces the file offered before.
    virtual void offer(std::string fileName, std::string bytes) = 0;
    // Takes the offered file back; nothing when none is offered.
    virtual void withdraw() = 0;
    // `file` is read when the player asks for it, not now: it may not exist yet.
    virtual void exportable(std::filesystem::path file) = 0;
};

class DesktopDownloads : public Downloads {
  public:
    void offer(std::string /*fileName*/, std::string /*bytes*/) override {}
    void withdraw() override {}
    void exportable(std::filesystem::path /*file*/) override {}
};

class RecordingDownloads : public Downloads {
  public:
    struct Offered {
        std::string fileName;
        std::string bytes;
    };

    void offer(std::string fileName, std::string bytes) override;
    void withdraw() override;
    void exportable(std::filesystem::path file) override;

    // Empty while nothing is offered.
    const std::optional<Offered>& offered() const { return offered_; }
    const std::vector<std::filesystem::path>& exportables() const { return exportables_; }

  private:
    std::optional<Offered> offered_;
    std::vector<std::filesystem::path> exportables_;
};

}  // namespace engine
