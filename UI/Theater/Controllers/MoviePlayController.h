// The live-stream player of a channel page. Never pushed or presented: the page creates it with
// the stream's URL, gives it two host views (the poster's cover view for portrait, the key
// window for full screen), lends it its chat and member tabs, loads its view and tells it to
// play. It reports playback and layout changes to its delegate.
//
// The picture is a playback view that draws the AV player's current frame; the sound goes to
// the audio back end. Definitions: "自动" plays the URL given at creation, "高清", "标清" and
// "流畅" insert "high/", "med/" and "low/" before its playlist's name.
//
// Full screen: the player's view moves to the full-screen host and its content view turns a
// quarter turn counter-clockwise (the window keeps its portrait size; the application's
// orientation flag says landscape). The top bar's chat and member buttons slide in a 150-point
// side panel holding the tab's borrowed table. Taps on the picture show and hide the bars, which
// hide by themselves 4 s after being shown; the lock keeps them away, and a tap then shows only
// the lock for 4 s. The main-page board is suspended (600010 with 0) while full screen lasts.
//
// The player's files: MoviePlayController.cpp (playback, definitions, timers),
// MoviePlayControllerFullScreen.cpp (full screen, side panel, chat input, cue) and
// MoviePlayControllerBars.cpp (taps, bar hiding, lock).
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/ViewController.h"
#include "UI/Common/Models/TabrinTimerWrapper.h"
#include "UI/Common/VXAVPlayer.h"
#include "UI/Theater/Views/BotomBarView.h"
#include "UI/Theater/Views/MoviePlayChatInputView.h"
#include "UI/Theater/Views/TopBarView.h"

namespace ui {
class Button;
class GestureRecognizer;
class ImageView;
class TapGestureRecognizer;
class View;
}  // namespace ui
class ChannelChatController;
class ChannelMemberController;
class MovieContentView;
class PrivPlaybackView;

class MoviePlayerViewControllerDelegate {
 public:
  virtual ~MoviePlayerViewControllerDelegate() = default;
  // Part of the protocol; the player never sends it.
  virtual void fullScreenAction(bool fullScreen) = 0;
  // The layout changed: 2 with the frame the borrowed tables take in the side panel, 0 with
  // the null rectangle when they go back.
  virtual void moviePlayerStatus(int status, const gfx::Rect& frame) = 0;
  // Part of the protocol; the player never sends it.
  virtual void chatting() = 0;
  // The full-screen back button.
  virtual void vedioBack() = 0;
  // 1 when playback starts, 0 when it stops or cannot start.
  virtual void moviePlaerStatus(int status) = 0;
};

