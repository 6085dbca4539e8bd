/*
 * Joins an item's text and title, adding no stray blank when either is empty, and packs a credit
 * record as a dictionary.
 */
#include "UI/Weibo/Models/ShareObject.h"

BASE_REGISTER_CLASS(ShareObject, base::Object)

std::string ShareObject::weiboText() const {
  if (shareText.empty()) return shareTitle;
  if (shareTitle.empty()) return shareText;
  return shareText + " " + shareTitle;
}

base::Value ShareInfo::value() const {
  return base::Value::dictionary(
      {{"message_id", base::Value(message_id)}, {"type", base::Value(type)}, {"share_value", base::Value(share_value)}});
}
