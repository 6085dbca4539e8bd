/*
 * Runs the page of one news article: asks the server for its detail and comments, merges the
 * replies into the shared record detailNews_, and shows the stored comments in a table under a
 * header. Requests go out once, as soon as a record with an id is there, and results come back
 * through handleMessage, which first checks that they concern this article. Fetched comment pages
 * do not go straight into the table: they are sent on to be saved, and the save message makes the
 * page read its rows again from the store. The like, comment and share counts live both in the
 * record and in functionView_, and the change methods move the two together. Methods that touch
 * the table or the bar also work before these exist, since replies can come before the view is
 * built.
 */
#include "UI/DigPost/Controllers/NewsDetailBaseChildController.h"

#include <algorithm>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMNewsComments.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/News/NewsDetailCell.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Weibo/Models/ShareObject.h"

BASE_REGISTER_CLASS(NewsDetailBaseChildController, DetailBaseChildController)

namespace {

// Page size of both comment requests, the newest page and the older ones.
constexpr int kCommentsLimit = 20;

// True for a non-empty id of ASCII letters and digits only. cacheFilePath builds a file name from
// the id, so "42" passes, while "a/b" or ".." must not reach the path.
bool isPlainToken(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

// The decoded segments of a request's path (a URL or a "/"-rooted path; query and fragment
// left out). A segment whose escapes do not decode stands for nothing.
std::vector<std::string> pathSegments(const std::string& text) {
  // Stays empty when a full URL does not parse; the caller then gets no segments and no article
  // matches.
  std::string path;
  if (text.find("://") != std::string::npos) {
    auto url = net::Url::parse(text);
    if (url) path = url->encodedPath();
  } else {
    // "/information/42?version=1" is cut to "/information/42"; without "?" or "#" the whole text
    // is kept.
    path = text.substr(0, text.find_first_of("?#"));
  }
  std::vector<std::string> segments;
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (!segment.empty()) {
      // Decoding comes after the split, so an escaped slash stays inside its segment: "a%2Fb" is
      // one segment, "a/b". A segment that fails to decode is kept as an empty string to hold its
      // place; dropping it would make its neighbours adjacent, and resultIsMine relies on
      // adjacency. Empty segments from doubled slashes are dropped.
      auto decoded = base::unescapePercentStrict(segment);
      segments.push_back(decoded ? *decoded : std::string());
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return segments;
}

// The check for an empty id keeps a comment without a publisher from counting as one's own when
// the current user's id is empty too.
bool isMe(const std::string& userId) {
  return !userId.empty() && userId == CampusSingleton::sharedInstance()->currentUserID();
}

// The counters the record keeps as text.
RealTimeInfo& countersOf(DMNews& news) {
  // Created on first use and kept in the record, so callers can write through the reference
  // without a null check.
  if (!news.realtimeInfo) news.realtimeInfo = base::make<RealTimeInfo>();
  return *news.realtimeInfo;
}

}  // namespace

NewsDetailBaseChildController::NewsDetailBaseChildController() = default;
NewsDetailBaseChildController::NewsDetailBaseChildController(std::shared_ptr<DMNews> news)
    : detailNews_(std::move(news)) {}
NewsDetailBaseChildController::~NewsDetailBaseChildController() = default;

// Works only once a shared pointer owns the page, so it must not be called from a constructor.
std::shared_ptr<NewsDetailBaseChildController> NewsDetailBaseChildController::self() {
  return std::static_pointer_cast<NewsDetailBaseChildController>(shared_from_this());
}

// Serves a page constructed with its record. A page made without one passes through start() with
// no effect here and begins in initWithJS.
void NewsDetailBaseChildController::didInit() {
  DetailBaseChildController::didInit();
  start();
}

// Keys that are absent leave their fields as they were, and a record given to the constructor wins
// over "messageData". Calling start() again is harmless, because started_ lets the requests out
// once.
void NewsDetailBaseChildController::initWithJS(const base::Value& argument) {
  if (!argument.isDictionary()) return;
  if (argument["usedForType"].isPresent()) usedForType_ = argument["usedForType"].intValue();
  if (argument["isInSpecialArea"].isPresent()) isInSpecialArea_ = argument["isInSpecialArea"].boolValue();
  if (!detailNews_) detailNews_ = argument["messageData"].objectAs<DMNews>();
  start();
}

void NewsDetailBaseChildController::start() {
  // Without an id there is nothing to ask for: "/information/" alone names no article.
  if (started_ || !detailNews_ || detailNews_->newsId.empty()) return;
  started_ = true;
  requestNewsDetailInfo();
  // The stored comments are read synchronously, so rows from an earlier visit can show while the
  // newest page is still on its way.
  refreshCommentData();
  requestCommentsOfNews();
}

// ---- requests ---------------------------------------------------------------------------------

void NewsDetailBaseChildController::requestNewsDetailInfo() {
  // The id sits directly after "information" in the path; resultIsMine later recognises the reply
  // by that position.
  if (!detailNews_) return;
  sendMessage(kTaskMsgPostDetail, base::Value(ApiURL::user("/information/%@?version=1", {detailNews_->newsId})));
}

void NewsDetailBaseChildController::requestCommentsOfNews() {
  // Asks for the newest page. Its reply is matched by the article id inside the body, not by the
  // request path.
  if (!detailNews_) return;
  sendMessage(kTaskMsgNewsComments,
              base::Value(ApiURL::user("/information/%@/comments?after=1&limit=%@",
                                       {detailNews_->newsId, std::to_string(kCommentsLimit)})));
}

// Asks for the page that precedes a given comment time; the load-more footer passes the time of
// the last row.
void NewsDetailBaseChildController::requestMoreComments(const std::string& before) {
  if (!detailNews_) return;
  sendMessage(kTaskMsgOlderNewsComments,
              base::Value(ApiURL::user("/information/%@/comments?before=%@&limit=%@",
                                       {detailNews_->newsId, before, std::to_string(kCommentsLimit)})));
}

// Reads all rows of this article from the store again. Besides start(), the save and change
// messages lead here, which makes it the one way by which new rows reach the table.
void NewsDetailBaseChildController::refreshCommentData() {
  if (!detailNews_) return;
  updateData(sendMessageSync(kTaskMsgReadNewsComments, base::Value(detailNews_->newsId)));
}

// An array replaces the whole list, and an empty one clears it. Anything else leaves the list
// alone, and the table is only reloaded.
void NewsDetailBaseChildController::updateData(const base::Value& rows) {
  if (rows.isArray()) {
    std::vector<std::shared_ptr<DMNewsComments>> comments;
    rows.forEachItem([&](const base::Value& row) {
      auto comment = base::make<DMNewsComments>();
      comment->convertFromDBDic(row);
      comments.push_back(std::move(comment));
    });
    commentsArray_ = std::move(comments);
    // Having rows makes loading older ones possible again. The mark is only lifted here; setting
    // it is left to the code that reads the replies.
    if (!commentsArray_.empty()) setNoMoreData(false);
  }
  if (auto table = loadMoreTableView()) table->reloadData();
}

// ---- view -------------------------------------------------------------------------------------

void NewsDetailBaseChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  loadViewIfNeeded();
  DetailBaseChildController::viewDidLoadWithMaxSize(size);
  auto me = self();
  // The clip view must be created and framed before the table, which takes its size from it.
  clipView_ = ui::View::create(gfx::Rect());
  view()->addSubview(clipView_);
  configClipView();

  auto table = LoadMoreFooteredView::create(gfx::Rect(gfx::Point(), clipView_->bounds().size));
  // The table gets weak references, so it does not keep the page that owns it alive.
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  // The table may draw beyond its own bounds; clipView_ does the clipping instead.
  table->setClipsToBounds(false);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  setLoadMoreTableView(table);
  // Repeats the state for a footer that has only now appeared: comments may have been read in
  // start(), when setNoMoreData had no table to act on.
  setNoMoreData(commentsArray_.empty());
  clipView_->addSubview(table);
  table->setTableHeaderView(createHeader());
}

void NewsDetailBaseChildController::configClipView() {
  clipView_->setFrame(view()->bounds());
  clipView_->setClipsToBounds(true);
  clipView_->setBackgroundColor(gfx::Color::clear());
}

// Builds the header anew from the current data. Before the table exists nothing happens, and
// viewDidLoadWithMaxSize then builds the header from whatever has arrived by that time.
void NewsDetailBaseChildController::updateHeader() {
  if (auto table = loadMoreTableView()) table->setTableHeaderView(createHeader());
}

void NewsDetailBaseChildController::setNoMoreData(bool on) {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(on);
}

// ---- results ----------------------------------------------------------------------------------

bool NewsDetailBaseChildController::resultIsMine(const base::Value& arg, const char* kind) const {
  // Looks for "information", then the kind if one is given, then the id, as neighbouring whole
  // segments. For article 42, "/information/42/comments" matches without a kind, and
  // "/information/praise/42" only with "praise". Whole segments are compared, so article 4 does
  // not take a result of article 42. A page without an id matches nothing.
  if (!detailNews_ || detailNews_->newsId.empty() || !arg.isDictionary()) return false;
  const std::vector<std::string> path = pathSegments(arg["VxUploadModule_url"].stringValue());
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != "information") continue;
    std::size_t at = i + 1;
    if (kind) {
      if (at >= path.size() || path[at] != kind) continue;
      ++at;
    }
    if (at < path.size() && path[at] == detailNews_->newsId) return true;
  }
  return false;
}

