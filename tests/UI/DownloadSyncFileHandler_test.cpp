// Downloads of cloud files into phone folders, end to end against the in-process demo server
// with a temporary Documents folder: the "keep both" names, the same-name question and its
// answers, the MD5 pair and the cache link a download leaves, the reuse of what the image
// cache already holds (a plain file; a link whose destination is unchanged or edited), names
// from the server kept to one path component, and the refusals and failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Storage/CloudStorageExtension.h"
#include "UI/Storage/DAO/MD5DAO.h"
#include "UI/Storage/Handlers/DownloadSyncFileHandler.h"
#include "UI/Storage/Models/DMMD5.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "tests/Core/OutboxTestSupport.h"

namespace download_sync_file_handler_test {
namespace {

using base::Value;
using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

// keepBothName is called directly here, with no app or server. The last "(n)" before the extension
// counts up, so "a(2)b(3).tar.gz" gives "a(2)b(4).tar.gz" even in an empty folder. Brackets
// without a number stay and "(1)" is added after them. A name with no extension, or with only a
// leading dot, ends in a dot: "notes" gives "notes(1).".
TEST(DownloadKeepBothNames, TheFirstFreeNumberedName) {
  // mkdtemp writes the final name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/keep-both-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const struct {
    std::string name;
    // Files put into the folder before the call. The asked name itself may be missing from it, and
    // the result still carries a new number.
    std::vector<std::string> present;
    std::string expected;
  } cases[] = {
      {"photo.jpg", {"photo.jpg"}, "photo(1).jpg"},
      {"photo.jpg", {"photo.jpg", "photo(1).jpg"}, "photo(2).jpg"},
      {"photo(1).jpg", {"photo(1).jpg"}, "photo(2).jpg"},
      {"photo(7).jpg", {"photo(7).jpg"}, "photo(8).jpg"},
      {"photo(7).jpg", {"photo(7).jpg", "photo(8).jpg"}, "photo(9).jpg"},
      {"notes", {"notes"}, "notes(1)."},
      {"a(2)b(3).tar.gz", {}, "a(2)b(4).tar.gz"},
      {"(x).jpg", {}, "(x)(1).jpg"},
      {".profile", {}, ".profile(1)."},
      {"照片.jpg", {"照片(1).jpg"}, "照片(2).jpg"},
  };
  // The files of one case are removed before the next, so each result depends on its own "present"
  // list alone.
  for (const auto& c : cases) {
    for (const auto& p : c.present) ASSERT_TRUE(base::FileUtil::writeFile(folder + "/" + p, "x"));
    EXPECT_EQ(DownloadSyncFileHandler::keepBothName(c.name, folder), c.expected) << c.name;
    for (const auto& p : c.present) base::FileUtil::removeItem(folder + "/" + p);
  }
  base::FileUtil::removeItem(folder);
}

// Fixture for the tests that run the whole app. A test sends the download message, lets the app
// work, and then reads the outcome from the database rows, the files on disk and the number of
// requests the server counted.
class DownloadSyncFileTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    // A fatal assertion inside the base SetUp only returns from that function. The wrapper makes
    // this one stop too, instead of going on with a half-built app.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    // A cloud file's bytes: over HTTPS from the API host, to the signed-in owner only.
    route("GET", "/{uid}/file/{id}", [this](const RecordedRequest& r, const DemoServer::Params& p) {
      // Counted before the checks below, so a refused or missing file counts as a request too. A
      // count of 0 therefore means that this route was not reached at all.
      ++downloads_;
      if (r.user.empty() || r.user != p.at("uid")) return DemoReply::text(403, "");
      // Id 304 is kept for the failed download. Any other id gets the same content_, so the tests
      // tell files apart by name and not by bytes.
      if (p.at("id") == "304") return DemoReply::text(404, "gone");
      return DemoReply{200, content_, "image/jpeg", {}};
    });
    extensions_.push_back(std::make_shared<CloudStorageExtension>());
    startApp();
    me_ = account_.userId;
    documents_ = DMSyncFile::documentsFolder();
    // The phone side as the storage screen's scan leaves it: "Photo" and the other kind folders.
    Global::sendMessageSync(kTaskMsgScanLocalFiles, Value());
    // The work started by the scan has to finish first, or the lookup of the "Photo" row below
    // could come too early.
    env_.runUntilIdle();
    photoFolder_ = localRowAt(documents_ + "/Photo");
    // localRowAt gives an empty Value when nothing matches. Stopping here keeps the tests from
    // sending downloads to an empty folder id.
    ASSERT_TRUE(photoFolder_.isDictionary());
    store(DMSyncFile::kTableName, cloudRow("301", "photo.jpg", "/cloud/photo.jpg"));
  }

  // A file row as the cloud list would hold it, with type "3" where the folder rows further down
  // have "1". It sets no status, so the "0" and "102" that tests look for are not put there by
  // this helper.
  Value cloudRow(const std::string& id, const std::string& name, const std::string& uri) {
    return Value::dictionary({{DMSyncFile::kFileId, id},
                              {DMSyncFile::kName, name},
                              {DMSyncFile::kParentId, "0"},
                              {DMSyncFile::kType, "3"},
                              {DMSyncFile::kUri, uri},
                              {DMSyncFile::kSubUri, "/cloud/photo_s.jpg"},
                              {DMSyncFile::kUserId, me_},
                              {DMSyncFile::kDisable, "false"},
                              {DMSyncFile::kEnterpriseId, "1"}});
  }
  // What the storage screen sends when a cloud tile is dropped on a phone folder.
  Value downloadRow(const std::string& cloudId, const std::string& folderId) {
    // A copy is changed, while the file id and the address stay those of the cloud file. Only the
    // parent, the place and the status describe the phone side.
    Value row = rowOf(cloudId).copy();
    row.set(DMSyncFile::kParentId, folderId);
    row.set(DMSyncFile::kLocate, DMSyncFile::kLocateLocal);
    row.set(DMSyncFile::kStatus, "3");
    return row;
  }
  // An id without a row gives an empty Value, so tests can poll for a row that is yet to appear.
  Value rowOf(const std::string& id) {
    const Value found = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, id}}));
    return found.count() > 0 ? found[0] : Value();
  }
  Value localRowAt(const std::string& path) {
    const Value found = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kLocalUri, path},
                                                                       {DMSyncFile::kLocate, "local"}}));
    // When several rows share the path, the last one returned is taken; rowOf takes the first.
    return found.count() > 0 ? found[found.count() - 1] : Value();
  }
  std::string statusOf(const std::string& id) { return rowOf(id)[DMSyncFile::kStatus].stringValue(); }
  std::string photoPath(const std::string& name) { return documents_ + "/Photo/" + name; }
  std::string photoFolderId() { return photoFolder_[DMSyncFile::kFileId].stringValue(); }
  // The cache key is the download host plus the file's address, although the bytes themselves are
  // fetched from the API host by user and file id. The two must not be mixed up when looking for
  // the cache file.
  std::string cacheFileOf(const std::string& uri) {
    return net::ImageCache::shared()->cachePathForKey(base::Settings::getString("download_host") + uri);
  }
  // Takes either kind of id: the cloud file's own, or the local id made from a phone path. A
  // finished download has one record under each.
  Value md5Row(const std::string& fileId) { return MD5DAO().rowOfFileId(fileId); }
  int tasks() { return static_cast<int>(rows("SELECT * FROM _task").count()); }

  std::string me_;
  std::string documents_;
  Value photoFolder_;
  // 3011 bytes in all, 3000 plus the 11 of "photo bytes". The size limit test counts from this
  // length.
  std::string content_ = std::string(3000, 'p') + "photo bytes";
  // Atomic because the server's handler raises it while the test may be polling it from another
  // thread.
  std::atomic<int> downloads_{0};
};

