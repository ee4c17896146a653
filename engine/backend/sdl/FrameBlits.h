#pragma once
// SDL's software renderer blends a filled rectangle and a picture one pixel at a time. These loops give
// the same pixels (its rounding exactly) two pixels at a time, straight on a 32-bit frame surface with
// 8-bit channels: the full-screen dim under a window and the window's picture are the costliest draws of
// play.
#include <SDL.h>

namespace eng::sdl {

// True when `frame` has four bytes a pixel, one for each channel, and pictures of `pictureFormat` (one
// of SDL's 32-bit formats with alpha in its top byte) hold their colours in the same bytes.
bool sharesChannels(const SDL_Surface& frame, Uint32 pictureFormat);
// True when `frame` has four bytes a pixel with one byte for each channel.
bool isByteChannelFrame(const SDL_Surface& frame);

// As SDL_RenderFillRect in SDL_BLENDMODE_BLEND: `colour` at its alpha over `area`, which lies inside
// `frame` (a byte-channel frame).
void blendFill(SDL_Surface& frame, const SDL_Rect& area, SDL_Color colour);

// As SDL blends an unscaled picture in SDL_BLENDMODE_BLEND: `count` texels with straight alpha in the
// top byte over as many pixels of the same channel order.
void blendRow(const Uint32* texels, Uint32* pixels, int count);

// As SDL copies an opaque picture in SDL_BLENDMODE_NONE: `count` texels of the same channel order as
// `frame` onto as many of its pixels (a frame without alpha gets 0 in its spare byte).
void copyRow(const Uint32* texels, Uint32* pixels, int count, const SDL_Surface& frame);

}  // namespace eng::sdl
