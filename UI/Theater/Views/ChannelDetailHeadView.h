// The head of a channel page, 236 points high: the programme poster (203 high), under it the
// three tab buttons "边看边聊", "频道成员" and "节目列表", and on demand the channel's
// introduction, uncovered by sliding the poster up out of sight.
#pragma once

#include <array>
#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Control;
}
class ChannelDetailHeadViewDelegate;
class ChannelIntroduceView;
class ChannelSwithBtn;
class DMChannel;
class DMSchedule;
class VideoPosterView;

class ChannelDetailHeadView : public ui::View {
  BASE_DECLARE_CLASS(ChannelDetailHeadView)

 public:
  static constexpr const char* kLayout = "ChannelDetailHeadView";
  static constexpr double kHeadHeight = 236;
  static constexpr double kButtonTop = 203;
  static constexpr double kButtonHeight = 33;
  static constexpr int kFirstTabTag = 1234;
  static constexpr int kChatTag = 1234;
  static constexpr int kMembersTag = 1235;
  static constexpr int kScheduleTag = 1237;
  static constexpr double kIntroduceDuration = 0.3;

  ChannelDetailHeadView();
  explicit ChannelDetailHeadView(const gfx::Rect& frame);
  ~ChannelDetailHeadView() override;
  static std::shared_ptr<ChannelDetailHeadView> create(const gfx::Rect& frame);
  // Poster and buttons.
  void didInit() override;

  void updateWithChannelInfo(std::shared_ptr<DMChannel> channel) { channel_ = std::move(channel); }
  // The poster shows the programme (null: none).
  void updateWithNextSchedule(std::shared_ptr<DMSchedule> schedule);
  // Presses the button of tag index + 1234, if there is one.
  void switchBtnWithChild(int index);
  void actionSwitchChild(ui::Control& sender);
  void showChannelIntroduce(bool show);

  void touchesBegan(const ui::TouchSet& touches) override;

  std::shared_ptr<ChannelDetailHeadViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ChannelDetailHeadViewDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<VideoPosterView>& videoPosterView() const { return videoPosterView_; }
  const std::shared_ptr<ChannelIntroduceView>& introduceView() const { return introduceView_; }
  bool targetIntroduceState() const { return targetIntroduceState_; }
  const std::shared_ptr<DMChannel>& channel() const { return channel_; }
  const std::shared_ptr<ChannelSwithBtn>& channelChatBtn() const { return buttons_[0]; }
  const std::shared_ptr<ChannelSwithBtn>& channelUsersBtn() const { return buttons_[1]; }
  const std::shared_ptr<ChannelSwithBtn>& channelListBtn() const { return buttons_[2]; }

 private:
  std::shared_ptr<VideoPosterView> videoPosterView_;
  std::shared_ptr<ChannelIntroduceView> introduceView_;
  bool targetIntroduceState_ = false;
  std::array<std::shared_ptr<ChannelSwithBtn>, 3> buttons_;
  std::shared_ptr<DMChannel> channel_;
  std::weak_ptr<ChannelDetailHeadViewDelegate> delegate_;
};
