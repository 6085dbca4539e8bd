// The thrower's box in the hand-holding editor: avatar, name and the ball's date, the ball's
// text (without its mentions) and, when the ball carried one, the thrower's voice clip. The
// view is as high as its content.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
class TextView;
}  // namespace ui
class ContentInfo;
class UserInfo;
class VoiceControl;

class PartnerInfoView : public ui::View {
  BASE_DECLARE_CLASS(PartnerInfoView)

 public:
  PartnerInfoView();
  ~PartnerInfoView() override;

  // initWithUserInfo:viewWidth:date:voiceContent:text: (`date` in seconds since 1970; no clip
  // when `voice` is null).
  static std::shared_ptr<PartnerInfoView> create(const std::shared_ptr<UserInfo>& user, double viewWidth, double date,
                                                 const std::shared_ptr<ContentInfo>& voice, const std::string& text);

  void relayoutWithX(double x, double y, double width, double height, double viewGap);

  VoiceControl* voiceControl() const { return voiceControl_.get(); }
  ui::ImageView* avatarView() const { return avatarView_.get(); }
  ui::Label* nameLabel() const { return nameLabel_.get(); }
  ui::Label* dateLabel() const { return dateLabel_.get(); }
  ui::TextView* textView() const { return textView_.get(); }

 private:
  void build(const UserInfo* user, double width, double date, const std::shared_ptr<ContentInfo>& voice,
             const std::string& text);

  std::shared_ptr<VoiceControl> voiceControl_;
  std::shared_ptr<ui::ImageView> avatarView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> dateLabel_;
  std::shared_ptr<ui::TextView> textView_;
};