// Follows one download through its states: question, answer, running with a placeholder, finished.
// The reply is held in the middle so that the running state can be looked at without a race.
TEST_F(DownloadSyncFileTest, ASameNameAsksThenKeepBothDownloadsAsANumberedCopyAndRecordsIt) {
  ASSERT_TRUE(base::FileUtil::writeFile(photoPath("photo.jpg"), "the user's own photo"));
  Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow("301", photoFolderId()));
  ASSERT_TRUE(waitFor(kTaskMsgDownloadSameName));
  // Waiting for idle gives a wrongly queued task the time to show up before the count below is
  // read.
  env_.runUntilIdle();
  EXPECT_EQ(watch_->of(kTaskMsgDownloadSameName)[0].arg[DMSyncFile::kName].stringValue(), "photo.jpg");
  EXPECT_EQ(tasks(), 0) << "nothing is queued before the answer";
  // The row is kept by the handler while the question is open, as the answer message carries only
  // the choice. The last line of this test checks that it has been let go.
  EXPECT_EQ(DownloadSyncFileHandler::downloadFile()[DMSyncFile::kName].stringValue(), "photo.jpg");

  // Must come before the answer is sent. Otherwise the reply could arrive before the placeholder
  // and the "102" are seen.
  server_->holdReplies(DemoServer::Host::Api, "GET", "/{uid}/file/{id}");
  Global::sendMessage(kTaskMsgDownloadAnswer, Value(DownloadSyncFileHandler::kAnswerKeepBoth));
  // While the download runs the cloud file shows "102" and its placeholder "3".
  // (The reply is held: nothing waits for the idle loop, which would wait for the request.)
  const auto placeholders = [&] { return rows("SELECT * FROM _sync_files WHERE _sync_files_status = '3'"); };
  // The route has already run and counted when its reply is held, so a count of 1 shows that the
  // request is under way and not merely queued.
  ASSERT_TRUE(waitUntil([&] { return downloads_ == 1 && statusOf("301") == "102" && placeholders().count() == 1; }));
  const Value waiting = placeholders();
  // The number is chosen before the transfer starts: the placeholder already carries the final
  // name and path.
  EXPECT_EQ(waiting[0][DMSyncFile::kName].stringValue(), "photo(1).jpg");
  EXPECT_EQ(waiting[0][DMSyncFile::kLocalUri].stringValue(), photoPath("photo(1).jpg"));
  EXPECT_EQ(DownloadSyncFileHandler::runningDownloadsOf("301"), 1);
  server_->releaseHeldReplies();
  // The cloud row and the phone row are waited for separately, since nothing here promises that
  // both settle in the same step.
  ASSERT_TRUE(waitUntil([&] { return base::FileUtil::exists(photoPath("photo(1).jpg")) && statusOf("301") == "0"; }));
  ASSERT_TRUE(waitUntil([&] { return localRowAt(photoPath("photo(1).jpg"))[DMSyncFile::kStatus].stringValue() == "0"; }));
  env_.runUntilIdle();
  EXPECT_EQ(base::FileUtil::readFile(photoPath("photo(1).jpg")).value_or(""), content_);
  // Keeping both must leave the file that caused the question untouched.
  EXPECT_EQ(base::FileUtil::readFile(photoPath("photo.jpg")).value_or(""), "the user's own photo");
  EXPECT_EQ(downloads_, 1);

  // The placeholder became the phone copy's row under its local id.
  const std::string localId = DMSyncFile::localIdOfPath(photoPath("photo(1).jpg"));
  const Value phoneRow = rowOf(localId);
  EXPECT_EQ(phoneRow[DMSyncFile::kName].stringValue(), "photo(1).jpg");
  EXPECT_EQ(phoneRow[DMSyncFile::kLocate].stringValue(), "local");
  EXPECT_EQ(phoneRow[DMSyncFile::kParentId].stringValue(), photoFolderId());
  // The MD5 pair, the current user's.
  const std::string md5 = base::Crypto::md5OfFile(photoPath("photo(1).jpg")).value_or("");
  // Both records hold the same MD5 but differ in place: the cloud one has an empty local address,
  // the phone one the full path of the copy.
  const Value cloudRecord = md5Row("301");
  const Value localRecord = md5Row(localId);
  EXPECT_EQ(cloudRecord[DMMD5::kMd5].stringValue(), md5);
  EXPECT_EQ(cloudRecord[DMMD5::kLocate].stringValue(), "cloud");
  EXPECT_EQ(cloudRecord[DMMD5::kLocalUrl].stringValue(), "");
  EXPECT_EQ(cloudRecord[DMMD5::kUserId].stringValue(), me_);
  EXPECT_EQ(localRecord[DMMD5::kMd5].stringValue(), md5);
  EXPECT_EQ(localRecord[DMMD5::kLocate].stringValue(), "local");
  EXPECT_EQ(localRecord[DMMD5::kLocalUrl].stringValue(), photoPath("photo(1).jpg"));
  EXPECT_EQ(localRecord[DMMD5::kUserId].stringValue(), me_);
  // The image cache answers the download address with the phone copy.
  char target[4096] = {};
  // readlink adds no ending zero. The buffer starts zeroed and one byte less is offered, so the
  // text always ends. A plain file in place of the link would give -1 and fail here.
  ASSERT_GT(::readlink(cacheFileOf("/cloud/photo.jpg").c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(std::string(target), photoPath("photo(1).jpg"));
  EXPECT_EQ(DownloadSyncFileHandler::runningDownloadsOf("301"), 0);
  EXPECT_FALSE(DownloadSyncFileHandler::downloadFile().isPresent());
}

// The old file has a row of its own before the download, so this also checks that replacing does
// not leave two phone rows for one name.
TEST_F(DownloadSyncFileTest, ReplaceOverwritesTheFileAndDropsTheOldRowOfThatName) {
  ASSERT_TRUE(base::FileUtil::writeFile(photoPath("photo.jpg"), "old"));
  // A second scan is needed because the file was written after the one in SetUp, and without it
  // there would be no old row to drop.
  Global::sendMessageSync(kTaskMsgScanLocalFiles, Value());
  env_.runUntilIdle();
  const std::string oldId = DMSyncFile::localIdOfPath(photoPath("photo.jpg"));
  ASSERT_TRUE(rowOf(oldId).isDictionary());
  Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow("301", photoFolderId()));
  ASSERT_TRUE(waitFor(kTaskMsgDownloadSameName));
  Global::sendMessage(kTaskMsgDownloadAnswer, Value(DownloadSyncFileHandler::kAnswerReplace));
  // The file may be absent for a moment while it is replaced, so a failed read counts as empty
  // text and the polling goes on.
  ASSERT_TRUE(waitUntil([&] { return base::FileUtil::readFile(photoPath("photo.jpg")).value_or("") == content_; }));
  ASSERT_TRUE(waitUntil([&] { return statusOf("301") == "0"; }));
  env_.runUntilIdle();
  EXPECT_FALSE(base::FileUtil::exists(photoPath("photo(1).jpg")));
  const Value named = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kName, "photo.jpg"},
                                                                     {DMSyncFile::kLocate, "local"}}));
  // Fatal, because the next line reads the first row.
  ASSERT_EQ(named.count(), 1u) << "one phone row of that name";
  EXPECT_EQ(named[0][DMSyncFile::kStatus].stringValue(), "0");
}