bool NewsDetailBaseChildController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgPostDetail:
      if (result == 0 && resultIsMine(arg)) mergeDetail(arg);
      return false;
    case kTaskMsgNewsComments:
      // The reply names its article under spacemessage.message, so that field is compared rather
      // than the path.
      if (result == 0 && detailNews_ &&
          arg.valueForKeyPath("spacemessage.message").stringValue() == detailNews_->newsId) {
        newestComments(arg);
      }
      return false;
    case kTaskMsgOlderNewsComments:
      // Failures are passed on too, because the footer's loading state has to end either way.
      if (resultIsMine(arg)) olderComments(result, arg);
      return false;
    case kTaskMsgPraiseNews:
      // A failed like also goes to likeResult, which must enable the button again.
      if (!resultIsMine(arg, "praise")) return false;
      likeResult(result);
      return true;
    // Neither the article nor the result is checked: the page reads its own rows by its own id, so
    // a message about another article costs only a reload.
    case kTaskMsgSaveFirstCommentPage:
    case kTaskMsgSaveNextCommentPage:
    case kTaskMsgCommentsChanged:
      refreshCommentData();
      return false;
    case kTaskMsgShareNewsToPersonalSpace:
    case kTaskMsgShareNewsToCampusSpace:
      if (result == 0 && resultIsMine(arg, "share")) changeShare(1);
      return false;
    case kTaskMsgShareReported:
      // The outside-share record names the shared item as a path segment of its own.
      if (result == 0 && detailNews_ && requestPathNamesItem(arg, detailNews_->newsId)) changeShare(1);
      return false;
    case kTaskMsgPublishComment:
      if (result == 0 && resultIsMine(arg)) changeComment(1);
      return false;
    case kTaskMsgDeleteNewsComment:
      if (!resultIsMine(arg)) return false;
      // On success the count goes down first and the confirmation is sent after it. The row itself
      // is not removed here; it goes when the store is read again.
      if (result == 0) {
        changeComment(-1);
        Global::sendMessage(kTaskMsgDeleteConfirmed, arg);
      }
      return true;
    default:
      return DetailBaseChildController::handleMessage(type, result, std::move(arg));
  }
}

