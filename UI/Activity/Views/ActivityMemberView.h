// The players strip of the create-activity form: the chosen friends as 45-point avatar cells,
// four to a row, followed by one add cell. A tap on an avatar removes that player at once; the
// add cell asks the delegate for the friend picker. The strip grows (never shrinks) once the
// cells need three rows or more.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/View.h"

class DMFriend;
namespace ui {
class ImageView;
}  // namespace ui

class addActivityMemberDelegate {
 public:
  virtual ~addActivityMemberDelegate() = default;
  virtual void pushAddFriendController() = 0;
  // The strip's list after a player was removed.
  virtual void deleteMember(const std::vector<std::shared_ptr<DMFriend>>& members) = 0;
};

// One avatar cell: the player it shows.
class ActivityMemberButton : public ui::Button {
  BASE_DECLARE_CLASS(ActivityMemberButton)

 public:
  ActivityMemberButton();
  ~ActivityMemberButton() override;
  std::shared_ptr<DMFriend> memnerInfo;
};

class ActivityMemberView : public ui::View {
  BASE_DECLARE_CLASS(ActivityMemberView)

 public:
  static constexpr double kCell = 45;
  static constexpr double kLoadedWidth = 290;
  static constexpr double kLoadedHeight = 110;

  ActivityMemberView();
  explicit ActivityMemberView(const gfx::Rect& frame);
  ~ActivityMemberView() override;
  // At the loaded size, laid out with no players.
  static std::shared_ptr<ActivityMemberView> create();
  void didInit() override;

  void setDelegate(std::weak_ptr<addActivityMemberDelegate> delegate) { delegate_ = std::move(delegate); }
  void layout();
  // A non-empty list replaces the players; an empty one keeps them. Lays the strip out.
  void fillMembers(const std::vector<std::shared_ptr<DMFriend>>& members);
  void setMembers();
  void addMemberAction();
  void deleteMember(ActivityMemberButton& button);
  // The players' user ids in the order shown.
  std::vector<std::string> getMemberArray() const;

  const std::vector<std::shared_ptr<DMFriend>>& memberArray() const { return memberArray_; }
  const std::shared_ptr<ui::ImageView>& backImageView() const { return backImageView_; }
  // The add cell of the last layout.
  ui::Button* addButton() const { return addButton_.get(); }

 private:
  std::vector<std::shared_ptr<DMFriend>> memberArray_;
  std::weak_ptr<addActivityMemberDelegate> delegate_;
  std::shared_ptr<ui::ImageView> backImageView_;
  std::shared_ptr<ui::Button> addButton_;
};
