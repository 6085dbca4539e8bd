// One row of the journey: a conquest task shown through its partner. The avatar, name, sex mark
// and the latest personal message exchanged with the partner on the left; on the right the
// conquest ring with its percentage (working tab) or the finish time with the add-friend button
// (captured tab). Rows of the critical and working tabs take part in the long-press delete
// mode; deleting one asks the plug-in to delete the task (600022 with the partner's id).
//
// Every fill first hides the optional views and resets the delete state, so a reused row shows
// only what its new task and tab call for.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Views/RoundRectCell/RoundRectCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class CircularProgressView;
class DMTaskUserInfo;
class TabrinAvatarButton;
class TabrinNameLabel;

class GrabPersonCellDelegate {
 public:
  virtual ~GrabPersonCellDelegate() = default;
  virtual void turnToControllerForAddFriend(int index) = 0;
};

class GrabPersonCell : public RoundRectCell {
  BASE_DECLARE_CLASS(GrabPersonCell)

 public:
  // The tab type values a row is filled with.
  static constexpr int kTypeCritical = 0;
  static constexpr int kTypeWorking = 5;
  static constexpr int kTypeCaptured = 2;
  static constexpr const char* kFinishCaption = "完成时间";
  static constexpr const char* kPercentFormat = "征服\n%.0f%%";

  GrabPersonCell();
  GrabPersonCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GrabPersonCell() override;
  // Builds the row's views once.
  void didInit() override;

  static double cellHeight() { return 72; }
  gfx::EdgeInsets roundRectEdgeInsets() const override { return {3, 10, 3, 10}; }
  gfx::EdgeInsets roundRectInnerEdgeInsets() const override { return {0, 0, 0, 0}; }

  // Fills the row from a DMTaskUserInfo object; any other value leaves it unchanged.
  void updatePersonWithData(const base::Value& data, int index, int currentType);
  // "上午hh:mm" before noon, "下午hh:mm" from noon on (21:05 is "下午09:05"), of a time in
  // decimal milliseconds; "" for a text that is no time.
  static std::string timeText(const std::string& millis);

  void actionAddFriend();
  // A captured task is never deleted; any other row leaves delete mode and asks for the delete.
  void deleteCell() override;
  void layoutSubviews() override;

  int currentIndex() const { return currentIndex_; }
  std::shared_ptr<GrabPersonCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GrabPersonCellDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<DMTaskUserInfo>& currTaskUser() const { return currTaskUser_; }
  ui::Button* addFriendBtn() const { return addFriendBtn_.get(); }

  TabrinAvatarButton* avatarButton() const { return avatarButton_.get(); }
  TabrinNameLabel* nameLabel() const { return nameLabel_.get(); }
  ui::ImageView* sexImageView() const { return sexImageView_.get(); }
  ui::Label* latestMessageLabel() const { return latestMessageLabel_.get(); }
  ui::Label* timeLabel() const { return timeLabel_.get(); }
  ui::Label* finishLabel() const { return finishLabel_.get(); }
  CircularProgressView* progressView() const { return progressView_.get(); }
  ui::Label* percentLabel() const { return percentLabel_.get(); }

 private:
  void buildViews();
  // The add-friend button's pictures and state from the stored friendship with the partner.
  void applyFriendState();

  int currentIndex_ = 0;
  std::weak_ptr<GrabPersonCellDelegate> delegate_;
  std::shared_ptr<DMTaskUserInfo> currTaskUser_;
  std::shared_ptr<ui::ImageView> avatarBackground_;
  std::shared_ptr<TabrinAvatarButton> avatarButton_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::ImageView> sexImageView_;
  std::shared_ptr<ui::Label> latestMessageLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> finishLabel_;
  std::shared_ptr<ui::Button> addFriendBtn_;
  std::shared_ptr<CircularProgressView> progressView_;
  std::shared_ptr<ui::Label> percentLabel_;
};
