// What the activity hubs (an activity's own and a campus-wide event's) do alike: opening a
// screen by class name with the activity, the login prompt for a guest, a credits action, the
// support or lottery reply's text, the key "17" counter of a live reply, and the posting menu.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BaseViewController;
class DMActivity;
class PanMenu;
namespace base {
class Value;
}

class ActivityHubActions {
 public:
  ActivityHubActions() = delete;

  // Pushes a new screen of the registered class, made with initWithJS(argument); a name that is
  // no screen is logged and opens nothing.
  static void pushNamed(BaseViewController& from, const char* className, const base::Value& argument);
  // A guest gets the login prompt (700050 with the screen) and true; anyone else false.
  static bool refuseGuest(BaseViewController& screen);
  static void sendCreditsAction(BaseViewController& from, int type, const std::string& url, const char* method);
  // The toast of a support or lottery reply: the server's "response" when it has more than
  // blanks, else the built-in text of the status and the activity's kind; "" for none.
  static std::string supportToast(int result, bool lottery, bool support, const base::Value& response);
  // A live reply seen by anyone but the organiser raises otherInfo "17" by one.
  static void countVisit(DMActivity& activity, const std::string& userId);

  struct MenuEntry {
    const char* title;
    const char* picture;
    int kind;
  };
  // The posting menu "Show帖" with these entries; choosing one calls back with its kind and title.
  static std::shared_ptr<PanMenu> showPostingMenu(const std::vector<MenuEntry>& entries,
                                                  std::function<void(int kind, const std::string& title)> chosen);
};
