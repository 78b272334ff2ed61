#pragma once
// The device's player token, kept in a file only its owner may read: the server issued it on the
// device's first contact and knows only its hash, so it cannot be issued again.
#include <filesystem>
#include <string>

namespace tournament {

// The file name a device keeps its token for the platform at `url` in: a token is one server's,
// so each server has its own ("platform-token-" and 12 hexadecimal digits of the URL's hash).
std::string deviceTokenFileName(const std::string& url);

// The token, or empty when the file does not exist. Throws std::runtime_error when it exists and
// cannot be read or is not a token.
std::string readDeviceToken(const std::filesystem::path& file);
// Replaces the file whole (mode 0600); throws std::runtime_error when it cannot.
void writeDeviceToken(const std::filesystem::path& file, const std::string& token);

}  // namespace tournament