// The reply is kept whole in newsDetailDic_, flags included, since likeResult and the photo
// browser read from it. The header is rebuilt after each valid reply, also when the record is no
// longer filled.
void NewsDetailBaseChildController::mergeDetail(const base::Value& reply) {
  const base::Value content = reply["newsContent"];
  if (!content.isDictionary()) return;
  newsDetailDic_ = content;

  saveToFile(copyWithoutFlags(content));
  // Only the first reply fills the record. A later one would set back counts that likes, comments
  // or shares have moved since.
  if (!newsMessageCompleted_) {
    fillRecord(*detailNews_, content);
    newsMessageCompleted_ = true;
  }
  updateHeader();
}

// Drops the like and share flags from what goes to disk. The counters get a copy of their own
// before keys are removed, so the content still held in newsDetailDic_ keeps its flags.
base::Value NewsDetailBaseChildController::copyWithoutFlags(const base::Value& content) {
  base::Value copy = content.copy();
  const base::Value live = content["realtimeInfo"];
  if (live.isDictionary()) {
    base::Value counters = live.copy();
    counters.removeKey("commendation_flag");
    counters.removeKey("share_flag");
    copy.set("realtimeInfo", counters);
  }
  return copy;
}

void NewsDetailBaseChildController::fillRecord(DMNews& news, const base::Value& content) {
  const base::Value pictures = content["allimg"];
  // Only the first picture goes into the record, as its cover; without pictures the record keeps
  // the image and sizes it had.
  if (pictures.isArray() && pictures.count() > 0) {
    const base::Value first = pictures[std::size_t{0}];
    news.setImage(first["img"].stringValue());
    news.md_h = first["md_h"].stringValue();
    news.md_w = first["md_w"].stringValue();
    news.sm_h = first["sm_h"].stringValue();
    news.sm_w = first["sm_w"].stringValue();
  }
  // A time already in the record stays. Otherwise the local date text becomes milliseconds written
  // as text, and text that does not parse leaves the time empty.
  if (news.time.empty() && content["addtime"].isPresent()) {
    if (auto ms = base::DateFormatter::millisecondsFromLocalString(content["addtime"].stringValue())) {
      news.time = std::to_string(*ms);
    }
  }
  news.title = content["title"].stringValue();
  const base::Value live = content["realtimeInfo"];
  RealTimeInfo& counters = countersOf(news);
  // Counts pass through an integer, so the record holds plain decimal text that the change methods
  // can read back and add to.
  counters.share_count = base::format("%d", live["share_count"].intValue());
  counters.comment_count = base::format("%d", live["comment_count"].intValue());
  counters.commendation_count = base::format("%d", live["commendation_count"].intValue());
}

