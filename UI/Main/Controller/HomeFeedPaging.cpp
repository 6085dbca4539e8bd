#include "UI/Main/Controller/HomeFeedPaging.h"

#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Main/Model/News.h"

namespace {

// The feed's data type: it names the cache folder and goes into the count request.
constexpr const char* kDataType = "10";
// Publish replies of the composer: a post shown on the home page, a text post, a post of an
// activity group.
constexpr int kPublishedHomePost = kTaskMsgHomePageShowPosted;
constexpr int kPublishedTextPost = kTaskMsgDuelPosted;
constexpr int kPublishedGroupPost = kTaskMsgPersonalPostAtURL266;
// A text post on letter paper, published into the user's own space: the latest page shows it
// too (the root tells of the space).
constexpr int kPublishedOwnSpacePost = kTaskMsgPostShownInOwnSpace;

}  // namespace

HomeFeedPaging::HomeFeedPaging(int pageType) : cache_(pageType) {}

HomeFeedPaging::~HomeFeedPaging() {
  if (pending_ == Request::None) return;
  // A screen that asked for the same URL still waits for the one request the engine sent.
  if (!Global::isRequestAwaited(base::Value(requestURL_))) RequestEngineCalls::cancelRequest(requestURL_, "GET");
}

std::string HomeFeedPaging::firstPageURL() const {
  return pageType() == HomeFeedCache::kLatestPage
             ? ApiURL::user("/campus/myspace/home?after=1&v=5&limit=30")
             : ApiURL::user("/campus/myspace/hotpage?index=0&limit=20");
}

std::string HomeFeedPaging::olderPageURL() const {
  return pageType() == HomeFeedCache::kLatestPage
             ? ApiURL::user("/campus/myspace/home?before=%@&v=5&limit=30", {cache_.beforeTime()})
             : ApiURL::user("/campus/myspace/hotpage?index=-1&limit=20");
}

std::string HomeFeedPaging::countURL() const {
  return ApiURL::user("/campus/myspace/homepage/%@/count?after=%@", {kDataType, cache_.afterTime()});
}

bool HomeFeedPaging::readPage(int number) {
  std::vector<std::shared_ptr<News>> items;
  if (!cache_.readFile(number, items)) return false;
  newsArray_.insert(newsArray_.end(), items.begin(), items.end());
  lastPage_ = number;
  return true;
}

void HomeFeedPaging::showCachedFirstPage() {
  loaded_ = true;
  newsArray_.clear();
  lastPage_ = 0;
  readPage(1);
}

bool HomeFeedPaging::sendPageRequest(Request kind, const std::string& url) {
  // The engine runs the hook, at once, only when it really starts the GET.
  auto started = std::make_shared<bool>(false);
  Global::sendMessage(kTaskMsgFeedPage, base::Value(url), [started] { *started = true; });
  if (!*started) {
    TLOG_DEBUG("feed page %@ was not sent", url);
    return false;
  }
  pending_ = kind;
  requestURL_ = url;
  return true;
}

bool HomeFeedPaging::requestFirstPage() {
  if (pending_ != Request::None) return false;
  return sendPageRequest(Request::FirstPage, firstPageURL());
}

HomeFeedPaging::LoadMore HomeFeedPaging::loadMore() {
  if (pending_ != Request::None) return LoadMore::Nothing;
  if (readPage(lastPage_ + 1)) return LoadMore::ServedFromFile;
  // The latest page pages by its cursor; without one there is nothing older to ask for.
  if (pageType() == HomeFeedCache::kLatestPage && cache_.beforeTime().empty()) {
    TLOG_INFO("加载更多 -----> beforeTime is error! <-----");
    return LoadMore::Nothing;
  }
  return sendPageRequest(Request::OlderPage, olderPageURL()) ? LoadMore::Requested : LoadMore::Nothing;
}

