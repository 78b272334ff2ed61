/*
 * Runs the end of a match as two parallel paths that both begin in staranimation. One is a chain
 * of stages, each started by the completion of the previous tween, that moves float fields which
 * onUpdate copies into labels. The other submits the score and retries through timed calls. They
 * meet in MatchComplete, where accepted_, sendLater_ and returnWanted_ decide whether the game
 * leaves now or whichever submission event comes next does the leaving. The resting positions must
 * be recorded in onCreate before a row moves, and the final score is frozen by the first
 * submission.
 */
#include "summary/Scoresummury.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "card/BingoCardView.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTweens.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/log/QuotedInput.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/MatchPlatform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"
#include "shell/PreferenceKeys.h"
#include "shell/adsmanager.h"
#include "shell/audiomanager.h"

namespace game {
namespace {

constexpr engine::Color kOpaqueWhite{1, 1, 1, 1};
// Marks a label as not yet written, so that even a first value of 0 counts as a change.
constexpr std::int32_t kNothingWritten = std::numeric_limits<std::int32_t>::min();

// A row's part rises into place from kRise below (it jumps there when motion is reduced) while
// it takes its colour; the colour's tween is returned.
engine::Tween& riseInto(engine::Graphic& part, engine::Vec3 at, float move_s, engine::Color colour,
                        float colour_s) {
    // Two tweens run side by side, and callers can only chain on the colour one. A row's timing
    // therefore does not depend on the movement, which may be cut short when motion is reduced.
    engine::SceneObject& o = part.object();
    o.setPosition(at - engine::Vec3{0, Scoresummury::kRise, 0});
    engine::tweenPosition(o, at, move_s)
        .ease(engine::Ease::InOutExpo)
        .whenMotionReduced(engine::ReducedMotion::JumpToEndAtStart);
    return engine::tweenColor(part, colour, colour_s).ease(engine::Ease::InOutExpo);
}

// Writes a whole number into the label only when it changed; short texts stay off the heap.
void writeNumber(engine::Label* label, float value, std::int32_t& written) {
    if (label == nullptr) return;
    // Rounding comes before the comparison, so a count moving from 12.6 to 13.4 over several
    // frames writes 13 once.
    const auto shown = static_cast<std::int32_t>(std::lround(value));
    if (shown == written) return;
    written = shown;
    // The longest 32-bit value, -2147483648, takes 11 characters. to_chars adds no terminator, so
    // the string is built from the end pointer it returns.
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, shown).ptr;
    label->setText(std::string(text, end));
}

}  // namespace

void Scoresummury::onCreate() {
    audioo = object().get<engine::AudioSource>();
    for (std::int32_t& w : written_)
        w = kNothingWritten;

    // The rows still stand at their resting places here; showRow later drops them by kRise and
    // brings them back to these positions. An unset reference gives the origin, which is harmless
    // because showRow skips a missing part.
    auto at = [](const auto& ref) { return ref ? ref->object().position() : engine::Vec3{}; };
    popscoreimagetargetpos = at(trickshotscoreimage);
    fallscoreimagetargetpos = at(timebonusimage);
    finalscoreitargetpos = at(finalscoreimage);
    penaltiespos = at(penaltiesimage);
    popscoretexttargetpos = at(trickscoretext);
    fallscoretexttargetpos = at(timescoretext);
    finaltexttargetpos = at(finalscoretext);
    penaltiestextpos = at(penaltiestext);

    // Everything but the first row's number starts invisible in the first backdrop's hue.
    const engine::Color hue = trickshotscoreimage ? trickshotscoreimage->color : kOpaqueWhite;
    const engine::Color hidden = hue.withAlpha(0);
    for (const auto& image :
         {trickshotscoreimage, timebonusimage, penaltiesimage, finalscoreimage, submitbutton}) {
        if (image) image->color = hidden;
    }
    for (const auto& label : {timescoretext, finalscoretext, penaltiestext}) {
        if (label) label->color = hidden;
    }
    // The button and the panel start at zero scale because their entrances are tweens up to 1, in
    // scorecomplete and onEnable.
    if (submitbutton) submitbutton->object().setLocalScale({0, 0, 0});
    if (scorepanel) scorepanel->object().setLocalScale({0, 0, 0});
}

