// One share going to several outside services (WeiboPostTask), and one post waiting for its
// picture (WeiboPostItem). The manager keeps a task until each of its services has answered.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

namespace net {
class HttpRequest;
}

class WeiboPostTask : public base::Object {
  BASE_DECLARE_CLASS(WeiboPostTask)

 public:
  // The request in flight per weibo type (1 QQ, 2 Sina Weibo, 3 Renren; 0, 4, 5 unused). Held
  // weakly: the request's own callback holds the task until it answers.
  std::array<std::weak_ptr<net::HttpRequest>, 6> requests;
  int remainCount = 0;
  // Post the caller's text as it is (cut to the limit), without the signature and the link.
  bool ignoreSignText = false;
  // Carried for the caller; the manager does not read them.
  base::Value tabrinShareObject;
  std::string tabrinShareURL;
  int tabrinShareMessageType = 0;
  // The link put after the text instead of the service's configured short link.
  std::string shareHtmlURL;
  // {"message_id", "type", "share_value"}: reported for credits when the task ends with at
  // least one service that took the post; nil for none.
  base::Value shareInfo;
  // Whether any service took the post so far.
  bool anySucceeded = false;

  void setRequest(std::shared_ptr<net::HttpRequest> request, int weiboType);
  // Clears the type's slot and counts one service as answered.
  void markCompletedWithType(int weiboType, bool successfully);
};

class WeiboPostItem : public base::Object {
  BASE_DECLARE_CLASS(WeiboPostItem)

 public:
  int weiboType = 0;
  std::string text;
  std::string picURLString;
  std::shared_ptr<WeiboPostTask> postTask;
  // The id handed back to the caller and carried by the result notification.
  int requestID = 0;
  // An invitation: the text goes out unchanged (no signature, link or cut).
  bool plainText = false;
};
