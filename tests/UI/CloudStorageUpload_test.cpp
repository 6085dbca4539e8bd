// Uploads, copies and cache links of cloud storage, against the in-process demo server with a
// temporary Documents folder: a phone file's placeholder listed at once, its multipart form and
// its settling by the server's row; the copy of an unchanged phone copy of a cloud file, the
// skip when it is already there, and the real upload once it was edited or when the record is
// another account's; the cache links of core message 52.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/GPUImage/PickerOutputFile.h"
#include "UI/Storage/CloudStorageExtension.h"
#include "UI/Storage/Handlers/SyncFileHandler.h"
#include "UI/Storage/Models/DMMD5.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "tests/Core/OutboxTestSupport.h"

namespace cloud_storage_upload_test {
namespace {

using base::Value;
using outboxtest::DemoReply;
using outboxtest::DemoServer;
using outboxtest::RecordedRequest;

// Drives uploads, server-side copies and cache links by sending messages, then compares the store,
// the phone files and the requests the demo server recorded. The fixture's routes answer with rows
// built here and note each request under a mutex, because they run beside the test body. A test
// can hold the upload's answer back, refuse it or set its text, which makes states visible that
// would otherwise pass too quickly. A typical path is to scan a phone picture, build its upload
// row, send it, wait for the placeholder to give way to the server's row, and then look at the
// recorded form. The cache link tests reuse the fixture but send the link message with a
// hand-built envelope.
std::string storedFile(const std::string& id, const std::string& parent, const std::string& name) {
  return base::Json::write(Value::dictionary(
      {{"status", "0"},
       {"syncfile", Value::dictionary({{"file_id", id},
                                       {"parent_id", parent},
                                       {"name", name},
                                       {"type", "3"},
                                       {"enterprise_id", "1"},
                                       {"disable", "false"},
                                       {"uri", "/f/" + id + ".jpg"},
                                       {"sub_uri", "/t/" + id + ".jpg"},
                                       {"meta_data", "{}"}})}}));
}

// Two sides share this state: the route handlers fill the request lists while the test body counts
// and reads them, so the counters take the mutex. The flag that holds uploads back is atomic
// because it is polled without that mutex.
class CloudStorageUploadTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    // The extension and the routes have to be in place before startApp at the end, since uploads
    // may be handled from then on.
    extensions_.push_back(std::make_shared<CloudStorageExtension>());
    // Uploads answer with the next id; the copy answers the copied row.
    route("POST", "/{uid}/file", [this](const RecordedRequest& r, const DemoServer::Params&) {
      // Waits at most 2000 times 10 ms, about 20 seconds, so a test that fails while holding
      // uploads does not hang the server for good. The mutex is taken after the wait; held during
      // it, it would block uploadCount in the test body.
      for (int i = 0; i < 2000 && held_.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::lock_guard<std::mutex> lock(mutex_);
      // The request is recorded before the refusal is looked at, so refused uploads count too.
      uploads_.push_back(r);
      if (refused_) return DemoReply::statusOnly("500");
      if (!listReply_.empty()) return DemoReply::json(listReply_);
      // The size is read after the push, so the first upload gets 701 and the second 702. The
      // parent is "10" whatever folder the form names.
      return DemoReply::json(storedFile(std::to_string(700 + uploads_.size()), "10", "pic.jpg"));
    });
    route("POST", "/{uid}/file/copy/to/{folder}", [this](const RecordedRequest& r, const DemoServer::Params& p) {
      std::lock_guard<std::mutex> lock(mutex_);
      copies_.push_back(r);
      // The copy's row takes its parent from the folder in the path, and its id 556 is fixed.
      return DemoReply::json(storedFile("556", p.at("folder"), "pic.jpg"));
    });
    startApp();
  }
  // The running uploads are counted in the handler class, outside this fixture, and a refused
  // upload leaves its count standing. It is cleared after the base has shut down, so that one
  // test's count does not reach the next.
  void TearDown() override {
    OutboxTest::TearDown();
    SyncFileHandler::forgetRunningUploadsForTesting();
  }
  std::string docs() { return base::AppFolders::documents(); }
  std::string me() const { return account_.userId; }
  // A phone picture scanned into the mirror; returns its path.
  std::string phonePicture(const std::string& name) {
    EXPECT_TRUE(base::FileUtil::createDirectory(docs() + "/Photo"));
    const std::string path = docs() + "/Photo/" + name;
    EXPECT_TRUE(gfx::Image::blank(320, 240)->writeJpeg(path, 0.9));
    // Read before the scan is sent, because the change may be announced before the next line runs.
    const int seen = watch_->count(kTaskMsgSyncFilesChanged);
    Global::sendMessage(kTaskMsgScanLocalFiles, Value());
    EXPECT_TRUE(waitFor(kTaskMsgSyncFilesChanged, seen + 1));
    return path;
  }
  Value phoneRow(const std::string& path) {
    const Value found = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kLocalUri, path},
                                                                        {DMSyncFile::kLocate, "local"}}));
    // Gives an absent value unless exactly one phone row has this path, so a scan that doubled a
    // row would show up in the callers' checks.
    return found.count() == 1 ? found[0] : Value();
  }
  Value row(const std::string& id) {
    const Value found = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, id}}));
    return found.count() == 1 ? found[0] : Value();
  }
  // The upload row the storage screen builds for a phone row dropped on a cloud folder.
  Value uploadRow(const Value& phone, const std::string& folder) {
    // Each call draws a new placeholder id, so sending the same phone file twice gives two
    // separate uploads. The local id ties them both to the one phone row.
    return Value::dictionary({{DMSyncFile::kFileId, base::Crypto::uuidString()},
                              {DMSyncFile::kParentId, folder},
                              {DMSyncFile::kLocate, "cloud"},
                              {DMSyncFile::kStatus, "1"},
                              {DMSyncFile::kDisable, "false"},
                              {DMSyncFile::kLocalIdKey, phone[DMSyncFile::kFileId]},
                              {DMSyncFile::kLocalUri, phone[DMSyncFile::kLocalUri]},
                              {DMSyncFile::kName, phone[DMSyncFile::kName]},
                              {DMSyncFile::kType, phone[DMSyncFile::kType]},
                              {DMSyncFile::kSubUri, phone[DMSyncFile::kSubUri]},
                              {DMSyncFile::kLocalDate, phone[DMSyncFile::kLocalDate]},
                              {DMSyncFile::kUserId, phone[DMSyncFile::kUserId]}});
  }
  // The pair a download writes, and the cloud file it came from, of `owner`.
  void recordTwin(const std::string& cloudId, const std::string& folder, const Value& phone, const std::string& owner) {
    // An MD5 is 32 hex digits; any other length means the file could not be hashed, and the two
    // records would not describe it.
    const std::string md5 = DMMD5::md5OfFile(phone[DMSyncFile::kLocalUri].stringValue());
    ASSERT_EQ(md5.size(), 32u);
    Value cloud = DMMD5::GeneratMD5Dic(cloudId, md5, "cloud", "");
    Value local = DMMD5::GeneratMD5Dic(phone[DMSyncFile::kFileId].stringValue(), md5, "local",
                                       phone[DMSyncFile::kLocalUri].stringValue());
    // The owner is set by hand on both records, so a test can store a pair that belongs to an
    // account other than the logged-in one.
    cloud.set(DMMD5::kUserId, owner);
    local.set(DMMD5::kUserId, owner);
    store(DMMD5::kTableName, Value::array({cloud, local}));
    // The cloud row gives the record's file a folder. An upload into that folder can be skipped,
    // while one into another folder becomes a copy.
    store(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, cloudId},
                                                     {DMSyncFile::kParentId, folder},
                                                     {DMSyncFile::kType, "3"},
                                                     {DMSyncFile::kDisable, "false"},
                                                     {DMSyncFile::kUserId, owner},
                                                     {DMSyncFile::kName, "pic.jpg"}}));
  }
  std::size_t uploadCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return uploads_.size();
  }
  std::size_t copyCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return copies_.size();
  }
  // The placeholder's id is also the id of the upload's task, so 0 here means that nothing was
  // queued.
  std::size_t tasksOf(const std::string& id) {
    return rows("_task", Value::dictionary({{"_task_id", id}})).count();
  }

  std::atomic<bool> held_{false};
  bool refused_ = false;  // under mutex_
  std::string listReply_;  // under mutex_: the upload's answer, when set
  std::mutex mutex_;
  std::vector<RecordedRequest> uploads_;
  std::vector<RecordedRequest> copies_;
};

