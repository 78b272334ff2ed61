/*
 * Turns a match's score history into a small chart built from child objects. The plot step does
 * the arithmetic: it finds the range of scores and times, then converts points and time bonuses
 * into positions inside the plot area. The draw step feeds it the timeline found in the scene,
 * keeps the result in shown_ and creates the pictures and labels from it. The first onUpdate
 * triggers this once, so scene fields changed later do not alter the chart.
 */
#include "summary/ScoreChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace game {

ScoreChart::Plot ScoreChart::plot(const std::vector<ScoreTimeline::Point>& points,
                                  engine::Vec2 size, double played_s,
                                  const std::vector<ScoreTimeline::Stretch>& stretches) {
    Plot p;
    p.end_s = played_s;
    for (const ScoreTimeline::Point& point : points) {
        // Both ends start at 0, so zero is always on the scale. Scores from -50 to 300 span 350,
        // and a score of 0 then sits at 50/350 of the height.
        p.low = std::min(p.low, point.score);
        p.high = std::max(p.high, point.score);
        p.end_s = std::max(p.end_s, point.played_s);
    }
    if (p.high == p.low) p.high = p.low + 100;  // a flat match still has a scale
    // Keeps the division in x valid when no time was played.
    if (p.end_s <= 0) p.end_s = 1;
    const auto x = [&](double t) { return static_cast<float>(t / p.end_s) * size.x; };
    const auto y = [&](std::int32_t s) {
        return static_cast<float>(s - p.low) / static_cast<float>(p.high - p.low) * size.y;
    };
    p.marks.reserve(points.size());
    for (const ScoreTimeline::Point& point : points)
        p.marks.push_back({{x(point.played_s), y(point.score)}, point.kind});
    for (const ScoreTimeline::Stretch& stretch : stretches)
        p.stretches.push_back({x(stretch.played_s), stretch.added_s});
    // The score is a step: each dot shows the score after every change up to its time.
    p.line.reserve(kLineDots);
    // One forward pass over the points, so they must come in order of time. With end_s at 119 the
    // dots stand one second apart: a change at 30.5 s first shows in dot 31, and of several
    // changes between two dots only the last shows.
    std::size_t next = 0;
    std::int32_t score = 0;
    for (int i = 0; i < kLineDots; ++i) {
        const double t = p.end_s * i / (kLineDots - 1);
        while (next < points.size() && points[next].played_s <= t)
            score = points[next++].score;
        p.line.push_back({x(t), y(score)});
    }
    return p;
}

std::string ScoreChart::clockText(double seconds) {
    // Rounded before it is split, so 59.6 s gives "1:00" and not "0:60"; a negative time gives
    // "0:00".
    const int whole = static_cast<int>(std::lround(std::max(0.0, seconds)));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

void ScoreChart::onUpdate() {
    if (drawn_) return;
    drawn_ = true;
    draw(engine().scene().findObjectOfType<ScoreTimeline>());
}

void ScoreChart::draw(const ScoreTimeline* timeline) {
    if (timeline != nullptr) {
        shown_ = plot(timeline->points(), areaSize, timeline->played_s(), timeline->stretches());
    } else {
        // Without a timeline the chart is still drawn: a flat line at 0, a scale of 0 to 100 and
        // an end time of "0:01".
        shown_ = plot({}, areaSize);
    }
    engine::Scene& scene = engine().scene();
    const auto place = [&](const char* name, engine::Vec2 at,
                           engine::Vec2 size) -> engine::SceneObject& {
        engine::SceneObject& o = scene.create({.name = name, .parent = &object()});
        o.add<engine::RectTransform>().place({0, 0}, areaOrigin + at, size);
        return o;
    };
    const auto picture = [&](const char* name, engine::Vec2 at, engine::Vec2 size,
                             const engine::SpriteRef& sprite, engine::Color color) {
        engine::Image& image = place(name, at, size).add<engine::Image>();
        image.sprite = sprite;
        image.color = color;
        image.raycastTarget = false;
    };
    // Under the line and the marks, so the score stays readable over them.
    const std::vector<Plot::Stretch>& stretches = shown_.stretches;
    for (const Plot::Stretch& stretch : stretches)
        picture("Stretch", {stretch.x, areaSize.y / 2}, {stretchWidth, areaSize.y}, nullptr,
                stretchColor);
    // Ticks too close for a label each share one, over the first, with their sum.
    const float labelWidth = stretchFontSize * 3;
    // Distance is measured from the group's first tick, not from the previous one. With a width of
    // 60, ticks at 10, 50 and 80 give one label for the first two and another for the third. This
    // needs ticks in order of x and a font size above zero, so that each group takes at least its
    // first tick.
    for (std::size_t first = 0, next = 0; first < stretches.size(); first = next) {
        float added_s = 0;
        while (next < stretches.size() && stretches[next].x - stretches[first].x < labelWidth)
            added_s += stretches[next++].added_s;
        engine::Label& added =
            place("StretchText", {stretches[first].x, areaSize.y + stretchFontSize * 0.7f},
                  {labelWidth, stretchFontSize * 1.3f})
                .add<engine::Label>();
        added.setText("+" + std::to_string(static_cast<int>(std::lround(added_s))) + "s");
        added.fontSize = stretchFontSize;
        added.bold = true;
        added.color = stretchColor.withAlpha(1);
    }
    for (const engine::Vec2& dot : shown_.line)
        picture("LineDot", dot, {dotSize, dotSize}, nullptr, lineColor);
    for (const Plot::Mark& mark : shown_.marks) {
        // The kind indexes three arrays of kKinds entries, so its value must stay below that.
        const auto k = static_cast<std::size_t>(mark.kind);
        picture("Mark", mark.at, markSizes[k], markSprites[k], markColors[k]);
    }
    if (engine::Label* l = highText.get()) l->setText(std::to_string(shown_.high));
    if (engine::Label* l = lowText.get()) l->setText(std::to_string(shown_.low));
    if (engine::Label* l = endText.get()) l->setText(clockText(shown_.end_s));
}

}  // namespace game
