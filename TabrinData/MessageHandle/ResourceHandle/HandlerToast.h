// The short notices that outbox outcome steps show ("发送成功", "发送失败"). Until the alert
// layer's toast exists, a notice is logged and posted as the notification "HandlerToastShow"
// with {"text": the notice}, for whatever shows it.
#pragma once

#include <string>

class HandlerToast {
 public:
  static constexpr const char* kNotification = "HandlerToastShow";

  HandlerToast() = delete;
  static void show(const std::string& text);
};
