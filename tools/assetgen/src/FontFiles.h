#pragma once
// Installed font files the art is drawn with (Debian fonts-comfortaa, fonts-dejavu-core).
#include <string>

namespace assetgen {

struct Recipe;

inline constexpr const char* kComfortaaBold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
inline constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The file of the face a recipe names with face=...; an unknown face fails the recipe.
std::string fontFileForFace(const Recipe& recipe);

}  // namespace assetgen