TEST_F(CloudStorageUploadTest, APhoneFileIsListedAtOnceSentAsAFormAndSettledByTheServersRow) {
  std::vector<std::string> toasts;
  // Puts the previous presenter back on any way out, a failed ASSERT included. The presenter
  // refers to the list declared above it, and since locals are destroyed in reverse order, it is
  // replaced before that list goes.
  struct Restore {
    ResourceHandler::ToastPresenter previous;
    ~Restore() { ResourceHandler::setToastPresenter(previous); }
  } restore{ResourceHandler::setToastPresenter([&toasts](const std::string& text, bool) { toasts.push_back(text); })};
  const std::string path = phonePicture("pic.jpg");
  const Value phone = phoneRow(path);
  ASSERT_TRUE(phone.isPresent());
  // Let the thumbnail be there, so the meta names its size.
  ASSERT_TRUE(waitUntil([&] { return base::FileUtil::exists(phone[DMSyncFile::kSubUri].stringValue()); }));
  // That the file exists does not show its writer is done, so an empty block is run through the
  // thumbnail queue before the upload reads the picture's size.
  SyncFileHandler::thumbQueue()->sync([] {});

  // With the answer held back, the placeholder and the phone file's mark can be observed;
  // otherwise both could be settled before the first look.
  held_ = true;
  const Value upload = uploadRow(phone, "10");
  const std::string placeholder = upload[DMSyncFile::kFileId].stringValue();
  Global::sendMessage(kTaskMsgUploadSyncFile, upload);
  ASSERT_TRUE(waitUntil([&] {
    const Value list = Global::sendMessageSync(kTaskMsgReadCloudFiles, Value::array({"10", 2}));
    bool shown = false;
    list.forEachItem([&](const Value& r) {
      shown |= r[DMSyncFile::kFileId].stringValue() == placeholder && r[DMSyncFile::kStatus].stringValue() == "1";
    });
    return shown;
  })) << "the placeholder is listed before the server answers";
  // Status 101 marks the phone file as being sent, and the handler's count for its local id is 1
  // for as long as the server has not answered.
  ASSERT_TRUE(waitUntil([&] { return phoneRow(path)[DMSyncFile::kStatus].stringValue() == "101"; }));
  EXPECT_EQ(SyncFileHandler::runningUploadsOf(phone[DMSyncFile::kFileId].stringValue()), 1);
  held_ = false;

  ASSERT_TRUE(waitUntil([&] { return row("701")[DMSyncFile::kStatus].stringValue() == "0"; }));
  // The whole list is compared, so an extra toast at the start of the upload would fail here too.
  EXPECT_EQ(toasts, (std::vector<std::string>{"上传成功"})) << "the upload says it is done, and says nothing before";
  ASSERT_EQ(uploadCount(), 1u);
  const RecordedRequest sent = uploads_[0];
  ASSERT_NE(sent.part("json"), nullptr);
  ASSERT_NE(sent.part("file"), nullptr);
  EXPECT_EQ(sent.part("file")->content, *base::FileUtil::readFile(path));
  const Value body = base::Json::parse(sent.part("json")->content);
  for (const char* key : {"after", "all", "before"}) {
    EXPECT_TRUE(body[key].isNull()) << key;
  }
  ASSERT_EQ(body["syncFiles"].count(), 1u);
  const Value item = body["syncFiles"][0];
  // The placeholder id, the thumbnail path and the user id stay on the device; none of these
  // fields carries a value in the form.
  for (const char* key : {"disable", "file_id", "sub_uri", "time", "update_time", "uri", "user_id"}) {
    EXPECT_TRUE(item[key].isNull()) << key;
  }
  // The row holds its type as the text "3", while the form has to carry it as a JSON number.
  EXPECT_TRUE(item["type"].isInteger());
  EXPECT_EQ(item["type"].intValue(), 3);
  EXPECT_EQ(item["enterprise_id"], Value("1"));
  EXPECT_EQ(item["name"], Value("pic.jpg"));
  EXPECT_EQ(item["parent_id"], Value("10"));
  EXPECT_EQ(item["local_uri"], Value("Photo/pic.jpg")) << "the server learns the place in Documents, not the path";
  EXPECT_EQ(item["local_date"], phone[DMSyncFile::kLocalDate]);
  const Value meta = base::Json::parse(item["meta_data"].stringValue());
  EXPECT_EQ(meta["fileSize"].integerValue(), static_cast<std::int64_t>(*base::FileUtil::fileSize(path)));
  EXPECT_EQ(meta["srcWidth"].intValue(), 320);
  EXPECT_EQ(meta["srcHeight"].intValue(), 240);
  // The scan's thumbnail of a 320x240 picture is twice its size, since the smaller of 640/320 and
  // 960/240 is 2.
  EXPECT_EQ(meta["thumbnailWidth"].intValue(), 640);
  EXPECT_EQ(meta["thumbnailHeight"].intValue(), 480);

  const Value settled = row("701");
  // The address comes from the server's answer, while the locate "cloud" is not in that answer and
  // is kept from the upload row.
  EXPECT_EQ(settled[DMSyncFile::kUri].stringValue(), "/f/701.jpg");
  EXPECT_EQ(settled[DMSyncFile::kLocate].stringValue(), "cloud");
  EXPECT_FALSE(row(placeholder).isPresent());
  // The phone row is a separate row that gets its own update, so it is waited for after the cloud
  // row has settled.
  ASSERT_TRUE(waitUntil([&] { return phoneRow(path)[DMSyncFile::kStatus].stringValue() == "0"; }));
  EXPECT_EQ(SyncFileHandler::runningUploadsOf(phone[DMSyncFile::kFileId].stringValue()), 0);
}

