/*
 * Checks the triangles a ProgressTimer builds for a percentage: a fan for the radial type, a
 * rectangle for the bar type. makeTimer supplies a 100 x 100 timer, a test sets options and
 * percentage, and the vertex and index lists are compared with points, angles or areas worked out
 * by hand. The last test also draws the timer through a recording renderer, to show that the same
 * lists arrive there, moved to the node's position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RecordingRenderer.h"
#include "engine/ProgressTimer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace eng {
namespace {

// A 100 x 100 sprite over a whole 100 x 100 texture: node space and pixels line up.
RefPtr<ProgressTimer> makeTimer(ProgressType type) {
  Texture* texture = Texture::createWithPixels(100, 100, std::vector<uint8_t>(100 * 100 * 4, 255));
  RefPtr<ProgressTimer> timer = ProgressTimer::create(Sprite::createWithTexture(texture));
  timer->setType(type);
  return timer;
}

std::vector<Vec2> positions(const ProgressTimer& timer) {
  std::vector<Vec2> out;
  for (const Vertex& v : timer.getVertices()) out.push_back(v.pos);
  return out;
}

// Adds up half the absolute cross product of two sides of each triangle. Winding therefore doesn't
// matter, but overlapping triangles count twice, so a fan that folds back on itself gives too
// large an area.
float coveredArea(const ProgressTimer& timer) {
  const auto& v = timer.getVertices();
  const auto& idx = timer.getIndices();
  float area = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vec2 a = v[idx[i]].pos, b = v[idx[i + 1]].pos, c = v[idx[i + 2]].pos;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// When the sizes differ, the ASSERT leaves only this helper; the calling test runs on and must
// check sizes itself before it indexes.
void expectNear(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << "vertex " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << "vertex " << i;
  }
}

struct RadialCase {
  float percent;
  bool reverse;
  std::vector<Vec2> fan;  // centre first, then the rim from 12 o'clock in sweep order
};

class RadialGeometry : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialGeometry, FanFromTwelveOClockInSweepOrder) {
  const RadialCase& c = GetParam();
  RefPtr<ProgressTimer> timer = makeTimer(ProgressType::Radial);
  timer->setReverseDirection(c.reverse);
  timer->setPercentage(c.percent);
  expectNear(positions(*timer), c.fan);
  // A fan of n points has n - 2 triangles: the 25% case has 4 points, so 2 triangles and 6
  // indices. The empty fan is handled apart because 0 - 2 would wrap round in size_t.
  size_t triangles = c.fan.empty() ? 0 : c.fan.size() - 2;
  ASSERT_EQ(timer->getIndices().size(), triangles * 3);
  for (size_t t = 0; t < triangles; ++t) {
    EXPECT_EQ(timer->getIndices()[t * 3], 0);
    EXPECT_EQ(timer->getIndices()[t * 3 + 1], t + 1);
    EXPECT_EQ(timer->getIndices()[t * 3 + 2], t + 2);
  }
}

// At 25% the sweep passes the corner (100, 100) and stops at (100, 50). A full turn repeats (50,
// 100) as its last point to close the fan, and 150% gives the same points as 100%.
INSTANTIATE_TEST_SUITE_P(
    Percentages, RadialGeometry,
    ::testing::Values(
        RadialCase{0, false, {}}, RadialCase{NAN, false, {}},
        RadialCase{25, false, {{50, 50}, {50, 100}, {100, 100}, {100, 50}}},
        RadialCase{50, false, {{50, 50}, {50, 100}, {100, 100}, {100, 0}, {50, 0}}},
        RadialCase{100, false, {{50, 50}, {50, 100}, {100, 100}, {100, 0}, {0, 0}, {0, 100}, {50, 100}}},
        RadialCase{25, true, {{50, 50}, {50, 100}, {0, 100}, {0, 50}}},
        RadialCase{50, true, {{50, 50}, {50, 100}, {0, 100}, {0, 0}, {50, 0}}},
        RadialCase{150, false, {{50, 50}, {50, 100}, {100, 100}, {100, 0}, {0, 0}, {0, 100}, {50, 100}}}));

TEST(ProgressTimerRadial, TheSweepEndsAtThePercentageOfAFullTurn) {
  RefPtr<ProgressTimer> timer = makeTimer(ProgressType::Radial);
  for (bool reverse : {false, true}) {
    timer->setReverseDirection(reverse);
    // 0 and 100 are left out: at 0 there is no last vertex to read, and at 100 the end is back at
    // 12 o'clock, where the angle reads as 0 and not 360.
    for (float percent : {3.f, 12.5f, 37.f, 62.5f, 90.f, 99.f}) {
      timer->setPercentage(percent);
      Vec2 end = timer->getVertices().back().pos - Vec2(50, 50);
      // Degrees from 12 o'clock, clockwise (counter-clockwise when reversed).
      float degrees = std::atan2(reverse ? -end.x : end.x, end.y) * 180 / 3.14159265f;
      // atan2 goes negative past half a turn: 62.5% is 225 degrees, which comes back as -135 and
      // becomes 225 again here.
      if (degrees < 0) degrees += 360;
      EXPECT_NEAR(degrees, percent * 3.6f, 1e-2) << percent << "% reverse " << reverse;
    }
  }
}

TEST(ProgressTimerRadial, AnEighthOfATurnCoversAnEighthOfTheSprite) {
  RefPtr<ProgressTimer> timer = makeTimer(ProgressType::Radial);
  // These sweeps end on the diagonals, where area and angle keep the same proportion on a square:
  // 12.5% is 45 degrees and cuts off 50 x 50 / 2 = 1250, which is 12.5 * 100.
  for (float percent : {12.5f, 37.5f, 62.5f, 87.5f}) {
    timer->setPercentage(percent);
    EXPECT_NEAR(coveredArea(*timer), percent * 100, 0.5) << percent;
  }
}

TEST(ProgressTimerRadial, TextureCoordinatesFollowThePositionsWithVDown) {
  RefPtr<ProgressTimer> timer = makeTimer(ProgressType::Radial);
  timer->setPercentage(60);
  // An empty list would otherwise pass, as the loop below would check nothing.
  ASSERT_FALSE(timer->getVertices().empty());
  for (const Vertex& v : timer->getVertices()) {
    EXPECT_NEAR(v.uv.x, v.pos.x / 100, 1e-4);
    EXPECT_NEAR(v.uv.y, 1 - v.pos.y / 100, 1e-4);
  }
}

struct BarCase {
  Vec2 midpoint, rate;
  float percent;
  Rect shown;
};

class BarGeometry : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarGeometry, ShowsARectangleGrownFromTheMidpoint) {
  const BarCase& c = GetParam();
  RefPtr<ProgressTimer> timer = makeTimer(ProgressType::Bar);
  timer->setMidpoint(c.midpoint);
  timer->setBarChangeRate(c.rate);
  timer->setPercentage(c.percent);
  const Rect& r = c.shown;
  expectNear(positions(*timer),
             {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}});
  // The corners run bottom left, bottom right, top left, top right, so the two triangles share the
  // diagonal 1-2 and both wind counter-clockwise with y up.
  EXPECT_EQ(timer->getIndices(), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
  for (const Vertex& v : timer->getVertices()) {
    EXPECT_NEAR(v.uv.x, v.pos.x / 100, 1e-4);
    EXPECT_NEAR(v.uv.y, 1 - v.pos.y / 100, 1e-4);
  }
}

// A rate of 0 keeps an axis at full length and 1 scales it with the percentage. At 50%, midpoint
// (0.5, 0.5) with both rates 1 leaves 50 x 50 with 25 free on each side.
INSTANTIATE_TEST_SUITE_P(Midpoints, BarGeometry,
                         ::testing::Values(BarCase{{0, 0.5f}, {1, 0}, 50, {0, 0, 50, 100}},
                                           BarCase{{1, 0.5f}, {1, 0}, 50, {50, 0, 50, 100}},
                                           BarCase{{0.5f, 0.5f}, {1, 1}, 50, {25, 25, 50, 50}},
                                           BarCase{{0.5f, 0}, {0, 1}, 50, {0, 0, 100, 50}},
                                           BarCase{{0, 0.5f}, {1, 0}, 100, {0, 0, 100, 100}}));

TEST(ProgressTimerBar, NothingAtZeroPercent) {
  RefPtr<ProgressTimer> timer = makeTimer(ProgressType::Bar);
  timer->setMidpoint({0, 0});
  timer->setPercentage(0);
  EXPECT_TRUE(timer->getVertices().empty());
  EXPECT_TRUE(timer->getIndices().empty());
}

TEST(ProgressTimer, ColourAndOpacityReachTheVertices) {
  RefPtr<ProgressTimer> timer = makeTimer(ProgressType::Radial);
  timer->setPercentage(40);
  // The geometry already exists at this point, so the colour change has to reach vertices that
  // were built earlier.
  timer->setColor({10, 20, 30});
  timer->setOpacity(128);
  for (const Vertex& v : timer->getVertices()) EXPECT_EQ(v.color, (Color4B{10, 20, 30, 128}));
  EXPECT_EQ(timer->getSprite()->getOpacity(), 128);

  test::RecordingRenderer renderer;
  RenderContext ctx(renderer);
  timer->setPosition({200, 300});
  timer->visit(ctx);
  ASSERT_EQ(renderer.events.size(), 1u);
  const auto& drawn = renderer.events[0];
  EXPECT_EQ(drawn.texture, timer->getSprite()->getTexture());
  ASSERT_EQ(drawn.vertices.size(), timer->getVertices().size());
  EXPECT_EQ(drawn.indices, timer->getIndices());
  // Anchor in the middle: the centre of the sweep lands on the position.
  EXPECT_NEAR(drawn.vertices[0].pos.x, 200, 1e-3);
  EXPECT_NEAR(drawn.vertices[0].pos.y, 300, 1e-3);
  for (const Vertex& v : drawn.vertices) EXPECT_EQ(v.color, (Color4B{10, 20, 30, 128}));
}

}  // namespace
}  // namespace eng
