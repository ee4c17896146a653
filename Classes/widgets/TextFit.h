#pragma once
// Every text laid out in a window goes through here: broken at spaces to the room's width, then drawn
// smaller until the whole block lies inside the room, whatever the language.
#include <string>

#include "engine/Types.h"

namespace eng {
class BitmapLabel;
class Node;
}  // namespace eng
class LabelTTF;

namespace widgets {

// A caption on a button keeps to one line; any other text breaks into even lines.
enum class Wrap { Lines, OneLine };

// Shows `text` on the label at its position, wrapped to the room's width and then scaled down from 1 until
// its box lies inside `room` (in the label's parent's coordinates). Line breaks of the text itself are
// kept. Returns the scale.
float fitText(eng::BitmapLabel* label, const std::string& text, const eng::Rect& room,
              Wrap wrap = Wrap::Lines);
float fitText(LabelTTF* label, const std::string& text, const eng::Rect& room, Wrap wrap = Wrap::Lines);

// The box a shown text covers, in its parent's coordinates: the visible lines of a multi-line label, the
// glyph block of a bitmap label, or the node's bounding box for anything else.
eng::Rect textBox(const eng::Node* label);

}  // namespace widgets