TEST_F(CloudStorageUploadTest, AFileSentTwiceStaysMarkedUntilBothSucceedAndAFailureKeepsItsPlaceholder) {
  const std::string path = phonePicture("twice.jpg");
  const Value phone = phoneRow(path);
  const std::string localId = phone[DMSyncFile::kFileId].stringValue();
  // Both uploads have to be counted before either may finish. Without the hold the first could end
  // early and the count of 2 might not be seen.
  held_ = true;
  Global::sendMessage(kTaskMsgUploadSyncFile, uploadRow(phone, "10"));
  Global::sendMessage(kTaskMsgUploadSyncFile, uploadRow(phone, "11"));
  ASSERT_TRUE(waitUntil([&] { return SyncFileHandler::runningUploadsOf(localId) == 2; }));
  held_ = false;
  // Either answer may be stored first, so one of the two ids is enough here; the count of 0 on the
  // next line covers both.
  ASSERT_TRUE(waitUntil([&] { return row("701").isPresent() || row("702").isPresent(); }));
  ASSERT_TRUE(waitUntil([&] { return SyncFileHandler::runningUploadsOf(localId) == 0; }));
  ASSERT_TRUE(waitUntil([&] { return phoneRow(path)[DMSyncFile::kStatus].stringValue() == "0"; }));

  // A refused upload: its placeholder stays listed with 201, the phone file stays marked.
  {
    // The route handler reads this flag under the same mutex on its own thread.
    std::lock_guard<std::mutex> lock(mutex_);
    refused_ = true;
  }
  const Value failing = uploadRow(phone, "12");
  Global::sendMessage(kTaskMsgUploadSyncFile, failing);
  const std::string id = failing[DMSyncFile::kFileId].stringValue();
  // Status 201 marks the failed placeholder. Its row stays under its own id, as no server row came
  // to replace it.
  ASSERT_TRUE(waitUntil([&] { return row(id)[DMSyncFile::kStatus].stringValue() == "201"; }));
  EXPECT_EQ(phoneRow(path)[DMSyncFile::kStatus].stringValue(), "101");
  // The failed upload still counts as running, which is why the phone file keeps 101 and does not
  // return to 0.
  EXPECT_EQ(SyncFileHandler::runningUploadsOf(localId), 1);
}

