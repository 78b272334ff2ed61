/*
 * Plays the platform's part from a script and logs calls as text in the order they arrive. Random
 * draws come from a list or a constant, and setting one discards the other. submitScore() takes
 * the next scripted outcome at once but only queues the callback, which runs when pump() is
 * called. Neither draws nor pump() enter the log.
 */
#include "platform/services/ScriptedPlatform.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

std::string withLevel(std::string_view call, float level) {
    // A stream writes 0.5 as "0.5" and 1 as "1", where std::to_string would pad with zeros; tests
    // match this text exactly.
    std::ostringstream out;
    out << call << ' ' << level;
    return out.str();
}

}  // namespace

void ScriptedPlatform::setStream(std::vector<float> values) {
    stream_ = std::move(values);
    // The constant must go, because randomValue() looks at it first and would never reach the
    // list.
    constant_.reset();
    next_ = 0;
    valuesUsed_ = 0;
    ranOut_ = false;
}

void ScriptedPlatform::setConstant(float value) {
    stream_.clear();
    constant_ = value;
    next_ = 0;
    valuesUsed_ = 0;
    ranOut_ = false;
}

void ScriptedPlatform::scriptSubmitSuccess() {
    outcomes_.push_back(std::nullopt);
}

void ScriptedPlatform::scriptSubmitFailure(std::string reason) {
    outcomes_.push_back(std::move(reason));
}

int ScriptedPlatform::count(std::string_view call) const {
    // Compares whole entries: "submitScore" does not count "submitScore 1250".
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

void ScriptedPlatform::launch() {
    calls_.push_back("launch");
}

MatchInfo ScriptedPlatform::currentMatch() {
    calls_.push_back("currentMatch");
    return match_;
}

float ScriptedPlatform::randomValue() {
    // A constant never runs out, but its draws are still counted.
    if (constant_) {
        ++valuesUsed_;
        return *constant_;
    }
    // A failed draw leaves valuesUsed_ as it was, so the count covers only values handed out.
    if (next_ >= stream_.size()) {
        ranOut_ = true;
        throw std::runtime_error("the scripted match stream ran out");
    }
    ++valuesUsed_;
    return stream_[next_++];
}

void ScriptedPlatform::submitScore(std::string scoreText, std::function<void()> onSuccess,
                                   std::function<void(std::string reason)> onFailure) {
    calls_.push_back("submitScore " + scoreText);
    std::optional<std::string> failure;
    // With no outcome scripted, failure stays empty, which means success.
    if (!outcomes_.empty()) {
        failure = std::move(outcomes_.front());
        outcomes_.pop_front();
    }
    if (failure) {
        // The callback is moved into the queue, so the caller never sees it run inside
        // submitScore(). An empty callback is skipped when delivered.
        pending_.post([onFailure = std::move(onFailure), reason = std::move(*failure)] {
            if (onFailure) onFailure(reason);
        });
    } else {
        pending_.post([onSuccess = std::move(onSuccess)] {
            if (onSuccess) onSuccess();
        });
    }
}

void ScriptedPlatform::endReplay() {
    calls_.push_back("endReplay");
}

void ScriptedPlatform::displayResultsWithScore(int32_t score) {
    calls_.push_back("displayResultsWithScore " + std::to_string(score));
}

void ScriptedPlatform::returnToPlatform() {
    calls_.push_back("returnToPlatform");
}

float ScriptedPlatform::getMusicVolume() {
    // Reading through the interface is logged too; musicVolume() reads the same level without a
    // trace.
    calls_.push_back("getMusicVolume");
    return musicVolume_;
}

float ScriptedPlatform::getSfxVolume() {
    calls_.push_back("getSfxVolume");
    return sfxVolume_;
}

void ScriptedPlatform::setMusicVolume(float level) {
    calls_.push_back(withLevel("setMusicVolume", level));
    musicVolume_ = level;
}

void ScriptedPlatform::setSfxVolume(float level) {
    calls_.push_back(withLevel("setSfxVolume", level));
    sfxVolume_ = level;
}

void ScriptedPlatform::setLobbyMusic(std::string fileName) {
    // Logged before the move, which may leave fileName empty.
    calls_.push_back("setLobbyMusic " + fileName);
    lobbyMusic_ = std::move(fileName);
}

void ScriptedPlatform::pump() {
    pending_.deliver();
}

}  // namespace engine
