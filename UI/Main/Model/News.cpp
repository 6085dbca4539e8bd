#include "UI/Main/Model/News.h"

#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/RealTimeInfo.h"

BASE_REGISTER_CLASS(News, base::Object)

namespace {

constexpr int kLuckyNumberPart = 40;

}  // namespace

void News::PostRecord::fill() const {
  // The source goes first, so a source that reads this record again sees it filled.
  const auto source = std::move(source_);
  source_.reset();
  value_ = source->post(place_);
}

bool News::isSHowLuckyNumber() const {
  if (!novelSpaceDic.isDictionary()) return false;
  const base::Value info = novelSpaceDic["messageInfo"];
  if (!info.isDictionary()) return false;
  const base::Value flag = info["19"];
  return flag.isString() && flag.stringValue() == "true";
}

std::string News::getTheLuckyNumber() const {
  if (!novelSpaceDic.isDictionary()) return {};
  const base::Value content = novelSpaceDic["content"];
  const base::Value parts = content.isDictionary() ? content["content"] : base::Value();
  if (!parts.isArray()) return {};
  for (const base::Value& part : *parts.arrayRef()) {
    if (part.isDictionary() && part["type"].intValue() == kLuckyNumberPart) {
      return part["item"].stringValue();
    }
  }
  return {};
}
