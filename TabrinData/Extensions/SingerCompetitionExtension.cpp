/*
 * Plugs the contest into the message flow at three points: it picks out the types that are bare
 * GETs, does the local work of a message, and acts on the reply at the root. Local work is looked
 * up by type in two tables, the sign-up handlers first and contestWork second, and what a read
 * finds goes back through the message. On the reply side a switch on the type takes ids from the
 * reply's own request URL, then stores rows through SingerActivityDao or shows a toast. The
 * template masks at the end are a separate lookup.
 */
#include "TabrinData/Extensions/SingerCompetitionExtension.h"

#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinCampusDatabase/DAO/SingerActivityDao.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PraiseNewsHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/SendGiftHandler.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/URLComponents.h"

namespace {

using Dao = SingerActivityDao;

// ---- the reply's request URL ----

std::string contestRequestURL(const base::Value& reply) { return reply[UpLoadResource::kKeyURL].stringValue(); }

// The path segment `fromEnd` places from the end (1 = the last) of the request URL cut at its
// first "?"; "" when there is none.
std::string contestSegment(const base::Value& reply, std::size_t fromEnd) {
  // Counting from the end makes the host and the leading path irrelevant:
  // "/telecom/music/12?after=0" gives "12" for 1 and "music" for 2. `fromEnd` must be at least 1,
  // since 0 would pass the size test and index past the last part.
  const std::string url = contestRequestURL(reply);
  const auto parts = base::split(url.substr(0, url.find('?')), "/");
  return parts.size() >= fromEnd ? parts[parts.size() - fromEnd] : std::string();
}

bool contestRefresh(const base::Value& reply) { return reply[UpLoadResource::kKeyRefreshFlag].boolValue(); }

// ---- local work ----

std::string itemAt(const base::Value& arg, std::size_t at) {
  return arg.isArray() && arg.count() > at ? arg[at].stringValue() : std::string();
}

// The sign-up feature's handlers, named until their classes arrive.
const std::map<int, MessageRoutes::Row>& namedHandlers() {
  // Built on first use and never deleted, so the returned reference stays valid while other
  // statics are destroyed at exit.
  static const auto* rows = [] {
    auto* table = new std::map<int, MessageRoutes::Row>();
    const auto hand = [](ResourceHandler& handler, int type, const base::Value& arg) {
      handler.handleCommonResource(arg, type);
    };
    const std::pair<int, const char*> classes[] = {
        {kTaskMsgUploadContestSisterWork, "SendTelecomResourceHandler"},
        {kTaskMsgContestantMessage, "SendSuperScholarLeaveHandler"},
        {kTaskMsgContestEnrol, "EnrollSingerHandler"},
        {kTaskMsgUploadContestPhoto, "SendActivityPhotoHandler"},
        {kTaskMsgUploadContestSong, "SendActivityMusicHandler"},
        {kTaskMsgContestantMessage207, "SendActivityLeaveHandler"},
    };
    for (const auto& [type, name] : classes) table->emplace(type, MessageRoutes::named(type, name, hand));
    return table;
  }();
  return *rows;
}

// `arg` is an array of the message id and the activity id. Only the first is required; a missing
// activity id leaves "activity_id=" empty in the URL. `doneType` is what differs between the post
// kinds, as they share one table.
base::Value deleteContestPost(int type, const base::Value& arg, int doneType) {
  const std::string messageId = itemAt(arg, 0);
  const std::string activityId = itemAt(arg, 1);
  if (messageId.empty()) {
    TLOG_WARN("<WARN>(%d): contest delete %d without a message id", __LINE__, type);
    return {};
  }
  auto handler = base::make<DeleteResourceHandler>();
  handler->initWithTableName(Dao::kTableName, base::Value(messageId), doneType,
                             ApiURL::user("/myspace/telecom/%@?activity_id=%@", {messageId, activityId}));
  handler->handleCommonResource(arg, type);
  return {};
}

// Follow and unfollow share this address and differ only in the method: POST for the first, PUT
// for the second.
base::Value followURL(const base::Value& arg) {
  return base::Value(ApiURL::user("/telecom/follow/%@/follow?activity_id=%@", {itemAt(arg, 0), itemAt(arg, 1)}));
}

// `arg` is the request URL itself, so it goes in through initWithRequestURL and the handler then
// runs with an empty argument.
base::Value praise(int type, const base::Value& arg) {
  auto handler = base::make<PraiseNewsHandler>();
  handler->initWithRequestURL(arg);
  handler->handleCommonResource(base::Value(), type);
  return {};
}

using ContestWork = std::function<base::Value(int type, const base::Value& arg)>;

// The reads return what the DAO gives them, which handleResourceMessage hands to the sender. The
// posts, puts and deletes return an empty value; where their outcome matters here,
// handleOnRootController picks it up under the same type.
const std::map<int, ContestWork>& contestWork() {
  static const std::map<int, ContestWork> table = {
      {kTaskMsgReadContestSisterMedia, [](int t, const base::Value& a) {
         // The argument array is turned round for the DAO: element 1 goes first and element 0
         // second. The works read below does the same.
         return Dao().searchBackgroundList(t, itemAt(a, 1), itemAt(a, 0), true);
       }},
      {kTaskMsgReadContestSisterWorks, [](int t, const base::Value& a) {
         return Dao().searchWorkList(t, itemAt(a, 1), itemAt(a, 0), true);
       }},
      {kTaskMsgReadContestSisterFanMessages, [](int t, const base::Value& a) {
         return Dao().searchMessage(t, Dao::kSisterFanMessage, a.stringValue(), true);
       }},
      {kTaskMsgReadContestPhotos, [](int t, const base::Value& a) {
         return Dao().searchSingerBackgroundList(t, a.stringValue(), true);
       }},
      {kTaskMsgReadContestSongs, [](int t, const base::Value& a) { return Dao().searchMusic(t, a.stringValue(), true); }},
      {kTaskMsgReadContestFanMessages, [](int t, const base::Value& a) {
         return Dao().searchLeave(t, a.stringValue(), true);
       }},
      {kTaskMsgDeleteContestSisterWork, [](int t, const base::Value& a) {
         return deleteContestPost(t, a, kTaskMsgContestSisterWorksStored);
       }},
      {kTaskMsgDeleteContestSong, [](int t, const base::Value& a) {
         return deleteContestPost(t, a, kTaskMsgContestSongsStored);
       }},
      {kTaskMsgDeleteContestPhoto, [](int t, const base::Value& a) {
         return deleteContestPost(t, a, kTaskMsgContestPhotosStored);
       }},
      {kTaskMsgDeleteContestFanMessage, [](int t, const base::Value& a) {
         return deleteContestPost(t, a, kTaskMsgContestFanMessagesStored);
       }},
      {kTaskMsgContestFollow, [](int t, const base::Value& a) {
         RequestEngineCalls::postRequest(followURL(a), t);
         return base::Value();
       }},
      {kTaskMsgContestUnfollow, [](int t, const base::Value& a) {
         UpLoadResource::sharedInstance()->putRequest(followURL(a), t);
         return base::Value();
       }},
      {kTaskMsgContestDeclaration, [](int t, const base::Value& a) {
         UpLoadResource::sharedInstance()->putRequest(a, t);
         return base::Value();
       }},
      {kTaskMsgContestCanvass, [](int t, const base::Value& a) {
         RequestEngineCalls::postRequest(a, t);
         return base::Value();
       }},
      {kTaskMsgContestPlayCount, [](int t, const base::Value& a) {
         UpLoadResource::sharedInstance()->putRequest(
             base::Value(ApiURL::user("/telecom/music/%@/playcount", {a.stringValue()})), t);
         return base::Value();
       }},
      {kTaskMsgContestTitleSong, [](int t, const base::Value& a) {
         UpLoadResource::sharedInstance()->putRequest(
             base::Value(ApiURL::user("/telecom/music/%@/titlesong", {a.stringValue()})), t);
         return base::Value();
       }},
      {kTaskMsgSendGiftWithCount, [](int t, const base::Value& a) { return SendGiftHandler::handleGiftMessage(t, a); }},
      {kTaskMsgContestPraiseOutbox, praise},
      {kTaskMsgContestPraise, praise},
  };
  return table;
}

const std::set<int>& contestPlainGets() {
  static const std::set<int> types = [] {
    std::set<int> all;
    // Both ends of a range are included and added to 2000000, so {18, 19} gives 2000018 and
    // 2000019. The eight ranges make 40 types.
    const std::pair<int, int> ranges[] = {{1, 15}, {18, 19}, {24, 25}, {29, 30}, {52, 64}, {66, 69}, {74, 74}, {77, 77}};
    for (const auto& [first, last] : ranges)
      for (int n = first; n <= last; ++n) all.insert(2000000 + n);
    return all;
  }();
  return types;
}

// ---- root follow-ups ----

void savePosts(int messageType, int doneType, const base::Value& reply, bool refresh, bool fixOwner,
               std::size_t ownerFromEnd) {
  // `ownerFromEnd` picks the URL segment that goes to the DAO as the list's owner: 1 for the last,
  // 2 where one more segment follows it. The owner flag belongs to the Dao object and is no
  // argument of the save, so it has to be set on this same object first.
  Dao dao;
  dao.setShouldFixOwner(fixOwner);
  dao.saveMessageList(doneType, reply, contestSegment(reply, ownerFromEnd), messageType, refresh);
}

void saveSisterMedia(const base::Value& reply) {
  const std::string url = contestRequestURL(reply);
  // A reply without its URL has nothing to key the rows by and stores nothing. Otherwise the
  // publisher is the last path segment, while the owner comes from the "activity_type" query value
  // and is "" if that is absent.
  if (url.empty()) return;
  URLComponents components(url);
  const std::string publisher = contestSegment(reply, 1);
  const std::string owner = components.paramaterValueForKey("activity_type").value_or("");
  Dao().saveBackgroundList(kTaskMsgContestSisterMediaStored, reply, publisher, owner, contestRefresh(reply));
}

// The message id of a praise path "praise/space_message/<digits>"; "" without one.
std::string praisedMessage(const std::string& url) {
  // In "/praise/space_message/482?x=1" the path is found at 1 and is 21 long, so the scan starts
  // at 22, stops at the "?" at 25 and leaves "482". If no digit follows the path, the result is
  // "".
  static constexpr std::string_view kPath = "praise/space_message/";
  const auto at = url.find(kPath);
  if (at == std::string::npos) return {};
  std::size_t end = at + kPath.size();
  while (end < url.size() && std::isdigit(static_cast<unsigned char>(url[end]))) ++end;
  return url.substr(at + kPath.size(), end - at - kPath.size());
}

// The stored count is replaced by the server's total instead of being raised by one. The id comes
// from the URL and the count from the body; when either is missing the row stays as it was.
void updatePraiseCount(const base::Value& reply) {
  const std::string messageId = praisedMessage(contestRequestURL(reply));
  const base::Value count = reply.valueForKeyPath("creditCount.count");
  if (messageId.empty() || !count.isPresent()) return;
  Dao().updateByPrimeKeyValue(
      base::Value::dictionary({{"_singer_activity_space_commendation_count", base::Value(count.stringValue())}}),
      base::Value(messageId), kTaskMsgContestSisterWorksStored, false);
}

void toast(const char* text, bool immediately = false) { ResourceHandler::showToast(text, immediately); }

// Codes 0 and 475 have fixed texts. For other codes the server's text is shown if it is a
// non-empty string, and the general failure text is the last resort.
void voteOutcome(int result, const base::Value& reply) {
  if (result == 0) return toast("投票成功!");
  if (result == 475) return toast("投票间隔频繁,请稍后再试");
  const base::Value response = reply["response"];
  if (response.isString() && !response.stringValue().empty()) return ResourceHandler::showToast(response.stringValue());
  toast("投票失败,请稍后再试");
}

void canvassOutcome(int result) {
  switch (result) {
    case 0: return toast("拉票成功!");
    case 56: return toast("活动已结束，您不能拉票啦~~");
    case 660: return toast("刚刚已经拉过票了，请稍后再拉票!");
    case 68: return toast("活动不在投票期，无法拉票!", true);
    case 666: return toast("您已被淘汰，无法拉票!");
    default: return toast("拉票失败!");
  }
}

// Speaks only for four refusals about the entered fields; success and all other codes pass
// silently.
void enrolOutcome(int result) {
  switch (result) {
    case 650: return toast("宣言不能为空!");
    case 651: return toast("请输入正确的手机号码!");
    case 652: return toast("上传的照片不能为空!");
    case 653: return toast("上传的音乐不能为空!");
    default: return;
  }
}

void enrolCheckOutcome(int result, const base::Value& reply) {
  if (result == 0) return;
  const base::Value response = reply["response"];
  // A refusal without the server's reason still says that the sign-up cannot go on.
  const std::string text = response.isPresent() ? response.stringValue() : std::string();
  ResourceHandler::showToast(text.empty() ? SingerCompetitionExtension::kEnrolCheckFailed : text, true);
}

// For activity 12, user 34 and list type 2 the path becomes
// "/telecom/12/user/type?_activity_id=12&_user_id=34&_list_type=2". The finished URL is the whole
// argument of the message sent.
void askContestantList(const base::Value& arg) {
  const std::string activityId = arg["_activity_id"].stringValue();
  const std::string url = ApiURL::user("/telecom/%@/user/type?_activity_id=%@&_user_id=%@&_list_type=",
                                       {activityId, activityId, arg["_user_id"].stringValue()}) +
                          std::to_string(arg["_list_type"].intValue());
  Global::sendMessage(kTaskMsgActivityTemplateAnswer, base::Value(url));
}

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<SingerCompetitionExtension>());
  return true;
}());

}  // namespace

