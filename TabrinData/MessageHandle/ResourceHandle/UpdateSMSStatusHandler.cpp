#include "TabrinData/MessageHandle/ResourceHandle/UpdateSMSStatusHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinCampusDatabase/DAO/FriendDAO.h"
#include "TabrinCampusDatabase/DAO/SMSStatusDAO.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(UpdateSMSStatusHandler, ResourceHandler)

namespace {

void markFriendRow(FriendDAO& dao, const base::Value& entryId, const char* status) {
  dao.updateByPrimeKeyValue(base::Value::dictionary({{"_friends_status", status}}), entryId,
                            UpdateSMSStatusHandler::kFriendsRefreshType, false);
}

}  // namespace

UpdateSMSStatusHandler::UpdateSMSStatusHandler() : dao(std::make_shared<FriendDAO>()) {
  setCommand("PUT");
  setRefusesWithoutURL(true);
}

UpdateSMSStatusHandler::~UpdateSMSStatusHandler() = default;

void UpdateSMSStatusHandler::setRemovalOf(const std::string& entryId, const std::string& friendUserId) {
  setUrl(ApiURL::user("/sms/%@/%@", {entryId, friendUserId}));
  setCommand("DELETE");
}

void UpdateSMSStatusHandler::generateDic(const base::Value&) {
  setResourceDic(base::Value::dictionary());
}

void UpdateSMSStatusHandler::saveToDataBase(const base::Value& resource, int) {
  const base::Value entryId = resource[0];
  if (!entryId.isPresent()) return;
  markFriendRow(*dao, entryId, "2");
}

base::Value UpdateSMSStatusHandler::generateJson(const base::Value&) { return base::Value(""); }

void UpdateSMSStatusHandler::sentTaskSuccessed(const base::Value& result, int) {
  const base::Value friendDic = result["friend"];
  if (!friendDic.isDictionary() || !friendDic["id"].isPresent()) return;
  dao->updateByPrimeKeyValue(friendDic, friendDic["id"], kFriendsRefreshType, false);
}

void UpdateSMSStatusHandler::sentTaskFailedwithData(const base::Value& result, int) {
  TLOG_TRACE("update sentTaskFailedwithData:%@", result);
  std::string url = result["VxUploadModule_url"].stringValue();
  const auto query = url.find('?');
  if (query != std::string::npos) url.resize(query);
  const std::vector<std::string> parts = base::split(url, "/");
  if (parts.size() < 2) return;
  markFriendRow(*dao, base::Value(parts[parts.size() - 2]), "202");
  showToast("发送失败");
}

base::Value UpdateSMSStatusHandler::searchStatus(const char* column, const std::string& value) {
  SMSStatusDAO smsStatus;
  const base::Value rows = smsStatus.search(
      base::Value::dictionary({{"_sms_status_current_user_id", campusSingleton->currentUserID()},
                               {column, value}}),
      0, true);
  auto list = rows.arrayRef();
  if (!list || list->empty()) return {};
  return list->lastObject()["_sms_status_accept"];
}

base::Value UpdateSMSStatusHandler::searchStatusByUserId(const std::string& userId) {
  return searchStatus("_sms_status_user_id", userId);
}

base::Value UpdateSMSStatusHandler::searchStatusByMobile(const std::string& mobile) {
  return searchStatus("_sms_status_mobile", mobile);
}

void UpdateSMSStatusHandler::saveToDataBaseFromPush(const base::Value& push, int type) {
  if (!push.isDictionary() || !push["mobile"].isPresent()) {
    TLOG_WARN("SMS state push without a mobile number dropped");
    return;
  }
  base::Value row = push.copy();
  row.set("current_user_id", campusSingleton->currentUserID());
  SMSStatusDAO().save(row, type, false);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<UpdateSMSStatusHandler>(kTaskMsgRemoveSmsStatus, [](int type, const base::Value& arg) {
      if (!arg.isArray() || arg.count() < 2) return;
      auto handler = base::make<UpdateSMSStatusHandler>();
      handler->setRemovalOf(arg[0].stringValue(), arg[1].stringValue());
      handler->handleCommonResource(arg, type);
    }),
    MessageRoutes::read<UpdateSMSStatusHandler>(kTaskMsgSmsStatusByMobile, [](int, const base::Value& arg) {
      return base::make<UpdateSMSStatusHandler>()->searchStatusByMobile(arg.stringValue());
    }),
    MessageRoutes::handler<UpdateSMSStatusHandler>(kTaskMsgSmsStatusPush, [](int, const base::Value& arg) {
      base::make<UpdateSMSStatusHandler>()->saveToDataBaseFromPush(arg, kTaskMsgSmsStatusPushSaved);
    }),
}));

}  // namespace
