#include "TabrinData/MessageHandle/ResourceHandle/ReBindHandler.h"

#include "Platform/Base/Format.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(ReBindHandler, ResourceHandler)

namespace {

// The session student's name or avatar, whether it is held as a dictionary or a record.
base::Value studentText(const base::Value& student, const char* key) {
  if (student.isDictionary()) return student[key];
  auto record = student.objectAs<DMStudent>();
  if (!record) return {};
  const std::string& text = std::string_view(key) == "name" ? record->name : record->avatar;
  return text.empty() ? base::Value() : base::Value(text);
}

}  // namespace

ReBindHandler::ReBindHandler() {
  setCommand("POST");
  setRefusesWithoutURL(true);
  setUrl(ApiURL::user("/campus/auth/rebind"));
}

base::Value ReBindHandler::generateJson(const base::Value& resource) {
  const base::Value student = campusSingleton->student();
  base::Value body = base::Value::dictionary();
  body.set("id", campusSingleton->currentUserID());
  body.set("name", studentText(student, "name"));
  body.set("avatar", studentText(student, "avatar"));
  body.set("code", resource[2]);
  body.set("mobile", resource[0]);
  body.set("password", resource[1]);
  return RequestBody::jsonText(body);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<ReBindHandler>(kTaskMsgReBindMobile),
}));

}  // namespace
