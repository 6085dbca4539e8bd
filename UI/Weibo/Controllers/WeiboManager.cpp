/*
 * Sends authorisation, profile and posting calls to one of three engines picked by weibo type.
 * Engine answers come back as delegate calls and leave as broadcast messages. A post becomes an
 * item that goes straight to its engine when it has no picture or the picture is cached; otherwise
 * it waits in a map keyed by picture URL until the download reports. The engine's callback, a
 * refused post and a failed download all end in completeItem, which settles the task, shows the
 * toast and posts the notification. Deferred work holds the manager weakly, so an answer that
 * outlives it is dropped.
 */
#include "UI/Weibo/Controllers/WeiboManager.h"

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloader.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloaderDelegate.h"
#include "UI/Weibo/Controllers/WeiboPostTask.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Root/TabrinRootController.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/Session/WeiboManagerSlot.h"
#include "UI/Settings/AccountBindController.h"
#include "UI/Weibo/Controllers/Renren.h"
#include "UI/Weibo/Controllers/SinaWeibo.h"
#include "UI/Weibo/Controllers/TencentEngine.h"
#include "UI/Weibo/Models/ThirdPartyProfile.h"

BASE_REGISTER_CLASS(WeiboManager, base::Object)

namespace {

// The binding screen's authoriser: whichever manager the session has at the time.
class SessionAuthoriser : public ThirdPartyAuthoriser {
 public:
  // The manager is looked up on each call and not kept, because the session drops it at log-out
  // while this object stays registered.
  void authoriseForWeiboType(int type) override {
    if (auto manager = WeiboManager::current()) manager->authoriseForWeiboType(type);
  }
  base::Value thirdPartyAccountInfoForWeiboType(int type) override {
    auto manager = WeiboManager::current();
    return manager ? manager->thirdPartyAccountInfoForWeiboType(type) : base::Value();
  }
};

// The value itself carries nothing: initialising it runs the registration when the program loads,
// before a manager exists.
const bool kBindingAuthoriserSet = [] {
  AccountBindController::setThirdPartyAuthoriser(std::make_shared<SessionAuthoriser>());
  return true;
}();

}  // namespace

WeiboManager::WeiboManager() = default;
WeiboManager::~WeiboManager() = default;

// Setting up here and not in the constructor matters: shared_from_this needs an owning shared_ptr.
// The engines hold the delegate as a weak pointer, so manager and engines do not keep each other
// alive. The engines must be in place before setRootViewController, which passes the root on to
// them.
void WeiboManager::didInit() {
  base::Object::didInit();
  auto self = std::static_pointer_cast<WeiboManager>(shared_from_this());
  std::weak_ptr<WeiboEngineDelegate> delegate = self;
  sinaweibo_ = SinaWeibo::weiboEngine();
  tencent_ = TencentEngine::weiboEngine();
  renren_ = Renren::weiboEngine();
  for (WeiboEngine* engine : {static_cast<WeiboEngine*>(sinaweibo_.get()), static_cast<WeiboEngine*>(tencent_.get()),
                              static_cast<WeiboEngine*>(renren_.get())}) {
    engine->setDelegate(delegate);
  }
  setRootViewController(CampusSingleton::sharedInstance()->rootViewController());
}

std::shared_ptr<WeiboManager> WeiboManager::current() {
  return base::cast<WeiboManager>(WeiboManagerSlot::weiboManager());
}

// Held weakly here, and passed to each engine so that all of them present from the same root. The
// null test covers a call made before didInit has fetched the engines.
void WeiboManager::setRootViewController(const std::shared_ptr<ui::ViewController>& root) {
  root_ = root;
  for (WeiboEngine* engine : {static_cast<WeiboEngine*>(sinaweibo_.get()), static_cast<WeiboEngine*>(tencent_.get()),
                              static_cast<WeiboEngine*>(renren_.get())}) {
    if (engine) engine->setRootViewController(root);
  }
}

// The one place that maps a weibo type to an engine. It answers null for an unknown type, and the
// per-type methods rely on that test to do nothing. The manager keeps the ownership, so the
// pointer must not outlive it.
WeiboEngine* WeiboManager::engineForType(int type) const {
  switch (type) {
    case kQQ: return tencent_.get();
    case kSina: return sinaweibo_.get();
    case kRenren: return renren_.get();
    default: return nullptr;
  }
}

