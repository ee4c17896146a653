/*
 * Builds the two GL programs from one shared vertex shader and two fragment shaders. Each build
 * step hands back id 0 on failure, and the pair is kept only when both linked, so a caller needs
 * just one readiness check. All of it needs a current GL context, except forgetting the names.
 */
#include "gles2/Gles2Programs.h"

#include <string>

#include "engine/Log.h"

namespace eng::gles2 {
namespace {

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_toClip;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
  gl_Position = vec4(a_position * u_toClip.xy + u_toClip.zw, 0.0, 1.0);
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

// Atlas coordinates need more than medium precision on big pages where the driver has it.
const char* const kTexturedFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
  gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// It leaves out v_texCoord: a varying the vertex shader writes may go undeclared here.
const char* const kColouredFragment = R"(
precision mediump float;
varying vec4 v_color;
void main() {
  gl_FragColor = v_color;
}
)";

// Returns 0 after logging the driver's message, and the failed shader is deleted here, so the
// caller has nothing to release.
GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[512] = "";
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  logLine("Renderer: a %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
          log);
  glDeleteShader(shader);
  return 0;
}

// Both shaders are compiled before either is checked, so one run logs the errors of both. On any
// failure the returned Program keeps its defaults, with id 0.
Program link(const char* fragmentSource) {
  GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
  Program program;
  if (vertex && fragment) {
    GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    // Locations take effect at link time, so they are bound before glLinkProgram; fixed numbers
    // let one vertex layout serve both programs.
    glBindAttribLocation(id, kPosition, "a_position");
    glBindAttribLocation(id, kColor, "a_color");
    glBindAttribLocation(id, kTexCoord, "a_texCoord");
    glLinkProgram(id);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
      program.id = id;
      program.toClip = glGetUniformLocation(id, "u_toClip");
      // The coloured program has no such uniform, so GL answers -1 there.
      program.texture = glGetUniformLocation(id, "u_texture");
    } else {
      char log[512] = "";
      glGetProgramInfoLog(id, sizeof log, nullptr, log);
      logLine("Renderer: a shader program does not link: %s", log);
      glDeleteProgram(id);
    }
  }
  // A linked program keeps what it needs of its shaders.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
  return program;
}

}  // namespace

bool Gles2Programs::make() {
  textured_ = link(kTexturedFragment);
  coloured_ = link(kColouredFragment);
  // If only one linked, it is deleted too, so ready() never stands on half a pair.
  if (!ready()) destroy();
  return ready();
}

// Ends with zeroed ids, so a second call deletes nothing.
void Gles2Programs::destroy() {
  if (textured_.id) glDeleteProgram(textured_.id);
  if (coloured_.id) glDeleteProgram(coloured_.id);
  forget();
}

}  // namespace eng::gles2
