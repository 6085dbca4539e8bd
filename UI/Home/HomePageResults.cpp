// What the home does with the bus messages that reach it: the answers to its own requests and
// the broadcasts that change what it shows, the requests of other parts of the app to open a
// screen on the main page, and the activity launches.
//
// Screens of features that are opened by class name get their arguments through initWithJS(),
// as a dictionary keyed by the names of what they are made with ("student", "url", ...).
#include "Platform/Base/Logging.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Screen.h"
#include "TabrinCampusDatabase/DAO/GroupDAO.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/Extensions/SingerCompetitionExtension.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/LocationHelper.h"
#include "Toolkit/URLComponents.h"
#include "UI/Browser/Controller/TabrinResourceBrowser.h"
#include "UI/Home/Components/HomePublishMenu.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/Home/HomePageCoverView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Home/MainBlackBoardView.h"
#include "UI/Home/Model/HomePage.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/Settings/UpdateTipView.h"
#include "UI/Weibo/Controllers/SharePadController.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"

namespace {

// The student's school group ("0": none).
std::string schoolGroupID() {
  // The id is taken in its text form, so callers compare it with the string "0" and can pass it on
  // as a message argument.
  return CampusSingleton::sharedInstance()->student()["school_group_id"].description();
}

// Screen classes are looked up by these names at run time, so a renamed class has to be renamed
// here as well; pushScreenNamed only logs a name it cannot find.
constexpr const char* kMessagesHubClass = "PMContainerController";
// Used both to create the screen and to recognise one already on the stack by its className().
constexpr const char* kFriendRequestsClass = "RecommandViewController";

void toast(const std::string& text, bool immediately = false) {
  ResourceHandler::showToast(text, immediately);
}

}  // namespace

// Offers the message to four helpers in turn. A helper's return value says "this type is mine" and
// ends the search, while claimed is the answer given to the caller. kTaskMsgHomeInfo, for example,
// is handled but returns false; kTaskMsgShowMainPage returns true. A type listed in two helpers
// would reach only the first.
bool HomePageViewController::handleMessage(int type, int result, base::Value arg) {
  bool claimed = false;
  if (handleHomeUpdate(type, result, arg, &claimed)) return claimed;
  if (handleNavigationRequest(type, result, arg, &claimed)) return claimed;
  if (handleActivityLaunch(type, result, arg, &claimed)) return claimed;
  if (handleQuickLaunchResult(type, result, arg, &claimed)) return claimed;
  return false;
}

std::shared_ptr<HomePage> HomePageViewController::parseData(const base::Value& reply) {
  return HomePage::fromReply(reply);
}

void HomePageViewController::handleRealTimeData(const std::shared_ptr<HomePage>& homePage) {
  // A missing record leaves what is shown.
  if (!homePage) return;
  // Kept even when there is no grid yet: loadQuickLaunch passes it on later, and the visitor count
  // for kTaskMsgOpenVisitors is read from it.
  homePage_ = homePage;
  if (quickLaunchView_) quickLaunchView_->setRealTimeData(homePage);
}