class MoviePlayController : public ui::ViewController,
                            public bottomBarDelegate,
                            public topBarDelegate,
                            public TimerDelegate,
                            public moviePlaySendChatMessageDelegate,
                            public VXAVPlayerDelegate {
  BASE_DECLARE_CLASS(MoviePlayController)

 public:
  // Screen status: 0 portrait in the page, 1 full screen with the side panel open, 2 full screen.
  static constexpr int kScreenNormal = 0;
  static constexpr int kScreenSidePanel = 1;
  static constexpr int kScreenFull = 2;

  // Tags of the definition menu's entries: "自动", "高清", "标清", "流畅".
  static constexpr int kDefinitionAuto = 100;
  static constexpr int kDefinitionHigh = 101;
  static constexpr int kDefinitionMedium = 102;
  static constexpr int kDefinitionLow = 103;

  static constexpr double kAnimationDuration = 0.2;
  static constexpr double kBarHideSeconds = 4;
  static constexpr double kProgressInterval = 0.2;
  static constexpr double kBarHeight = 35;
  static constexpr double kFullScreenBarHeight = 60;
  static constexpr double kSidePanelWidth = 150;
  static constexpr const char* kNoNetworkText = "无法连接到网络，请检查网络设置后重试~";
  static constexpr const char* kFirstFullScreenKey = "isFirstFullScreen";

  MoviePlayController();
  ~MoviePlayController() override;

  void initWithURL(const std::string& url);

  std::shared_ptr<MoviePlayerViewControllerDelegate> delegete() const { return delegete_.lock(); }
  void setDelegete(std::weak_ptr<MoviePlayerViewControllerDelegate> delegate) { delegete_ = std::move(delegate); }
  ui::View* normalSuperview() const { return normalSuperview_.lock().get(); }
  void setNormalSuperview(const std::shared_ptr<ui::View>& view) { normalSuperview_ = view; }
  ui::View* fullScreenSuperview() const { return fullScreenSuperview_.lock().get(); }
  void setFullScreenSuperview(const std::shared_ptr<ui::View>& view) { fullScreenSuperview_ = view; }
  std::shared_ptr<ChannelChatController> chatController() const { return chatController_.lock(); }
  void setChatController(const std::shared_ptr<ChannelChatController>& tab) { chatController_ = tab; }
  std::shared_ptr<ChannelMemberController> chanelMemberController() const { return chanelMemberController_.lock(); }
  void setChanelMemberController(const std::shared_ptr<ChannelMemberController>& tab) { chanelMemberController_ = tab; }
  const std::string& vedioName() const { return vedioName_; }
  void setVedioName(const std::string& name) { vedioName_ = name; }
  const std::string& movieURL() const { return movieURL_; }
  int screenStatus() const { return screenStatus_; }

  void play();
  void stop();
  void quitFullScreen(bool animated);

  void viewDidLoad() override;
  // The content view takes the host's bounds of the current layout (the normal host in status
  // 0, else the full-screen host, turned). The player runs it after each layout change.
  void viewDidLayoutSubviews();
  bool shouldAutorotate() const override { return true; }

  // Full screen (MoviePlayControllerFullScreen.cpp).
  void fullScreenButton(bool flag);
  void potraitScreen(bool animated);
  void createRightView();
  void showRightView();
  void hideRightView();
  void cueAction();

  // Taps, bar hiding and the lock (MoviePlayControllerBars.cpp).
  void tapGestureAction(ui::GestureRecognizer& recognizer);
  void lockButtonAction(ui::Button& button);
  void definationAction(ui::Button& entry);
  void barAnimation(ui::View& view, double distance);

  // bottomBarDelegate
  void playButton(bool selected) override;
  void fullScreen(bool selected) override;
  void voiceButton() override {}
  void defination(bool selected) override;
  void messageButton() override;
  // topBarDelegate
  void leftButton() override;
  void rightButton(ui::Button& sender) override;
  // TimerDelegate
  void handleTimer(TabrinTimerWrapper& wrapper, base::Timer& timer) override;
  // moviePlaySendChatMessageDelegate
  void sendChatMesaage(const std::string& text) override;
  // VXAVPlayerDelegate: the stream's own events.
  using VXAVPlayerDelegate::hasPlayed;
  void didPrepareToPlayWithAVPlayer(VXAVPlayer& avplayer) override;
  void failedToPrepareAssetWithError(VXAVPlayer& avplayer, const media::MediaError& error) override;
  void didPlayUnexpectedlyWithAVplayer(VXAVPlayer& avplayer) override;
  void didFinishPlaying(VXAVPlayer& avplayer) override;

  // What the screen shows, for its owner and tests.
  const std::shared_ptr<MovieContentView>& contentView() const { return contentView_; }
  const std::shared_ptr<PrivPlaybackView>& movieView() const { return movieView_; }
  const std::shared_ptr<ui::View>& gestureView() const { return gestureView_; }
  const std::shared_ptr<TopBarView>& topBar() const { return topBar_; }
  const std::shared_ptr<BotomBarView>& bottomBar() const { return bottomBar_; }
  const std::shared_ptr<ui::View>& definationView() const { return definationView_; }
  const std::shared_ptr<ui::View>& rightView() const { return rightView_; }
  const std::shared_ptr<ui::Button>& lockButton() const { return lockButton_; }
  const std::shared_ptr<ui::ImageView>& cueImageView() const { return cueImageView_; }
  const std::shared_ptr<MoviePlayChatInputView>& chatInputView() const { return inputView_; }
  const std::shared_ptr<VXAVPlayer>& moviePlayer() const { return moviePlayer_; }
  // The URL the movie player plays now (the chosen definition's).
  const std::string& contentURL() const { return contentURL_; }
  bool isBarShow() const { return isBarShow_; }
  bool isRightViewShow() const { return isRightViewShow_; }
  int selectedButtonTag() const { return selectedButtonTag_; }
  int selectedDefinationButtonTag() const { return selectedDefinationButtonTag_; }
  const std::shared_ptr<TabrinTimerWrapper>& progressTimerWrapper() const { return timerWrapper_; }
  void setProgressTimerWrapper(std::shared_ptr<TabrinTimerWrapper> wrapper) { timerWrapper_ = std::move(wrapper); }
  const std::shared_ptr<TabrinTimerWrapper>& barHideTimerWrapper() const { return barHideTimerWrapper_; }
  void setBarHideTimerWrapper(std::shared_ptr<TabrinTimerWrapper> wrapper) { barHideTimerWrapper_ = std::move(wrapper); }
  const std::shared_ptr<TabrinTimerWrapper>& lockButtonTimerWrapper() const { return lockButtonTimerWrapper_; }
  void setLockButtonTimerWrapper(std::shared_ptr<TabrinTimerWrapper> wrapper) { lockButtonTimerWrapper_ = std::move(wrapper); }

  // The URL of a definition: `base` with "high/", "med/" or "low/" before the first occurrence
  // of its last path piece (the playlist's name); `base` itself for "自动" or any other tag.
  static std::string definitionURL(const std::string& base, int tag);

 protected:
  std::string movieURL_;
  std::string vedioName_;
  int screenStatus_ = kScreenNormal;

 private:
  std::shared_ptr<MoviePlayController> self();
  void buildDefinitionMenu();
  // The movie player: start (preparing the content URL when it is not loaded), stop.
  void moviePlayerPlay();
  void moviePlayerStop();
  // The stream stopped by itself or could not start.
  void playBackStatus();
  void movieDidFinishLoad();
  void didBecomeActive();
  void startBarHideTimer();
  void dropBarHideTimer();
  void startLockTimer();
  void barHideTimerFired();
  void lockTimerFired();
  // Gives the content view `frame` as its frame under its current transform (a quarter turn
  // swaps the bounds' sides), as a frame set on a turned view does.
  void setContentFrame(const gfx::Rect& frame);
  // The rectangle the borrowed tables take in the side panel.
  gfx::Rect panelTableFrame() const;
  double lockOffset() const;
  void sendStatus(int status, const gfx::Rect& frame);
  static void setStatusBarHidden(bool hidden);

  std::shared_ptr<VXAVPlayer> moviePlayer_;
  std::shared_ptr<PrivPlaybackView> movieView_;
  std::shared_ptr<ui::View> gestureView_;
  std::shared_ptr<MovieContentView> contentView_;
  std::shared_ptr<TopBarView> topBar_;
  std::shared_ptr<BotomBarView> bottomBar_;
  bool isBarShow_ = false;
  std::shared_ptr<ui::View> definationView_;
  int selectedDefinationButtonTag_ = kDefinitionAuto;
  std::shared_ptr<ui::View> rightView_;
  int selectedButtonTag_ = 0;
  std::shared_ptr<ui::Button> lockButton_;
  std::shared_ptr<ui::TapGestureRecognizer> tapGusture_;
  bool isRightViewShow_ = false;
  std::shared_ptr<ui::ImageView> cueImageView_;
  std::shared_ptr<MoviePlayChatInputView> inputView_;
  std::weak_ptr<MoviePlayerViewControllerDelegate> delegete_;
  std::weak_ptr<ui::View> normalSuperview_;
  std::weak_ptr<ui::View> fullScreenSuperview_;
  std::shared_ptr<TabrinTimerWrapper> timerWrapper_;
  std::shared_ptr<TabrinTimerWrapper> barHideTimerWrapper_;
  std::weak_ptr<ChannelMemberController> chanelMemberController_;
  std::weak_ptr<ChannelChatController> chatController_;
  std::shared_ptr<TabrinTimerWrapper> lockButtonTimerWrapper_;

  // The movie player's own state: the URL it plays, whether it is asked to play.
  std::string contentURL_;
  bool moviePlaying_ = false;
  base::NotificationCenter::ObserverToken becomeActiveToken_;
};
