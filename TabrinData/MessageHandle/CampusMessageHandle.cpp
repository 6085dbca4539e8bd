#include "TabrinData/MessageHandle/CampusMessageHandle.h"

#include <functional>
#include <map>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/GroupAnnouncementDao.h"
#include "TabrinCampusDatabase/DAO/NoticeDAO.h"
#include "TabrinCampusDatabase/DAO/TheaterDAO.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMGroupAnnouncement.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/MessageHandle/RequestEngineCalls.h"
#include "TabrinData/MessageHandle/ResourceHandle/GroupAnnouncementHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/NewsCommentHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/NoticeHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PersonalMessageSMSHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PKAreaHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PMSMSHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PMSMSRequestHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PartTimeJobHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PhotoWallHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PraiseNewsHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PutResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/RankHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/ReBindHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/RealnameVerifyHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/RecommandHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/RegisterHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/RelationHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/SendGiftHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/ShareNewsHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/SupportHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateChannelHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateSMSStatusHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UploadAddressbookHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UploadStudentAudioHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/VideoUploadHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/WallPageHandler.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

BASE_REGISTER_CLASS(CampusMessageHandle, TabrinMessageHandler)

namespace {

// Plain GETs: the argument is the request URL, fetched unchanged with the hook passed on.
// Grouped by the features whose screens send them.
const std::set<int> kPlainGetTypes = {
    // start-up and app shell
    700001, 700003, 700022, 700248, 700501, 700542, 700574, 700575,
    // login, accounts and registration
    700000, 700006, 700013, 700014, 700015, 700027, 700028, 700039, 700043, 700055, 700062,
    700065, 700068, 700071,
    // linked accounts
    700012, 700629, 700636,
    // home shell and home feed
    700023, 700078, 700080, 700081, 700083, 700084, 700179, 700190, 700331, 700463, 700580,
    700628,
    // other core lists
    700076, 700082, 700092, 700098, 700141, 700142, 700357, 700391, 700392, 700433, 700493,
    700594,
    // space pages and space extras
    700112, 700113, 700286, 700287, 700350, 700351, 700352, 700475, 700476, 700477, 700479,
    700480, 700481, 700508, 700522, 700523, 700524, 700525,
    // post detail and friend news
    700324, 700325, 700336, 700337, 700338,
    // personal messages and chat
    700478, 700484, 700496, 700498,
    // friend search
    700299, 700301, 700302, 700303, 700414, 700419,
    // groups, group pages and organisations
    700154, 700156, 700482, 700483, 700485, 700486, 700487, 700488, 700489, 700490, 700491,
    700492, 700494, 700495, 700497,
    // activities and their organising
    700184, 700185, 700186, 700187, 700188, 700193, 700194, 700206, 700210, 700213, 700215,
    700221, 700230, 700231, 700238, 700239, 700240, 700246, 700247, 700253, 700254, 700264,
    700265,
    // activity web pages
    700259, 700260, 700261, 700262, 700263, 700393, 700615,
    // credits store
    700499, 700502, 700503, 700504, 700505, 700506, 700507, 700509, 700510, 700511, 700512,
    700540, 700541, 700624,
    // duels, ball matchmaking, rankings, fun tests, photo contests
    700103, 700107, 700108, 700584, 700585, 700609, 700090, 700091, 700582, 700583, 700354,
    700355, 700356, 700358, 700269, 700389, 700390,
    // theater
    700428, 700430, 700431, 700432, 700435, 700448, 700458,
    // news and trending posts
    700079, 700245, 700310, 700311, 700312, 700319, 700320, 700334,
    // timetable and class
    700365, 700366, 700367, 700368,
    // campus services
    700513, 700514, 700517, 700612,
};

// Results passed straight back to the screens.
bool isRebroadcastType(int type) { return type == 700088 || type == 700089 || type == 700096; }

// The last path segment of a reply's request URL (the channel the reply is about).
std::string lastPathSegment(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  while (!path.empty() && path.back() == '/') path.pop_back();
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Theater results stored or read through the theater table object. Returns true when the
// type is one of them; `result` receives what a synchronous read returns.
bool handleTheater(int type, const base::Value& arg, base::Value& result) {
  if (type < 700436 || type > 700456) return false;
  auto dao = std::make_shared<TheaterDAO>();
  switch (type) {
    case 700436: dao->saveChannelList(arg.valueForKeyPath("channelList.list"), type, false, true); return true;
    case 700437:
    case 700438: dao->saveChannelList(arg.valueForKeyPath("channelList.list"), type, false, false); return true;
    case 700440: dao->saveChannelList(arg.valueForKeyPath("channelList.list"), type, true, true); return true;
    case 700441: dao->saveChannelList(arg.valueForKeyPath("channelList.list"), type, true, false); return true;
    case 700445:
    case 700447: dao->searchAllChannelListWithMessageType(type); return true;
    case 700446: dao->searchHotChannelListWithMessageType(type); return true;
    case 700439:
      result = dao->searchChannelListWithUserID(CampusSingleton::sharedInstance()->currentUserID());
      return true;
    case 700442:
      dao->saveScheduleList(arg.valueForKeyPath("scheduleList.list"), type,
                            arg.valueForKeyPath("scheduleList.channel_id").stringValue(), true);
      return true;
    case 700443: dao->searchScheduleListWithChannelID(arg.stringValue(), type); return true;
    case 700444: result = dao->searchScheduleListWithChannelID(arg.stringValue()); return true;
    case 700456:
      if (arg["schedule"].isPresent()) {
        dao->saveScheduleList(base::Value::array({arg["schedule"]}), 700457,
                              lastPathSegment(arg["VxUploadModule_url"].stringValue()), false);
      }
      return true;
    case 700449: dao->saveVideoList(arg.valueForKeyPath("videoList.list"), type); return true;
    case 700450: dao->searchVideoListWithUserID(arg.stringValue(), type); return true;
    default: return false;  // the upload and delete handlers come with their own issue
  }
}


// ---- resource handlers ----
// Each entry creates a fresh handler for the message, as a write's two halves run on two
// objects (the outcome step is routed to a new instance of the recorded class). An entry
// returns what a synchronous read answers, nil otherwise.
using Route = std::function<base::Value(int type, const base::Value& arg)>;

// The API base, then `path` with each argument escaped as one path segment.
std::string apiURL(const char* path, std::initializer_list<std::string> parts) {
  std::vector<std::string> escaped;
  for (const auto& part : parts) escaped.push_back(base::escapeQueryComponent(part));
  std::vector<base::FormatArg> args(escaped.begin(), escaped.end());
  return UpLoadResource::apiBase() + base::formatArgs(path, args.data(), args.size());
}

std::string currentUser() { return CampusSingleton::sharedInstance()->currentUserID(); }

template <class H>
Route write() {
  return [](int type, const base::Value& arg) {
    base::make<H>()->handleCommonResource(arg, type);
    return base::Value();
  };
}

template <class H>
Route saveList(bool refresh) {
  return [refresh](int type, const base::Value& arg) {
    base::make<H>()->saveResultFromDic(arg, type, refresh);
    return base::Value();
  };
}

Route send(std::function<void(int, const base::Value&)> work) {
  return [work = std::move(work)](int type, const base::Value& arg) {
    work(type, arg);
    return base::Value();
  };
}

Route giftRoute() {
  return [](int type, const base::Value& arg) { return SendGiftHandler::handleGiftMessage(type, arg); };
}

// Registration kinds: the argument's "type" says whether the account is new or old.
int registrationKind(const base::Value& arg) {
  const std::string kind = arg["type"].stringValue();
  return kind == "new" ? 2 : kind == "old" ? 1 : 0;
}

const std::map<int, Route>& resourceRoutes() {
  static const std::map<int, Route> routes = {
      // the server's list of messages forwarded by SMS
      {100014, saveList<PersonalMessageSMSHandler>(false)},
      // notices
      {700114, write<NoticeHandler>()},
      {700115, write<NoticeHandler>()},
      {700116, saveList<NoticeHandler>(true)},
      {700118, saveList<NoticeHandler>(false)},
      {700377, [](int, const base::Value&) { return base::make<NoticeHandler>()->getNoticeCount(); }},
      {700120, [](int, const base::Value&) { return std::make_shared<NoticeDAO>()->searchNoticeList(); }},
      // table writes that change a local table once the server accepted them
      {700573, send([](int type, const base::Value& arg) {
         const std::string alias = arg["alias"].stringValue();
         auto handler = base::make<PutResourceHandler>();
         handler->initWithTableName(
             "_friends",
             base::Value::dictionary({{"_friends_user", currentUser()}, {"_friends_id", arg["id"]}}),
             base::Value::dictionary({{"_friends_alias", alias},
                                      {"_friends_pinyin", MiscExtension::mixedPinyin(alias)}}),
             700308,
             apiURL("/%@/friend/alias/%@/%@",
                    {currentUser(), arg["id"].stringValue(), arg["friend"].stringValue()}));
         handler->handleCommonResource(arg, type);
       })},
      {700010, send([](int type, const base::Value& arg) {
         if (!arg.isArray() || arg.count() < 2) return;
         auto handler = base::make<UpdateResourceHandler>();
         handler->initWithTableName("", base::Value(), base::Value(), type, arg[0].stringValue());
         handler->handleCommonResource(arg[1], type);
       })},
      {700172, send([](int type, const base::Value& arg) {
         auto handler = base::make<UpdateResourceHandler>();
         handler->initWithTableName("", base::Value(), base::Value(), 0,
                                    apiURL("/%@/campus/layout", {currentUser()}));
         handler->handleCommonResource(arg, type);
       })},
      {700219, send([](int type, const base::Value& arg) {
         auto handler = base::make<UpdateResourceHandler>();
         handler->initWithTableName(
             "_activity_user", base::Value(), arg, 700220,
             apiURL("/%@/campus/activity/%@/%@/%@/result",
                    {currentUser(), arg["activity_id"].stringValue(),
                     arg["catagory_id"].stringValue(), arg["id"].stringValue()}));
         handler->handleCommonResource(arg, type);
       })},
      {700426, send([](int type, const base::Value& arg) {
         auto channel = arg.objectAs<DMChannel>();
         if (!channel) return;
         auto handler = base::make<UpdateChannelHandler>();
         handler->initWithTableName("_channel",
                                    base::Value::dictionary({{"_channel_id", channel->channel_id}}),
                                    DMChannel::updateChangeDic(*channel), 700427,
                                    apiURL("/%@/movie/channel/%@", {currentUser(), channel->channel_id}));
         handler->handleCommonResource(arg, type);
       })},
      // plain writes through the outbox
      {700101, write<RealnameVerifyHandler>()},
      {700535, write<SupportHandler>()},
      {700017, write<ReBindHandler>()},
      {700026, send([](int type, const base::Value& arg) {
         auto handler = base::make<RegisterHandler>();
         handler->initWithType(registrationKind(arg));
         base::Value body = arg;
         if (body.isDictionary()) body.removeKey("type");
         handler->handleCommonResource(body, type);
       })},
      {700047, send([](int type, const base::Value& arg) {
         auto handler = base::make<RegisterHandler>();
         handler->initWithType(2);
         handler->handleCommonResource(arg, type);
       })},
      {700029, send([](int type, const base::Value& arg) {
         if (!arg.isArray() || arg.count() < 2) return;
         auto handler = base::make<RegisterHandler>();
         handler->initWithURL(arg[0].stringValue());
         handler->handleCommonResource(arg[1], type);
       })},
      {700339, send([](int type, const base::Value& arg) {
         auto handler = base::make<PraiseNewsHandler>();
         handler->initWithRequestURL(arg);
         handler->handleCommonResource(base::Value(), type);
       })},
      {700527, send([](int type, const base::Value& arg) {
         auto handler = base::make<RecommandHandler>();
         handler->initWithPraisePerson(arg.stringValue(), type);
         handler->handleCommonResource(base::Value(), type);
       })},
      {700175, send([](int type, const base::Value& arg) { RecommandHandler::parseResponse(arg, type); })},
      // SMS invitations and the address book
      {700469, write<PMSMSRequestHandler>()},
      {700465, write<PMSMSHandler>()},
      {700307, send([](int type, const base::Value& arg) {
         if (!arg.isArray() || arg.count() < 2) return;
         auto handler = base::make<UpdateSMSStatusHandler>();
         handler->setRemovalOf(arg[0].stringValue(), arg[1].stringValue());
         handler->handleCommonResource(arg, type);
       })},
      {700467, [](int, const base::Value& arg) {
         return base::make<UpdateSMSStatusHandler>()->searchStatusByMobile(arg.stringValue());
       }},
      {700565, send([](int, const base::Value& arg) {
         base::make<UpdateSMSStatusHandler>()->saveToDataBaseFromPush(arg, 700473);
       })},
      {700474, send([](int type, const base::Value& arg) {
         auto handler = base::make<UploadAddressbookHandler>();
         handler->initWithChangeState(arg["change"].boolValue());
         handler->handleCommonResource(arg["persons"], type);
       })},
      // relations
      {700291, send([](int type, const base::Value& arg) {
         if (auto handler = RelationHandler::initWithAdd(arg)) handler->handleCommonResource(arg, type);
       })},
      {700289, saveList<RelationHandler>(true)},
      {700290, saveList<RelationHandler>(false)},
      {700295, send([](int type, const base::Value& arg) {
         base::make<RelationHandler>()->saveUnlockResultFromDic(arg, type, true);
       })},
      {700293, send([](int type, const base::Value& arg) { base::make<RelationHandler>()->AddRelation(arg, type); })},
      {700288, send([](int type, const base::Value& arg) { base::make<RelationHandler>()->searchByOwner(arg, type); })},
      {700296, [](int, const base::Value& arg) {
         return base::make<RelationHandler>()->getUnlockListByRelationState(arg.stringValue());
       }},
      {700297, [](int, const base::Value&) { return base::make<RelationHandler>()->searchRelationDataWithState(); }},
      {700298, [](int, const base::Value& arg) {
         return base::make<RelationHandler>()->searchRelationByUserId(arg.stringValue());
       }},
      // lists stored from server replies
      {700515, saveList<PartTimeJobHandler>(false)},
      {700518, saveList<PartTimeJobHandler>(false)},
      {700110, saveList<PKAreaHandler>(true)},
      {700111, saveList<PKAreaHandler>(false)},
      {700586, saveList<RankHandler>(true)},
      {700587, saveList<RankHandler>(false)},
      {700588, [](int type, const base::Value& arg) { return base::make<RankHandler>()->getRankListWithType(arg, type); }},
      // group announcements and the photo wall
      {700534, write<GroupAnnouncementHandler>()},
      {700132, send([](int, const base::Value& arg) {
         const base::Value row = DMGroupAnnouncement::parseSingleSpace(arg);
         if (row.isPresent()) std::make_shared<GroupAnnouncementDao>()->save(row, 700133, false);
       })},
      {700529, write<PhotoWallHandler>()},
      {700174, saveList<PhotoWallHandler>(true)},
      {700176, [](int, const base::Value& arg) {
         return base::make<PhotoWallHandler>()->getPhotoWallByPublisherId(arg.stringValue());
       }},
      // news comments
      {700341, saveList<NewsCommentHandler>(true)},
      {700342, saveList<NewsCommentHandler>(false)},
      {700531, send([](int type, const base::Value& arg) {
         auto handler = base::make<NewsCommentHandler>();
         auto post = arg.objectAs<DMSpace>();
         if (!post) return;
         handler->setUrl(NewsCommentHandler::commentURL(post->messageId));
         handler->handleCommonResource(arg, type);
       })},
      // uploads
      {700099, write<WallPageHandler>()},
      {700100, write<UploadStudentAudioHandler>()},
      {700451, write<VideoUploadHandler>()},
      // gifts
      {700606, giftRoute()},
      {700607, giftRoute()},
      {700420, giftRoute()},
      {700421, giftRoute()},
      {700423, giftRoute()},
  };
  return routes;
}

// News shares: [URL, ..., resource]; a shorter argument does nothing.
bool handleNewsShare(int type, const base::Value& arg) {
  if (type < 700344 || type > 700348) return false;
  if (arg.isArray() && arg.count() > 1) {
    auto handler = base::make<ShareNewsHandler>();
    handler->initWithRequestURL(arg[0]);
    handler->handleCommonResource(arg[arg.count() - 1], type);
  }
  return true;
}

}  // namespace

const std::set<int>& CampusMessageHandle::plainGetTypes() { return kPlainGetTypes; }

bool CampusMessageHandle::isPlainGetType(int type) { return kPlainGetTypes.count(type) != 0; }

base::Value CampusMessageHandle::customHandleMessage(int type, base::Value arg, TaskHook hook) {
  if (isPlainGetType(type)) {
    (void)RequestEngineCalls::sendRequest(arg, type, hook);
    return {};
  }
  if (isRebroadcastType(type)) {
    sendMessageToControllers(type, 0, std::move(arg));
    return {};
  }
  base::Value theaterResult;
  if (handleTheater(type, arg, theaterResult)) return theaterResult;
  const auto& routes = resourceRoutes();
  if (auto route = routes.find(type); route != routes.end()) return route->second(type, arg);
  if (type == 700340) return resourceRoutes().at(700339)(type, arg);
  if (handleNewsShare(type, arg)) return {};
  switch (type) {
    case kTaskMsgCancelGet:
      if (arg.isString()) RequestEngineCalls::cancelRequest(arg.string(), "GET");
      return {};
    case kTaskMsgPostRequest:
      RequestEngineCalls::postRequest(arg, type);
      return {};
    case kTaskMsgSynAfterForURL:
      return RequestEngineCalls::searchSynAfterWithURL(arg);
    case kTaskMsgResendTask:
      // Every sender builds [task key, refresh type]; anything else does nothing.
      if (arg.isArray() && arg.count() == 2 && arg[0].isString()) {
        RequestEngineCalls::resendTaskByTaskId(arg[0].string(), arg[1].intValue());
      }
      return {};
    case 700470:
    case 700579:
      return {};  // recognised, nothing to do
    default:
      return {};  // no entry: no request, no broadcast
  }
}