TEST_F(DownloadSyncFileTest, APlainCacheFileIsCopiedAtOnceWithoutATask) {
  // Stored under the key that cacheFileOf builds, as a real file and not a link. Its text differs
  // from content_, so the bytes in the folder show which source was used.
  ASSERT_TRUE(net::ImageCache::shared()->store(base::Settings::getString("download_host") + "/cloud/photo.jpg",
                                               std::string("cached bytes")));
  Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow("301", photoFolderId()));
  // Waiting for idle is enough here, as no request has to come back from the server.
  env_.runUntilIdle();
  EXPECT_EQ(base::FileUtil::readFile(photoPath("photo.jpg")).value_or(""), "cached bytes");
  const std::string localId = DMSyncFile::localIdOfPath(photoPath("photo.jpg"));
  const Value phoneRow = rowOf(localId);
  EXPECT_EQ(phoneRow[DMSyncFile::kStatus].stringValue(), "0");
  EXPECT_EQ(phoneRow[DMSyncFile::kLocalUri].stringValue(), photoPath("photo.jpg"));
  EXPECT_EQ(tasks(), 0);
  EXPECT_EQ(downloads_, 0);
  EXPECT_NE(statusOf("301"), "102") << "no download ran";
  // The MD5 is that of the bytes actually copied, and the cloud file gets its record even though
  // nothing was downloaded.
  EXPECT_EQ(md5Row("301")[DMMD5::kMd5].stringValue(), base::Crypto::md5Hex("cached bytes"));
  EXPECT_EQ(md5Row(localId)[DMMD5::kLocalUrl].stringValue(), photoPath("photo.jpg"));
}

