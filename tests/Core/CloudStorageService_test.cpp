// The demo server's cloud storage over HTTPS: the incremental listing with its paging marks,
// uploads of files and folders, server-side copies, deletes of folders with their contents,
// the refusals of other users' paths and entries, and the bytes on the download host.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/CloudStorageService.h"
#include "tools/demo-server/DemoServer.h"

namespace cloud_storage_service_test {
namespace {

using base::Value;
using demo::CloudStorageService;

constexpr const char* kEntryKeys[] = {"file_id", "enterprise_id", "disable", "local_date", "local_uri",
                                      "meta_data", "name",          "parent_id", "type",   "update_time",
                                      "time",      "uri",           "user_id"};

class CloudStorageServiceTest : public testsupport::DemoServiceTest {
 protected:
  std::shared_ptr<net::HttpRequest> request(const std::string& method, const std::string& path,
                                            const std::string& user = "20001") {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setCredentials(user, user == "20001" ? "demo-apple-11" : "demo-pear-22");
    r->setMethod(method);
    return r;
  }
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
  Value listing(const std::string& user, const std::string& cursor) {
    return send(request("GET", "/" + user + "/file?" + cursor + "&limit=500", user))["syncfiles"];
  }
  // A multipart upload as the client sends it; no bytes: a new folder.
  Value upload(const Value& item, const std::string& bytes = std::string(), const std::string& user = "20001") {
    auto r = request("POST", "/" + user + "/file", user);
    r->addData("json", base::Json::write(Value::dictionary({{"syncFiles", Value::array({item})}})), "application/json");
    if (!bytes.empty()) r->addData("file", bytes, "application/octet-stream", "upload.bin");
    return send(r);
  }
  std::string download(const std::string& uri, const std::string& range = std::string()) {
    auto r = net::HttpRequest::create(server_->downloadBase() + uri);
    if (!range.empty()) r->setHeader("Range", range);
    client_->startSynchronous(r);
    status_ = r->responseStatusCode();
    return r->responseString();
  }
  // A cloud file's bytes as its owner fetches them: the API host with credentials.
  std::string content(const std::string& path, const std::string& user, const std::string& range = std::string()) {
    auto r = request("GET", path, user);
    if (!range.empty()) r->setHeader("Range", range);
    client_->startSynchronous(r);
    status_ = r->responseStatusCode();
    return r->responseString();
  }
  std::set<std::string> idsOf(const std::string& user) {
    std::set<std::string> ids;
    Value page = listing(user, "after=1");
    for (int guard = 0; guard < 10; ++guard) {
      page["syncFiles"].forEachItem([&](const Value& e) { ids.insert(e["file_id"].stringValue()); });
      if (page["all"].boolValue()) break;
      page = listing(user, "before=" + page["before"].stringValue());
    }
    return ids;
  }
  int status_ = 0;
};

TEST_F(CloudStorageServiceTest, ThousandAndTwentyEntriesComeInPagesOf500500And20WithAllOnTheLast) {
  const Value first = listing("20002", "after=1");
  ASSERT_EQ(first["syncFiles"].count(), 500u);
  EXPECT_FALSE(first["all"].boolValue());
  const Value second = listing("20002", "before=" + first["before"].stringValue());
  ASSERT_EQ(second["syncFiles"].count(), 500u);
  EXPECT_FALSE(second["all"].boolValue());
  EXPECT_NE(second["before"].stringValue(), first["before"].stringValue());
  const Value third = listing("20002", "before=" + second["before"].stringValue());
  ASSERT_EQ(third["syncFiles"].count(), 20u);
  EXPECT_TRUE(third["all"].boolValue());
  EXPECT_EQ(first["after"].stringValue(), third["after"].stringValue()) << "one mark for the whole run";

  std::set<std::string> ids;
  Value note;
  for (const Value& page : {first, second, third}) {
    page["syncFiles"].forEachItem([&](const Value& e) {
      ids.insert(e["file_id"].stringValue());
      for (const char* key : kEntryKeys) EXPECT_TRUE(e[key].isString()) << key << " of " << e["file_id"].stringValue();
      EXPECT_EQ(e["enterprise_id"].stringValue(), "1");
      EXPECT_EQ(e["user_id"].stringValue(), "20002");
      EXPECT_EQ(e["time"].stringValue().substr(e["time"].stringValue().size() - 3), "000");
      if (e["parent_id"].stringValue() == "301" && !note) note = e;
    });
  }
  EXPECT_EQ(ids.size(), 1020u) << "no entry on two pages";
  // A generated note is a private text of its owner's, its size in the meta.
  ASSERT_TRUE(note.isDictionary());
  const std::string bytes = content("/20002/file/" + note["file_id"].stringValue(), "20002");
  EXPECT_EQ(status_, 200);
  download(note["uri"].stringValue());
  EXPECT_EQ(status_, 403) << "not on the download host";
  EXPECT_EQ(static_cast<long long>(bytes.size()), base::Json::parse(note["meta_data"].stringValue())["fileSize"].longLongValue());
  EXPECT_NE(bytes.find(note["name"].stringValue()), std::string::npos);
}

TEST_F(CloudStorageServiceTest, TheSampleTreeOf20001HoldsFoldersPicturesSongsAndOtherFamilies) {
  std::map<std::string, Value> byId;
  listing("20001", "after=1")["syncFiles"].forEachItem([&](const Value& e) { byId[e["file_id"].stringValue()] = e; });
  EXPECT_EQ(byId["202"]["parent_id"].stringValue(), "201");
  EXPECT_EQ(byId["202"]["type"].stringValue(), "1");
  const Value picture = byId["221"];
  EXPECT_EQ(picture["type"].stringValue(), "3");
  const Value meta = base::Json::parse(picture["meta_data"].stringValue());
  EXPECT_EQ(meta["srcWidth"].intValue(), 572);
  EXPECT_EQ(meta["thumbnailHeight"].intValue(), 190);
  EXPECT_EQ(static_cast<long long>(download(picture["uri"].stringValue()).size()), meta["fileSize"].longLongValue());
  EXPECT_EQ(status_, 200);
  download(picture["sub_uri"].stringValue());
  EXPECT_EQ(status_, 200);
  const Value song = byId["231"];
  EXPECT_EQ(song["uri"].stringValue(), "/files/media/song.mp3");
  const Value songMeta = base::Json::parse(song["meta_data"].stringValue());
  EXPECT_EQ(songMeta["duration"].intValue(), 4);
  EXPECT_EQ(static_cast<long long>(download(song["uri"].stringValue()).size()), songMeta["fileSize"].longLongValue());
  EXPECT_GT(songMeta["fileSize"].longLongValue(), 0);
  download(byId["241"]["sub_uri"].stringValue());
  EXPECT_EQ(status_, 200) << "a video's still frame";
  EXPECT_EQ(byId["261"]["enterprise_id"].stringValue(), "2");
  download(byId["211"]["uri"].stringValue());
  EXPECT_EQ(status_, 200) << "the sample documents are real files";
}

TEST_F(CloudStorageServiceTest, AnUploadShowsInTheNextAfterListingOnlyAndItsBytesAreServedWithRanges) {
  const std::string mark = listing("20001", "after=1")["after"].stringValue();
  const Value quiet = listing("20001", "after=" + mark);
  EXPECT_EQ(quiet["syncFiles"].count(), 0u);
  EXPECT_TRUE(quiet["all"].boolValue());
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
  EXPECT_EQ(answer.valueForKeyPath("syncfiles.syncFiles")[0]["file_id"], entry["file_id"]);
  for (const char* key : kEntryKeys) EXPECT_TRUE(entry[key].isString()) << key;
  EXPECT_EQ(entry["parent_id"].stringValue(), "203");
  EXPECT_EQ(entry["type"].stringValue(), "3");
  EXPECT_EQ(entry["meta_data"].stringValue(), R"({"fileSize":10})");
  EXPECT_EQ(entry["local_date"].stringValue(), "1400000123000");
  EXPECT_GT(entry["file_id"].longLongValue(), 200);

  const Value changed = listing("20001", "after=" + mark);
  ASSERT_EQ(changed["syncFiles"].count(), 1u);
  EXPECT_EQ(changed["syncFiles"][0]["file_id"], entry["file_id"]);
  EXPECT_TRUE(changed["all"].boolValue());
  EXPECT_NE(changed["after"].stringValue(), mark);
  EXPECT_EQ(listing("20001", "after=" + changed["after"].stringValue())["syncFiles"].count(), 0u);
  EXPECT_EQ(listing("20002", "after=" + mark)["syncFiles"].count(), 0u) << "another account's change";

  const std::string path = "/20001/file/" + entry["file_id"].stringValue();
  EXPECT_EQ(content(path, "20001"), "0123456789");
  EXPECT_EQ(content(path, "20001", "bytes=2-4"), "234");
  EXPECT_EQ(status_, 206);
  content(path, "20001", "bytes=20-");
  EXPECT_EQ(status_, 416);
  // Shared where the attachments of posts and messages land: on the download host.
  const Value shared = upload(Value::dictionary({{"parent_id", "2"}, {"name", "附件.jpg"}, {"type", 3}}), "abcdef")["syncfile"];
  EXPECT_EQ(download(shared["uri"].stringValue()), "abcdef");
  EXPECT_EQ(download(shared["sub_uri"].stringValue()), "abcdef") << "a picture's thumbnail is itself";
}

TEST_F(CloudStorageServiceTest, AnotherUsersPrivateFileIsRefusedAndNoAddressCanBeGuessed) {
  const Value mine = upload(Value::dictionary({{"parent_id", "203"}, {"name", "私人.jpg"}, {"type", 3}}), "secret bytes")["syncfile"];
  const std::string id = mine["file_id"].stringValue();
  const std::string uri = mine["uri"].stringValue();
  ASSERT_EQ(uri.rfind(CloudStorageService::kUploadPrefix, 0), 0u);
  const std::string key = uri.substr(std::string(CloudStorageService::kUploadPrefix).size());
  EXPECT_EQ(key.size(), 32u) << "a random address, not the id";
  EXPECT_EQ(key.find(id), std::string::npos);
  const struct {
    const char* what;
    std::function<std::string()> fetch;
    int status;
  } cases[] = {
      {"the owner over HTTPS", [&] { return content("/20001/file/" + id, "20001"); }, 200},
      {"another user, under the owner's id", [&] { return content("/20001/file/" + id, "20002"); }, 403},
      {"another user, under its own id", [&] { return content("/20002/file/" + id, "20002"); }, 403},
      {"anyone on the download host", [&] { return download(uri); }, 403},
      {"its thumbnail on the download host", [&] { return download(mine["sub_uri"].stringValue()); }, 403},
      {"the id as an address", [&] { return download(CloudStorageService::kUploadPrefix + id); }, 404},
      {"a folder", [&] { return content("/20001/file/201", "20001"); }, 404},
      {"an unknown id", [&] { return content("/20001/file/999999", "20001"); }, 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string body = c.fetch();
    EXPECT_EQ(status_, c.status);
    if (c.status == 200 && std::string(c.what) == "the owner over HTTPS") {
      EXPECT_EQ(body, "secret bytes");
    } else {
      EXPECT_EQ(body.find("secret"), std::string::npos) << body;
    }
  }
}

TEST_F(CloudStorageServiceTest, AMarkKeptFromAnEarlierRunStaysBelowTheChangesOfTheNextRun) {
  upload(Value::dictionary({{"name", "first.txt"}, {"type", 2}}), "1");
  const std::string kept = listing("20001", "after=1")["after"].stringValue();
  // The server starts again from the sample data; the client still holds its mark.
  client_.reset();
  server_.reset();
  demo::DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = 0;
  options.certDir = dir_ + "/certs-again";
  server_ = std::make_unique<demo::DemoServer>(options);
  ASSERT_TRUE(server_->start());
  client_ = std::make_unique<net::HttpClient>();
  client_->setExtraCaFile(server_->caCertPath());
  const Value later = upload(Value::dictionary({{"name", "second.txt"}, {"type", 2}}), "2")["syncfile"];
  const Value changed = listing("20001", "after=" + kept);
  ASSERT_EQ(changed["syncFiles"].count(), 1u);
  EXPECT_EQ(changed["syncFiles"][0]["file_id"], later["file_id"]);
}

TEST_F(CloudStorageServiceTest, AFolderIsAnUploadWithoutBytesAndTakesUploadsAndCopies) {
  const Value folder = upload(Value::dictionary(
      {{"parent_id", "201"}, {"name", "线代"}, {"type", 1}, {"meta_data", ""}, {"local_uri", "线代"}}))["syncfile"];
  EXPECT_EQ(folder["type"].stringValue(), "1");
  EXPECT_EQ(folder["parent_id"].stringValue(), "201");
  EXPECT_EQ(folder["disable"].stringValue(), "false");
  const std::string folderId = folder["file_id"].stringValue();

  const Value inside = upload(Value::dictionary({{"parent_id", folderId}, {"name", "矩阵.txt"}, {"type", 2}}), "det")["syncfile"];
  EXPECT_EQ(inside["parent_id"].stringValue(), folderId);
  EXPECT_EQ(base::Json::parse(inside["meta_data"].stringValue())["fileSize"].intValue(), 3) << "the size when no meta came";
  const Value attachment = upload(Value::dictionary({{"name", "附件.jpg"}, {"type", 3}}), "pic")["syncfile"];
  EXPECT_EQ(attachment["parent_id"].stringValue(), "2") << "attachments land in the outbox";

  const Value copied = sendJson("POST", "/20001/file/copy/to/" + folderId,
                                Value::dictionary({{"file_id", "221"}, {"user_id", "20001"}, {"type", "3"}, {"enterprise_id", "1"}}));
  EXPECT_EQ(copied["status"].stringValue(), "0");
  const Value copy = copied["syncfile"];
  EXPECT_EQ(copy["parent_id"].stringValue(), folderId);
  EXPECT_NE(copy["file_id"].stringValue(), "221");
  EXPECT_EQ(copy["uri"].stringValue(), "/files/f1.jpg") << "the copy shares the bytes";
  EXPECT_EQ(copied.valueForKeyPath("syncfiles.syncFiles")[0]["file_id"], copy["file_id"]);

  const std::set<std::string> ids = idsOf("20001");
  for (const Value& e : {folder, inside, attachment, copy}) EXPECT_TRUE(ids.count(e["file_id"].stringValue())) << e["name"].stringValue();
}

TEST_F(CloudStorageServiceTest, WritesIntoOrFromWhatIsNotTheUsersAreRefused) {
  const Value copyOf221 = Value::dictionary({{"file_id", "221"}, {"user_id", "20001"}, {"type", "3"}, {"enterprise_id", "1"}});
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
  const std::set<std::string> ids = idsOf("20001");
  EXPECT_TRUE(ids.count("214")) << "a refused delete removes nothing";
  EXPECT_TRUE(idsOf("20002").count("311"));
}

TEST_F(CloudStorageServiceTest, ADeleteTakesAFolderWithEverythingInItAndSkipsUnknownIds) {
  const Value copy = sendJson("POST", "/20001/file/copy/to/202",
                              Value::dictionary({{"file_id", "225"}, {"user_id", "20001"}, {"type", "3"}, {"enterprise_id", "1"}}))["syncfile"];
  const Value answer = sendJson("PUT", "/20001/file/delete",
                                Value::dictionary({{"idList", Value::array({Value::dictionary({{"server", "201"}, {"relative", Value::null()}}),
                                                                            Value::dictionary({{"server", "999999"}}),
                                                                            Value::dictionary({{"server", "232"}})})},
                                                   {"after", Value::null()}}));
  EXPECT_EQ(answer["status"].stringValue(), "0");
  const std::set<std::string> ids = idsOf("20001");
  const std::vector<std::string> gone{"201", "202", "211", "212", "213", "232", copy["file_id"].stringValue()};
  for (const auto& id : gone) EXPECT_FALSE(ids.count(id)) << id;
  for (const char* kept : {"203", "214", "221", "225", "231"}) EXPECT_TRUE(ids.count(kept)) << kept;
  download("/files/f1.jpg");
  EXPECT_EQ(status_, 200);
}

}  // namespace
}  // namespace cloud_storage_service_test