bool HomePageViewController::handleHomeUpdate(int type, int result, const base::Value& arg, bool* claimed) {
  auto session = CampusSingleton::sharedInstance();
  switch (type) {
    case kTaskMsgHomeInfo:
      if (result == 0) {
        // The reply is stored before the broadcast because the handler of kTaskMsgHomeInfoChanged
        // reads the record from storage, not from the message. A failed answer stores nothing and
        // broadcasts nothing, so the last good record stays.
        session->saveCurrentUserData(arg, kHomePageInfoKey);
        Global::sendMessageToControllers(kTaskMsgHomeInfoChanged, 0, base::Value());
      }
      return true;
    case kTaskMsgHomeInfoChanged:
      // Reads the current user's stored record and ignores arg, so the broadcast can be sent with
      // an empty value.
      handleRealTimeData(parseData(session->currentUserDataForKey(kHomePageInfoKey)));
      *claimed = true;
      return true;
    case kTaskMsgSaveMajorActivities:
      // The board is read again only if the activities were stored; the home record is requested
      // after a failure as well.
      if (result == 0) updateMajorActivityData();
      sendMessage(kTaskMsgHomeInfo, base::Value(ApiURL::user("/campus/myspace/home/info")));
      return true;
    case kTaskMsgLoginFollowUpDone: {
      auto location = LocationHelper::sharedInstance();
      // Location is started only for a student with a school group and without a position. A
      // coordinate of exactly 0 counts as not known, so latitude 0 with a real longitude also
      // starts it.
      if (schoolGroupID() != "0" &&
          (location->currentLatitude() == 0 || location->currentLongitude() == 0)) {
        location->start();
      }
      publishMenu()->setShouldShowCoverTip(true);
      // viewDidAppear asks the menu the same thing, so a login that finishes while the home is out
      // of sight gets another chance to show the tip.
      publishMenu()->addNavigationTipViewIfNeeded();
      return true;
    }
    case kTaskMsgLoginSucceeded:
      refreshTitleUI();
      requestLeftRightData();
      return true;
    case kTaskMsgOwnProfileSaving:
      if (result == 0) refreshTitleUI();
      return true;
    case kTaskMsgFirstShowPostSeen:
      // Claimed only on success. A failure still ends the search through the helpers, but
      // handleMessage returns false for it.
      if (result == 0) {
        refreshTitleUI();
        *claimed = true;
      }
      return true;
    case kTaskMsgMainPageRefresh:
      requestUpdateData();
      return true;
    // Recognised and left without action, which keeps these answers from being offered to the
    // remaining helpers.
    case kTaskMsgFriendFresh:
    case kTaskMsgComponentLaunchAnswer:
      return true;
    // Each of these may change what is unread. The total is counted afresh from the stored rows
    // instead of being adjusted, so the same message arriving twice does not count twice.
    case kTaskMsgSaveRequestedPM:
    case kTaskMsgSavePushPM:
    case kTaskMsgPersonalMessageCount:
    case kTaskMsgCountPushedGroupChat:
    case kTaskMsgGroupCountersStored:
      recountUnreadMessages();
      return true;
    case kTaskMsgPushedGroupLeft:
      // The user's groups were stored (a login's list, a join, a leave): only the counters of
      // groups stored count, so counters that came before their groups count from now on.
      recountUnreadMessages();
      return true;
    case kTaskMsgTelecomWifi:
      if (result == 0) toast("已申请WiFi,请查收短信");
      return true;
    case kTaskMsgActivityTypeList:
      // The server's list is passed on to be stored. Once activities are stored or deleted, the
      // cases below ask for the last activity of the school group.
      if (result == 0) sendMessage(kTaskMsgSaveActivitySummary, arg);
      return true;
    case kTaskMsgActivityStored:
    case kTaskMsgActivityDeleted:
      sendMessage(kTaskMsgReadLastActivityOfGroup, base::Value(schoolGroupID()));
      return true;
    case kTaskMsgReadLastActivityOfGroup:
      return true;
    case kTaskMsgShowMainPage:
      revealMainPage();
      *claimed = true;
      return true;
    default:
      return false;
  }
}

// Adds the unread personal messages and the unread group messages and puts the sum on the messages
// component. Personal rows of 2 and 3 with one group row of 4 give 9. The personal counts are read
// synchronously, so the total is ready when the method returns.
void HomePageViewController::recountUnreadMessages() {
  long long total = 0;
  const base::Value personal = sendMessageSync(kTaskMsgReadPersonalMessageUnread, base::Value());
  // A reply that is not an array counts as no rows; the test stands before count() in the
  // condition so that count() is asked of arrays only.
  for (std::size_t i = 0; personal.isArray() && i < personal.count(); ++i) {
    // The key is the text of the SQL aggregate, used as a column name. It must match the query's
    // column exactly, or the rows add nothing to the total.
    total += personal[i]["count(_personal_messages_message)"].longLongValue();
  }
  auto groups = base::make<MyGroupHandler>();
  const base::Value groupRows = groups->getMyGroupUnreadCount();
  for (std::size_t i = 0; groupRows.isArray() && i < groupRows.count(); ++i) {
    total += groupRows[i]["_groups_count_count"].longLongValue();
  }
  constexpr int kMessagesComponent = 2;
  // Written only when the number differs, so a recount with no change does not set the component's
  // data again.
  if (CampusSingleton::appComponentDataForType(kMessagesComponent).longLongValue() != total) {
    CampusSingleton::setAppComponentData(base::Value(total), kMessagesComponent);
  }
}

