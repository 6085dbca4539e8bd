// The phone's contacts: the table by 11-digit number (prefixes, separators, full-width digits,
// the name order, the later duplicate), a book that is not JSON, the file's change notice,
// refused access, the upload decision table, asking for access without blocking, the date an
// accepted upload stores, and lookups racing a rebuild.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"
#include "TabrinData/MessageHandle/ResourceHandle/UploadAddressbookHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "UI/PersonalMessage/Models/AddressBookManager.h"
#include "UI/PersonalMessage/Models/AddressBookPerson.h"

namespace address_book_manager_test {
namespace {

using base::AddressBook;
using base::Value;
using Person = base::AddressBookPerson;

constexpr double kNow = base::Clock::kVirtualWallStart;

// The bus's one handler while a test runs: records what is sent.
class SentRecorder : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return Value();
  }
  std::vector<std::pair<int, Value>> sent;
};

Person person(std::string name, std::vector<std::string> phones, std::optional<double> modified = std::nullopt) {
  Person p;
  p.name = name;
  p.firstName = std::move(name);
  p.phones = std::move(phones);
  p.modificationDate = modified;
  return p;
}

class AddressBookManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::Settings::reset();
    session_ = CampusSingleton::sharedInstance();
    session_->setAccount(Value::dictionary({{"userID", "u1"}}));
    recorder_ = base::make<SentRecorder>();
  }
  void TearDown() override {
    AddressBook::setAccessPromptForTesting({});
    AddressBook::setPeopleForTesting(std::nullopt);
    env_.runUntilIdle();
    session_.reset();
    CampusSingleton::releaseInstance();
    base::Settings::reset();
  }

  std::shared_ptr<AddressBookManager> managerOver(std::vector<Person> people) {
    AddressBook::setPeopleForTesting(std::move(people));
    auto manager = base::make<AddressBookManager>();
    env_.runUntilIdle();
    return manager;
  }

  // Names by number, "mobile=name;" in the table's order.
  static std::string describe(const AddressBookManager& manager) {
    const auto table = manager.personDict();
    if (!table) return "(no table)";
    std::string out;
    for (const auto& [mobile, p] : *table) out += mobile + "=" + p->name() + ";";
    return out;
  }

  std::vector<Value> uploads() const {
    std::vector<Value> out;
    for (const auto& [type, arg] : recorder_->sent)
      if (type == kTaskMsgUploadAddressBook) out.push_back(arg);
    return out;
  }

  base::test::TaskEnvironment env_;
  std::shared_ptr<CampusSingleton> session_;
  std::shared_ptr<SentRecorder> recorder_;
};

TEST_F(AddressBookManagerTest, ANumberIsTheLastElevenAsciiDigitsOfAPhoneValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"13912345678", "13912345678"},
      {"+86 139-1234-5678", "13912345678"},
      {"0086 13912345678", "13912345678"},
      {"(139) 1234 5678 ", "13912345678"},
      {"12345", ""},
      {"", ""},
      // Full-width digits are not decimal digits of the number: skipped like any other sign.
      {"１３９１２３４５６７８", ""},
      {"８６13912345678", "13912345678"},
      {"1391234567８", ""},
  };
  for (const auto& [phone, mobile] : cases) {
    EXPECT_EQ(AddressBookManager::mobileFromPhone(phone), mobile) << phone;
  }
}

TEST_F(AddressBookManagerTest, TheTableFilesEachNumberUnderItsContactWithTheLaterDuplicateWinning) {
  Person zhang;
  zhang.firstName = "伟";
  zhang.lastName = "张";
  zhang.phones = {"13900000001", "+86 139-0000-0002", "0086 13900000003"};
  Person xiao = zhang;
  xiao.middleName = "小";
  xiao.phones = {"13900000009"};
  Person bare;  // no name at all
  bare.phones = {"13900000005"};
  Person shown;  // no parts: known by the name the list shows
  shown.name = "老王";
  shown.phones = {"13900000006"};
  Person first = person("先", {"13900000007"});
  Person later = person("后", {"139 0000 0007"});
  Person noNumbers = person("空", {"12345", "call me"});
  auto manager = managerOver({zhang, xiao, bare, shown, first, later, noNumbers});
  EXPECT_EQ(describe(*manager),
            "13900000001=张伟;13900000002=张伟;13900000003=张伟;13900000005=;13900000006=老王;13900000007=后;"
            "13900000009=小张伟;");
  ASSERT_TRUE(manager->findPersonWithMobile("13900000001"));
  EXPECT_TRUE(manager->personDictModificationDate().has_value());
  EXPECT_FALSE(manager->findPersonWithMobile("+8613900000001")) << "callers pass the 11 digits";
  EXPECT_FALSE(manager->findPersonWithMobile("13900000004"));

  // The session names a number from this table, by its last 11 digits.
  env_.runUntilIdle();
  EXPECT_EQ(session_->getContactName("139-0000-0009"), "小张伟");
  EXPECT_EQ(session_->getContactName("13900000005"), "13900000005") << "an empty name shows the number";
  EXPECT_EQ(session_->getContactName("13900000004"), "13900000004");
  EXPECT_EQ(session_->getContactName(""), "");
}

