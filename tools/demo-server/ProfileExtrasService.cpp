#include "tools/demo-server/ProfileExtrasService.h"

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"

namespace demo {

ProfileExtrasService::ProfileExtrasService(const std::string& groupsFile, UpdateStudent updateStudent)
    : updateStudent_(std::move(updateStudent)) {
  const auto text = base::FileUtil::readText(groupsFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  auto entered = seed["entered"].dictionaryRef();
  if (!entered) return;
  for (const auto& [user, groups] : entered->entries()) {
    if (groups.isArray()) groupsByUser_[user] = groups.copy();
  }
}

void ProfileExtrasService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("PUT", "/{uid}/campus/student/audio", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? uploadAudio(r) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/enterprise/1/group/{user}/enter", [this](const RecordedRequest& r, const Params& p) {
    return enteredGroups(r, p.at("user"));
  });
}

DemoReply ProfileExtrasService::uploadAudio(const RecordedRequest& r) {
  const RecordedPart* file = r.part("file");
  // An AMR clip starts with its magic line; anything else is not a voice introduction.
  if (!file || file->content.rfind("#!AMR\n", 0) != 0) return DemoReply::statusOnly("6");
  const std::string url = clips_.add(r.user, "amr", file->content);
  if (url.empty()) return DemoReply::statusOnly("500");
  const base::Value student = updateStudent_ ? updateStudent_(r.user, "audio_url", base::Value(url)) : base::Value();
  if (!student.isDictionary()) return DemoReply::statusOnly("404");
  return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", base::Value("0")}, {"student", student}})));
}

DemoReply ProfileExtrasService::enteredGroups(const RecordedRequest& r, const std::string& user) const {
  const long long limit = base::Value(r.queryValue("limit")).longLongValue();
  base::Value list = base::Value::array();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = groupsByUser_.find(user);
    if (it != groupsByUser_.end()) {
      for (std::size_t i = 0; i < it->second.count() && (limit <= 0 || static_cast<long long>(i) < limit); ++i)
        list.append(it->second[i]);
    }
  }
  return DemoReply::json(base::Json::write(base::Value::dictionary(
      {{"status", base::Value("0")}, {"groups", base::Value::dictionary({{"groups", list}})}})));
}

}  // namespace demo