// The same picture uploaded again into the same folder: the server answers the form it already
// took with the entry it made then. That entry stays one row, whole, and the second placeholder
// goes with the answer stored, as the first one's did.
TEST_F(CloudStorageUploadTest, AnAnswerRepeatingAStoredEntrySettlesTheUploadIntoThatOneRow) {
  const std::string path = phonePicture("again.jpg");
  const Value phone = phoneRow(path);
  ASSERT_TRUE(phone.isPresent());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // From here on both uploads are answered with the same entry 701, not with the next free id.
    listReply_ = storedFile("701", "10", "again.jpg");
  }
  Global::sendMessage(kTaskMsgUploadSyncFile, uploadRow(phone, "10"));
  ASSERT_TRUE(waitUntil([&] { return row("701")[DMSyncFile::kStatus].stringValue() == "0"; }));
  const Value first = row("701");
  // A column the answer never names, kept by the stored entry.
  Value kept = first.copy();
  // The answer built by storedFile has no folder type, so this value survives only if settling
  // merges into the stored row instead of replacing it.
  kept.set(DMSyncFile::kFolderType, "3");
  store(DMSyncFile::kTableName, kept);
  ASSERT_TRUE(waitUntil([&] { return row("701")[DMSyncFile::kFolderType].stringValue() == "3"; }));

  const Value again = uploadRow(phone, "10");
  const std::string placeholder = again[DMSyncFile::kFileId].stringValue();
  Global::sendMessage(kTaskMsgUploadSyncFile, again);
  ASSERT_TRUE(waitUntil([&] { return uploadCount() == 2; }));
  // A finished request is not enough: the answer still has to be stored, and the placeholder's
  // disappearance shows that it was.
  ASSERT_TRUE(waitUntil([&] { return !row(placeholder).isPresent(); })) << "the second upload's row was never settled";
  ASSERT_TRUE(waitUntil([&] { return phoneRow(path)[DMSyncFile::kStatus].stringValue() == "0"; }));
  // Counts by folder and not by id, so it would catch a leftover placeholder as well as a second
  // row for 701.
  EXPECT_EQ(rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kParentId, "10"}})).count(), 1u)
      << "one row for the server's one entry";
  const Value entry = row("701");
  ASSERT_TRUE(entry.isPresent());
  // Compared with the row as it stood after the first upload. Some of these columns, such as the
  // local path and date, are not in the answer, so they have to come through the merge unchanged.
  for (const char* column : {DMSyncFile::kUri, DMSyncFile::kSubUri, DMSyncFile::kName, DMSyncFile::kLocalUri,
                             DMSyncFile::kLocalDate, DMSyncFile::kLocate, DMSyncFile::kUserId, DMSyncFile::kType}) {
    EXPECT_EQ(entry[column], first[column]) << column;
  }
  EXPECT_EQ(entry[DMSyncFile::kFolderType].stringValue(), "3") << "the stored entry lost a value the answer lacks";
  EXPECT_EQ(entry[DMSyncFile::kStatus].stringValue(), "0");
}

