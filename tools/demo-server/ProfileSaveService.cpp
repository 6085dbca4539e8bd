#include "tools/demo-server/ProfileSaveService.h"

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"

namespace demo {

namespace {

// Every text inside a value, with the JSON texts of the buckets read as what they hold.
void collectTexts(const base::Value& value, std::vector<std::string>& out, int depth) {
  if (depth > 16) return;
  if (value.isString()) {
    out.push_back(value.string());
    return;
  }
  if (auto list = value.arrayRef()) {
    for (const auto& item : *list) collectTexts(item, out, depth + 1);
  } else if (auto entries = value.dictionaryRef()) {
    for (const auto& [key, item] : entries->entries()) collectTexts(item, out, depth + 1);
  }
}

}  // namespace

ProfileSaveService::ProfileSaveService(const std::string& wordsFile) {
  const auto text = base::FileUtil::readText(wordsFile);
  if (!text) return;
  if (auto list = base::Json::parse(*text)["words"].arrayRef()) {
    for (const auto& word : *list)
      if (word.isString() && !word.string().empty()) words_.push_back(word.string());
  }
}

base::Value ProfileSaveService::profileOf(const RecordedRequest& r) {
  const RecordedPart* part = r.part("json");
  const base::Value body = base::Json::parse(part ? part->content : r.sentBody());
  base::Value sent = body["json"].isDictionary() ? body["json"] : body;
  if (sent.isString()) sent = base::Json::parse(sent.stringValue());
  return sent.isDictionary() ? sent : base::Value();
}

std::string ProfileSaveService::refusedWordIn(const base::Value& profile) const {
  std::vector<std::string> texts;
  for (const char* key : {"name", "city_name"}) collectTexts(profile[key], texts, 0);
  for (const char* bucket : {"data", "fdata", "pdata"}) {
    const base::Value value = profile[bucket];
    collectTexts(value.isString() ? base::Json::parse(value.string()) : value, texts, 0);
  }
  for (const auto& word : words_)
    for (const auto& text : texts)
      if (text.find(word) != std::string::npos) return word;
  return "";
}

DemoServer::Handler ProfileSaveService::guard(DemoServer::Handler save) const {
  return [this, save = std::move(save)](const RecordedRequest& r, const DemoServer::Params& p) {
    // Only the own profile, as the save itself says.
    if (p.count("uid") && p.at("uid") != r.user) return save(r, p);
    const base::Value profile = profileOf(r);
    if (!profile.isDictionary()) return DemoReply::statusOnly("6");
    if (base::utf8ToUtf16(profile["name"].stringValue()).size() > kMaxNameLength) return DemoReply::statusOnly("6");
    const std::string word = refusedWordIn(profile);
    if (!word.empty()) {
      return DemoReply::json(base::Json::write(
          base::Value::dictionary({{"status", base::Value("1002")}, {"response", base::Value(word)}})));
    }
    return save(r, p);
  };
}

}  // namespace demo
