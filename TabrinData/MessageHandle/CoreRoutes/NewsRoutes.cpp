// The core dispatcher's rows for entertainment news, the theater and campus services answered
// by table objects or by the channel update handler. The news, channel, job and followed-school
// handlers of the core register their own rows.
#include "TabrinCampusDatabase/DAO/ConcernedSchoolDAO.h"
#include "TabrinCampusDatabase/DAO/PartTimeJobDAO.h"
#include "TabrinCampusDatabase/DAO/TheaterDAO.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMConcernedSchool.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateChannelHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"
#include "TabrinData/DataModel/DMSchedule.h"

namespace {

using Row = MessageRoutes::Row;

// The last path segment of a reply's request URL (the channel the reply is about).
std::string lastPathSegment(const std::string& url) {
  // find_first_of gives npos when the URL has neither a query nor a fragment, and substr then
  // keeps the whole text. Trailing slashes go next, so "/movie/channel/12/?a=1" becomes
  // "/movie/channel/12" and yields "12".
  std::string path = url.substr(0, url.find_first_of("?#"));
  while (!path.empty() && path.back() == '/') path.pop_back();
  // A path without a slash is returned whole, and an empty URL or one made only of slashes yields
  // an empty string.
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A theater table object's call.
Row theater(int type, std::function<base::Value(TheaterDAO&, int, const base::Value&)> call) {
  // The call is kept inside the row's closure, because the row outlives this function and runs it
  // once per message.
  return MessageRoutes::table(type, [call = std::move(call)](int t, const base::Value& arg) {
    // A new table object is made for each message, so two theater rows share no state through it.
    // It lives at least until the call below returns.
    auto dao = std::make_shared<TheaterDAO>();
    return call(*dao, t, arg);
  });
}

// The channel rows differ only in the two flags they pass on: hot picks the kind of list, and
// refresh is false for the rows that add more of it. The result is nil, so what a save produces
// has to travel through the message type given to the table object.
base::Value saveChannels(TheaterDAO& dao, int type, const base::Value& arg, bool hot, bool refresh) {
  dao.saveChannelList(arg.valueForKeyPath("channelList.list"), type, hot, refresh);
  return {};
}

// Each row ties one message type to the code that answers it. Rows come in two styles: some return
// the rows read as their result, such as kTaskMsgReadMyChannels, and others hand the type to the
// table object and return nil, such as kTaskMsgReadScheduleAsync. Keep a row's style when changing
// it, since its callers depend on where the answer appears.
BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<UpdateChannelHandler>(kTaskMsgUpdateChannel, [](int type, const base::Value& arg) {
      // An argument that is not a channel record ends the row here, before a handler exists, so
      // neither a local change nor a request is started.
      auto channel = arg.objectAs<DMChannel>();
      if (!channel) return;
      auto handler = base::make<UpdateChannelHandler>();
      // The channel's id is used twice, in the key of the local row and in the request path, so
      // both concern the same channel. The changed columns come from the record itself.
      handler->initWithTableName("_channel",
                                 base::Value::dictionary({{"_channel_id", channel->channel_id}}),
                                 DMChannel::updateChangeDic(*channel), kTaskMsgChannelUpdated,
                                 ApiURL::user("/movie/channel/%@", {channel->channel_id}));
      // Table, key, changes and URL have to be in place before this call, which does the work with
      // them.
      handler->handleCommonResource(arg, type);
    }),
    // theater lists stored or read through the theater table object
    theater(kTaskMsgSaveHotChannels, [](TheaterDAO& dao, int type, const base::Value& arg) { return saveChannels(dao, type, arg, false, true); }),
    theater(kTaskMsgSaveChannels437, [](TheaterDAO& dao, int type, const base::Value& arg) { return saveChannels(dao, type, arg, false, false); }),
    theater(kTaskMsgSaveChannels438, [](TheaterDAO& dao, int type, const base::Value& arg) { return saveChannels(dao, type, arg, false, false); }),
    theater(kTaskMsgSaveHotProgrammes, [](TheaterDAO& dao, int type, const base::Value& arg) { return saveChannels(dao, type, arg, true, true); }),
    theater(kTaskMsgSaveMoreHotProgrammes, [](TheaterDAO& dao, int type, const base::Value& arg) { return saveChannels(dao, type, arg, true, false); }),
    theater(kTaskMsgReadAllChannels445, [](TheaterDAO& dao, int type, const base::Value&) { dao.searchAllChannelListWithMessageType(type); return base::Value(); }),
    theater(kTaskMsgReadAllChannels447, [](TheaterDAO& dao, int type, const base::Value&) { dao.searchAllChannelListWithMessageType(type); return base::Value(); }),
    theater(kTaskMsgReadHotChannels, [](TheaterDAO& dao, int type, const base::Value&) { dao.searchHotChannelListWithMessageType(type); return base::Value(); }),
    theater(kTaskMsgReadMyChannels, [](TheaterDAO& dao, int, const base::Value&) { return dao.searchChannelListWithUserID(CampusSingleton::signedInUserID()); }),
    theater(kTaskMsgSaveSchedule, [](TheaterDAO& dao, int type, const base::Value& arg) {
      // List and channel id are taken from the same reply, so the programmes are filed under the
      // channel the server answered for. The last argument is true here for a whole list, and
      // false where a single programme is saved below.
      dao.saveScheduleList(arg.valueForKeyPath("scheduleList.list"), type,
                           arg.valueForKeyPath("scheduleList.channel_id").stringValue(), true);
      return base::Value();
    }),
    theater(kTaskMsgReadScheduleAsync, [](TheaterDAO& dao, int type, const base::Value& arg) { dao.searchScheduleListWithChannelID(arg.stringValue(), type); return base::Value(); }),
    theater(kTaskMsgReadSchedule, [](TheaterDAO& dao, int, const base::Value& arg) { return dao.searchScheduleListWithChannelID(arg.stringValue()); }),
    theater(kTaskMsgScheduleReply, [](TheaterDAO& dao, int, const base::Value& arg) {
      // A reply without a schedule stores nothing. One with a schedule carries a single programme,
      // which is wrapped in an array because the save takes a list.
      if (arg["schedule"].isPresent()) {
        // The save runs under kTaskMsgScheduleSaved instead of this row's own type. The channel id
        // is cut from the request URL: one ending in "/movie/schedule/7" gives channel "7".
        dao.saveScheduleList(base::Value::array({arg["schedule"]}), kTaskMsgScheduleSaved,
                             lastPathSegment(arg["VxUploadModule_url"].stringValue()), false);
      }
      return base::Value();
    }),
    theater(kTaskMsgSaveVideos, [](TheaterDAO& dao, int type, const base::Value& arg) { dao.saveVideoList(arg.valueForKeyPath("videoList.list"), type); return base::Value(); }),
    theater(kTaskMsgReadVideos, [](TheaterDAO& dao, int type, const base::Value& arg) { dao.searchVideoListWithUserID(arg.stringValue(), type); return base::Value(); }),
    // part-time jobs of a city, newest first
    MessageRoutes::table(kTaskMsgReadJobsOfCity, [](int type, const base::Value& arg) {
      // The argument is the city itself and is compared with the city column as it comes.
      return std::make_shared<PartTimeJobDAO>()->search(base::Value::dictionary({{"_parttime_job_city", arg}}),
                                                        "_parttime_job_addtime", "DESC", type, false);
    }),
    // the schools the user follows
    MessageRoutes::table(kTaskMsgReadConcernedSchools, [](int type, const base::Value& arg) {
      // Both conditions apply together, so schools followed by another account on the same device
      // stay out of the result.
      return std::make_shared<ConcernedSchoolDAO>()->search(
          base::Value::dictionary({{"_concerned_school_field", arg}, {"_concerned_school_user_id", CampusSingleton::signedInUserID()}}),
          type, false);
    }),
    // a followed school removed; the record travels with the completion broadcast
    MessageRoutes::table(kTaskMsgRemoveConcernedSchool, [](int type, const base::Value& arg) {
      // Without a school record there is no key to delete by, so the row stops before it touches
      // the table.
      auto school = arg.objectAs<DMConcernedSchool>();
      if (!school) return base::Value();
      auto dao = std::make_shared<ConcernedSchoolDAO>();
      // The record has to be handed over before the delete starts, or the completion would have
      // nothing to carry.
      dao->setUpdateResult(arg);
      // User, group and field together name the row. Dropping the field from the key would also
      // remove the same school followed under another field.
      dao->deleteByParam(base::Value::dictionary({{"_concerned_school_user_id", CampusSingleton::signedInUserID()},
                                                  {"_concerned_school_group_id", school->group_id},
                                                  {"_concerned_school_field", school->field}}),
                         type, false);
      return base::Value();
    }),
    // deletes of videos and programme schedules
    DeleteResourceHandler::route(kTaskMsgDeleteVideo, {"", kTaskMsgDeleteVideo, [](const base::Value& arg) { return arg.stringValue(); }}),
    // [channel id, programme id]: the programme's reminder closes once the server confirmed
    MessageRoutes::handler<DeleteResourceHandler>(kTaskMsgDeleteSchedule, [](int type, const base::Value& arg) {
      // The argument is a pair, so the handler is set up by hand: the second element names the row
      // to delete, and both elements form the request path.
      auto handler = base::make<DeleteResourceHandler>();
      // The channel id is passed along as well, next to the callback that runs with the outcome.
      handler->initWithTableName("_schedule", arg[1], kTaskMsgScheduleSaved,
                                 ApiURL::user("/movie/schedule/%@/%@", {arg[0].stringValue(), arg[1].stringValue()}),
                                 arg[0], [](bool success, const std::string& scheduleId) {
                                   // A failed delete leaves the reminder in place, since the
                                   // programme still exists on the server.
                                   if (success) DMSchedule::closeAlertWithScheduleID(scheduleId);
                                 });
      // The whole pair is passed here, although the row key and URL were already taken from it
      // above.
      handler->handleCommonResource(arg, type);
    }),
}));

}  // namespace