// Three requests for the same cloud file in a row: the first fetches it, the second copies the
// first result, the third has to fetch again. The download count goes 1, 1, 2.
TEST_F(DownloadSyncFileTest, ACacheLinkIsReusedOnlyWhileItsDestinationIsUnchanged) {
  // The first download leaves the link and the MD5 pair.
  Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow("301", photoFolderId()));
  // The second request depends on both the record and the settled status, so both are awaited
  // before it is sent.
  ASSERT_TRUE(waitUntil([&] { return md5Row("301").isPresent() && statusOf("301") == "0"; }));
  env_.runUntilIdle();
  ASSERT_EQ(downloads_, 1);
  const std::string first = photoPath("photo.jpg");
  ASSERT_TRUE(md5Row(DMSyncFile::localIdOfPath(first)).isPresent());

  // Unchanged: the second copy comes from the first one.
  Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow("301", "0"));
  env_.runUntilIdle();
  // Parent "0" stands for Documents itself. It is another folder than that of the first copy, so
  // no same-name question comes up.
  EXPECT_EQ(base::FileUtil::readFile(documents_ + "/photo.jpg").value_or(""), content_);
  EXPECT_EQ(downloads_, 1);

  // Edited: the link no longer proves the content, so the file is fetched again, and the
  // edited copy's record is dropped.
  ASSERT_TRUE(base::FileUtil::writeFile(first, "edited by the user"));
  Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow("301", "0"));
  // The second request left photo.jpg in Documents, so this time the name is taken and the
  // question has to be answered before anything is fetched.
  ASSERT_TRUE(waitFor(kTaskMsgDownloadSameName));
  Global::sendMessage(kTaskMsgDownloadAnswer, Value(DownloadSyncFileHandler::kAnswerKeepBoth));
  ASSERT_TRUE(waitUntil([&] { return base::FileUtil::exists(documents_ + "/photo(1).jpg") && statusOf("301") == "0"; }));
  env_.runUntilIdle();
  EXPECT_EQ(downloads_, 2);
  EXPECT_EQ(base::FileUtil::readFile(documents_ + "/photo(1).jpg").value_or(""), content_);
  // (By its path: the new copy may be given the freed file number of the edited one.)
  EXPECT_EQ(rows(DMMD5::kTableName, Value::dictionary({{DMMD5::kLocalUrl, first}})).count(), 0u)
      << "the edited copy's record is gone";
}

