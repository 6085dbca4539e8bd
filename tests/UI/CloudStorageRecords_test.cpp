// The cloud-storage records and reads: the extension kinds, the safe path components, the
// thumbnail box, the listing reply's entries, the cloud and phone list queries of the plug-in's
// synchronous reads (300004-300006) and the meta text of an upload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Image.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Storage/CloudStorageExtension.h"
#include "UI/Storage/Handlers/SyncFileHandler.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "tests/Core/OutboxTestSupport.h"

namespace cloud_storage_records_test {
namespace {

using base::Value;

// Checks the pure helpers of DMSyncFile and SyncFileHandler by calling them directly, then the
// reads that answer through Global::sendMessageSync. The first four tests need no running app:
// they pass names, sizes and parsed JSON to static functions. The fixture behind the last two
// registers the storage extension, starts the app and keeps the logged-in user's id as the default
// owner of the rows it builds. The list test stores one mixed table and reads it back by folder
// and kind, while the meta test writes files whose byte counts and pixel sizes decide the expected
// numbers.
TEST(CloudStorageKinds, TheExtensionTableIsCaseSensitiveAndAnythingElseIsOther) {
  // Pins the size of the table, so adding or removing an extension has to change this number as
  // well.
  EXPECT_EQ(DMSyncFile::pathExtension().count(), 76u);
  const struct {
    const char* name;
    int kind;
  } cases[] = {
      {"a.jpg", 3},      {"a.JPG", 3},      {"a.PNG", 2},    {"a.png", 3},     {"noext", 2},
      {".hidden", 2},    {"clip.amr", 6},   {"film.mkv", 5}, {"m.flac", 4},    {"dir.d/x.y.mp3", 4},
      {"a.tar.gz", 2},   {"trailing.", 2},  {"v.m2ts", 5},   {"s.ts", 5},      {"p.pic", 3},
      {"MOVIE.MP4", 2},  {"song.m4a", 4},   {"x.svg", 3},
  };
  // Kind 2 is the fallback. "a.PNG" gets it while "a.png" gives 3, because case is not folded, and
  // "dir.d/x.y.mp3" still gives 4, so neither the dot in the folder nor the first dot in the name
  // decides.
  for (const auto& c : cases) EXPECT_EQ(DMSyncFile::kindOfFileName(c.name), c.kind) << c.name;
  // The second argument replaces the fallback 2, which lets a caller tell an unlisted name from
  // one whose kind is 2.
  EXPECT_EQ(DMSyncFile::kindOfFileName("a.PNG", -1), -1) << "the thumbnail maker's 'not in the table'";
}

TEST(CloudStorageKinds, ANameBecomesOneSafePathComponent) {
  // The name is a std::string because the last case holds a NUL byte in its middle; built with the
  // explicit length 3 it keeps all three bytes, where a plain C string would end after "a".
  const struct {
    std::string name;
    std::string kept;  // "" : a generated name
  } cases[] = {
      {"photo.jpg", "photo.jpg"}, {"a/b/c.jpg", "c.jpg"}, {"照片 1.jpg", "照片 1.jpg"},
      {"", ""}, {".", ""}, {"..", ""}, {"../..", ""}, {"dir/", ""}, {std::string("a\0b", 3), ""},
  };
  // Collects the generated names in table order; the comparison after the loop picks them by
  // index.
  std::vector<std::string> generated;
  for (const auto& c : cases) {
    const std::string safe = DMSyncFile::safePathComponent(c.name);
    if (!c.kept.empty()) {
      EXPECT_EQ(safe, c.kept);
      continue;
    }
    EXPECT_FALSE(safe.empty());
    EXPECT_EQ(safe.find('/'), std::string::npos);
    EXPECT_NE(safe, ".");
    EXPECT_NE(safe, "..");
    EXPECT_EQ(safe.find('\0'), std::string::npos);
    // The generated name has to be derived from the input, not drawn at random, or a second call
    // would point to a different file.
    EXPECT_EQ(safe, DMSyncFile::safePathComponent(c.name)) << "the same name gives the same file";
    generated.push_back(safe);
  }
  // Index 0 belongs to the empty name, 1 to "." and 2 to "..", so a new generated case placed
  // before these would shift the pair compared here.
  EXPECT_NE(generated[1], generated[2]) << "\".\" and \"..\" do not share a file";
}

TEST(CloudStorageKinds, PicturesAreScaledIntoTheThumbnailBox) {
  const struct {
    int w, h, tw, th;
  } cases[] = {{320, 240, 640, 480}, {1000, 3000, 320, 960}, {640, 960, 640, 960}, {4000, 3000, 640, 480},
               {1, 1000, 0, 960},    {0, 10, 0, 0}};
  // The numbers fit a box 640 wide and 960 high with one scale for both sides, the smaller of
  // 640/w and 960/h. 1000x3000 scales by 0.32 to 320x960, and 320x240 is enlarged by 2 to 640x480.
  // 1x1000 scales by 0.96, and its width drops to 0 instead of rounding up to 1.
  for (const auto& c : cases) {
    // Starts from -1 so that a call leaving its outputs untouched fails, even for 0x10, where 0x0
    // is expected.
    int w = -1;
    int h = -1;
    SyncFileHandler::thumbnailSizeFor(c.w, c.h, w, h);
    EXPECT_EQ(w, c.tw) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.th) << c.w << "x" << c.h;
  }
}

TEST(CloudStorageKinds, AListingReplyGivesOnlyTheEntriesOfStoreFamilyOne) {
  const Value reply = base::Json::parse(
      R"({"syncfiles":{"syncFiles":[{"file_id":"1","enterprise_id":"1"},{"file_id":"2","enterprise_id":"2"},)"
      R"({"file_id":"3","enterprise_id":1},{"file_id":"4"},"junk",{"file_id":"5","enterprise_id":"1"}]}})");
  const Value entries = DMSyncFile::ParseSyncFiles(reply);
  // Two of six items stay. The enterprise_id has to be the text "1": the number 1 of file 3, the
  // missing field of file 4, the text "2" and the bare string "junk" are dropped. The check is
  // fatal because the next lines index the result.
  ASSERT_EQ(entries.count(), 2u);
  EXPECT_EQ(entries[0]["file_id"].stringValue(), "1");
  EXPECT_EQ(entries[1]["file_id"].stringValue(), "5");
  // A missing key, an array in place of the outer object and an object in place of the inner list
  // each give an empty result, not a failure.
  for (const char* odd : {R"({})", R"({"syncfiles":[]})", R"({"syncfiles":{"syncFiles":{}}})"}) {
    EXPECT_EQ(DMSyncFile::ParseSyncFiles(base::Json::parse(odd)).count(), 0u) << odd;
  }
}

class CloudStorageRecordsTest : public outboxtest::OutboxTest {
 protected:
  // A fatal failure inside the base SetUp would only leave that function, so the wrapper stops
  // here too. The extension is added before startApp, and the account's id is read afterwards.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    extensions_.push_back(std::make_shared<CloudStorageExtension>());
    startApp();
    me_ = account_.userId;
  }
  // Without a locate the column stays unset, which the cloud lists below accept like "cloud". An
  // empty user means the logged-in one.
  Value row(const std::string& id, const std::string& parent, int kind, Value locate = Value(),
            const std::string& user = "", const std::string& disable = "false", Value folderType = Value()) {
    Value r = Value::dictionary({{DMSyncFile::kFileId, id},
                                 {DMSyncFile::kParentId, parent},
                                 {DMSyncFile::kType, std::to_string(kind)},
                                 {DMSyncFile::kUserId, user.empty() ? me_ : user},
                                 {DMSyncFile::kDisable, disable},
                                 {DMSyncFile::kName, id}});
    if (locate.isPresent()) r.set(DMSyncFile::kLocate, locate);
    if (folderType.isPresent()) r.set(DMSyncFile::kFolderType, folderType);
    return r;
  }
  // Keeps the order of the reply, so comparing with a list of ids checks the sorting too.
  std::vector<std::string> idsOf(const Value& rows) {
    std::vector<std::string> ids;
    rows.forEachItem([&](const Value& r) { ids.push_back(r[DMSyncFile::kFileId].stringValue()); });
    return ids;
  }
  std::string me_;
};

