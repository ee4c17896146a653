#pragma once
// Text: bitmap-font labels (AngelCode text .fnt) and system-font labels (a TrueType/OpenType font drawn
// with FreeType into a texture).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

class Texture;

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

struct FontGlyph {
  int id = 0;
  Rect rect;  // pixels in its page, y down
  float xOffset = 0, yOffset = 0, xAdvance = 0;
  int page = 0;
};

class BitmapFont : public Ref {
 public:
  // Parses .fnt text; null with a log line naming the file and the problem.
  static BitmapFont* parse(const std::string& text, const std::string& fileName);
  float getLineHeight() const { return lineHeight_; }
  float getBase() const { return base_; }
  const FontGlyph* glyph(int codepoint) const;
  float kerning(int first, int second) const;
  const std::vector<std::string>& getPageFiles() const { return pages_; }
  ~BitmapFont() override;
  // The page textures, loaded through the texture cache beside the .fnt file.
  Texture* pageTexture(int page) const;
  void setPageTexture(int page, Texture* texture);
  // The first glyph that lies outside its loaded page's real size, as "char N lies outside its WxH page
  // P"; empty when every glyph fits (a page that did not load is not checked).
  std::string glyphOutsideItsPage() const;

 private:
  BitmapFont() = default;
  float lineHeight_ = 0, base_ = 0;
  std::map<int, FontGlyph> glyphs_;
  std::map<std::pair<int, int>, float> kernings_;
  std::vector<std::string> pages_;
  std::vector<Texture*> textures_;  // retained
};

class FontCache {
 public:
  static FontCache& instance();
  // Loaded once per file name; null with a log line when missing or malformed.
  BitmapFont* bitmapFont(const std::string& fntFile);
  void clear();

 private:
  FontCache() = default;
  std::map<std::string, RefPtr<BitmapFont>> fonts_;
};

class BitmapLabel : public Node {
 public:
  // width > 0 wraps lines at that width.
  static BitmapLabel* create(const std::string& text, const std::string& fntFile, float width = -1,
                             TextAlignment alignment = TextAlignment::Left);
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setAlignment(TextAlignment a);
  void setWidth(float width);
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc getBlendFunc() const { return blend_; }
  BitmapFont* getFont() const { return font_.get(); }
  const std::string& getFontFile() const { return fntFile_; }

  // One laid-out glyph: its quad in node space and its source rectangle.
  struct PlacedGlyph {
    Rect quad;
    Rect source;
    int page;
  };
  const std::vector<PlacedGlyph>& getGlyphs() const { return glyphs_; }
  void draw(RenderContext& ctx) override;

 private:
  BitmapLabel(const std::string& text, const std::string& fntFile, float width, TextAlignment alignment);
  void layout();
  std::string text_;
  std::string fntFile_;
  RefPtr<BitmapFont> font_;
  float width_;
  TextAlignment alignment_;
  BlendFunc blend_;
  std::vector<PlacedGlyph> glyphs_;
};

// Font names resolve through the asset folder's "fonts.alias" (NAME=FILE lines) and the search paths.
class SystemLabel : public Node {
 public:
  // dimensions of zero size: the text's own size on one line per '\n'.
  static SystemLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                             Size dimensions = {}, TextAlignment hAlign = TextAlignment::Left,
                             VerticalTextAlignment vAlign = VerticalTextAlignment::Top);
  ~SystemLabel() override;
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& getFontName() const { return fontName_; }
  float getFontSize() const { return fontSize_; }
  void setDimensions(Size d);
  void setHorizontalAlignment(TextAlignment a);
  Texture* getTexture() const { return texture_; }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  void draw(RenderContext& ctx) override;

 private:
  SystemLabel(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
              TextAlignment hAlign, VerticalTextAlignment vAlign);
  void render();
  std::string text_, fontName_;
  float fontSize_;
  Size dimensions_;
  TextAlignment hAlign_;
  VerticalTextAlignment vAlign_;
  Texture* texture_ = nullptr;  // retained; the rendered text (white, alpha = coverage)
  BlendFunc blend_;
};

}  // namespace eng
