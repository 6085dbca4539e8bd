// A shared-link post in the app against the demo server: 20002's timeline brings the sample
// post with its link on the download host; its page (made by name, as the post browser makes
// it) asks for the post, loads the link in the web engine, takes the page's title from the
// engine for sharing, and its comment button opens the comments the server keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Space/Controllers/CommentViewController.h"
#include "UI/Space/Controllers/ShareLinkDetailChildController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Weibo/Models/ShareObject.h"
#include "tests/UI/DemoAppTest.h"

namespace share_link_opening_test {
namespace {

class ShareLinkOpeningTest : public apptest::DemoAppTest {
 protected:
  // The stored post of 20002 with this id, as the store reads its rows back.
  std::shared_ptr<DMPersonalSpace> storedPost(const std::string& id) {
    const int read = watch->count(kSpaceMsgReadPostsOfPublisher);
    Global::sendMessage(kSpaceMsgReadPostsOfPublisher, base::Value("20002"));
    if (!waitFor([&] { return watch->count(kSpaceMsgReadPostsOfPublisher) > read; })) return nullptr;
    const base::Value rows = watch->of(kSpaceMsgReadPostsOfPublisher).back().arg;
    for (std::size_t i = 0; i < rows.count(); ++i) {
      if (rows[i]["_space_personal_message"].stringValue() != id) continue;
      auto post = base::make<DMPersonalSpace>();
      post->convertFromSpaceDBDic(rows[i], 0);
      return post;
    }
    return nullptr;
  }
};

TEST_F(ShareLinkOpeningTest, TheSamplePostOpensWithItsPageTitleAndComments) {
  logIn("20001");
  const int saved = watch->count(kSpaceMsgSaveTimelineFirst);
  Global::sendMessage(kSpaceMsgTimelineFirst, base::Value(ApiURL::user("/myspace/20002/myspace?after=1&limit=30")));
  ASSERT_TRUE(waitFor([&] { return watch->count(kSpaceMsgSaveTimelineFirst) > saved; }));
  auto post = storedPost("51044");
  ASSERT_TRUE(post);
  const std::string link = core.server().downloadBase() + "/share/campus_week.html";
  ASSERT_TRUE(post->extendInfo.isDictionary());
  EXPECT_EQ(link, post->extendInfo["shareLink"].stringValue());

  // The browser's way: the page by name, the record handed over, shown in a container.
  auto page = std::dynamic_pointer_cast<ShareLinkDetailChildController>(
      base::Class::named("ShareLinkDetailChildController")->createInstance());
  ASSERT_TRUE(page);
  const std::size_t before = core.server().requests().size();
  page->initWithJS(base::Value::dictionary(
      {{"messageData", base::Value(post)}, {"usedForType", base::Value(0)}, {"isInSpecialArea", base::Value(false)}}));
  auto host = base::make<TabrinContainerController>();
  app.navigation()->pushViewController(host, false);
  settle();
  host->presentChildViewController(page);
  settle();
  ASSERT_TRUE(waitFor([&] {
    const auto requests = core.server().requests();
    for (std::size_t i = before; i < requests.size(); ++i)
      if (requests[i].path == "/20001/myspace/20002/51044") return true;
    return false;
  })) << "the post asked for afresh";

  auto web = page->sharedPageView();
  ASSERT_TRUE(web);
  auto* engine = web->headlessEngine();
  ASSERT_NE(nullptr, engine);
  ASSERT_FALSE(engine->loads().empty());
  EXPECT_EQ(link, engine->loads()[0].url);

  // The engine plays the page the download host serves: its title comes back for sharing.
  net::HttpClient client;
  auto request = net::HttpRequest::create(link);
  client.startSynchronous(request);
  ASSERT_EQ(200, request->responseStatusCode());
  const std::string html = request->responseString();
  const auto open = html.find("<title>");
  const auto close = html.find("</title>");
  ASSERT_NE(std::string::npos, open);
  ASSERT_NE(std::string::npos, close);
  const std::string title = html.substr(open + 7, close - open - 7);
  engine->setScriptResult("document.title", title);
  auto share = page->shareObject();
  ASSERT_TRUE(share);
  EXPECT_EQ("校园周报：社团招新周", share->shareText);
  EXPECT_EQ(link, share->shareLink);
  EXPECT_EQ(2, page->functionView()->getCommentCount()) << "the counters of the fresh copy";

  // Comments: the list asks for the first page, the root stores it, the list reads it back.
  tap(*page->functionView()->commentBtn());
  std::shared_ptr<CommentViewController> list;
  ASSERT_TRUE(waitFor([&] {
    list = std::dynamic_pointer_cast<CommentViewController>(app.navigation()->topViewController());
    return list && list->spaceCommentsArr().size() == 2;
  }));
  EXPECT_EQ("60102", list->spaceCommentsArr()[0]->commentId) << "newest first";
  EXPECT_FALSE(requestsTo("/20001/myspace/20002/myspace/51044/comment").empty());
  app.navigation()->popToRootViewControllerAnimated(false);
  settle();
}

}  // namespace
}  // namespace share_link_opening_test