bool WeiboManager::isAuthValidForWeiboType(int type) const {
  WeiboEngine* engine = engineForType(type);
  return engine && engine->isAuthValid();
}

void WeiboManager::authoriseForWeiboType(int type) { authoriseForWeiboType(type, nullptr); }

// A null presenter, as the one-argument form passes, leaves the choice of screen to the engine,
// which was given the root earlier.
void WeiboManager::authoriseForWeiboType(int type, const std::shared_ptr<ui::ViewController>& presenter) {
  if (WeiboEngine* engine = engineForType(type)) engine->logIn(presenter);
}

// A known type gets a dictionary whether or not its engine is authorised, so a non-nil answer is
// no proof of a valid authorisation; isAuthValidForWeiboType tells that.
base::Value WeiboManager::thirdPartyAccountInfoForWeiboType(int type) {
  WeiboEngine* engine = engineForType(type);
  if (!engine) return base::Value();
  base::Value info = base::Value::dictionary({{"open_id", base::Value(engine->accountId())},
                                              {"token", base::Value(engine->accessToken())}});
  // Not known after a restart: the lifetime is not stored.
  if (!engine->expiresTime().empty()) info.set("expires_time", base::Value(engine->expiresTime()));
  return info;
}

void WeiboManager::saveAuthoriseInfoForWeiboType(int type) {
  if (WeiboEngine* engine = engineForType(type)) engine->saveAuthorizeData();
}

void WeiboManager::requestProfileForWeiboType(int type) {
  if (WeiboEngine* engine = engineForType(type)) engine->requestProfile();
}

void WeiboManager::engineDidLogIn(WeiboEngine& engine) {
  // The Sina Weibo page waits for the token exchange; the others have closed themselves.
  if (engine.weiboType() == kSina) engine.closeAuthorizeView();
  // The weibo type travels as the message's result, which lets a share chooser compare it with the
  // type it asked for.
  Global::sendMessageToControllers(kTaskMsgOutsideAuthorized, engine.weiboType(), base::Value());
}

void WeiboManager::engineLogInDidFail(WeiboEngine& engine) {
  TLOG_WARN("outside account %d not authorised", engine.weiboType());
  if (engine.weiboType() == kSina) ResourceHandler::showToast("新浪微博登录失败！");
}

// A missing profile is broadcast too, with a nil argument, so a waiting screen also learns of the
// failure.
void WeiboManager::engineDidAnswerProfile(WeiboEngine& engine, std::shared_ptr<ThirdPartyProfile> profile) {
  Global::sendMessageToControllers(kTaskMsgOutsideProfile, engine.weiboType(),
                                   profile ? base::Value(std::static_pointer_cast<base::Object>(profile))
                                           : base::Value());
}

// ---- posting ----

// The downloader takes one download per receiver at a time, so each picture URL has a
// receiver of its own: posts waiting for different pictures all go out.
class WeiboManager::PictureFetch : public VXDownloaderDelegate {
 public:
  PictureFetch(std::weak_ptr<WeiboManager> manager, std::string url) : manager_(std::move(manager)), url_(std::move(url)) {}
  void downloadDidFinishWithRequest(net::HttpRequest&) override { report(true); }
  void downloadDidFailWithRequest(net::HttpRequest&, const net::NetError& error) override {
    TLOG_WARN("picture for a post not had: %@", error.description);
    report(false);
  }

 private:
  // The manager owns this receiver through its waiting map, so the pointer back is weak to avoid a
  // cycle. Locking it keeps the manager alive for the length of the call.
  void report(bool ok) {
    if (auto manager = manager_.lock()) manager->pictureDidArrive(url_, ok);
  }
  std::weak_ptr<WeiboManager> manager_;
  std::string url_;
};

namespace {

const char* serviceName(int weiboType) {
  switch (weiboType) {
    case WeiboManager::kQQ: return "腾讯微博";
    case WeiboManager::kSina: return "新浪微博";
    case WeiboManager::kRenren: return "人人微博";
    default: return nullptr;
  }
}

// Unique in the process, so that a screen waiting for its post never takes another manager's
// answer for it (main thread only).
int nextRequestID() {
  static int last = 0;
  return ++last;
}

}  // namespace

