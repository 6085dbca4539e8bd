#include "TabrinData/DataModel/DMEmo.h"

#include "Platform/Base/Json.h"

BASE_REGISTER_CLASS(DMEmo, base::Object)

std::shared_ptr<DMEmo> DMEmo::initwithName(const std::string& name, const std::string& src) {
  auto emo = base::make<DMEmo>();
  emo->name = name;
  emo->src = src;
  return emo;
}

std::shared_ptr<DMEmo> DMEmo::initFromDic(const base::Value& dic) {
  return initwithName(dic["name"].stringValue(), dic["src"].stringValue());
}

std::vector<std::shared_ptr<DMEmo>> DMEmo::generateDMemoArray(const std::string& json) {
  std::vector<std::shared_ptr<DMEmo>> list;
  if (json.empty() || json == "[]") return list;  // most stored posts have none
  auto items = base::Json::parse(json).arrayRef();
  if (!items) return list;
  for (const auto& item : *items) list.push_back(initFromDic(item));
  return list;
}
