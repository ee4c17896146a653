#pragma once
// The map's side of what a level asks of it (level/flow/MapLink.h).
namespace map {

// Hands the levels the map's link; again is harmless. It is done when the program starts, and again by
// every map built (which also keeps this file in every program that has a map).
void linkLevelsToMap();

}  // namespace map
