// Posting to the linked outside accounts: the composed text, the services' replies, and one
// road per service against the demo server's stand-ins (text posts, picture posts with the
// picture fetched once per URL, unauthorised services, failed pictures and refused posts), each
// post ending in one result notification and a share reported only after a success.
#include <gtest/gtest.h>

#include <map>
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "UI/Weibo/Controllers/Renren.h"
#include "UI/Weibo/Controllers/SinaWeibo.h"
#include "UI/Weibo/Controllers/TencentEngine.h"
#include "UI/Weibo/Controllers/WeiboAuthorizeController.h"
#include "UI/Weibo/Controllers/WeiboManager.h"
#include "UI/Weibo/Controllers/WeiboPostTask.h"
#include "UI/Weibo/Models/ShareObject.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/OutsideSignInPage.h"

namespace outside_posting_test {
namespace {

// The count is of units, not bytes: repeat("字", 200) gives 200 characters in 600 bytes, which
// keeps the expected lengths below readable.
std::string repeat(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

// ---- the text ----

TEST(OutsidePostTextTest, TheTextIsCutToTheLimitLessTheLinkAfterTheSignature) {
  // The signature is not counted against the limit. The budget is 140 UTF-16 units less the length
  // of the link, so a link of 19 units leaves 121 for the text, and signature, text and link
  // together may exceed 140.
  const std::string sign = WeiboManager::kSignText;
  const std::string link19 = "http://t.cn/zTb4Qz8";
  // One UTF-16 unit but three UTF-8 bytes per character, so a cut that counted bytes would fail
  // the first cases at once.
  const std::string text200 = repeat("字", 200);
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  const std::string flag = "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3";  // two regional indicators: four units
  // Man, ZWJ, woman, ZWJ, girl: eight units.
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
  const std::string thumbsUpDark = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBF";  // a thumb and its skin tone: four units
  // The link passed as the fourth argument replaces the service's own link when it is not empty.
  // With ignoreSignText set, neither the signature nor a link is expected in the result.
  struct Case {
    const char* name;
    std::string text;
    bool ignoreSignText;
    std::string shareHtmlURL;
    std::string expected;
  };
  const Case cases[] = {
      {"signature, 121 and the link", text200, false, "", sign + repeat("字", 121) + link19},
      {"without signature: 140", text200, true, "", repeat("字", 140)},
      {"the task's link instead", text200, false, "http://h/s/1", sign + repeat("字", 128) + "http://h/s/1"},
      {"a link of 150 leaves no text", text200, false, "http://h/" + repeat("x", 141), sign + "http://h/" + repeat("x", 141)},
      {"a short text stays whole", "你好", false, "", sign + "你好" + link19},
      {"an emoji across the cut is left out", repeat("a", 120) + emoji + "b", false, "", sign + repeat("a", 120) + link19},
      {"an emoji before the cut stays", repeat("a", 119) + emoji + "b", false, "", sign + repeat("a", 119) + emoji + link19},
      {"an emoji across 140 is left out", repeat("a", 139) + emoji, true, "", repeat("a", 139)},
      // Sequences of several code points are kept whole or left out whole, never split.
      {"a flag across 140", repeat("a", 138) + flag, true, "", repeat("a", 138)},
      {"a flag that fits", repeat("a", 136) + flag + "b", true, "", repeat("a", 136) + flag},
      {"a ZWJ family across the cut", repeat("a", 115) + family + "b", false, "", sign + repeat("a", 115) + link19},
      {"a skin tone across 140", repeat("a", 137) + thumbsUpDark, true, "", repeat("a", 137)},
      {"a skin tone that fits", repeat("a", 136) + thumbsUpDark, true, "", repeat("a", 136) + thumbsUpDark},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WeiboManager::makeShareTextWithText(c.text, c.ignoreSignText, link19, c.shareHtmlURL), c.expected)
        << c.name;
  }
}

TEST(OutsidePostTextTest, TheShareObjectsTextJoinsItsTextAndTitle) {
  // The joining space belongs between two non-empty parts. With either part empty the other stands
  // alone without a stray space, and two empty parts give an empty text.
  struct Case {
    const char* text;
    const char* title;
    const char* weiboText;
  };
  const Case cases[] = {{"", "标题", "标题"}, {"内容", "标题", "内容 标题"}, {"内容", "", "内容"}, {"", "", ""}};
  for (const auto& c : cases) {
    auto share = base::make<ShareObject>();
    share->shareText = c.text;
    share->shareTitle = c.title;
    EXPECT_EQ(share->weiboText(), c.weiboText) << c.text << "|" << c.title;
  }
}

// ---- the services' replies ----

TEST(OutsidePostRepliesTest, EachServiceTellsATakenPostFromItsErrors) {
  // Type 1 is answered by TencentEngine, 2 by SinaWeibo and 3 by Renren, the same numbers the
  // manager takes when posting.
  struct Case {
    int type;
    const char* reply;
    bool taken;
  };
  // The rows that are neither a plain success nor a plain error fix the rules. A Tencent reply
  // with msg "ok" but no ret is not a success, a Sina error_code outweighs an id beside it, and a
  // Renren reply that is an array instead of a dictionary is refused without failing on the
  // lookup. Renren has two success shapes, result 1 for a status and a pid for an uploaded
  // picture.
  const Case cases[] = {
      {1, R"({"ret":0,"errcode":0,"msg":"ok","data":{"id":"1"}})", true},
      {1, R"({"ret":3,"errcode":100016,"msg":"access token check failed"})", false},
      {1, R"({"msg":"ok"})", false},
      {2, R"({"id":3800000000000001,"idstr":"3800000000000001","text":"t"})", true},
      {2, R"({"error":"invalid_access_token","error_code":21332,"request":"/2/statuses/update.json"})", false},
      {2, R"({"error_code":20008,"id":1})", false},
      {3, R"({"result":1})", true},
      {3, R"({"pid":5,"aid":0,"src":"http://p/5.jpg"})", true},
      {3, R"({"error_code":104,"error_msg":"Incorrect signature"})", false},
      {3, "[]", false},
  };
  for (const auto& c : cases) {
    const base::Value reply = base::Json::parse(c.reply);
    // The last branch takes whatever is neither 1 nor 2, so a row for a further service would need
    // its own branch here or it would be judged by Renren's rules.
    const bool taken = c.type == 1   ? TencentEngine::postReplySucceeded(reply)
                       : c.type == 2 ? SinaWeibo::postReplySucceeded(reply)
                                     : Renren::postReplySucceeded(reply);
    EXPECT_EQ(taken, c.taken) << c.reply;
  }
}

// ---- against the demo server ----

struct Result {
  // One result notification, flattened when it arrives. The requestID is the number the post call
  // returned, which lets a test match results to posts when the services answer in any order.
  bool success;
  int type;
  int requestID;
};

// Signs in to the services through their pages, records the result notifications and counts
// picture downloads at the demo server. A test normally authorises first, clears the recorded
// requests, posts, and then waits for the total number of results it expects.
class OutsidePostingTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    // Settings are set through static calls and would outlast the fixture, so TearDown puts an
    // empty value back under the same name.
    base::Settings::set("keys", base::Value::dictionary({{"qq_app_id", "100378245"},
                                                         {"sina_weibo_app_key", "204637789"},
                                                         {"sina_weibo_app_secret", "6c5c54076602a0db4fd0a053461212ea"},
                                                         {"renren_app_key", "9eec34c2da536e189c9165a50a1d8f7b"},
                                                         {"renren_auth_ua", "18da8a828a2f0b6a8bb07d7eac1b0a3e"}}));
    // The callback writes into this fixture, so the token has to be given up in TearDown before
    // the base class takes the app down; a late notification would otherwise reach a fixture that
    // is going away.
    observer_ = base::NotificationCenter::defaultCenter().addObserver(
        {}, WeiboManager::kSendWeiBoResultNotification, nullptr, [this](const base::Notification& n) {
          results.push_back({n.userInfo[WeiboManager::kSendWeiBoResultKey].boolValue(), n.userInfo["weiboType"].intValue(),
                             n.userInfo["requestID"].intValue()});
        });
  }
  void TearDown() override {
    observer_.reset();
    DemoAppTest::TearDown();
    base::Settings::set("keys", base::Value());
  }