// Settings are read on every call, so a changed link applies to the next post. An unknown type
// gets an empty string.
std::string WeiboManager::shareLinkForWeiboType(int weiboType) {
  // The setting when set, else the app's page on each service's link shortener.
  struct Link {
    int type;
    const char* setting;
    const char* fallback;
  };
  static constexpr Link kLinks[] = {{kQQ, "qq_share_link", "http://url.cn/Tb4Qz"},
                                    {kSina, "sina_weibo_share_link", "http://t.cn/zTb4Qz8"},
                                    {kRenren, "renren_share_link", "http://rrurl.cn/Tb4"}};
  for (const Link& link : kLinks) {
    if (link.type != weiboType) continue;
    const std::string configured = base::Settings::getString(link.setting);
    return configured.empty() ? link.fallback : configured;
  }
  return std::string();
}

std::string WeiboManager::makeShareTextWithText(const std::string& text, bool ignoreSignText,
                                                const std::string& thirdPartyLink, const std::string& shareHtmlURL) {
  // Cut on a grapheme boundary: a flag, a ZWJ sequence or a skin tone is kept whole or left out.
  if (ignoreSignText) return base::cutToUtf16Limit(text, kTextLimit);
  const std::string& link = shareHtmlURL.empty() ? thirdPartyLink : shareHtmlURL;
  const std::size_t linkLength = base::utf16Length(link);
  std::string out = kSignText;
  // The sizes are unsigned, so without this test a link longer than the limit would wrap the
  // subtraction to a huge number and leave the text uncut. With a link of 140 units or more the
  // text is left out.
  if (linkLength < kTextLimit) out += base::cutToUtf16Limit(text, kTextLimit - linkLength);
  return out + link;
}

// The count must equal the number of posts later made with the task: it leaves the set only when
// that many answers have come.
std::shared_ptr<WeiboPostTask> WeiboManager::postTaskWithPostCount(int count) {
  auto task = base::make<WeiboPostTask>();
  task->remainCount = count;
  postTaskSet_.insert(task);
  return task;
}

int WeiboManager::postWeiboWithText(const std::string& text, const std::string& imageURL, int weiboType,
                                    const std::shared_ptr<WeiboPostTask>& postTask) {
  auto item = base::make<WeiboPostItem>();
  item->weiboType = weiboType;
  item->text = text;
  item->picURLString = imageURL;
  item->postTask = postTask;
  item->requestID = nextRequestID();
  postWeiboWithItem(item);
  return item->requestID;
}

// Goes past postWeiboWithItem, since an invitation has no picture to look for. With no task set,
// completeItem skips the tally and only toasts and notifies.
int WeiboManager::postInviteText(const std::string& text, int weiboType) {
  auto item = base::make<WeiboPostItem>();
  item->weiboType = weiboType;
  item->text = text;
  item->plainText = true;
  item->requestID = nextRequestID();
  postWeiboWithImagePath(item, "");
  return item->requestID;
}

// A picture already in the image cache is posted at once; only a missing one makes the item wait.
void WeiboManager::postWeiboWithItem(const std::shared_ptr<WeiboPostItem>& item) {
  if (item->picURLString.empty()) {
    postWeiboWithImagePath(item, "");
    return;
  }
  const std::string path = net::ImageCache::shared()->cachePathForKey(item->picURLString);
  if (base::FileUtil::exists(path)) {
    postWeiboWithImagePath(item, path);
    return;
  }
  addWaitItem(item);
}

void WeiboManager::addWaitItem(const std::shared_ptr<WeiboPostItem>& item) {
  const std::string& url = item->picURLString;
  // operator[] creates the entry on the first post for this URL. A second post for the same URL
  // finds fetch set and only joins the list, so two posts share one download.
  Waiting& waiting = waitingItems_[url];
  waiting.items.push_back(item);
  if (waiting.fetch) return;  // its download is on the way
  waiting.fetch = std::make_shared<PictureFetch>(std::static_pointer_cast<WeiboManager>(shared_from_this()), url);
  // The download is written to the very path postWeiboWithItem checks, so later posts of the same
  // picture find it cached.
  VXDownloader::sharedInstance()->downloadWithURL(url, net::ImageCache::shared()->cachePathForKey(url), waiting.fetch,
                                                  VXDownloader::kPictureMaxBytes);
}

