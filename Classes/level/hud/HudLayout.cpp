#include "level/hud/HudLayout.h"

#include <algorithm>

namespace hud {
namespace {

// The plaques as the top panel's art paints them (tools/assetgen, PanelPainter): offsets from the window's
// centre line and from its top edge.
constexpr float kLeftPlaqueX = -304, kLeftPlaqueWidth = 238;
constexpr float kRightPlaqueX = 66, kRightPlaqueWidth = 168;
constexpr float kPlaqueTop = 8, kPlaqueHeight = 92;
constexpr float kPlaqueInset = 6;

// The boss health frame's art: 168 x 72, the dial's centre 36 units in from its left edge, the caption
// plate right of the dial.
constexpr eng::Size kHealthFrame{168, 72};
constexpr float kDialFromFrameCentre = 36 - kHealthFrame.width / 2;
constexpr float kDialRoom = 46;  // square the value may fill inside the dial's ring
constexpr float kPlateFromFrameCentre = 34;
constexpr eng::Size kPlateRoom{88, 34};

// Scales the pieces are drawn at when there is room.
constexpr float kScoreValueScale = 0.8f;
constexpr float kHealthCaptionScale = 0.65f;
constexpr float kGoalIconScale = 0.75f;
constexpr float kBossIconScale = 0.5f;

constexpr float kLineGap = 2;   // between a caption and its value
constexpr float kWordGap = 6;   // between a caption and its value on one line
constexpr float kIconGap = 5;   // between icons in a row or a stack
constexpr float kBlockGap = 8;  // between the boss's block and the goals' block
constexpr float kBossColumnGap = 6;

eng::Rect inset(const eng::Rect& r, float by) {
  return {r.minX() + by, r.minY() + by, r.size.width - 2 * by, r.size.height - 2 * by};
}

// The largest scale up to `most` at which `size` fits into `room`; an empty size takes `most`.
float fitScale(eng::Size size, eng::Size room, float most) {
  float scale = most;
  if (size.width > 0) scale = std::min(scale, room.width / size.width);
  if (size.height > 0) scale = std::min(scale, room.height / size.height);
  return std::max(scale, 0.0f);
}

// A caption above its value, centred in `room`.
void stackInto(const eng::Rect& room, eng::Size caption, eng::Size value, float valueMost, Placement& top,
               Placement& bottom) {
  top.scale = fitScale({caption.width, 0}, room.size, 1);
  const float captionHeight = caption.height * top.scale;
  bottom.scale = fitScale(value, {room.size.width, room.size.height - captionHeight - kLineGap}, valueMost);
  const float valueHeight = value.height * bottom.scale;
  const float upper = room.midY() + (captionHeight + kLineGap + valueHeight) / 2;
  top.centre = {room.midX(), upper - captionHeight / 2};
  bottom.centre = {room.midX(), upper - captionHeight - kLineGap - valueHeight / 2};
}

// A caption and its value side by side along the top of `room`; returns the line's height.
float lineInto(const eng::Rect& room, eng::Size caption, eng::Size value, Placement& left, Placement& right) {
  const float natural = caption.width + value.width * kScoreValueScale;
  const float shrink = natural > 0 ? std::min(1.0f, (room.size.width - kWordGap) / natural) : 1;
  left.scale = shrink;
  right.scale = kScoreValueScale * shrink;
  const float width = caption.width * left.scale + kWordGap + value.width * right.scale;
  const float height = std::max(caption.height * left.scale, value.height * right.scale);
  const float x = room.midX() - width / 2;
  const float y = room.maxY() - height / 2;
  left.centre = {x + caption.width * left.scale / 2, y};
  right.centre = {x + width - value.width * right.scale / 2, y};
  return height;
}

// The boss's colours stacked beside the health dial, at scale 1.
struct BossBlock {
  eng::Size iconSize;
  float columnWidth, columnHeight;
  int colors;

  BossBlock(const HudContent& c)
      : iconSize{c.bossIcon.width * kBossIconScale, c.bossIcon.height * kBossIconScale},
        columnWidth(c.bossColors > 0 ? iconSize.width + kBossColumnGap : 0),
        columnHeight(c.bossColors * iconSize.height + std::max(0, c.bossColors - 1) * kIconGap),
        colors(c.bossColors) {}
  eng::Size size() const {
    return {columnWidth + kHealthFrame.width, std::max(columnHeight, kHealthFrame.height)};
  }

