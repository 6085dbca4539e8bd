// What the root does with every result before and after the screens saw it: the friends'
// aliases after friend-list changes, the credits and the real-name states any server reply
// carries, and the floating tip of new school news.
#include <mutex>
#include <string>
#include <utility>

#include "App/RootViewController.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/PropertyList.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/View.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/FloatingTip/FloatingTipData.h"
#include "UI/Common/Views/TabrinCreditsToast.h"
#include "UI/Space/Models/NoticeObject.h"

namespace {

// The school-news tip's tag and size.
constexpr int kSchoolNewsTipTag = 0;
constexpr double kTipWidth = 240;
constexpr double kTipHeight = 60;
constexpr double kBadgeRoom = 40;

RootViewController::CreditsToastPresenter& creditsPresenter() {
  static RootViewController::CreditsToastPresenter presenter = [](const std::string& text) {
    TabrinCreditsToast::show(text);
  };
  return presenter;
}

std::shared_ptr<DMCreditsInfo> sessionCredits() {
  return base::cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
}

}  // namespace

RootViewController::CreditsToastPresenter RootViewController::setCreditsToastPresenter(
    CreditsToastPresenter presenter) {
  return std::exchange(creditsPresenter(), std::move(presenter));
}

void RootViewController::PreProcessMessage(int type, int result, base::Value arg) {
  TabrinRootController::PreProcessMessage(type, result, arg);
  if (type == kTaskMsgSaveFriends || type == kTaskMsgSaveMoreFriends || type == kTaskMsgFriendsRefresh) {
    CampusSingleton::updateAliasDictionary();
  }
}

void RootViewController::PostProcessMessage(int type, int result, base::Value arg) {
  TabrinRootController::PostProcessMessage(type, result, arg);
  // Only server replies the request engine delivered are walked.
  if (result != 0 || !arg.isDictionary() || !arg[UpLoadResource::kKeyURL].isPresent()) return;
  findCreditsKey(arg);
  isWriteRealname_ = false;
  findVerifyStateKey(arg);
  if (isWriteRealname_) writeRealNameTable();
}

void RootViewController::findCreditsKey(const base::Value& reply) {
  auto dictionary = reply.dictionaryRef();
  if (!dictionary) return;
  bool found = false;
  for (const auto& [key, value] : dictionary->entries()) {
    if (key == "all_credit") {
      found = true;
      break;
    }
    if (value.isDictionary()) findCreditsKey(value);
  }
  if (!found) return;
  if (auto credits = sessionCredits()) credits->setCurrentCredits(reply["all_credit"].intValue());
  const int gained = reply["now_credit"].intValue();
  if (gained > 0) {
    std::string text = base::format("+%d", gained);
    if (auto extras = reply["commos"].dictionaryRef()) {
      for (const auto& [name, amount] : extras->entries()) {
        text += base::format(" +%d%@", amount.intValue(), name);
      }
    }
    creditsPresenter()(text);
  } else if (gained < 0) {
    creditsPresenter()(base::format("%d", gained));
  }
}

void RootViewController::findVerifyStateKey(const base::Value& node) {
  auto dictionary = node.dictionaryRef();
  if (!dictionary) return;
  for (const auto& [key, value] : dictionary->entries()) {
    if (key == "verifyState") {
      base::Value owner;
      for (const char* ownerKey : {"user_id", "publisher", "friend", "id"}) {
        owner = node[ownerKey];
        if (owner.isPresent()) break;
      }
      if (owner.isPresent()) {
        auto session = CampusSingleton::sharedInstance();
        base::Value states = session->realNameDictionary();
        if (!states.isDictionary()) {
          states = base::Value::dictionary();
          session->setRealNameDictionary(states);
        }
        states.set(owner.stringValue(), value);
        isWriteRealname_ = true;
      } else {
        TLOG_INFO("Can not find userIdverifyState %@", node);
      }
    }
    if (value.isDictionary()) {
      findVerifyStateKey(value);
    } else if (auto elements = value.arrayRef()) {
      for (const auto& element : elements->items()) findVerifyStateKey(element);
    }
  }
}

std::string RootViewController::realNamePath() {
  return base::AppFolders::ensureSubfolder(base::AppFolders::caches(), "cache") + "/realname.plist";
}