  // Signs the service's sample account in through its page on the root's navigation.
  void authorise(int type) {
    // The ASSERT checks in this helper end the helper and not the test that called it. A failed
    // sign-in is recorded as a failure, but the test goes on with that service unauthorised.
    struct Account {
      const char* user;
      const char* password;
    };
    // Looked up with at(), so a type outside 1 to 3 throws instead of signing in with empty
    // credentials.
    static const std::map<int, Account> kAccounts = {
        {1, {"10002", "qq-pear-22"}}, {2, {"fig@demo.example", "sina-fig-44"}}, {3, {"rr-pear", "rr-pear-22"}}};
    auto manager = WeiboManager::current();
    manager->authoriseForWeiboType(type);
    std::shared_ptr<WeiboAuthorizeController> page;
    // The controller being on top is not enough. submitSignIn fetches the form from the web view's
    // request URL, so the wait also needs that URL to be filled in.
    ASSERT_TRUE(waitFor([&] {
      page = std::dynamic_pointer_cast<WeiboAuthorizeController>(app.navigation()->topViewController());
      return page && page->currentWebView() && !page->currentWebView()->request().url.empty();
    }));
    settle();
    const Account& account = kAccounts.at(type);
    outsidetest::submitSignIn(*page->currentWebView(), {{"u", account.user}, {"p", account.password}}, "grant");
    // A valid authorisation and the page leaving the screen are waited for separately. When
    // authorise runs for several types in a row, a page still on top would satisfy the next call's
    // wait, and the next account would be typed into the previous service's form.
    ASSERT_TRUE(waitFor([&] { return manager->isAuthValidForWeiboType(type); })) << type;
    ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() != page; }));
    settle();
  }
  // Waits for `count` results, then lets anything that would follow arrive.
  bool waitForResults(std::size_t count) {
    // The count is the total since results was last cleared, not the number of new ones, which is
    // why the calls in one test go 2, 3, 4 and so on. The wait accepts more than the count so that
    // it ends, and the exact comparison after a further second then catches a post that reported
    // twice.
    const bool came = waitFor([&] { return results.size() >= count; });
    settle(1.0);
    return came && results.size() == count;
  }
  std::vector<demo::RecordedRequest> posts(const std::string& path) { return requestsTo("/outside" + path); }
  // The recorded query is looked at first and then the multipart parts, so the same call serves
  // text and picture posts. An absent field and an empty one both come back as "", so a test that
  // must tell them apart has to look at the request itself.
  static std::string field(const demo::RecordedRequest& r, const std::string& name) {
    if (r.query.count(name)) return r.queryValue(name);
    const demo::RecordedPart* part = r.part(name);
    return part ? part->content : std::string();
  }
  // A picture on the download host, counting its downloads.
  std::string picture(const std::string& path, const std::string& bytes, int status = 200) {
    // The returned address is what gets posted. The route captures the fixture, so it must not be
    // called after the fixture is gone.
    core.server().addRoute(
        demo::DemoServer::Host::Download, "GET", path,
        [this, path, bytes, status](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
          std::lock_guard<std::mutex> lock(downloadsMutex);
          // Counted before the reply is made, so a request answered with 404 counts as a download
          // too.
          ++downloads[path];
          demo::DemoReply reply = demo::DemoReply::text(status, bytes);
          reply.contentType = "image/png";
          return reply;
        },
        false);
    return core.server().downloadBase() + path;
  }
  // Counts from the last clearRequests, so a test that clears in between sees just the reports of
  // its later posts.
  std::vector<demo::RecordedRequest> shareReports() {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core.server().requests())
      if (r.path.find("/campus/myspace/newshare/") != std::string::npos) out.push_back(r);
    return out;
  }

  // In order of arrival, which need not be the order of posting when several services are asked at
  // once.
  std::vector<Result> results;
  // The routes run on the server's threads while the test reads the counts, so both sides take
  // this lock around downloads.
  std::mutex downloadsMutex;
  std::map<std::string, int> downloads;  // by the server's threads
  int downloadsOf(const std::string& path) {
    std::lock_guard<std::mutex> lock(downloadsMutex);
    // A path that was never requested gets an entry of 0 here, so asking about it is harmless and
    // reads as no download.
    return downloads[path];
  }

 private:
  base::NotificationCenter::ObserverToken observer_;
};