TEST_F(CloudStorageUploadTest, AFileOutsideDocumentsIsNeverUploadedWhateverItsRowSays) {
  const std::string outside = base::AppFolders::tmp() + "/outside-documents";
  ASSERT_TRUE(base::FileUtil::createDirectory(outside));
  ASSERT_TRUE(base::FileUtil::writeFile(outside + "/id_rsa", "a private key"));
  ASSERT_TRUE(base::FileUtil::createDirectory(docs() + "/Other"));
  // The link's own path lies inside Documents while its target does not, so a comparison of path
  // text alone would accept it. The next link does the same one level up, with a folder.
  ASSERT_TRUE(base::FileUtil::symlink(outside + "/id_rsa", docs() + "/Other/key.txt"));
  ASSERT_TRUE(base::FileUtil::symlink(outside, docs() + "/Other/out"));
  // Covers a plain outside path, one that climbs out with "..", a linked file, a file below a
  // linked folder, the Documents folder itself, an empty path and a bare relative name.
  const std::string cases[] = {
      outside + "/id_rsa",
      docs() + "/../outside-documents/id_rsa",
      docs() + "/Other/key.txt",  // a link inside Documents to a file outside
      docs() + "/Other/out/id_rsa",
      docs(),
      "",
      "id_rsa",
  };
  // The loop variable has to be a reference: its address minus the start of the array gives the
  // case's index, so the ids run from "1-0" to "1-6".
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    Value phone = Value::dictionary({{DMSyncFile::kFileId, "1-" + std::to_string(&path - cases)},
                                     {DMSyncFile::kLocalUri, path},
                                     {DMSyncFile::kName, "id_rsa"},
                                     {DMSyncFile::kType, "6"},
                                     {DMSyncFile::kUserId, me()}});
    const Value upload = uploadRow(phone, "10");
    Global::sendMessage(kTaskMsgUploadSyncFile, upload);
    // Finding no task and no row means something only after pending work has run; checked earlier,
    // it would pass even if the upload were about to start.
    env_.runUntilIdle();
    EXPECT_EQ(tasksOf(upload[DMSyncFile::kFileId].stringValue()), 0u);
    EXPECT_FALSE(row(upload[DMSyncFile::kFileId].stringValue()).isPresent()) << "no placeholder either";
  }
  // One inside goes, so the refusals above were not a stalled outbox.
  const Value phone = phoneRow(phonePicture("inside.jpg"));
  Global::sendMessage(kTaskMsgUploadSyncFile, uploadRow(phone, "10"));
  ASSERT_TRUE(waitUntil([&] { return uploadCount() == 1; }));
  ASSERT_NE(uploads_[0].part("file"), nullptr);
  // The picture is compared byte for byte with the file in Documents, so the form that went out is
  // the allowed one.
  EXPECT_EQ(uploads_[0].part("file")->content, *base::FileUtil::readFile(docs() + "/Photo/inside.jpg"));
  base::FileUtil::removeItem(outside);
}

// The storage screen's import uploads what the photo picker made (Caches/image) and what the
// song export wrote (Caches/Export); a link there to a file elsewhere is still refused.
TEST_F(CloudStorageUploadTest, WhatTheImportMadeIsUploadedAndALinkFromItsFoldersIsNot) {
  const std::string outside = base::AppFolders::tmp() + "/outside-import";
  ASSERT_TRUE(base::FileUtil::createDirectory(outside));
  ASSERT_TRUE(base::FileUtil::writeFile(outside + "/id_rsa", "a private key"));
  // Both folders are asked from the code that owns them, so the test follows if their place
  // changes.
  const std::string pictures = PickerOutputFile::folder();
  const std::string songs = PersistentDirectory::persistentDirectory("Export");
  ASSERT_FALSE(pictures.empty());
  ASSERT_FALSE(songs.empty());
  // The link has a name like a picker file and lies directly in the picker's folder, so it is
  // where the link leads that makes the difference.
  ASSERT_TRUE(base::FileUtil::symlink(outside + "/id_rsa", pictures + "/20270102140756"));
  // The row the screen builds for a picked file: no local id, the cloud folder it shows.
  auto imported = [&](const std::string& path, const std::string& type) {
    // No local id is set, since an imported file has no phone row to mark while it is being sent.
    return Value::dictionary({{DMSyncFile::kFileId, base::Crypto::uuidString()},
                              {DMSyncFile::kParentId, "10"},
                              {DMSyncFile::kLocate, "cloud"},
                              {DMSyncFile::kStatus, "1"},
                              {DMSyncFile::kDisable, "false"},
                              {DMSyncFile::kLocalUri, path},
                              {DMSyncFile::kName, base::lastPathComponent(path) + ".jpg"},
                              {DMSyncFile::kType, type},
                              {DMSyncFile::kUserId, me()}});
  };
  const Value link = imported(pictures + "/20270102140756", "3");
  Global::sendMessage(kTaskMsgUploadSyncFile, link);
  env_.runUntilIdle();
  EXPECT_EQ(tasksOf(link[DMSyncFile::kFileId].stringValue()), 0u) << "a link out of the picker's folder";

  struct Case {
    std::string path;
    const char* type;
    std::string bytes;
  };
  // The picture's path has no extension, as the picker names its files, and the ".jpg" in the
  // row's name is added by the helper above. The contents are plain text, so the upload does not
  // depend on a readable picture.
  const Case cases[] = {{pictures + "/20270102140757", "3", "jpeg bytes the picker wrote"},
                        {songs + "/4711.mp3", "4", "the exported song"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(base::FileUtil::writeFile(c.path, c.bytes));
    // Uploads add up over the loop, so each round waits for one more than it found and then reads
    // the last request.
    const std::size_t before = uploadCount();
    Global::sendMessage(kTaskMsgUploadSyncFile, imported(c.path, c.type));
    ASSERT_TRUE(waitUntil([&] { return uploadCount() == before + 1; }));
    // Taken after the wait, because uploadCount locks the same non-recursive mutex and would
    // deadlock if it were already held here. It is released at the end of each round.
    std::lock_guard<std::mutex> lock(mutex_);
    ASSERT_NE(uploads_.back().part("file"), nullptr);
    EXPECT_EQ(uploads_.back().part("file")->content, c.bytes);
  }
  base::FileUtil::removeItem(outside);
}

TEST_F(CloudStorageUploadTest, AVoiceClipOfTheUsersOwnStaysWhateverKindTheReplyGivesIt) {
  ASSERT_TRUE(base::FileUtil::createDirectory(docs() + "/Music"));
  const std::string path = docs() + "/Music/clip.amr";
  // The file begins with the AMR header line, followed by 3200 filler bytes.
  ASSERT_TRUE(base::FileUtil::writeFile(path, "#!AMR\n" + std::string(3200, '\x3c')));
  const int seen = watch_->count(kTaskMsgSyncFilesChanged);
  Global::sendMessage(kTaskMsgScanLocalFiles, Value());
  ASSERT_TRUE(waitFor(kTaskMsgSyncFilesChanged, seen + 1));
  const Value phone = phoneRow(path);
  ASSERT_TRUE(phone.isPresent());
  // The runner's last word on an upload's reply, after any removal.
  auto recorded = std::make_shared<std::atomic<int>>(0);
  // The hook holds its own share of the counter, so a call that comes after the test body has
  // ended still has something valid to count on.
  runner_->setAttachmentRecordedHookForTesting([recorded](const Value&) { ++*recorded; });
  // The clip is sent as kind 6 and the answer names another kind each time. The handling of the
  // reply must not take that kind as grounds to delete the user's file.
  for (const char* kind : {"2", "3", "0"}) {
    SCOPED_TRACE(kind);
    // Gives the ids "902", "903" and "900", so a row left by an earlier round cannot satisfy the
    // check for this one.
    const std::string id = std::string("90") + kind;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // This answer uses the list form, "syncfiles" with "syncFiles" inside, where storedFile
      // gives a single "syncfile". Uploads have to settle from both.
      listReply_ = base::Json::write(Value::dictionary(
          {{"status", "0"},
           {"syncfiles", Value::dictionary({{"syncFiles", Value::array({Value::dictionary(
                                                              {{"file_id", id},
                                                               {"type", kind},
                                                               {"enterprise_id", "1"},
                                                               {"name", "clip.amr"},
                                                               {"uri", "/f/" + id + ".amr"}})})}})}}));
    }
    const int before = recorded->load();
    Global::sendMessage(kTaskMsgUploadSyncFile, uploadRow(phone, "10"));
    // Waiting for the hook matters for the file check below: before it has run, a removal could
    // still be on its way and the file would exist only for the moment.
    ASSERT_TRUE(waitUntil([&] { return recorded->load() > before; }));
    env_.runUntilIdle();
    EXPECT_TRUE(row(id).isPresent()) << "the reply settled the placeholder";
    EXPECT_TRUE(base::FileUtil::exists(path)) << "the user's file in Documents is never the reply's to remove";
  }
}

