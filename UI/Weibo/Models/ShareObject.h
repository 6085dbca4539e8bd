// What a post or news item offers for sharing: its id, kind, title, text, link and the one
// content item that represents it. Made afresh by the data source each time it is asked. An
// empty text or title is no text or title.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class ContentInfo;

class ShareObject : public base::Object {
  BASE_DECLARE_CLASS(ShareObject)

 public:
  bool isNews = false;
  // A post's message type, or a news item's category id.
  int shareMessageType = 0;
  std::string shareMessageID;
  std::string shareTitle;
  // A ready web link of the item, when the item is itself a shared web page.
  std::string shareLink;
  std::string shareText;
  std::shared_ptr<ContentInfo> attachment;

  // The text posted to outside services and WeChat: the text and the title, those present,
  // joined by one blank.
  std::string weiboText() const;
};

// The record of one share reported for credits (700623): the shared item's id, its kind (1 a
// post, 2 a news item) and the credit value of the target it went to.
struct ShareInfo {
  std::string message_id;
  int share_value = 0;
  int type = 1;

  // {"message_id", "type", "share_value"}, the form the session and the post task carry.
  base::Value value() const;
};
