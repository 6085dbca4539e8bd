/*
 * Checks DeviceInfo's system version, stored device id and MAC address lookup against a throwaway
 * folder. The fixture points AppFolders at that folder, so the id kept through UserDefaults is
 * written there and changes when the root changes. The MAC test builds a fake tree of interface
 * folders, each with an address file, and passes its path in. The last test reads the real
 * machine, so it can check only the form of the answer.
 */
#include "Platform/Base/DeviceInfo.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/UserDefaults.h"

namespace base {
namespace device_info_test {
namespace {

namespace fs = std::filesystem;

// True when `text` matches `shape`, where 'X' stands for an upper-case hex digit and any other
// character for itself.
bool hasShape(const std::string& text, const std::string& shape) {
  // Equal lengths keep shape[i] in range in the loop below.
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (shape[i] == 'X' ? !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) : c != shape[i]) {
      return false;
    }
  }
  return true;
}

class DeviceInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char templ[] = "/tmp/deviceinfo-test-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    root_ = templ;
    AppFolders::setRoot(root_);
  }
  void TearDown() override {
    // Drops the shared store, so the next test does not go on using one opened under this folder.
    UserDefaults::resetStandardForTesting();
    AppFolders::setRoot("");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void addInterface(const std::string& dir, const std::string& name, const std::string& address) {
    fs::create_directories(dir + "/" + name);
    std::ofstream(dir + "/" + name + "/address") << address;
  }
  std::string root_;
};

TEST_F(DeviceInfoTest, SystemVersionIsSeven) {
  EXPECT_EQ(DeviceInfo::systemVersion(), "7.0");
  EXPECT_DOUBLE_EQ(DeviceInfo::systemVersionFloat(), 7.0);
  EXPECT_TRUE(DeviceInfo::isAtLeast6());
  EXPECT_TRUE(DeviceInfo::isAtLeast7());
  EXPECT_FALSE(DeviceInfo::isAtLeast(7.1));
}

TEST_F(DeviceInfoTest, DeviceIdIsAnUpperCaseUuidStableAcrossInstances) {
  const std::string id = DeviceInfo::deviceId();
  EXPECT_TRUE(hasShape(id, "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX")) << id;
  EXPECT_EQ(DeviceInfo::deviceId(), id);

  // A new process on the same install: a fresh store reads the same id from disk.
  UserDefaults::resetStandardForTesting();
  EXPECT_EQ(DeviceInfo::deviceId(), id);
  UserDefaults fresh(UserDefaults::standardPath());
  EXPECT_EQ(fresh.stringForKey(DeviceInfo::kDeviceIdentifierKey), id);

  // Another install (another root) gets another id.
  AppFolders::setRoot(root_ + "/other");
  EXPECT_NE(DeviceInfo::deviceId(), id);
}

TEST_F(DeviceInfoTest, MalformedStoredIdIsReplaced) {
  UserDefaults defaults(root_ + "/d.plist");
  defaults.setObject(DeviceInfo::kDeviceIdentifierKey, "../../etc");
  const std::string id = DeviceInfo::deviceId(defaults);
  EXPECT_EQ(id.size(), 36u);
  // A second store on the same path reads the file, which shows that the replacement id was saved
  // and not merely returned.
  EXPECT_EQ(UserDefaults(root_ + "/d.plist").stringForKey(DeviceInfo::kDeviceIdentifierKey), id);
}

TEST_F(DeviceInfoTest, MacAddressSkipsLoopbackAndZeroAddressesInNameOrder) {
  const std::string net = root_ + "/net";
  addInterface(net, "lo", "00:00:00:00:00:01\n");
  addInterface(net, "dummy0", "00:00:00:00:00:00\n");
  addInterface(net, "eth1", "0a:1b:2c:3d:4e:5f\n");
  addInterface(net, "eth0", "garbage\n");
  addInterface(net, "wlan0", "aa:bb:cc:dd:ee:ff\n");
  // In name order dummy0 is all zeros and eth0 is malformed, so eth1 is the first usable one and
  // wlan0 is not reached. The result is upper-cased and loses the line feed.
  EXPECT_EQ(DeviceInfo::macAddress(net), "0A:1B:2C:3D:4E:5F");

  EXPECT_EQ(DeviceInfo::macAddress(root_ + "/none"), "");
  const std::string onlyLo = root_ + "/lo-only";
  addInterface(onlyLo, "lo", "00:00:00:00:00:00\n");
  EXPECT_EQ(DeviceInfo::macAddress(onlyLo), "");
}

TEST_F(DeviceInfoTest, RealMacAddressIsWellFormedOrEmpty) {
  const std::string mac = DeviceInfo::macAddress();
  if (!mac.empty()) {
    EXPECT_TRUE(hasShape(mac, "XX:XX:XX:XX:XX:XX")) << mac;
  }
  EXPECT_FALSE(DeviceInfo::machine().empty());
}

}  // namespace
}  // namespace device_info_test
}  // namespace base
