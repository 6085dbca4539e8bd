// Every student the demo data names has one name and one picture: wherever a record names a
// student by id (a person's id with a name and an avatar, a post's publisher with a name, a
// task's partner, in every fixture file and in the JSON texts they hold), the name is the same
// one and so is the picture (where it names one), and no other student goes by that name or
// wears that picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

namespace demo_people_names_test {
namespace {

using base::Value;

bool isStudentId(const std::string& id) {
  return id.size() == 5 && id[0] == '2' && id.find_first_not_of("0123456789") == std::string::npos;
}

// student id -> name (or picture) -> the files that name the student so.
using Names = std::map<std::string, std::map<std::string, std::set<std::string>>>;

struct People {
  Names names;
  Names pictures;  // only the pictures given; an empty one is the app's own placeholder
};

void collect(const Value& node, const std::string& file, People& people) {
  if (node.isString()) {
    const std::string text = node.stringValue();
    if (!text.empty() && (text[0] == '{' || text[0] == '[')) {
      const Value inner = base::Json::parse(text);
      if (inner.isArray() || inner.isDictionary()) collect(inner, file, people);
    }
    return;
  }
  if (node.isArray()) {
    node.forEachItem([&](const Value& item) { collect(item, file, people); });
    return;
  }
  auto entries = node.dictionaryRef();
  if (!entries) return;
  if (node["name"].isString()) {
    // A master's task names its partner by "obj_id" ("id" is the task's own).
    for (const char* key : {"id", "publisher", "user_id", "obj_id"}) {
      const std::string id = node[key].isString() ? node[key].stringValue() : std::string();
      if (!isStudentId(id) || !(node["avatar"].isPresent() || std::string(key) == "publisher")) continue;
      people.names[id][node["name"].stringValue()].insert(file);
      const std::string picture = node["avatar"].isString() ? node["avatar"].stringValue() : std::string();
      if (!picture.empty()) people.pictures[id][picture].insert(file);
      break;
    }
  }
  for (const auto& [key, value] : entries->entries()) collect(value, file, people);
}

People fixturePeople() {
  People people;
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  if (!root || !*root) return people;
  const std::filesystem::path fixtures = std::filesystem::path(root) / "tools/demo-server/fixtures";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(fixtures)) {
    if (entry.path().extension() != ".json" || entry.path().string().find("/files/") != std::string::npos) continue;
    const std::string file = std::filesystem::relative(entry.path(), fixtures).string();
    collect(base::Json::parse(base::FileUtil::readText(entry.path().string()).value_or("")), file, people);
  }
  return people;
}

// " A (f1 f2 ) B (f3 )": each way a student is shown, with the files that show him so.
std::string describe(const std::map<std::string, std::set<std::string>>& ways) {
  std::string seen;
  for (const auto& [way, files] : ways) {
    seen += " " + way + " (";
    for (const auto& f : files) seen += f + " ";
    seen += ")";
  }
  return seen;
}

TEST(DemoPeopleNames, EachStudentHasOneNameAcrossTheFixtures) {
  const Names names = fixturePeople().names;
  EXPECT_GE(names.size(), 8u) << "the sample accounts and students are found";
  for (const auto& [id, spellings] : names) {
    if (spellings.size() > 1) ADD_FAILURE() << id << " is named" << describe(spellings);
  }
  // The sample accounts keep the names they sign in with.
  ASSERT_TRUE(names.count("20002"));
  EXPECT_EQ(names.at("20002").begin()->first, "演示同学乙");
}

TEST(DemoPeopleNames, EachStudentHasOnePictureAndNobodyElseHisNameOrPicture) {
  const People people = fixturePeople();
  ASSERT_GE(people.pictures.size(), 8u) << "the sample students' pictures are found";
  for (const auto& [id, pictures] : people.pictures) {
    if (pictures.size() > 1) ADD_FAILURE() << id << " is shown as" << describe(pictures);
  }
  for (const auto* ways : {&people.names, &people.pictures}) {
    // name (or picture) -> the students shown so.
    std::map<std::string, std::set<std::string>> whose;
    for (const auto& [id, shown] : *ways)
      for (const auto& [way, files] : shown) whose[way].insert(id);
    for (const auto& [way, ids] : whose) {
      if (ids.size() <= 1) continue;
      std::string all;
      for (const auto& id : ids) all += " " + id;
      ADD_FAILURE() << way << " is shown for" << all;
    }
  }
}

}  // namespace
}  // namespace demo_people_names_test
