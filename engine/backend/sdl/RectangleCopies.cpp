#include "sdl/RectangleCopies.h"

#include <cmath>

namespace eng::sdl {
namespace {

// Off both axes: whichever two corners of a quad get shifted, the other two keep it from being upright.
void shiftOffAxes(SDL_Vertex& v) {
  constexpr float kShift = 1.0f / 64;
  v.position.x += kShift;
  v.position.y += kShift / 2;
}

}  // namespace

void keepOffRectangleCopies(SDL_Vertex* vertices, const int* indices, int indexCount, bool always) {
  for (int i = 0; i + 2 < indexCount; i += 3) {
    SDL_Vertex& a = vertices[indices[i]];
    const SDL_Vertex& b = vertices[indices[i + 1]];
    const SDL_Vertex& c = vertices[indices[i + 2]];
    float ex1 = b.position.x - a.position.x, ey1 = b.position.y - a.position.y;
    float ex2 = c.position.x - a.position.x, ey2 = c.position.y - a.position.y;
    float det = ex1 * ey2 - ex2 * ey1;
    if (det == 0) continue;
    if (always) {
      shiftOffAxes(a);
      continue;
    }
    float fu1 = b.tex_coord.x - a.tex_coord.x, fv1 = b.tex_coord.y - a.tex_coord.y;
    float fu2 = c.tex_coord.x - a.tex_coord.x, fv2 = c.tex_coord.y - a.tex_coord.y;
    // How u and v change along x and y.
    float dudx = (fu1 * ey2 - fu2 * ey1) / det, dudy = (fu2 * ex1 - fu1 * ex2) / det;
    float dvdx = (fv1 * ey2 - fv2 * ey1) / det, dvdy = (fv2 * ex1 - fv1 * ex2) / det;
    if (std::fabs(dudy) + std::fabs(dvdx) > std::fabs(dudx) + std::fabs(dvdy)) shiftOffAxes(a);
  }
}

}  // namespace eng::sdl
