// One theater channel's page: the head with the programme poster, the countdown to the next
// programme on network time and the play button of the live stream; three tabs below (side
// chat, members, programme list); the chat's send box at the bottom. Opening the page joins
// the channel on the server, popping it quits. Opened by name with {"channelInfo": a server
// channel dictionary} (home feed) or {"channel": a DMChannel} (activity page).
//
// The head follows the first programme of the channel that has not ended: before its start
// the countdown runs to the start (state 0), then to its end (state 1); with none the page
// shows nothing scheduled (state 2). At a start the page recomputes by itself; at an end it
// fetches the programme list again and recomputes when the list is saved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Models/TabrinTimerWrapper.h"
#include "UI/Theater/Controllers/MoviePlayController.h"
#include "UI/Theater/Views/ChannelDetailHeadViewDelegate.h"
#include "UI/Theater/Views/TextSendBoxDelegate.h"

namespace ui {
class Button;
class Control;
class View;
}  // namespace ui
class ChannelChatController;
class ChannelChildController;
class ChannelDetailHeadView;
class ChannelMemberController;
class ChannelScheduleController;
class DMChannel;
class DMSchedule;
class TabrinImagedLabel;
class TextSendBox;

class ChannelDetailController : public TabrinContainerController,
                                public ChannelDetailHeadViewDelegate,
                                public TextSendBoxDelegate,
                                public MoviePlayerViewControllerDelegate,
                                public TimerDelegate {
  BASE_DECLARE_CLASS(ChannelDetailController)

 public:
  static constexpr int kStateNotStarted = 0;
  static constexpr int kStateOnAir = 1;
  static constexpr int kStateNothing = 2;
  static constexpr double kHeadHeight = 236;
  static constexpr double kTickInterval = 0.1;
  static constexpr double kSendBoxDuration = 0.2;
  // Child indexes the head's buttons send.
  static constexpr int kChildChat = 0;
  static constexpr int kChildMembers = 1;
  static constexpr int kChildWatch = 2;
  static constexpr int kChildSchedule = 3;
  // The programme tab comes with its own class, made by this name.

  ChannelDetailController();
  ~ChannelDetailController() override;

  // The channel may be null: such a page joins nothing and its head stays empty.
  void initWithChannelInfo(std::shared_ptr<DMChannel> channel);
  // A channel holding only that id, then as initWithChannelInfo.
  void initWithChannelId(const std::string& channelId);
  void initWithJS(const base::Value& argument) override;
  // Set by the opener before the page is pushed (the user's own channel).
  void setEditMode(bool editMode) { editMode_ = editMode; }
  bool editMode() const { return editMode_; }

  // The member tab reports its count here: "%d人" in the navigation bar (not in edit mode).
  void updateMemberCount(int count);

  const std::shared_ptr<DMChannel>& channel() const { return channel_; }
  const std::shared_ptr<ChannelChatController>& chatController() const { return chatController_; }
  const std::shared_ptr<ChannelMemberController>& memberController() const { return memberController_; }

  // ---- screen -------------------------------------------------------------------------------
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  ui::View* switchParentView() override;
  gfx::Rect switchViewArea() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- the programme shown ------------------------------------------------------------------
  // Picks the programme and the state on network time and starts the countdown when there is
  // one to count.
  void configNextSchedule();
  void startTimer();
  // The title, the programme and state, the poster; stops a playing player.
  void updateChannel();
  // Asks for the channel's programme list again (saved, then 700442).
  void requestScheduleList();

  // ---- actions ------------------------------------------------------------------------------
  void actionPlayVideo();
  void actionVideoList(ui::Control& sender);
  void actionChannelIntroduce(ui::Control& sender);
  void actionAddSchedule();
  void actionWatch() {}

  // ChannelDetailHeadViewDelegate
  void switchChild(int index) override;
  void touchView() override;
  // TextSendBoxDelegate
  void sendText(TextSendBox& box, const std::string& text) override;
  void didChangeStateWithOffset(TextSendBox& box, float offset) override;
  // MoviePlayerViewControllerDelegate
  void fullScreenAction(bool) override {}
  void moviePlayerStatus(int status, const gfx::Rect& frame) override;
  void chatting() override;
  void vedioBack() override;
  void moviePlaerStatus(int status) override;
  // TimerDelegate
  void handleTimer(TabrinTimerWrapper& wrapper, base::Timer& timer) override;

  // ---- state --------------------------------------------------------------------------------
  bool isMyChannel() const { return isMyChannel_; }
  int channelState() const { return channelState_; }
  std::uint32_t nextTimeInterval() const { return nextTimeInterval_; }
  const std::shared_ptr<DMSchedule>& nextSchedule() const { return nextSchedule_; }
  const std::shared_ptr<ChannelScheduleController>& scheduleController() const { return scheduleController_; }
  const std::shared_ptr<ChannelChildController>& watchController() const { return watchController_; }
  const std::shared_ptr<ChannelDetailHeadView>& headView() const { return headView_; }
  const std::shared_ptr<TextSendBox>& sendBox() const { return sendBox_; }
  const std::shared_ptr<MoviePlayController>& moviePlayController() const { return moviePlayController_; }
  const std::shared_ptr<TabrinTimerWrapper>& timerWrapper() const { return timerWrapper_; }
  const std::shared_ptr<TabrinImagedLabel>& memberCountLabel() const { return memberCountLabel_; }
  const std::shared_ptr<ui::Button>& editModeButton() const { return editModeButton_; }
  const std::shared_ptr<ui::View>& switchParent() const { return switchParent_; }
  // True while the countdown runs.
  bool isCounting() const;

 private:
  void enterChannel();
  void exitChannel();
  // 700442: the stored programmes of this channel were replaced.
  void schedulesSaved();
  // 700427 / 700457 for the user's own channel: read it again.
  void ownChannelChanged();
  std::shared_ptr<ChannelDetailController> self();
  // Ended by network time `now`, or by the end whose countdown already ran out.
  bool isOver(const DMSchedule& schedule, double now) const;

  std::shared_ptr<DMChannel> channel_;
  std::shared_ptr<ChannelChatController> chatController_;
  std::shared_ptr<ChannelMemberController> memberController_;
  std::shared_ptr<ChannelChildController> watchController_;
  std::shared_ptr<ChannelScheduleController> scheduleController_;
  std::shared_ptr<DMSchedule> nextSchedule_;
  int channelState_ = kStateNothing;
  std::uint32_t nextTimeInterval_ = 0;
  // The countdown to an end ran out and the list was asked for: the next save recomputes
  // the head whatever programme it begins with.
  bool awaitingScheduleRefresh_ = false;
  // The second by which the programme whose end was counted to has ended.
  double endedBy_ = 0;
  std::shared_ptr<TabrinTimerWrapper> timerWrapper_;
  std::shared_ptr<MoviePlayController> moviePlayController_;
  std::shared_ptr<ChannelDetailHeadView> headView_;
  std::shared_ptr<ui::View> switchParent_;
  std::shared_ptr<TextSendBox> sendBox_;
  std::shared_ptr<TabrinImagedLabel> memberCountLabel_;
  std::shared_ptr<ui::Button> editModeButton_;
  bool isMyChannel_ = false;
  bool editMode_ = false;
  bool initialized_ = false;
};
