// The demo server's app market: the list with both market types, a web app, a text-only link,
// a disabled app and the partner app, icons that are pictures on the download host, the web
// apps' pages, and the sign-on record whose signature checks out; other users' paths refused.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/AppMarketService.h"
#include "tools/demo-server/DemoServer.h"

namespace app_market_service_test {
namespace {

using base::Value;

class AppMarketServiceTest : public testsupport::DemoServiceTest {
 protected:
  std::string fetch(const std::string& url, int* status) {
    auto r = net::HttpRequest::create(url);
    client_->startSynchronous(r);
    *status = r->responseStatusCode();
    return r->responseString();
  }
};

TEST_F(AppMarketServiceTest, TheListHoldsEveryKindOfAppWithPicturesAndPages) {
  const Value reply = get("/20001/campus/application?flag=2&after=1&limit=500");
  EXPECT_EQ(reply["status"].stringValue(), "0");
  const Value infos = reply["appInfos"]["infos"];
  ASSERT_TRUE(infos.isArray());
  std::set<std::string> types;
  int web = 0, textLinks = 0, disabled = 0, partner = 0;
  infos.forEachItem([&](const Value& app) {
    SCOPED_TRACE(app["name"].stringValue());
    for (const char* key : {"id", "name", "type", "desc", "icon", "link", "disabled", "app_flag"})
      EXPECT_TRUE(app[key].isString()) << key;
    types.insert(app["type"].stringValue());
    if (app["app_flag"].stringValue() == "2") ++web;
    if (app["disabled"].stringValue() != "false") ++disabled;
    if (app["package_name"].stringValue() == demo::AppMarketService::kPartnerScheme) ++partner;
    const std::string link = app["link"].stringValue();
    int status = 0;
    if (link.rfind("http", 0) != 0) {
      ++textLinks;
    } else {
      const std::string page = fetch(link, &status);
      EXPECT_EQ(status, 200) << link;
      EXPECT_NE(page.find(app["name"].stringValue()), std::string::npos);
    }
    // The icon is a real picture of the download host.
    const std::string bytes = fetch(server_->downloadBase() + app["icon"].stringValue(), &status);
    EXPECT_EQ(status, 200);
    auto picture = gfx::Image::fromData(base::Bytes(bytes.begin(), bytes.end()));
    ASSERT_TRUE(picture);
    EXPECT_GE(picture->size().width, 40);
  });
  EXPECT_EQ(types, (std::set<std::string>{"1", "2"}));
  EXPECT_GE(web, 1);
  EXPECT_EQ(textLinks, 1);
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(partner, 1);
}

TEST_F(AppMarketServiceTest, TheSignOnRecordIsSignedForItsUserOnly) {
  const Value reply = get("/20001/campus/rsauser");
  EXPECT_EQ(reply["status"].stringValue(), "0");
  const Value record = reply["campusStudent"];
  EXPECT_EQ(record["userInfo"]["user_id"].stringValue(), "20001");
  EXPECT_TRUE(server_->appMarket().verify(record["userInfo"], record["sign"].stringValue()));
  Value forged = record["userInfo"].deepCopy();
  forged.set("user_id", "20002");
  EXPECT_FALSE(server_->appMarket().verify(forged, record["sign"].stringValue()));
  // Another user's paths are refused.
  EXPECT_EQ(get("/20002/campus/rsauser")["status"].stringValue(), "403");
  EXPECT_EQ(get("/20002/campus/application?flag=2&after=1&limit=500")["status"].stringValue(), "403");
}

}  // namespace
}  // namespace app_market_service_test
