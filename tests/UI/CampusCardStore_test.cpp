// The campus-card plug-in against the demo server: the role check flagging or clearing the
// account (and the grid that follows it), the SOAP envelope and how it travels, the reply
// reader on pretty-printed, broken and hostile replies, and the stored rows of each query
// kind, which only a good reply replaces and which end with the last query's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Geometry.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/ZaZaQuery/DAO/ZaZaPayDAO.h"
#include "UI/ZaZaQuery/Models/DMZaZaWebService.h"
#include "UI/ZaZaQuery/Network/ZaZaUploadResource.h"
#include "UI/ZaZaQuery/ZaZaQueryExtension.h"
#include "tests/Core/OutboxTestSupport.h"
#include "tools/demo-server/CampusCardService.h"

namespace campus_card_store_test {
namespace {

using base::Value;
using outboxtest::DemoReply;
using outboxtest::DemoServer;
using outboxtest::RecordedRequest;

// A reply as a SOAP stack writes it: indented, with text between every element.
std::string prettyReply(const std::string& result, const std::string& message, const std::string& data) {
  std::string beans;
  auto bean = [&](const char* key, const std::string& value) {
    beans += std::string("        <ns2:MyBean xmlns:ns2=\"urn:bean\">\n          <ns2:key>") + key +
             "</ns2:key>\n          <ns2:value>" + value + "</ns2:value>\n        </ns2:MyBean>\n";
  };
  if (!result.empty()) bean("result", result);
  bean("message", message);
  if (!data.empty()) bean("data", data);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n  <soap:Body>\n"
         "    <ns1:getRecordResponse xmlns:ns1=\"urn:op\">\n      <return>\n" +
         beans + "      </return>\n    </ns1:getRecordResponse>\n  </soap:Body>\n</soap:Envelope>\n";
}

std::string payData(const std::string& winNo, const std::string& amount, const std::string& time) {
  return "[{&quot;studentCode&quot;:&quot;20240001&quot;,&quot;address&quot;:&quot;第二食堂&quot;,&quot;winNo&quot;:&quot;" +
         winNo + "&quot;,&quot;amount&quot;:&quot;" + amount + "&quot;,&quot;consumeType&quot;:&quot;1&quot;,"
         "&quot;consumeTime&quot;:&quot;" + time + "&quot;,&quot;extra&quot;:&quot;dropped&quot;}]";
}

constexpr const char* kHtmlErrorPage =
    "<html><head><title>502 Bad Gateway</title></head><body><center><h1>502 Bad Gateway</h1></center>"
    "<hr><center>nginx</center></body></html>";

TEST(CampusCardReplyReader, ReadsElementsOnlyAndRefusesWhatIsNoReply) {
  struct Case {
    const char* name;
    std::string body;
    bool read;
    int code;
    const char* message;
    bool records;
  };
  std::string deep;
  for (int i = 0; i < 400; ++i) deep += "<a>";
  const Case cases[] = {
      {"pretty-printed", prettyReply("0", "查询成功", payData("3号窗", "12.5", "2014-03-05 12:30:45")), true, 0, "查询成功", true},
      {"no result", prettyReply("", "ok", "[]"), true, 0, "ok", true},
      {"result not a number", prettyReply("abc", "ok", ""), true, 0, "ok", false},
      {"service error", prettyReply("1", "学号与手机号不匹配", ""), true, 1, "学号与手机号不匹配", false},
      {"data not JSON", prettyReply("0", "ok", "not json"), true, 0, "ok", false},
      {"html error page", kHtmlErrorPage, false, 0, "", false},
      {"soap fault",
       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
       "<faultcode>soap:Server</faultcode><faultstring>boom</faultstring></soap:Fault></soap:Body></soap:Envelope>",
       false, 0, "", false},
      {"entities declared",
       "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY x \"y\">]><Envelope><Body><r><l><b><k>message</k><v>&x;</v></b>"
       "</l></r></Body></Envelope>",
       false, 0, "", false},
      {"too shallow", "<Envelope><Body><r/></Body></Envelope>", false, 0, "", false},
      {"deep document", deep, false, 0, "", false},
      {"empty", "", false, 0, "", false},
      {"too long", std::string(ZaZaUploadResource::kMaxReplyBytes + 1, ' '), false, 0, "", false},
  };
  for (const Case& c : cases) {
    auto reply = ZaZaUploadResource::readReply(c.body);
    ASSERT_EQ(reply != nullptr, c.read) << c.name;
    if (!reply) continue;
    EXPECT_EQ(reply->resultCode(), c.code) << c.name;
    EXPECT_EQ(reply->message, c.message) << c.name;
    EXPECT_EQ(reply->dataArr.isArray(), c.records) << c.name;
  }
  auto pretty = ZaZaUploadResource::readReply(cases[0].body);
  ASSERT_EQ(pretty->dataArr.count(), 1u);
  EXPECT_EQ(pretty->dataArr[0]["winNo"].stringValue(), "3号窗");
}

TEST(CampusCardEnvelope, StartsWithTheCustomerAndEscapesEveryParameter) {
  base::Settings::set("zaza_cust_id", Value("10052"));
  struct Case {
    const char* name;
    Value params;
    std::vector<std::string> beans;  // key=value in order
  };
  const Case cases[] = {
      {"number and phone", Value::dictionary({{"studentCode", "<&12"}, {"telephone", "139"}}),
       {"custId=10052", "studentCode=&lt;&amp;12", "telephone=139"}},
      {"no student number", Value::dictionary({{"telephone", "139"}, {"startDate", "2014-03-01"}}),
       {"custId=10052", "telephone=139", "startDate=2014-03-01"}},
      {"nothing", Value(), {"custId=10052"}},
  };
  for (const Case& c : cases) {
    const std::string envelope = ZaZaUploadResource::generatePostDataWithkeyCode("22_18", c.params);
    std::vector<std::string> beans;
    for (std::size_t at = envelope.find("<ns2:MyBean>"); at != std::string::npos; at = envelope.find("<ns2:MyBean>", at + 1)) {
      const std::size_t k = envelope.find("<ns2:key>", at) + 9;
      const std::size_t v = envelope.find("<ns2:value>", at) + 11;
      beans.push_back(envelope.substr(k, envelope.find("</ns2:key>", k) - k) + "=" +
                      envelope.substr(v, envelope.find("</ns2:value>", v) - v));
    }
    EXPECT_EQ(beans, c.beans) << c.name;
    EXPECT_NE(envelope.find("<code>22_18</code>"), std::string::npos) << c.name;
    EXPECT_EQ(envelope.rfind("<?xml version=\"1.0\"", 0), 0u) << c.name;
  }
  base::Settings::reset();
}

class CampusCardStoreTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    extensions_.push_back(std::make_shared<ZaZaQueryExtension>());
    startApp();
    store("_account", Value::dictionary({{"_account_id", account_.userId}, {"_account_mobile", account_.mobile}}));
    // The login's account record, with the student number the home's prompt stored.
    auto account = base::make<DMAccount>();
    account->userID = account_.userId;
    account->userMobile = account_.mobile;
    account->studentNO = "20240001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  }
  // The card service answers the test's replies, one per request in turn (the last again).
  void answerCard(std::vector<DemoReply> replies) {
    std::lock_guard<std::mutex> lock(card_->mutex);
    if (!card_->routed) {
      server_->addRoute(DemoServer::Host::Download, "POST", demo::CampusCardService::kPath,
                        [card = card_](const RecordedRequest& r, const DemoServer::Params&) {
                          std::lock_guard<std::mutex> held(card->mutex);
                          card->posted.push_back(r);
                          const std::size_t i = std::min(card->next++, card->replies.size() - 1);
                          return card->replies[i];
                        },
                        false);
      card_->routed = true;
    }
    card_->replies = std::move(replies);
    card_->next = 0;
  }
  static DemoReply xml(std::string body, int status = 200) {
    DemoReply reply = DemoReply::text(status, std::move(body));
    reply.contentType = "text/xml; charset=utf-8";
    return reply;
  }
  void query(int type, const char* code) {
    Global::sendMessage(type, Value::array({Value(code), Value::dictionary({{"studentCode", "20240001"},
                                                                            {"telephone", account_.mobile}})}));
  }
  std::vector<std::string> storedWindows(const char* searchType) {
    std::vector<std::string> out;
    rows("SELECT * FROM _zaza_pay WHERE _zaza_pay_searchType = '" + std::string(searchType) + "' ORDER BY rowid")
        .forEachItem([&](const Value& r) { out.push_back(r["_zaza_pay_winNo"].stringValue()); });
    return out;
  }
  struct Card {
    std::mutex mutex;
    bool routed = false;
    std::vector<DemoReply> replies;
    std::size_t next = 0;
    std::vector<RecordedRequest> posted;
  };
  std::shared_ptr<Card> card_ = std::make_shared<Card>();
};

TEST_F(CampusCardStoreTest, TheRoleReplyFlagsOrClearsTheAccountAndTheGridFollows) {
  struct Case {
    const char* reply;
    bool flagged;
    const char* stored;
  };
  const Case cases[] = {
      {R"({"status":"0","response":3})", true, "true"},
      {R"({"status":"0","response":2})", false, "false"},
      {R"({"status":"0","response":1})", true, "true"},
      {R"({"status":"0"})", false, "false"},
  };
  auto body = std::make_shared<std::string>();
  route("GET", "/{uid}/role", [body](const RecordedRequest&, const DemoServer::Params&) { return DemoReply::json(*body); });
  const std::uint16_t order[6] = {1, 29, 3, 4, 5, 6};
  for (const Case& c : cases) {
    *body = c.reply;
    const int rebuilt = watch_->count(kTaskMsgComponentOrderChanged);
    Global::sendMessage(kTaskMsgCampusCardRole, Value(ApiURL::user("/role")));
    ASSERT_TRUE(waitFor(kTaskMsgComponentOrderChanged, rebuilt + 1)) << c.reply;
    env_.runUntilIdle();
    EXPECT_EQ(DMAccount::currentAccount()->isZaZaStuent, c.flagged) << c.reply;
    EXPECT_EQ(rows("_account", Value::dictionary({{"_account_id", account_.userId}}))[0]["_account_iswuxi"].stringValue(),
              c.stored)
        << c.reply;
    auto grid = QuickLaunchView::create(gfx::Rect(0, 0, 300, 300));
    grid->updateWithComponentOrder(order);
    const auto& shown = grid->displayTypes();
    const bool cards = std::count(shown.begin(), shown.end(), 30001) == 1 && std::count(shown.begin(), shown.end(), 30002) == 1;
    EXPECT_EQ(cards, c.flagged) << c.reply;
  }
  // A failed request changes nothing and rebuilds nothing.
  *body = R"({"status":"500"})";
  const int rebuilt = watch_->count(kTaskMsgComponentOrderChanged);
  Global::sendMessage(kTaskMsgCampusCardRole, Value(ApiURL::user("/role")));
  ASSERT_TRUE(waitFor(kTaskMsgCampusCardRole, 5));
  env_.runUntilIdle();
  EXPECT_EQ(watch_->count(kTaskMsgComponentOrderChanged), rebuilt);
  EXPECT_FALSE(DMAccount::currentAccount()->isZaZaStuent);
}

TEST_F(CampusCardStoreTest, TheQueryPostsPlainXmlWithoutTheAppsCredentials) {
  answerCard({xml(prettyReply("0", "查询成功", payData("3号窗", "12.5", "2014-03-05 12:30:45")))});
  query(kTaskMsgZaZaQuickPay, "22_18");
  ASSERT_TRUE(waitFor(kTaskMsgZaZaPayStored));
  std::lock_guard<std::mutex> lock(card_->mutex);
  ASSERT_EQ(card_->posted.size(), 1u);
  const RecordedRequest& posted = card_->posted[0];
  EXPECT_EQ(posted.header("Content-Type"), "text/xml");
  EXPECT_EQ(posted.header("Authorization"), "");
  EXPECT_EQ(posted.target, std::string(demo::CampusCardService::kPath) + "?wsd");
  EXPECT_NE(posted.body.find("<ns2:key>custId</ns2:key>"), std::string::npos);
  EXPECT_LT(posted.body.find("custId"), posted.body.find("studentCode"));
  EXPECT_EQ(posted.user, "");
}

TEST_F(CampusCardStoreTest, OnlyAGoodReplyReplacesTheRowsOfItsKind) {
  answerCard({xml(prettyReply("0", "查询成功", payData("3号窗", "12.5", "2014-03-05 12:30:45")))});
  query(kTaskMsgZaZaRangePay, "22_20");
  ASSERT_TRUE(waitFor(kTaskMsgZaZaPayStored));
  env_.runUntilIdle();
  ASSERT_EQ(storedWindows("2"), std::vector<std::string>{"3号窗"});
  EXPECT_TRUE(storedWindows("1").empty()) << "stored under its own search type only";

  struct Case {
    const char* name;
    DemoReply reply;
  };
  const Case failures[] = {
      {"html error page", xml(kHtmlErrorPage, 502)},
      {"service error", xml(prettyReply("1", "学号与手机号不匹配", payData("9号窗", "1", "2014-03-06 08:00:00")))},
      {"no record list", xml(prettyReply("0", "ok", ""))},
  };
  for (const Case& c : failures) {
    answerCard({c.reply});
    const int replies = watch_->count(kTaskMsgZaZaRangePay);
    query(kTaskMsgZaZaRangePay, "22_20");
    ASSERT_TRUE(waitFor(kTaskMsgZaZaRangePay, replies + 1)) << c.name;
    env_.runUntilIdle();
    const int result = watch_->of(kTaskMsgZaZaRangePay).back().result;
    EXPECT_EQ(result, std::string(c.name) == "no record list" ? 0 : ZaZaUploadResource::kFailedReply) << c.name;
    EXPECT_EQ(storedWindows("2"), std::vector<std::string>{"3号窗"}) << c.name << ": the rows stay";
  }
  EXPECT_EQ(watch_->count(kTaskMsgZaZaPayStored), 1);

  // An empty list is a good answer: it clears the kind and announces it.
  answerCard({xml(prettyReply("0", "该时间段内没有记录", "[]"))});
  query(kTaskMsgZaZaRangePay, "22_20");
  ASSERT_TRUE(waitFor(kTaskMsgZaZaPayStored, 2));
  env_.runUntilIdle();
  EXPECT_TRUE(storedWindows("2").empty());
}

TEST_F(CampusCardStoreTest, TwoDateRangeSearchesEndWithTheLaterOnesRows) {
  // The first search's reply comes last.
  DemoReply slow = xml(prettyReply("0", "查询成功", payData("1号窗", "4.5", "2014-03-01 07:40:00")));
  slow.delaySeconds = 0.5;
  answerCard({slow, xml(prettyReply("0", "查询成功", payData("5号窗", "8", "2014-03-07 17:40:00")))});
  query(kTaskMsgZaZaRangePay, "22_20");
  ASSERT_TRUE(waitUntil([&] {
    std::lock_guard<std::mutex> lock(card_->mutex);
    return card_->posted.size() == 1;
  }));
  query(kTaskMsgZaZaRangePay, "22_20");
  ASSERT_TRUE(waitFor(kTaskMsgZaZaPayStored));
  env_.runUntilIdle();  // the slow reply too
  {
    std::lock_guard<std::mutex> lock(card_->mutex);
    EXPECT_EQ(card_->next, 2u);
  }
  EXPECT_EQ(storedWindows("2"), std::vector<std::string>{"5号窗"});
  EXPECT_EQ(watch_->count(kTaskMsgZaZaRangePay), 1) << "the earlier search's late reply is dropped";
}

TEST_F(CampusCardStoreTest, TheDemoServiceAnswersTheAccountsOwnCardAndTheReadsComeBack) {
  // The sample account holds a card: the demo's role answer flags it.
  Global::sendMessage(kTaskMsgCampusCardRole, Value(ApiURL::user("/role")));
  ASSERT_TRUE(waitFor(kTaskMsgComponentOrderChanged));
  EXPECT_TRUE(DMAccount::currentAccount()->isZaZaStuent);

  query(kTaskMsgZaZaQuickCheckIn, "22_19");
  query(kTaskMsgZaZaQuickPay, "22_18");
  ASSERT_TRUE(waitFor(kTaskMsgZaZaPayStored));
  Global::sendMessage(kTaskMsgZaZaReadQuickPay, Value());
  ASSERT_TRUE(waitFor(kTaskMsgZaZaReadQuickPay));
  const Value read = watch_->of(kTaskMsgZaZaReadQuickPay).back().arg;
  // Two whole days of three meals each, and today's until the clock.
  EXPECT_GE(read.count(), 6u) << "three days of meals";
  EXPECT_EQ(read[0]["_zaza_pay_searchType"].stringValue(), "1");
  EXPECT_EQ(read[0]["_zaza_pay_studentCode"].stringValue(), "20240001");

  // Another student's number with this phone is refused: a failure, nothing stored.
  const int stored = watch_->count(kTaskMsgZaZaPayStored);
  Global::sendMessage(kTaskMsgZaZaQuickPay, Value::array({Value("22_18"), Value::dictionary({{"studentCode", "20240002"},
                                                                                           {"telephone", account_.mobile}})}));
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kTaskMsgZaZaQuickPay, ZaZaUploadResource::kFailedReply) == 1; }));
  env_.runUntilIdle();
  EXPECT_EQ(watch_->count(kTaskMsgZaZaPayStored), stored);
  auto refused = watch_->of(kTaskMsgZaZaQuickPay).back().arg.objectAs<DMZaZaWebService>();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->message, "学号与手机号不匹配，请核对后再试");
}

}  // namespace
}  // namespace campus_card_store_test