void Scoresummury::onEnable() {
    copyTallies();
    if (timereffect* timer = timereffect::instance.get()) timer->timerIsRunning = false;

    // Ended from a pause (the in-match settings, a power-up's panel): game time must run again,
    // or the tally, the retries and the return would wait for ever.
    engine::Clock& clock = engine().clock();
    // This has to come before the first call to scaled below, which multiplies by the time scale
    // and would turn each duration into zero while the clock stands still.
    if (clock.timeScale() == 0) {
        const powerups* p = powerups::instance.get();
        clock.setTimeScale(p != nullptr && p->TimeScaleinGame > 0 ? p->TimeScaleinGame : 1);
    }

    // Completion callbacks hold a checked reference instead of a bare this, because the summary
    // may be gone when a tween ends. The same pattern is used throughout the chain.
    const engine::Ref<Scoresummury> self(this);
    if (scorepanel) {
        engine::tweenScaleOrFade(scorepanel->object(), 1, scaled(0.3f))
            .ease(engine::Ease::InOutExpo)
            .onComplete([self] {
                if (self) self->staranimation();
            });
    } else {
        // With no panel to open, the chain starts directly instead of waiting for a tween that
        // does not exist.
        staranimation();
    }
    // The music sinks to a fifteenth of its present volume, for example from 0.6 to 0.04, and
    // stays there until returnToPlatform stops it.
    if (bgmusic)
        engine::tweenVolume(*bgmusic, bgmusic->volume() / 15, 0.4f).ease(engine::Ease::InQuad);
    play(ScoreSummuryenablesound);
}

void Scoresummury::onStart() {
    engine::Prefs& prefs = engine().prefs();
    fillamount = prefs.getFloat(PreferenceKeys::giftfill.name, PreferenceKeys::giftfill.fallback);
    bestScoreToday = prefs.getInt(BestScoreTodayKey, PreferenceKeys::BestScoreToday.fallback);
    bestScoreAllTime = prefs.getInt(BestScoreAllTimeKey, PreferenceKeys::BestScoreAllTime.fallback);
    const std::string stored =
        prefs.getString(LastSavedDateKey, PreferenceKeys::LastSavedDate.fallback);
    const std::optional<LocalDateTime> saved = SavedDate::parse(stored);
    // An unreadable date cannot show whether a day has passed, so the stored best is kept rather
    // than reset.
    if (!saved) {
        engine::Log::error("The stored date " + engine::quotedInput(stored) +
                           " is not a date; today's best stays as stored");
        return;
    }
    lastSavedDate = *saved;
    // Only a later calendar day resets the best. With 2026-12-23T20:34:05 stored, a start at 00:10
    // on the 24th resets it, while a device clock set back leaves it alone. Storing at once moves
    // the date forward too, so another start on the same day finds nothing to reset.
    if (clock().laterDayThan(lastSavedDate)) {
        bestScoreToday = 0;
        storeBestToday();
    }
}

void Scoresummury::onUpdate() {
    // Each label keeps its own slot in written_; two labels sharing a slot would overwrite each
    // other's memory and be set again and again.
    writeNumber(trickscoretext.get(), popscorevalue, written_[0]);
    writeNumber(timescoretext.get(), fallscorevalue, written_[1]);
    writeNumber(finalscoretext.get(), finalscorevalue, written_[2]);
    writeNumber(bestalltimettext.get(), finalscorevaluealltime, written_[3]);
    writeNumber(besttodaytext.get(), finalscorevaluetoday, written_[4]);
    writeNumber(penaltiestext.get(), penaltiesvalue, written_[5]);

    // Tallies may still change while the rows play. A row reads its tally when its count starts,
    // so a change after that no longer reaches the number it shows.
    copyTallies();
}

void Scoresummury::copyTallies() {
    const Scoremanager* scores = Scoremanager::instance.get();
    // Without a score manager the last copied values stay in place.
    if (scores == nullptr) return;
    trickscore = scores->gamescore;
    penalties = scores->penalties;
    timebonusscore = scores->bingoscore;
    // The whole score, not the landed part: a pop-up still flying must not be missing from what
    // the platform receives. Once submitted it stays put, so every retry sends the same text.
    if (!submitting_) finalscore = scores->score();
}

float Scoresummury::scaled(float duration_s) const {
    // Tweens run in game time, so this keeps a stage's real length the same at any speed: at a
    // time scale of 0.5, 0.3 s becomes 0.15 s of game time, which again takes 0.3 s to watch. The
    // scale is read once, when the stage starts.
    return duration_s * engine().clock().timeScale();
}

void Scoresummury::play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (audioo && clip) audioo->playOneShot(clip);
}

void Scoresummury::pulse() {
    engine().services().haptics->play(scorehapticc);
}