TEST_F(OutsidePostingTest, ATextShareReachesEachServiceAndIsReportedOnce) {
  logIn("20001");
  for (int type : {1, 2, 3}) authorise(type);
  auto manager = WeiboManager::current();
  // Drops the traffic of the three sign-ins, so the counts below belong to the posts.
  core.server().clearRequests();

  // The number given here is how many posts have to end before the task is finished. It stays in
  // postTaskSet until then, and its share report goes out afterwards.
  auto task = manager->postTaskWithPostCount(3);
  task->shareInfo = base::Value::dictionary({{"message_id", "50006"}, {"type", 1}, {"share_value", 2}});
  const std::string text = repeat("分享", 100);
  std::vector<int> ids;
  for (int type : {1, 2, 3}) ids.push_back(manager->postWeiboWithText(text, "", type, task));
  ASSERT_TRUE(waitForResults(3));
  for (const auto& r : results) EXPECT_TRUE(r.success) << r.type;
  EXPECT_TRUE(manager->postTaskSet().empty());

  // The text is 200 characters long and 121 of them fit beside a link of 19: sixty pairs make 120,
  // and the first half of the next pair makes 121.
  const std::string expected = std::string(WeiboManager::kSignText) + repeat("分享", 60) + "分" +
                               WeiboManager::shareLinkForWeiboType(2);
  const auto qq = posts("/qq/t/add_t");
  ASSERT_EQ(qq.size(), 1u);
  // rfind with position 0 can match at the very start alone, so this checks that the content
  // begins with the signature.
  EXPECT_EQ(field(qq[0], "content").rfind(WeiboManager::kSignText, 0), 0u);
  EXPECT_EQ(field(qq[0], "compatibleflag"), "0x2|0x4|0x8|0x20");
  const auto sina = posts("/sina/2/statuses/update.json");
  ASSERT_EQ(sina.size(), 1u);
  EXPECT_EQ(field(sina[0], "status"), expected);
  const auto renren = posts("/renren/restserver.do");
  ASSERT_EQ(renren.size(), 1u) << "the stand-in took the signature";
  EXPECT_EQ(field(renren[0], "method"), "status.set");
  for (const char* toast : {"成功分享到腾讯微博", "成功分享到新浪微博", "成功分享到人人微博"}) EXPECT_TRUE(toasted(toast)) << toast;

  // The report is a request of its own after the results, so it is polled for. Three successful
  // posts must still give one report.
  ASSERT_TRUE(waitFor([&] { return shareReports().size() == 1; }));
  EXPECT_EQ(shareReports()[0].queryValue("share_value"), "2");
  // Each returned id must turn up once among the three results, which also proves that the ids
  // differ.
  for (int id : ids) {
    EXPECT_EQ(std::count_if(results.begin(), results.end(), [id](const Result& r) { return r.requestID == id; }), 1);
  }
}

