/*
 * Builds messages from an integer type and an argument, and describes them as text together with
 * their result.
 */
#include "TabrinFoundation/TFMessage.h"

#include <cstdint>

#include "Platform/Base/Format.h"

BASE_REGISTER_CLASS(TFMessage, base::Object)

TFMessage::TFMessage(int taskMsg, base::Value argument)
    : taskMsg_(taskMsg), argument_(std::move(argument)) {}

std::shared_ptr<TFMessage> TFMessage::messageWithTaskMsg(int taskMsg, base::Value argument) {
  return base::make<TFMessage>(taskMsg, std::move(argument));
}

// The unsigned cast matches %x: type 26 prints as 0000001a and -1 as ffffffff.
std::string TFMessage::description() const {
  // The type as eight hexadecimal digits, negative types in their 32-bit form.
  return base::format("taskMsg:%08x, argument:%@, returnResult:%@",
                      static_cast<std::uint32_t>(taskMsg_), argument_, returnResult_);
}
