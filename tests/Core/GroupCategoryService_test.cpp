// The demo server's category list over HTTPS: every sample category in seed order with its
// logo path on the download host, the disabled one marked, and only for the account's own id.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace group_category_service_test {
namespace {

using base::Value;

class GroupCategoryServiceTest : public testsupport::DemoServiceTest {
 protected:
  // Sends no credentials, so a logo has to be downloadable without signing in. The code is
  // returned as text to compare with "200".
  std::string fetchStatus(const std::string& url) {
    auto r = net::HttpRequest::create(url);
    client_->startSynchronous(r);
    return std::to_string(r->responseStatusCode());
  }
};

TEST_F(GroupCategoryServiceTest, ListsEveryCategoryInSeedOrderWithItsLogoAndTheDisabledOneMarked) {
  const Value reply = get("/20001/group/tag?after=1");
  EXPECT_EQ(reply["status"].stringValue(), "0");
  EXPECT_TRUE(reply["groupOwnTags"]["all"].boolValue());
  struct Row {
    std::string id, name;
    bool disabled;
  };
  std::vector<Row> rows;
  std::vector<std::string> logos;
  // Fills both lists in the same step, so rows[i] and logos[i] belong to one category.
  reply["groupOwnTags"]["list"].forEachItem([&](const Value& t) {
    rows.push_back({t["id"].stringValue(), t["name"].stringValue(), t["disabled"].boolValue()});
    logos.push_back(t["logo"].stringValue());
  });
  // The seed order is not the id order: 9 stands between 2 and 3, so a server that sorted by id
  // would fail here.
  const std::vector<std::pair<std::string, bool>> expected = {
      {"1", false}, {"2", false}, {"9", true}, {"3", false}, {"4", false}};
  // Must stop the test on a mismatch, because the loop counts over rows and uses the same index in
  // expected.
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].id, expected[i].first) << i;
    EXPECT_EQ(rows[i].disabled, expected[i].second) << rows[i].id;
    EXPECT_FALSE(rows[i].name.empty()) << rows[i].id;
    // The logo is a path without a host; the download base is put in front of it only after this
    // check has passed.
    ASSERT_TRUE(logos[i].starts_with("/files/group/")) << logos[i];
    EXPECT_EQ(fetchStatus(server_->downloadBase() + logos[i]), "200") << logos[i];
  }
  EXPECT_EQ(get("/20002/group/tag?after=1")["status"].stringValue(), "403") << "another account's path";
}

}  // namespace
}  // namespace group_category_service_test
