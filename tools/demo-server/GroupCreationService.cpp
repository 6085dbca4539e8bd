#include "tools/demo-server/GroupCreationService.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "tools/demo-server/GroupService.h"

namespace demo {

namespace {

// ".png" or ".jpg" by the bytes' signature; "" for anything else.
std::string pictureSuffix(const std::string& bytes) {
  if (bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return ".png";
  if (bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8 &&
      static_cast<unsigned char>(bytes[2]) == 0xFF)
    return ".jpg";
  return {};
}

bool blank(const std::string& text) { return base::trimWhitespace(text).empty(); }

}  // namespace

const std::vector<std::string>& GroupCreationService::forbiddenWords() {
  static const std::vector<std::string> words{"赌博", "代考", "发票", "枪支"};
  return words;
}

GroupCreationService::GroupCreationService(GroupService& groups, HasMobile hasMobile)
    : groups_(groups), hasMobile_(std::move(hasMobile)) {}

void GroupCreationService::install(const Route& api, const Route& download) {
  using Params = DemoServer::Params;
  api("POST", "/{uid}/enterprise/1/group", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? create(r) : DemoReply::statusOnly("403");
  });
  download("GET", std::string(kLogoFolder) + "{name}",
           [this](const RecordedRequest&, const Params& p) { return logo(p.at("name")); });
}

std::string GroupCreationService::refusal(const std::string& userId, const base::Value& json, std::string* word) const {
  if (!json.isDictionary() || blank(json["name"].stringValue())) return "400";
  if (!hasMobile_ || !hasMobile_(userId)) return "109";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = founded_.find(userId);
    if (it != founded_.end() && it->second >= kMaxFounded) return "102";
  }
  for (const auto& forbidden : forbiddenWords()) {
    for (const char* key : {"name", "description"}) {
      if (json[key].stringValue().find(forbidden) != std::string::npos) {
        if (word) *word = forbidden;
        return "1002";
      }
    }
  }
  return {};
}

DemoReply GroupCreationService::create(const RecordedRequest& r) {
  const RecordedPart* jsonPart = r.part("json");
  const base::Value json = jsonPart ? base::Json::parse(jsonPart->content) : base::Value();
  std::string word;
  const std::string refused = refusal(r.user, json, &word);
  if (refused == "1002") {
    return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", refused}, {"response", word}})));
  }
  if (!refused.empty()) return DemoReply::statusOnly(refused);

  std::string logoPath = kDefaultLogo;
  const RecordedPart* file = r.part("file");
  const std::string suffix = file ? pictureSuffix(file->content) : std::string();
  if (!suffix.empty()) {
    const std::string kept = logos_.add(r.user, suffix.substr(1), file->content);
    if (!kept.empty()) logoPath = kept;
  }
  base::Value group = groups_.foundGroup(r.user, json, logoPath);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++founded_[r.user];
  }
  // An organisation is reviewed (its record says so); of the interest groups, a private one.
  if (group["verify"].intValue() == 0) group.set("verify", base::Value(group["type"].stringValue() == "2" ? 1 : 0));
  return DemoReply::ok(base::Value::dictionary({{"group", group}}));
}

DemoReply GroupCreationService::logo(const std::string& name) const {
  const std::optional<std::string> bytes = logos_.bytes(std::string(kLogoFolder) + name);
  if (!bytes) return DemoReply::text(404, "");
  DemoReply reply = DemoReply::text(200, *bytes);
  reply.contentType = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? "image/png" : "image/jpeg";
  return reply;
}

}  // namespace demo
