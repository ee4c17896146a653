// The friends list along the bottom of the map: one cell per person, ranked, and while the player is
// logged in a last cell with the invite button. Cells are built once and refilled when the list reuses them.
#include <string>

#include "engine/Labels.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "friends/FacebookController.h"
#include "shell/MFacebook.h"
#include "widgets/TouchableSprite.h"

namespace {

constexpr eng::Size kCellSize{200, 60};
constexpr const char* kNoBigPhoto = "window_unlock_avatar.png";
constexpr eng::Vec2 kPhotoCentre{36, 31};
constexpr float kPhotoWidth = 53;
// The plate and the invite button sit a little below the cell's origin.
constexpr eng::Vec2 kPlateCorner{0, -5};
constexpr float kNameGap = 8, kScoreGap = 5, kScoreDrop = 20;
constexpr float kNameFontSize = 20;
constexpr int kInviteTouchTag = 0;
// The list takes and keeps every touch inside it at priority 0, so that none reaches the roll behind: the
// invite button comes before it.
constexpr int kInvitePriority = -1;
// The photo sits on its plate.
constexpr int kPlateZ = 0, kPhotoZ = 1;

// Makes both faces of a cell at once, the invite button and the four children of a person, because
// a reused cell may have to change from one to the other. showPerson then picks the face and
// fillPerson writes the values, both finding the children by tag.
eng::TableViewCell* buildCell(FacebookController* controller) {
  eng::TableViewCell* cell = eng::TableViewCell::create();

  TouchableSprite* invite = TouchableSprite::createWithFrame("invite_button_off.png", kInviteTouchTag, 0, 0,
                                                             false, true, kInvitePriority, true);
  invite->setLitTexture("invite_button_on.png");
  invite->setIsButton(true);
  invite->setEndedAction(controller, &FacebookController::inviteFriendPressed, controller);
  const eng::Size inviteSize = invite->getContentSize();
  // Half the size is added to bring a centred button's lower-left corner to kPlateCorner: one of
  // 180 by 56 goes to (90, 23).
  invite->setPosition(kPlateCorner.x + inviteSize.width / 2, kPlateCorner.y + inviteSize.height / 2);
  cell->addChild(invite, 0, FacebookController::kInviteTag);

  eng::Sprite* photo = eng::Sprite::createWithSpriteFrameName(kNoBigPhoto);
  photo->setPosition(kPhotoCentre);
  cell->addChild(photo, kPhotoZ, FacebookController::kPhotoTag);

  eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("facebook_plashka_avatar.png");
  plate->setAnchorPoint({0, 0});
  plate->setPosition(kPlateCorner);
  cell->addChild(plate, kPlateZ, FacebookController::kPlateTag);
  const eng::Size plateSize = plate->getContentSize();

  eng::SystemLabel* name = eng::SystemLabel::create("", "RotondaC.otf", kNameFontSize);
  name->setHorizontalAlignment(eng::TextAlignment::Left);
  name->setColor({0, 0, 0});
  name->setAnchorPoint({0, 0});
  name->setPosition(plateSize.width + kNameGap, plateSize.height / 2);
  cell->addChild(name, 0, FacebookController::kNameTag);

  eng::BitmapLabel* score =
      eng::BitmapLabel::create("", "facebook_score_font.fnt", -1, eng::TextAlignment::Left);
  score->setAnchorPoint({0, 0.5f});
  // Heights count from the cell's origin, not from the lowered plate. With a plate 60 high the
  // name's foot is at 30 and the score's middle at 10.
  score->setPosition(plateSize.width + kScoreGap, plateSize.height / 2 - kScoreDrop);
  cell->addChild(score, 0, FacebookController::kScoreTag);
  return cell;
}

// Sets every tagged child, shown or hidden, since a reused cell still has the visibility of its
// last use.
void showPerson(eng::TableViewCell* cell, bool person) {
  cell->getChildByTag(FacebookController::kInviteTag)->setVisible(!person);
  for (int tag : {FacebookController::kPhotoTag, FacebookController::kPlateTag, FacebookController::kNameTag,
                  FacebookController::kScoreTag}) {
    cell->getChildByTag(tag)->setVisible(person);
  }
}

// Writes every value even when the person lacks one: a reused cell would otherwise keep the photo
// or name of whoever it showed before.
void fillPerson(eng::TableViewCell* cell, int idx, const FacebookUser& user) {
  auto* photo = static_cast<eng::Sprite*>(cell->getChildByTag(FacebookController::kPhotoTag));
  if (eng::Texture* big = user.getBigPhotoTexture()) {
    photo->setTexture(big);
  } else {
    photo->setDisplayFrameName(kNoBigPhoto);
  }
  const float width = photo->getContentSize().width;
  // The scale is worked out anew for each picture, and small ones are enlarged too: 106 wide gives
  // 0.5, 26.5 wide gives 2. A width of 0 must not reach the division.
  photo->setScale(width > 0 ? kPhotoWidth / width : 1);

  const char* name = user.getName();
  // The rank is just the place in users_, so it is right only while that list is sorted; equal
  // scores still get different numbers.
  static_cast<eng::SystemLabel*>(cell->getChildByTag(FacebookController::kNameTag))
      ->setString(std::to_string(idx + 1) + ". " + (name ? name : ""));
  static_cast<eng::BitmapLabel*>(cell->getChildByTag(FacebookController::kScoreTag))
      ->setString(std::to_string(user.getScore()));
}

}  // namespace

eng::Size FacebookController::cellSizeForTable(eng::TableView*) {
  return kCellSize;
}

int FacebookController::numberOfCellsInTableView(eng::TableView*) {
  // Must agree with tableCellAtIndex: with 3 persons and a log-in there are 4 cells, and index 3
  // is the invite cell. A change of either needs reloadList.
  return int(users_.size()) + (MFacebook::isLogedIn() ? 1 : 0);
}

eng::TableViewCell* FacebookController::tableCellAtIndex(eng::TableView* table, int idx) {
  eng::TableViewCell* cell = table->dequeueCell();
  // A new cell is built only when the list has none to reuse.
  if (!cell) cell = buildCell(this);
  const bool person = idx >= 0 && idx < int(users_.size());
  showPerson(cell, person);
  if (person) fillPerson(cell, idx, *users_[size_t(idx)]);
  return cell;
}

void FacebookController::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
  eng::logLine("cell touched at index: %i", cell->getIdx());
}