TEST_F(OutsidePostingTest, PicturesAreFetchedOncePerAddressAndUploadedToEachService) {
  logIn("20001");
  for (int type : {1, 2, 3}) authorise(type);
  auto manager = WeiboManager::current();
  // The eight signature bytes of a PNG file. The word added behind them tells the pictures apart
  // in the uploads, and comparing whole contents shows that the bytes are sent on as they were
  // fetched.
  const std::string png = "\x89PNG\r\n\x1a\n";
  const std::string first = picture("/pictures/post-a.png", png + "first");
  const std::string second = picture("/pictures/post-b.png", png + "second");
  const std::string missing = picture("/pictures/gone.png", "not found", 404);
  core.server().clearRequests();

  // Two posts of one picture and one of another, all waiting at once; one whose picture fails.
  auto task = manager->postTaskWithPostCount(4);
  // Four posts share this task, and three of them should succeed. The failed picture must still
  // count as an ended post, or the task would never finish and no report would be sent.
  task->shareInfo = base::Value::dictionary({{"message_id", "50006"}, {"type", 1}, {"share_value", 2}});
  manager->postWeiboWithText("图一", first, 1, task);
  manager->postWeiboWithText("图一", first, 2, task);
  // Asked straight after posting, while the download is still under way. This is the state in
  // which the second post has to join the waiting one instead of starting its own download.
  EXPECT_TRUE(manager->isWaitingForPicWithURL(first));
  manager->postWeiboWithText("图二", second, 3, task);
  manager->postWeiboWithText("图丢", missing, 2, task);
  ASSERT_TRUE(waitForResults(4));
  // Two posts used this address, one to QQ and one to Sina Weibo, yet the host saw one request.
  EXPECT_EQ(downloadsOf("/pictures/post-a.png"), 1);
  EXPECT_EQ(downloadsOf("/pictures/post-b.png"), 1);
  EXPECT_EQ(std::count_if(results.begin(), results.end(), [](const Result& r) { return !r.success; }), 1);
  EXPECT_TRUE(toasted("分享到新浪微博失败")) << "the picture that could not be had";

  const auto qq = posts("/qq/t/add_pic_t");
  ASSERT_EQ(qq.size(), 1u);
  ASSERT_TRUE(qq[0].part("pic"));
  EXPECT_EQ(qq[0].part("pic")->content, png + "first");
  const auto sina = posts("/sina/2/statuses/upload.json");
  // Two posts were addressed to Sina Weibo, but the one whose picture answered 404 must not reach
  // the service, with or without its text.
  ASSERT_EQ(sina.size(), 1u);
  EXPECT_EQ(sina[0].part("pic")->content, png + "first");
  const auto renren = posts("/renren/restserver.do");
  ASSERT_EQ(renren.size(), 1u);
  EXPECT_EQ(field(renren[0], "method"), "photos.upload");
  EXPECT_EQ(renren[0].part("upload")->content, png + "second");
  EXPECT_TRUE(manager->postTaskSet().empty());
  // One failure among four does not hold the report back.
  ASSERT_TRUE(waitFor([&] { return shareReports().size() == 1; }));

  // A second post of a picture already fetched goes out without a download.
  results.clear();
  // Without a task the post still ends in a result notification; there is just no task to finish
  // or report.
  manager->postWeiboWithText("图一", first, 1, nullptr);
  ASSERT_TRUE(waitForResults(1));
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(downloadsOf("/pictures/post-a.png"), 1);
}

