// The "sms" handler: which links it reads and how, and a link's recipients and text reaching
// the demo server's stand-in gateway; without a gateway named, the device sends no texts.
#include "App/SmsGatewayHandler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "tests/UI/DemoSmsGateway.h"

namespace sms_gateway_handler_test {
namespace {

using Strings = std::vector<std::string>;

TEST(SmsGatewayHandler, ReadsTheRecipientsAndTextOfALink) {
  struct Case {
    const char* url;
    std::optional<Strings> to;  // nothing: refused
    const char* body;
  };
  // Each separator is cut before its parts are decoded: "138,%2B86%20139" splits at the comma and
  // then gives "138" and "+86 139", while %26, %3D and %3F stay inside the body as "&", "=" and
  // "?". Unknown keys such as "x" are skipped, and the first "body" wins over a later one. One
  // empty number refuses the whole link, not just that number.
  const Case cases[] = {
      {"sms:13800000001?body=hi", Strings{"13800000001"}, "hi"},
      {"SMS:13800000001", Strings{"13800000001"}, ""},
      {"sms:138,%2B86%20139?body=%E5%BF%AB%E6%9D%A5%26%3D%3F", Strings{"138", "+86 139"}, "快来&=?"},
      {"sms:138?x=1&body=a%2Bb+c&body=second", Strings{"138"}, "a+b+c"},  // "+" is itself
      {"sms:138?body=", Strings{"138"}, ""},
      {"sms:", std::nullopt, ""},
      {"sms:?body=hi", std::nullopt, ""},
      {"sms:138,,139?body=hi", std::nullopt, ""},
      {"sms:%20?body=hi", std::nullopt, ""},
      {"sms:138%0A139?body=hi", std::nullopt, ""},   // a control character in a number
      {"sms:138?body=%E5%BF", std::nullopt, ""},     // not UTF-8
      {"sms:138?body=100%", std::nullopt, ""},       // a broken escape
      {"smsto:138?body=hi", std::nullopt, ""},
      {"http://138?body=hi", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto text = SmsGatewayHandler::parse(c.url);
    // Both sides must agree before either optional is dereferenced, so a mismatch ends the test
    // here.
    ASSERT_EQ(text.has_value(), c.to.has_value());
    if (!text) continue;
    EXPECT_EQ(text->recipients, *c.to);
    EXPECT_EQ(text->body, c.body);
  }
}

class SmsGatewayHandlerDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on a started
    // gateway.
    ASSERT_TRUE(gateway_.start(env_.appRoot()));
  }
  void TearDown() override { ui::Application::resetForTesting(); }

  // Declared before gateway_, so it is built first and destroyed last; the gateway starts on its
  // app root.
  base::test::TaskEnvironment env_;
  demo_sms_gateway::Gateway gateway_;
};

TEST_F(SmsGatewayHandlerDemo, ALinkOfTheComposerReachesTheGatewayWithItsRecipientsAndText) {
  // SetUp starts the gateway without naming it. The test below leaves this call out, and install()
  // returns false there.
  gateway_.name();
  ASSERT_TRUE(SmsGatewayHandler::install());
  EXPECT_TRUE(ui::MessageComposeViewController::canSendText());

  auto composer = ui::MessageComposeViewController::create();
  composer->setRecipients({"13800000001", "+86 139 0000 0002"});
  // Quotes, spaces, "&", "?", "=" and "#" all mean something in a link, so the text arrives whole
  // only if smsURL() escapes what parse() later decodes.
  composer->setBody("来加入\"校园\"吧 & 看看 https://example.test/?a=1#x");
  EXPECT_TRUE(ui::Application::sharedApplication().openURL(composer->smsURL()));
  // A refused link goes nowhere.
  EXPECT_FALSE(ui::Application::sharedApplication().openURL("sms:138,,139?body=x"));
  env_.runUntilIdle();  // the request in flight is waited for

  const base::Value texts = gateway_.texts();
  // Exactly one text also shows that the refused link above sent nothing, not even to its two
  // valid numbers.
  ASSERT_EQ(texts.count(), 1u) << base::Json::write(texts);
  EXPECT_EQ(texts[0]["to"].count(), 2u);
  EXPECT_EQ(texts[0]["to"][0].stringValue(), "13800000001");
  EXPECT_EQ(texts[0]["to"][1].stringValue(), "+86 139 0000 0002");
  EXPECT_EQ(texts[0]["text"].stringValue(), composer->body());
}

TEST_F(SmsGatewayHandlerDemo, WithoutAGatewayNamedNothingIsInstalledAndNoTextCanBeSent) {
  // "demo" outside the demo environment names no gateway either.
  for (const char* setting : {"demo", ""}) {
    SCOPED_TRACE(setting);
    base::Settings::set(SmsGatewayHandler::kSettingName, base::Value(setting));
    EXPECT_FALSE(SmsGatewayHandler::install());
    EXPECT_FALSE(ui::MessageComposeViewController::canSendText());
  }
  EXPECT_FALSE(ui::Application::sharedApplication().openURL("sms:13800000001?body=hi"));
  // Calling send() directly skips the lookup of a handler by openURL(), so this checks that
  // sending itself also refuses.
  EXPECT_FALSE(SmsGatewayHandler::send("sms:13800000001?body=hi"));
  env_.runUntilIdle();
  EXPECT_EQ(gateway_.texts().count(), 0u);
}

}  // namespace
}  // namespace sms_gateway_handler_test