void NewsDetailBaseChildController::newestComments(const base::Value& reply) {
  const base::Value page = reply["spacemessage"];
  if (!page.isDictionary()) return;
  // The store keeps the page as the item's newest comments and tells every screen (700341).
  Global::sendMessage(kTaskMsgSaveFirstCommentPage, reply);
  if (page["before"].isPresent()) commentsBefore_ = page["before"].stringValue();
  if (page["all"].isString() && page["all"].string() == "true") setNoMoreData(true);
}

// The list ends when the page says so or brings no comments. Other pages go to the store, and
// their rows appear once the save message comes back. A failure sets no end mark, so older
// comments can be asked for again.
void NewsDetailBaseChildController::olderComments(int result, const base::Value& reply) {
  if (result == 0) {
    const base::Value page = reply["spacemessage"];
    if (page["all"].boolValue()) setNoMoreData(true);
    const base::Value comments = page["comments"];
    if (!comments.isArray() || comments.count() == 0) {
      setNoMoreData(true);
    } else {
      Global::sendMessage(kTaskMsgSaveNextCommentPage, reply);
    }
  }
  if (auto table = loadMoreTableView()) table->reloadData();
  // Reached after success and failure alike; otherwise the footer would stay in its loading state.
  if (pullTableIsLoadingMore_) setPullTableIsLoadingMore(false);
}

