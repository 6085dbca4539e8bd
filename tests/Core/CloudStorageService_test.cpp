// The demo server's cloud storage over HTTPS: the incremental listing with its paging marks,
// uploads of files and folders, server-side copies, deletes of folders with their contents,
// the refusals of other users' paths and entries, the bytes on the download host, and the files
// of chats, which only their readers fetch; a private thumbnail is decoded once however many ask
// for it at once, and never from a picture past the size limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DemoServiceTest.h"
#include "tests/support/GrowingVideo.h"
#include "tests/support/RawClients.h"
#include "UI/Storage/Handlers/SyncFileHandler.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "tools/demo-server/CloudStorageService.h"
#include "tools/demo-server/DemoServer.h"

namespace cloud_storage_service_test {
namespace {

using base::Value;
using demo::CloudStorageService;

// Keys tested with isString in listed and uploaded entries. Ids, types and times arrive as text
// too, so the tests compare "3" and not 3, and parse before they calculate.
constexpr const char* kEntryKeys[] = {"file_id", "enterprise_id", "disable", "local_date", "local_uri",
                                      "meta_data", "name",          "parent_id", "type",   "update_time",
                                      "time",      "uri",           "user_id"};

// Two ways of fetching are kept apart here. request, send, sendJson and upload talk to the API
// host with credentials and return parsed JSON, while download goes to the download host with
// none. content and media fetch raw bytes from the API host and, like download, leave the HTTP
// status in status_.
class CloudStorageServiceTest : public testsupport::DemoServiceTest {
 protected:
  // The path and the user are independent: nothing ties the id in the path to the account that
  // signs. Refusal tests rely on this to ask for 20002's path with 20001's credentials, which are
  // the default.
  std::shared_ptr<net::HttpRequest> request(const std::string& method, const std::string& path,
                                            const std::string& user = "20001") {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    static const std::map<std::string, std::string> passwords = {
        {"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}, {"20003", "demo-plum-33"}};
    r->setCredentials(user, passwords.at(user));
    r->setMethod(method);
    return r;
  }
  // HTTP 200 is expected even when the server refuses, because these refusals travel in the JSON
  // "status". A request that should end in another HTTP status, such as 413 for the quota, has to
  // go through client_ directly or this expectation fails.
  Value send(const std::shared_ptr<net::HttpRequest>& r) {
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << r->url();
    return base::Json::parse(r->responseString());
  }
  Value sendJson(const std::string& method, const std::string& path, const Value& body, const std::string& user = "20001") {
    auto r = request(method, path, user);
    r->setHeader("Content-Type", "application/json");
    r->setBody(base::Json::write(body));
    return send(r);
  }
  // The cursor is a whole query term, "after=<mark>" or "before=<mark>". The result is already the
  // "syncfiles" part of the reply, so callers read "syncFiles", "all", "after" and "before"
  // straight from it.
  Value listing(const std::string& user, const std::string& cursor) {
    return send(request("GET", "/" + user + "/file?" + cursor + "&limit=500", user))["syncfiles"];
  }
  // A multipart upload as the client sends it; no bytes: a new folder.
  Value upload(const Value& item, const std::string& bytes = std::string(), const std::string& user = "20001") {
    // The item goes into a "syncFiles" array of one, in a part named "json", and the bytes into a
    // part named "file". With empty bytes the second part is left out altogether, so this helper
    // cannot send a file of zero length: the server sees a form without a file.
    auto r = request("POST", "/" + user + "/file", user);
    r->addData("json", base::Json::write(Value::dictionary({{"syncFiles", Value::array({item})}})), "application/json");
    if (!bytes.empty()) r->addData("file", bytes, "application/octet-stream", "upload.bin");
    return send(r);
  }
  // No credentials are set, so this is what anybody who knows the address gets. An empty range
  // sends no Range header.
  std::string download(const std::string& uri, const std::string& range = std::string()) {
    auto r = net::HttpRequest::create(server_->downloadBase() + uri);
    if (!range.empty()) r->setHeader("Range", range);
    client_->startSynchronous(r);
    // Each fetch overwrites the status, so it has to be checked before the next one runs.
    status_ = r->responseStatusCode();
    return r->responseString();
  }
  // A cloud file's bytes as its owner fetches them: the API host with credentials.
  std::string content(const std::string& path, const std::string& user, const std::string& range = std::string()) {
    // Takes the full path, so a test can ask for one account's file as another. media builds on it
    // and uses one user for both the path and the credentials.
    auto r = request("GET", path, user);
    if (!range.empty()) r->setHeader("Range", range);
    client_->startSynchronous(r);
    status_ = r->responseStatusCode();
    return r->responseString();
  }
  // A file of a chat as a reader fetches it: the API host with credentials, by its path.
  std::string media(const std::string& path, const std::string& user, const std::string& range = std::string()) {
    // The file's address becomes a query value here, so it has to be escaped or its special
    // characters could be read as part of the query.
    return content("/" + user + "/media?path=" + base::escapeQueryComponent(path), user, range);
  }
  // Walks the whole listing: "after=1" for the first page, then "before" with each page's mark
  // until a page says "all". Being a set, the result hides an entry that was listed twice.
  std::set<std::string> idsOf(const std::string& user) {
    std::set<std::string> ids;
    Value page = listing(user, "after=1");
    // Ten pages of 500 are the ceiling, enough for 5000 entries. The bound keeps a listing that
    // never says "all" from looping forever.
    for (int guard = 0; guard < 10; ++guard) {
      page["syncFiles"].forEachItem([&](const Value& e) { ids.insert(e["file_id"].stringValue()); });
      if (page["all"].boolValue()) break;
      page = listing(user, "before=" + page["before"].stringValue());
    }
    return ids;
  }
  // Looks at the first page only and returns an empty Value when the id is not on it. That suits
  // 20001's small tree, but not 20002, whose 1020 entries need three pages.
  Value byIdOf(const std::string& user, const std::string& id) {
    Value found;
    listing(user, "after=1")["syncFiles"].forEachItem([&](const Value& e) {
      if (e["file_id"].stringValue() == id) found = e;
    });
    return found;
  }
  // HTTP status of the last download, content or media call. send does not touch it, so after a
  // JSON request it still holds the value of an earlier fetch.
  int status_ = 0;
};

TEST_F(CloudStorageServiceTest, ThousandAndTwentyEntriesComeInPagesOf500500And20WithAllOnTheLast) {
  const Value first = listing("20002", "after=1");
  // The counts add up as 500 + 500 + 20 = 1020. Only the third page is short, and only there may
  // "all" be true.
  ASSERT_EQ(first["syncFiles"].count(), 500u);
  EXPECT_FALSE(first["all"].boolValue());
  const Value second = listing("20002", "before=" + first["before"].stringValue());
  ASSERT_EQ(second["syncFiles"].count(), 500u);
  EXPECT_FALSE(second["all"].boolValue());
  // The cursor has to move between pages, otherwise the third request would read the second page
  // again.
  EXPECT_NE(second["before"].stringValue(), first["before"].stringValue());
  const Value third = listing("20002", "before=" + second["before"].stringValue());
  ASSERT_EQ(third["syncFiles"].count(), 20u);
  EXPECT_TRUE(third["all"].boolValue());
  // "after" names the state of the listing, not the place in the walk. A client can keep it from
  // whichever page and later ask for what changed since.
  EXPECT_EQ(first["after"].stringValue(), third["after"].stringValue()) << "one mark for the whole run";

  std::set<std::string> ids;
  Value note;
  for (const Value& page : {first, second, third}) {
    page["syncFiles"].forEachItem([&](const Value& e) {
      ids.insert(e["file_id"].stringValue());
      for (const char* key : kEntryKeys) EXPECT_TRUE(e[key].isString()) << key << " of " << e["file_id"].stringValue();
      EXPECT_EQ(e["enterprise_id"].stringValue(), "1");
      EXPECT_EQ(e["user_id"].stringValue(), "20002");
      // Times are milliseconds that fall on whole seconds, so the last three digits are zeros, as
      // in "1400000123000".
      EXPECT_EQ(e["time"].stringValue().substr(e["time"].stringValue().size() - 3), "000");
      // Keeps the first entry found in folder 301 as the generated note to fetch below. Later ones
      // are passed over once note is set.
      if (e["parent_id"].stringValue() == "301" && !note) note = e;
    });
  }
  // The set drops repeated ids, so 1020 distinct ids out of 1020 listed entries means that none
  // came twice and none was skipped in favour of another.
  EXPECT_EQ(ids.size(), 1020u) << "no entry on two pages";
  // A generated note is a private text of its owner's, its size in the meta.
  ASSERT_TRUE(note.isDictionary());
  // Fetched and checked before the download below, which replaces status_ with its own 403.
  const std::string bytes = content("/20002/file/" + note["file_id"].stringValue(), "20002");
  EXPECT_EQ(status_, 200);
  download(note["uri"].stringValue());
  EXPECT_EQ(status_, 403) << "not on the download host";
  EXPECT_EQ(static_cast<long long>(bytes.size()), base::Json::parse(note["meta_data"].stringValue())["fileSize"].longLongValue());
  // The note's text contains its own name, which shows that the bytes belong to this entry and not
  // merely that some text of the right size came back.
  EXPECT_NE(bytes.find(note["name"].stringValue()), std::string::npos);
}

TEST_F(CloudStorageServiceTest, TheSampleTreeOf20001HoldsFoldersPicturesSongsAndOtherFamilies) {
  // Indexing the map with an id the listing lacks creates an empty Value, so an absent sample
  // shows up as failed expectations instead of a crash.
  std::map<std::string, Value> byId;
  listing("20001", "after=1")["syncFiles"].forEachItem([&](const Value& e) { byId[e["file_id"].stringValue()] = e; });
  EXPECT_EQ(byId["202"]["parent_id"].stringValue(), "201");
  EXPECT_EQ(byId["202"]["type"].stringValue(), "1");
  const Value picture = byId["221"];
  EXPECT_EQ(picture["type"].stringValue(), "3");
  // meta_data is JSON text inside a JSON string, so it takes a second parse before its fields can
  // be read.
  const Value meta = base::Json::parse(picture["meta_data"].stringValue());
  EXPECT_EQ(meta["srcWidth"].intValue(), 1144);
  EXPECT_EQ(meta["thumbnailHeight"].intValue(), 160);
  // The size announced in the meta must equal the bytes served. content runs inside this
  // expectation, so status_ on the next line belongs to this fetch.
  EXPECT_EQ(static_cast<long long>(content("/20001/file/221", "20001").size()), meta["fileSize"].longLongValue());
  EXPECT_EQ(status_, 200);
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  // Fatal, because building a std::string from a null pointer below would be undefined behaviour.
  // The tests need TABRIN_SOURCE_DIR to point at the source tree.
  ASSERT_TRUE(root && *root);
  // The right side is an optional: if the fixture could not be read it is empty, equals no string,
  // and the check fails instead of passing by accident.
  EXPECT_EQ(content("/20001/file/221", "20001"),
            base::FileUtil::readFile(std::string(root) + "/tools/demo-server/fixtures/files/cloud/photos/campus.jpg"))
      << "a copy of the sample picture";
  const Value song = byId["231"];
  const Value songMeta = base::Json::parse(song["meta_data"].stringValue());
  EXPECT_EQ(songMeta["duration"].intValue(), 4);
  EXPECT_EQ(static_cast<long long>(content("/20001/file/231", "20001").size()), songMeta["fileSize"].longLongValue());
  EXPECT_GT(songMeta["fileSize"].longLongValue(), 0);
  // An entry of enterprise 2 arrives in the same listing as those of enterprise 1.
  EXPECT_EQ(byId["261"]["enterprise_id"].stringValue(), "2");
  EXPECT_NE(content("/20001/file/211", "20001"), "");
  EXPECT_EQ(status_, 200) << "the sample documents are real files";
}

// Every sample account's cloud files are its own: served from "/<id>/file/<file id>" to it
// alone, never on the download host nor through another user's "/media", the files its samples
// were copied from staying what they are (a post's picture stays public).
TEST_F(CloudStorageServiceTest, EverySampleAccountsCloudFilesAreServedToItAlone) {
  // Collected from all three accounts first and fetched afterwards, so the loop below can treat
  // every sample alike, whoever owns it.
  std::vector<Value> samples;
  for (const char* user : {"20001", "20002", "20003"}) {
    Value page = listing(user, "after=1");
    for (int guard = 0; guard < 10; ++guard) {
      // Two kinds of entry are left out: type "1", which has no bytes to fetch, and ids from 1000
      // up, where the generated notes lie. What remains are the files copied from samples.
      page["syncFiles"].forEachItem([&](const Value& e) {
        // Not the folders, nor the generated notes (private from the start).
        if (e["type"].stringValue() != "1" && base::Value(e["file_id"].stringValue()).longLongValue() < 1000) samples.push_back(e);
      });
      if (page["all"].boolValue()) break;
      page = listing(user, "before=" + page["before"].stringValue());
    }
  }
  // Without a floor on the count, an empty listing would let the loop below pass without testing
  // anything.
  ASSERT_GT(samples.size(), 25u);
  for (const Value& e : samples) {
    const std::string owner = e["user_id"].stringValue(), id = e["file_id"].stringValue();
    // The other account only has to differ from the owner: 20002 stands in for files of 20001, and
    // 20001 for those of everyone else.
    const std::string other = owner == "20001" ? "20002" : "20001";
    SCOPED_TRACE(owner + "/" + id + " " + e["uri"].stringValue());
    EXPECT_EQ(e["uri"].stringValue().rfind(CloudStorageService::kSamplePrefix, 0), 0u);
    // The fetches are stored as functions and run one at a time, so that status_ can be read right
    // after each. They capture this round's variables by reference and must not outlive it.
    struct Fetch {
      const char* what;
      std::function<std::string()> get;
      int status;
    } fetches[] = {
        {"its owner, by its id", [&] { return content("/" + owner + "/file/" + id, owner); }, 200},
        {"another, by its id", [&] { return content("/" + other + "/file/" + id, other); }, 403},
        {"anyone on the download host", [&] { return download(e["uri"].stringValue()); }, 403},
        {"its uri's thumbnail there", [&] { return download(e["uri"].stringValue() + "_thumbnail"); }, 403},
        {"another's /media", [&] { return media(e["uri"].stringValue(), other); }, 403},
        {"its owner's /media", [&] { return media(e["uri"].stringValue(), owner); }, 403},
    };
    for (const auto& f : fetches) {
      if (f.status == 0) continue;
      SCOPED_TRACE(f.what);
      const std::string bytes = f.get();
      EXPECT_EQ(status_, f.status);
      const long long listed = base::Json::parse(e["meta_data"].stringValue())["fileSize"].longLongValue();
      // A refusal must have an empty body. Only an answer of 200 is measured against the size in
      // the meta.
      EXPECT_EQ(static_cast<long long>(bytes.size()), f.status == 200 ? listed : 0);
    }
  }
  // The files only the cloud's samples use are private too; a post's sample picture is not.
  for (const char* path : {"/cloud/plan.txt", "/cloud/video_s.jpg", "/cloud/calculus-formulas.pdf", "/cloud/photos/campus.jpg"}) {
    download(path);
    EXPECT_EQ(status_, 403) << path;
  }
  EXPECT_NE(download("/files/f1.jpg"), "");
  EXPECT_EQ(status_, 200);
}

TEST_F(CloudStorageServiceTest, AnUploadShowsInTheNextAfterListingOnlyAndItsBytesAreServedWithRanges) {
  // The mark is taken before the upload. Asking from it must first bring nothing, and later
  // exactly what the upload added.
  const std::string mark = listing("20001", "after=1")["after"].stringValue();
  const Value quiet = listing("20001", "after=" + mark);
  EXPECT_EQ(quiet["syncFiles"].count(), 0u);
  EXPECT_TRUE(quiet["all"].boolValue());
  // With nothing to page through there is no "before" at all, and "all" is already true.
  EXPECT_FALSE(quiet["before"].isPresent());

  const Value answer = upload(Value::dictionary({{"parent_id", "203"},
                                                 {"name", "新照片.jpg"},
                                                 {"type", 3},
                                                 {"meta_data", R"({"fileSize":10})"},
                                                 {"local_uri", "/docs/Photo/新照片.jpg"},
                                                 {"local_date", "1400000123000"}}),
                              "0123456789");
  EXPECT_EQ(answer["status"].stringValue(), "0");
  const Value entry = answer["syncfile"];
  // The answer carries the new entry twice, as "syncfile" and as the first item of
  // "syncfiles.syncFiles". Both must name the same id.
  EXPECT_EQ(answer.valueForKeyPath("syncfiles.syncFiles")[0]["file_id"], entry["file_id"]);
  for (const char* key : kEntryKeys) EXPECT_TRUE(entry[key].isString()) << key;
  EXPECT_EQ(entry["parent_id"].stringValue(), "203");
  EXPECT_EQ(entry["type"].stringValue(), "3");
  // The client's meta comes back character for character. Its fileSize of 10 matches the ten bytes
  // "0123456789".
  EXPECT_EQ(entry["meta_data"].stringValue(), R"({"fileSize":10})");
  EXPECT_EQ(entry["local_date"].stringValue(), "1400000123000");
  EXPECT_GT(entry["file_id"].longLongValue(), 200);

  // One entry since the mark: the sample files are older and must not be listed again.
  const Value changed = listing("20001", "after=" + mark);
  ASSERT_EQ(changed["syncFiles"].count(), 1u);
  EXPECT_EQ(changed["syncFiles"][0]["file_id"], entry["file_id"]);
  EXPECT_TRUE(changed["all"].boolValue());
  // The mark moved on with the change. If it had not, the client would receive the same entry at
  // every sync, and the next line checks that the new mark brings nothing.
  EXPECT_NE(changed["after"].stringValue(), mark);
  EXPECT_EQ(listing("20001", "after=" + changed["after"].stringValue())["syncFiles"].count(), 0u);
  EXPECT_EQ(listing("20002", "after=" + mark)["syncFiles"].count(), 0u) << "another account's change";

  const std::string path = "/20001/file/" + entry["file_id"].stringValue();
  EXPECT_EQ(content(path, "20001"), "0123456789");
  // Both ends of a range count: offsets 2 to 4 of "0123456789" are the three bytes "234", answered
  // as partial content with 206.
  EXPECT_EQ(content(path, "20001", "bytes=2-4"), "234");
  EXPECT_EQ(status_, 206);
  // The file ends at offset 9, so a range that starts at 20 has nothing to give and the answer is
  // 416, not an empty success.
  content(path, "20001", "bytes=20-");
  EXPECT_EQ(status_, 416);
  // Shared where the attachments of posts and messages land: on the download host.
  const Value shared = upload(Value::dictionary({{"parent_id", "2"}, {"name", "附件.jpg"}, {"type", 3}}), "abcdef")["syncfile"];
  // This upload went to folder 2 and is open on the download host without credentials. An upload
  // into folder 203 is refused there, as the next test shows, so the folder matters and not just
  // the kind of file.
  EXPECT_EQ(download(shared["uri"].stringValue()), "abcdef");
  EXPECT_EQ(download(shared["sub_uri"].stringValue()), "abcdef") << "a picture's thumbnail is itself";
}

TEST_F(CloudStorageServiceTest, AnotherUsersPrivateFileIsRefusedAndNoAddressCanBeGuessed) {
  const Value mine = upload(Value::dictionary({{"parent_id", "203"}, {"name", "私人.jpg"}, {"type", 3}}), "secret bytes")["syncfile"];
  const std::string id = mine["file_id"].stringValue();
  const std::string uri = mine["uri"].stringValue();
  // Fatal, because the next line cuts the prefix off by its length and would yield a meaningless
  // key from any other address.
  ASSERT_EQ(uri.rfind(CloudStorageService::kUploadPrefix, 0), 0u);
  const std::string key = uri.substr(std::string(CloudStorageService::kUploadPrefix).size());
  EXPECT_EQ(key.size(), 32u) << "a random address, not the id";
  EXPECT_EQ(key.find(id), std::string::npos);
  // The statuses separate two situations. 403 is for a file that exists but is not for this
  // reader, while 404 is for an address or id that leads to no file, which includes a folder since
  // it has no bytes.
  const struct {
    const char* what;
    std::function<std::string()> fetch;
    int status;
  } cases[] = {
      {"the owner over HTTPS", [&] { return content("/20001/file/" + id, "20001"); }, 200},
      {"another user, under the owner's id", [&] { return content("/20001/file/" + id, "20002"); }, 403},
      {"another user, under its own id", [&] { return content("/20002/file/" + id, "20002"); }, 403},
      {"anyone on the download host", [&] { return download(uri); }, 403},
      {"its uri's thumbnail on the download host", [&] { return download(uri + "_thumbnail"); }, 403},
      {"the id as an address", [&] { return download(CloudStorageService::kUploadPrefix + id); }, 404},
      {"a folder", [&] { return content("/20001/file/201", "20001"); }, 404},
      {"an unknown id", [&] { return content("/20001/file/999999", "20001"); }, 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string body = c.fetch();
    EXPECT_EQ(status_, c.status);
    // Only the owner's fetch may return the content. In the other cases the body, error text
    // included, must not contain any trace of it.
    if (c.status == 200 && std::string(c.what) == "the owner over HTTPS") {
      EXPECT_EQ(body, "secret bytes");
    } else {
      EXPECT_EQ(body.find("secret"), std::string::npos) << body;
    }
  }
}

// The cloud screen's tiles load each thumbnail from the download host, as they load every
// picture: a private picture's or video's thumbnail is there at an address of its own, which
// only the owner's listing tells, keyed by a secret that lasts as the state does, gone with the
// entry. It is a small JPEG made from the file, never the file, and no other account reaches it
// over HTTPS either.
TEST_F(CloudStorageServiceTest, APrivatePicturesThumbnailIsASmallPictureOnlyItsListingLeadsTo) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_NE(root, nullptr);
  const std::string files = std::string(root) + "/tools/demo-server/fixtures/files/files/";
  const std::string photo = base::FileUtil::readFile(files + "f2.jpg").value_or("");
  const std::string video = base::FileUtil::readFile(files + "media/video.mp4").value_or("");
  ASSERT_FALSE(photo.empty());
  ASSERT_FALSE(video.empty());
  // A state file is needed because the test restarts the server and expects the same thumbnail
  // addresses, and the uploaded entries, to be there again.
  const std::string state = dir_ + "/state/demo-server.db";
  startServer(state);
  // The first three fields are set below. The last three stay empty until the upload has been
  // answered and then hold the addresses the rest of the test uses.
  struct Upload {
    const char* what;
    Value item;
    std::string bytes;
    std::string id, uri, thumbnail;
  };
  // Folders 203 and 4 are private places, unlike folder 2, so these uploads get a thumbnail
  // address apart from the file's own.
  std::vector<Upload> uploads{
      {"a picture", Value::dictionary({{"parent_id", "203"}, {"name", "私人.jpg"}, {"type", 3}}), photo, {}, {}, {}},
      {"a video", Value::dictionary({{"parent_id", "4"}, {"name", "私人.mp4"}, {"type", 5}}), video, {}, {}, {}},
  };
  // Taken by reference, since the loop writes the id and addresses back into the vector.
  for (Upload& u : uploads) {
    const Value entry = upload(u.item, u.bytes)["syncfile"];
    u.id = entry["file_id"].stringValue();
    u.uri = entry["uri"].stringValue();
    u.thumbnail = entry["sub_uri"].stringValue();
    ASSERT_EQ(u.thumbnail.rfind(CloudStorageService::kThumbnailPrefix, 0), 0u) << u.what << ": " << u.thumbnail;
    const std::string key = u.uri.substr(std::string(CloudStorageService::kUploadPrefix).size());
    // If the file's key appeared in the thumbnail's address, whoever saw the thumbnail would learn
    // where the file lies.
    EXPECT_EQ(u.thumbnail.find(key), std::string::npos) << u.what << ": not worked out from the file's address";
    EXPECT_EQ(u.thumbnail.find(u.id), std::string::npos) << u.what;
  }
  // Entries 222 and 241 come with the sample data and were never uploaded. They check that samples
  // get thumbnail addresses just as uploads do.
  const Value sample = byIdOf("20001", "222");
  ASSERT_EQ(sample["type"].stringValue(), "3");
  const std::string sampleThumbnail = sample["sub_uri"].stringValue();
  ASSERT_EQ(sampleThumbnail.rfind(CloudStorageService::kThumbnailPrefix, 0), 0u) << sampleThumbnail;
  const std::string sampleBytes = content("/20001/file/222", "20001");
  const std::string sampleVideoThumbnail = byIdOf("20001", "241")["sub_uri"].stringValue();
  const std::string sampleVideo = content("/20001/file/241", "20001");
  ASSERT_FALSE(sampleVideo.empty());

  // A thumbnail: a JPEG within the tile's box, made from the file, not the file.
  const auto isThumbnailOf = [&](const std::string& thumbnail, const std::string& file, const char* what) {
    SCOPED_TRACE(what);
    // The thumbnail argument is fetched before this body runs, so status_ here is the status of
    // that very fetch. Do not fetch anything between the two.
    EXPECT_EQ(status_, 200);
    EXPECT_NE(thumbnail, file);
    EXPECT_LT(thumbnail.size(), file.size());
    const gfx::ImagePtr picture =
        gfx::Image::fromData(reinterpret_cast<const std::uint8_t*>(thumbnail.data()), thumbnail.size());
    // Fatal only for this helper: it returns here and does not dereference null, while the test
    // itself carries on with the next file.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(gfx::Image::detectFormat(reinterpret_cast<const std::uint8_t*>(thumbnail.data()), thumbnail.size()),
              gfx::ImageFormat::JPEG);
    EXPECT_GT(picture->pixelWidth(), 0);
    EXPECT_LE(picture->pixelWidth(), CloudStorageService::kThumbnailWidth);
    EXPECT_LE(picture->pixelHeight(), CloudStorageService::kThumbnailHeight);
  };
  // The first round runs on the server that took the uploads, the second on one restarted from its
  // state. Both use the addresses collected before the loop, so a key that changed with a restart
  // would fail the second round.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    for (const Upload& u : uploads) {
      isThumbnailOf(download(u.thumbnail), u.bytes, u.what);
      isThumbnailOf(media(u.thumbnail, "20001"), u.bytes, u.what);
    }
    isThumbnailOf(download(sampleThumbnail), sampleBytes, "the sample picture");
    isThumbnailOf(download(sampleVideoThumbnail), sampleVideo, "the sample video");
    EXPECT_EQ(byIdOf("20001", "222")["sub_uri"].stringValue(), sampleThumbnail) << "the address the client stored";
    // The same addresses after a restart on the same state.
    startServer(state);
  }
  // Another account's HTTPS fetch of the address, under its own id.
  for (const std::string& thumbnail : {uploads[0].thumbnail, uploads[1].thumbnail, sampleThumbnail}) {
    // Valid credentials are not enough: the address is asked for through 20002's own "/media" path
    // and still belongs to 20001.
    EXPECT_TRUE(media(thumbnail, "20002").empty());
    EXPECT_EQ(status_, 403) << thumbnail;
  }
  // A server without the state keys its thumbnails apart: the addresses above lead nowhere.
  startServer();
  download(sampleThumbnail);
  EXPECT_EQ(status_, 403);
  // The same sample entry has a different address here, so the key comes from the state and not
  // from the entry's id or file.
  EXPECT_NE(byIdOf("20001", "222")["sub_uri"].stringValue(), sampleThumbnail);

