#include "TabrinData/MessageHandle/CampusMessageHandle.h"

#include "TabrinCampusDatabase/DAO/NoticeDAO.h"
#include "TabrinCampusDatabase/DAO/TheaterDAO.h"
#include "TabrinData/MessageHandle/RequestEngineCalls.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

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
    case kTaskMsgSaveNoticeList:
      std::make_shared<NoticeDAO>()->saveNoticeList(arg["list"], type);
      return {};
    case kTaskMsgReadNoticeList:
      return std::make_shared<NoticeDAO>()->searchNoticeList();
    case 700470:
    case 700579:
      return {};  // recognised, nothing to do
    default:
      return {};  // no entry: no request, no broadcast
  }
}
