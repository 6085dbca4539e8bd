/*
 * Builds a visitor from a server dictionary: the inherited conversion fills the user fields, and
 * the time is kept in text form when present.
 */
#include "UI/Space/Models/VisitorInfo.h"

BASE_REGISTER_CLASS(VisitorInfo, UserInfo)

VisitorInfo::VisitorInfo() = default;
VisitorInfo::~VisitorInfo() = default;

std::shared_ptr<VisitorInfo> VisitorInfo::initWithDictionary(const base::Value& dic) {
  auto visitor = base::make<VisitorInfo>();
  if (!dic.isDictionary()) return visitor;
  visitor->convertFromDictionary(dic);
  if (dic["time"].isPresent()) visitor->time = dic["time"].description();
  return visitor;
}
