#include "Platform/Base/KeyedArchive.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Base/Codable.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/PropertyList.h"

namespace base {
namespace keyed_archive_test {
namespace {

// A record with a nested record, as a stored draft or statistics entry would be.
class ArchiveTestAttachment : public Object, public Codable {
  BASE_DECLARE_CLASS(ArchiveTestAttachment)

 public:
  std::string name;
  Bytes payload;

  void encode(Value& into) const override {
    into.set("name", name);
    into.set("payload", Value::data(payload));
  }
  void decode(const Value& from) override {
    name = from["name"].stringValue();
    payload = from["payload"].bytes();
  }
};
BASE_REGISTER_CLASS(ArchiveTestAttachment, Object)

class ArchiveTestDraft : public Object, public Codable {
  BASE_DECLARE_CLASS(ArchiveTestDraft)

 public:
  std::int64_t draftId = 0;
  std::string text;
  double createdAt = 0;
  Value extra;  // any value tree
  std::shared_ptr<ArchiveTestAttachment> attachment;
  bool decoded = false;

  void encode(Value& into) const override {
    into.set("draftId", static_cast<long long>(draftId));
    into.set("text", text);
    into.set("createdAt", Value::date(createdAt));
    into.set("extra", extra);
    if (attachment) into.set("attachment", Value(attachment));
    into.set("$class", "Hijacked");  // reserved: must not replace the real class
  }
  void decode(const Value& from) override {
    decoded = true;
    draftId = from["draftId"].integerValue();
    text = from["text"].stringValue();
    createdAt = from["createdAt"].dateValue();
    extra = from["extra"];
    attachment = from["attachment"].objectAs<ArchiveTestAttachment>();
  }
};
BASE_REGISTER_CLASS(ArchiveTestDraft, Object)

// Registered but not Codable.
class ArchiveTestPlain : public Object {
  BASE_DECLARE_CLASS(ArchiveTestPlain)
};
BASE_REGISTER_CLASS(ArchiveTestPlain, Object)

class KeyedArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/archive-test-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
    Logger::setSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    Logger::setSink({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool logged(const std::string& fragment) const {
    for (const auto& line : lines_) {
      if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
  std::string dir_;
  std::vector<std::string> lines_;
};

TEST_F(KeyedArchiveTest, ValueTreeRoundTripsWithNullDataDatesAndOrder) {
  Value tree = Value::dictionary({
      {"z", Value::null()},
      {"a", Value::array({1, 2.5, "три", Value::null(), Value::array()})},
      {"blob", Value::data({9, 8, 7})},
      {"when", Value::date(1400038400.5)},
      {"flag", false},
      {"$odd", Value::dictionary({{"$class", "NotAClass"}, {"$null", true}})},
      {"nested", Value::dictionary({{"$dict", 1}})},
  });
  Bytes bytes = KeyedArchive::archive(tree);
  ASSERT_FALSE(bytes.empty());
  Value back = KeyedArchive::unarchive(bytes);
  EXPECT_EQ(back, tree);
  EXPECT_EQ(back.dictionaryRef()->keys(), tree.dictionaryRef()->keys());
  EXPECT_TRUE(back["z"].isNull());
  EXPECT_TRUE(back["$odd"]["$null"].isBool());
  EXPECT_EQ(back["$odd"]["$class"], Value("NotAClass"));

  // Scalars alone are archives too.
  EXPECT_EQ(KeyedArchive::unarchive(KeyedArchive::archive(Value("x"))), Value("x"));
  EXPECT_TRUE(KeyedArchive::unarchive(KeyedArchive::archive(Value::null())).isNull());
}

TEST_F(KeyedArchiveTest, ContainerIsABinaryPlistWithOurHeader) {
  Bytes bytes = KeyedArchive::archive(Value(7));
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "bplist");
  Value container = PropertyList::read(bytes);
  EXPECT_EQ(container["$archiver"], Value("QuadHavenArchive"));
  EXPECT_EQ(container["$version"], Value(1));
  EXPECT_EQ(container["$top"], Value(7));
}

TEST_F(KeyedArchiveTest, RecordsAreRecreatedByClassAndDecoded) {
  auto draft = make<ArchiveTestDraft>();
  draft->draftId = 1400000000123LL;
  draft->text = "草稿 \"one\"";
  draft->createdAt = 1400038400;
  draft->extra = Value::dictionary({{"tags", Value::array({"a", "b"})}, {"none", Value::null()}});
  draft->attachment = make<ArchiveTestAttachment>();
  draft->attachment->name = "voice.amr";
  draft->attachment->payload = {1, 2, 3};

  Value list = Value::array({Value(draft), "after"});
  Value back = KeyedArchive::unarchive(KeyedArchive::archive(list));
  ASSERT_EQ(back.count(), 2u);
  auto restored = back[0].objectAs<ArchiveTestDraft>();
  ASSERT_NE(restored, nullptr);
  EXPECT_NE(restored, draft);
  EXPECT_TRUE(restored->decoded);
  EXPECT_TRUE(restored->isMemberOfClass(ArchiveTestDraft::staticClass()));
  EXPECT_EQ(restored->draftId, draft->draftId);
  EXPECT_EQ(restored->text, draft->text);
  EXPECT_EQ(restored->createdAt, draft->createdAt);
  EXPECT_EQ(restored->extra, draft->extra);
  ASSERT_NE(restored->attachment, nullptr);
  EXPECT_EQ(restored->attachment->name, "voice.amr");
  EXPECT_EQ(restored->attachment->payload, (Bytes{1, 2, 3}));
  EXPECT_EQ(back[1], Value("after"));
  EXPECT_TRUE(logged("reserved name"));
}

TEST_F(KeyedArchiveTest, UnknownOrUndecodableClassGivesNilAndKeepsTheRest) {
  // Hand-built archives, as an older or foreign build might have written them.
  for (const char* name : {"NoSuchRecord", "ArchiveTestPlain", "Object"}) {
    SCOPED_TRACE(name);
    lines_.clear();
    Value container = Value::dictionary({
        {"$archiver", "QuadHavenArchive"},
        {"$version", 1},
        {"$top", Value::dictionary({{"record", Value::dictionary({{"$class", name}, {"x", 1}})},
                                    {"list", Value::array({Value::dictionary({{"$class", name}}),
                                                           2})},
                                    {"kept", "yes"}})},
    });
    Value back = KeyedArchive::unarchive(PropertyList::write(container, PropertyList::Format::Binary));
    ASSERT_TRUE(back.isDictionary());
    EXPECT_FALSE(back.dictionaryRef()->contains("record"));
    EXPECT_EQ(back["list"], Value::array({2}));
    EXPECT_EQ(back["kept"], Value("yes"));
    EXPECT_TRUE(logged(name));
  }
}

TEST_F(KeyedArchiveTest, UnarchivableValuesFailWithALoggedReason) {
  Value cyclic = Value::array();
  cyclic.append(cyclic);
  struct Case {
    const char* name;
    Value value;
  } cases[] = {
      {"not codable", Value::array({Value(make<ArchiveTestPlain>())})},
      {"unregistered object", Value(make<Object>())},
      {"nil", Value()},
      {"self-containing", cyclic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines_.clear();
    EXPECT_TRUE(KeyedArchive::archive(c.value).empty());
    EXPECT_FALSE(lines_.empty());
    EXPECT_FALSE(KeyedArchive::archiveToFile(c.value, dir_ + "/bad.archive"));
  }
  EXPECT_FALSE(FileUtil::exists(dir_ + "/bad.archive"));
  cyclic.arrayRef()->removeAll();
}

TEST_F(KeyedArchiveTest, FilesRoundTripAndCorruptFilesGiveNil) {
  const std::string path = dir_ + "/state.archive";
  Value tree = Value::dictionary({{"a", 1}, {"d", Value::date(5)}});
  ASSERT_TRUE(KeyedArchive::archiveToFile(tree, path));
  EXPECT_EQ(KeyedArchive::unarchiveFromFile(path), tree);

  std::string bytes = *FileUtil::readFile(path);
  struct Case {
    const char* name;
    std::string contents;
  } cases[] = {
      {"empty", ""},
      {"truncated", bytes.substr(0, bytes.size() / 2)},
      {"text", "not an archive at all"},
      {"json", "{\"$top\": 1}"},
      {"other plist",
       [] {
         Bytes b = PropertyList::write(Value::dictionary({{"$top", 1}}), PropertyList::Format::Xml);
         return std::string(b.begin(), b.end());
       }()},
      {"newer version",
       [] {
         Bytes b = PropertyList::write(
             Value::dictionary({{"$archiver", "QuadHavenArchive"}, {"$version", 99}, {"$top", 1}}),
             PropertyList::Format::Binary);
         return std::string(b.begin(), b.end());
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines_.clear();
    ASSERT_TRUE(FileUtil::writeFile(path, c.contents));
    EXPECT_TRUE(KeyedArchive::unarchiveFromFile(path).isNil());
    EXPECT_FALSE(lines_.empty());
  }
  EXPECT_TRUE(KeyedArchive::unarchiveFromFile(dir_ + "/missing").isNil());
}

}  // namespace
}  // namespace keyed_archive_test
}  // namespace base
