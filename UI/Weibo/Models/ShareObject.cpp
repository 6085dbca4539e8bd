#include "UI/Weibo/Models/ShareObject.h"

BASE_REGISTER_CLASS(ShareObject, base::Object)

std::string ShareObject::weiboText() const {
  if (shareText.empty()) return shareTitle;
  if (shareTitle.empty()) return shareText;
  return shareText + " " + shareTitle;
}
