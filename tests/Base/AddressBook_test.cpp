/*
 * Feeds JSON texts to the address book reader and compares the people that come out. The parser is
 * tried directly on literals, while the whole book is read through the file path held in the
 * settings and through a testing override that wins while it is set. Both are shared by the
 * process, so the test that changes them puts them back.
 */
#include "Platform/Base/AddressBook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"

namespace address_book_test {
namespace {

using base::AddressBook;

// Each number ends in a comma and each person in a semicolon, so a person without numbers still
// shows as "name:;" and only an empty list gives "".
std::string describe(const std::vector<base::AddressBookPerson>& people) {
  std::string out;
  for (const auto& p : people) {
    out += p.name + ":";
    for (const auto& phone : p.phones) out += phone + ",";
    out += ";";
  }
  return out;
}

TEST(AddressBook, ReadsPeopleAndTheirNumbersInOrderSkippingWhatIsNotText) {
  struct Case {
    const char* json;
    const char* people;
  };
  const Case cases[] = {
      {R"([{"name":"张三","phones":["13800001111","010-1234"]},{"name":"李四"}])", "张三:13800001111,010-1234,;李四:;"},
      {R"([{"name":7,"phones":[1,"139",null]},"x",[1],{"phones":"138"}])", ":139,;:;"},
      {R"({"name":"one"})", ""},
      {"not json", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(c.people, describe(AddressBook::parse(c.json)));
  }
}

TEST(AddressBook, NamePartsAndTheModificationTimeAreReadWhenTheyHaveTheirKinds) {
  const auto people = AddressBook::parse(
      R"([{"first":"伟","middle":"小","last":"张","modified":1399990000.5},
          {"first":1,"middle":null,"last":["x"],"modified":"1399990000"},{"modified":true}])");
  ASSERT_EQ(people.size(), 3u);
  EXPECT_EQ(people[0].middleName + people[0].lastName + people[0].firstName, "小张伟");
  // Exact equality works here because a fraction of .5 has an exact double form.
  EXPECT_EQ(people[0].modificationDate.value_or(0), 1399990000.5);
  EXPECT_EQ(people[1].firstName + people[1].middleName + people[1].lastName, "");
  EXPECT_FALSE(people[1].modificationDate) << "a text is no time";
  EXPECT_FALSE(people[2].modificationDate);
}

TEST(AddressBook, TheBookIsTheFileTheSettingNames) {
  base::Settings::reset();
  EXPECT_TRUE(AddressBook::people().empty()) << "no setting";
  const std::string path = std::string(::testing::TempDir()) + "address-book-test.json";
  ASSERT_TRUE(base::FileUtil::writeFile(path, R"([{"name":"王五","phones":["139"]}])"));
  base::Settings::set(AddressBook::kSettingName, base::Value(path));
  EXPECT_EQ("王五:139,;", describe(AddressBook::people()));
  AddressBook::setPeopleForTesting(std::vector<base::AddressBookPerson>{{"测", {"1"}}});
  EXPECT_EQ("测:1,;", describe(AddressBook::people()));
  // Lifting the override sends the next read back to the setting; otherwise the missing file would
  // never be tried.
  AddressBook::setPeopleForTesting(std::nullopt);
  base::Settings::set(AddressBook::kSettingName, base::Value(path + ".missing"));
  EXPECT_TRUE(AddressBook::people().empty());
  base::Settings::reset();
}

}  // namespace
}  // namespace address_book_test
