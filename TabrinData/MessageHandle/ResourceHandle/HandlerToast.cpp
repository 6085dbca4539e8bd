/*
 * Logs each notice before posting it, unchanged and without a sender, to the default notification
 * center.
 */
#include "TabrinData/MessageHandle/ResourceHandle/HandlerToast.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Value.h"

void HandlerToast::show(const std::string& text) {
  TLOG_INFO("toast: %@", text);
  base::NotificationCenter::defaultCenter().post(
      kNotification, nullptr, base::Value::dictionary({{"text", text}}));
}