  void place(const HudContent& c, eng::Vec2 leftMiddle, float s, HudPlacements& out) const {
    for (int j = 0; j < colors; ++j) {
      const float fromBottom = iconSize.height / 2 + static_cast<float>(j) * (iconSize.height + kIconGap);
      out.bossIcons.push_back(
          {{leftMiddle.x + s * iconSize.width / 2, leftMiddle.y + s * (fromBottom - columnHeight / 2)},
           s * kBossIconScale});
    }
    const eng::Vec2 frame(leftMiddle.x + s * (columnWidth + kHealthFrame.width / 2), leftMiddle.y);
    out.healthFrame = {frame, s};
    out.healthDial = {{frame.x + s * kDialFromFrameCentre, frame.y}, s};
    out.healthValue = {out.healthDial.centre, s * fitScale(c.healthValue, {kDialRoom, kDialRoom}, 1)};
    out.healthCaption = {{frame.x + s * kPlateFromFrameCentre, frame.y},
                         s * fitScale(c.healthCaption, kPlateRoom, kHealthCaptionScale)};
  }
};

// The collect goals in a row, each counter under its icon, at scale 1.
struct GoalsBlock {
  eng::Size iconSize;
  float slotWidth;
  int goals;
  eng::Size counterSize;

  GoalsBlock(const HudContent& c)
      : iconSize{c.goalIcon.width * kGoalIconScale, c.goalIcon.height * kGoalIconScale},
        slotWidth(std::max(iconSize.width, c.goalCounter.width)),
        goals(c.goals),
        counterSize(c.goalCounter) {}
  eng::Size size() const {
    if (goals <= 0) return {};
    return {goals * slotWidth + (goals - 1) * kIconGap, iconSize.height + kLineGap + counterSize.height};
  }

  void place(eng::Vec2 leftMiddle, float s, HudPlacements& out) const {
    const float half = size().height / 2;
    for (int j = 0; j < goals; ++j) {
      const float x = leftMiddle.x + s * (static_cast<float>(j) * (slotWidth + kIconGap) + slotWidth / 2);
      out.goalIcons.push_back({{x, leftMiddle.y + s * (half - iconSize.height / 2)}, s * kGoalIconScale});
      out.goalCounters.push_back({{x, leftMiddle.y - s * (half - counterSize.height / 2)}, s});
    }
  }
};

// The boss and the goals side by side under the score line, shrunk together until both fit.
void stripInto(const eng::Rect& room, const HudContent& c, HudPlacements& out) {
  const BossBlock boss(c);
  const GoalsBlock goals(c);
  const eng::Size bossSize = c.boss ? boss.size() : eng::Size{};
  const eng::Size goalsSize = goals.size();
  const float gap = c.boss && c.goals > 0 ? kBlockGap : 0;
  const eng::Size total{bossSize.width + gap + goalsSize.width, std::max(bossSize.height, goalsSize.height)};
  const float s = fitScale(total, room.size, 1);
  float x = room.midX() - s * total.width / 2;
  if (c.boss) {
    boss.place(c, {x, room.midY()}, s, out);
    x += s * (bossSize.width + gap);
  }
  goals.place({x, room.midY()}, s, out);
}

}  // namespace

eng::Rect leftPlaque(eng::Size window) {
  return {window.width / 2 + kLeftPlaqueX, window.height - kPlaqueTop - kPlaqueHeight, kLeftPlaqueWidth,
          kPlaqueHeight};
}

eng::Rect rightPlaque(eng::Size window) {
  return {window.width / 2 + kRightPlaqueX, window.height - kPlaqueTop - kPlaqueHeight, kRightPlaqueWidth,
          kPlaqueHeight};
}

HudPlacements layOut(eng::Size window, const HudContent& c) {
  HudPlacements out;
  stackInto(inset(rightPlaque(window), kPlaqueInset), c.movesCaption, c.movesValue, 1, out.movesCaption,
            out.movesValue);

  eng::Rect left = inset(leftPlaque(window), kPlaqueInset);
  if (c.score && !c.boss && c.goals <= 0) {
    stackInto(left, c.scoreCaption, c.scoreValue, kScoreValueScale, out.scoreCaption, out.scoreValue);
    return out;
  }
  if (c.score) {
    const float line =
        lineInto(left, c.scoreCaption, c.scoreValue, out.scoreCaption, out.scoreValue) + kLineGap;
    left.size.height -= line;
  }
  stripInto(left, c, out);
  return out;
}

}  // namespace hud
