// A URL the messaging app hands back: reading its answer never crashes, and a URL of another
// scheme, or one that is not a send-message answer, carries none. The same bytes read as the
// messaging app's stand-in's reply: a code it carries survives the answer URL made of it.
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
  if (auto code = WechatConnector::answerCode(url)) {
    auto back = WechatConnector::sendMessageResponse(WechatConnector::answerURL(*code));
    if (!back || back->errCode != *code) std::abort();
  }
  return 0;
}
