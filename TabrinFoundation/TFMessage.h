// One task message while the plug-ins look at it: the type and argument as the sender gave
// them, and the result a plug-in hands back to a synchronous sender.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class TFMessage : public base::Object {
  BASE_DECLARE_CLASS(TFMessage)

 public:
  explicit TFMessage(int taskMsg = 0, base::Value argument = {});
  static std::shared_ptr<TFMessage> messageWithTaskMsg(int taskMsg, base::Value argument);

  int taskMsg() const { return taskMsg_; }
  const base::Value& argument() const { return argument_; }
  const base::Value& returnResult() const { return returnResult_; }
  void setReturnResult(base::Value result) { returnResult_ = std::move(result); }

  // "taskMsg:%08x, argument:%@, returnResult:%@"
  std::string description() const override;

 private:
  const int taskMsg_;
  const base::Value argument_;
  base::Value returnResult_;
};
