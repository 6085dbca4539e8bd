// DigFlow: digging one item from its detail page, the part the space post page and the school
// news page share. The page owns one, made with the dig's message type (700075 for a post,
// 700074 for a news item), the request path on the API base and the item's id:
//
//   digFlow_ = std::make_unique<DigFlow>(*this, kTaskMsgDigSpacePost,
//                                        ApiURL::user("/myspace/message/%@/dig?limit=4", {id}), id);
//   void actionDigPost() { digFlow_->actionDigPost(); }
//   bool handleMessage(int type, int result, base::Value arg) override {
//     if (digFlow_->handleMessage(type, result, arg)) return true;
//     ...
//   }
//
// A guest is asked to log in (700050) instead. The POST goes straight to the request engine, so
// leaving the page does not cancel it; while it is out, further taps send nothing. Only a result
// whose request path names this item is taken (another page's dig is left to that page). Status
// 0 with credits earned shows the dialog in the page's curalertView, titled "当前积分%d" with the
// total; 0 credits (dug before), 1, 19 and 97 are toasts; any other status and a reply without
// "creditMessage" show nothing. The page implements DigAlertViewDeleGate: "确定" and a choice come
// to it, and dismissView() closes the dialog.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"

class DetailBaseChildController;
class DigAlertViewDeleGate;

class DigFlow {
 public:
  static constexpr const char* kDugBeforeText = "亲，你已经挖过这个帖咯~";
  static constexpr const char* kFailedText = "操作执行失败";
  static constexpr const char* kGoneText = "该空间消息不存在或者已删除";
  static constexpr const char* kNotHomeText = "该空间消息不是首页消息";
  static constexpr const char* kTitleFormat = "当前积分%d";
  static constexpr int kStatusFailed = 1;
  static constexpr int kStatusGone = 19;
  static constexpr int kStatusNotHome = 97;
  static constexpr int kRecommendationLimit = 4;

  // The page must also be the DigAlertViewDeleGate the dialog talks to; both are held weakly.
  DigFlow(DetailBaseChildController& page, int messageType, std::string requestURL, std::string itemId);
  ~DigFlow();

  void actionDigPost();
  // Sends the POST unless one is out.
  void digMessage();
  // True when the result is this flow's (its type, its item); the flow then handles it.
  bool handleMessage(int type, int result, const base::Value& arg);
  // Builds and shows the dialog from the reply's "creditMessage" dictionary.
  void digMessageSuccessWithResult(const base::Value& creditMessage);
  // Closes the dialog the page shows and clears the slot.
  void dismissView();

  bool isDigging() const { return digging_; }
  int messageType() const { return messageType_; }
  const std::string& requestURL() const { return requestURL_; }

 private:
  std::weak_ptr<DetailBaseChildController> page_;
  std::weak_ptr<DigAlertViewDeleGate> delegate_;
  int messageType_;
  std::string requestURL_;
  std::string itemId_;
  bool digging_ = false;
};