TEST_F(OutsidePostingTest, UnauthorisedServicesAndRefusedPostsEndAsFailedWithoutAReport) {
  logIn("20001");
  // Renren alone is signed in, which leaves types 1 and 2 to take the unauthorised path.
  authorise(3);
  auto manager = WeiboManager::current();
  core.server().clearRequests();

  // QQ and Sina Weibo are not authorised: nothing is sent, both end as failed.
  auto task = manager->postTaskWithPostCount(3);
  task->shareInfo = base::Value::dictionary({{"message_id", "50006"}, {"type", 1}, {"share_value", 2}});
  const int qq = manager->postWeiboWithText("文字", "", 1, task);
  manager->postWeiboWithText("文字", "", 2, task);
  ASSERT_TRUE(waitForResults(2));
  // The two refusals come in the order of posting, so the first result must carry the id of the QQ
  // post.
  EXPECT_EQ(results[0].requestID, qq);
  for (const auto& r : results) EXPECT_FALSE(r.success);
  EXPECT_TRUE(posts("/qq/t/add_t").empty());
  EXPECT_TRUE(posts("/sina/2/statuses/update.json").empty());
  ASSERT_EQ(manager->postTaskSet().size(), 1u) << "Renren has not answered yet";

  // An invitation Renren refuses (an empty status) ends as failed, outside any task.
  manager->postInviteText("", 3);
  // An invitation is sent without signature or link, so the empty text stays empty and the service
  // refuses it. The same empty text posted as a share below succeeds.
  ASSERT_TRUE(waitForResults(3));
  EXPECT_FALSE(results[2].success);
  EXPECT_EQ(results[2].type, 3);
  EXPECT_TRUE(toasted("分享到人人微博失败"));
  EXPECT_EQ(manager->postTaskSet().size(), 1u) << "an invitation belongs to no task";
  manager->postWeiboWithText("", "", 3, task);
  // The third post of the task ends here and the task leaves the set. The invitation in between
  // did not count towards its three, or the set would have been empty before this post.
  ASSERT_TRUE(waitForResults(4));
  EXPECT_TRUE(results[3].success) << "the signature and link make the text";
  EXPECT_TRUE(manager->postTaskSet().empty());
  settle(1.0);
  // Two of the three posts failed, and the single success is enough for the report.
  EXPECT_EQ(shareReports().size(), 1u);

  // A task where nothing succeeds is not reported.
  core.server().clearRequests();
  auto failing = manager->postTaskWithPostCount(1);
  // Carries the same share information as the reported task, so the missing report below is due to
  // the failed post and not to a lack of data.
  failing->shareInfo = task->shareInfo;
  manager->postWeiboWithText("文字", "", 2, failing);
  ASSERT_TRUE(waitForResults(5));
  EXPECT_TRUE(manager->postTaskSet().empty());
  EXPECT_TRUE(shareReports().empty());

  // A service that cannot be reached: the post ends as failed, once.
  base::Settings::set("renren_base", base::Value("http://127.0.0.1:1"));
  // The Renren failure toast was already shown for the invitation above. Without clearing, the
  // check below would pass on that old toast.
  app.toasts.clear();
  manager->postWeiboWithText("文字", "", 3, nullptr);
  ASSERT_TRUE(waitForResults(6));
  // The failure comes from the connection and not from a reply, and it must end in the same
  // notification and toast as a refusal.
  EXPECT_FALSE(results[5].success);
  EXPECT_TRUE(toasted("分享到人人微博失败"));
  base::Settings::set("renren_base", base::Value());
}