void NewsDetailBaseChildController::likeResult(int result) {
  ui::Button* love = functionView_ ? functionView_->loveBtn() : nullptr;
  // Only a like of an item not liked yet changes anything: title, flag and count move together.
  if (result == 0 && detailNews_) {
    // With a bar its title tells whether the article is liked, without one the flag in the detail
    // reply does. A repeated success therefore does not count twice: from 5, the first gives 6 and
    // the second leaves 6.
    const bool liked = love ? love->titleForState(ui::kControlStateNormal) == kLiked
                            : newsDetailDic_["realtimeInfo"]["commendation_flag"].stringValue() == "true";
    if (!liked) {
      if (love) love->setTitle(kLiked, ui::kControlStateNormal);
      countersOf(*detailNews_).commendation_flag = "true";
      base::Value live = newsDetailDic_["realtimeInfo"];
      if (live.isDictionary()) live.set("commendation_flag", base::Value("true"));
      changeCommendation(1);
    }
  }
  // likeTheNews disabled the button when it sent the request, so it is enabled here whatever the
  // result.
  if (love) love->setEnabled(true);
}

// When a bar exists its number leads and the record follows: with "12" in the record, 15 on the
// bar and a delta of 1, both end at 16. Without a bar the record goes from "12" to "13". The count
// is read back from the bar, so the record stores what the bar holds.
void NewsDetailBaseChildController::changeCommendation(int delta) {
  if (!detailNews_) return;
  RealTimeInfo& counters = countersOf(*detailNews_);
  int count = base::Value(counters.commendation_count).intValue() + delta;
  if (functionView_) {
    functionView_->setcommendationCount(functionView_->getCommendationCount() + delta);
    count = functionView_->getCommendationCount();
  }
  counters.commendation_count = base::format("%d", count);
}

// Same rule as changeCommendation: the bar's number leads when there is one. The delta is 1 for a
// published comment and -1 for a deleted one.
void NewsDetailBaseChildController::changeComment(int delta) {
  if (!detailNews_) return;
  RealTimeInfo& counters = countersOf(*detailNews_);
  int count = base::Value(counters.comment_count).intValue() + delta;
  if (functionView_) {
    functionView_->setCommentCount(functionView_->getCommentCount() + delta);
    count = functionView_->getCommentCount();
  }
  counters.comment_count = base::format("%d", count);
}

// Moves the count like the other two and also turns the button's title from kShare to kShared. A
// button already renamed is left alone, while the count still grows with each share.
void NewsDetailBaseChildController::changeShare(int delta) {
  if (!detailNews_) return;
  RealTimeInfo& counters = countersOf(*detailNews_);
  int count = base::Value(counters.share_count).intValue() + delta;
  if (functionView_) {
    functionView_->setShareCount(functionView_->getShareCount() + delta);
    count = functionView_->getShareCount();
    if (auto* share = functionView_->shareBtn(); share && share->titleForState(ui::kControlStateNormal) == kShare) {
      share->setTitle(kShared, ui::kControlStateNormal);
    }
  }
  counters.share_count = base::format("%d", count);
}

// ---- the disk copy ----------------------------------------------------------------------------

std::string NewsDetailBaseChildController::cacheFilePath(const std::string& newsId) {
  // Article 42 gives "42.txt" in the cache folder. An unusable id or a missing folder gives an
  // empty path, which saveToFile and readFile take to mean that there is no copy.
  if (!isPlainToken(newsId)) return std::string();
  const std::string folder = PersistentDirectory::persistentDirectoryPath(kCacheFolder);
  if (folder.empty()) return std::string();
  return folder + "/" + base::format("%@.txt", newsId);
}

