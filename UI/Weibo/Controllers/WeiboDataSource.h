// What the share screens ask of the screen they share from. The main answer is the item to
// share; the rest are decisions a screen may leave as they are: which targets it allows (all
// by default), the two in-app shares (into the user's own space, into the school's campus
// hall), and what the share composer carries into its post task. Share types: 0 own space,
// 1 campus hall, 2 QQ, 3 Sina Weibo, 4 Renren, 5 friends, 6 WeChat friend, 7 WeChat moments,
// 8 copy link.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

namespace ui {
class ViewController;
}
class ShareObject;

class WeiboDataSource {
 public:
  virtual ~WeiboDataSource() = default;
  // Made afresh on every call.
  virtual std::shared_ptr<ShareObject> shareObject() = 0;
  virtual bool isEnabledShareType(int shareType) {
    (void)shareType;
    return true;
  }
  virtual void shareToPersonalSpace() {}
  virtual void shareToCampusSpace() {}
  // Whether the screen re-posts the item itself (the two calls above); when it does not, the
  // share pad says so and stays open.
  virtual bool canShareToPersonalSpace() { return false; }
  virtual bool canShareToCampusSpace() { return false; }

  // ---- asked by the share composer ----
  // Told when the composer starts sending.
  virtual void willPostWeibo(ui::ViewController& composer) { (void)composer; }
  // Post the text without the app's signature and link.
  virtual bool ignoreSignText() { return false; }
  // A ready share link; nullopt when the screen has none to give (the link is then asked of
  // the server). The share pad calls it only to learn whether the screen gives one, and then
  // takes the share object's shareLink.
  virtual std::optional<std::string> shareHtmlURL() { return std::nullopt; }
  virtual std::string shareMessageID() { return {}; }
  virtual bool isNewsData() { return false; }
  virtual std::string weiboText() { return {}; }
  virtual std::string weiboImageURL() { return {}; }
  virtual std::string shareTitle() { return {}; }
  // Posts the item with the text and the mentioned friends' ids into the campus hall when
  // `toCampus`; answers the task-message type whose result ends that share, 0 for none.
  virtual int tabrinCampusShare(const std::string& text, const std::vector<std::string>& idList, bool toCampus) {
    (void)text;
    (void)idList;
    (void)toCampus;
    return 0;
  }
  // Carried into the post task.
  virtual base::Value tabrinShareObject() { return base::Value(); }
  virtual std::string tabrinShareURL() { return {}; }
  virtual int tabrinShareMessageType() { return 0; }
};
