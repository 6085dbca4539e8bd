/*
 * Turns signalling messages into JSON text and parsed JSON back into messages. Received fields are
 * kept as text, and contentCode, sampleRate and controlKey convert them when asked, so a malformed
 * value shows up there and not during parsing.
 */
#include "UI/Push2Talk/Models/Push2TalkMsg.h"

#include <array>
#include <string_view>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Json.h"

BASE_REGISTER_CLASS(Push2TalkMsg, base::Object)

bool Push2TalkMsg::isRequestKind(const std::string& request) {
  // Compared whole, colon included. These repeat the kRequest constants, so a new kind has to be
  // added in both places or it will be dropped on receipt.
  static constexpr std::array<std::string_view, 6> kRequests{"q_sdp:", "r_sdp:", "q_con:",
                                                             "r_con:", "r_ack:", "d_con:"};
  for (auto kind : kRequests)
    if (kind == request) return true;
  return false;
}

std::shared_ptr<Push2TalkMsg> Push2TalkMsg::initFromDictionary(const base::Value& dic) {
  auto msg = base::make<Push2TalkMsg>();
  // A body that is no dictionary gives a blank message, not null; callers tell it by the empty
  // request.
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
  msg->ckey = text("ckey");
  const std::string request = text("request");
  // An unknown request stays empty while the other fields remain filled, so request is the one to
  // test.
  if (isRequestKind(request)) msg->request = request;
  return msg;
}

std::string Push2TalkMsg::reasonText(std::int32_t reason) {
  switch (reason) {
    case kReasonInAnotherCall: return "对不起，对方正在接听电话!";
    case kReasonHungUp: return "您的好友已结束对讲!";
    // Covers kReasonBusy, kReasonRefused and unknown codes, including the 0 of a missing content.
    default: return "对方忙，请稍后再拨";
  }
}

std::string Push2TalkMsg::bodyString(const std::string& request, const std::string& connectivity,
                                     std::int32_t content, std::int32_t samplerate,
                                     const std::string& controlKey) {
  base::Value body = base::Value::dictionary({{"connectivity", connectivity},
                                              {"request", request},
                                              {"content", content},
                                              {"samplerate", samplerate},
                                              {"streamtype", 1},
                                              {"version", 1}});
  // The key is raw bytes, which JSON text cannot carry as they are. Without a key the entry is
  // left out altogether.
  if (!controlKey.empty()) body.set("ckey", base::Crypto::base64Encode(controlKey));
  bool ok = false;
  std::string text = base::Json::write(body, &ok);
  return ok ? text : std::string();
}

std::string Push2TalkMsg::bodyString(const std::string& request, std::int32_t content) {
  return bodyString(request, std::string(), content, 0);
}

std::int32_t Push2TalkMsg::contentCode() const { return base::Value(content).intValue(); }

std::int32_t Push2TalkMsg::sampleRate() const { return base::Value(samplerate).intValue(); }

std::string Push2TalkMsg::controlKey() const {
  // Base64 of the largest key, with padding: nothing longer is decoded.
  if (ckey.empty() || ckey.size() > (kControlKeyMax + 2) / 3 * 4) return {};
  const auto bytes = base::Crypto::base64Decode(ckey);
  // The length limit for 64 bytes is 66 / 3 * 4 = 88 characters, but 88 unpadded characters decode
  // to 66 bytes, so the decoded size is checked too.
  if (!bytes || bytes->size() < kControlKeyMin || bytes->size() > kControlKeyMax) return {};
  return std::string(bytes->begin(), bytes->end());
}