TEST_F(AddressBookManagerTest, TheBookFileIsReadAgainWhenItChangesAndBadTextGivesAnEmptyTable) {
  const std::string path = env_.appRoot() + "/contacts.json";
  ASSERT_TRUE(base::FileUtil::writeFile(path, "this is not JSON"));
  base::Settings::set(AddressBook::kSettingName, Value(path));
  auto manager = base::make<AddressBookManager>();
  env_.runUntilIdle();
  EXPECT_EQ(describe(*manager), "") << "a table, with nobody in it";

  struct Step {
    const char* text;
    const char* table;
  };
  const Step steps[] = {
      {R"([{"first":"三","last":"张","modified":1399990000,"phones":["13800001111"]}])", "13800001111=张三;"},
      {R"([{"last":"李","phones":[]},{"last":"王"},{"first":7,"phones":[13800002222,"138-0000-3333"]}])",
       "13800003333=;"},
      {R"({"phones":["13800001111"]})", ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    ASSERT_TRUE(base::FileUtil::writeFile(path, s.text));
    EXPECT_TRUE(env_.runUntil([&] { return describe(*manager) == s.table; }, base::test::waitCeiling(20)))
        << describe(*manager);
  }
  const auto people = AddressBook::parse(steps[0].text);
  ASSERT_EQ(people.size(), 1u);
  EXPECT_EQ(people[0].modificationDate.value_or(0), 1399990000.0);
}

TEST_F(AddressBookManagerTest, RefusedAccessBuildsNoTableAndUploadsNothing) {
  for (const char* state : {"denied", "something else"}) {
    SCOPED_TRACE(state);
    base::Settings::set(AddressBook::kAccessSettingName, Value(state));
    auto manager = managerOver({person("甲", {"13900000001"})});
    EXPECT_FALSE(manager->authorized());
    AddressBook::setPeopleForTesting(std::vector<Person>{person("乙", {"13900000001"})});
    manager->tryUploadAddressBook(true);
    env_.runUntilIdle();
    EXPECT_EQ(describe(*manager), "(no table)");
    EXPECT_FALSE(manager->findPersonWithMobile("13900000001"));
    EXPECT_TRUE(uploads().empty());
  }
}

TEST_F(AddressBookManagerTest, WhatAnUploadSends) {
  const Person old = person("旧", {"13900000001"}, kNow - 10000);
  const Person recent = person("新", {"13900000002"}, kNow - 1000);
  const Person undated = person("无", {"13900000003"});
  struct Case {
    const char* what;
    std::vector<Person> book;
    std::optional<double> lastUpload;
    bool replace;
    const char* sent;  // the persons' numbers, "-" for no message
  };
  const Case cases[] = {
      {"first upload", {old, recent, undated}, std::nullopt, false, "13900000001,13900000002,13900000003,"},
      {"first upload replacing", {old, recent, undated}, std::nullopt, true, "13900000001,13900000002,13900000003,"},
      {"changed since the last", {old, recent, undated}, kNow - 5000, false, "13900000002,13900000003,"},
      {"nothing changed", {old, recent}, kNow - 500, false, "-"},
      {"a replace sends everything", {old, recent}, kNow - 500, true, "13900000001,13900000002,"},
      {"a replace of an empty book", {}, kNow - 500, true, ""},
      {"an empty book", {}, std::nullopt, false, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder_->sent.clear();
    if (c.lastUpload) {
      session_->saveCurrentUserData(Value::date(*c.lastUpload), AddressBookManager::kLastUploadDateKey);
    } else {
      session_->saveCurrentUserData(Value(), AddressBookManager::kLastUploadDateKey);
    }
    auto manager = managerOver(c.book);
    manager->tryUploadAddressBook(c.replace);
    env_.runUntilIdle();
    const auto sent = uploads();
    if (std::string(c.sent) == "-") {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    std::string numbers;
    for (std::size_t i = 0; i < sent[0]["persons"].count(); ++i) {
      const Value p = sent[0]["persons"][i];
      EXPECT_EQ(p.count(), 2u);
      EXPECT_TRUE(p["name"].isString());
      numbers += p["mobile"].stringValue() + ",";
    }
    EXPECT_EQ(numbers, c.sent);
    EXPECT_TRUE(sent[0]["persons"].isArray());
    EXPECT_EQ(sent[0]["change"].boolValue(), c.replace);
    EXPECT_TRUE(sent[0]["change"].isBool());
    EXPECT_EQ(sent[0]["collected"].dateValue(), kNow) << "when the table was read";
  }
}

TEST_F(AddressBookManagerTest, AskingForAccessLeavesTheMainThreadFreeAndTheAnswerDecides) {
  for (const bool granted : {true, false}) {
    SCOPED_TRACE(granted);
    recorder_->sent.clear();
    base::Settings::set(AddressBook::kAccessSettingName, Value("not_asked"));
    std::function<void(bool)> answer;
    std::atomic<bool> asked{false};
    AddressBook::setAccessPromptForTesting([&](std::function<void(bool)> completion) {
      answer = std::move(completion);
      asked = true;
    });
    auto manager = managerOver({person("甲", {"13900000001"})});
    EXPECT_EQ(describe(*manager), "(no table)") << "not read before the user answered";
    manager->tryUploadAddressBook(false);  // returns while the question is open
    env_.runUntilIdle();
    ASSERT_TRUE(asked);
    EXPECT_TRUE(uploads().empty());
    std::thread user([&] { answer(granted); });
    user.join();
    env_.runUntilIdle();
    EXPECT_EQ(manager->authorized(), granted);
    EXPECT_EQ(base::Settings::getString(AddressBook::kAccessSettingName), granted ? "granted" : "denied");
    EXPECT_EQ(uploads().size(), granted ? 1u : 0u);
    EXPECT_EQ(describe(*manager), granted ? "13900000001=甲;" : "(no table)");
  }
}

TEST_F(AddressBookManagerTest, AnAcceptedUploadStoresWhenItsContactsWereCollected) {
  struct Case {
    const char* what;
    double collected;
    double stored;
  };
  const Case cases[] = {
      {"collected earlier", kNow - 3600, kNow - 3600},
      {"not known", 0, kNow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto handler = base::make<UploadAddressbookHandler>();
    handler->initWithChangeState(false);
    handler->setCollectedDate(c.collected);
    TaskEntity task;
    handler->setTask(task, Value::array(), kTaskMsgUploadAddressBook);
    // A fresh handler takes the outcome from the task row alone.
    base::make<UploadAddressbookHandler>()->sentTaskSuccessed(
        Value::dictionary({{"key_task", Value::dictionary({{"_task_id", task.taskId}})}}), kTaskMsgUploadAddressBook);
    const Value stored = session_->currentUserDataForKey(AddressBookManager::kLastUploadDateKey);
    ASSERT_TRUE(stored.isDate());
    EXPECT_NEAR(stored.dateValue(), c.stored, 0.01);
  }
}

TEST_F(AddressBookManagerTest, TheLoginUploadReplacesTheListWhenItCameFromAnotherDevice) {
  const std::string device = CampusSingleton::deviceUniqueIdentifier();
  struct Case {
    const char* did;
    bool replace;
  };
  const Case cases[] = {{device.c_str(), false}, {"another-device", true}, {"", true}};
  AddressBook::setPeopleForTesting(std::vector<Person>{person("甲", {"13900000001"}, kNow + 10)});
  env_.runUntilIdle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.did);
    recorder_->sent.clear();
    session_->saveCurrentUserData(Value(), AddressBookManager::kLastUploadDateKey);
    session_->setAccount(Value::dictionary({{"userID", "u1"}, {"did", c.did}}));
    session_->setStudent(Value::dictionary({{"user_id", "u1"}}));
    ASSERT_TRUE(session_->uploadAddressBookIfNecessary());
    env_.runUntilIdle();
    const auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["change"].boolValue(), c.replace);
  }
}

TEST_F(AddressBookManagerTest, ALookupDuringARebuildSeesAWholeTable) {
  auto book = [](const char* name, int count) {
    std::vector<Person> people;
    for (int i = 0; i < count; ++i) people.push_back(person(name, {base::format("139%08d", i)}));
    return people;
  };
  const auto small = book("小", 800), large = book("大", 1200);
  auto manager = managerOver(small);
  std::atomic<bool> stop{false};
  std::atomic<int> looks{0};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!stop) {
      const auto table = manager->personDict();
      ++looks;
      if (!table) continue;
      const std::string name = table->begin()->second->name();
      const std::size_t size = table->size();
      if (!((name == "小" && size == 800) || (name == "大" && size == 1200))) ++torn;
      if (table->rbegin()->second->name() != name) ++torn;
      const auto found = manager->findPersonWithMobile("13900001000");
      if (found && found->name() != "大") ++torn;
    }
  });
  for (int round = 0; round < 6; ++round) {
    AddressBook::setPeopleForTesting(round % 2 ? small : large);
    env_.runUntilIdle();
  }
  EXPECT_TRUE(env_.runUntil([&] { return looks > 100; }, base::test::waitCeiling(30)));
  stop = true;
  reader.join();
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(manager->personDict()->size(), 800u);
}

}  // namespace
}  // namespace address_book_manager_test
