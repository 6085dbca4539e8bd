/*
 * Sends the user's answer about a group notice and keeps that notice's row in step with the
 * outcome. The route puts both ids into the URL and hands the remaining fields to
 * handleCommonResource as the body. The notice id ends the path, so the outcome steps can recover
 * it from the result's URL without relying on noticeId_.
 */
#include "TabrinData/MessageHandle/ResourceHandle/GroupResponseHandler.h"

#include "Platform/Base/StringUtil.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/GroupRequstHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(GroupResponseHandler, ResourceHandler)

namespace {

// Cuts the query and fragment before taking the last path part:
// ".../group/12/response-invite/34?x=1" gives "34". Both answer paths must therefore keep the
// notice id last.
std::string noticeOfResult(const base::Value& result) {
  const std::string url = result["VxUploadModule_url"].stringValue();
  return base::lastPathComponent(url.substr(0, url.find_first_of("?#")));
}

}  // namespace

GroupResponseHandler::GroupResponseHandler() : dao(std::make_shared<BaseDAO>("_group_notice")) { setCommand("PUT"); }

GroupResponseHandler::~GroupResponseHandler() = default;

// answerPath is virtual and is called here, not in the constructor, where a subclass's override
// would not yet apply.
void GroupResponseHandler::initWithGroupId(const std::string& groupId, const std::string& noticeId) {
  noticeId_ = noticeId;
  setUrl(ApiURL::user(answerPath(), {groupId, noticeId}));
}

void GroupResponseHandler::setNoticeStatus(const std::string& noticeId, const char* status) {
  dao->update("UPDATE _group_notice SET _group_notice_status = :status WHERE _group_notice_id = :id",
              base::Value::dictionary({{"status", status}, {"id", noticeId}}), kTaskMsgGroupNoticePushSaved, false);
}

void GroupResponseHandler::deleteNotice(const std::string& noticeId) {
  dao->update("DELETE FROM _group_notice WHERE _group_notice_id = :id", base::Value::dictionary({{"id", noticeId}}),
              kTaskMsgGroupNoticePushSaved, false);
}

// Uses the id kept by initWithGroupId, so that call has to come first.
void GroupResponseHandler::saveToDataBase(const base::Value&, int) { setNoticeStatus(noticeId_, "1"); }

base::Value GroupResponseHandler::generateJson(const base::Value& resource) { return RequestBody::jsonText(resource); }

void GroupResponseHandler::sentTaskSuccessed(const base::Value& result, int) { deleteNotice(noticeOfResult(result)); }

bool GroupResponseHandler::isDefinitiveRefusal(int httpCode) {
  // For example, 403 and 404 are final, while 429, 500 and a code of 0 leave the notice open for
  // another try.
  return httpCode >= 400 && httpCode < 500 && httpCode != 401 && httpCode != 408 && httpCode != 429;
}

void GroupResponseHandler::sentTaskFailedwithData(const base::Value& result, int) {
  const std::string noticeId = noticeOfResult(result);
  if (isDefinitiveRefusal(result["VxUploadModule_httpcode"].intValue())) {
    deleteNotice(noticeId);
  } else {
    setNoticeStatus(noticeId, "0");
  }
}

// ---- routes ----

namespace {

// {"groupId", "noticeId", ...}: the two ids name the path, the rest is the answer.
template <class H>
MessageRoutes::Row answer(int type) {
  // One template serves both kinds of answer; H decides which path initWithGroupId builds.
  return MessageRoutes::handler<H>(type, [](int t, const base::Value& arg) {
    auto handler = base::make<H>();
    handler->initWithGroupId(arg["groupId"].stringValue(), arg["noticeId"].stringValue());
    // The ids have already been used for the URL, so the JSON body carries just the remaining
    // fields.
    base::Value rest = arg;
    if (rest.isDictionary()) {
      rest.removeKey("groupId");
      rest.removeKey("noticeId");
    }
    handler->handleCommonResource(rest, t);
  });
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    answer<GroupResponseHandler>(kTaskMsgAnswerGroupInvitation),
    answer<GroupRequstHandler>(kTaskMsgAnswerJoinRequest),
}));

}  // namespace
