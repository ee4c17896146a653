#pragma once
// Every call the game makes to its renderer (frames, draws, clips, render targets, also a render texture
// drawn between frames), kept with a copy of each picture as it was when drawn, to be played again into
// any number of real renderers. Each renderer gets pictures of its own, so two backends never share a
// texture's handle.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace qvtest {

struct RecordedCall {
  enum Kind { BeginFrame, EndFrame, Draw, PushClip, PopClip, BeginTarget, EndTarget };
  RecordedCall(Kind k) : kind(k) {}  // NOLINT: implicit, so a bare kind is a call
  Kind kind;
  eng::Size frame, design;                             // BeginFrame
  eng::Rect rect;                                      // BeginFrame: the viewport; PushClip: the clip
  int picture = -1;                                    // Draw, BeginTarget: which picture (-1: plain colour)
  std::shared_ptr<const std::vector<uint8_t>> pixels;  // Draw of a picture: its pixels then
  std::vector<eng::Vertex> vertices;
  std::vector<uint16_t> indices;
  eng::BlendFunc blend;
  eng::Color4F clear;  // BeginTarget
  bool doClear = false;
};

struct RecordedPicture {
  int width, height;
  bool target;
};

class FrameRecording : public eng::Renderer {
 public:
  void beginFrame(eng::Size frame, eng::Rect viewport, eng::Size design) override;
  void endFrame() override;
  void drawTriangles(const eng::Texture* texture, const eng::Vertex* vertices, int vertexCount,
                     const uint16_t* indices, int indexCount, eng::BlendFunc blend) override;
  void pushClip(const eng::Rect& worldRect) override;
  void popClip() override;
  void beginTarget(eng::Texture* target, eng::Color4F clear, bool doClear) override;
  void endTarget() override;
  void forgetTexture(eng::Texture* texture) override;

  const std::vector<RecordedCall>& calls() const { return calls_; }
  const std::vector<RecordedPicture>& pictures() const { return pictures_; }

 private:
  struct Seen {
    const eng::Texture* texture;
    int picture;
    uint64_t version;
    std::shared_ptr<const std::vector<uint8_t>> pixels;
  };
  Seen& seen(const eng::Texture& texture);
  std::vector<RecordedCall> calls_;
  std::vector<RecordedPicture> pictures_;
  std::vector<Seen> seen_;  // the live textures met so far
};

// Plays a recording into one renderer, call by call, with pictures of that renderer's own. `change` may
// alter a call before it is played or return false to leave it out (a test's deliberate fault).
class RecordingPlayer {
 public:
  using Change = std::function<bool(RecordedCall& call)>;
  RecordingPlayer(const FrameRecording& recording, eng::Renderer& renderer)
      : recording_(recording), renderer_(renderer) {}
  // Frees the pictures through the renderer, which must still be alive.
  ~RecordingPlayer();
  // Plays the calls not played yet.
  void playOn(const Change& change = nullptr);
  // Plays the calls from `first` on again (a bench drawing one frame over and over).
  void replayFrom(size_t first);
  size_t played() const { return played_; }
  // The renderer's own picture for a recorded one.
  eng::Texture* picture(int index, const std::shared_ptr<const std::vector<uint8_t>>& pixels);

 private:
  void play(const RecordedCall& call);
  const FrameRecording& recording_;
  eng::Renderer& renderer_;
  size_t played_ = 0;
  std::vector<eng::Texture*> pictures_;
  std::vector<const std::vector<uint8_t>*> uploaded_;  // which recorded pixels each picture holds
};

}  // namespace qvtest
