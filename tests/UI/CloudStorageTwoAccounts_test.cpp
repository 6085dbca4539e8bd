// Two accounts on one device, one after the other, against the in-process demo server: each
// keeps its own cloud mirror and its own MD5 records; a download by one never reuses the
// other's record, and an upload by one never names the other's cloud file, while the owner's
// own upload of the unchanged copy still becomes a server-side copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Storage/CloudStorageExtension.h"
#include "UI/Storage/Models/DMMD5.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "tests/Core/OutboxTestSupport.h"

namespace cloud_storage_two_accounts_test {
namespace {

using base::Value;
using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

class CloudStorageTwoAccountsTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    ASSERT_GE(server_->accounts().size(), 2u);
    first_ = server_->accounts()[0];
    second_ = server_->accounts()[1];
    // Both accounts' files share their bytes; each fetches its own over HTTPS.
    route("GET", "/{uid}/file/{id}", [this](const RecordedRequest& r, const DemoServer::Params& p) {
      std::lock_guard<std::mutex> lock(mutex_);
      ++downloads_;
      if (r.user.empty() || r.user != p.at("uid")) return DemoReply::text(403, "");
      return DemoReply{200, kBytes, "image/jpeg", {}};
    });
    route("POST", "/{uid}/file", [this](const RecordedRequest& r, const DemoServer::Params& p) {
      std::lock_guard<std::mutex> lock(mutex_);
      uploads_.push_back(r);
      return DemoReply::json(storedFile(std::to_string(800 + uploads_.size()), p.at("uid")));
    });
    route("POST", "/{uid}/file/copy/to/{folder}", [this](const RecordedRequest& r, const DemoServer::Params& p) {
      std::lock_guard<std::mutex> lock(mutex_);
      copies_.push_back(r);
      return DemoReply::json(storedFile(std::to_string(900 + copies_.size()), p.at("uid")));
    });
    extensions_.push_back(std::make_shared<CloudStorageExtension>());
  }

  static std::string storedFile(const std::string& id, const std::string& owner) {
    return base::Json::write(Value::dictionary(
        {{"status", "0"},
         {"syncfile", Value::dictionary({{"file_id", id}, {"parent_id", "10"}, {"name", "shared.jpg"},
                                         {"type", "3"}, {"enterprise_id", "1"}, {"disable", "false"},
                                         {"uri", "/f/" + id}, {"user_id", owner}})}}));
  }

  // The app as a login of `account` starts it, on the same device (store, Documents, image
  // cache), with the phone side scanned as the storage screen does.
  void logIn(const DemoServer::Account& account) {
    account_ = account;
    startApp();
    Global::sendMessageSync(kTaskMsgScanLocalFiles, Value());
    env_.runUntilIdle();
  }
  Value cloudFile(const std::string& id, const std::string& owner) {
    return Value::dictionary({{DMSyncFile::kFileId, id},    {DMSyncFile::kName, "shared.jpg"},
                              {DMSyncFile::kParentId, "0"}, {DMSyncFile::kType, "3"},
                              {DMSyncFile::kUri, "/cloud/shared.jpg"},
                              {DMSyncFile::kUserId, owner}, {DMSyncFile::kDisable, "false"},
                              {DMSyncFile::kEnterpriseId, "1"}});
  }
  Value rowOf(const std::string& id) {
    const Value found = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, id}}));
    return found.count() > 0 ? found[0] : Value();
  }
  Value phoneRowAt(const std::string& path) {
    const Value found = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kLocalUri, path},
                                                                       {DMSyncFile::kLocate, "local"}}));
    return found.count() > 0 ? found[found.count() - 1] : Value();
  }
  // A cloud tile dropped on the top of the phone side.
  void download(const std::string& cloudId, const std::string& answer = "") {
    Value row = rowOf(cloudId).copy();
    row.set(DMSyncFile::kParentId, "0");
    row.set(DMSyncFile::kLocate, "local");
    row.set(DMSyncFile::kStatus, "3");
    const int asked = watch_->count(kTaskMsgDownloadSameName);
    Global::sendMessage(kTaskMsgDownloadSyncFile, row);
    if (!answer.empty()) {
      ASSERT_TRUE(waitFor(kTaskMsgDownloadSameName, asked + 1));
      Global::sendMessage(kTaskMsgDownloadAnswer, Value(1));
    }
  }
  // A phone tile dropped on the cloud folder `folder`.
  std::string upload(const std::string& path, const std::string& folder) {
    const Value phone = phoneRowAt(path);
    EXPECT_TRUE(phone.isPresent());
    const std::string placeholder = base::Crypto::uuidString();
    Global::sendMessage(kTaskMsgUploadSyncFile,
                        Value::dictionary({{DMSyncFile::kFileId, placeholder},
                                           {DMSyncFile::kParentId, folder},
                                           {DMSyncFile::kLocate, "cloud"},
                                           {DMSyncFile::kStatus, "1"},
                                           {DMSyncFile::kDisable, "false"},
                                           {DMSyncFile::kLocalIdKey, phone[DMSyncFile::kFileId]},
                                           {DMSyncFile::kLocalUri, path},
                                           {DMSyncFile::kName, phone[DMSyncFile::kName]},
                                           {DMSyncFile::kType, phone[DMSyncFile::kType]},
                                           {DMSyncFile::kLocalDate, phone[DMSyncFile::kLocalDate]},
                                           {DMSyncFile::kUserId, account_.userId}}));
    return placeholder;
  }
  std::vector<std::string> recordOwners(const std::string& fileId) {
    std::vector<std::string> owners;
    rows("SELECT * FROM _file_md5 WHERE _file_md5_file_id = '" + fileId + "' ORDER BY _file_md5_user_id")
        .forEachItem([&](const Value& r) { owners.push_back(r[DMMD5::kUserId].stringValue()); });
    return owners;
  }
  std::vector<std::string> cloudListOfTop() {
    std::vector<std::string> ids;
    Global::sendMessageSync(kTaskMsgReadCloudFiles, Value::array({"0", 2})).forEachItem([&](const Value& r) {
      if (r[DMSyncFile::kType].intValue() != -1) ids.push_back(r[DMSyncFile::kFileId].stringValue());
    });
    return ids;
  }
  int downloads() {
    std::lock_guard<std::mutex> lock(mutex_);
    return downloads_;
  }
  std::size_t uploadCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return uploads_.size();
  }
  std::size_t copyCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return copies_.size();
  }

  static constexpr const char* kBytes = "the same picture bytes for both";
  DemoServer::Account first_;
  DemoServer::Account second_;
  std::mutex mutex_;
  int downloads_ = 0;
  std::vector<RecordedRequest> uploads_;
  std::vector<RecordedRequest> copies_;
};

