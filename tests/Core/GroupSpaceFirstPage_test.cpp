// A group board's first page replaces the posts stored for that group and no other, whichever
// way the group is named: by the page's URL or, without one, by the posts themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TabrinData/MessageHandle/ResourceHandle/GroupSpaceHandler.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "tests/Core/RootTestSupport.h"

namespace group_space_first_page_test {
namespace {

using base::Value;

// The group sits under "owner", beside the content, so the handler can still learn it when the
// reply carries no URL. The id is given twice, on the post and on its one content item, with the
// same value.
Value boardPost(const char* id, const char* group) {
  return Value::dictionary({{"message", id},
                            {"owner", group},
                            {"content", Value::dictionary({{"publisher", "P1"},
                                                           {"name", "Ann"},
                                                           {"time", "1400000000123"},
                                                           {"content", Value::array({Value::dictionary(
                                                                           {{"type", 0}, {"message", id}})})}})}});
}

class GroupSpaceFirstPageTest : public roottest::RootFixture {
 protected:
  // Saves a bare row holding only the two columns that storedOf() reads. The idle run lets queued
  // work finish, so the row is in the table before the page under test is handled.
  void storeRow(const char* id, const char* group) {
    base::make<BaseDAO>("_group_space")
        ->save(Value::dictionary({{"_group_space_message", id}, {"_group_space_owner", group}}), 0, false);
    env.runUntilIdle();
  }
  // Sorted by id, so that a case can compare whole lists. The group is put into the SQL text as it
  // is and must therefore hold no quote.
  std::vector<std::string> storedOf(const char* group) {
    const Value rows = DataBaseManager::sharedInstance()->query(
        std::string("SELECT _group_space_message FROM _group_space WHERE _group_space_owner = '") + group +
            "' ORDER BY _group_space_message",
        Value(), 0, true);
    std::vector<std::string> ids;
    rows.forEachItem([&](const Value& row) { ids.push_back(row["_group_space_message"].stringValue()); });
    return ids;
  }
};

TEST_F(GroupSpaceFirstPageTest, AFirstPageReplacesOnlyItsOwnGroupsPosts) {
  struct Case {
    const char* name;
    const char* url;  // the page's request URL as results carry it ("" when none)
    bool refresh;
    std::vector<std::string> g1;
  } cases[] = {
      {"named by the URL", "http://h/1/enterprise/1/group/G1/spacemessage/2004", true, {"new1", "new2"}},
      {"named by the posts' owner", "", true, {"new1", "new2"}},
      {"an older page adds", "http://h/1/enterprise/1/group/G1/spacemessage/2004", false, {"new1", "new2", "old1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run in one test and share its table. Without the delete, "new1" and "new2" of one
    // case would still be there in the next and hide a page that stored nothing.
    DataBaseManager::sharedInstance()->query("DELETE FROM _group_space", Value(), 0, true);
    storeRow("old1", "G1");
    storeRow("other", "G2");
    Value reply = Value::dictionary(
        {{"myspace", Value::dictionary({{"messages", Value::array({boardPost("new1", "G1"), boardPost("new2", "G1")})}})}});
    // For "" the key is left out, not set to an empty text, so the group can only come from the
    // posts' owner.
    if (*c.url) reply.set("VxUploadModule_url", c.url);
    base::make<GroupSpaceHandler>()->saveResultFromDic(reply, kTaskMsgSaveGroupPosts, c.refresh);
    env.runUntilIdle();
    EXPECT_EQ(storedOf("G1"), c.g1);
    EXPECT_EQ(storedOf("G2"), std::vector<std::string>{"other"});
  }
}

}  // namespace
}  // namespace group_space_first_page_test
