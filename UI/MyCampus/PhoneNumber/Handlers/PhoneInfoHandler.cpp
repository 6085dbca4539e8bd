/*
 * Turns a page reply into stored rows, clearing the category first when the page is a refresh.
 */
#include "UI/MyCampus/PhoneNumber/Handlers/PhoneInfoHandler.h"

#include <optional>
#include <string>

#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/MyCampus/PhoneNumber/DAO/PhoneInfoDao.h"
#include "UI/MyCampus/PhoneNumber/Models/PhoneInfo.h"

BASE_REGISTER_CLASS(PhoneInfoHandler, ResourceHandler)

PhoneInfoHandler::PhoneInfoHandler() : phoneInfoDao_(std::make_shared<PhoneInfoDao>()) {}
PhoneInfoHandler::~PhoneInfoHandler() = default;

int PhoneInfoHandler::categoryOfReply(const base::Value& dic) {
  const std::optional<std::string> asked = requestQueryValue(dic, "type");
  // The request wins over the content: asked with type=2, the reply counts as category 2 whatever
  // its first entry says.
  if (asked) return base::Value(*asked).intValue();
  const base::Value rows = PhoneInfo::parseServerDictionary(dic);
  return rows.isArray() && rows.count() > 0 ? rows[0]["type"].intValue() : 0;
}

void PhoneInfoHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  const base::Value rows = PhoneInfo::parseServerDictionary(dic);
  // Leaving before the removal keeps the stored list when a newest page comes back empty.
  if (!rows.isArray() || rows.count() == 0) return;
  // Both run on the one database queue, so the removal comes first.
  if (refresh) {
    const int category = categoryOfReply(dic);
    // With category 0 there is nothing to aim the removal at, so the page is just saved.
    if (category != 0) phoneInfoDao_->deleteRowsOfType(category);
  }
  phoneInfoDao_->save(rows, type, false);
}