void SingerCompetitionExtension::updateDBOnLaunching(TFDatabase& db) { Dao::createTable(db); }

bool SingerCompetitionExtension::autoHttpGetTaskMsg(int type) { return contestPlainGets().count(type) > 0; }

// The return value tells whether the message was claimed: true as soon as a table has a row for
// the type, even if the work itself stopped early, and false when neither table knows it. The
// result is set before returning because that is how a read's rows reach the sender.
bool SingerCompetitionExtension::handleResourceMessage(TFMessage& message) {
  const int type = message.taskMsg();
  const auto& named = namedHandlers();
  if (auto it = named.find(type); it != named.end()) {
    message.setReturnResult(it->second.action(type, message.argument(), TaskHook()));
    return true;
  }
  const auto& table = contestWork();
  auto it = table.find(type);
  if (it == table.end()) return false;
  message.setReturnResult(it->second(type, message.argument()));
  return true;
}

bool SingerCompetitionExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int type,
                                                        int result, base::Value arg) {
  // Saving needs a zero result and a dictionary body. The toasts are not bound to this, since most
  // of them report a failure.
  const bool ok = result == 0 && arg.isDictionary();
  switch (type) {
    case kTaskMsgContestPhotos:
    case kTaskMsgContestPhotosMore:
      // Only the first-page type honours the reply's refresh flag; the "More" type passes false
      // whatever the flag says. Songs and fan messages below keep the same rule.
      if (ok) savePosts(Dao::kPhoto, kTaskMsgContestPhotosStored, arg, type == kTaskMsgContestPhotos && contestRefresh(arg), false, 1);
      return false;
    case kTaskMsgContestSongs:
    case kTaskMsgContestSongsMore:
      if (ok) savePosts(Dao::kSong, kTaskMsgContestSongsStored, arg, type == kTaskMsgContestSongs && contestRefresh(arg), false, 1);
      return false;
    case kTaskMsgContestFanMessages:
    case kTaskMsgContestFanMessagesOlder:
      if (ok) {
        savePosts(Dao::kFanMessage, kTaskMsgContestFanMessagesStored, arg,
                  type == kTaskMsgContestFanMessages && contestRefresh(arg), false, 1);
      }
      return false;
    case kTaskMsgContestSisterMedia:
    case kTaskMsgContestSisterMediaOlder:
      if (ok) saveSisterMedia(arg);
      return false;
    case kTaskMsgContestSisterFanMessages:
    case kTaskMsgContestSisterFanMessagesOlder:
      // Differs from the post lists above: the owner is the second segment from the end, the Dao
      // is told to fix the owner, and the refresh flag counts for the older page too.
      if (ok) savePosts(Dao::kSisterFanMessage, kTaskMsgContestSisterFanMessagesStored, arg, contestRefresh(arg), true, 2);
      return false;
    case kTaskMsgContestEnrol:
      enrolOutcome(result);
      return false;
    case kTaskMsgDeleteContestSisterWork:
    case kTaskMsgDeleteContestPhoto:
    case kTaskMsgDeleteContestFanMessage:
      if (result == 657) toast("只剩一个了，不能删除", true);
      return false;
    case kTaskMsgCreditsAction270:
      voteOutcome(result, arg);
      return false;
    case kTaskMsgContestCanvass:
      canvassOutcome(result);
      return false;
    case kTaskMsgContestPraise:
      if (ok) updatePraiseCount(arg);
      if (result == 64) toast("您已喜欢过啦~~");
      return false;
    case kTaskMsgContestEnrolCheck:
      enrolCheckOutcome(result, arg);
      return false;
    case kTaskMsgActivityUserDetail:
      // The one case that returns true and so claims the message; the follow-up sent here takes
      // its place.
      askContestantList(arg);
      return true;
    default:
      return false;
  }
}

