/*
 * Turns renderer calls into a list of plain records and plays that list into another renderer.
 * While recording, a texture pointer becomes an index into pictures_, and its pixels a shared
 * snapshot. While playing, the same index leads to a texture the player makes on first use and
 * holds until its destructor. The player refers to the recording without copying it, so the
 * recording must outlive it; playOn continues where it last stopped, so recording and playing can
 * alternate.
 */
#include "FrameRecording.h"

#include <algorithm>

namespace qvtest {

using eng::Texture;

void FrameRecording::beginFrame(eng::Size frame, eng::Rect viewport, eng::Size design) {
  RecordedCall call{RecordedCall::BeginFrame};
  call.frame = frame;
  call.rect = viewport;
  call.design = design;
  calls_.push_back(std::move(call));
}

void FrameRecording::endFrame() {
  calls_.push_back({RecordedCall::EndFrame});
}

// Looks the texture up by address and gives a new one the next picture index. The reference points
// into seen_, so it holds only until another texture is added or forgotten.
FrameRecording::Seen& FrameRecording::seen(const Texture& texture) {
  auto it = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.texture == &texture; });
  if (it == seen_.end()) {
    pictures_.push_back({texture.getPixelsWide(), texture.getPixelsHigh(), texture.isRenderTarget()});
    seen_.push_back({&texture, int(pictures_.size()) - 1, 0, nullptr});
    it = seen_.end() - 1;
  }
  // A changed version gets a fresh vector instead of overwriting the old one: earlier draws keep
  // their pixels, and draws between two changes share one copy. Render targets get no snapshot, as
  // replaying the draws into them fills them.
  if (!texture.isRenderTarget() && it->version != texture.getVersion()) {
    it->version = texture.getVersion();
    it->pixels = std::make_shared<const std::vector<uint8_t>>(texture.getPixels());
  }
  return *it;
}

void FrameRecording::drawTriangles(const Texture* texture, const eng::Vertex* vertices, int vertexCount,
                                   const uint16_t* indices, int indexCount, eng::BlendFunc blend) {
  RecordedCall call{RecordedCall::Draw};
  if (texture) {
    const Seen& s = seen(*texture);
    call.picture = s.picture;
    call.pixels = s.pixels;
  }
  // Copied because the caller may reuse its arrays after the call; a negative count is recorded as
  // empty.
  call.vertices.assign(vertices, vertices + std::max(vertexCount, 0));
  call.indices.assign(indices, indices + std::max(indexCount, 0));
  call.blend = blend;
  calls_.push_back(std::move(call));
}

void FrameRecording::pushClip(const eng::Rect& worldRect) {
  RecordedCall call{RecordedCall::PushClip};
  call.rect = worldRect;
  calls_.push_back(std::move(call));
}

void FrameRecording::popClip() {
  calls_.push_back({RecordedCall::PopClip});
}

void FrameRecording::beginTarget(Texture* target, eng::Color4F clear, bool doClear) {
  RecordedCall call{RecordedCall::BeginTarget};
  if (target) call.picture = seen(*target).picture;
  call.clear = clear;
  call.doClear = doClear;
  calls_.push_back(std::move(call));
}

void FrameRecording::endTarget() {
  calls_.push_back({RecordedCall::EndTarget});
}

// Drops only the address. The entry in pictures_ stays, so indices in calls already recorded
// remain valid.
void FrameRecording::forgetTexture(Texture* texture) {
  // A new texture at the same address is another picture.
  std::erase_if(seen_, [&](const Seen& s) { return s.texture == texture; });
}

RecordingPlayer::~RecordingPlayer() {
  for (Texture* t : pictures_) {
    if (!t) continue;
    // Must come before release(), which may free the texture.
    renderer_.forgetTexture(t);
    t->release();
  }
}

Texture* RecordingPlayer::picture(int index, const std::shared_ptr<const std::vector<uint8_t>>& pixels) {
  if (index < 0) return nullptr;
  if (size_t(index) >= pictures_.size()) {
    pictures_.resize(size_t(index) + 1, nullptr);
    uploaded_.resize(size_t(index) + 1, nullptr);
  }
  const RecordedPicture& p = recording_.pictures()[size_t(index)];
  Texture*& t = pictures_[size_t(index)];
  if (!t) {
    t = p.target ? Texture::createRenderTarget(p.width, p.height)
                 : Texture::createWithPixels(p.width, p.height, pixels ? *pixels : std::vector<uint8_t>{});
    t->retain();
    uploaded_[size_t(index)] = pixels.get();
  }
  // Compares snapshot addresses, not contents. Going back with replayFrom to a draw that used an
  // older snapshot also ends here and restores those pixels.
  if (!p.target && pixels && uploaded_[size_t(index)] != pixels.get()) {
    t->mutablePixels() = *pixels;
    uploaded_[size_t(index)] = pixels.get();
  }
  return t;
}

void RecordingPlayer::play(const RecordedCall& call) {
  switch (call.kind) {
    case RecordedCall::BeginFrame:
      renderer_.beginFrame(call.frame, call.rect, call.design);
      break;
    case RecordedCall::EndFrame:
      renderer_.endFrame();
      break;
    case RecordedCall::Draw:
      renderer_.drawTriangles(picture(call.picture, call.pixels), call.vertices.data(),
                              int(call.vertices.size()), call.indices.data(), int(call.indices.size()),
                              call.blend);
      break;
    case RecordedCall::PushClip:
      renderer_.pushClip(call.rect);
      break;
    case RecordedCall::PopClip:
      renderer_.popClip();
      break;
    case RecordedCall::BeginTarget:
      renderer_.beginTarget(picture(call.picture, nullptr), call.clear, call.doClear);
      break;
    case RecordedCall::EndTarget:
      renderer_.endTarget();
      break;
  }
}

void RecordingPlayer::playOn(const Change& change) {
  const std::vector<RecordedCall>& calls = recording_.calls();
  for (; played_ < calls.size(); ++played_) {
    if (!change) {
      play(calls[played_]);
      continue;
    }
    // The change works on a copy, so the recording stays intact for other players. A call left out
    // still counts as played.
    RecordedCall call = calls[played_];
    if (change(call)) play(call);
  }
}

void RecordingPlayer::replayFrom(size_t first) {
  played_ = first;
  playOn();
}

}  // namespace qvtest