// True only when the JSON was produced and the file written. mergeDetail ignores the answer, so a
// failed copy does not hold up the page.
bool NewsDetailBaseChildController::saveToFile(const base::Value& content) {
  if (!detailNews_) return false;
  const std::string path = cacheFilePath(detailNews_->newsId);
  if (path.empty()) {
    TLOG_WARN("<WARN>(%d): no copy for the news id %@", __LINE__, detailNews_->newsId);
    return false;
  }
  if (PersistentDirectory::persistentDirectory(kCacheFolder).empty()) return false;
  bool ok = false;
  const std::string text = base::Json::write(content, &ok);
  return ok && base::FileUtil::writeFile(path, text, true);
}

// Returns a null value when the record, path or file is missing or the text is not a JSON
// dictionary, so callers need a single test. A copy saved by mergeDetail has no like or share
// flag.
base::Value NewsDetailBaseChildController::readFile() const {
  if (!detailNews_) return base::Value();
  const std::string path = cacheFilePath(detailNews_->newsId);
  if (path.empty()) return base::Value();
  const auto text = base::FileUtil::readText(path);
  if (!text) return base::Value();
  const base::Value parsed = base::Json::parse(*text);
  return parsed.isDictionary() ? parsed : base::Value();
}

// ---- actions ----------------------------------------------------------------------------------

void NewsDetailBaseChildController::likeTheNews() {
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(std::static_pointer_cast<base::Object>(self())));
    return;
  }
  ui::Button* love = functionView_ ? functionView_->loveBtn() : nullptr;
  // An article already liked according to the bar sends nothing.
  if (!detailNews_ || (love && love->titleForState(ui::kControlStateNormal) == kLiked)) return;
  sendMessage(kTaskMsgPraiseNews, base::Value(ApiURL::user("/information/praise/%@?version=1", {detailNews_->newsId})));
  // Stays disabled until likeResult runs, so a second tap cannot send another like while the first
  // is pending.
  if (love) love->setEnabled(false);
  // The analytics service has no stand-in here; the event is only traced.
  TLOG_TRACE("<TRACE>(%d): event %@", __LINE__, std::string("info_content_prefer/perfer_button"));
}

void NewsDetailBaseChildController::actionComment() {
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(std::static_pointer_cast<base::Object>(self())));
    return;
  }
  if (!detailNews_) return;
  // Given the article alone, the composer writes a comment on it; didSelectRowAtIndexPath also
  // hands over the comment being answered.
  auto composer = base::make<WriteCommentController>(detailNews_);
  composer->setTitle("发表评论");
  pushViewController(composer, true);
  TLOG_TRACE("<TRACE>(%d): event %@", __LINE__, std::string("info_content_comment/comment_button"));
}

void NewsDetailBaseChildController::shareTheNews() {
  // The page itself travels as the argument. The share count does not move here but in
  // handleMessage, once a successful share result arrives.
  Global::sendMessageToControllers(kTaskMsgShowSharePad, 0, base::Value(std::static_pointer_cast<base::Object>(self())));
  TLOG_TRACE("<TRACE>(%d): event %@", __LINE__, std::string("info_content_share/share_button"));
}

// With the detail loaded, each picture of the article is offered with its small version and size.
// Before that there is just the record's cover with its md sizes and no small version.
void NewsDetailBaseChildController::clickToPhotoBrower() {
  base::Value items = base::Value::array();
  auto item = [](const std::string& uri, const std::string& sub, base::Value height, base::Value width) {
    auto resource = base::make<ResourceItem>();
    resource->type = ResourceItem::kImage;
    resource->uri = uri;
    resource->sub_uri = sub;
    resource->meta_data = base::Value::dictionary({{"srcHeight", std::move(height)}, {"srcWidth", std::move(width)}});
    return base::Value(std::static_pointer_cast<base::Object>(resource));
  };
  if (newsDetailDic_.isDictionary()) {
    newsDetailDic_["allimg"].forEachItem([&](const base::Value& picture) {
      items.append(item(picture["img"].stringValue(), picture["sm_img"].stringValue(), picture["img_h"],
                        picture["img_w"]));
    });
  } else if (detailNews_) {
    items.append(item(detailNews_->image(), std::string(), base::Value(detailNews_->md_h),
                      base::Value(detailNews_->md_w)));
  }
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, items);
}

