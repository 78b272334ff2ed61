/*
 * Keeps what the game offers in memory so it can be inspected: the latest offer replaces the last,
 * while exportable paths pile up, duplicates included.
 */
#include "platform/services/Downloads.h"

#include <utility>

namespace engine {

void RecordingDownloads::offer(std::string fileName, std::string bytes) {
    offered_ = Offered{std::move(fileName), std::move(bytes)};
}

void RecordingDownloads::withdraw() {
    offered_.reset();
}

void RecordingDownloads::exportable(std::filesystem::path file) {
    exportables_.push_back(std::move(file));
}

}  // namespace engine