TEST_F(CloudStorageTwoAccountsTest, EachAccountKeepsItsMirrorAndRecordsAndNamesOnlyItsOwnFiles) {
  const std::string docs = DMSyncFile::documentsFolder();
  const std::string firstCopy = docs + "/shared.jpg";
  const std::string secondCopy = docs + "/shared(1).jpg";

  // The first account downloads its cloud file 601.
  logIn(first_);
  store(DMSyncFile::kTableName, Value::array({cloudFile("601", first_.userId), cloudFile("602", second_.userId)}));
  download("601");
  ASSERT_TRUE(waitUntil([&] { return rowOf("601")[DMSyncFile::kStatus].stringValue() == "0" && recordOwners("601").size() == 1; }));
  env_.runUntilIdle();
  const std::string firstLocalId = DMSyncFile::localIdOfPath(firstCopy);
  EXPECT_EQ(recordOwners("601"), std::vector<std::string>{first_.userId});
  EXPECT_EQ(recordOwners(firstLocalId), std::vector<std::string>{first_.userId});
  const std::vector<std::string> firstMirror = cloudListOfTop();
  EXPECT_NE(std::find(firstMirror.begin(), firstMirror.end(), "601"), firstMirror.end());
  EXPECT_EQ(std::find(firstMirror.begin(), firstMirror.end(), "602"), firstMirror.end());

  // The second account on the same device: its own mirror; the cache link to the first
  // account's copy proves nothing for its file 602, so the file is fetched.
  logIn(second_);
  const std::vector<std::string> secondMirror = cloudListOfTop();
  EXPECT_NE(std::find(secondMirror.begin(), secondMirror.end(), "602"), secondMirror.end());
  EXPECT_EQ(std::find(secondMirror.begin(), secondMirror.end(), "601"), secondMirror.end());
  download("602", "keep both");
  ASSERT_TRUE(waitUntil([&] { return recordOwners("602").size() == 1 && base::FileUtil::exists(secondCopy); }));
  env_.runUntilIdle();
  EXPECT_EQ(downloads(), 2);
  EXPECT_EQ(recordOwners("602"), std::vector<std::string>{second_.userId});
  EXPECT_EQ(recordOwners("601"), std::vector<std::string>{first_.userId}) << "the first account's record stays its own";

  // The second account uploads the first account's phone copy: a real upload, never a copy of 601.
  Global::sendMessageSync(kTaskMsgScanLocalFiles, Value());
  env_.runUntilIdle();
  upload(firstCopy, "10");
  ASSERT_TRUE(waitUntil([&] { return uploadCount() == 1; }));
  env_.runUntilIdle();
  EXPECT_EQ(copyCount(), 0u);
  EXPECT_EQ(uploads_[0].path, "/" + second_.userId + "/file");
  ASSERT_NE(uploads_[0].part("file"), nullptr);
  EXPECT_EQ(uploads_[0].part("file")->content, kBytes);
  EXPECT_EQ(uploads_[0].body.find("601"), std::string::npos);

  // Back to the first account: its unchanged copy goes up as a copy of its own 601.
  logIn(first_);
  upload(firstCopy, "10");
  ASSERT_TRUE(waitUntil([&] { return copyCount() == 1; }));
  env_.runUntilIdle();
  EXPECT_EQ(uploadCount(), 1u);
  EXPECT_EQ(copies_[0].path, "/" + first_.userId + "/file/copy/to/10");
  EXPECT_EQ(base::Json::parse(copies_[0].body)["file_id"].stringValue(), "601");
}

}  // namespace
}  // namespace cloud_storage_two_accounts_test
