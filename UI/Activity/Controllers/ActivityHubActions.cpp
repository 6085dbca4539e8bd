/*
 * Holds the steps that activity hubs share, as static functions without state of their own: each
 * works on the screen or activity passed in. Requests and pushed screens go through the calling
 * screen, so replies have to be handled there; supportToast then turns such a reply into text, and
 * the caller shows it.
 */
#include "UI/Activity/Controllers/ActivityHubActions.h"

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/PanMenuItem.h"
#include "UI/Common/Views/PanMenuItemContainer.h"

namespace {

// Absent text and text of white space alone both count as blank, so a reply of " \n" still gets
// the built-in toast.
bool hubActionsBlank(const base::Value& text) {
  if (!text.isPresent()) return true;
  return text.stringValue().find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

}  // namespace

void ActivityHubActions::pushNamed(BaseViewController& from, const char* className, const base::Value& argument) {
  from.pushScreenNamed(className, argument);
}

bool ActivityHubActions::refuseGuest(BaseViewController& screen) {
  if (!CampusSingleton::sharedInstance()->isGuestUser()) return false;
  // The message carries the screen as a shared pointer, so the screen must already be owned by one
  // when this is called.
  Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(screen.shared_from_this()));
  return true;
}

void ActivityHubActions::sendCreditsAction(BaseViewController& from, int type, const std::string& url,
                                           const char* method) {
  auto action = base::make<CreditsAction>();
  action->initWithUrl(url, method);
  from.sendMessage(type, base::Value(action));
}

std::string ActivityHubActions::supportToast(int result, bool lottery, bool support, const base::Value& response) {
  // Stays null for status 0 or 59 when the activity is neither lottery nor support; the function
  // then returns "" without looking at the server's text. Lottery wins when both flags are set.
  const char* builtIn = nullptr;
  if (result == 0) {
    builtIn = lottery ? "亲,你已成功参与抽奖,结果请关注活动公告!"
              : support ? "亲,有你的支持,我们努力会做得更好,谢谢你!"
                        : nullptr;
  } else if (result == 59) {
    builtIn = lottery ? "亲,无法重复参与抽奖的,结果请关注活动公告!" : support ? "亲,你已经支持过啦,谢谢你!" : nullptr;
  } else {
    builtIn = "亲,网络超时,请稍后再试!";
  }
  if (!builtIn) return std::string();
  return hubActionsBlank(response) ? std::string(builtIn) : response.stringValue();
}

void ActivityHubActions::countVisit(DMActivity& activity, const std::string& userId) {
  // An absent organiser is compared as "", so a visit by a user with an id still counts.
  const std::string owner = activity.owerId.isPresent() ? activity.owerId.stringValue() : std::string();
  if (owner == userId) return;
  // Anything but a dictionary is replaced, since the counter needs a place to be set.
  if (!activity.otherInfo.isDictionary()) activity.otherInfo = base::Value::dictionary();
  // The counter is kept as text: "4" is read as 4 and written back as "5".
  activity.otherInfo.set("17", base::Value(std::to_string(activity.otherInfo["17"].integerValue() + 1)));
}

std::shared_ptr<PanMenu> ActivityHubActions::showPostingMenu(
    const std::vector<MenuEntry>& entries, std::function<void(int kind, const std::string& title)> chosen) {
  auto root = base::make<PanMenuItemContainer>();
  root->title = "Show帖";
  for (const MenuEntry& entry : entries) {
    auto item = base::make<PanMenuItem>();
    item->title = entry.title;
    item->image = gfx::Image::named(entry.picture);
    // Title and kind are copied because the action runs on a later tap, when the caller's entries
    // may be gone.
    const std::string title = entry.title;
    const int kind = entry.kind;
    item->setAction([chosen, kind, title](PanMenuItem&) { chosen(kind, title); });
    root->subItems.push_back(item);
  }
  auto menu = PanMenu::create(gfx::Rect());
  menu->setRootMenuItemContainer(root);
  menu->show();
  return menu;
}
