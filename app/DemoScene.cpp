/*
 * Builds one still page of test drawings, plus a spark fountain, a striped table and a square that
 * answers touches. The layer's constructor creates all the nodes, and entering the scene paints
 * the render texture, which is painted again whenever the app returns to the foreground. The
 * bitmap label loads its font by file name, so writeDemoResources has to run before
 * createDemoScene. Most positions and sizes come from the constants in the header, which must stay
 * in step with what is drawn here.
 */
#include "DemoScene.h"

#include "DemoFont.h"
#include "DemoPictures.h"
#include "engine/Engine.h"

namespace app::demo {
namespace {

using namespace eng;

// The table's cells: plain colour bars, alternating, so clipping shows at the view's edges.
class StripeSource : public TableViewDataSource {
 public:
  static constexpr int kCells = 8;
  static constexpr int kCellTag = 1;
  Size cellSizeForTable(TableView*) override { return {kTable.size.width, kTableCellHeight}; }
  int numberOfCellsInTableView(TableView*) override { return kCells; }
  TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
    // A cell that scrolled out of view is used again if there is one; a new cell and its bar are
    // built only when there is none.
    TableViewCell* cell = table->dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      // The bar is 4 units shorter than its cell and sits 2 up, which leaves a 4-unit gap between
      // neighbouring bars.
      auto* bar = LayerColor::create({0, 0, 0, 255}, kTable.size.width, kTableCellHeight - 4);
      bar->setAnchorPoint({0, 0});
      bar->setPosition(0, 2);
      cell->addChild(bar, 0, kCellTag);
    }
    // Set on every call, since a reused cell still wears the colour of its former index.
    cell->getChildByTag(kCellTag)->setColor(idx % 2 ? Color3B{240, 160, 40} : Color3B{40, 200, 120});
    return cell;
  }
};

class DemoLayer : public Layer {
 public:
  static DemoLayer* create() {
    auto* layer = new DemoLayer();
    layer->autorelease();
    return layer;
  }
  void onEnter() override {
    Layer::onEnter();
    paintRenderTexture();
    // Targets lose their pixels with the render context: paint it again when the surface comes back.
    NotificationCenter::instance().addObserver(this, kEventComeToForeground,
                                               [this](Ref*) { paintRenderTexture(); });
  }
  void onExit() override {
    // The observer's callback captures this layer, so it must be gone before the layer can be.
    NotificationCenter::instance().removeAllObservers(this);
    Layer::onExit();
  }
  bool touchBegan(Touch* touch) override {
    Vec2 at = touch->getLocation();
    logLine("Demo: touch began at (%.0f, %.0f)", at.x, at.y);
    // The box is in the layer's own coordinates and the touch in the scene's. They agree because
    // the layer is left at the origin.
    if (tapTarget_->boundingBox().containsPoint(at)) {
      tapTarget_->setColor({40, 220, 60});
      logLine("Demo: tap target turned green");
    }
    // Accepts every touch, on the target or not, so that its end can be logged as well.
    return true;
  }
  void touchEnded(Touch* touch) override {
    logLine("Demo: touch ended at (%.0f, %.0f)", touch->getLocation().x, touch->getLocation().y);
  }

 private:
  DemoLayer() {
    // The negative z keeps the background under everything else, which is added at the default
    // order or above.
    addChild(LayerColor::create(kBackground, kDesign.width, kDesign.height), -10);
    addSprites();
    addAtlasFrames();
    addGradientAndLabels();
    addTimersAndTarget();
    addParticlesAndTable();
    tapTarget_ = LayerColor::create({220, 40, 40, 255}, kTapTarget.size.width, kTapTarget.size.height);
    tapTarget_->setAnchorPoint({0, 0});
    tapTarget_->setPosition(kTapTarget.origin);
    addChild(tapTarget_);
    setTouchEnabled(true);
  }

  void addSprites() {
    Sprite* plain = Sprite::createWithTexture(solidTexture({220, 30, 30, 255}));
    plain->setPosition(kPlainSprite);
    addChild(plain);

    Sprite* tinted = Sprite::createWithTexture(solidTexture({255, 255, 255, 255}));
    tinted->setColor({0, 255, 0});
    // About half of the green shows over the background: its green channel comes to roughly (255 +
    // 30) / 2 = 142.
    tinted->setOpacity(128);
    tinted->setPosition(kTintedSprite);
    addChild(tinted);

    Sprite* flipped = Sprite::createWithTexture(halvesTexture({240, 220, 30, 255}, {40, 80, 240, 255}));
    flipped->setFlipX(true);
    flipped->setPosition(kFlippedSprite);
    addChild(flipped);

    Sprite* bar = Sprite::createWithTexture(solidTexture({255, 255, 255, 255}, 100, 20));
    bar->setRotation(90);
    bar->setPosition(kRotatedSprite);
    addChild(bar);

    auto* blue = LayerColor::create({40, 40, 255, 255}, kSquare, kSquare);
    blue->setAnchorPoint({0, 0});
    // This layer is placed by its corner and the glow by its centre, so half a side is taken off
    // to make the two squares coincide.
    blue->setPosition(kAdditiveSquare.x - kSquare / 2, kAdditiveSquare.y - kSquare / 2);
    addChild(blue);
    Sprite* glow = Sprite::createWithTexture(solidTexture({255, 0, 0, 255}));
    // Adding red 255 to the blue square's (40, 40, 255) saturates red and leaves (255, 40, 255), a
    // magenta. Normal blending would show plain red.
    glow->setBlendFunc(BlendFunc::additive());
    glow->setPosition(kAdditiveSquare);
    addChild(glow);
  }