void Scoresummury::showRow(const Row& row, float backdropMove_s, float backdropColour_s,
                           float labelMove_s, float labelColour_s, engine::Color labelColour,
                           void (Scoresummury::*next)()) {
    // The label's colour tween alone leads to the next stage; the backdrop's tweens end
    // unobserved. A row without a label moves on at once, so an unset field cannot stall the
    // chain.
    const engine::Ref<Scoresummury> self(this);
    auto then = [self, next] {
        if (self) ((*self).*next)();
    };
    if (row.backdrop != nullptr)
        riseInto(*row.backdrop, row.backdropAt, backdropMove_s, kOpaqueWhite, backdropColour_s);
    if (row.label == nullptr) {
        then();
        return;
    }
    riseInto(*row.label, row.labelAt, labelMove_s, labelColour, labelColour_s)
        .onComplete(std::move(then));
}

engine::Tween& Scoresummury::countTo(float& value, float to, float duration_s) {
    // The tween keeps this raw address for its whole run, so value must be a field of this
    // component and not a local. Counting starts from whatever the field holds at the time.
    float* target = &value;
    return engine::tweenFloat(
               life(), [target] { return *target; }, [target](float v) { *target = v; }, to,
               duration_s, engine())
        .ease(engine::Ease::InOutExpo);
}

void Scoresummury::countRow(float& value, float to, float duration_s,
                            void (Scoresummury::*next)()) {
    const engine::Ref<Scoresummury> self(this);
    countTo(value, to, duration_s).onComplete([self, next] {
        if (self) ((*self).*next)();
    });
}

void Scoresummury::staranimation() {
    showRow({trickshotscoreimage.get(), trickscoretext.get(), popscoreimagetargetpos,
             popscoretexttargetpos},
            scaled(0.3f), scaled(0.3f), scaled(0.3f), scaled(0.4f), textcolor,
            &Scoresummury::increasepopscore);
    // Submission starts together with the first row rather than after the tally, so the platform
    // can often answer while the rows still play. From here on finalscore no longer changes.
    TryToSubmitScore();
}

void Scoresummury::increasepopscore() {
    // The flag lets each counting stage run once. A second call returns before it can start
    // another chain beside the first; the other increase stages do the same.
    if (passed1) return;
    passed1 = true;
    play(bubblesounds);
    countRow(popscorevalue, static_cast<float>(trickscore), scaled(0.3f),
             &Scoresummury::showfallscore);
    pulse();
}

void Scoresummury::showfallscore() {
    const float d = scaled(0.3f);
    showRow({timebonusimage.get(), timescoretext.get(), fallscoreimagetargetpos,
             fallscoretexttargetpos},
            d, d, d, d, textcolor, &Scoresummury::increasefallscore);
}

void Scoresummury::increasefallscore() {
    if (passed2) return;
    passed2 = true;
    play(bubblesounds);
    // The target is fixed here, from the tally as copied in the latest frame.
    countRow(fallscorevalue, static_cast<float>(timebonusscore), scaled(0.3f),
             &Scoresummury::showpnealties);
    pulse();
}

void Scoresummury::showpnealties() {
    const float d = scaled(0.3f);
    // The backdrop's rise alone is plain game time.
    showRow({penaltiesimage.get(), penaltiestext.get(), penaltiespos, penaltiestextpos}, 0.3f, d, d,
            d, penalties != 0 ? penaltiestextcolor : textcolor, &Scoresummury::increasepenalties);
}

void Scoresummury::increasepenalties() {
    if (passed10) return;
    passed10 = true;
    play(bubblesounds);
    countRow(penaltiesvalue, static_cast<float>(penalties), scaled(0.3f),
             &Scoresummury::showfinalescore);
    pulse();
}

void Scoresummury::showfinalescore() {
    const float d = scaled(0.4f);
    showRow({finalscoreimage.get(), finalscoretext.get(), finalscoreitargetpos, finaltexttargetpos},
            d, d, d, d, kOpaqueWhite, &Scoresummury::increasefinalscore);
}

void Scoresummury::increasefinalscore() {
    if (passed4) return;
    passed4 = true;
    play(subsound);
    // The number counted here is the one already submitted, so the screen and the platform agree
    // even if the score manager changes later.
    countRow(finalscorevalue, static_cast<float>(finalscore), scaled(1.4f),
             &Scoresummury::scalefinale);
    pulse();
    // Only a match known to be a practice match counts toward the interstitial.
    const audiomanager* audio = audiomanager::instance.get();
    adsmanager* ads = adsmanager::instance.get();
    // Without an audiomanager the kind of match is unknown, and nothing is requested.
    if (audio != nullptr && !audio->iscashhh && ads != nullptr) ads->ShowNonRewardedAd();
}

