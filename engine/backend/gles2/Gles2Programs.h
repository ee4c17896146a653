#pragma once
// The two shader programs every draw uses: textured (the picture tinted by the vertices' colour) and
// coloured (the vertices' colour alone, one colour for a plain quad). Both take vertices in pixels of the
// current surface and a mapping to clip space.
#include <GLES2/gl2.h>

namespace eng::gles2 {

// Where the vertex attributes sit, the same in both programs.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

struct Program {
  GLuint id = 0;
  GLint toClip = -1;   // vec4: clip = position * xy + zw
  GLint texture = -1;  // sampler, textured program only
};

class Gles2Programs {
 public:
  // Compiles and links both in the current context; false (with a log line) when the driver refuses.
  bool make();
  // Deletes both (the context is still current).
  void destroy();
  // After a context loss: the names are gone with the context, nothing to delete.
  void forget() { textured_ = coloured_ = Program{}; }
  bool ready() const { return textured_.id != 0 && coloured_.id != 0; }
  const Program& textured() const { return textured_; }
  const Program& coloured() const { return coloured_; }

 private:
  Program textured_, coloured_;
};

}  // namespace eng::gles2
