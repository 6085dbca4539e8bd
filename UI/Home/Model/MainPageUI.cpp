#include "UI/Home/Model/MainPageUI.h"

#include <utility>

BASE_REGISTER_CLASS(MainPageUI, base::Object)

namespace {

// The properties by their keys.
constexpr std::pair<const char*, base::Value MainPageUI::*> kKeys[] = {
    {"text", &MainPageUI::text},
    {"numberOfLine", &MainPageUI::numberOfLine},
    {"imgURL", &MainPageUI::imgURL},
    {"imgHeight", &MainPageUI::imgHeight},
    {"imgWidth", &MainPageUI::imgWidth},
};

}  // namespace

std::shared_ptr<MainPageUI> MainPageUI::initFromDic(const base::Value& dic) {
  auto record = base::make<MainPageUI>();
  for (const auto& [key, member] : kKeys) {
    const base::Value value = dic[key];
    // Texts are copied, as the record's text properties copy what they are given.
    if (!value.isNil()) (*record).*member = value.copy();
  }
  return record;
}

base::Value MainPageUI::convertToDic() const {
  base::Value dic = base::Value::dictionary();
  for (const auto& [key, member] : kKeys) {
    if (!(this->*member).isNil()) dic.set(key, this->*member);
  }
  return dic;
}