void Scoresummury::scalefinale() {
    play(sayyes);
    // A missing label skips the pop but still passes through the remaining stages, so completeall
    // is reached either way.
    if (!finalscoretext) return scalefinaleback();
    const engine::Ref<Scoresummury> self(this);
    engine::tweenScale(finalscoretext->object(), kFinalePop, scaled(0.4f))
        .ease(engine::Ease::InOutExpo)
        .whenMotionReduced(engine::ReducedMotion::LeaveAlone)
        .onComplete([self] {
            if (self) self->scalefinaleback();
        });
}

void Scoresummury::scalefinaleback() {
    // The return to normal size is also optional; the bests and the submit button do not depend on
    // it.
    if (!finalscoretext) return completeall();
    const engine::Ref<Scoresummury> self(this);
    engine::tweenScale(finalscoretext->object(), 1, scaled(0.4f))
        .ease(engine::Ease::InOutExpo)
        .whenMotionReduced(engine::ReducedMotion::LeaveAlone)
        .onComplete([self] {
            if (self) self->completeall();
        });
}

void Scoresummury::completeall() {
    engine::Log::info("Final Score: " + std::to_string(finalscore));
    // Bests are compared and stored before the button appears, so leaving through it cannot lose a
    // new record.
    UpdateScore(finalscore);
    play(finalcoin);
    scorecomplete();
}

void Scoresummury::scorecomplete() {
    const engine::Ref<Scoresummury> self(this);
    // The wait begins only after the button has taken its colour. At normal speed that is 2 s of
    // colour and then kAutoReturn_s of draining, 47 s in all. Without a mask there is nothing to
    // drain and the return is requested immediately.
    auto startWait = [self] {
        if (!self) return;
        if (!self->submitmask) return self->automaticsubmit();
        engine::Image& mask = *self->submitmask;
        mask.object().setActive(true);
        mask.setFillAmount(1);
        engine::tweenFill(mask, 0, kAutoReturn_s).onComplete([self] {
            if (self) self->automaticsubmit();
        });
    };
    engine::Log::info("Score Completes");
    if (submitbutton) {
        submitbutton->object().setActive(true);
        // Lands: whoever waits for the button to be in (a bot) waits as long either way.
        engine::tweenScale(submitbutton->object(), 1, scaled(0.3f))
            .ease(engine::Ease::InOutExpo)
            .whenMotionReduced(engine::ReducedMotion::JumpToEndAtFinish);
        engine::tweenColor(*submitbutton, acolor, scaled(2))
            .ease(engine::Ease::InOutExpo)
            .onComplete(std::move(startWait));
    } else {
        startWait();
    }
    pulse();
    // An exact comparison with the value onStart read: 0.99 does not match. Only the stored value
    // becomes 2; the field keeps its 1 for the rest of this summary.
    if (fillamount == 1) {
        engine().prefs().setFloat(PreferenceKeys::giftfill.name, 2);
        engine().prefs().flush();
    }
}

void Scoresummury::automaticsubmit() {
    engine::Log::info("Submit Score Now!");
    // The automatic return takes the same route as a requested one, so it too waits for the score.
    MatchComplete();
}

void Scoresummury::MatchComplete() {
    if (returned_) return;
    // A request that comes too early is only remembered. OnSuccess or offerToSendLater, whichever
    // comes first, sees returnWanted_ and does the leaving. Repeated requests change nothing and
    // are logged once.
    if (!accepted_ && !sendLater_) {
        // Leaving now would end the retries with the match scene and lose the score.
        if (!returnWanted_)
            engine::Log::info("The score is on its way; returning once it is accepted");
        returnWanted_ = true;
        if (submittext) submittext->setText("SENDING...");
        return;
    }
    returnToPlatform();
}

void Scoresummury::returnToPlatform() {
    // Set before the calls below, so that a retry or another MatchComplete arriving from now on
    // stops at its own check.
    returned_ = true;
    if (BingoCardView* card = object().scene().findObjectOfType<BingoCardView>()) {
        object().scene().destroy(card->object());
    }
    if (bgmusic) bgmusic->stop();
    engine().services().platform->returnToPlatform();
    if (onReturned) onReturned();
}

