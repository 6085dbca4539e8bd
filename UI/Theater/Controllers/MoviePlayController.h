// The live-stream player of a channel page. Never pushed or presented: the page creates it with
// the stream's URL, gives it two host views (the poster's cover view for portrait, the key
// window for full screen), lends it its chat and member tabs, loads its view and tells it to
// play. It reports playback and layout changes to its delegate.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/ViewController.h"

namespace ui {
class View;
}
class ChannelChatController;
class ChannelMemberController;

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

class MoviePlayController : public ui::ViewController {
  BASE_DECLARE_CLASS(MoviePlayController)

 public:
  // Screen status: 0 portrait in the page, 1 full screen with the side panel open, 2 full screen.
  static constexpr int kScreenNormal = 0;
  static constexpr int kScreenSidePanel = 1;
  static constexpr int kScreenFull = 2;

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

 protected:
  std::string movieURL_;
  std::string vedioName_;
  int screenStatus_ = kScreenNormal;

 private:
  std::weak_ptr<MoviePlayerViewControllerDelegate> delegete_;
  std::weak_ptr<ui::View> normalSuperview_;
  std::weak_ptr<ui::View> fullScreenSuperview_;
  std::weak_ptr<ChannelChatController> chatController_;
  std::weak_ptr<ChannelMemberController> chanelMemberController_;
};
