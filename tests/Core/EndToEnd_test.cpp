// One request end to end, as the app makes it after login: the session asks for the current
// user's notices (700112), the core dispatcher hands the URL to the request engine, which
// sends an authenticated GET with the version mark to the in-process demo server; no screen
// claims the reply, so the root screen sends it on to be saved (700116); the save writes the
// notices into "_notice" and reports 700116; the root then reads them back (700120).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/NoticeDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace end_to_end_test {
namespace {

using base::Value;
using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

constexpr int kNoticeList = TabrinRootController::kTaskMsgNoticeList;  // 700112
constexpr int kSaveNotice = TabrinRootController::kTaskMsgSaveNotice;  // 700116
constexpr int kReadNotice = TabrinRootController::kTaskMsgReadNotice;  // 700120

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(core_.startServer());
    account_ = server().accounts().front();
    // The app's start: settings, plug-ins, the root screen, the database, the signed-in user;
    // the engine keeps the session's own version mark.
    coretest::CoreTestEnvironment::App app{account_};
    app.startOutbox = false;
    app.versionMark.clear();
    core_.startApp(app);
    session_ = CampusSingleton::sharedInstance();
  }

  void TearDown() override { session_.reset(); }

  DemoServer& server() { return core_.server(); }

  // A notice list reply: the page under "notices" -> "notices", with a notice of a class
  // the list does not keep.
  void routeNoticePage() {
    server().addRoute(DemoServer::Host::Api, "GET", "/{uid}/notice",
                      [](const RecordedRequest&, const DemoServer::Params&) {
                        const char* page =
                            R"([{"id":"1","type":111,"time":"1400000000000",)"
                            R"("object_data":"{\"message\":\"欢迎使用\"}"},)"
                            R"({"id":"2","type":6,"time":"1400000000001","object_data":"{}"}])";
                        return DemoReply::json(
                            std::string(R"({"status":"0","after":"0","notices":{"notices":)") + page +
                            "}}");
                      });
  }

  // What the session sends for the notice bubble: the current user's list from the start.
  void requestNotices() {
    std::string url = ApiURL::user("/notice?after=0&limit=20");
    Global::sendMessage(kNoticeList, Value(url));
  }

  std::vector<RecordedRequest> noticeRequests() {
    std::vector<RecordedRequest> out;
    for (auto& r : server().requests())
      if (r.path == "/" + account_.userId + "/notice") out.push_back(r);
    return out;
  }

  Value storedNotices() {
    return DataBaseManager::sharedInstance()->query("SELECT * FROM _notice", Value(), 0, true);
  }

  coretest::CoreTestEnvironment core_;
  base::test::TaskEnvironment& env_ = core_.task();
  DemoServer::Account account_;
  std::shared_ptr<TabrinRootController>& root_ = core_.root;
  std::shared_ptr<coretest::WatchScreen>& watch_ = core_.watch;
  std::shared_ptr<CampusSingleton> session_;
};

TEST_F(EndToEndTest, NoticesAreFetchedSavedAndReadBackByTheRoot) {
  routeNoticePage();
  requestNotices();
  ASSERT_TRUE(env_.runUntil([&] { return root_->lastRead(kReadNotice).isArray(); }, 20.0));
  env_.runUntilIdle();

  // The reply and the save's completion were broadcast in that order, both successful.
  EXPECT_EQ(watch_->typesWithResult(0), (std::vector<int>{kNoticeList, kSaveNotice}));
  EXPECT_TRUE(watch_->typesWithResult(-1).empty());

  // What the root read back is what the server sent, stored for the current user.
  Value rows = root_->lastRead(kReadNotice);
  ASSERT_EQ(rows.count(), 1u);
  EXPECT_EQ(rows[0]["_notice_notice_id"].stringValue(), "1");
  EXPECT_EQ(rows[0]["_notice_message"].stringValue(), "欢迎使用");
  EXPECT_EQ(rows[0]["_notice_time"].stringValue(), "1400000000000");
  EXPECT_EQ(rows[0]["_notice_current_user_id"].stringValue(), account_.userId);
  EXPECT_EQ(rows[0]["_notice_read"].intValue(), 0);
  EXPECT_EQ(storedNotices().count(), 1u);
  // The unread count the notices component shows counts what was stored.
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgUnreadNoticeCount, Value()).intValue(), 1);

  // One authenticated GET with the session's version mark and the list's paging state.
  auto requests = noticeRequests();
  ASSERT_EQ(requests.size(), 1u);
  const RecordedRequest& r = requests[0];
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.header("Authorization"),
            "Basic " + base::Crypto::base64Encode(account_.mobile + ":" + account_.password));
  EXPECT_EQ(r.user, account_.userId);
  const std::string mark = session_->versionMark();
  ASSERT_FALSE(mark.empty());
  ASSERT_GE(r.target.size(), mark.size());
  EXPECT_EQ(r.target.substr(r.target.size() - mark.size()), mark);
  EXPECT_EQ(r.queryValue("after"), "1") << "a list's first page starts from the beginning";
  EXPECT_EQ(r.queryValue("limit"), "20");
}

TEST_F(EndToEndTest, FetchingAgainReplacesTheStoredNotices) {
  routeNoticePage();
  requestNotices();
  ASSERT_TRUE(env_.runUntil([&] { return root_->lastRead(kReadNotice).isArray(); }, 20.0));
  env_.runUntilIdle();
  watch_->seen.clear();

  requestNotices();
  ASSERT_TRUE(env_.runUntil([&] { return watch_->typesWithResult(0).size() >= 2; }, 20.0));
  env_.runUntilIdle();
  EXPECT_EQ(noticeRequests().size(), 2u);
  EXPECT_EQ(storedNotices().count(), 1u) << "the same notice id is one row";
  EXPECT_EQ(root_->lastRead(kReadNotice).count(), 1u);
}

TEST_F(EndToEndTest, AFailedReplyIsNeitherSavedNorRead) {
  server().addRoute(DemoServer::Host::Api, "GET", "/{uid}/notice",
                    [](const RecordedRequest&, const DemoServer::Params&) {
                      return DemoReply::json(R"({"status":"1","msg":"busy"})");
                    });
  requestNotices();
  ASSERT_TRUE(env_.runUntil([&] { return !watch_->seen.empty(); }, 20.0));
  env_.runUntilIdle();

  ASSERT_EQ(watch_->seen.size(), 1u);
  EXPECT_EQ(watch_->seen[0].type, kNoticeList);
  EXPECT_EQ(watch_->seen[0].result, 1);
  EXPECT_FALSE(root_->lastRead(kReadNotice).isPresent());
  EXPECT_EQ(storedNotices().count(), 0u);
}

}  // namespace
}  // namespace end_to_end_test
