#pragma once
// Everybody the map shows from the social network: the player's own entry and the friends, their avatars
// beside the levels they reached on the map roll, and the ranked friends list along the bottom of the map.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/TableView.h"
#include "friends/FacebookUser.h"

namespace eng {
class Sprite;
}  // namespace eng

class FacebookController : public eng::Node, public eng::TableViewDataSource, public eng::TableViewDelegate {
 public:
  // Where the level with that index stands on the roll, in the roll's space; nothing for no such level.
  using LevelPoint = std::function<std::optional<eng::Vec2>(int levelIndex)>;

  // The one controller, made on the first call (empty list, no list view, my id 0).
  static FacebookController* create();
  // Null before create.
  static FacebookController* sharedInstance();
  // Forgets the controller and everybody in it (a new run in the same process).
  static void destroy();

  // Avatars go on `roll`, the list and its arrow on `scene`; the map does this when it is built.
  void attach(eng::Node* roll, eng::Node* scene, LevelPoint levelPoint);

  // Adds the person, or updates the one already known under that id (the player's own entry included).
  FacebookUser* addFBUser(uint64_t id, eng::Texture* photo, const char* name, int score, int level,
                          eng::Texture* bigPhoto);
  // The person with that id; the player's own entry answers for my id while it still has id 0.
  FacebookUser* getUserObjectForID(uint64_t id) const;
  // While it is 0, each call asks the host for it.
  uint64_t getMyFacebookID();
  // The player's own entry (its id may still be 0); null when the list has none.
  FacebookUser* getMyUser() const { return getUserObjectForID(myId_); }
  void setMyFacebookID(uint64_t id);
  // After a won level; the list is ranked again.
  void setMyScoreAndLevel(int score, int level, bool animated, float delay);
  // A friend's new values; the player's own come only from the game.
  void setScoreAndLevelForUser(uint64_t id, int score, int level, bool animated, float delay);
  // Highest score first; the player before friends with the same score.
  void sortFBUsers();
  // Puts the person, and everybody else at the same level, beside that level on the roll.
  void setPosBasedOnLevelForUser(FacebookUser* user, bool animated, float delay);
  // Forgets everybody; the list view and the arrow go until the next person arrives.
  void logOut();
  void inviteFriendPressed(eng::Ref* sender);

  const std::vector<eng::RefPtr<FacebookUser>>& users() const { return users_; }
  eng::TableView* tableView() const { return tableView_; }
  eng::Sprite* arrow() const { return arrow_; }

  // The friends list.
  eng::Size cellSizeForTable(eng::TableView* table) override;
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, int idx) override;
  int numberOfCellsInTableView(eng::TableView* table) override;
  void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

  // Fills the list again: its cells follow the persons and, through the invite cell, the log-in.
  void reloadList();

  // Tags of a list cell's children.
  static constexpr int kInviteTag = 710;
  static constexpr int kPhotoTag = 789;
  static constexpr int kPlateTag = 333;
  static constexpr int kNameTag = 123;
  static constexpr int kScoreTag = 456;

 private:
  FacebookController() = default;
  void showFirstUser();
  void removeUser(FacebookUser* user);

  std::vector<eng::RefPtr<FacebookUser>> users_;
  eng::TableView* tableView_ = nullptr;  // child of the scene
  eng::Sprite* arrow_ = nullptr;         // child of the scene
  uint64_t myId_ = 0;
  eng::Node* roll_ = nullptr;
  eng::Node* scene_ = nullptr;
  LevelPoint levelPoint_;
};