  void addAtlasFrames() {
    DemoAtlas atlas = makeDemoAtlas();
    Sprite* rotated = Sprite::createWithSpriteFrame(atlas.rotated);
    rotated->setScale(2);
    rotated->setPosition(kRotatedFrame);
    addChild(rotated);

    Sprite* trimmed = Sprite::createWithSpriteFrame(atlas.trimmed);
    trimmed->setPosition(kTrimmedFrame);
    addChild(trimmed);

    // A batch draws from a single texture, so its sprites must use frames of this same atlas.
    SpriteBatch* batch = SpriteBatch::createWithTexture(atlas.rotated->getTexture());
    for (int i = 0; i < 3; ++i) {
      Sprite* s = Sprite::createWithSpriteFrame(atlas.rotated);
      // Centres at x = 370, 420 and 470; the frames are 40 wide, which leaves gaps of 10.
      s->setPosition(kBatch.x + float(i - 1) * 50, kBatch.y);
      batch->addChild(s);
    }
    addChild(batch);
  }

  void addGradientAndLabels() {
    auto* gradient = LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255}, {1, 0});
    gradient->setContentSize(kGradient.size);
    gradient->setAnchorPoint({0, 0});
    gradient->setPosition(kGradient.origin);
    addChild(gradient);

    // The text may use only characters that the generated font has: its capitals, the digits and
    // the space.
    BitmapLabel* bitmap = BitmapLabel::create(kBitmapText, kFontFile);
    bitmap->setAnchorPoint({0.5f, 0.5f});
    bitmap->setPosition(kBitmapLabel);
    addChild(bitmap);

    SystemLabel* system = SystemLabel::create("System font label", "RotondaC.otf", 36);
    system->setAnchorPoint({0.5f, 0.5f});
    system->setPosition(kSystemLabel);
    addChild(system);
  }

  void addTimersAndTarget() {
    ProgressTimer* radial =
        ProgressTimer::create(Sprite::createWithTexture(solidTexture({255, 255, 255, 255}, 100, 100)));
    radial->setType(ProgressType::Radial);
    radial->setPercentage(75);
    radial->setPosition(kRadialTimer);
    addChild(radial);

    ProgressTimer* bar =
        ProgressTimer::create(Sprite::createWithTexture(solidTexture({250, 230, 40, 255}, 160, 40)));
    bar->setType(ProgressType::Bar);
    // The midpoint pins the bar to its left edge and the change rate lets only the width vary, so
    // 50 % shows the left 80 of 160 units.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(kBarTimer);
    addChild(bar);

    renderTexture_ = RenderTexture::create(100, 100);
    renderTexture_->setPosition(kRenderTexture);
    addChild(renderTexture_);
    // Never added to the scene, so no parent keeps it alive. The RefPtr does, because each repaint
    // needs it again.
    whiteSquare_ = RefPtr<Sprite>(Sprite::createWithTexture(solidTexture({255, 255, 255, 255}, 50, 50)));
    // Its centre in the target's own coordinates: a 50x50 square here covers 0 to 50 both ways,
    // the bottom-left quarter.
    whiteSquare_->setPosition(25, 25);
  }

  void addParticlesAndTable() {
    ParticleSystemQuad* sparks = ParticleSystemQuad::createWithTotalParticles(80);
    sparks->initWithConfig(sparkConfig());
    sparks->setTexture(dotTexture());
    sparks->setPosition(kParticles);
    addChild(sparks);

    TableView* table = TableView::create(&stripes_, kTable.size);
    table->setPosition(kTable.origin);
    table->reloadData();
    // Half a cell: the 200-high view then shows 30 units of the first bar's cell, two whole cells
    // and 50 units of the fourth, so clipping can be seen at both edges.
    table->setScrollOffset(kTableScroll);
    addChild(table);
  }

  // A fountain that never stops: sparks leave upwards at about 90 units a second and are slowed by
  // 60 each second. An average one has risen about 67 units when its 1.4 seconds are over, by
  // which time it has shrunk and faded to nothing.
  static EmitterConfig sparkConfig() {
    EmitterConfig c;
    c.maxParticles = 80;
    c.duration = -1;
    c.mode = EmitterMode::Gravity;
    c.angle = 90;
    c.angleVar = 25;
    c.speed = 90;
    c.speedVar = 20;
    c.gravity = {0, -60};
    c.life = 1.4f;
    c.lifeVar = 0.3f;
    c.startSize = 28;
    c.endSize = 6;
    c.startColor = {1.0f, 0.7f, 0.2f, 1.0f};
    c.endColor = {1.0f, 0.2f, 0.1f, 0.0f};
    c.posVar = {12, 0};
    c.blend = BlendFunc::additive();
    return c;
  }

  void paintRenderTexture() {
    // Clearing first makes each repaint start afresh, whatever the target held. The colour is
    // scaled from 0..255 to 0..1.
    renderTexture_->clear({kRenderTextureClear.r / 255.0f, kRenderTextureClear.g / 255.0f,
                           kRenderTextureClear.b / 255.0f, kRenderTextureClear.a / 255.0f});
    renderTexture_->renderNode(whiteSquare_.get());
  }

  StripeSource stripes_;
  LayerColor* tapTarget_ = nullptr;
  RenderTexture* renderTexture_ = nullptr;
  RefPtr<Sprite> whiteSquare_;
};

}  // namespace

bool writeDemoResources(const std::string& dir) {
  return writeDemoFont(dir);
}

Scene* createDemoScene() {
  // Comes before the layer, so that the design size is already in force while its nodes are built.
  Director::instance().setDesignResolutionSize(kDesign, ResolutionPolicy::ShowAll);
  Scene* scene = Scene::create();
  scene->addChild(DemoLayer::create());
  return scene;
}

}  // namespace app::demo
