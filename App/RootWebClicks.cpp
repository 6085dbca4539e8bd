// Clicks from web pages: a page loads an "objc" link, the base screen hands its text to the
// root, which opens the text-message composer, opens a screen registered under the named class
// (within the screen's requirement mask) or runs a web action. Anything else goes back to the
// home page.
#include <memory>
#include <string>
#include <vector>

#include "App/RootViewController.h"
#include "App/WebClickCommand.h"
#include "Platform/Base/Logging.h"
#include "Platform/Kit/AlertView.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinWebView.h"

namespace {

// Requirement bits a screen answers in needCondition().
constexpr unsigned kNeedsLogin = 1;
constexpr unsigned kNeedsSchool = 2;
constexpr unsigned kHiddenWhileInReview = 8;

// A new screen of the registered class; none for unknown names and classes that are no screen.
std::shared_ptr<BaseViewController> screenNamed(const std::string& name) {
  const base::Class* cls = name.empty() ? nullptr : base::Class::named(name);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) return nullptr;
  return base::cast<BaseViewController>(cls->createInstance());
}

// The screens a web page may open by name: the pages' own destinations (activities, news,
// games, groups, spaces, stores, ranks, another page: WebPageController, which shows only
// pages the app shows itself). A page is outside input, so it opens nothing else: not
// the developer page, the password change, the settings or an editor. Other callers (a gift's
// redirect, a push) keep the full registry.
bool pageMayOpen(const std::string& name) {
  static const char* const kScreens[] = {
      "ActiveDetailController", "ActiveDetailNewController", "ActiveListController",
      "ActiveMainPageController", "ActivityMessageListController", "ActivityPlayerListController",
      "ActivityResultViewController", "AmbassadorController", "AmbassadorPlayerController",
      "BeautyContestController", "BreakPageDetailController", "CampusSpaceController",
      "ChannelDetailController", "ClassGroupController", "ClassListContainerController",
      "FullRankViewController", "GameActivityController", "GameDetailController",
      "GiftStoreContainer", "GreenOlympicPageController", "GroupDetailContainerController",
      "GroupDetailController", "GroupMainPageController", "GroupSpaceViewController",
      "ItemStoreContainer", "ItemsManagerContainer", "LabelController",
      "MajorActivityCommentController", "MajorActivityController", "MajorActivityDetailController",
      "MajorActivityStationController", "MajorActivityUserController", "MasterDiscipleController",
      "MembersListController", "NewsDetailController", "NewsListController",
      "NovelNewsPageController", "PhotoPKViewController", "PieceGraphDetailController",
      "PostBrowserController", "ProfileViewController", "RecommendedFriendListController",
      "ShowMainPageController", "SingerCompetitionMainController", "SingerDetailViewController",
      "SingerRankViewController", "SingerVoteMainController", "SpaceContainerController",
      "SpaceViewController", "StorageContainerController", "SupportUsersController",
      "VisitorContainerController", "WebPageController", "XiuqiuMainController",
  };
  for (const char* screen : kScreens) {
    if (name == screen) return true;
  }
  return false;
}

}  // namespace

void RootViewController::handleJSClickEvent(const std::shared_ptr<ui::WebView>& webView,
                                            const std::string& command,
                                            const std::shared_ptr<BaseViewController>& controller) {
  auto session = CampusSingleton::sharedInstance();
  auto self = shared_from_this();
  // The screen's requirements; false when the user is sent to log in or to pick a school.
  auto allowed = [&](const BaseViewController& screen) {
    const unsigned needs = screen.needCondition();
    if ((needs & kNeedsLogin) && session->isGuestUser()) {
      Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(self));
      return false;
    }
    if ((needs & kNeedsSchool) && session->student()["school_group_id"].stringValue() == "0") {
      Global::sendMessageToControllers(kTaskMsgShowRegistration, 0, base::Value(self));
      return false;
    }
    return true;
  };
  auto home = [&](bool animated) { enterHomePageFromViewController(controller, animated); };

  const WebClickCommand click = WebClickCommand::parse(command);
  if (webView && !click.module.empty() && click.module != "homepage" &&
      click.module != "DefaultMsgBrowserController" && click.module != "WebActionModule" &&
      !pageMayOpen(click.module)) {
    TLOG_WARN("web click: a page may not open \"%@\"; home instead", click.module);
    home(true);
    return;
  }
  switch (click.form) {
    case WebClickCommand::Form::TextMessage:
      // The page's web view opens the composer over the visible screen.
      if (auto page = std::dynamic_pointer_cast<TabrinWebView>(webView)) {
        page->showMessageComposeViewController(click.recipient, click.body);
      } else {
        TLOG_INFO("a text message from a page without the app's web view is not sent");
      }
      return;
    case WebClickCommand::Form::Json: {
      auto screen = screenNamed(click.module);
      if (!screen) {
        if (click.module == "DefaultMsgBrowserController") {
          Global::sendMessageToControllers(kTaskMsgOpenFirstNewsItem, 0, base::Value());
        } else if (click.module == "WebActionModule") {
          handleWebActionWithEvent(click.argument["event"].stringValue(), click.argument["args"]);
        } else {
          home(true);
        }
        return;
      }
      if (click.argument.isPresent()) screen->initWithJS(click.argument);
      if (!allowed(*screen)) return;
      // An activity page stays under the screen it opens.
      const base::Class* activityPage = base::Class::named("MajorActivityDetailController");
      if (!(controller && activityPage && controller->isKindOfClass(activityPage))) home(false);
      Global::sendMessageToControllers(kTaskMsgPushScreenOnHomePage, 0,
                                       base::Value(std::static_pointer_cast<base::Object>(screen)));
      return;
    }
    case WebClickCommand::Form::Module: {
      if (click.module == "homepage") {
        home(true);
        return;
      }
      auto screen = screenNamed(click.module);
      if (!screen) {
        home(false);
        return;
      }
      if (!allowed(*screen)) return;
      if ((screen->needCondition() & kHiddenWhileInReview) && CampusSingleton::IsChecking()) return;
      home(false);
      Global::sendMessageToControllers(kTaskMsgPushScreenOnHomePage, 0,
                                       base::Value(std::static_pointer_cast<base::Object>(screen)));
      return;
    }
    case WebClickCommand::Form::Unknown:
      home(true);
      return;
  }
}

void RootViewController::handleWebActionWithEvent(const std::string& event, const base::Value& args) {
  if (event == kWebEventDefault) return;
  if (event == kWebEventLaunchTelecomActivity) {
    auto activity = base::make<DMActivity>();
    activity->convertFromServerDictionary(args);
    Global::sendMessageToControllers(kTaskMsgOpenActivityDetail, 0,
                                     base::Value(std::static_pointer_cast<base::Object>(activity)));
    return;
  }
  if (event == kWebEventLaunchTelecomActivityUser) {
    CampusSingleton::launchActivityUserDetailWithUserID(args["user_id"].stringValue(),
                                                        args["activity_id"].stringValue());
    return;
  }
  reportLowVersion();
}

void RootViewController::reportLowVersion() {
  std::shared_ptr<ui::AlertViewDelegate> asDelegate(
      std::static_pointer_cast<RootViewController>(shared_from_this()), static_cast<ui::AlertViewDelegate*>(this));
  auto alert = ui::AlertView::create("检查更新", "应用程序版本偏低，无法完成该操作。是否检查新版本？", asDelegate,
                                     "检查更新", {"忽略"});
  alert->setTag(kLowVersionAlertTag);
  alert->show();
}