TEST_F(OutsidePostingTest, TheRenrenStandInTakesOnlyACorrectSignature) {
  logIn("20001");
  authorise(3);
  // The cast is unchecked and relies on type 3 being the Renren engine.
  auto renren = static_cast<Renren*>(WeiboManager::current()->engineForType(3));
  // Signed once and sent twice, so the two requests are the same in everything but the signature.
  const base::Value call = renren->signedParams(base::Value::dictionary({{"method", "status.set"}, {"status", "hi"}}));
  net::HttpClient client;
  client.setExtraCaFile(base::Settings::getString("extra_ca_file"));
  // Sends the signed parameters with the given value in place of sig. The request is synchronous,
  // so the response is complete when it is parsed.
  auto send = [&](const std::string& sig) {
    auto request = net::HttpRequest::create(core.server().apiBase() + "/outside/renren/restserver.do");
    request->setMethod("POST");
    for (const auto& [key, value] : *call.dictionaryRef()) {
      request->addPostValue(key, key == "sig" ? sig : value.string());
    }
    client.startSynchronous(request);
    return base::Json::parse(request->responseString());
  };
  // Error 104 is the code that the reply table above lists as a refusal. The pair shows that a
  // successful Renren post in the other tests really depended on its signature.
  EXPECT_EQ(send(call["sig"].stringValue())["result"].intValue(), 1);
  EXPECT_EQ(send(std::string(32, '0'))["error_code"].intValue(), 104);
}

}  // namespace
}  // namespace outside_posting_test
