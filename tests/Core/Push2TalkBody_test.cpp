// The push-to-talk signalling body as one side writes it and the other reads it: every request
// keeps its fields, the control key travels only where it is given, and a key of the wrong
// size or form is no key. The reason codes give their texts.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Json.h"
#include "UI/Push2Talk/Models/Push2TalkMsg.h"

namespace push2_talk_body_test {
namespace {

std::shared_ptr<Push2TalkMsg> readBody(const std::string& body) {
  return Push2TalkMsg::initFromDictionary(base::Json::parse(body));
}

TEST(Push2TalkBodyTest, WrittenBodiesReadBack) {
  const std::string key(16, '\x7f');
  struct Case {
    std::string body;
    std::string request, connectivity;
    int content, samplerate;
    std::string key;
  };
  const Case cases[] = {
      {Push2TalkMsg::bodyString("q_sdp:", "v=0\r\na=ice-ufrag:ab\r\n", 0, 24000, key), "q_sdp:",
       "v=0\r\na=ice-ufrag:ab\r\n", 0, 24000, key},
      {Push2TalkMsg::bodyString("r_sdp:", "x", 0, 24000, std::string(64, '\0')), "r_sdp:", "x", 0,
       24000, std::string(64, '\0')},
      {Push2TalkMsg::bodyString("d_con:", Push2TalkMsg::kReasonHungUp), "d_con:", "", 4, 0, ""},
      {Push2TalkMsg::bodyString("r_ack:", 0), "r_ack:", "", 0, 0, ""},
      {Push2TalkMsg::bodyString("q_con:", 0), "q_con:", "", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    ASSERT_FALSE(c.body.empty());
    const base::Value json = base::Json::parse(c.body);
    ASSERT_TRUE(json.isDictionary());
    // Every key of the format is written, numbers as numbers; "from" never is.
    for (const char* name : {"connectivity", "request", "content", "samplerate", "streamtype",
                             "version"})
      EXPECT_TRUE(json[name].isPresent()) << name;
    EXPECT_TRUE(json["content"].isNumber());
    EXPECT_FALSE(json["from"].isPresent());
    EXPECT_EQ(json["ckey"].isPresent(), !c.key.empty());

    const auto msg = readBody(c.body);
    EXPECT_EQ(msg->request, c.request);
    EXPECT_EQ(msg->connectivity, c.connectivity);
    EXPECT_EQ(msg->contentCode(), c.content);
    EXPECT_EQ(msg->sampleRate(), c.samplerate);
    EXPECT_EQ(msg->streamtype, "1");
    EXPECT_EQ(msg->version, "1");
    EXPECT_EQ(msg->controlKey(), c.key);
  }
}

TEST(Push2TalkBodyTest, MissingNumbersReadAsZero) {
  const auto msg = readBody(R"({"request":"d_con:","content":"abc"})");
  EXPECT_EQ(msg->request, "d_con:");
  EXPECT_EQ(msg->contentCode(), 0);
  EXPECT_EQ(msg->sampleRate(), 0);
}

TEST(Push2TalkBodyTest, OnlyAKeyOfTheRightSizeAndFormIsAKey) {
  const auto b64 = [](std::size_t bytes) {
    return base::Crypto::base64Encode(std::string(bytes, 'k'));
  };
  const struct {
    std::string ckey;
    bool isKey;
  } cases[] = {
      {"", false},       {b64(15), false}, {b64(16), true},       {b64(64), true},
      {b64(65), false},  {"%%%%not base64%%%%", false}, {std::string(100000, 'A'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ckey.substr(0, 40));
    base::Value body = base::Value::dictionary({{"request", "q_sdp:"}, {"ckey", c.ckey}});
    const auto msg = Push2TalkMsg::initFromDictionary(body);
    EXPECT_EQ(msg->controlKey().empty(), !c.isKey);
  }
}

TEST(Push2TalkBodyTest, ReasonCodesGiveTheirTexts) {
  const struct {
    int code;
    const char* text;
  } cases[] = {{1, "对不起，对方正在接听电话!"}, {2, "对方忙，请稍后再拨"}, {3, "对方忙，请稍后再拨"},
               {4, "您的好友已结束对讲!"},       {0, "对方忙，请稍后再拨"}, {77, "对方忙，请稍后再拨"}};
  for (const auto& c : cases) EXPECT_EQ(Push2TalkMsg::reasonText(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace push2_talk_body_test