// Chooses the screen for a category and the form of its argument. 30 leads to NewsListController
// with the text "30"; 435 or 468 leads to NovelNewsPageController with an integer from
// convertNewsType. A category such as 500 has no area and gives an empty route, at which
// enterSpecialArea stops.
NewsDetailBaseChildController::AreaRoute NewsDetailBaseChildController::specialAreaFor(int cid) {
  switch (cid) {
    case 30:
    case 31:
    case 33:
    case 34:
      return {"NewsListController", base::Value::dictionary({{"newsType", base::Value(base::format("%d", cid))}})};
    case 435:
    case 441:
    case 442:
    case 453:
    case 630:
      break;
    default:
      // The range 465 to 471 includes both ends and shares the route of the single numbers above.
      if (cid < 465 || cid > 471) return {};
  }
  const int type = CampusSingleton::sharedInstance()->convertNewsType(cid);
  return {"NovelNewsPageController", base::Value::dictionary({{"newsType", base::Value(type)}})};
}

void NewsDetailBaseChildController::enterSpecialArea() {
  if (!detailNews_) return;
  const AreaRoute route = specialAreaFor(base::Value(detailNews_->cid).intValue());
  if (route.screen.empty()) return;
  // The screen is looked up by its class name, so an unregistered name or a class that is not a
  // BaseViewController ends the action quietly.
  const base::Class* cls = base::Class::named(route.screen);
  if (!cls) return;
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  // The argument is handed over before the push, so the screen has its category before it is
  // shown.
  screen->initWithJS(route.argument);
  if (route.screen == "NewsListController") {
    openWithController(screen);
  } else {
    pushViewController(screen, true);
  }
}

// Hides the navigation bar before pushing, and gives a container controller a back item of its
// own. Other controllers are pushed without one.
void NewsDetailBaseChildController::openWithController(const std::shared_ptr<ui::ViewController>& controller) {
  auto nav = navigationController();
  if (!nav || !controller) return;
  nav->setNavigationBarHidden(true, false);
  if (auto container = std::dynamic_pointer_cast<TabrinContainerController>(controller)) {
    container->tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionItem>());
  }
  nav->pushViewController(controller, true);
}

// ---- the share pad ----------------------------------------------------------------------------

std::shared_ptr<ShareObject> NewsDetailBaseChildController::shareObject() {
  // Null without a record, so callers have to check the result.
  return detailNews_ ? detailNews_->shareObject() : nullptr;
}

void NewsDetailBaseChildController::shareToCampusSpace() {
  if (detailNews_) detailNews_->shareToCampusSpace();
}

void NewsDetailBaseChildController::shareToPersonalSpace() {
  if (detailNews_) detailNews_->shareToPersonalSpace();
}

// ---- categories -------------------------------------------------------------------------------

base::Value NewsDetailBaseChildController::getNewsNameByCID(int cid) { return CampusSingleton::getNewsNameByCID(cid); }

// A category without an image name gives null rather than a lookup with an empty name.
std::shared_ptr<gfx::Image> NewsDetailBaseChildController::getNewsTypeImage(int cid) {
  const std::string name = CampusSingleton::getNewsTypeImageName(cid);
  return name.empty() ? nullptr : gfx::Image::named(name);
}

// The record keeps its category as text; this form converts it and uses the integer lookup.
base::Value NewsDetailBaseChildController::getNewsNameByCID(const std::string& cid) const {
  return getNewsNameByCID(base::Value(cid).intValue());
}

std::shared_ptr<gfx::Image> NewsDetailBaseChildController::getNewsTypeImage(const std::string& cid) const {
  return getNewsTypeImage(base::Value(cid).intValue());
}