TEST_F(CloudStorageRecordsTest, TheCloudAndPhoneListsFollowTheirRules) {
  const Value local("local");
  store(DMSyncFile::kTableName,
        Value::array({
            // cloud: a folder with a picture, a song and a sub-folder with a picture
            row("10", "0", 1), row("11", "10", 3), row("12", "10", 4), row("13", "10", 1), row("14", "13", 3),
            row("15", "0", 3),                                   // a top-level picture
            row("16", "0", 1, Value(), "", "false", Value("5")),  // a folder made for videos
            row("17", "0", 3, Value(), "", "true"),               // disabled
            row("18", "0", 3, Value(), "29999"),                  // another user's
            row("19", "10", 3, local),                            // a phone row with a cloud parent
            row("1", "0", 1, Value("cloud"), "", "false", Value("2")),
            row("3", "0", 1, Value("cloud"), "", "false", Value("3")),
            row("0100", "0", -1, local),                          // the new-folder tile
            // phone
            row("1-100", "0", 1, local, "", "false", Value("3")), row("1-101", "1-100", 3, local),
            row("1-102", "1-100", 2, local), row("1-103", "0", 4, local),
            row("1-104", "0", 1, local, "", "false", Value("2")), row("1-105", "1-104", 4, local),
            row("1-200", "0", 3, local, "29999"),
        }));
  using Ids = std::vector<std::string>;
  // Ids sort as text, so "10" comes before "3". Kind 2 does not filter by kind. In folder "0",
  // kind 3 also brings folders: 10 holds picture 11, 13 holds picture 14 although its own parent
  // is 10, and 3 has folder type "3". Inside folder "10" the same kind gives picture 11 alone,
  // without sub-folder 13 or the tile 0100. "abc-uuid" reads like "0", while the unknown number
  // "404" gives nothing.
  const struct {
    int type;
    Value folder;
    int kind;
    Ids ids;
  } cases[] = {
      {kTaskMsgReadCloudFiles, Value("0"), 2, Ids{"0100", "1", "10", "15", "16", "3"}},
      {kTaskMsgReadCloudFiles, Value("10"), 2, Ids{"0100", "11", "12", "13"}},
      {kTaskMsgReadCloudFiles, Value("10"), 3, Ids{"11"}},
      {kTaskMsgReadCloudFiles, Value("0"), 3, Ids{"0100", "10", "13", "15", "3"}},
      {kTaskMsgReadCloudFiles, Value("abc-uuid"), 3, Ids{"0100", "10", "13", "15", "3"}},
      {kTaskMsgReadCloudFiles, Value("0"), 5, Ids{"0100", "16"}},
      {kTaskMsgReadCloudFiles, Value("0"), 4, Ids{"0100", "10"}},
      {kTaskMsgReadCloudFiles, Value("404"), 3, Ids{}},
      {kTaskMsgReadLocalFiles, Value("0"), 2, Ids{"0100", "1-100", "1-103", "1-104"}},
      {kTaskMsgReadLocalFiles, Value("1-100"), 3, Ids{"1-101"}},
      {kTaskMsgReadLocalFiles, Value("1-100"), 2, Ids{"1-101", "1-102"}},
      {kTaskMsgReadLocalFiles, Value("0"), 3, Ids{"0100", "1-100"}},
      {kTaskMsgReadLocalFiles, Value("0"), 4, Ids{"0100", "1-103", "1-104"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type == kTaskMsgReadCloudFiles ? "cloud" : "phone");
    SCOPED_TRACE(c.folder.stringValue() + " kind " + std::to_string(c.kind));
    EXPECT_EQ(idsOf(Global::sendMessageSync(c.type, Value::array({c.folder, Value(c.kind)}))), c.ids);
    // The kind may come as text too.
    EXPECT_EQ(idsOf(Global::sendMessageSync(c.type, Value::array({c.folder, Value(std::to_string(c.kind))}))), c.ids);
  }
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgReadCloudParent, Value("13")).stringValue(), "10");
  // Row 19 does have the parent "10", but its locate is "local", so the reply is an absent value
  // and not that id.
  EXPECT_FALSE(Global::sendMessageSync(kTaskMsgReadCloudParent, Value("19")).isPresent()) << "a phone row";
  EXPECT_FALSE(Global::sendMessageSync(kTaskMsgReadCloudParent, Value("18")).isPresent()) << "another user's";
  EXPECT_FALSE(Global::sendMessageSync(kTaskMsgReadCloudParent, Value("nope")).isPresent());
}