// Covers a name with folders in front, which is cut to its last part, and a name that is nothing
// but "..", which is swapped for a generated one.
TEST_F(DownloadSyncFileTest, ANameFromTheServerStaysInsideTheTargetFolder) {
  store(DMSyncFile::kTableName, cloudRow("302", "../../escape.jpg", "/cloud/escape.jpg"));
  store(DMSyncFile::kTableName, cloudRow("303", "..", "/cloud/dots.jpg"));
  Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow("302", photoFolderId()));
  Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow("303", photoFolderId()));
  ASSERT_TRUE(waitUntil([&] { return statusOf("302") == "0" && statusOf("303") == "0" && downloads_ == 2; }));
  ASSERT_TRUE(waitUntil([&] { return base::FileUtil::exists(photoPath("escape.jpg")); }));
  env_.runUntilIdle();
  // Joined unchanged, Documents/Photo/../../escape.jpg would end up beside Documents, which is the
  // place looked at here.
  EXPECT_FALSE(base::FileUtil::exists(documents_ + "/../escape.jpg"));
  // The test calls the function again to learn the name, so it relies on the same input giving the
  // same generated name each time.
  const std::string generated = DMSyncFile::safePathComponent("..");
  EXPECT_TRUE(base::FileUtil::exists(photoPath(generated))) << generated;
}

