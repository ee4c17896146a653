/*
 * Defines the level scene's name tables; the extern declarations in this header give the const
 * arrays external linkage, so other files can use them.
 */
#include "level/LevelResources.h"

namespace level {

const std::array<const char*, 4> kAtlasFiles = {"particles.plist", "bricks.plist", "ingame_parts.plist",
                                                "ingame_window.plist"};

// Positions matter: onExit swaps entries 24 and 25 of a copy, here the two monster_tap sounds. An
// entry added or removed before them means changing those indices too.
const std::array<const char*, 35> kSoundEffects = {
    "wrong.mp3",         "tap2.mp3",          "glass_tap1.mp3",   "glass_tap2.mp3",     "glass_tap3.mp3",
    "glass_hit1.m4a",    "glass_hit2.m4a",    "glass_hit3.m4a",   "star.mp3",           "laugh2.mp3",
    "bad.mp3",           "fly_in1.mp3",       "player_death.m4a", "dealcard.m4a",       "freeze1.mp3",
    "char_loose.mp3",    "char_snd1.mp3",     "char_snd2.mp3",    "char_win.mp3",       "char_purr1.mp3",
    "monster_death.mp3", "monster_hit1.mp3",  "monster_hit2.mp3", "monster_pugaet.mp3", "monster_tap2.mp3",
    "monster_tap.mp3",   "monster_throw.mp3", "monster_win.mp3",  "blue_sparks.mp3",    "expl.mp3",
    "lightning.mp3",     "coin_pickup1.mp3",  "counter2.mp3",     "ant_march.mp3",      "track1.mp3"};

}  // namespace level
