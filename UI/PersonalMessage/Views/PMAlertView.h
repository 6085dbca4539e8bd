// The card that shows a stranger's friend or close-friend request: the sender's avatar in a
// frame, tilted like a pinned photo, the request title and its text. Accepting and rejecting
// are the base card's; the request row rides along in dataDic() and comes back with them.
//
// The row: "_friends_name", "_friends_friend" (the sender's id), "_friends_avatar" and
// "_personal_messages_text".
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Views/AdvanceTabrinAlertVIew.h"

class TabrinAvatarButton;

class PMAlertView : public AdvanceTabrinAlertVIew {
  BASE_DECLARE_CLASS(PMAlertView)

 public:
  static constexpr double kTilt = 0.31415927;

  PMAlertView();
  explicit PMAlertView(const gfx::Rect& frame);
  ~PMAlertView() override;
  static std::shared_ptr<PMAlertView> create(const gfx::Rect& frame);
  void didInit() override;

  using AdvanceTabrinAlertVIew::setAlterView;
  // Title from the text under "add smb as friend", a format with the sender's name.
  void setAlterView(const base::Value& row);
  // `titleFormat` has one "%@" for the sender's name ("加%@为好友", "和%@开通密友").
  void setAlterView(const base::Value& row, const std::string& titleFormat);

  TabrinAvatarButton& pmAvatarButton() const { return *pmAvatarButton_; }

 private:
  std::shared_ptr<TabrinAvatarButton> pmAvatarButton_;
};
