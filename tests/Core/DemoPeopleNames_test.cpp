// Every student the demo data names has one name: wherever a record names a student by id
// (a person's id with a name and an avatar, a post's publisher with a name, in every fixture
// file and in the JSON texts they hold), the name is the same one.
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

// student id -> name -> the files that name the student so.
using Names = std::map<std::string, std::map<std::string, std::set<std::string>>>;

void collect(const Value& node, const std::string& file, Names& names) {
  if (node.isString()) {
    const std::string text = node.stringValue();
    if (!text.empty() && (text[0] == '{' || text[0] == '[')) {
      const Value inner = base::Json::parse(text);
      if (inner.isArray() || inner.isDictionary()) collect(inner, file, names);
    }
    return;
  }
  if (node.isArray()) {
    node.forEachItem([&](const Value& item) { collect(item, file, names); });
    return;
  }
  auto entries = node.dictionaryRef();
  if (!entries) return;
  if (node["name"].isString()) {
    for (const char* key : {"id", "publisher", "user_id"}) {
      const std::string id = node[key].isString() ? node[key].stringValue() : std::string();
      if (!isStudentId(id) || !(node["avatar"].isPresent() || std::string(key) == "publisher")) continue;
      names[id][node["name"].stringValue()].insert(file);
      break;
    }
  }
  for (const auto& [key, value] : entries->entries()) collect(value, file, names);
}

TEST(DemoPeopleNames, EachStudentHasOneNameAcrossTheFixtures) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const std::filesystem::path fixtures = std::filesystem::path(root) / "tools/demo-server/fixtures";
  Names names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(fixtures)) {
    if (entry.path().extension() != ".json" || entry.path().string().find("/files/") != std::string::npos) continue;
    const std::string file = std::filesystem::relative(entry.path(), fixtures).string();
    collect(base::Json::parse(base::FileUtil::readText(entry.path().string()).value_or("")), file, names);
  }
  EXPECT_GE(names.size(), 8u) << "the sample accounts and students are found";
  for (const auto& [id, spellings] : names) {
    if (spellings.size() <= 1) continue;
    std::string seen;
    for (const auto& [name, files] : spellings) {
      seen += " " + name + " (";
      for (const auto& f : files) seen += f + " ";
      seen += ")";
    }
    ADD_FAILURE() << id << " is named" << seen;
  }
  // The sample accounts keep the names they sign in with.
  EXPECT_EQ(names["20002"].begin()->first, "演示同学乙");
}

}  // namespace
}  // namespace demo_people_names_test
