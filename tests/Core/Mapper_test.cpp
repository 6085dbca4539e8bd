// The key-value JSON mapper: JSON dictionaries into records and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Mapper/DMObject.h"
#include "TabrinFoundation/Mapper/VXMappedObject.h"

namespace mapper_test {
namespace {

// The nested record of these tests: MappedSchool holds one as head and a list of them as data.
class Department : public VXMappedObject {
  BASE_DECLARE_CLASS(Department)

 public:
  std::string name;
  int year = 0;
  const VXFieldTable& fieldTable() const override {
    // Starts from a copy of the base class's table and adds this class's fields to it. Being
    // static, it is built on the first call and shared by all records of the class.
    static const VXFieldTable table = VXFieldTable(VXMappedObject::baseFieldTable())
                                          .text("name", &Department::name)
                                          .integer("year", &Department::year);
    return table;
  }
  // Names what encodeObject writes. It is separate from the field table, so a field can be decoded
  // without ever being written.
  base::Value encodeKeyList() const override { return base::Value::array({"name", "year"}); }
};

// Has a field of each kind the table is given here, so one class covers the conversions. The
// subclasses below inherit its table and change only what is declared for nested values or how the
// record is filled.
class MappedSchool : public VXMappedObject {
  BASE_DECLARE_CLASS(MappedSchool)

 public:
  std::string school_id;
  int count = 0;
  // 64 bits wide, because the tests feed it 9000000000, which does not fit into 32 bits. The same
  // integer() entry serves this and the int above.
  std::int64_t position = 0;
  double score = 0;
  bool open = false;
  // Kept as a raw value without conversion, so a JSON null or a number stays what it was.
  base::Value code;
  std::shared_ptr<Department> head;
  std::vector<std::shared_ptr<Department>> data;

  const VXFieldTable& fieldTable() const override {
    static const VXFieldTable table = VXFieldTable(VXMappedObject::baseFieldTable())
                                          .text("school_id", &MappedSchool::school_id)
                                          .integer("count", &MappedSchool::count)
                                          .integer("position", &MappedSchool::position)
                                          .number("score", &MappedSchool::score)
                                          .boolean("open", &MappedSchool::open)
                                          .value("code", &MappedSchool::code)
                                          .record("head", &MappedSchool::head)
                                          .records("data", &MappedSchool::data);
    return table;
  }
  // The table says that "data" is a list of records, but the class to build comes from here.
  // nullptr means that nothing is declared, and the elements are then dropped.
  const base::Class* elementClassInArrayWithKey(const std::string& key) const override {
    return key == "data" ? Department::staticClass() : nullptr;
  }
  const base::Class* elementClassForDictionaryWithKey(const std::string& key) const override {
    return key == "head" ? Department::staticClass() : nullptr;
  }
  base::Value encodeKeyList() const override {
    // Leaves out school_id, score, open and the nested fields on purpose of the encoding test:
    // they are mapped on the way in but do not appear in the output.
    return base::Value::array({"code", "count", "position"});
  }
};

// Same fields, nothing declared for nested values.
class FlatSchool : public MappedSchool {
  BASE_DECLARE_CLASS(FlatSchool)

 public:
  // The inherited table still knows "head" and "data", so dropping their values does not count as
  // an undefined key and logs no warning.
  const base::Class* elementClassInArrayWithKey(const std::string&) const override { return nullptr; }
  const base::Class* elementClassForDictionaryWithKey(const std::string&) const override {
    return nullptr;
  }
};

// Declares a class that is no mapped record.
class WrongKindSchool : public MappedSchool {
  BASE_DECLARE_CLASS(WrongKindSchool)

 public:
  // DMObject is a registered kind of object but not a VXMappedObject, so the mapper cannot fill it
  // from a dictionary. Only lists are affected; "head" keeps the class declared in MappedSchool.
  const base::Class* elementClassInArrayWithKey(const std::string&) const override {
    return DMObject::staticClass();
  }
};

class SelfFilling : public MappedSchool {
  BASE_DECLARE_CLASS(SelfFilling)

