/*
 * Turns drawing calls into events on one list, so a test can compare the order of clips, targets
 * and triangles as well as their contents. Frame starts and ends leave no trace, and forgotten
 * textures go to a list of their own.
 */
#pragma once
// A renderer that keeps everything it is handed, in order, so tests can read what the nodes drew.
#include <vector>

#include "engine/Renderer.h"

namespace eng::test {

class RecordingRenderer : public Renderer {
 public:
  enum class Kind { Triangles, PushClip, PopClip, BeginTarget, EndTarget };
  // Only the fields that belong to the kind are filled in; the rest keep their defaults. A
  // PushClip sets clip, for instance, and a PopClip sets nothing beyond its kind.
  struct Event {
    explicit Event(Kind k) : kind(k) {}
    Kind kind;
    const Texture* texture = nullptr;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    BlendFunc blend;
    Rect clip;
    Color4F clearColor;
    bool doClear = false;
  };

  void beginFrame(Size, Rect, Size) override {}
  void endFrame() override {}
  void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                     int indexCount, BlendFunc blend) override {
    Event e(Kind::Triangles);
    e.texture = texture;
    // Vertices and indices are copied, so an event stays readable after the caller reuses its
    // buffers. The texture is kept as a bare pointer.
    e.vertices.assign(vertices, vertices + vertexCount);
    e.indices.assign(indices, indices + indexCount);
    e.blend = blend;
    events.push_back(e);
  }
  void pushClip(const Rect& worldRect) override {
    Event e(Kind::PushClip);
    e.clip = worldRect;
    events.push_back(e);
  }
  void popClip() override { events.emplace_back(Kind::PopClip); }
  void beginTarget(Texture* target, Color4F clear, bool doClear) override {
    Event e(Kind::BeginTarget);
    e.texture = target;
    e.clearColor = clear;
    e.doClear = doClear;
    events.push_back(e);
  }
  void endTarget() override { events.emplace_back(Kind::EndTarget); }
  void forgetTexture(Texture* texture) override { forgotten.push_back(texture); }

  std::vector<Kind> kinds() const {
    std::vector<Kind> out;
    for (const Event& e : events) out.push_back(e.kind);
    return out;
  }

  std::vector<Event> events;
  // Meant for comparing addresses: an entry doesn't keep its texture alive.
  std::vector<const Texture*> forgotten;
};

}  // namespace eng::test
