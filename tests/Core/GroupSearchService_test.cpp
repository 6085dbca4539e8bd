// The demo server's group searches over HTTPS: by a part of the name and by the category's
// name, the query decoded ("+" and %XX), pages by pageSize and index with "all" on the last,
// blank texts finding nothing, dissolved groups never listed and disabled ones marked, and
// another account's path refused.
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

namespace group_search_service_test {
namespace {

using base::Value;

class GroupSearchServiceTest : public testsupport::DemoServiceTest {};

TEST_F(GroupSearchServiceTest, NamesAndCategoriesAreFoundPageByPage) {
  const std::string byName = "/20001/enterprise/1/group/search?key=77&";
  const std::string byTag = "/20001/enterprise/1/group/tag/search?verify=0&school_group_id=0&key=77&";
  struct Case {
    const char* what;
    std::string path;
    std::string status;
    std::size_t count;
    bool all;
    std::string firstName;  // "" for any
  } cases[] = {
      {"a part of the name", byName + "index=0&pageSize=20&q=%E5%85%B4%E8%B6%A3", "0", 15, true, ""},
      {"the first of two pages", byName + "index=0&pageSize=10&q=%E5%85%B4%E8%B6%A3", "0", 10, false, ""},
      {"the second", byName + "index=1&pageSize=10&q=%E5%85%B4%E8%B6%A3", "0", 5, true, ""},
      {"past the end", byName + "index=5&pageSize=10&q=%E5%85%B4%E8%B6%A3", "0", 0, true, ""},
      {"no page size: twenty", byName + "index=0&q=%E5%85%B4%E8%B6%A3", "0", 15, true, ""},
      // 篮球: the open club, not the course group that only its members list.
      {"a club to join", byName + "index=0&pageSize=20&q=%E8%B6%B3%E7%90%83", "0", 1, true, "足球社"},
      {"a blank decoded from +", byName + "index=0&pageSize=20&q=%E5%85%B4%E8%B6%A3+", "0", 0, true, ""},
      {"blanks only", byName + "index=0&pageSize=20&q=++", "0", 0, true, ""},
      {"a dissolved group", byName + "index=0&pageSize=20&q=%E8%A7%A3%E6%95%A3", "0", 0, true, ""},
      {"a disabled group, marked", byName + "index=0&pageSize=20&q=%E8%BF%9D%E8%A7%84", "0", 1, true, "违规小组"},
      {"one name", byName + "index=0&pageSize=20&q=%E6%91%84%E5%BD%B1", "0", 1, true, "演示摄影社"},
      {"a category", byTag + "index=0&pageSize=20&q=%E5%AD%A6%E4%B9%A0%E4%BA%A4%E6%B5%81", "0", 7, true, ""},
      {"a category's second page", byTag + "index=1&pageSize=5&q=%E5%AD%A6%E4%B9%A0%E4%BA%A4%E6%B5%81", "0", 2, true, ""},
      {"a part of a category's name", byTag + "index=0&pageSize=20&q=%E5%AD%A6%E4%B9%A0", "0", 0, true, ""},
      {"another account's path", "/20002/enterprise/1/group/search?key=1&index=0&q=%E6%91%84%E5%BD%B1", "403", 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value reply = get(c.path);
    ASSERT_EQ(reply["status"].stringValue(), c.status);
    if (c.status != "0") continue;
    const Value groups = reply["groups"]["groups"];
    ASSERT_TRUE(groups.isArray());
    EXPECT_EQ(groups.count(), c.count);
    EXPECT_EQ(reply["groups"]["all"].boolValue(), c.all);
    if (!c.firstName.empty() && groups.count() > 0) {
      EXPECT_EQ(groups[0]["name"].stringValue(), c.firstName);
    }
    for (std::size_t i = 0; i < groups.count(); ++i) {
      EXPECT_NE(groups[i]["id"].stringValue(), "50011") << "dissolved";
      if (groups[i]["id"].stringValue() == "50012") {
        EXPECT_TRUE(groups[i]["disabled"].boolValue());
      }
      if (c.path.find("tag/search") != std::string::npos) {
        EXPECT_EQ(groups[i]["tags"][0].stringValue(), "学习交流");
      }
    }
  }
}

}  // namespace
}  // namespace group_search_service_test
