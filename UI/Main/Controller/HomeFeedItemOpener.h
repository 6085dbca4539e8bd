// Opens the screen that belongs to a tapped home feed item. A tap on a tile's body opens the
// item itself (the post, the news item, the duel, the channel, the activity); a tap on its
// bottom band opens where it comes from (the news channel, the fun-test home, the channel, the
// publisher's space). Each screen is made by its class name and gets, through initWithJS, a
// dictionary with the record it shows (keys below), then is pushed animated.
//
// The records are built here from the item (the builders are public so that what a screen
// will get can be checked without it).
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"

class BaseViewController;
class DMNews;
class DMPersonalSpace;
class DMTopic;
class News;
class SubPageChildDelegate;
namespace ui {
class NavigationController;
class ProgressHUD;
}

class HomeFeedItemOpener {
 public:
  // The screens and the keys of their arguments.
  static constexpr const char* kPostBrowser = "PostBrowserController";    // messageData, usedForType, isInSpecialArea
  static constexpr const char* kGameDetail = "GameDetailController";      // game
  static constexpr const char* kGameMain = "GameMainController";          // (none)
  static constexpr const char* kDuel = "PhotoPKViewController";           // data
  static constexpr const char* kHandHolding = "BreakPageDetailController";  // data
  static constexpr const char* kChannel = "ChannelDetailController";      // channelInfo
  static constexpr const char* kSpace = "SpaceContainerController";       // student
  static constexpr const char* kNewsWaterfall = "NovelNewsPageController";  // newsType (integer)
  static constexpr const char* kNewsList = "NewsListController";          // newsType (decimal text)

  // What a personal-post builder makes of the item. CampusPaper: a campus-hall post of a
  // waterfall page, whose text parts are those typed exactly "0" and which keeps letter paper.
  enum class PostKind { Personal, Campus, Reduced, Topic, CampusPaper };

  HomeFeedItemOpener(std::shared_ptr<ui::NavigationController> navigation, SubPageChildDelegate* home);

  // The body dispatch: the first rule that fits decides.
  void openBody(News& item);
  // The bottom-band dispatch.
  void openBand(News& item);
  // The dispatch of a waterfall page's tile (news areas, topics, post kinds): as the body's, but
  // a news item or post opens inside its area, activity posts are asked for through `page`
  // (700245, with `overlay` shown until the answer) and ball posts open nothing.
  void openWaterfall(News& item, BaseViewController& page, ui::ProgressHUD* overlay);
  // The post browser on a record, as the feed and topic pages open it.
  void openPost(const std::shared_ptr<base::Object>& record);
  // The same, `inSpecialArea` telling a news page that it was opened inside its area.
  void openPost(const std::shared_ptr<base::Object>& record, bool inSpecialArea);
  // A screen made by class name, given `argument`, pushed animated; nothing (logged) when the
  // class is not registered or is no screen.
  void open(const char* className, const base::Value& argument);

  // ---- record builders ----
  static std::shared_ptr<DMNews> newsRecord(const News& item);
  static std::shared_ptr<DMPersonalSpace> postRecord(const News& item, PostKind kind);
  // The duel (message type 4000) or hand-holding (13) record: made from the item's raw post on
  // the first call, which the item then gives up; later calls answer the same record.
  static std::shared_ptr<base::Object> duelRecord(News& item, bool handHolding);

 private:
  void requestActivity(const News& item);
  static bool isContestPost(int messageType);
  static void openContestant(const News& item);

  std::shared_ptr<ui::NavigationController> navigation_;
  SubPageChildDelegate* home_;
};
