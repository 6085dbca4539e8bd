// The root's version check (the store's answer, also as a downloaded file, the new-version
// alert, the alerts' buttons), the letter papers copied at start, the credits of a duel's bet,
// the pop-ups features show for the root and the debugging dump of a JSON tree.
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "App/RootViewController.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/Version.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/BundledLetterPapers.h"
#include "UI/Common/Views/BaseAlertView.h"

namespace {

std::map<std::string, RootViewController::PopupPresenter>& popupPresenters() {
  static std::map<std::string, RootViewController::PopupPresenter> presenters;
  return presenters;
}

}  // namespace

void RootViewController::parseVersionDictionary(int result, const base::Value& lookup) {
  // The store is not the API server: its reply carries no status, so only its entry tells a
  // lookup that worked.
  auto version = std::make_shared<Version>();
  version->parseFromAppStoreDic(lookup);
  CampusSingleton::sharedInstance()->setVersion(base::Value(version));
  versionHandler();
  // A lookup that failed, or that knows no version of the app, is a failed check: the screens
  // that asked must not report the running build as the newest.
  const bool found = !version->version().empty();
  const int outcome = found ? 0 : (result != 0 ? result : kVersionCheckFailed);
  Global::sendMessageToControllers(kTaskMsgVersionChecked, outcome, base::Value());
}

void RootViewController::versionHandler() {
  auto version = Version::current();
  if (!version || !version->isNewVersion()) return;
  std::shared_ptr<ui::AlertViewDelegate> asDelegate(
      std::static_pointer_cast<RootViewController>(shared_from_this()), static_cast<ui::AlertViewDelegate*>(this));
  const std::string notes = version->description();
  auto alert = forceUpdate_
                   ? ui::AlertView::create("系统检测到您的版本过低，请更新后使用", notes, asDelegate, "更新", {})
                   : ui::AlertView::create("新增版本", notes, asDelegate, "更新", {"忽略"});
  alert->setTag(kNewVersionAlertTag);
  alert->show();
}

void RootViewController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  switch (alertView.tag()) {
    case kLowVersionAlertTag:
      // "检查更新" looks for a new version; "忽略" only closes the alert.
      if (buttonIndex == 0) checkVersion();
      break;
    case kNewVersionAlertTag:
      if (buttonIndex == 0) {
        auto version = Version::current();
        if (version && !version->appUrl().empty()) ui::Application::sharedApplication().openURL(version->appUrl());
      }
      break;
    case kCampusNewsAlertTag:
      if (buttonIndex == 1) {
        const base::Class* browserClass = base::Class::named("PostBrowserController");
        auto browser = browserClass ? base::cast<BaseViewController>(browserClass->createInstance()) : nullptr;
        if (!browser) {
          TLOG_INFO("no post browser for campus news %@", campusNewId_);
          break;
        }
        auto news = base::make<DMNews>();
        news->newsId = campusNewId_;
        browser->initWithJS(base::Value::dictionary({{"messageData", base::Value(news)},
                                                     {"title", base::Value("校园新闻")},
                                                     {"usedForType", base::Value(1)},
                                                     {"isInSpecialArea", base::Value(false)}}));
        if (auto nav = navigationController()) nav->pushViewController(browser, true);
      }
      break;
    default:
      break;
  }
}

void RootViewController::loadLetterPaper() {
  // Off the main thread: the launch's first frame needs none of them, and their readers wait
  // for the copy.
  BundledLetterPapers::copyInBackground();
}

void RootViewController::downloadDidFinishWithRequest(net::HttpRequest& request) {
  const auto text = base::FileUtil::readText(request.downloadDestinationPath());
  if (!text || text->empty()) {
    TLOG_ERROR("没有获取到版本信息");
    // The screens waiting for the check learn that it failed.
    Global::sendMessageToControllers(kTaskMsgVersionChecked, kVersionCheckFailed, base::Value());
    return;
  }
  parseVersionDictionary(0, base::Json::parse(*text));
}

void RootViewController::analysis(const base::Value& tree) { analysisObj(tree, ""); }

void RootViewController::analysisObj(const base::Value& node, const std::string& path) {
  if (node.isDictionary()) {
    analysisDict(node, path);
  } else if (node.isArray()) {
    analysisArray(node, path);
  } else {
    TLOG_DEBUG("%@ = %@", path, node);
  }
}

void RootViewController::analysisDict(const base::Value& dictionary, const std::string& path) {
  const auto entries = dictionary.dictionaryRef();
  if (!entries) return;
  for (const auto& [key, value] : entries->entries()) analysisObj(value, base::format("%@.%@", path, key));
}

void RootViewController::analysisArray(const base::Value& array, const std::string& path) {
  for (std::size_t i = 0; i < array.count(); ++i) analysisObj(array[i], path);
}

void RootViewController::handlePKCredit(const base::Value& reply) {
  auto url = net::Url::parse(reply[UpLoadResource::kKeyURL].stringValue());
  if (!url) return;
  auto bet = url->queryValue("bet_score");
  if (!bet) return;
  const int amount = base::Value(*bet).intValue();
  auto session = CampusSingleton::sharedInstance();
  auto credits = base::cast<DMCreditsInfo>(session->creditInfo());
  // Only a bet the credits cover comes off them.
  if (credits && credits->currentCredits() >= amount) session->reduceCredit(amount);
}

void RootViewController::setPopupPresenter(const std::string& name, PopupPresenter presenter) {
  popupPresenters()[name] = std::move(presenter);
}

std::shared_ptr<BaseAlertView> RootViewController::showPopup(const std::string& name, const base::Value& data) {
  auto it = popupPresenters().find(name);
  if (it == popupPresenters().end() || !it->second) {
    TLOG_INFO("no %@ pop-up to show", name);
    return nullptr;
  }
  return it->second(data);
}

void RootViewController::showRiceAndScissorsViewwithDic(const base::Value& reply) {
  showPopup("ScissorsRiceView", reply);
}

void RootViewController::showOpenRiceReward(const base::Value& reward) { showPopup("RiceGift", reward); }
