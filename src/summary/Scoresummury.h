#pragma once
// The end-of-match summary. Shown by the match clock, it stops the clock, tallies the match in four
// rows that rise, colour in and count up one after another (mark points, bingo points, penalties,
// final score), pops the final score, compares it with the device's best of today and of all time,
// and offers the submit button, whose mask drains for 45 s before the game returns by itself.
// Alongside the tally it submits the final score, retrying every 2 s until the platform takes it;
// leaving waits for that, so no match the platform accepts loses its score. The wait is bounded:
// a score still refused a minute after it was first sent can be left with the platform, which
// keeps it and sends it again later, so nobody is kept on "SENDING..." for ever.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/services/Haptics.h"
#include "shell/PreferenceKeys.h"
#include "summary/SavedDate.h"

namespace engine {
class AudioSource;
class Image;
class Label;
class SceneObject;
class Tween;
}  // namespace engine

namespace game {

class Scoresummury : public engine::Component {
  public:
    static constexpr float kRise = 100;          // how far below its place a row starts
    static constexpr float kAutoReturn_s = 45;   // game time
    static constexpr float kRetry_s = 2;         // game time
    static constexpr float kSendLater_s = 60;    // real time from the first submission
    static constexpr float kBestCount_s = 0.4f;  // game time, not times the time scale
    static constexpr float kFinalePop = 2.5f;    // the final score's scale at its pop

    // Set by the scene: the four rows' backdrops and numbers.
    engine::Ref<engine::Image> trickshotscoreimage, timebonusimage, penaltiesimage, finalscoreimage;
    engine::Ref<engine::Label> trickscoretext, timescoretext, penaltiestext, finalscoretext;
    engine::Ref<engine::Image> submitbutton;

    // Resting world positions, recorded on creation.
    engine::Vec3 popscoreimagetargetpos, fallscoreimagetargetpos, finalscoreitargetpos,
        penaltiespos;
    engine::Vec3 popscoretexttargetpos, fallscoretexttargetpos, finaltexttargetpos,
        penaltiestextpos;

    // The score manager's tallies, copied every frame. The final score is its whole score, pop-ups
    // in flight included, and is fixed once it has been submitted.
    std::int32_t trickscore = 0, timebonusscore = 0, finalscore = 0;

    bool passed1 = false, passed2 = false, passed4 = false, passed7 = false, passed8 = false;

    // What the rows and the two best labels show while they count.
    float popscorevalue = 0, fallscorevalue = 0, penaltiesvalue = 0, finalscorevalue = 0;
    float finalscorevaluetoday = 0, finalscorevaluealltime = 0;

    // Set by the scene.
    std::shared_ptr<engine::AudioClip> bubblesounds, subsound, sayyes, finalcoin;
    // This object's player, taken on creation.
    engine::Ref<engine::AudioSource> audioo;
    engine::Ref<engine::Image> scorepanel;
    engine::Ref<engine::Image> submitmask;
    float fillamount = 0;
    engine::HapticClip scorehapticc;
    engine::Ref<engine::AudioSource> bgmusic;
    engine::Color acolor{1, 1, 1, 1};

    std::int32_t bestScoreToday = 0, bestScoreAllTime = 0, currentScore = 0;
    static constexpr const char* BestScoreTodayKey = PreferenceKeys::BestScoreToday.name;
    static constexpr const char* BestScoreAllTimeKey = PreferenceKeys::BestScoreAllTime.name;
    static constexpr const char* LastSavedDateKey = PreferenceKeys::LastSavedDate.name;
    LocalDateTime lastSavedDate;

    engine::Ref<engine::Label> besttodaytext, bestalltimettext;
    engine::Ref<engine::SceneObject> newtoday, newalltime;
    std::shared_ptr<engine::AudioClip> ScoreSummuryenablesound;
    engine::Color textcolor{1, 1, 1, 1};
    engine::Color penaltiestextcolor{1, 0.3f, 0.3f, 1};
    bool passed10 = false;
    std::int32_t penalties = 0;

    // Set by the scene: the submit button's caption, which says when the score is still on its
    // way; what runs once control is back with the platform; the device's clock.
    engine::Ref<engine::Label> submittext;
    std::function<void()> onReturned;
    std::function<LocalDateTime()> clock = &SavedDate::now;

    // Ends the summary: the card goes, the music stops and control returns to the platform, at
    // once when the score has been accepted and otherwise as soon as it is.
    void MatchComplete();
    void UpdateScore(std::int32_t newScore);

    // The stages of the chain.
    void staranimation();
    void increasepopscore();
    void showfallscore();
    void increasefallscore();
    void showpnealties();
    void increasepenalties();
    void showfinalescore();
    void increasefinalscore();
    void scalefinale();
    void scalefinaleback();
    void completeall();
    void scorecomplete();
    void automaticsubmit();
    void increasebestscoretoday(float sssw);
    void increasebestscorealltime(float sssw);

    void TryToSubmitScore();
    // The text submitted for a score: its single-precision general form (plain digits below 10^7).
    static std::string ScoreText(std::int32_t score);

    bool scoreAccepted() const { return accepted_; }
    // The score was refused for kSendLater_s: leaving hands it to the platform to send later.
    bool sendsLater() const { return sendLater_; }
    bool returned() const { return returned_; }

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

  private:
    struct Row {
        engine::Image* backdrop;
        engine::Label* label;
        engine::Vec3 backdropAt, labelAt;
    };
    // Brings a row in: its colour tween ends in `next`.
    void showRow(const Row& row, float backdropMove_s, float backdropColour_s, float labelMove_s,
                 float labelColour_s, engine::Color labelColour, void (Scoresummury::*next)());
    engine::Tween& countTo(float& value, float to, float duration_s);
    // Counts `value` to `to`, then `next`.
    void countRow(float& value, float to, float duration_s, void (Scoresummury::*next)());
    void copyTallies();
    // A best label's count: plain game time, whatever the speed.
    void countBest(float& value, float to);
    void storeBestToday();
    void OnSuccess();
    void OnFailure(const std::string& reason);
    void offerToSendLater();
    void returnToPlatform();
    void pulse();
    void play(const std::shared_ptr<engine::AudioClip>& clip);
    float scaled(float duration_s) const;

    bool submitting_ = false;  // the final score is fixed
    bool accepted_ = false;
    bool returnWanted_ = false;
    bool sendLater_ = false;
    bool returned_ = false;
    // The six numbers last written, so a label changes only when its number does.
    std::int32_t written_[6] = {0, 0, 0, 0, 0, 0};
};

}  // namespace game
