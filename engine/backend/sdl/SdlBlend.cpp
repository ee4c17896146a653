/*
 * Chooses an SDL blend mode for a pair of source and destination factors. The pair is first
 * converted for straight alpha, then compared with SDL's standard modes, and only a pair that
 * matches none is translated factor by factor into a custom mode. The probe at the end tells a
 * caller what to pass as `customSupported`.
 */
#include "sdl/SdlBlend.h"

#include <optional>

namespace eng::sdl {
namespace {

// An empty result marks a factor with no SDL counterpart here, and blendModeFor then falls back to
// "over".
std::optional<SDL_BlendFactor> sdlFactor(uint32_t glFactor) {
  switch (glFactor) {
    case BF_ZERO:
      return SDL_BLENDFACTOR_ZERO;
    case BF_ONE:
      return SDL_BLENDFACTOR_ONE;
    case BF_SRC_COLOR:
      return SDL_BLENDFACTOR_SRC_COLOR;
    case BF_ONE_MINUS_SRC_COLOR:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BF_SRC_ALPHA:
      return SDL_BLENDFACTOR_SRC_ALPHA;
    case BF_ONE_MINUS_SRC_ALPHA:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BF_DST_ALPHA:
      return SDL_BLENDFACTOR_DST_ALPHA;
    case BF_ONE_MINUS_DST_ALPHA:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case BF_DST_COLOR:
      return SDL_BLENDFACTOR_DST_COLOR;
    case BF_ONE_MINUS_DST_COLOR:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    default:
      return std::nullopt;
  }
}

std::optional<SDL_BlendMode> standardMode(BlendFunc b) {
  if (b == BlendFunc::alphaBlend()) return SDL_BLENDMODE_BLEND;
  if (b == BlendFunc{BF_ONE, BF_ZERO}) return SDL_BLENDMODE_NONE;
  if (b == BlendFunc{BF_SRC_ALPHA, BF_ONE}) return SDL_BLENDMODE_ADD;
  // Both pairs come to source times destination, just with the factor on opposite sides.
  if (b == BlendFunc{BF_ZERO, BF_SRC_COLOR} || b == BlendFunc{BF_DST_COLOR, BF_ZERO})
    return SDL_BLENDMODE_MOD;
  if (b == BlendFunc{BF_DST_COLOR, BF_ONE_MINUS_SRC_ALPHA}) return SDL_BLENDMODE_MUL;
  return std::nullopt;
}

// What a renderer without custom modes draws instead: anything that keeps the destination is additive,
// anything that scales by the destination colour is a modulation, the rest is the normal "over".
SDL_BlendMode nearestStandardMode(BlendFunc b) {
  // The order decides mixed pairs: BF_DST_COLOR with BF_ONE becomes additive here, though the next
  // test would match it too.
  if (b.dst == BF_ONE) return SDL_BLENDMODE_ADD;
  if (b.src == BF_DST_COLOR || b.dst == BF_SRC_COLOR) return SDL_BLENDMODE_MOD;
  return SDL_BLENDMODE_BLEND;
}

}  // namespace

SDL_BlendMode blendModeFor(BlendFunc blend, bool customSupported) {
  blend = blend.forStraightAlpha();
  if (auto standard = standardMode(blend)) return *standard;
  auto src = sdlFactor(blend.src), dst = sdlFactor(blend.dst);
  // Checked before `customSupported`, so an unknown factor gives "over" on every renderer.
  if (!src || !dst) return SDL_BLENDMODE_BLEND;
  if (!customSupported) return nearestStandardMode(blend);
  // Alpha keeps the "over" rule so a render target's coverage stays meaningful.
  return SDL_ComposeCustomBlendMode(*src, *dst, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

bool supportsCustomBlendModes(SDL_Renderer* renderer) {
  // One plus one for both colour and alpha is none of SDL's standard modes, so accepting it shows
  // that custom modes work.
  SDL_BlendMode probe =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  SDL_BlendMode previous;
  SDL_GetRenderDrawBlendMode(renderer, &previous);
  // Only the renderer's draw state changes, nothing is drawn, and the earlier mode is put back
  // whatever the answer.
  bool ok = SDL_SetRenderDrawBlendMode(renderer, probe) == 0;
  SDL_SetRenderDrawBlendMode(renderer, previous);
  return ok;
}

}  // namespace eng::sdl
