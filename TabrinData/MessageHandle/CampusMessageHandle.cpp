#include "TabrinData/MessageHandle/CampusMessageHandle.h"

#include <memory>
#include <string>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/DAO/AccountDAO.h"
#include "TabrinCampusDatabase/DAO/CityDAO.h"
#include "TabrinCampusDatabase/DAO/CollegeDAO.h"
#include "TabrinCampusDatabase/DAO/DepartmentDAO.h"
#include "TabrinCampusDatabase/DAO/ProvinceDAO.h"
#include "TabrinCampusDatabase/DAO/StudentDAO.h"
#include "TabrinCampusDatabase/DAO/TheaterDAO.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/LoginHandle.h"
#include "TabrinData/MessageHandle/ResourceHandle/PutResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateChannelHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

BASE_REGISTER_CLASS(CampusMessageHandle, TabrinMessageHandler)

namespace {

using Row = MessageRoutes::Row;

std::string currentUser() { return CampusSingleton::sharedInstance()->currentUserID(); }

// The last path segment of a reply's request URL (the channel the reply is about).
std::string lastPathSegment(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  while (!path.empty() && path.back() == '/') path.pop_back();
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A theater table object's call.
Row theater(int type, std::function<base::Value(TheaterDAO&, int, const base::Value&)> call) {
  return MessageRoutes::table(type, [call = std::move(call)](int t, const base::Value& arg) {
    auto dao = std::make_shared<TheaterDAO>();
    return call(*dao, t, arg);
  });
}

base::Value saveChannels(TheaterDAO& dao, int type, const base::Value& arg, bool hot, bool refresh) {
  dao.saveChannelList(arg.valueForKeyPath("channelList.list"), type, hot, refresh);
  return {};
}

// Plain GETs: the argument is the request URL, fetched unchanged with the hook passed on.
// Grouped by the features whose screens send them; a feature that arrives with code of its own
// registers its rows from its own file.
const bool kPlainGetsRegistered = MessageRoutes::add({
    // start-up and app shell
    MessageRoutes::plainGet(kTaskMsgRelogin),
    MessageRoutes::plainGet(kTaskMsgStartUpTrace),
    MessageRoutes::plainGet(kTaskMsgComponentLayout),
    MessageRoutes::plainGet(kTaskMsgCampusActivities),
    MessageRoutes::plainGet(kTaskMsgCreditsActions),
    MessageRoutes::plainGet(kTaskMsgCreditsItems),
    MessageRoutes::plainGet(kTaskMsgAppStoreLookup),
    MessageRoutes::plainGet(kTaskMsgVersionFile),
    // login, accounts and registration
    MessageRoutes::plainGet(kTaskMsgLogin),
    MessageRoutes::plainGet(kTaskMsgLoginStep6),
    MessageRoutes::plainGet(kTaskMsgSmsCode),
    MessageRoutes::plainGet(kTaskMsgPasswordResetCode),
    MessageRoutes::plainGet(kTaskMsgGetValidCodeReBind),
    MessageRoutes::plainGet(kTaskMsgRegistrationStep27),
    MessageRoutes::plainGet(kTaskMsgSmsRegistrationStep),
    MessageRoutes::plainGet(kTaskMsgOwnStudentProfile),
    MessageRoutes::plainGet(kTaskMsgProvinces),
    MessageRoutes::plainGet(kTaskMsgCollegesOfCity),
    MessageRoutes::plainGet(kTaskMsgVocationalSchoolsOfCity),
    MessageRoutes::plainGet(kTaskMsgHighSchoolsOfCity),
    MessageRoutes::plainGet(kTaskMsgCities),
    MessageRoutes::plainGet(kTaskMsgDepartments),
    // linked accounts
    MessageRoutes::plainGet(kTaskMsgOutsideAccountLogin),
    MessageRoutes::plainGet(kTaskMsgSharePostLink),
    MessageRoutes::plainGet(kTaskMsgOutsideAccountFriends),
    // home shell and home feed
    MessageRoutes::plainGet(kTaskMsgHomeInfo),
    MessageRoutes::plainGet(kTaskMsgFeedPage),
    MessageRoutes::plainGet(kTaskMsgNewerFeedCount),
    MessageRoutes::plainGet(kTaskMsgNewTopicCount),
    MessageRoutes::plainGet(kTaskMsgFeedFirstPage),
    MessageRoutes::plainGet(kTaskMsgFeedNextPage),
    MessageRoutes::plainGet(kTaskMsgQuickLaunchSchoolInfo),
    MessageRoutes::plainGet(kTaskMsgActivityTypeList),
    MessageRoutes::plainGet(kTaskMsgFriendFresh),
    MessageRoutes::plainGet(kTaskMsgTelecomWifi),
    MessageRoutes::plainGet(kTaskMsgCarrierRecord),
    MessageRoutes::plainGet(kTaskMsgServerSetting),
    // other core lists
    MessageRoutes::plainGet(kTaskMsgCoreList76),
    MessageRoutes::plainGet(kTaskMsgCoreList82),
    MessageRoutes::plainGet(kTaskMsgCoreList92),
    MessageRoutes::plainGet(kTaskMsgCoreList98),
    MessageRoutes::plainGet(kTaskMsgCoreList141),
    MessageRoutes::plainGet(kTaskMsgCoreList142),
    MessageRoutes::plainGet(kTaskMsgCoreList357),
    MessageRoutes::plainGet(kTaskMsgCoreList391),
    MessageRoutes::plainGet(kTaskMsgCoreList392),
    MessageRoutes::plainGet(kTaskMsgCoreList433),
    MessageRoutes::plainGet(kTaskMsgCoreList493),
    MessageRoutes::plainGet(kTaskMsgCoreList594),
    // space pages and space extras
    MessageRoutes::plainGet(kTaskMsgNoticeList),
    MessageRoutes::plainGet(kTaskMsgNoticesOlderPage),
    MessageRoutes::plainGet(kTaskMsgRelations),
    MessageRoutes::plainGet(kTaskMsgAdmirerCount),
    MessageRoutes::plainGet(kTaskMsgPhotoWallData),
    MessageRoutes::plainGet(kTaskMsgNearByPeople),
    MessageRoutes::plainGet(kTaskMsgSearchGroupData),
    MessageRoutes::plainGet(kTaskMsgUserPhotoWallPosts),
    MessageRoutes::plainGet(kTaskMsgUserStudentProfile),
    MessageRoutes::plainGet(kTaskMsgStudentRealtimeInfo),
    MessageRoutes::plainGet(kTaskMsgSchoolStatistics),
    MessageRoutes::plainGet(kTaskMsgSpacePage480),
    MessageRoutes::plainGet(kTaskMsgSpacePage481),
    MessageRoutes::plainGet(kTaskMsgGiftsReceived),
    MessageRoutes::plainGet(kTaskMsgSpaceExtras522),
    MessageRoutes::plainGet(kTaskMsgSpaceExtras523),
    MessageRoutes::plainGet(kTaskMsgSpaceCreation),
    MessageRoutes::plainGet(kTaskMsgSpaceExtras525),
    // post detail and friend news
    MessageRoutes::plainGet(kTaskMsgFriendNews324),
    MessageRoutes::plainGet(kTaskMsgFriendNews325),
    MessageRoutes::plainGet(kTaskMsgPostDetail),
    MessageRoutes::plainGet(kTaskMsgNewsComments),
    MessageRoutes::plainGet(kTaskMsgOlderNewsComments),
    // personal messages and chat
    MessageRoutes::plainGet(kTaskMsgFriends),
    MessageRoutes::plainGet(kTaskMsgGroupChatMessages),
    MessageRoutes::plainGet(kTaskMsgGroupNotices),
    MessageRoutes::plainGet(kTaskMsgChat498),
    // friend search
    MessageRoutes::plainGet(kTaskMsgRecommendFriends),
    MessageRoutes::plainGet(kTaskMsgStudentSearch),
    MessageRoutes::plainGet(kTaskMsgSearchUserByMobile),
    MessageRoutes::plainGet(kTaskMsgFriendSearch303),
    MessageRoutes::plainGet(kTaskMsgInviteRecords),
    MessageRoutes::plainGet(kTaskMsgInviteMessage),
    // groups, group pages and organisations
    MessageRoutes::plainGet(kTaskMsgGroupInformation),
    MessageRoutes::plainGet(kTaskMsgGroupAllDataList),
    MessageRoutes::plainGet(kTaskMsgMyGroups),
    MessageRoutes::plainGet(kTaskMsgMyGroupCount),
    MessageRoutes::plainGet(kTaskMsgGroupPostsNewer),
    MessageRoutes::plainGet(kTaskMsgGroupPostsOlder),
    MessageRoutes::plainGet(kTaskMsgGroupPostsFirstPage),
    MessageRoutes::plainGet(kTaskMsgGroupPostsNextPage),
    MessageRoutes::plainGet(kTaskMsgGroupMembers),
    MessageRoutes::plainGet(kTaskMsgGroupTypeAll),
    MessageRoutes::plainGet(kTaskMsgOrganisationQuota),
    MessageRoutes::plainGet(kTaskMsgGroups492),
    MessageRoutes::plainGet(kTaskMsgGroupSearchByName),
    MessageRoutes::plainGet(kTaskMsgGroupSearchPage),
    MessageRoutes::plainGet(kTaskMsgGroupMore),
    // activities and their organising
    MessageRoutes::plainGet(kTaskMsgActivityPage),
    MessageRoutes::plainGet(kTaskMsgActivityPopularityFirst),
    MessageRoutes::plainGet(kTaskMsgActivityPopularityMore),
    MessageRoutes::plainGet(kTaskMsgActivityTimeFirst),
    MessageRoutes::plainGet(kTaskMsgActivityTimeMore),
    MessageRoutes::plainGet(kTaskMsgActivityListFirst),
    MessageRoutes::plainGet(kTaskMsgActivityListMore),
    MessageRoutes::plainGet(kTaskMsgActivityDetail),
    MessageRoutes::plainGet(kTaskMsgActivityResultCategories),
    MessageRoutes::plainGet(kTaskMsgActivityUsers),
    MessageRoutes::plainGet(kTaskMsgActivityBroadcast215),
    MessageRoutes::plainGet(kTaskMsgActivityResultUsers),
    MessageRoutes::plainGet(kTaskMsgActivityPlayers),
    MessageRoutes::plainGet(kTaskMsgActivityPlayersMore),
    MessageRoutes::plainGet(kTaskMsgActivityPostsNewest),
    MessageRoutes::plainGet(kTaskMsgActivityPostsOlder),
    MessageRoutes::plainGet(kTaskMsgActivityRealtimeList),
    MessageRoutes::plainGet(kTaskMsgActivityMemberPosts),
    MessageRoutes::plainGet(kTaskMsgPostWallPage),
    MessageRoutes::plainGet(kTaskMsgActivityFirstPage),
    MessageRoutes::plainGet(kTaskMsgActivitySupportersMore),
    MessageRoutes::plainGet(kTaskMsgActivityRealtimeState),
    MessageRoutes::plainGet(kTaskMsgActivityInformation),
    // activity web pages
    MessageRoutes::plainGet(kTaskMsgActivityWebOther),
    MessageRoutes::plainGet(kTaskMsgActivityWebPagePost),
    MessageRoutes::plainGet(kTaskMsgActivityWebResultPage),
    MessageRoutes::plainGet(kTaskMsgEventStationsFirst),
    MessageRoutes::plainGet(kTaskMsgEventStationsMore),
    MessageRoutes::plainGet(kTaskMsgMySpaceWord),
    MessageRoutes::plainGet(kTaskMsgCampusBalloon),
    // credits store
    MessageRoutes::plainGet(kTaskMsgCreditsInformation),
    MessageRoutes::plainGet(kTaskMsgHonoraryStore502),
    MessageRoutes::plainGet(kTaskMsgHonoraryStore503),
    MessageRoutes::plainGet(kTaskMsgHonoraryCanBuy),
    MessageRoutes::plainGet(kTaskMsgTitleStoreNotHave),
    MessageRoutes::plainGet(kTaskMsgItemStoreNotHave),
    MessageRoutes::plainGet(kTaskMsgAllItemStore),
    MessageRoutes::plainGet(kTaskMsgGiftsReceivedMore),
    MessageRoutes::plainGet(kTaskMsgGiftTypes),
    MessageRoutes::plainGet(kTaskMsgGiftStoreFirst),
    MessageRoutes::plainGet(kTaskMsgGiftStoreOfType),
    MessageRoutes::plainGet(kTaskMsgCreditsTitles),
    MessageRoutes::plainGet(kTaskMsgEmoticonGoods),
    MessageRoutes::plainGet(kTaskMsgRiceAndScissors),
    // duels, ball matchmaking, rankings, fun tests, photo contests
    MessageRoutes::plainGet(kTaskMsgDuelPosts),
    MessageRoutes::plainGet(kTaskMsgDuelFirstPage),
    MessageRoutes::plainGet(kTaskMsgDuelOlderPage),
    MessageRoutes::plainGet(kTaskMsgRanking),
    MessageRoutes::plainGet(kTaskMsgRankingMore),
    MessageRoutes::plainGet(kTaskMsgThrowButton),
    MessageRoutes::plainGet(kTaskMsgVersionCheck90),
    MessageRoutes::plainGet(kTaskMsgVersionCheck91),
    MessageRoutes::plainGet(kTaskMsgVersionCheck582),
    MessageRoutes::plainGet(kTaskMsgVersionCheck583),
    MessageRoutes::plainGet(kTaskMsgFunTests),
    MessageRoutes::plainGet(kTaskMsgFunTestsFrame),
    MessageRoutes::plainGet(kTaskMsgFunTestsMore),
    MessageRoutes::plainGet(kTaskMsgPhotoContestFirst),
    MessageRoutes::plainGet(kTaskMsgBeautyContest),
    MessageRoutes::plainGet(kTaskMsgPictureFirstPage),
    MessageRoutes::plainGet(kTaskMsgPictureNextPage),
    // theater
    MessageRoutes::plainGet(kTaskMsgHotChannels),
    MessageRoutes::plainGet(kTaskMsgChannels430),
    MessageRoutes::plainGet(kTaskMsgChannels431),
    MessageRoutes::plainGet(kTaskMsgMyChannels),
    MessageRoutes::plainGet(kTaskMsgChannelMembers),
    MessageRoutes::plainGet(kTaskMsgVideos),
    MessageRoutes::plainGet(kTaskMsgChannelSchedule),
    // news and trending posts
    MessageRoutes::plainGet(kTaskMsgMainPageFirst),
    MessageRoutes::plainGet(kTaskMsgActivityInformationAnswer),
    MessageRoutes::plainGet(kTaskMsgNewsHead),
    MessageRoutes::plainGet(kTaskMsgNewsChannelsFirst),
    MessageRoutes::plainGet(kTaskMsgNewsChannelsMore),
    MessageRoutes::plainGet(kTaskMsgNewsSchoolsFirst),
    MessageRoutes::plainGet(kTaskMsgNewsSchoolsMore),
    MessageRoutes::plainGet(kTaskMsgNewsSettings),
    // timetable and class
    MessageRoutes::plainGet(kTaskMsgTimetable),
    MessageRoutes::plainGet(kTaskMsgClassGroupPosts),
    MessageRoutes::plainGet(kTaskMsgClassGroupPostsMore),
    MessageRoutes::plainGet(kTaskMsgClass368),
    // campus services
    MessageRoutes::plainGet(kTaskMsgPartTimeJobsFirst),
    MessageRoutes::plainGet(kTaskMsgPartTimeJobsOlder),
    MessageRoutes::plainGet(kTaskMsgPartTimeOffer),
    MessageRoutes::plainGet(kTaskMsgAppMarketUser),
});

const bool kCoreRoutesRegistered = MessageRoutes::add({
    // the engine and the outbox
    MessageRoutes::table(kTaskMsgCancelGet, [](int, const base::Value& arg) {
      if (arg.isString()) RequestEngineCalls::cancelRequest(arg.string(), "GET");
      return base::Value();
    }),
    MessageRoutes::table(kTaskMsgPostRequest, [](int type, const base::Value& arg) {
      RequestEngineCalls::postRequest(arg, type);
      return base::Value();
    }),
    MessageRoutes::table(kTaskMsgSynAfterForURL, [](int, const base::Value& arg) {
      return RequestEngineCalls::searchSynAfterWithURL(arg);
    }),
    MessageRoutes::table(kTaskMsgResendTask, [](int, const base::Value& arg) {
      // Every sender builds [task key, refresh type]; anything else does nothing.
      if (arg.isArray() && arg.count() == 2 && arg[0].isString()) {
        RequestEngineCalls::resendTaskByTaskId(arg[0].string(), arg[1].intValue());
      }
      return base::Value();
    }),
    // the app went to the background: pictures kept in memory are dropped
    MessageRoutes::table(kTaskMsgEnteredBackground, [](int, const base::Value&) {
      net::ImageCache::shared()->clearMemory();
      return base::Value();
    }),
    MessageRoutes::ignored(kTaskMsgIgnored700470),
    MessageRoutes::ignored(kTaskMsgIgnored700579),
    // results passed straight back to the screens
    MessageRoutes::rebroadcast(kTaskMsgPickerSchoolChosen),
    MessageRoutes::rebroadcast(kTaskMsgSchoolSearchChosen),
    MessageRoutes::rebroadcast(kTaskMsgSchoolRebroadcast),
    // table writes that change a local table once the server accepted them
    MessageRoutes::handler<PutResourceHandler>(kTaskMsgFriendAlias, [](int type, const base::Value& arg) {
      const std::string alias = arg["alias"].stringValue();
      auto handler = base::make<PutResourceHandler>();
      handler->initWithTableName(
          "_friends",
          base::Value::dictionary({{"_friends_user", currentUser()}, {"_friends_id", arg["id"]}}),
          base::Value::dictionary({{"_friends_alias", alias},
                                   {"_friends_pinyin", MiscExtension::mixedPinyin(alias)}}),
          kTaskMsgFriendsRefresh,
          ApiURL::user("/friend/alias/%@/%@", {arg["id"].stringValue(), arg["friend"].stringValue()}));
      handler->handleCommonResource(arg, type);
    }),
    MessageRoutes::handler<UpdateResourceHandler>(kTaskMsgUpdateResource, [](int type, const base::Value& arg) {
      if (!arg.isArray() || arg.count() < 2) return;
      auto handler = base::make<UpdateResourceHandler>();
      handler->initWithTableName("", base::Value(), base::Value(), type, arg[0].stringValue());
      handler->handleCommonResource(arg[1], type);
    }),
    MessageRoutes::handler<UpdateResourceHandler>(kTaskMsgUploadComponentUsage, [](int type, const base::Value& arg) {
      auto handler = base::make<UpdateResourceHandler>();
      handler->initWithTableName("", base::Value(), base::Value(), 0, ApiURL::user("/campus/layout"));
      handler->handleCommonResource(arg, type);
    }),
    MessageRoutes::handler<UpdateResourceHandler>(kTaskMsgUpdateActivityResult, [](int type, const base::Value& arg) {
      auto handler = base::make<UpdateResourceHandler>();
      handler->initWithTableName(
          "_activity_user", base::Value(), arg, kTaskMsgActivityResultStored,
          ApiURL::user("/campus/activity/%@/%@/%@/result",
                       {arg["activity_id"].stringValue(), arg["catagory_id"].stringValue(),
                        arg["id"].stringValue()}));
      handler->handleCommonResource(arg, type);
    }),
    MessageRoutes::handler<UpdateChannelHandler>(kTaskMsgUpdateChannel, [](int type, const base::Value& arg) {
      auto channel = arg.objectAs<DMChannel>();
      if (!channel) return;
      auto handler = base::make<UpdateChannelHandler>();
      handler->initWithTableName("_channel",
                                 base::Value::dictionary({{"_channel_id", channel->channel_id}}),
                                 DMChannel::updateChangeDic(*channel), kTaskMsgChannelUpdated,
                                 ApiURL::user("/movie/channel/%@", {channel->channel_id}));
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
    theater(kTaskMsgReadMyChannels, [](TheaterDAO& dao, int, const base::Value&) { return dao.searchChannelListWithUserID(currentUser()); }),
    theater(kTaskMsgSaveSchedule, [](TheaterDAO& dao, int type, const base::Value& arg) {
      dao.saveScheduleList(arg.valueForKeyPath("scheduleList.list"), type,
                           arg.valueForKeyPath("scheduleList.channel_id").stringValue(), true);
      return base::Value();
    }),
    theater(kTaskMsgReadScheduleAsync, [](TheaterDAO& dao, int type, const base::Value& arg) { dao.searchScheduleListWithChannelID(arg.stringValue(), type); return base::Value(); }),
    theater(kTaskMsgReadSchedule, [](TheaterDAO& dao, int, const base::Value& arg) { return dao.searchScheduleListWithChannelID(arg.stringValue()); }),
    theater(kTaskMsgScheduleReply, [](TheaterDAO& dao, int, const base::Value& arg) {
      if (arg["schedule"].isPresent()) {
        dao.saveScheduleList(base::Value::array({arg["schedule"]}), kTaskMsgScheduleSaved,
                             lastPathSegment(arg["VxUploadModule_url"].stringValue()), false);
      }
      return base::Value();
    }),
    theater(kTaskMsgSaveVideos, [](TheaterDAO& dao, int type, const base::Value& arg) { dao.saveVideoList(arg.valueForKeyPath("videoList.list"), type); return base::Value(); }),
    theater(kTaskMsgReadVideos, [](TheaterDAO& dao, int type, const base::Value& arg) { dao.searchVideoListWithUserID(arg.stringValue(), type); return base::Value(); }),
});

// The dispatcher's own methods: the account, students and the school directory.
using Self = CampusMessageHandle;
Row own(int type, void (Self::*method)(const base::Value&, int)) {
  return MessageRoutes::own(type, [method](Self& self, int t, const base::Value& arg) {
    (self.*method)(arg, t);
    return base::Value();
  });
}

const bool kOwnRoutesRegistered = MessageRoutes::add({
    own(kTaskMsgSaveLogin, &Self::handTaskSaveLogin),
    own(kTaskMsgSaveOutsideLogin, &Self::handTaskSaveLogin),
    own(kTaskMsgReadLastAccount, &Self::handTaskMsgGetAcountFromDB),
    own(kTaskMsgReadAccountByMobile, &Self::handTaskMsgGetAcountFromDBByMobileAnd),
    own(kTaskMsgAutoLoginOff, &Self::handleTaskMsgUpdateAccount),
    MessageRoutes::own(kTaskMsgReadStudentAsync, [](Self& self, int type, const base::Value& arg) {
      return self.handTaskMsgGetStudentFromDBById(arg, type, false);
    }),
    MessageRoutes::own(kTaskMsgReadStudent, [](Self& self, int type, const base::Value& arg) {
      return self.handTaskMsgGetStudentFromDBById(arg, type, true);
    }),
    MessageRoutes::own(kTaskMsgSaveOwnStudentProfile, [](Self& self, int type, const base::Value& arg) {
      self.handTaskMsgSaveStudentProfile(arg, type, true);
      return base::Value();
    }),
    MessageRoutes::own(kTaskMsgSaveStudentProfile, [](Self& self, int type, const base::Value& arg) {
      self.handTaskMsgSaveStudentProfile(arg, type, false);
      return base::Value();
    }),
    own(kTaskMsgSaveProvinces, &Self::handTaskMsgTaskMsgSaveProvince),
    own(kTaskMsgReadProvinces, &Self::handTaskMsgGetProvinceFromDB),
    MessageRoutes::own(kTaskMsgProvinceOfCity, [](Self& self, int type, const base::Value& arg) {
      return self.handTaskMsgSyncGetProvinceByCityfromDB(arg, type);
    }),
    own(kTaskMsgSaveCities, &Self::handTaskMsgSaveCity),
    own(kTaskMsgReadCities, &Self::handTaskTaskMsgGetCityfromDB),
    own(kTaskMsgSaveColleges, &Self::handTaskMsgTaskMsgSaveCollege),
    own(kTaskMsgReadCollegesOfProvince, &Self::handTaskTaskMsgGetCollegefromDB),
    own(kTaskMsgReadCollegesOfCity, &Self::handTaskMsgGetCollegeByCityIdfromDB),
    own(kTaskMsgReadMidCollegesOfCity, &Self::handTaskTaskMsgGetMidCollegefromDB),
    own(kTaskMsgReadMidCollegesOfProvince, &Self::handTaskTaskMsgGetMidCollegefromDBViaProvinceId),
    own(kTaskMsgReadHighSchoolsOfCity, &Self::handTaskTaskMsgGetHighSchoolfromDB),
    own(kTaskMsgReadHighSchoolsOfProvince, &Self::handTaskTaskMsgGetHighSchoolfromDBViaId),
    own(kTaskMsgSaveDepartments, &Self::handTaskMsgSaveDepartment),
    own(kTaskMsgReadDepartments, &Self::handTaskMsgGetDepartmentfromDB),
});

// The id a read is keyed by, as text ("" for nil).
std::string idText(const base::Value& id) { return id.isPresent() ? id.stringValue() : std::string(); }

// Each element of a directory list copied, with `added` (keys of the reply) on top.
base::Value withKeys(const base::Value& list, const base::Value& reply,
                     std::initializer_list<std::pair<const char*, const char*>> added) {
  base::Value rows = base::Value::array();
  for (const base::Value& element : *list.arrayRef()) {
    base::Value row = element.isDictionary() ? element.copy() : base::Value::dictionary();
    for (const auto& [key, from] : added) row.set(key, reply[from]);
    rows.append(row);
  }
  return rows;
}

}  // namespace

std::set<int> CampusMessageHandle::plainGetTypes() {
  std::set<int> types;
  for (const auto& row : MessageRoutes::rows()) {
    if (row.kind == MessageRoutes::Kind::PlainGet) types.insert(row.type);
  }
  return types;
}

bool CampusMessageHandle::isPlainGetType(int type) {
  const MessageRoutes::Row* row = MessageRoutes::find(type);
  return row && row->kind == MessageRoutes::Kind::PlainGet;
}

base::Value CampusMessageHandle::customHandleMessage(int type, base::Value arg, TaskHook hook) {
  const MessageRoutes::Row* row = MessageRoutes::find(type);
  if (!row) return {};  // no row: no request, no broadcast
  if (row->kind == MessageRoutes::Kind::Rebroadcast) {
    sendMessageToControllers(type, 0, std::move(arg));
    return {};
  }
  if (row->kind == MessageRoutes::Kind::Own) return row->own ? row->own(*this, type, arg) : base::Value();
  return row->action ? row->action(type, arg, hook) : base::Value();
}

// ---- accounts ----

void CampusMessageHandle::handTaskSaveLogin(const base::Value& reply, int type) {
  const base::Value user = reply["user"];
  if (user.isDictionary()) {
    auto account = base::make<DMAccount>();
    account->convertFromDic(user);  // keeps the password the login was made with
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    RequestEngineCalls::setLogin(account->userMobile);
  }
  base::make<LoginHandle>()->saveAcount(reply, type);
}

void CampusMessageHandle::handTaskMsgGetAcountFromDBByMobileAnd(const base::Value&, int type) {
  sendMessageToControllers(type, 0, base::Value());
}

void CampusMessageHandle::handTaskMsgGetAcountFromDB(const base::Value&, int type) {
  std::make_shared<AccountDAO>()->searchLastAccount(type);
}

void CampusMessageHandle::handleTaskMsgUpdateAccount(const base::Value& account, int type) {
  auto record = account.objectAs<DMAccount>();
  const std::string userId = record ? record->userID : idText(account["userID"]);
  std::make_shared<AccountDAO>()->updateByPrimeKeyValue(
      base::Value::dictionary({{"_account_isAutoLogin", "no"}}), base::Value(userId), type, false);
}

// ---- students ----

void CampusMessageHandle::handTaskMsgSaveStudentProfile(const base::Value& reply, int type, bool flag) {
  const base::Value student = reply["student"];
  if (student.isDictionary() && flag) {
    auto record = base::make<DMStudent>();
    record->convertFromDic(student);
    auto session = CampusSingleton::sharedInstance();
    const std::string me = session->currentUserID();
    if (record->user_id == me) {
      session->setStudent(student);
      std::make_shared<AccountDAO>()->updateByPrimeKeyValue(
          base::Value::dictionary({{"_account_isAutoLogin", "yes"},
                                   {"_account_loginTime", base::format("%f", base::Clock::now())}}),
          base::Value(me), 0, false);
      base::NotificationCenter::defaultCenter().post("NotificationProfileUpdated");
    }
    // Queued before the row: screens hear that the profile is being saved first.
    sendMessageToControllers(kTaskMsgOwnProfileSaving, 0, base::Value());
  }
  // A reply without a profile writes nothing and still reports the save.
  std::make_shared<StudentDAO>()->save(student.isDictionary() ? student : base::Value::array(), type,
                                       false);
}

base::Value CampusMessageHandle::handTaskMsgGetStudentFromDBById(const base::Value& userId, int type,
                                                                 bool wait) {
  return std::make_shared<StudentDAO>()->searchStudentWithRelations(
      idText(userId), CampusSingleton::sharedInstance()->currentUserID(), type, wait);
}

// ---- the school directory ----

void CampusMessageHandle::handTaskMsgTaskMsgSaveProvince(const base::Value& reply, int type) {
  const base::Value list = reply["provinces"]["provinces"];
  if (!list.isArray()) return;
  std::make_shared<ProvinceDAO>()->save(list, type, false);
}

void CampusMessageHandle::handTaskMsgGetProvinceFromDB(const base::Value&, int type) {
  std::make_shared<ProvinceDAO>()->searchProvincewithType(type, false);
}

base::Value CampusMessageHandle::handTaskMsgSyncGetProvinceByCityfromDB(const base::Value& cityId,
                                                                        int type) {
  return std::make_shared<CityDAO>()->searchProvinceIdByCitywithCity(idText(cityId), type, true);
}

void CampusMessageHandle::handTaskMsgSaveCity(const base::Value& reply, int type) {
  const base::Value list = reply["citys"]["cities"];
  if (list.count() == 0 || !list.isArray()) return;
  std::make_shared<CityDAO>()->save(withKeys(list, reply, {{"city_provinceId", "_city_city_provinceId"}}),
                                    type, false);
}

void CampusMessageHandle::handTaskTaskMsgGetCityfromDB(const base::Value& provinceId, int type) {
  std::make_shared<CityDAO>()->searchCityByProvinceId(idText(provinceId), type, false);
}

void CampusMessageHandle::handTaskMsgTaskMsgSaveCollege(const base::Value& reply, int type) {
  const base::Value list = reply["schools"]["schools"];
  if (list.count() == 0 || !list.isArray()) return;
  std::make_shared<CollegeDAO>()->save(
      withKeys(list, reply, {{"college_provinceId", "_college_college_provinceId"}, {"type", "_college_type"}}),
      type, false);
}

void CampusMessageHandle::handTaskTaskMsgGetCollegefromDB(const base::Value& provinceId, int type) {
  std::make_shared<CollegeDAO>()->searchCollegeByProvinceId(idText(provinceId), type, false);
}

void CampusMessageHandle::handTaskMsgGetCollegeByCityIdfromDB(const base::Value& cityId, int type) {
  std::make_shared<CollegeDAO>()->searchCollegeByCityId(idText(cityId), type, false);
}

void CampusMessageHandle::handTaskTaskMsgGetMidCollegefromDB(const base::Value& cityId, int type) {
  std::make_shared<CollegeDAO>()->searchMidCollegeByProvinceId(idText(cityId), type, false);
}

void CampusMessageHandle::handTaskTaskMsgGetMidCollegefromDBViaProvinceId(const base::Value& provinceId,
                                                                          int type) {
  std::make_shared<CollegeDAO>()->searchMidCollegeByTheId(idText(provinceId), type, false);
}

void CampusMessageHandle::handTaskTaskMsgGetHighSchoolfromDB(const base::Value& cityId, int type) {
  std::make_shared<CollegeDAO>()->searchHighSchoolByProvinceId(idText(cityId), type, false);
}

void CampusMessageHandle::handTaskTaskMsgGetHighSchoolfromDBViaId(const base::Value& provinceId,
                                                                  int type) {
  std::make_shared<CollegeDAO>()->searchHighSchoolByTheId(idText(provinceId), type, false);
}

void CampusMessageHandle::handTaskMsgSaveDepartment(const base::Value& reply, int type) {
  const base::Value list = reply["campusDepartments"]["departments"];
  if (!list.isArray()) return;
  std::make_shared<DepartmentDAO>()->save(list, type, false);
}

void CampusMessageHandle::handTaskMsgGetDepartmentfromDB(const base::Value& schoolId, int type) {
  std::make_shared<DepartmentDAO>()->searchDepartmentByCollege(idText(schoolId), type, false);
}
