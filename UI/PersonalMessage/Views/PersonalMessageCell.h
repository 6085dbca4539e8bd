// One row of a chat: a stored personal message as a speech bubble beside an avatar, the user's
// own messages on the right, the other party's on the left. Inside the bubble from the top: a
// tip line (a friend or close-friend request, a shared link), the text with emoji and gift
// markup, the attachment strip and, for an incoming request, "接受" and "拒绝". The time label
// under the bubble shows the send state instead of the time while there is one.
//
// getCellHeight gives the row height without a cell: strip rule + text height + 60, 60 more
// for an incoming request and 14 more for a shared link. The layout step is virtual: the
// group chat row lays itself out on top of it.
//
// The request buttons send the friend-state write of the message's type once: a tap turns
// both off, and they stay off for that message whichever row shows it later.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui
class DMPM;
class PMAttachmentView;
class TabrinAvatarButton;
class UserInfo;

class PersonalMessageCell : public MsgContentCell {
  BASE_DECLARE_CLASS(PersonalMessageCell)

 public:
  static constexpr const char* kReuseIdentifier = "PersonalMessageCell";
  static constexpr double kAvatarSide = 36.5;
  static constexpr double kTextWidth = 200;
  static constexpr double kMinContentWidth = 80;
  static constexpr double kButtonWidth = 70;
  static constexpr double kButtonHeight = 33;
  static constexpr double kButtonsWidth = 145;

  PersonalMessageCell();
  // initWithStyle:reuseIdentifier:withWidth: — every layout uses this width.
  PersonalMessageCell(ui::TableViewCellStyle style, std::string reuseIdentifier, double width);
  ~PersonalMessageCell() override;
  void didInit() override;

  void setData(const std::shared_ptr<DMPM>& message, const std::shared_ptr<UserInfo>& user);
  // The width is not used.
  static double getCellHeight(const std::shared_ptr<DMPM>& message, double width);
  // Places every subview; `mine`: the current user sent the message.
  virtual void setLayout(bool mine);

  void accepetRequest();
  void rejectRequest();
  bool canBecomeFirstResponder() const override { return true; }

  TabrinAvatarButton& avatarButton() const { return *avatarButton_; }
  ui::ImageView& bubbleView() const { return *bubbleView_; }
  ui::Button& acceptBtn() const { return *acceptBtn_; }
  ui::Button& rejectBtn() const { return *rejectBtn_; }
  ui::Label& tipLB() const { return *tipLB_; }
  ui::View& contentBgView() const { return *contentBgView_; }
  PMAttachmentView& pmAttachmentView() const;
  const std::shared_ptr<DMPM>& currentPM() const { return currentPM_; }
  std::shared_ptr<UserInfo> currentUser() const { return currentUser_.lock(); }
  bool isMySelf() const { return isMySelf_; }
  void setIsMySelf(bool on) { isMySelf_ = on; }

  // The text that is measured for a message: `text`, or for an empty answer to a request the
  // user sent, "回复了对方的好友请求".
  static std::string measuredText(const std::string& text, const DMPM& message);

 protected:
  // The user whose avatar the row shows (rows without a personal message set it themselves).
  void setAvatarUser(std::shared_ptr<UserInfo> user) { avatarUser_ = std::move(user); }

 private:
  void answerRequest(bool accept);

  std::shared_ptr<ui::Button> acceptBtn_;
  std::shared_ptr<ui::Button> rejectBtn_;
  std::shared_ptr<ui::Label> tipLB_;
  std::shared_ptr<ui::View> contentBgView_;
  std::shared_ptr<DMPM> currentPM_;
  std::weak_ptr<UserInfo> currentUser_;
  bool isMySelf_ = false;
  std::shared_ptr<TabrinAvatarButton> avatarButton_;
  std::shared_ptr<ui::ImageView> bubbleView_;
  // The avatar's user: the current user for own messages, else the other party.
  std::shared_ptr<UserInfo> avatarUser_;
  double initialWidth_ = 320;
};