 public:
  // Returning true makes the mapper leave the record alone: count stays 0 for an input of 4, and
  // the unknown key beside it is not even logged.
  bool useMappingConfigureFile() const override { return true; }
};

// The second argument repeats the C++ parent. Keep the two in step when a class here gets another
// base.
BASE_REGISTER_CLASS(Department, VXMappedObject)
BASE_REGISTER_CLASS(MappedSchool, VXMappedObject)
BASE_REGISTER_CLASS(FlatSchool, MappedSchool)
BASE_REGISTER_CLASS(WrongKindSchool, MappedSchool)
BASE_REGISTER_CLASS(SelfFilling, MappedSchool)

base::Value json(const char* text) { return base::Json::parse(text); }

class MapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only warnings are kept, so other levels cannot upset the counts. The sink holds a pointer to
    // this fixture, which is why TearDown must replace it before the fixture is destroyed.
    base::Logger::setSink([this](base::LogLevel level, const std::string& line) {
      if (level == base::LogLevel::Warn) warnings.push_back(line);
    });
  }
  void TearDown() override { base::Logger::setSink({}); }
  std::vector<std::string> warnings;
};

TEST_F(MapperTest, ScalarFieldsTakeNumbersAndNumericTexts) {
  struct Case {
    const char* json;
    std::string school_id;
    int count;
    std::int64_t position;
    double score;
    bool open;
  };
  // Conversions run both ways: the number 77 becomes the text "77", "12abc" gives its leading 12,
  // and 7.9 is cut to 7. For open, true, "YES" and 1 read as true and "no" as false, while a JSON
  // true gives 1 in an integer field.
  const std::vector<Case> cases = {
      {R"({"school_id":"s1","count":12,"position":9000000000,"score":1.5,"open":true})", "s1", 12,
       9000000000, 1.5, true},
      {R"({"school_id":77,"count":"12abc","position":"-3","score":"2.25","open":"YES"})", "77", 12,
       -3, 2.25, true},
      // Text that is no number reads as 0; a double into an integer field is cut.
      {R"({"count":"abc","position":7.9,"score":"x","open":"no"})", "", 0, 7, 0, false},
      // JSON null leaves scalars and texts as they were.
      {R"({"school_id":null,"count":null,"position":null,"score":null,"open":null})", "", 0, 0, 0,
       false},
      {R"({"open":1,"count":true})", "", 1, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A fresh record for each case, so a field that is missing or null shows its initial value and
    // not one left by the case before.
    auto s = VXMappedObject::make<MappedSchool>(json(c.json));
    EXPECT_EQ(s->school_id, c.school_id);
    EXPECT_EQ(s->count, c.count);
    EXPECT_EQ(s->position, c.position);
    EXPECT_DOUBLE_EQ(s->score, c.score);
    EXPECT_EQ(s->open, c.open);
  }
  EXPECT_TRUE(warnings.empty());
}

TEST_F(MapperTest, ValueFieldKeepsWhatComesIncludingNull) {
  auto s = VXMappedObject::make<MappedSchool>(json(R"({"code":null})"));
  EXPECT_TRUE(s->code.isNull());
  s = VXMappedObject::make<MappedSchool>(json(R"({"code":5})"));
  EXPECT_TRUE(s->code.isInteger());
}

TEST_F(MapperTest, NestedRecordsAndListsFollowTheDeclaredClass) {
  const char* text =
      R"({"head":{"name":"数学系","year":2013},
          "data":[{"name":"a","year":"2011"}, 5, "x", {"name":"b"}]})";
  auto s = VXMappedObject::make<MappedSchool>(json(text));
  ASSERT_TRUE(s->head);
  EXPECT_EQ(s->head->name, "数学系");
  EXPECT_EQ(s->head->year, 2013);
  // Of the four elements, 5 and "x" are left out without a gap, so the dictionary that came fourth
  // is found at index 1.
  ASSERT_EQ(s->data.size(), 2u) << "only dictionary elements become records";
  EXPECT_EQ(s->data[0]->name, "a");
  EXPECT_EQ(s->data[0]->year, 2011);
  EXPECT_EQ(s->data[1]->name, "b");
  EXPECT_TRUE(warnings.empty());

  auto flat = VXMappedObject::make<FlatSchool>(json(text));
  EXPECT_FALSE(flat->head);
  EXPECT_TRUE(flat->data.empty()) << "nothing declared: dropped silently";

  auto wrong = VXMappedObject::make<WrongKindSchool>(json(text));
  EXPECT_TRUE(wrong->data.empty()) << "a declared class that is no mapped record is skipped";
  EXPECT_TRUE(warnings.empty());
}