// Three targets are refused: a phone folder with no path, a folder row not marked as local, and an
// id with no row. Each must leave no task, placeholder, status or question behind.
TEST_F(DownloadSyncFileTest, AFolderWithoutAPhonePathOrANonFolderRefusesTheDownload) {
  store(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, "9-9"},
                                                   {DMSyncFile::kName, "no path"},
                                                   {DMSyncFile::kType, "1"},
                                                   {DMSyncFile::kLocate, "local"},
                                                   {DMSyncFile::kUserId, me_}}));
  // A cloud folder's "local_uri" is the server's text, never a phone path.
  store(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, "401"},
                                                   {DMSyncFile::kType, "1"},
                                                   {DMSyncFile::kLocalUri, "/etc"},
                                                   {DMSyncFile::kUserId, me_}}));
  for (const char* folder : {"9-9", "401", "no-such-folder"}) {
    Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow("301", folder));
  }
  env_.runUntilIdle();
  EXPECT_EQ(tasks(), 0);
  EXPECT_EQ(rows("SELECT * FROM _sync_files WHERE _sync_files_status = '3'").count(), 0u);
  EXPECT_NE(statusOf("301"), "102");
  // The target is turned down before the same-name check, so the user is not asked about a
  // download that cannot happen.
  EXPECT_EQ(watch_->count(kTaskMsgDownloadSameName), 0);
  // An answer with nothing waiting starts nothing either.
  Global::sendMessage(kTaskMsgDownloadAnswer, Value(1));
  env_.runUntilIdle();
  EXPECT_EQ(tasks(), 0);
}

