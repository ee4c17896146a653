// The level scene's kept animations have every frame their recipes name: the engine's animation skips a
// missing frame, so a lost picture would only show as a stutter.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BuiltAssets.h"
#include "level/LevelResources.h"
#include "level/LevelSceneFixture.h"

namespace {

using AnimationFramesTest = LevelSceneTest;

TEST_F(AnimationFramesTest, EveryKeptAnimationHasAllItsFramesFromOneLoadedAtlas) {
  const BuiltAssets& assets = BuiltAssets::instance();
  const std::set<std::string> loaded(level::kAtlasFiles.begin(), level::kAtlasFiles.end());
  const auto recipes = LevelEditor::animationRecipes();
  ASSERT_FALSE(recipes.empty());
  for (const LevelEditor::AnimationRecipe& recipe : recipes) {
    const eng::Animation* animation = (layer->*recipe.animation).get();
    ASSERT_NE(animation, nullptr) << recipe.frameNames.front();
    EXPECT_EQ(animation->getFrames().size(), recipe.frameNames.size()) << recipe.frameNames.front();
    // One sprite plays the whole animation, so its frames share one texture.
    const std::vector<std::string> home = assets.atlasesHolding(recipe.frameNames.front());
    ASSERT_EQ(home.size(), 1u) << recipe.frameNames.front() << " should be in exactly one atlas";
    EXPECT_TRUE(loaded.count(home.front())) << home.front() << " is not loaded by the level scene";
    for (const std::string& name : recipe.frameNames)
      EXPECT_TRUE(assets.atlasHas(home.front(), name)) << name << " is not in " << home.front();
  }
}

}  // namespace
