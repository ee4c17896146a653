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

// Shows `text` on the label at its position, wrapped and scaled (at most `most`) so that its box lies inside
// `room` (in the label's parent's coordinates). Line breaks of the text itself are kept. Returns the scale.
float fitText(eng::BitmapLabel* label, const std::string& text, const eng::Rect& room, float most = 1);
float fitText(LabelTTF* label, const std::string& text, const eng::Rect& room, float most = 1);

// The box a shown text covers, in its parent's coordinates: the visible lines of a multi-line label, the
// glyph block of a bitmap label, or the node's bounding box for anything else.
eng::Rect textBox(const eng::Node* label);

}  // namespace widgets
