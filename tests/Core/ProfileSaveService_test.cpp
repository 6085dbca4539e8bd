// The own profile's save at the demo server, through the core message that sends it: refused
// words come back as 1002 with the word, an over-long name as another status, and a kept
// profile as 0 with the student.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Json.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "tests/Core/OutboxTestSupport.h"

namespace profile_save_service_test {
namespace {

using base::Value;

class ProfileSaveServiceTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp();
  }
};

TEST_F(ProfileSaveServiceTest, RefusedWordsLongNamesAndAKeptProfile) {
  struct Case {
    const char* name;
    const char* school;
    int status;
    const char* response;
  };
  const Case cases[] = {
      {"代考的同学", "演示大学", 1002, "代考"},
      // A refused word in a bucket counts too.
      {"小林", "刷单学院", 1002, "刷单"},
      {"一二三四五六七八九十一二三四五六七", "演示大学", 6, ""},
      {"演示同学甲乙", "演示大学", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = watch_->count(kTaskMsgUpdateStudent);
    Global::sendMessage(kTaskMsgUpdateStudent,
                        Value::dictionary({{"basicInfStudentName", Value(c.name)},
                                           {"data", Value::dictionary({{"sdatas", Value::array({Value::dictionary(
                                                        {{"type", Value("5")}, {"school_name", Value(c.school)}})})}})},
                                           {"fdata", Value::dictionary()},
                                           {"pdata", Value::dictionary()}}));
    ASSERT_TRUE(waitFor(kTaskMsgUpdateStudent, before + 1));
    const auto seen = watch_->of(kTaskMsgUpdateStudent).back();
    EXPECT_EQ(seen.result, c.status) << seen.arg.description();
    EXPECT_EQ(seen.arg["response"].stringValue(), c.response);
    if (c.status == 0) {
      EXPECT_EQ(seen.arg["student"]["name"].stringValue(), c.name);
    }
  }
}

}  // namespace
}  // namespace profile_save_service_test