bool HomeFeedPaging::requestUpdateCount() {
  if (!loaded_) return false;
  if (pageType() == HomeFeedCache::kLatestPage) {
    const base::Value saved =
        CampusSingleton::sharedInstance()->currentUserDataForKey("homepageNewAfter");
    cache_.setAfterTime(saved.isPresent() ? saved.stringValue() : "1");
  }
  if (cache_.afterTime().empty() || hasUpdateCount_ || countPending_) {
    TLOG_TRACE("requestUpdateData -----> afterTime is nil <-----");
    return false;
  }
  countPending_ = true;
  Global::sendMessage(kTaskMsgNewerFeedCount, base::Value(countURL()));
  return true;
}

bool HomeFeedPaging::isPublishReply(int type) {
  return type == kPublishedHomePost || type == kPublishedTextPost || type == kPublishedGroupPost ||
         type == kPublishedOwnSpacePost;
}

bool HomeFeedPaging::handleMessage(int type, int result, const base::Value& arg) {
  if (isPublishReply(type)) {
    handleOwnPost(type, result, arg);
    return false;
  }
  switch (type) {
    case kTaskMsgFeedPage:
      return handlePage(result, arg);
    case kTaskMsgNewerFeedCount:
      return handleCount(result, arg);
    default:
      return false;
  }
}

bool HomeFeedPaging::handlePage(int result, const base::Value& arg) {
  hasUpdateCount_ = false;
  if (pending_ == Request::None || arg[UpLoadResource::kKeyRequestURL].stringValue() != requestURL_) return false;
  const Request asked = pending_;
  pending_ = Request::None;
  requestURL_.clear();
  if (result != 0) {
    // A refusal by the server is no time-out: the page stays as it is, without the toast.
    if (UpLoadResource::isTransportFailure(result, arg)) ResourceHandler::showToast("亲,网络超时,请等会再试!", true);
    return false;
  }
  if (asked == Request::FirstPage) {
    newsArray_.clear();
    cache_.deleteOldData();
    lastPage_ = 0;
  }
  const int number = lastPage_ + 1;
  if (cache_.saveToFile(arg, number)) readPage(number);
  return true;
}

bool HomeFeedPaging::handleCount(int result, const base::Value& arg) {
  if (!countPending_) return false;
  countPending_ = false;
  if (result == 0 && arg["response"].intValue() > 0) hasUpdateCount_ = true;
  return true;
}

void HomeFeedPaging::handleOwnPost(int type, int result, const base::Value& arg) {
  if (pageType() != HomeFeedCache::kLatestPage) return;
  auto session = CampusSingleton::sharedInstance();
  // Posts await an administrator's check while the server setting says so.
  if (session->appSenseInfo() && session->appSenseInfo()->needAdminCheck()) {
    ResourceHandler::showToast("亲,帖子已经提交审核");
    return;
  }
  switch (result) {
    case 0:
      break;
    case 23:
      return;
    case 96:
      ResourceHandler::showToast("积分不够，创建PK帖失败");
      return;
    case 265:
      ResourceHandler::showToast("今天您创建的PK帖数已达上限，创建PK帖失败");
      return;
    default:
      ResourceHandler::showToast("上传失败");
      return;
  }
  // A reply without the stored post has nothing to show.
  if (!arg["spacemessage"].isDictionary()) return;
  auto news = HomeFeedCache::parsePersonSpaceData(arg["spacemessage"]);
  base::Value account = session->account();
  if (account["flag"].intValue() == 1) {
    account = account.isDictionary() ? account.copy() : base::Value::dictionary();
    account.set("flag", base::Value(0));
    session->setAccount(account);
    news->newerFlag = "1";
    Global::sendMessageToControllers(kTaskMsgFirstShowPostSeen, 0, base::Value());
  }
  // A letter-paper post has its own tile: the user's new text post is on the page like any other.
  newsArray_.insert(newsArray_.begin(), news);
  if (type != kPublishedGroupPost && type != kPublishedOwnSpacePost) ResourceHandler::showToast("成功show到首页");
}