// Opens screens that other parts of the app ask for. nav may be null: the cases that use it
// directly test it first, and pushScreenNamed makes its own test.
bool HomePageViewController::handleNavigationRequest(int type, int result, const base::Value& arg,
                                                     bool* claimed) {
  auto nav = navigationController();
  switch (type) {
    case kTaskMsgShowSharePad: {
      // The screen that asked is both the pad's host and its data source.
      auto screen = arg.objectAs<ui::ViewController>();
      auto dataSource = arg.objectAs<WeiboDataSource>();
      // Both casts are made from the same object, and the pad opens only if it fulfils both roles.
      // The message is claimed either way.
      if (screen && dataSource) SharePadController::showSharePadInController(screen, dataSource);
      *claimed = true;
      return true;
    }
    case kTaskMsgOpenPersonalSpace:
      // A missing student opens nothing, yet the message is still claimed.
      if (!arg.isNil() && !arg.isNull()) pushScreenNamed("SpaceContainerController", base::Value::dictionary({{"student", arg}}));
      *claimed = true;
      return true;
    case kTaskMsgOpenWebPage: {
      std::string url;
      std::string title;
      bool full = false;
      bool pageBack = false;
      // Two forms are accepted: a dictionary with the address and options, or a bare string
      // holding only the address. With the bare string the title stays empty and both options stay
      // off.
      if (arg.isDictionary()) {
        url = arg["url"].description();
        // A missing value also has a text form, which would pass the empty test below and be
        // opened as an address; clearing it makes the request end there.
        if (arg["url"].isNil() || arg["url"].isNull()) url.clear();
        title = arg["title"].isString() ? arg["title"].stringValue() : std::string();
        full = arg["fullContent"].boolValue();
        pageBack = arg["enablePageBack"].boolValue();
      } else if (arg.isString()) {
        url = arg.stringValue();
      }
      if (url.empty() || !nav) return true;
      auto web = base::make<HelpInfoWebContainer>();
      web->setTitleStr(title);
      web->setUrlStr(url);
      web->setFullContent(full);
      web->setEnablePageBack(pageBack);
      nav->pushViewController(web, true);
      return true;
    }
    case kTaskMsgBrowseResource: {
      *claimed = true;
      // Either a dictionary with "resources" and an optional "default", or the bare list. For a
      // bare list the browser gets an empty value as its default.
      base::Value resources = arg.isDictionary() ? arg["resources"] : arg;
      if (!resources.isArray()) return true;
      // The browser covers the whole main page: it goes on the navigation that holds the front.
      auto outer = nav && nav->parentViewController() ? nav->parentViewController()->navigationController()
                                                      : nullptr;
      // Only a browser that was given (a list that yields no resource opens nothing).
      auto browser = TabrinResourceBrowser::browserForResources(
          resources, arg.isDictionary() ? arg["default"] : base::Value());
      if (!browser || !outer) return true;
      outer->pushViewController(browser, true);
      return true;
    }
    case kTaskMsgOpenCampusSpace:
      pushScreenNamed("CampusSpaceController", base::Value::dictionary({{"college", arg}}));
      return true;
    case kTaskMsgOpenCampusActivities:
      pushScreenNamed("ActivityViewController", base::Value::dictionary({{"college", arg}}));
      return true;
    case kTaskMsgOpenVisitors: {
      // The count comes from the last home record and is 0 if none has arrived yet.
      const long long count = homePage_ ? homePage_->visitorCount.longLongValue() : 0;
      pushScreenNamed("VisitorContainerController",
                      base::Value::dictionary({{"defaultBarItemIndex", base::Value(1)},
                                               {"visitorCount", base::Value(count)}}));
      return true;
    }
    case kTaskMsgOpenChat:
      pushScreenNamed("ChatRoomContainerController", base::Value::dictionary({{"userInfo", arg}}));
      return true;
    case kTaskMsgOpenFriendRequests:
      // A friend request's notice opens the list where requests are answered, wherever the
      // user is; a list already on the stack comes back to the top.
      *claimed = true;
      if (!nav) return true;
      // A screen of this class already on the stack is reused: popping to it takes off those above
      // it, where a push would put a second copy on top.
      for (const auto& screen : nav->viewControllers()) {
        if (screen->className() != kFriendRequestsClass) continue;
        nav->popToViewController(screen, true);
        return true;
      }
      pushScreenNamed(kFriendRequestsClass, base::Value());
      return true;
    case kTaskMsgOpenFriendRequestAnswers:
      pushScreenNamed(kMessagesHubClass, base::Value::dictionary({{"defaultBarItemIndex", base::Value(1)}}));
      *claimed = true;
      return true;
    case kTaskMsgOpenGroup: {
      // The group is rebuilt from the local database, so a group that is not stored there opens
      // nothing. If several rows come back, the last one is used.
      const base::Value rows = GroupDAO().getMyGroupDataByID(arg.description(), 0, true);
      if (!rows.isArray() || rows.count() == 0) return true;
      auto group = base::make<DMGroup>();
      group->convertFromDBDic(rows[rows.count() - 1]);
      revealMainPage();
      // In this message result is not a status: it carries the index of the tab the group page
      // opens with.
      pushScreenNamed("GroupMainPageController",
                      base::Value::dictionary({{"group", base::Value(group)}, {"defaultIndex", base::Value(result)}}));
      return true;
    }
    case kTaskMsgJoinedGroup: {
      *claimed = true;
      if (!nav) return true;
      // A copy of the stack, taken before it is changed, so the screen to return to can be picked
      // by its position.
      const auto stack = nav->viewControllers();
      const base::Value group = arg.isDictionary() ? arg["group"] : arg;
      // Takes off the top screen and puts the group's page in its place. With [home, list, join]
      // the pop goes to index 1, the list, and the push gives [home, list, group]. With only the
      // root on the stack nothing is popped. Neither step is animated, so two transitions do not
      // run into each other.
      if (stack.size() >= 2) nav->popToViewController(stack[stack.size() - 2], false);
      pushScreenNamed("GroupDetailContainerController", base::Value::dictionary({{"groupData", group}}), false);
      return true;
    }
    case kTaskMsgVideoUploaded: {
      *claimed = true;
      // The argument is a pair: the screen that has finished, then the class name of the screen to
      // open next. An empty or non-text name opens nothing after the pop.
      if (!arg.isArray() || arg.count() < 2) return true;
      auto finished = std::dynamic_pointer_cast<ui::ViewController>(arg[0].object());
      // The pop happens on the navigation that holds the finished screen, which need not be the
      // home's; the next screen is pushed on the home's.
      auto finishedNav = finished ? finished->navigationController() : nullptr;
      if (finishedNav) finishedNav->popViewControllerAnimated(false);
      const std::string className = arg[1].isString() ? arg[1].stringValue() : std::string();
      if (!className.empty()) pushScreenNamed(className.c_str(), base::Value());
      return true;
    }
    case kTaskMsgPushScreenOnHomePage: {
      *claimed = true;
      auto screen = std::dynamic_pointer_cast<ui::ViewController>(arg.object());
      if (!screen || !nav) return true;
      // The screen arrives already made and normally goes directly above the root. An
      // AmbassadorController is the exception and is pushed on top of whatever is open.
      if (screen->className() != "AmbassadorController") nav->popToRootViewControllerAnimated(false);
      nav->pushViewController(screen, true);
      return true;
    }
    case kTaskMsgGrabDiscipleTapped:
      pushScreenNamed("MasterDiscipleController", base::Value::dictionary({{"recommendUser", arg}}));
      return true;
    case kTaskMsgOpenContestHub:
      // The hub is put directly above the root, so earlier screens, including an older hub, are
      // gone first. The pop is not animated because the animated push follows at once.
      if (nav) nav->popToRootViewControllerAnimated(false);
      pushScreenNamed("SingerCompetitionMainController",
                      base::Value::dictionary({{"type", base::Value(arg["activity_type"].intValue())},
                                               {"template", arg["template"]}}));
      return true;
    default:
      return false;
  }
}