const std::map<int, std::int32_t>& SingerCompetitionExtension::activityCapbilityMap() {
  static const auto* map = [] {
    auto* table = new std::map<int, std::int32_t>();
    // Templates 5 to 53, row by row: the sign-up media of the row plus the works of the column.
    const std::int32_t signUp[] = {0x7, 0x5, 0x6, 0x3, 0x1, 0x2, 0x4};
    // A template's id is 5 + 7 * row + column, so the order of both arrays is part of the data,
    // and moving an entry changes the masks of other templates. Id 13 is row 1, column 1: 0x5 |
    // 0x1400 = 0x1405, photo and video both for the sign-up and as works. The last id is 5 + 48 =
    // 53.
    const std::int32_t works[] = {0x1C00, 0x1400, 0x1800, 0xC00, 0x400, 0x800, 0x1000};
    int id = 5;
    for (std::int32_t media : signUp)
      for (std::int32_t kinds : works) (*table)[id++] = media | kinds;
    (*table)[2] = 0x807;
    (*table)[3] = 0x1405;
    (*table)[4] = 0x1405;
    return table;
  }();
  return *map;
}

std::int32_t SingerCompetitionExtension::activityCapbilityForTemplate(const base::Value& templateId) {
  if (!templateId.isPresent()) return 0;
  const auto& map = activityCapbilityMap();
  auto it = map.find(templateId.intValue());
  // Each entry of the table has at least one bit set, so 0 for an unknown template cannot be
  // mistaken for a real mask.
  return it == map.end() ? 0 : it->second;
}

bool SingerCompetitionExtension::checkTelecomMessageArg(const base::Value& arg, int activityType, int flag) {
  const std::string url = contestRequestURL(arg);
  if (url.empty()) return false;
  URLComponents components(url);
  const std::string& path = components.relativePath();
  const std::string tail = "/telecom/message/" + std::to_string(activityType);
  // The size test comes first because the subtraction is unsigned and would wrap for a shorter
  // path. The slash before the number keeps types apart: type 7 does not match a path that ends in
  // "/message/207".
  if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
  const auto value = components.paramaterValueForKey("flag");
  // An absent "flag" is a mismatch even when `flag` is 0, because the optional is tested before
  // its value is read.
  return value && base::Value(*value).intValue() == flag;
}

std::string SingerCompetitionExtension::telecomMessageFromArg(const base::Value& arg,
                                                              const std::optional<std::string>& friendName) {
  base::Value values = base::Value::dictionary(
      {{"name", base::Value(CampusSingleton::sharedInstance()->student()["name"].stringValue())}});
  // An empty friend name still counts as given; only nullopt leaves the key out of the values.
  if (friendName) values.set("friend_name", base::Value(*friendName));
  return base::fillTemplate(arg["response"].stringValue(), values);
}