// ---- the comment table ------------------------------------------------------------------------

std::size_t NewsDetailBaseChildController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

std::size_t NewsDetailBaseChildController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return commentsArray_.size();
}

double NewsDetailBaseChildController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // A row beyond the list, which may have been replaced since the table last asked, gets height 0
  // instead of an access out of range.
  if (indexPath.row >= commentsArray_.size()) return 0;
  return NewsDetailCell::cellHeightForData(commentsArray_[indexPath.row], tableView.bounds().size.width);
}

std::shared_ptr<ui::TableViewCell> NewsDetailBaseChildController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<NewsDetailCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = base::make<NewsDetailCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  // Uses the height method the table itself asks, so the cell's frame and its row agree. The frame
  // is set before the data and again for a reused cell, whose old size may differ.
  cell->setFrame(gfx::Rect(0, 0, tableView.bounds().size.width, heightForRowAtIndexPath(tableView, indexPath)));
  if (indexPath.row < commentsArray_.size()) cell->updateWithData(commentsArray_[indexPath.row]);
  auto background = ui::View::create(cell->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  cell->setBackgroundView(background);
  return cell;
}

void NewsDetailBaseChildController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Deselected first, so the highlight also goes when one of the checks below ends the tap.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (CampusSingleton::sharedInstance()->isGuestUser() || indexPath.row >= commentsArray_.size() || !detailNews_) return;
  const auto& comment = commentsArray_[indexPath.row];
  // One's own comment cannot be answered; the tap does nothing further.
  if (isMe(comment->publisher)) return;
  auto composer = base::make<WriteCommentController>(detailNews_, NewsDetailCell::spaceCommentOf(*comment));
  composer->setTitle("回复评论");
  pushViewController(composer, true);
}

void NewsDetailBaseChildController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  if (commentsArray_.empty()) return;
  // The last row's time marks where the next page begins, so the list has to run from newest to
  // oldest. Without rows or without a time there is no starting point, and no request is sent.
  const std::string time = commentsArray_.back()->time();
  if (time.empty()) return;
  requestMoreComments(time);
  // The footer has started its own loading state.
  pullTableIsLoadingMore_ = true;
  pullPsCollectionViewDidTriggerLoadMore();
}

// Starts or ends the footer's animation only on a real change, so a repeated call does not disturb
// it. The flag is updated even when there is no table yet.
void NewsDetailBaseChildController::setPullTableIsLoadingMore(bool loading) {
  if (loading == pullTableIsLoadingMore_) return;
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) {
    if (loading) {
      table->loadMoreFooter()->startAnimatingWithScrollView(*table);
    } else {
      table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
    }
  }
  pullTableIsLoadingMore_ = loading;
}

void NewsDetailBaseChildController::placeFunctionView(const gfx::Rect& frame) {
  // The same bar is used again when the header is rebuilt, so its counts, titles and disabled
  // state survive. It is taken out of its old parent and not added to a new one; the caller has to
  // do that.
  if (functionView_) {
    functionView_->removeFromSuperview();
    functionView_->setFrame(frame);
    return;
  }
  // The page owns the bar and the bar owns these handlers, so a strong pointer here would form a
  // cycle and keep the page alive. A tap after the page is gone finds a null pointer and does
  // nothing.
  std::weak_ptr<NewsDetailBaseChildController> weakSelf = self();
  functionView_ = SocialFunctionView::create(frame);
  functionView_->loveBtn()->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto page = weakSelf.lock()) page->likeTheNews();
  }, ui::kControlEventTouchUpInside);
  functionView_->commentBtn()->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto page = weakSelf.lock()) page->actionComment();
  }, ui::kControlEventTouchUpInside);
  functionView_->shareBtn()->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto page = weakSelf.lock()) page->shareTheNews();
  }, ui::kControlEventTouchUpInside);
}