// Handles activity messages and also the quota answer for text posts. As in the other helpers, the
// return value means "handled here" and claimed is reported separately.
bool HomePageViewController::handleActivityLaunch(int type, int result, const base::Value& arg, bool* claimed) {
  switch (type) {
    case kTaskMsgActivityInformationAnswer:
      // Hidden before the result is looked at, so the progress display goes away on a failure too.
      // Result 59 gets its own words; other failures end without a toast.
      hideProgressAnimated(true);
      if (result == 0) {
        auto activity = base::make<DMActivity>();
        activity->convertFromServerDictionary(arg["info"]);
        showNormalActivity(activity);
      } else if (result == 59) {
        toast("该帖子已被删除");
      }
      return true;
    case kTaskMsgOpenActivityDetail:
      if (auto activity = std::dynamic_pointer_cast<DMActivity>(arg.object())) launchActivityDetail(activity);
      return true;
    case kTaskMsgActivityUserDetail: {
      const std::string activityID = arg["_activity_id"].description();
      const base::Value templateValue = CampusSingleton::activityTemplateForActivityID(activityID);
      // Without a stored template there is nothing to choose a screen by, so the message is left
      // unclaimed. kTaskMsgActivityTemplateAnswer below stores a template and opens the same
      // screen.
      if (templateValue.isNil() || templateValue.isNull()) return true;
      launchActivityUserDetail(arg["_user_id"].description(), activityID, templateValue,
                               arg["_list_type"].intValue());
      *claimed = true;
      return true;
    }
    case kTaskMsgActivityTemplateAnswer: {
      if (result == 59) {
        toast("活动已不存在", true);
        return true;
      }
      if (result != 0) return true;
      // The ids are read back from the address carried with the answer: a query with
      // _activity_id=12 and _user_id=7 gives "12" and "7". A parameter that is absent becomes an
      // empty string.
      URLComponents components(arg["VxUploadModule_url"].description());
      const std::string activityID = components.paramaterValueForKey("_activity_id").value_or("");
      const std::string userID = components.paramaterValueForKey("_user_id").value_or("");
      const base::Value templateValue = arg["response"];
      // Stored as text before the launch, so the next kTaskMsgActivityUserDetail for this activity
      // finds it. The launch itself gets the value as it arrived, with list type 0.
      CampusSingleton::updateActivityTemplate(templateValue.description(), activityID);
      launchActivityUserDetail(userID, activityID, templateValue, 0);
      return true;
    }
    case kTaskMsgMySpaceWord: {
      *claimed = true;
      // The answer to the request at the end of handleShowMainPageWithIndex; on success the
      // composer held there is pushed. A result of 0 with no composer held goes on below, where
      // only the server's own words, if any, are shown.
      if (result == 0 && willShowCtr_) {
        if (auto nav = navigationController()) nav->pushViewController(willShowCtr_, true);
        return true;
      }
      // The server's own words first; a failure without them (the server out of reach, a
      // bare refusal) is still said in words, never as a missing text.
      const base::Value words = arg.valueForKeyPath("wordMessage.message");
      if (words.isString() && !words.stringValue().empty()) {
        toast(words.stringValue());
      } else if (result == kTextQuotaUsed) {
        toast(kTextQuotaUsedText);
      } else if (result < 0) {
        toast(kTextPostNetworkFailure);
      } else if (result != 0) {
        toast(kTextPostRefused);
      }
      return true;
    }
    default:
      return false;
  }
}

