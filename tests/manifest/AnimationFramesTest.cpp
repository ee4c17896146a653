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
  // One animation against the frame names of its recipe.
  auto check = [&](const eng::Animation* animation, const std::vector<std::string>& frameNames) {
    ASSERT_NE(animation, nullptr) << frameNames.front();
    EXPECT_EQ(animation->getFrames().size(), frameNames.size()) << frameNames.front();
    // One sprite plays the whole animation, so its frames share one texture.
    const std::vector<std::string> home = assets.atlasesHolding(frameNames.front());
    ASSERT_EQ(home.size(), 1u) << frameNames.front() << " should be in exactly one atlas";
    EXPECT_TRUE(loaded.count(home.front())) << home.front() << " is not loaded by the level scene";
    for (const std::string& name : frameNames)
      EXPECT_TRUE(assets.atlasHas(home.front(), name)) << name << " is not in " << home.front();
  };
  const auto recipes = LevelEditor::animationRecipes();
  ASSERT_FALSE(recipes.empty());
  for (const LevelEditor::AnimationRecipe& recipe : recipes)
    check((layer->*recipe.animation).get(), recipe.frameNames);
  const auto characterRecipes = LevelCharacters::animationRecipes();
  ASSERT_EQ(characterRecipes.size(), static_cast<size_t>(LevelCharacters::kMoves));
  for (const LevelCharacters::AnimationRecipe& recipe : characterRecipes)
    check(layer->characters().animation(recipe.move), recipe.frameNames);
}

}  // namespace
