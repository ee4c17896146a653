#pragma once
// A centred block of text in a bitmap font, one bitmap label per line (child tag k for line k), with
// colour, opacity, alignment, blending and actions forwarded to every line.
#include <string>
#include <vector>

#include "engine/Labels.h"
#include "engine/Node.h"

namespace eng {
class FiniteTimeAction;
}

class LabelTTF : public eng::Node {
 public:
  // Autoreleased. Lines are scaled by fontSize / 48 and stacked with `interLineSize` between them.
  static LabelTTF* create(const std::string& text, const std::string& fontFile, float fontSize,
                          float interLineSize);
  ~LabelTTF() override;
  // Reuses, creates and hides lines; surplus lines are hidden, never removed.
  void setString(const std::string& text);
  // The same, as a deferred one-argument call-back (an engine string object).
  void setString(eng::Ref* text);
  // Stored for later lines and set on every line now (hidden ones included).
  void setOpacity(uint8_t opacity) override;
  void setColor(eng::Color3B color) override;
  void setHorizontalAlignment(eng::TextAlignment alignment);
  // Runs the action on the label, whose opacity and colour changes reach every line, so a fade acts on
  // all lines and a call-back inside the action runs once.
  void runChildAction(eng::FiniteTimeAction* action);
  // Stops the actions of every line and the ones given to runChildAction.
  void stopAllChildActions();
  // Premultiplied-alpha blending on every line, so a window fades evenly.
  void fixBug();

  eng::BitmapLabel* line(int k) const;
  const std::string& fontFile() const { return fontFile_; }
  float fontSize() const { return fontSize_; }
  int lineCount() const;

  static constexpr float kBaseFontSize = 48;
  // The block is centred on the origin and lowered by this much.
  static constexpr int kBlockDrop = 20;

 private:
  LabelTTF(const std::string& fontFile, float fontSize, float interLineSize);
  eng::BitmapLabel* newLine(int k, const std::string& text);
  void layout(const std::vector<std::string>& lines);

  float fontSize_;
  float interLineSize_;
  std::string fontFile_;
  std::vector<eng::Action*> childActions_;  // retained: what runChildAction started on the label
};