TEST_F(CloudStorageUploadTest, ANewCloudFolderSendsTheJsonFieldAlone) {
  const std::string id = base::Crypto::uuidString();
  Global::sendMessage(kTaskMsgNewCloudFolder, Value::dictionary({{DMSyncFile::kFileId, id},
                                                                 {DMSyncFile::kName, "资料"},
                                                                 {DMSyncFile::kLocalUri, "资料"},
                                                                 {DMSyncFile::kParentId, "0"},
                                                                 {DMSyncFile::kType, "1"},
                                                                 {DMSyncFile::kFolderType, "2"},
                                                                 {DMSyncFile::kMetaData, ""},
                                                                 {DMSyncFile::kUserId, me()}}));
  // A new folder is posted to the same address as a file, so it is counted among the uploads.
  ASSERT_TRUE(waitUntil([&] { return uploadCount() == 1; }));
  const RecordedRequest sent = uploads_[0];
  // A folder has no bytes to send, so the form has no file part, while its description goes in the
  // json field like that of any upload.
  EXPECT_EQ(sent.part("file"), nullptr);
  ASSERT_NE(sent.part("json"), nullptr);
  const Value item = base::Json::parse(sent.part("json")->content)["syncFiles"][0];
  // The row's text "1" is sent as a number, and the empty meta text stays an empty string instead
  // of being worked out for the folder.
  EXPECT_EQ(item["type"], Value(1));
  EXPECT_EQ(item["meta_data"], Value(""));
  EXPECT_EQ(item["local_uri"], Value("资料"));
}

