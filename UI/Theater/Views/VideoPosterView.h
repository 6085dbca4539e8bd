// The programme poster at the top of a channel page: the programme's cover (the page puts its
// player in there), its name and start time on a state bar, a countdown to its start or end
// with its suffix, a play button, and a description panel with the programme's reminder. The
// poster only shows what the page gives it: the programme, the channel state (0 the next
// programme has not started, 1 one is on, 2 none), whether the page's player plays, and the
// seconds left. Built from the layout "VideoPosterView".
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
class TextView;
}  // namespace ui
class DMChannel;
class DMSchedule;

class VideoPosterView : public ui::View {
  BASE_DECLARE_CLASS(VideoPosterView)

 public:
  static constexpr const char* kLayout = "VideoPosterView";
  static constexpr double kPosterHeight = 203;
  static constexpr double kStateBarHeight = 30;
  static constexpr double kPanelDuration = 0.3;

  static constexpr int kStateNotStarted = 0;
  static constexpr int kStateOnAir = 1;
  static constexpr int kStateNothing = 2;

  VideoPosterView();
  explicit VideoPosterView(const gfx::Rect& frame);
  ~VideoPosterView() override;
  // A fresh poster from its layout (null if the layout is missing).
  static std::shared_ptr<VideoPosterView> loadFromLayout();

  // The programme shown (null: none); the channel is not used by the poster.
  void updateWithSchedule(std::shared_ptr<DMSchedule> schedule, const std::shared_ptr<DMChannel>& channel);
  // The suffix follows the state: "后开始", "后结束" or nothing.
  void setChannelState(int state);
  void setPlaying(bool playing) { playing_ = playing; }
  // Applies state and playing flag to the controls.
  void update();
  // Seconds left, as "1天1小时", "23小时59分钟", "1分钟1秒", "0秒"; the suffix follows the text.
  void updateCount(long long seconds);
  static std::string countdownText(long long seconds);

  void showDescription(ui::Control& sender);
  void actionToAlarm(ui::Control& sender);

  const std::shared_ptr<DMSchedule>& schedule() const { return schedule_; }
  int channelState() const { return channelState_; }
  bool playing() const { return playing_; }
  bool targetShowState() const { return targetShowState_; }

  const std::shared_ptr<ui::ImageView>& coverView() const { return coverView_; }
  const std::shared_ptr<ui::Label>& countDownLabel() const { return countDownLabel_; }
  const std::shared_ptr<ui::Label>& countTypeLabel() const { return countTypeLabel_; }
  const std::shared_ptr<ui::Label>& leftStateLabel() const { return leftStateLabel_; }
  const std::shared_ptr<ui::Label>& rightStateLabel() const { return rightStateLabel_; }
  const std::shared_ptr<ui::View>& stateBarView() const { return stateBarView_; }
  const std::shared_ptr<ui::Button>& showDescBtn() const { return showDescBtn_; }
  const std::shared_ptr<ui::Button>& playBtn() const { return playBtn_; }
  // The description panel while it is open (or closing), and its parts.
  const std::shared_ptr<ui::View>& desctiptionView() const { return desctiptionView_; }
  const std::shared_ptr<ui::Label>& descriptionTitleLabel() const { return descriptionTitle_; }
  const std::shared_ptr<ui::TextView>& descriptionTextView() const { return descriptionText_; }
  const std::shared_ptr<ui::Button>& alarmButton() const { return alarmButton_; }

  // The layout's builder hands the controls over.
  void setOutlets(std::shared_ptr<ui::ImageView> cover, std::shared_ptr<ui::Label> countDown,
                  std::shared_ptr<ui::Label> countType, std::shared_ptr<ui::View> stateBar,
                  std::shared_ptr<ui::Label> leftState, std::shared_ptr<ui::Label> rightState,
                  std::shared_ptr<ui::Button> showDesc, std::shared_ptr<ui::Button> play);

 private:
  void buildDescriptionView();
  // Closes the panel at once, without animation.
  void closeDescriptionNow();

  std::shared_ptr<DMSchedule> schedule_;
  int channelState_ = kStateNothing;
  bool playing_ = false;
  bool targetShowState_ = false;

  std::shared_ptr<ui::ImageView> coverView_;
  std::shared_ptr<ui::Label> countDownLabel_;
  std::shared_ptr<ui::Label> countTypeLabel_;
  std::shared_ptr<ui::View> stateBarView_;
  // The dark chip under the countdown, so its white reads on a pale cover.
  std::shared_ptr<ui::View> countShade_;
  std::shared_ptr<ui::Label> leftStateLabel_;
  std::shared_ptr<ui::Label> rightStateLabel_;
  std::shared_ptr<ui::Button> showDescBtn_;
  std::shared_ptr<ui::Button> playBtn_;
  std::shared_ptr<ui::View> desctiptionView_;
  std::shared_ptr<ui::Label> descriptionTitle_;
  std::shared_ptr<ui::TextView> descriptionText_;
  std::shared_ptr<ui::Button> alarmButton_;
};