TEST_F(CloudStorageRecordsTest, TheMetaTextOfAnUploadFollowsItsKind) {
  // The two lengths sit on either side of a step: 4800 bytes give a duration of 3 and one byte
  // more gives 4, so a started unit counts in full.
  const std::string voiceLong = writeFile("long.amr", std::string(4801, 'v'));
  const std::string voiceShort = writeFile("short.amr", std::string(4800, 'v'));
  const std::string song = writeFile("song.mp3", std::string(1000, 's'));
  const std::string doc = writeFile("doc.txt", "hello");
  const std::string picture = env_.appRoot() + "/pic.jpg";
  const std::string thumb = env_.appRoot() + "/pic_thumb";
  ASSERT_TRUE(gfx::Image::blank(320, 240)->writeJpeg(picture, 0.7));
  // At 64x48 this differs from the 640x480 that the thumbnail box would give for a 320x240
  // picture, which shows that the meta text takes the size from the thumbnail file itself.
  ASSERT_TRUE(gfx::Image::blank(64, 48)->writeJpeg(thumb, 0.7));
  // Parses the text back, so the checks compare values and do not depend on key order or spacing.
  auto meta = [](const std::string& path, int kind, Value extra = Value()) {
    Value r = Value::dictionary({{DMSyncFile::kLocalUri, path}, {DMSyncFile::kType, std::to_string(kind)}});
    if (extra.isPresent()) r.addEntriesFrom(extra);
    return base::Json::parse(SyncFileHandler::metaTextOf(r));
  };
  EXPECT_EQ(meta(voiceLong, 6)["duration"].intValue(), 4);
  EXPECT_EQ(meta(voiceShort, 6)["duration"].intValue(), 3);
  EXPECT_EQ(meta(voiceShort, 6)["fileSize"].intValue(), 4800);
  // The row's 215.7 is cut to 215, not rounded. The same file without that value gives 0, so the
  // length is not worked out from the song's bytes.
  EXPECT_EQ(meta(song, 4, Value::dictionary({{DMSyncFile::kItemDurationKey, 215.7}}))["duration"].intValue(), 215);
  EXPECT_EQ(meta(song, 4)["duration"].intValue(), 0);
  const Value pic = meta(picture, 3, Value::dictionary({{DMSyncFile::kSubUri, thumb}}));
  EXPECT_EQ(pic["srcWidth"].intValue(), 320);
  EXPECT_EQ(pic["srcHeight"].intValue(), 240);
  EXPECT_EQ(pic["thumbnailWidth"].intValue(), 64);
  EXPECT_EQ(pic["thumbnailHeight"].intValue(), 48);
  // A missing picture still yields a meta text, with zeros for its size and dimensions.
  const Value unreadable = meta(env_.appRoot() + "/gone.jpg", 3);
  EXPECT_EQ(unreadable["srcWidth"].intValue(), 0);
  EXPECT_EQ(unreadable["fileSize"].intValue(), 0);
  const Value other = meta(doc, 2);
  // Kind 2 carries the file size and nothing else.
  EXPECT_EQ(other.count(), 1u);
  EXPECT_EQ(other["fileSize"].intValue(), 5);
  // A row's own meta text is sent as it is, the empty one included.
  EXPECT_EQ(SyncFileHandler::metaTextOf(Value::dictionary({{DMSyncFile::kMetaData, ""}, {DMSyncFile::kType, "1"}})), "");
}

}  // namespace
}  // namespace cloud_storage_records_test