void RootViewController::writeRealNameTable() {
  // A copy is written whole (the file is replaced atomically); a failed write waits for the
  // next reply that records a state.
  const base::Value states = CampusSingleton::sharedInstance()->realNameDictionary().deepCopy();
  if (!base::PropertyList::writeFile(states, realNamePath(), base::PropertyList::Format::Xml)) {
    TLOG_WARN("the real-name table was not written");
  }
}

// ---- the school-news tip ------------------------------------------------------------------------

void RootViewController::showSchoolNewsNotice(const std::shared_ptr<DMNotice>& notice, int bubbleNumber) {
  if (!notice) return;
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  TLOG_TRACE("showing school news tip:%@", notice->object_json);
  if (!floatingTip_) {
    floatingTip_ = base::make<FloatingTip>();
    std::shared_ptr<FloatingTipDelegate> asDelegate(
        std::static_pointer_cast<RootViewController>(shared_from_this()),
        static_cast<FloatingTipDelegate*>(this));
    floatingTip_->setDelegate(asDelegate);
    floatingTip_->setEnabled(true);
  }
  floatingTip_->showTipData(FloatingTipData::create(
      kSchoolNewsTipTag,
      base::Value::dictionary({{"notice", base::Value(std::static_pointer_cast<base::Object>(notice))},
                               {"count", base::Value(bubbleNumber)}})));
}

std::shared_ptr<ui::View> RootViewController::contentForFloatingTip(FloatingTip&, const FloatingTipData& data) {
  if (data.tag() != kSchoolNewsTipTag) return nullptr;
  auto notice = data.content()["notice"].objectAs<DMNotice>();
  const int count = data.content()["count"].intValue();
  auto content = ui::View::create(gfx::Rect(0, 0, kTipWidth, kTipHeight));
  content->setUserInteractionEnabled(false);
  content->setBackgroundColor(gfx::Color::clear());
  double textWidth = kTipWidth;
  if (count > 1) {
    textWidth = kTipWidth - kBadgeRoom;
    auto badge = ui::ImageView::create(gfx::Rect(206, 20, 28, 20));
    badge->setImage(gfx::Image::named("pm_countCircle"));
    badge->setClipsToBounds(true);
    badge->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleTopMargin |
                               ui::kAutoresizingFlexibleBottomMargin);
    auto number = ui::Label::create(gfx::Rect(0, 0, 28, 20));
    number->setFont(gfx::Font::systemFont(11));
    number->setBackgroundColor(gfx::Color::clear());
    number->setTextColor(gfx::Color::white());
    number->setTextAlignment(gfx::TextAlignment::Center);
    number->setText(count < 100 ? base::format("%d", count) : std::string("99+"));
    badge->addSubview(number);
    content->addSubview(badge);
  }
  auto text = ui::Label::create(gfx::Rect(0, 0, textWidth, kTipHeight));
  text->setNumberOfLines(0);
  text->setText(base::format("您的学校发布了新闻：%@", notice ? notice->message : std::string()));
  text->setTextColor(gfx::Color::white());
  text->setBackgroundColor(gfx::Color::clear());
  text->setFont(gfx::Font::systemFont(13));
  text->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  content->addSubview(text);
  return content;
}

void RootViewController::didSelectWithTipData(FloatingTip&, const FloatingTipData& data) {
  if (data.content()["count"].intValue() >= 2) {
    Global::sendMessageToControllers(kTaskMsgOpenCampusNewsList, 0, base::Value());
    return;
  }
  auto notice = data.content()["notice"].objectAs<DMNotice>();
  if (!notice) return;
  sendMessage(kTaskMsgDeleteNotices, base::Value::array({base::Value(notice->notice_id)}));
  // A notice whose object data is not a JSON object names no article: nothing opens.
  if (!NoticeObject::parse(notice->object_json).isDictionary) {
    TLOG_INFO("no news in notice %@", notice->notice_id);
    return;
  }
  const base::Class* detailClass = base::Class::named("NewsDetailController");
  auto detail = detailClass ? base::cast<BaseViewController>(detailClass->createInstance()) : nullptr;
  if (!detail) {
    TLOG_INFO("no news page to open notice %@", notice->notice_id);
    return;
  }
  detail->initWithJS(base::Value::dictionary({{"notice", base::Value(std::static_pointer_cast<base::Object>(notice))}}));
  if (auto nav = navigationController()) nav->pushViewController(detail, true);
}