// The steps build on each other: the counts of uploads and copies run through the whole test, and
// each step expects one of them to rise, or neither. Moving a step changes the numbers that
// follow.
TEST_F(CloudStorageUploadTest, AnUnchangedCopyOfACloudFileIsCopiedOrSkippedAndAnEditedOneUploaded) {
  const std::string path = phonePicture("pic.jpg");
  const Value phone = phoneRow(path);
  ASSERT_TRUE(phone.isPresent());
  const std::string localId = phone[DMSyncFile::kFileId].stringValue();

  // Another account's record of the same file leads this account nowhere: a real upload.
  recordTwin("888", "20", phone, "29999");
  Global::sendMessage(kTaskMsgUploadSyncFile, uploadRow(phone, "30"));
  ASSERT_TRUE(waitUntil([&] { return uploadCount() == 1; }));
  EXPECT_EQ(copyCount(), 0u);
  // Waits until the phone file's mark is gone, so that a 101 seen after the copy further down
  // could not be left over from this upload.
  ASSERT_TRUE(waitUntil([&] { return phoneRow(path)[DMSyncFile::kStatus].stringValue() == "0"; }));

  // This account's own record: to another folder the cloud file is copied, without file data.
  recordTwin("555", "20", phone, me());
  Global::sendMessage(kTaskMsgUploadSyncFile, uploadRow(phone, "30"));
  ASSERT_TRUE(waitUntil([&] { return copyCount() == 1; }));
  const RecordedRequest copy = copies_[0];
  EXPECT_EQ(copy.path, "/" + me() + "/file/copy/to/30");
  // The request has a JSON body and no form parts, so the picture's bytes are not sent a second
  // time.
  EXPECT_TRUE(copy.parts.empty());
  const Value copyBody = base::Json::parse(copy.body);
  EXPECT_EQ(copyBody["file_id"], Value("555"));
  EXPECT_EQ(copyBody["enterprise_id"], Value("1"));
  EXPECT_EQ(copyBody["user_id"], Value(me()));
  EXPECT_EQ(copyBody.count(), 4u);
  // The id 556 is the one the copy route answers with, which shows that the placeholder was
  // settled by the copy's row.
  ASSERT_TRUE(waitUntil([&] { return row("556")[DMSyncFile::kStatus].stringValue() == "0"; }));
  EXPECT_NE(phoneRow(path)[DMSyncFile::kStatus].stringValue(), "101") << "a copy does not mark the phone file";

  // To the folder that holds it: the placeholder goes and nothing is sent.
  const Value same = uploadRow(phone, "20");
  const std::string skipped = same[DMSyncFile::kFileId].stringValue();
  // Two changes are expected, one for saving the placeholder and one for removing it, so the count
  // has to be read before the message is sent.
  const int changes = watch_->count(kTaskMsgSyncFilesChanged);
  Global::sendMessage(kTaskMsgUploadSyncFile, same);
  ASSERT_TRUE(waitFor(kTaskMsgSyncFilesChanged, changes + 2)) << "saved, then removed";
  env_.runUntilIdle();
  EXPECT_FALSE(row(skipped).isPresent());
  EXPECT_EQ(tasksOf(skipped), 0u);
  // Both counts stand where the two steps before left them: one upload for the other account's
  // record and one copy.
  EXPECT_EQ(uploadCount(), 1u);
  EXPECT_EQ(copyCount(), 1u);

  // Edited in place (same file, same local id): its content no longer matches the record.
  ASSERT_TRUE(base::FileUtil::writeFile(path, "edited bytes", false));
  // The step depends on the local id surviving the write. With a new id the old record would not
  // be found at all, and the comparison of contents would go untested.
  ASSERT_EQ(DMSyncFile::localIdOfPath(path), localId);
  Global::sendMessage(kTaskMsgUploadSyncFile, uploadRow(phone, "30"));
  ASSERT_TRUE(waitUntil([&] { return uploadCount() == 2; }));
  EXPECT_EQ(copyCount(), 1u);
  // With no matching record the new content is sent whole, even though a cloud copy of the old
  // content exists.
  EXPECT_EQ(uploads_[1].part("file")->content, "edited bytes");
  env_.runUntilIdle();
  // The filter names both the file and the user, since two accounts have a record under this local
  // id and only one of them may be dropped.
  EXPECT_EQ(rows(DMMD5::kTableName, Value::dictionary({{DMMD5::kFileId, localId}, {DMMD5::kUserId, me()}})).count(),
            0u)
      << "the changed file's record is dropped";
  EXPECT_EQ(rows(DMMD5::kTableName, Value::dictionary({{DMMD5::kFileId, localId}, {DMMD5::kUserId, "29999"}})).count(),
            1u)
      << "the other account's record stays";

  // A vanished phone file goes as a normal upload too (and its form drops the unreadable file).
  recordTwin("555", "20", phoneRow(path), me());
  // The previous step dropped this account's record, so it is written again for the edited bytes.
  // Both that and this row need the file and its phone row, so they come before the removal.
  const Value gone = uploadRow(phoneRow(path), "30");
  ASSERT_TRUE(base::FileUtil::removeItem(path));
  Global::sendMessage(kTaskMsgUploadSyncFile, gone);
  // With the file gone its content cannot be compared with the record, so no copy is made and the
  // third request goes to the upload address.
  ASSERT_TRUE(waitUntil([&] { return uploadCount() == 3; }));
  EXPECT_EQ(copyCount(), 1u);
}

