// The plug-in of personal messages and friends (id 1, task types 100001-100050): plain GETs of
// the message lists, the saves of their replies, the store reads of messages and friends, and
// the outbox writes (deletes, read marks, sharing a post with friends). Its root hook saves a
// fetched page and asks for the next one of a paged list.
//
// The paging loops (100003, 100005, 100042) also stop on an empty page and on a page whose
// "before" cursor did not move, so a server that never says "all" cannot keep them going.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class PMExtension : public TabrinExtension {
 public:
  std::string extensionName() const override { return "PMExtension"; }
  int extensionID() const override { return 1; }
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;

  // Sends 100042 for the next older page of system messages.
  static void requestRecommandUserPMBefore();

  static constexpr const char* kShareFailedText = "分享给好友失败";
  static constexpr const char* kShareDoneText = "成功分享给好友";
};