// A folder row marked local is not enough: the place its path really leads to counts. The cases
// cover a plain outside path, a ".." step, a link to a folder, Documents itself, a file name that
// is a link, and the root.
TEST_F(DownloadSyncFileTest, APhoneFolderOutsideDocumentsRefusesTheDownloadWhateverItsRowSays) {
  // Phone folder rows as a hostile store could hold them: each names a place outside Documents.
  const std::string outside = base::AppFolders::tmp() + "/outside-documents";
  // Also creates the parent folder, where planted.jpg is written below.
  ASSERT_TRUE(base::FileUtil::createDirectory(outside + "/autostart"));
  ASSERT_TRUE(base::FileUtil::createDirectory(documents_ + "/Other"));
  // A link inside Documents to a folder outside, and a file name inside that is a link out.
  ASSERT_TRUE(base::FileUtil::symlink(outside, documents_ + "/Other/out"));
  ASSERT_TRUE(base::FileUtil::writeFile(outside + "/planted.jpg", "the user's file outside"));
  ASSERT_TRUE(base::FileUtil::symlink(outside + "/planted.jpg", documents_ + "/Other/planted.jpg"));
  const struct {
    const char* id;
    std::string path;
    const char* name;
  } cases[] = {
      {"out-1", outside + "/autostart", "photo.jpg"},
      {"out-2", documents_ + "/../outside", "photo.jpg"},
      {"out-3", documents_ + "/Other/out", "photo.jpg"},
      {"out-4", documents_, "photo.jpg"},  // Documents itself is no row's folder
      {"out-5", documents_ + "/Other", "planted.jpg"},
      {"out-6", "/", "photo.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    store(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, c.id},
                                                     {DMSyncFile::kName, "folder"},
                                                     {DMSyncFile::kType, "1"},
                                                     {DMSyncFile::kLocate, "local"},
                                                     {DMSyncFile::kLocalUri, c.path},
                                                     {DMSyncFile::kUserId, me_}}));
    // Each case has its own cloud row, so a "102" left by one cannot hide in another. All share
    // one address, so the single cache file written later serves for any of them.
    store(DMSyncFile::kTableName, cloudRow(std::string("c-") + c.id, c.name, "/cloud/photo.jpg"));
    Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow(std::string("c-") + c.id, c.id));
    // Settling inside the loop ties a wrong task or status to the case named in the trace.
    env_.runUntilIdle();
    EXPECT_EQ(tasks(), 0);
    EXPECT_NE(statusOf(std::string("c-") + c.id), "102");
  }
  // The download host holds the file in the image cache too: no copy goes out either.
  ASSERT_TRUE(base::FileUtil::writeFile(cacheFileOf("/cloud/photo.jpg"), "cached"));
  // The same refused pair as in the first case, now with cached bytes at hand. The copy path needs
  // no request, so it has to make the folder check as well.
  Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow("c-out-1", "out-1"));
  env_.runUntilIdle();
  EXPECT_EQ(downloads_, 0);
  EXPECT_EQ(rows("SELECT * FROM _sync_files WHERE _sync_files_status = '3'").count(), 0u);
  EXPECT_TRUE(base::FileUtil::contentsOfDirectory(outside + "/autostart").empty());
  EXPECT_FALSE(base::FileUtil::exists(documents_ + "/../outside/photo.jpg"));
  // A write through the link in Documents/Other would have changed this text.
  EXPECT_EQ(*base::FileUtil::readFile(outside + "/planted.jpg"), "the user's file outside");
  base::FileUtil::removeItem(outside);
}

// The size in the cloud row acts as an upper limit for the answer. With 3011 bytes served, a
// listed 3011 arrives, 3010 and 100 fail, and no listed size means that this limit is not applied.
TEST_F(DownloadSyncFileTest, ACloudFileComesOverHttpsWithCredentialsAndNoLargerThanItsListedSize) {
  const struct {
    const char* id;
    long long listed;  // 0: no size listed
    bool arrives;
  } cases[] = {
      {"311", static_cast<long long>(content_.size()), true},
      {"312", 0, true},
      {"313", static_cast<long long>(content_.size()) - 1, false},  // the answer is over it
      {"314", 100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string name = std::string(c.id) + ".jpg";
    Value row = cloudRow(c.id, name, "/cloud/" + name);
    // The size travels as JSON text inside the row's metadata. For 0 the field is left out
    // altogether, not written as zero.
    if (c.listed > 0) row.set(DMSyncFile::kMetaData, base::Json::write(Value::dictionary({{"fileSize", c.listed}})));
    store(DMSyncFile::kTableName, row);
    // Failures add up over the loop, so each case compares with the count at its own start. The
    // fourth case must not be satisfied by the failure of the third.
    const int failed = watch_->countFailed(kTaskMsgDownloadSyncFile);
    Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow(c.id, photoFolderId()));
    ASSERT_TRUE(waitUntil([&] {
      return c.arrives ? base::FileUtil::exists(photoPath(name)) : watch_->countFailed(kTaskMsgDownloadSyncFile) > failed;
    }));
    // The cloud row settles at "0" after a failure just as after a success, so the status alone
    // does not tell whether the file arrived.
    ASSERT_TRUE(waitUntil([&] { return statusOf(c.id) == "0"; }));
    env_.runUntilIdle();
    EXPECT_EQ(base::FileUtil::exists(photoPath(name)), c.arrives);
    if (c.arrives) {
      EXPECT_EQ(*base::FileUtil::readFile(photoPath(name)), content_);
    }
  }
  // Every fetch went to the API host under the user's own path, signed in; none to the
  // plain download host.
  int fetched = 0;
  for (const RecordedRequest& r : server_->requests()) {
    // rfind with position 0 tests only the start of the text, so this reads as "begins with
    // /cloud/".
    EXPECT_FALSE(r.host == RecordedRequest::Host::Download && r.path.rfind("/cloud/", 0) == 0) << r.path;
    // The ids 311 to 314 share the prefix "/file/31", which picks out the requests of this test.
    if (r.host == RecordedRequest::Host::Api && r.method == "GET" && r.path.find("/file/31") != std::string::npos) {
      ++fetched;
      EXPECT_EQ(r.user, me_) << r.path;
      EXPECT_EQ(r.path.rfind("/" + me_ + "/file/", 0), 0u) << r.path;
    }
  }
  // At least one request for each of the four cases; a repeated one would not break the test.
  EXPECT_GE(fetched, 4);
  EXPECT_EQ(base::Settings::getString("api_base").rfind("https://", 0), 0u);
}

