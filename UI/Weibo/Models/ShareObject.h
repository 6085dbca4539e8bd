// What a post or news item offers to the share pad.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"

class ContentInfo;

class ShareObject : public base::Object {
  BASE_DECLARE_CLASS(ShareObject)

 public:
  bool isNews = false;
  int shareMessageType = 0;
  std::string shareMessageID;
  std::string shareTitle;
  std::string shareLink;
  std::string shareText;
  std::shared_ptr<ContentInfo> attachment;
};
