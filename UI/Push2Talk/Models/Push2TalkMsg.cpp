#include "UI/Push2Talk/Models/Push2TalkMsg.h"

#include <array>
#include <string_view>

BASE_REGISTER_CLASS(Push2TalkMsg, base::Object)

bool Push2TalkMsg::isRequestKind(const std::string& request) {
  static constexpr std::array<std::string_view, 6> kRequests{"q_sdp:", "r_sdp:", "q_con:",
                                                             "r_con:", "r_ack:", "d_con:"};
  for (auto kind : kRequests)
    if (kind == request) return true;
  return false;
}

std::shared_ptr<Push2TalkMsg> Push2TalkMsg::initFromDictionary(const base::Value& dic) {
  auto msg = base::make<Push2TalkMsg>();
  if (!dic.isDictionary()) return msg;
  auto text = [&](const char* key) {
    const base::Value v = dic[key];
    return v.isPresent() ? v.stringValue() : std::string();
  };
  msg->from = text("from");
  msg->connectivity = text("connectivity");
  msg->content = text("content");
  msg->samplerate = text("samplerate");
  msg->streamtype = text("streamtype");
  msg->version = text("version");
  const std::string request = text("request");
  if (isRequestKind(request)) msg->request = request;
  return msg;
}