  // Back on the kept state, where the uploads still exist and can be deleted.
  startServer(state);
  // The delete request takes a list of objects, each with the entry's id under "server". Two
  // uploads and one sample go in a single request.
  Value ids = Value::array();
  for (const Upload& u : uploads) ids.append(Value::dictionary({{"server", u.id}}));
  ids.append(Value::dictionary({{"server", "222"}}));
  sendJson("PUT", "/20001/file/delete", Value::dictionary({{"idList", ids}}));
  for (const std::string& thumbnail : {uploads[0].thumbnail, uploads[1].thumbnail, sampleThumbnail}) {
    SCOPED_TRACE(thumbnail);
    // Checked on both hosts: a deleted entry's thumbnail is refused even to the account that owned
    // it.
    EXPECT_TRUE(download(thumbnail).empty());
    EXPECT_EQ(status_, 403) << "gone with its entry";
    EXPECT_TRUE(media(thumbnail, "20001").empty());
    EXPECT_EQ(status_, 403);
  }
}

// A file item of a message as the client sends it: the upload's addresses and kind.
Value fileItem(const Value& entry, const std::string& host = std::string()) {
  // The entry holds its type as text while the item wants a number, hence the stoi, which throws
  // if the upload failed and left the type empty. With a host given, the addresses become
  // absolute, as they appear in replies.
  Value data = Value::dictionary({{"file_id", entry["file_id"]},
                                  {"uri", host + entry["uri"].stringValue()},
                                  {"type", std::stoi(entry["type"].stringValue())},
                                  {"name", entry["name"]}});
  // Added only when the entry has one, so that an item never carries a thumbnail address made of
  // the host alone.
  if (entry["sub_uri"].isString()) data.set("sub_uri", host + entry["sub_uri"].stringValue());
  // object_data is JSON text and not a nested object, so readers have to parse it a second time.
  return Value::dictionary({{"type", 7}, {"object_data", base::Json::write(data)}});
}

TEST_F(CloudStorageServiceTest, AChatsPicturesAndVoiceClipsGoToItsReadersAloneOverHttps) {
  // 20001 sends 20003 (a friend) a picture, a voice clip, a song and a video in a personal message, and
  // its group 50001 (with 20002, not 20003) a picture. 20002 is no friend of 20001's.
  const Value picture = upload(Value::dictionary({{"name", "合影.jpg"}, {"type", 3}}), "picture bytes")["syncfile"];
  const Value voice = upload(Value::dictionary({{"name", "语音.amr"}, {"type", 6}}), "#!AMR voice")["syncfile"];
  const Value song = upload(Value::dictionary({{"name", "歌.mp3"}, {"type", 4}}), "song bytes")["syncfile"];
  const Value video = upload(Value::dictionary({{"name", "视频.mp4"}, {"type", 5}}), "video bytes")["syncfile"];
  const Value groupPicture = upload(Value::dictionary({{"name", "活动.jpg"}, {"type", 3}}), "group bytes")["syncfile"];
  const Value secret = upload(Value::dictionary({{"parent_id", "203"}, {"name", "私人.jpg"}, {"type", 3}}), "secret")["syncfile"];
  // Open to everyone at this point. The same address is refused further down, once the message has
  // been sent: being part of a chat is what closes it.
  EXPECT_EQ(download(picture["uri"].stringValue()), "picture bytes") << "its random address, before any chat has it";

  // The picture by its whole download-host address, as replies name it; the clip by its id
  // alone, as the app sends an attachment; the song without a host.
  const Value voiceById = Value::dictionary({{"type", "7"}, {"item", voice["file_id"]}});
  // Three ways of naming a file are mixed on purpose: a full address, a bare id and an address
  // without host. Each has to be recognised, or that file would stay open on the download host.
  const Value items = Value::array({fileItem(picture, server_->downloadBase()), voiceById, fileItem(song), fileItem(video)});
  // 20003 is a friend, so the message is delivered and the four files become readable to it.
  const Value sent = sendJson("POST", "/20001/pm",
                              Value::dictionary({{"content", items}, {"receivers", Value::array({20003})}, {"type", 0}}));
  EXPECT_EQ(sent["recordidlist"]["idList"][0]["status"].intValue(), 0) << base::Json::write(sent);
  // The same items go to 20002, who is refused with 7. The table below then expects 403 for it, so
  // a failed delivery must not add a reader.
  const Value refused = sendJson("POST", "/20001/pm",
                                 Value::dictionary({{"content", items}, {"receivers", Value::array({20002})}, {"type", 0}}));
  EXPECT_EQ(refused["recordidlist"]["idList"][0]["status"].intValue(), 7) << "not friends: nobody is given the files";
  // One who may not read the clip cannot give it to anyone by naming it.
  sendJson("POST", "/20002/enterprise/1/group/50001/spacemessage",
           Value::dictionary({{"owner", "50001"}, {"message_type", 2005}, {"content", Value::dictionary({{"content", Value::array({fileItem(voice)})}})}}),
           "20002");
  sendJson("POST", "/20001/enterprise/1/group/50001/spacemessage",
           Value::dictionary({{"owner", "50001"}, {"message_type", 2005}, {"content", Value::dictionary({{"content", Value::array({fileItem(groupPicture)})}})}}));

  // The receiver's conversation names the clip by its file object.
  const Value listed = send(request("GET", "/20003/pm/enterprise/1/friend/20001/?after=0&limit=50", "20003"));
  // The clip was sent as an id only. The receiver must find it with its full address, download
  // base plus uri, inside the parsed object_data, otherwise it could not fetch it.
  bool named = false;
  listed["pmessages"]["messages"].forEachItem([&](const Value& m) {
    m["content"].forEachItem([&](const Value& item) {
      named = named || base::Json::parse(item["object_data"].stringValue())["uri"].stringValue() ==
                           server_->downloadBase() + voice["uri"].stringValue();
    });
  });
  EXPECT_TRUE(named) << base::Json::write(listed);

  const std::string pictureUri = picture["uri"].stringValue();
  const std::string voiceUri = voice["uri"].stringValue();
  const std::string groupUri = groupPicture["uri"].stringValue();
  // Each row is one reader and one address. The range row works out as follows: "#!AMR voice" has
  // its space at offset 5, so bytes 6 to 10 are "voice" and the status is 206.
  const struct {
    const char* what;
    std::function<std::string()> fetch;
    int status;
    const char* body;  // nullptr: any, but none of the chat's bytes
  } cases[] = {
      {"the receiver, the picture", [&] { return media(pictureUri, "20003"); }, 200, "picture bytes"},
      {"the receiver, its thumbnail", [&] { return media(picture["sub_uri"].stringValue(), "20003"); }, 200, "picture bytes"},
      {"the receiver, a part of the clip", [&] { return media(voiceUri, "20003", "bytes=6-10"); }, 206, "voice"},
      {"the sender", [&] { return media(voiceUri, "20001"); }, 200, "#!AMR voice"},
      {"one the message could not reach", [&] { return media(pictureUri, "20002"); }, 403, nullptr},
      {"one who named the clip in a group", [&] { return media(voiceUri, "20002"); }, 403, nullptr},
      {"anyone, the picture on the download host", [&] { return download(pictureUri); }, 403, nullptr},
      {"anyone, its thumbnail on the download host", [&] { return download(picture["sub_uri"].stringValue()); }, 403, nullptr},
      {"anyone, the clip on the download host", [&] { return download(voiceUri); }, 403, nullptr},
      {"the receiver's path asked by another", [&] { return content("/20003/media?path=" + base::escapeQueryComponent(pictureUri), "20002"); }, 403, nullptr},
      {"a member of the group", [&] { return media(groupUri, "20002"); }, 200, "group bytes"},
      {"not a member of the group", [&] { return media(groupUri, "20003"); }, 403, nullptr},
      {"the group's picture on the download host", [&] { return download(groupUri); }, 403, nullptr},
      {"the receiver, the song (the app's media proxy fetches it so)", [&] { return media(song["uri"].stringValue(), "20003"); }, 200, "song bytes"},
      {"one the message could not reach, the song", [&] { return media(song["uri"].stringValue(), "20002"); }, 403, nullptr},
      {"anyone, the song on the download host", [&] { return download(song["uri"].stringValue()); }, 403, nullptr},
      {"the receiver, the video's high-definition copy", [&] { return media(video["uri"].stringValue() + ".high", "20003"); }, 200, "video bytes"},
      {"one the message could not reach, the video", [&] { return media(video["uri"].stringValue() + ".high", "20002"); }, 403, nullptr},
      {"anyone, the video on the download host", [&] { return download(video["uri"].stringValue() + ".high"); }, 403, nullptr},
      {"another's private cloud file", [&] { return media(secret["uri"].stringValue(), "20003"); }, 403, nullptr},
      {"a path out of the files folder", [&] { return media("/../accounts.json", "20003"); }, 404, nullptr},
      {"no path", [&] { return content("/20003/media", "20003"); }, 404, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Run before status_ is compared, since the fetch is what sets it.
    const std::string body = c.fetch();
    EXPECT_EQ(status_, c.status);
    if (c.body) {
      EXPECT_EQ(body, c.body);
    } else {
      // Every marker is looked for in every refusal, whichever file was asked for. "AMR" is only a
      // part of the clip, so a piece of it is noticed as well.
      for (const char* bytes : {"picture bytes", "AMR", "group bytes", "secret", "song bytes", "video bytes"})
        EXPECT_EQ(body.find(bytes), std::string::npos) << body;
    }
  }
  // Naming another's upload by its id gives away nothing of it: the line carries no address.
  const Value unsent = upload(Value::dictionary({{"name", "草稿.jpg"}, {"type", 3}}), "draft bytes")["syncfile"];
  // 20002 names 20001's upload, by id alone, in a group both belong to. If the server filled in
  // the address as it did for the clip above, 20002 could turn a guessed id into a working
  // address.
  sendJson("POST", "/20002/enterprise/1/group/50001/spacemessage",
           Value::dictionary({{"owner", "50001"}, {"message_type", 2005},
                              {"content", Value::dictionary({{"content", Value::array({Value::dictionary(
                                              {{"type", "7"}, {"item", unsent["file_id"]}})})}})}}),
           "20002");
  // Read as 20001, a member, and searched as raw text, so the address would be found wherever in
  // the reply it stood.
  const std::string lines = base::Json::write(send(request("GET", "/20001/enterprise/1/group/50001/spacemessage/2005?limit=100")));
  EXPECT_EQ(lines.find(unsent["uri"].stringValue()), std::string::npos) << lines;
  // Proves that the reply really holds the group's lines. Without it, an empty listing would
  // satisfy the check above.
  EXPECT_NE(lines.find(groupUri), std::string::npos) << "the member's own picture is named";

  // A sample picture of a message, on the download host, comes over HTTPS the same.
  const std::string sample = download("/files/c1.jpg");
  ASSERT_EQ(status_, 200);
  // Sample files under "/files/" are open on both hosts, even to an account that no message
  // brought them to.
  EXPECT_EQ(media("/files/c1.jpg", "20003"), sample);
  EXPECT_EQ(status_, 200);
}

TEST_F(CloudStorageServiceTest, AMarkKeptFromAnEarlierRunStaysBelowTheChangesOfTheNextRun) {
  // An upload first, so that the mark kept below lies past the sample data.
  upload(Value::dictionary({{"name", "first.txt"}, {"type", 2}}), "1");
  const std::string kept = listing("20001", "after=1")["after"].stringValue();
  // The server starts again from the sample data; the client still holds its mark.
  client_.reset();
  server_.reset();
  // No state file is set, so the first upload is forgotten. Port 0 lets the system pick free
  // ports, and a separate certificate folder gives the new server certificates of its own.
  demo::DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = 0;
  options.certDir = dir_ + "/certs-again";
  server_ = std::make_unique<demo::DemoServer>(options);
  ASSERT_TRUE(server_->start());
  // A new client, made only after the server has started, because it must trust the new
  // certificate authority and the path to that comes from the running server.
  client_ = std::make_unique<net::HttpClient>();
  client_->setExtraCaFile(server_->caCertPath());
  const Value later = upload(Value::dictionary({{"name", "second.txt"}, {"type", 2}}), "2")["syncfile"];
  const Value changed = listing("20001", "after=" + kept);
  // Exactly one entry: the new run's marks already start above the old one. If they started lower,
  // the client would ask from a point in the future and miss the second upload.
  ASSERT_EQ(changed["syncFiles"].count(), 1u);
  EXPECT_EQ(changed["syncFiles"][0]["file_id"], later["file_id"]);
}

// A post's picture whose upload reached the server while its answer was lost (the app killed)
// is sent again, the same form, at the next start: the entry it made answers it, so the
// outbox folder lists the picture once, in this run and in the next one on the same state.
TEST_F(CloudStorageServiceTest, TheSameUploadSentAgainIsAnsweredWithTheEntryItMade) {
  const std::string state = dir_ + "/state/demo-server.db";
  startServer(state);
  // Builds the same form each time except for folder and date. A null date leaves local_date out
  // entirely, which the undated case below depends on.
  const auto form = [](const char* folder, const char* date) {
    Value item = Value::dictionary({{"parent_id", folder},
                                    {"name", "post-photo.jpg"},
                                    {"type", 3},
                                    {"meta_data", R"({"fileSize":7,"srcWidth":4,"srcHeight":3})"}});
    if (date) item.set("local_date", date);
    return item;
  };
  const Value first = upload(form("2", "1400000123000"), "picture")["syncfile"];
  const std::string id = first["file_id"].stringValue();
  ASSERT_FALSE(id.empty());
  // Counts how often an id is listed, each match adding 1. A count, unlike a set of ids, also
  // shows an entry that appears twice.
  const auto listed = [&](const std::string& user, const std::string& fileId) {
    int n = 0;
    listing(user, "after=1")["syncFiles"].forEachItem([&](const Value& e) { n += e["file_id"].stringValue() == fileId; });
    return n;
  };
  // Counts by name and folder instead of id, since a duplicate made by mistake would have an id
  // the test does not know.
  const auto namedInOutbox = [&](const std::string& user) {
    int n = 0;
    listing(user, "after=1")["syncFiles"].forEachItem([&](const Value& e) {
      n += e["parent_id"].stringValue() == "2" && e["name"].stringValue() == "post-photo.jpg";
    });
    return n;
  };

  // The restart at the end of the first round makes the second one run on the kept state. It also
  // runs after the second round, so the cases below meet a server that knows the upload only from
  // its state.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "the same run" : "the next run on the same state");
    const Value again = upload(form("2", "1400000123000"), "picture")["syncfile"];
    EXPECT_EQ(again["file_id"].stringValue(), id);
    // The address has to match as well as the id, because a post may already refer to it.
    EXPECT_EQ(again["uri"].stringValue(), first["uri"].stringValue());
    EXPECT_EQ(namedInOutbox("20001"), 1) << "the picture is listed twice";
    startServer(state);
  }

  // Anything else is a file of its own.
  struct Other {
    const char* what;
    Value item;
    std::string bytes;
    std::string user;
  };
  // Each row changes one thing: bytes, date, folder or account. In the first row the meta still
  // says fileSize 7, the length of "picture", so the server has to look at the bytes themselves to
  // tell the two apart.
  const Other others[] = {
      {"other bytes", form("2", "1400000123000"), "picture, edited", "20001"},
      {"another date", form("2", "1400000999000"), "picture", "20001"},
      {"another folder", form("203", "1400000123000"), "picture", "20001"},
      {"another account", form("2", "1400000123000"), "picture", "20002"},
  };
  std::set<std::string> ids = {id};
  for (const Other& o : others) {
    const std::string made = upload(o.item, o.bytes, o.user)["syncfile"]["file_id"].stringValue();
    // insert reports false when the id is already in the set, so a match with any earlier row is
    // caught too, not just one with the first upload.
    EXPECT_TRUE(ids.insert(made).second) << o.what << " answered with an entry made before";
    EXPECT_EQ(listed(o.user, made), 1) << o.what;
  }
  // A form the client gave no date: each upload is its own.
  const std::string undated = upload(form("2", nullptr), "undated")["syncfile"]["file_id"].stringValue();
  // Two uploads alike in everything, one after the other. Without a date there is nothing to mark
  // the second as a repeat, so it must become a separate entry.
  EXPECT_NE(upload(form("2", nullptr), "undated")["syncfile"]["file_id"].stringValue(), undated);
  // Once its entry is deleted the same form makes a new one.
  sendJson("PUT", "/20001/file/delete", Value::dictionary({{"idList", Value::array({Value::dictionary({{"server", id}})})}}));
  const std::string remade = upload(form("2", "1400000123000"), "picture")["syncfile"]["file_id"].stringValue();
  // A deleted entry may not answer the form, or the user would be told of a file that is no longer
  // listed.
  EXPECT_NE(remade, id);
  EXPECT_EQ(listed("20001", remade), 1);
}

TEST_F(CloudStorageServiceTest, AFolderIsAnUploadWithoutBytesAndTakesUploadsAndCopies) {
  const Value folder = upload(Value::dictionary(
      {{"parent_id", "201"}, {"name", "线代"}, {"type", 1}, {"meta_data", ""}, {"local_uri", "线代"}}))["syncfile"];
  EXPECT_EQ(folder["type"].stringValue(), "1");
  EXPECT_EQ(folder["parent_id"].stringValue(), "201");
  EXPECT_EQ(folder["disable"].stringValue(), "false");
  const std::string folderId = folder["file_id"].stringValue();

  // The upload goes into the folder just created, and without meta_data. The server then writes
  // the size itself: "det" gives 3.
  const Value inside = upload(Value::dictionary({{"parent_id", folderId}, {"name", "矩阵.txt"}, {"type", 2}}), "det")["syncfile"];
  EXPECT_EQ(inside["parent_id"].stringValue(), folderId);
  EXPECT_EQ(base::Json::parse(inside["meta_data"].stringValue())["fileSize"].intValue(), 3) << "the size when no meta came";
  const Value attachment = upload(Value::dictionary({{"name", "附件.jpg"}, {"type", 3}}), "pic")["syncfile"];
  EXPECT_EQ(attachment["parent_id"].stringValue(), "2") << "attachments land in the outbox";

  // The destination folder is the last part of the path and the source entry is in the body.
  const Value copied = sendJson("POST", "/20001/file/copy/to/" + folderId,
                                Value::dictionary({{"file_id", "221"}, {"user_id", "20001"}, {"type", "3"}, {"enterprise_id", "1"}}));
  EXPECT_EQ(copied["status"].stringValue(), "0");
  const Value copy = copied["syncfile"];
  EXPECT_EQ(copy["parent_id"].stringValue(), folderId);
  EXPECT_NE(copy["file_id"].stringValue(), "221");
  // New id, same address: a copy is a second entry over one stored file. Deleting one of the two
  // must therefore leave the bytes to the other.
  EXPECT_EQ(copy["uri"].stringValue(), byIdOf("20001", "221")["uri"].stringValue()) << "the copy shares the bytes";
  EXPECT_EQ(copied.valueForKeyPath("syncfiles.syncFiles")[0]["file_id"], copy["file_id"]);

  // Read back from the listing, so the answers above are not taken at their word.
  const std::set<std::string> ids = idsOf("20001");
  for (const Value& e : {folder, inside, attachment, copy}) EXPECT_TRUE(ids.count(e["file_id"].stringValue())) << e["name"].stringValue();
}

TEST_F(CloudStorageServiceTest, WritesIntoOrFromWhatIsNotTheUsersAreRefused) {
  const Value copyOf221 = Value::dictionary({{"file_id", "221"}, {"user_id", "20001"}, {"type", "3"}, {"enterprise_id", "1"}});
  // The requests are sent while the table is being built, in the order of its rows, and the
  // statuses are compared afterwards. A row that wrongly succeeded would therefore change the data
  // that later rows meet.
  const struct {
    const char* what;
    Value answer;
    const char* status;
  } cases[] = {
      {"another's listing", send(request("GET", "/20002/file?after=1&limit=500")), "403"},
      {"an upload on another's path", send(request("POST", "/20002/file")), "403"},
      {"a file without bytes", upload(Value::dictionary({{"name", "a.txt"}, {"type", 2}})), CloudStorageService::kNoFile},
      {"an unknown folder", upload(Value::dictionary({{"parent_id", "999999"}, {"name", "a.txt"}, {"type", 2}}), "x"), "404"},
      {"another's folder", upload(Value::dictionary({{"parent_id", "301"}, {"name", "a.txt"}, {"type", 2}}), "x"), "403"},
      {"a copy of an unknown file", sendJson("POST", "/20001/file/copy/to/201", Value::dictionary({{"file_id", "999999"}})), "404"},
      {"a copy of another's file", sendJson("POST", "/20001/file/copy/to/201", Value::dictionary({{"file_id", "311"}})), "403"},
      {"a copy into another's folder", sendJson("POST", "/20001/file/copy/to/301", copyOf221), "403"},
      {"a copy of a folder", sendJson("POST", "/20001/file/copy/to/3", Value::dictionary({{"file_id", "202"}})), "400"},
      {"a delete of another's entry",
       sendJson("PUT", "/20001/file/delete", Value::dictionary({{"idList", Value::array({Value::dictionary({{"server", "214"}}), Value::dictionary({{"server", "311"}})})}})),
       "403"},
      {"a delete on another's path", sendJson("PUT", "/20002/file/delete", Value::dictionary({{"idList", Value::array()}})), "403"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.answer["status"].stringValue(), c.status) << c.what;
  // The refused delete named 214, which is the user's own, ahead of 311, which is not. 214
  // surviving shows that the whole list is checked before anything is removed.
  const std::set<std::string> ids = idsOf("20001");
  EXPECT_TRUE(ids.count("214")) << "a refused delete removes nothing";
  EXPECT_TRUE(idsOf("20002").count("311"));
}

// The app lists its built-in folders (inbox, outbox, photos, videos, music) beside the top-level
// entries of a listing: a sample folder of the same name there would stand twice in the strip,
// with nothing to tell the two apart.
TEST_F(CloudStorageServiceTest, NoSampleTopLevelFolderTakesTheNameOfABuiltInFolder) {
  // The names are taken from the app's own code instead of being written out here, so the check
  // follows a renamed folder.
  std::set<std::string> builtIn;
  SyncFileHandler::createDefaultFoldersDicForDatabase().forEachItem(
      [&](const Value& row) { builtIn.insert(row[DMSyncFile::kName].stringValue()); });
  ASSERT_EQ(builtIn.size(), 5u);
  ASSERT_TRUE(builtIn.count("照片")) << "the built-in names are the localised ones";
  for (const char* user : {"20001", "20002", "20003"}) {
    SCOPED_TRACE(user);
    int folders = 0;
    Value page = listing(user, "after=1");
    for (int guard = 0; guard < 10; ++guard) {
      page["syncFiles"].forEachItem([&](const Value& e) {
        // Parent "0" is the top level. Folders of the same name deeper in the tree do not clash
        // and are passed over.
        if (e["parent_id"].stringValue() != "0" || e["type"].intValue() != DMSyncFile::kKindFolder) return;
        ++folders;
        EXPECT_FALSE(builtIn.count(e["name"].stringValue())) << e["name"].stringValue();
      });
      if (page["all"].boolValue()) break;
      page = listing(user, "before=" + page["before"].stringValue());
    }
    // Makes sure that at least one folder was compared for this account.
    EXPECT_GT(folders, 0);
  }
}

TEST_F(CloudStorageServiceTest, ADeleteTakesAFolderWithEverythingInItAndSkipsUnknownIds) {
  // The copy lands in 202, which lies inside 201. Deleting 201 must therefore reach two levels
  // down to remove it.
  const Value copy = sendJson("POST", "/20001/file/copy/to/202",
                              Value::dictionary({{"file_id", "225"}, {"user_id", "20001"}, {"type", "3"}, {"enterprise_id", "1"}}))["syncfile"];
  // An unknown id is skipped and the answer is still "0", whereas an id of another account turns
  // the whole request down. The null "relative" and "after" fields have to be tolerated.
  const Value answer = sendJson("PUT", "/20001/file/delete",
                                Value::dictionary({{"idList", Value::array({Value::dictionary({{"server", "201"}, {"relative", Value::null()}}),
                                                                            Value::dictionary({{"server", "999999"}}),
                                                                            Value::dictionary({{"server", "232"}})})},
                                                   {"after", Value::null()}}));
  EXPECT_EQ(answer["status"].stringValue(), "0");
  const std::set<std::string> ids = idsOf("20001");
  // 211, 212 and 213 were not named in the request, so their absence has to come from deleting the
  // folders. 232 was named itself.
  const std::vector<std::string> gone{"201", "202", "211", "212", "213", "232", copy["file_id"].stringValue()};
  for (const auto& id : gone) EXPECT_FALSE(ids.count(id)) << id;
  // 225 is the source of the deleted copy and has to survive it.
  for (const char* kept : {"203", "214", "221", "225", "231"}) EXPECT_TRUE(ids.count(kept)) << kept;
  download("/files/f1.jpg");
  EXPECT_EQ(status_, 200);
}


TEST_F(CloudStorageServiceTest, AnAccountUploadsWithinItsQuotaDeletedFilesIncluded) {
  // With a quota of 1000 the sums run: 600 stored, 401 more makes 1001 and is refused, 400 more
  // makes exactly 1000 and is accepted. After that a single byte is too much, even with the 600
  // deleted.
  server_->cloudStorage()->setQuotaBytes(1000);
  const Value item = Value::dictionary({{"parent_id", "2"}, {"name", "a.bin"}, {"type", 2}});
  const std::string first = upload(item, std::string(600, 'a'))["syncfile"]["file_id"].stringValue();
  ASSERT_FALSE(first.empty());
  // A refusal is an HTTP status the client takes as final, and makes no entry.
  const auto refused = [&](const std::string& user, std::size_t bytes) {
    // Built by hand instead of through upload, because send expects HTTP 200. A true result needs
    // both the HTTP status and the JSON "status" to be 413. A false one means that the upload may
    // have been stored.
    auto r = request("POST", "/" + user + "/file", user);
    r->addData("json", base::Json::write(Value::dictionary({{"syncFiles", Value::array({item})}})), "application/json");
    r->addData("file", std::string(bytes, 'b'), "application/octet-stream", "b.bin");
    client_->startSynchronous(r);
    return r->responseStatusCode() == 413 && base::Json::parse(r->responseString())["status"].stringValue() == "413";
  };
  // Counted before the refused attempt, so that the check after it would reveal an entry made
  // without its bytes.
  const std::size_t entries = idsOf("20001").size();
  EXPECT_TRUE(refused("20001", 401)) << "past the quota";
  EXPECT_EQ(idsOf("20001").size(), entries);
  EXPECT_FALSE(upload(item, std::string(400, 'c'))["syncfile"]["file_id"].stringValue().empty()) << "up to it";
  EXPECT_FALSE(refused("20002", 900)) << "each account has its own";
  // A deleted entry's bytes stay served (posts show them), and count.
  sendJson("PUT", "/20001/file/delete", Value::dictionary({{"idList", Value::array({Value::dictionary({{"server", first}})})}}));
  EXPECT_TRUE(refused("20001", 1));
  // A folder takes no room.
  EXPECT_EQ(upload(Value::dictionary({{"parent_id", "0"}, {"name", "新文件夹"}, {"type", 1}}))["status"].stringValue(), "0");
}

TEST_F(CloudStorageServiceTest, EightFetchesOfANewThumbnailAtOnceMakeItOnceAndNoneOfAPictureThatGrewPastTheLimit) {
  if (!testsupport::haveFfmpegProgram()) GTEST_SKIP() << "the ffmpeg program is not installed";
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_NE(root, nullptr);
  const std::string grown = dir_ + "/grown.ts";
  ASSERT_TRUE(testsupport::makeGrowingVideo(grown, 8192, 64));
  // made tells which answer to expect, 200 or 404. The number of decodes is the same in both
  // cases: a picture that is turned down also costs one attempt, shared by all eight fetches.
  const struct {
    const char* what;
    std::string bytes;
    bool made;
  } cases[] = {
      {"the sample video", base::FileUtil::readFile(std::string(root) + "/tools/demo-server/fixtures/files/files/media/video.mp4").value_or(""), true},
      {"a video grown to 8192 pixels wide after its header (its still is taken at 1 s)", base::FileUtil::readFile(grown).value_or(""), false},
  };
  // Belongs to the running server, so the reference would dangle if the test restarted it.
  CloudStorageService& cloud = *server_->cloudStorage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    const std::string thumbnail =
        upload(Value::dictionary({{"parent_id", "4"}, {"name", "私人.mp4"}, {"type", 5}}), c.bytes)["syncfile"]["sub_uri"].stringValue();
    ASSERT_EQ(thumbnail.rfind(CloudStorageService::kThumbnailPrefix, 0), 0u) << thumbnail;
    // The counters keep running from one case to the next, so the checks below use differences
    // from this point.
    const CloudStorageService::ThumbnailCounts before = cloud.thumbnailCounts();
    // Every fetch has asked before any decode may start.
    cloud.holdThumbnailDecodes(true);
    // Sized before the threads start and not changed while they run. Each thread writes its own
    // element, so no lock is needed.
    std::vector<std::string> answers(8);
    std::vector<std::thread> fetches;
    for (std::string& answer : answers)
      fetches.emplace_back([&, port = server_->httpPort()] {
        answer = testsupport::exchange(port, "GET " + thumbnail + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
      });
    // Not fatal on purpose. Leaving the test here would destroy threads that have not been joined,
    // which ends the program, and the decodes would still be held.
    EXPECT_TRUE(testsupport::waitFor(10, [&] { return cloud.thumbnailCounts().asked == before.asked + 8; }));
    // Has to come before the joins: the fetches wait for the decode, and the decode waits for
    // this.
    cloud.holdThumbnailDecodes(false);
    for (auto& fetch : fetches) fetch.join();
    EXPECT_EQ(cloud.thumbnailCounts().decoded, before.decoded + 1) << "one decode, the other fetches waited for it";
    for (const std::string& answer : answers)
      EXPECT_EQ(answer.substr(0, 12), c.made ? "HTTP/1.1 200" : "HTTP/1.1 404") << answer.substr(0, 200);
    // Compared from the blank line after the headers on, so the first and the last fetch must have
    // received the same body, whether a picture or a refusal.
    EXPECT_EQ(answers[0].substr(answers[0].find("\r\n\r\n")), answers[7].substr(answers[7].find("\r\n\r\n")));
  }
}

}  // namespace
}  // namespace cloud_storage_service_test
