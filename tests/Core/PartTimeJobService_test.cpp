// The demo server's part-time job offers over HTTPS: a city's pages newest first, the older page
// after a named offer, other categories and ids left to the news on the same paths, the full
// offer as a JSON text, the contact-number picture it names on the download host, and each
// company's own logo there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"

namespace part_time_job_service_test {
namespace {

using base::Value;

class PartTimeJobServiceTest : public testsupport::DemoServiceTest {
 protected:
  // The ids and times of a page of the city.
  struct Page {
    std::vector<std::string> ids;
    std::vector<long long> times;
  };
  Page page(const std::string& city, const std::string& cursor) {
    const Value reply = get("/20001/information?type=35&tag=" + base::percentEscape(city, "") + "&" + cursor +
                            "&limit=20&version=1");
    EXPECT_EQ(reply["status"].stringValue(), "0");
    Page out;
    reply.valueForKeyPath("newsWrap.news").forEachItem([&](const Value& o) {
      for (const char* key : {"id", "title", "summary", "time", "gsmc", "zwmc", "xzdy"})
        EXPECT_TRUE(o[key].isString()) << key;
      out.ids.push_back(o["id"].stringValue());
      out.times.push_back(o["time"].longLongValue());
    });
    return out;
  }
  std::string download(const std::string& url, int* status) {
    auto r = net::HttpRequest::create(url);
    client_->startSynchronous(r);
    *status = r->responseStatusCode();
    return r->responseData();
  }
};

TEST_F(PartTimeJobServiceTest, ACityPagesNewestFirstAndAnOlderPageFollowsTheNamedOffer) {
  const Page first = page("南京", "from=0");
  ASSERT_EQ(first.ids.size(), 20u);
  const Page older = page("南京", "from=" + first.ids.back() + "&to=down");
  ASSERT_EQ(older.ids.size(), 5u);
  EXPECT_TRUE(page("南京", "from=" + older.ids.back() + "&to=down").ids.empty());
  std::vector<long long> all = first.times;
  all.insert(all.end(), older.times.begin(), older.times.end());
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GT(all[i - 1], all[i]) << "newest first, " << i;

  const Page shanghai = page("上海", "from=0");
  EXPECT_GE(shanghai.ids.size(), 3u);
  for (const auto& id : shanghai.ids) EXPECT_EQ(std::find(first.ids.begin(), first.ids.end(), id), first.ids.end());
  EXPECT_TRUE(page("拉萨", "from=0").ids.empty());
  EXPECT_TRUE(page("南京", "from=999&to=down").ids.empty()) << "an unknown cursor";
}

TEST_F(PartTimeJobServiceTest, AnOfferIsAJsonTextWithItsContentAndOtherPathsAreNotItsOwn) {
  const Value reply = get("/20001/information/351003");
  ASSERT_EQ(reply["status"].stringValue(), "0");
  ASSERT_TRUE(reply["response"].isString()) << "the offer travels as a JSON text";
  const Value offer = base::Json::parse(reply["response"].string());
  EXPECT_EQ(offer["id"].stringValue(), "351003");
  const Value content = offer["content"];
  for (const char* key : {"fbsj", "lxr", "lxdh", "gsdz", "gzjy", "zprs", "zwms", "gshy", "gslx", "zwmc", "gsgm",
                          "xlyq", "gzsj", "gzdd", "gsjs"})
    EXPECT_TRUE(content[key].isString()) << key;
  EXPECT_NE(content["zwms"].string().find("<br/>"), std::string::npos);

  // The contact number is a picture of its digits on the download host.
  const std::string lxdh = content["lxdh"].string();
  ASSERT_EQ(lxdh.rfind("<img", 0), 0u) << lxdh;
  const std::string marker = " src=\"";
  const std::size_t at = lxdh.find(marker);
  ASSERT_NE(at, std::string::npos);
  const std::string src = lxdh.substr(at + marker.size(), lxdh.find('"', at + marker.size()) - at - marker.size());
  EXPECT_EQ(src.rfind(server_->downloadBase() + "/files/parttime/", 0), 0u) << src;
  int status = 0;
  const std::string png = download(src, &status);
  EXPECT_EQ(status, 200);
  auto picture = gfx::Image::fromData(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
  ASSERT_TRUE(picture);
  EXPECT_DOUBLE_EQ(picture->size().width / picture->size().height, 6.0) << "120 x 20 in shape";

  // A news item still opens as news; an id that is neither is unknown; another user's path is refused.
  EXPECT_TRUE(get("/20001/information/n1?version=1")["newsContent"].isPresent());
  EXPECT_EQ(get("/20001/information/359999")["status"].stringValue(), "19");
  EXPECT_EQ(get("/20002/information/351003")["status"].stringValue(), "403");
  EXPECT_EQ(get("/20002/information?type=35&tag=x&from=0&limit=20")["status"].stringValue(), "403");
  EXPECT_FALSE(get("/20001/information?type=36&tag=x&from=0&limit=20")["newsWrap"].isPresent());

  // The page's publication time is the list's time of the offer, in China time, also when the
  // sample's times are moved to the server's start.
  startServer("", true);
  const Value moved = base::Json::parse(get("/20001/information/351003")["response"].stringValue());
  const Page listed = page("南京", "from=0");
  const auto found = std::find(listed.ids.begin(), listed.ids.end(), "351003");
  ASSERT_NE(found, listed.ids.end());
  const long long listedTime = listed.times[static_cast<std::size_t>(found - listed.ids.begin())];
  EXPECT_GT(listedTime, 1500000000) << "the list's times are moved";
  const std::time_t china = static_cast<std::time_t>(listedTime + 8 * 3600);
  std::tm parts{};
  gmtime_r(&china, &parts);
  char expected[16];
  std::strftime(expected, sizeof expected, "%m-%d %H:%M", &parts);
  EXPECT_EQ(moved["content"]["fbsj"].stringValue(), expected);
}

TEST_F(PartTimeJobServiceTest, EachCompanyHasALogoOfItsOwnOnTheDownloadHost) {
  // Every listed offer names its company's logo; the offers of one company share it, two
  // companies never do, and none is the app's own mark.
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root);
  const auto mark = base::FileUtil::readFile(std::string(root) + "/Resources/Icon@2x.png");
  ASSERT_TRUE(mark);
  std::map<std::string, std::string> logoOfCompany;
  std::map<std::string, std::string> bytesOfLogo;
  for (const char* city : {"南京", "上海", "北京"}) {
    std::string cursor = "from=0";
    while (true) {
      const Value news = get("/20001/information?type=35&tag=" + base::percentEscape(city, "") + "&" + cursor +
                             "&limit=20&version=1")
                             .valueForKeyPath("newsWrap.news");
      if (news.count() == 0) break;
      news.forEachItem([&](const Value& o) {
        const std::string company = o["gsmc"].stringValue();
        const std::string logo = o["logo"].stringValue();
        SCOPED_TRACE(o["id"].stringValue() + " " + company);
        ASSERT_EQ(logo.rfind("/files/parttime/logo_", 0), 0u) << logo;
        const auto [known, added] = logoOfCompany.emplace(company, logo);
        EXPECT_EQ(known->second, logo) << "one company, one logo";
        if (bytesOfLogo.count(logo)) return;
        int status = 0;
        const std::string png = download(server_->downloadBase() + logo, &status);
        ASSERT_EQ(status, 200);
        auto picture = gfx::Image::fromData(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->pixelWidth(), picture->pixelHeight()) << "a square badge";
        EXPECT_NE(png, *mark) << "not the app's mark";
        for (const auto& [other, bytes] : bytesOfLogo) EXPECT_NE(png, bytes) << logo << " looks like " << other;
        bytesOfLogo[logo] = png;
      });
      cursor = "from=" + news[news.count() - 1]["id"].stringValue() + "&to=down";
    }
  }
  EXPECT_GE(logoOfCompany.size(), 30u);
  EXPECT_GE(bytesOfLogo.size(), 20u);
}

}  // namespace
}  // namespace part_time_job_service_test