// Adds the message's envelope and a look into the image cache to the upload fixture. No upload is
// sent: the envelope stands in for a finished one, with the server's addresses under the callback
// and the local file under the job.
class CloudStorageCacheLinkTest : public CloudStorageUploadTest {
 protected:
  // The kind decides how the file reaches the cache: 3 is a picture, which is linked, and 4 is a
  // song, which may be moved. An empty sub address stands for an answer without a thumbnail.
  Value envelope(const std::string& file, int kind, const std::string& url, const std::string& subUrl) {
    return Value::dictionary(
        {{"key_callback", Value::dictionary({{"key_callback_url", url},
                                             {"key_callback_sub_url", subUrl},
                                             {"key_callback_file_type", kind},
                                             {"key_callback_status", "0"}})},
         {"key_job", Value::dictionary({{"_job_file_path", file}})},
         {"key_task", Value::dictionary({{"_task_type", "700000"}, {"_task_id", "t1"}})}});
  }
  std::string linkAt(const std::string& url) {
    // The cache key is the download host followed by the server's path, so the links are looked
    // for under the full address a later download would use.
    const std::string at = net::ImageCache::shared()->cachePathForKey(base::Settings::getString("download_host") + url);
    char target[4096];
    // readlink does not end its result with a NUL byte, so the string is built from the returned
    // length. It returns -1 when nothing is there and also when the entry is a regular file; both
    // give an empty string here.
    const ssize_t n = ::readlink(at.c_str(), target, sizeof target - 1);
    return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
  }
  std::string cachedFileAt(const std::string& url) {
    return net::ImageCache::shared()->cachePathForKey(base::Settings::getString("download_host") + url);
  }
};

TEST_F(CloudStorageCacheLinkTest, AnUploadedAttachmentIsLinkedIntoTheImageCache) {
  // A phone file of the Documents tree: its thumbnail is the scan's, by local id.
  const std::string inDocs = phonePicture("sent.jpg");
  // The thumbnail's path follows from the phone file's local id and not from its name, unlike the
  // picked file further down.
  const std::string thumb = DMSyncFile::thumbnailPathOfLocalId(DMSyncFile::localIdOfPath(inDocs));
  ASSERT_TRUE(waitUntil([&] { return base::FileUtil::exists(thumb); })) << "the scan's thumbnail";
  // Sent synchronously, so the links can be read as soon as the call returns.
  Global::sendMessageSync(kTaskMsgLinkFileToCache, envelope(inDocs, 3, "/f/1.jpg", "/t/1.jpg"));
  EXPECT_EQ(linkAt("/f/1.jpg"), inDocs);
  EXPECT_EQ(linkAt("/t/1.jpg"), thumb);

  // Any other file: its "_thumbnail" beside it.
  const std::string outside = writeFile("picked.jpg", "jpeg");
  writeFile("picked.jpg_thumbnail", "thumb");
  Global::sendMessageSync(kTaskMsgLinkFileToCache, envelope(outside, 3, "/f/2.jpg", "/t/2.jpg"));
  EXPECT_EQ(linkAt("/f/2.jpg"), outside);
  EXPECT_EQ(linkAt("/t/2.jpg"), outside + "_thumbnail");
  // A key already cached is left alone; no thumbnail address links nothing.
  const std::string other = writeFile("other.jpg", "x");
  Global::sendMessageSync(kTaskMsgLinkFileToCache, envelope(other, 3, "/f/2.jpg", "/t/9.jpg"));
  // Another file was offered for the same address, but the link still leads to the first one.
  EXPECT_EQ(linkAt("/f/2.jpg"), outside);
  Global::sendMessageSync(kTaskMsgLinkFileToCache, envelope(other, 3, "/f/3.jpg", ""));
  // With an empty thumbnail address the picture itself is not linked either.
  EXPECT_EQ(linkAt("/f/3.jpg"), "");

  // A song the app staged itself moves into the cache; a song of the Documents tree stays and
  // is linked.
  const std::string staged = base::AppFolders::tmp() + "/song.mp3";
  ASSERT_TRUE(base::FileUtil::writeFile(staged, "staged song"));
  Global::sendMessageSync(kTaskMsgLinkFileToCache, envelope(staged, 4, "/f/4.mp3", ""));
  // The staged song is gone from its old place and its bytes lie under the cache key as a regular
  // file, so this is a move and not a link.
  EXPECT_FALSE(base::FileUtil::exists(staged));
  EXPECT_EQ(base::FileUtil::readFile(cachedFileAt("/f/4.mp3")).value_or(""), "staged song");
  const std::string exported = PersistentDirectory::persistentDirectory("Export") + "/e.m4a";
  ASSERT_TRUE(base::FileUtil::writeFile(exported, "exported"));
  Global::sendMessageSync(kTaskMsgLinkFileToCache, envelope(exported, 4, "/f/5.m4a", ""));
  // The song export's folder counts as the app's own too, so a file there is moved in the same way
  // as one in the temporary folder.
  EXPECT_FALSE(base::FileUtil::exists(exported));

  ASSERT_TRUE(base::FileUtil::createDirectory(docs() + "/Music"));
  // Same kind and same message as the two songs before; only the place of the file differs. Here
  // the cache entry is a link, so the cache depends on the user's file staying where it is.
  const std::string mine = docs() + "/Music/mine.mp3";
  ASSERT_TRUE(base::FileUtil::writeFile(mine, "my song"));
  Global::sendMessageSync(kTaskMsgLinkFileToCache, envelope(mine, 4, "/f/6.mp3", ""));
  EXPECT_TRUE(base::FileUtil::exists(mine)) << "a Documents file is never moved";
  EXPECT_EQ(linkAt("/f/6.mp3"), mine);
}

}  // namespace
}  // namespace cloud_storage_upload_test