// The index refers to majorActivity_, the same list and order that updateMajorActivityData gave
// the board. An index outside it is logged and opens nothing.
void HomePageViewController::blackBoardToController(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < majorActivity_.size()) {
    const auto& activity = majorActivity_[static_cast<std::size_t>(index)];
    // An ordinary activity (a type "0" to "5", no screen of its own named under "16", the
    // plain template) opens the board's own detail screen; the others keep their openers.
    const bool named = activity->otherInfo.isDictionary() && activity->otherInfo["16"].isString() &&
                       !activity->otherInfo["16"].stringValue().empty();
    const std::string kind = activity->type.description();
    // Exactly one character from '0' to '5'. A type "3" with template 0 and no named screen goes
    // to the board's own detail; "205" fails on its length and goes to launchActivityDetail.
    const bool ordinary = kind.size() == 1 && kind[0] >= '0' && kind[0] <= '5';
    if (ordinary && !named && activity->template_.intValue() == 0 && coverView_) {
      auto board = coverView_->blackBoardView();
      board->setNavController(navigationController());
      board->displayFocusList(activity);
      return;
    }
    launchActivityDetail(activity);
  } else {
    TLOG_WARN("warning! ----->index is error! <-----");
  }
}

// Chooses a screen in a fixed order: one named under "16" first, then by template. A named screen
// is opened before the guest test, so that test concerns contests only.
void HomePageViewController::launchActivityDetail(const std::shared_ptr<DMActivity>& activity) {
  if (!activity) return;
  // A server-named screen comes from the registry of screens only. It is handed the activity
  // (a screen that needs none ignores it), or the event hub would have no station to show.
  const base::Value named = activity->otherInfo.isDictionary() ? activity->otherInfo["16"] : base::Value();
  if (named.isString() && !named.stringValue().empty()) {
    pushScreenNamed(named.stringValue().c_str(),
                    base::Value::dictionary({{"activity", base::Value(std::static_pointer_cast<base::Object>(activity))}}));
    return;
  }
  const bool guest = CampusSingleton::sharedInstance()->isGuestUser();
  // Shared by template 2 and by the other contest templates in the default branch. It captures
  // locals by reference, which holds because it is called only before this method returns.
  auto contest = [&] {
    if (guest) {
      // A guest gets the refusal message in place of the screen; this home goes along as the
      // message's argument.
      Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
      return;
    }
    pushScreenNamed("SingerCompetitionMainController",
                    base::Value::dictionary({{"type", base::Value(activity->type.intValue())},
                                             {"template", activity->template_},
                                             {"title", activity->name}}));
  };
  switch (activity->template_.intValue()) {
    case 2:
      contest();
      break;
    case 1:
      // Among the activities of template 1, type "205" alone gets the normal page; the rest get
      // the major activity page with their name as title.
      if (activity->type.description() == "205") {
        showNormalActivity(activity);
      } else {
        pushScreenNamed("MajorActivityDetailController",
                        base::Value::dictionary({{"activityData", base::Value(activity)}, {"title", activity->name}}));
      }
      break;
    case 0:
      showNormalActivity(activity);
      break;
    default:
      // A contest template this build does not know needs a newer version.
      if (SingerCompetitionExtension::activityCapbilityForTemplate(activity->template_) == 0) {
        reportVersionLowForActivity();
      } else {
        contest();
      }
      break;
  }
}

void HomePageViewController::showNormalActivity(const std::shared_ptr<DMActivity>& activity) {
  pushScreenNamed("ActiveDetailNewController", base::Value::dictionary({{"activity", base::Value(activity)}}));
}

// The template is tested before the guest, so a guest who opens an activity this build cannot show
// is told to update, not to log in. Both the stored template and a fresh template answer end up
// here.
void HomePageViewController::launchActivityUserDetail(const std::string& userID, const std::string& activityID,
                                                      const base::Value& templateValue, int listType) {
  if (SingerCompetitionExtension::activityCapbilityForTemplate(templateValue) == 0) {
    reportVersionLowForActivity();
    return;
  }
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  pushScreenNamed("TelecomUserDetailController",
                  base::Value::dictionary({{"userID", base::Value(userID)},
                                           {"activityID", base::Value(activityID)},
                                           {"activityTemplate", templateValue},
                                           {"defaultListType", base::Value(listType)},
                                           {"showRegion", base::Value(true)}}));
}

void HomePageViewController::reportVersionLowForActivity() {
  auto tip = base::make<UpdateTipView>(ui::Screen::mainScreen().applicationFrame());
  tip->show();
}