// The route answers 404 for this id. After the failure no placeholder, file or MD5 record may
// remain, and the cloud row must be free of its running state.
TEST_F(DownloadSyncFileTest, AFailedDownloadRemovesItsPlaceholderAndSettlesTheCloudFile) {
  store(DMSyncFile::kTableName, cloudRow("304", "missing.jpg", "/cloud/missing.jpg"));
  Global::sendMessage(kTaskMsgDownloadSyncFile, downloadRow("304", photoFolderId()));
  ASSERT_TRUE(waitUntil([&] { return watch_->countFailed(kTaskMsgDownloadSyncFile) > 0; }));
  ASSERT_TRUE(waitUntil([&] { return statusOf("304") == "0"; }));
  env_.runUntilIdle();
  EXPECT_EQ(rows("SELECT * FROM _sync_files WHERE _sync_files_status = '3'").count(), 0u);
  EXPECT_FALSE(base::FileUtil::exists(photoPath("missing.jpg")));
  EXPECT_FALSE(md5Row("304").isPresent());
}

TEST_F(DownloadSyncFileTest, ADownloadFinishingInALaterRunRecordsOnlyThePhoneSide) {
  // The engine finished a task this run did not queue: its cloud file is unknown here.
  const std::string path = documents_ + "/late.jpg";
  ASSERT_TRUE(base::FileUtil::writeFile(path, "late bytes"));
  const std::string url = base::Settings::getString("download_host") + "/cloud/late.jpg";
  // Called directly with a made-up task id, as no message was sent that could have told the
  // handler which cloud file belongs to it. The address and the destination path in the reply are
  // all it has to go on.
  base::make<DownloadSyncFileHandler>()->sentTaskSuccessed(
      Value::dictionary({{"key_task", Value::dictionary({{"_task_id", "TASK-OF-AN-EARLIER-RUN"}})},
                         {"VxUploadModule_url", url},
                         {"VxUploadModule_dstpath", path}}),
      kTaskMsgDownloadSyncFile);
  env_.runUntilIdle();
  const std::string localId = DMSyncFile::localIdOfPath(path);
  EXPECT_EQ(md5Row(localId)[DMMD5::kMd5].stringValue(), base::Crypto::md5Hex("late bytes"));
  EXPECT_EQ(rows("SELECT * FROM _file_md5 WHERE _file_md5_loacate = 'cloud'").count(), 0u);
  char target[4096] = {};
  // The address alone is enough for the cache link, so it is made even though no cloud record
  // could be written.
  ASSERT_GT(::readlink(cacheFileOf("/cloud/late.jpg").c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(std::string(target), path);
}

}  // namespace
}  // namespace download_sync_file_handler_test
