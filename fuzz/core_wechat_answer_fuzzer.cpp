// A URL the messaging app hands back: reading its answer never crashes, and a URL of another
// scheme, or one that is not a send-message answer, carries none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "UI/Weibo/Controllers/WechatConnector.h"

namespace {

class Ignore : public WechatConnector::Delegate {
 public:
  void onResp(const WechatConnector::SendMessageResponse&) override { ++answers; }
  int answers = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = WechatConnector::registerApp("wxfuzz01", "fuzz");
  (void)registered;
  const std::string url(reinterpret_cast<const char*>(data), size);
  Ignore delegate;
  const bool taken = WechatConnector::handleOpenURL(url, delegate);
  const bool answered = WechatConnector::sendMessageResponse(url).has_value();
  if (delegate.answers != (answered ? 1 : 0)) std::abort();
  if (answered && !taken) std::abort();
  return 0;
}