void Scoresummury::UpdateScore(std::int32_t newScore) {
    currentScore = newScore;
    engine::Prefs& prefs = engine().prefs();
    // A score equal to the best is not a new best. With 500 for today and 900 overall, a score of
    // 700 replaces today's, shows its badge and leaves the overall label counting to 900. Both
    // bests are judged separately.
    if (bestScoreToday < newScore) {
        bestScoreToday = newScore;
        storeBestToday();
        increasebestscoretoday(static_cast<float>(finalscore));
        if (newtoday) newtoday->setActive(true);
    } else {
        increasebestscoretoday(static_cast<float>(bestScoreToday));
    }
    if (bestScoreAllTime < currentScore) {
        bestScoreAllTime = currentScore;
        prefs.setInt(BestScoreAllTimeKey, bestScoreAllTime);
        // A phone may kill the game in the background before it quits cleanly.
        prefs.flush();
        increasebestscorealltime(static_cast<float>(finalscore));
        if (newalltime) newalltime->setActive(true);
    } else {
        increasebestscorealltime(static_cast<float>(bestScoreAllTime));
    }
    // What the two best labels count up to, for whoever reads the log instead of the screen.
    engine::Log::info("Best today " + std::to_string(bestScoreToday) + ", best ever " +
                      std::to_string(bestScoreAllTime));
}

void Scoresummury::storeBestToday() {
    // The score and its date are written together because onStart uses the date to decide whether
    // the score still counts. A new best stored under an old date would be reset at the next start
    // on the same day.
    lastSavedDate = clock();
    engine::Prefs& prefs = engine().prefs();
    prefs.setInt(BestScoreTodayKey, bestScoreToday);
    prefs.setString(LastSavedDateKey, SavedDate::format(lastSavedDate));
    prefs.flush();
}

void Scoresummury::increasebestscoretoday(float sssw) {
    // This guard and the one in the all-time twin keep a second UpdateScore from starting another
    // tween on the same field.
    if (passed8) return;
    passed8 = true;
    countBest(finalscorevaluetoday, sssw);
}

void Scoresummury::increasebestscorealltime(float sssw) {
    if (passed7) return;
    passed7 = true;
    countBest(finalscorevaluealltime, sssw);
}

void Scoresummury::countBest(float& value, float to) {
    play(bubblesounds);
    float* target = &value;
    // The duration is not passed through scaled, so at a time scale of 0.5 the count takes 0.8 s
    // to watch. No stage follows it; scorecomplete runs while the two bests are still counting.
    engine::tweenFloat(
        life(), [target] { return *target; }, [target](float v) { *target = v; }, to, kBestCount_s,
        engine())
        .ease(engine::Ease::InOutExpo);
    pulse();
}

std::string Scoresummury::ScoreText(std::int32_t score) {
    const auto value = static_cast<float>(score);
    char text[32];
    // Whole numbers below 10^7 are exact in a float, so the digits come out unchanged. From there
    // the text has at most seven significant digits: 12345678 gives "1.234568E+07" and 10000000
    // gives "1E+07".
    if (std::fabs(value) < 1e7f) {
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    } else {
        std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    }
    return text;
}

void Scoresummury::TryToSubmitScore() {
    // A retry falling due in the frame the summary left: the platform has the score already.
    if (returned_) return;
    // Has to run before submitting_ is set, as this is the last copy that may still change
    // finalscore. In a retry it refreshes only the row tallies.
    copyTallies();
    // The player's minute, whatever the game speed: after it the score may be left to the
    // platform.
    if (!submitting_)
        invoke(
            kSendLater_s, [this] { offerToSendLater(); }, engine::TimeMode::Real);
    submitting_ = true;
    const engine::Ref<Scoresummury> self(this);
    engine().services().platform->submitScore(
        ScoreText(finalscore),
        [self] {
            if (self) self->OnSuccess();
        },
        [self](const std::string& reason) {
            if (self) self->OnFailure(reason);
        });
}

void Scoresummury::OnSuccess() {
    engine::Log::info("Success");
    engine().services().platform->endReplay();
    // Acceptance is recorded even when nobody has asked to leave yet, so a later MatchComplete
    // returns at once.
    accepted_ = true;
    if (returnWanted_) returnToPlatform();
}

void Scoresummury::offerToSendLater() {
    // The timer is never cancelled, so it may fire after the matter is settled and then has
    // nothing to do.
    if (accepted_ || returned_) return;
    // Retries go on after this point while the summary stays open, so the score can still be
    // accepted in the usual way.
    sendLater_ = true;
    engine::Log::warning(
        "The score is still not accepted; leaving hands it to the platform to send "
        "later");
    if (submittext) submittext->setText("SEND LATER");
    // Whoever already asked to leave (the player, or the automatic return) is not kept longer.
    if (returnWanted_) returnToPlatform();
}

void Scoresummury::OnFailure(const std::string& reason) {
    engine::Log::warning("Fail: " + reason);
    engine().services().platform->displayResultsWithScore(finalscore);
    // Each refusal schedules one further attempt, which keeps a single retry in line at a time.
    // The loop ends with an acceptance, or at the check of returned_ once the summary has been
    // left.
    invoke(kRetry_s, [this] { TryToSubmitScore(); });
}

}  // namespace game