// Releases the posts waiting for one URL. The items are moved out and the entry erased before any
// post is completed, because a completion notifies listeners, and a new post for the same URL must
// then start an entry of its own and not change the list being walked.
void WeiboManager::pictureDidArrive(const std::string& url, bool ok) {
  auto found = waitingItems_.find(url);
  if (found == waitingItems_.end()) return;
  const std::vector<std::shared_ptr<WeiboPostItem>> items = std::move(found->second.items);
  // The receiver is being called: it goes once this report is over.
  auto fetch = std::move(found->second.fetch);
  waitingItems_.erase(found);
  // The empty block only holds the receiver until the main queue's next turn. `url` refers to the
  // receiver's own string and its report method is still on the stack, so it must not be destroyed
  // here.
  base::DispatchQueue::main()->async([fetch] {});
  const std::string path = net::ImageCache::shared()->cachePathForKey(url);
  for (const auto& item : items) {
    if (ok) {
      postWeiboWithImagePath(item, path);
    } else {
      completeItem(item, false, true);
    }
  }
}

// The last step before the service, reached with an empty path for a post without a picture.
// Authorisation is checked here, after any download, since it may have lapsed while the item
// waited.
void WeiboManager::postWeiboWithImagePath(const std::shared_ptr<WeiboPostItem>& item, const std::string& imagePath) {
  WeiboEngine* engine = engineForType(item->weiboType);
  if (!engine || !engine->isAuthValid()) {
    TLOG_WARN("outside account %d not authorised: the post is not sent", item->weiboType);
    // Answered on a later turn of the main queue, so that the caller has the request id before the
    // notification carrying it goes out. A post refused for want of authorisation gets no toast.
    completeItemLater(item, false);
    return;
  }
  const auto& task = item->postTask;
  const std::string text =
      item->plainText ? item->text
                      : makeShareTextWithText(item->text, task && task->ignoreSignText,
                                              shareLinkForWeiboType(item->weiboType), task ? task->shareHtmlURL : "");
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The callback keeps the item, and through it the task, alive until the engine answers. The
  // manager is held weakly, so a late answer does not prolong its life.
  auto request = engine->postStatus(text, imagePath, [weakSelf, item](bool ok) {
    if (auto self = std::static_pointer_cast<WeiboManager>(weakSelf.lock())) self->completeItem(item, ok, true);
  });
  if (!request) {
    completeItemLater(item, true);
    return;
  }
  if (task) task->setRequest(request, item->weiboType);
}

void WeiboManager::completeItemLater(const std::shared_ptr<WeiboPostItem>& item, bool toast) {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  base::DispatchQueue::main()->async([weakSelf, item, toast] {
    if (auto self = std::static_pointer_cast<WeiboManager>(weakSelf.lock())) self->completeItem(item, false, toast);
  });
}

void WeiboManager::completeItem(const std::shared_ptr<WeiboPostItem>& item, bool successfully, bool toast) {
  const int type = item->weiboType;
  // The set test keeps a finished task, or one another manager opened, from being counted here.
  // With a count of 2, a failure and then a success take it 2, 1, 0; anySucceeded is then true and
  // the share is reported once, unless the user is a guest.
  if (const auto& task = item->postTask; task && postTaskSet_.count(task)) {
    task->markCompletedWithType(type, successfully);
    if (task->remainCount <= 0) {
      if (task->anySucceeded && !CampusSingleton::sharedInstance()->isGuestUser()) {
        CampusSingleton::markShareSuccessWithInfo(task->shareInfo);
      }
      postTaskSet_.erase(task);
    }
  }
  if (toast) {
    // An unknown type has no name and so no toast, but its notification still goes out.
    if (const char* name = serviceName(type)) {
      ResourceHandler::showToast(successfully ? std::string("成功分享到") + name : std::string("分享到") + name + "失败", true);
    }
  }
  base::NotificationCenter::defaultCenter().post(
      kSendWeiBoResultNotification, nullptr,
      base::Value::dictionary({{kSendWeiBoResultKey, base::Value(successfully)},
                               {"weiboType", base::Value(type)},
                               {"requestID", base::Value(item->requestID)}}));
}