TEST_F(MapperTest, UndefinedKeyIsLoggedOnceAndDecodingGoesOn) {
  auto s = VXMappedObject::make<MappedSchool>(json(R"({"extra":"v","count":3,"school_id":"z"})"));
  EXPECT_EQ(s->count, 3);
  EXPECT_EQ(s->school_id, "z");
  // ASSERT, because the next line reads warnings[0]. Only the end of the line is compared, so the
  // text logged before it may change freely.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].ends_with("): undefined key : extra, value : v")) << warnings[0];
}

TEST_F(MapperTest, NonDictionaryInputAndSelfFillingClassesLeaveTheRecordAlone) {
  // Input that is no dictionary still gives a record, with its fields at their initial values, not
  // a null pointer.
  for (const char* text : {"[1,2]", "\"text\"", "null"}) {
    auto s = VXMappedObject::make<MappedSchool>(json(text));
    EXPECT_EQ(s->count, 0);
  }
  auto self = VXMappedObject::make<SelfFilling>(json(R"({"count":4,"extra":1})"));
  EXPECT_EQ(self->count, 0);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(MapperTest, EncodeObjectWritesExactlyTheListedFields) {
  // Listed fields are written even when the input never set them: code comes out as null and
  // position as 0. school_id is missing because it is not listed.
  auto s = VXMappedObject::make<MappedSchool>(json(R"({"count":2})"));
  EXPECT_EQ(s->encodeObject(),
            base::Value::dictionary({{"code", base::Value::null()}, {"count", 2}, {"position", 0}}));
  EXPECT_TRUE(base::make<VXMappedObject>()->encodeObject().isNil()) << "no list: nil";
}

TEST_F(MapperTest, ListAndDictionaryAdditions) {
  auto a = VXMappedObject::make<Department>(json(R"({"name":"a","year":1})"));
  auto plain = base::make<VXMappedObject>();  // encodes to nil: left out
  base::Value list = base::Value::array({base::Value(a), base::Value(plain), "keep"});
  // Records inside the list become dictionaries, the one that encodes to nil disappears, and the
  // plain text passes through unchanged.
  EXPECT_EQ(VXMappedObject::encodeValue(list),
            base::Value::array({base::Value::dictionary({{"name", "a"}, {"year", 1}}), "keep"}));

  base::Value dic = base::Value::dictionary({{"d", base::Value(a)}, {"n", base::Value(plain)}});
  // The same rule in a dictionary: the key "n" goes together with its value and is not kept with a
  // null.
  EXPECT_EQ(VXMappedObject::encodeValue(dic),
            base::Value::dictionary({{"d", base::Value::dictionary({{"name", "a"}, {"year", 1}})}}));

  base::Value rows = json(R"([{"name":"x"}, 3, {"name":"y"}])");
  base::Value records = VXMappedObject::arrayWithEncodedArray(rows, Department::staticClass());
  // The 3 is skipped, so two records remain and the second is "y".
  ASSERT_EQ(records.count(), 2u);
  EXPECT_EQ(records[1].objectAs<Department>()->name, "y");
  // A class that cannot be mapped, or none at all, gives nil and not an empty list, so callers can
  // tell it from a list without usable rows.
  EXPECT_TRUE(VXMappedObject::arrayWithEncodedArray(rows, DMObject::staticClass()).isNil());
  EXPECT_TRUE(VXMappedObject::arrayWithEncodedArray(rows, nullptr).isNil());
}

TEST(DMObjectTest, UnknownFieldsReadAsNil) {
  auto record = base::make<DMObject>();
  EXPECT_TRUE(record->valueForKey("anything").isNil());
  EXPECT_TRUE(record->jsonDictionary().isNil());
}

}  // namespace
}  // namespace mapper_test
