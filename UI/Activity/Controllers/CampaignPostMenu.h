// The posting menu of the youth-games campaign, shared by the campaign board and its topic
// walls: a menu titled "vori" with text, photo, video and music, each opening the Show
// composer preset as a campaign post of one topic. Photo and video open the composer at once;
// music opens it with the music picker over the screen; a text post waits until the server
// has confirmed the user may still publish text posts (700393), and the composer held for it
// is pushed once: a later answer finds nothing to push.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"

class BaseViewController;
class PanMenu;
class ShowMainPageController;

class CampaignPostMenu : public std::enable_shared_from_this<CampaignPostMenu> {
 public:
  static constexpr const char* kMenuTitle = "vori";
  static constexpr const char* kTipPicture = "home_page_show_first_tips";
  static constexpr const char* kQuotaUsedText = "亲,文字帖发布数已达上限";
  static constexpr int kQuotaUsed = 443;
  // Menu choices (handleShowMainPageWithIndex).
  static constexpr int kPhoto = 0;
  static constexpr int kMusic = 2;
  static constexpr int kVideo = 4;
  static constexpr int kText = 5;

  struct Options {
    int topic = 0;          // the campaign topic of the composer's tag
    bool fixedTag = false;  // the composer's tag button is disabled
    bool tracksEvents = false;  // each choice is recorded by the analytics tracker
  };

  // Made with std::make_shared: the menu's entries reach it weakly.
  CampaignPostMenu(std::weak_ptr<BaseViewController> screen, Options options);
  ~CampaignPostMenu();

  // A guest is asked to log in (700050 with the screen) and false; anybody else gets the menu,
  // with the first-post tip on top when the account's "flag" is 1.
  bool open();
  const std::shared_ptr<PanMenu>& panMenu() const { return panMenu_; }

  // Opens the composer for a choice (kPhoto, kMusic, kVideo, kText).
  void handleShowMainPageWithIndex(int choice);
  // The answer of the text-post permission (always claimed).
  void handleWordAnswer(int result, const base::Value& reply);

  const std::shared_ptr<ShowMainPageController>& willShowCtr() const { return willShowCtr_; }
  void setWillShowCtr(std::shared_ptr<ShowMainPageController> composer) { willShowCtr_ = std::move(composer); }

 private:

  std::weak_ptr<BaseViewController> screen_;
  Options options_;
  std::shared_ptr<PanMenu> panMenu_;
  std::shared_ptr<ShowMainPageController> willShowCtr_;
};
