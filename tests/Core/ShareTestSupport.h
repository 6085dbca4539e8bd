// Shared fixture of the share tests: a signed-in session (user "u9" of school group "g5") and a
// message handle that records what is sent on the bus instead of handling it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace sharetest {

class ShareRecordingHandle : public MessageHandle {
  BASE_DECLARE_CLASS(ShareRecordingHandle)

 public:
  using MessageHandle::handMessage;
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return base::Value();
  }
  std::vector<std::pair<int, base::Value>> sent;
};

class ShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::resetForTesting();
    base::Settings::set("api_base", base::Value("https://api.test:8443"));
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(base::Value::dictionary({{"userID", "u9"}}));
    session->setStudent(base::Value::dictionary({{"user_id", "u9"}, {"school_group_id", "g5"}}));
    handle_ = base::make<ShareRecordingHandle>();  // after the session's own handle
  }
  void TearDown() override {
    handle_.reset();
    coretest::releaseCore();
    base::Settings::reset();
  }
  base::test::TaskEnvironment env_;
  std::shared_ptr<ShareRecordingHandle> handle_;
};

}  // namespace sharetest
