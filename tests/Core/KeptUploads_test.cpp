// What a user uploads for the profile (a voice introduction, a space cover, an avatar) is named
// by the kept profile and must still answer from the download host after the demo restarts on
// its state file; a new upload then gets a new address, and nothing outside the folder is read.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/FileUtil.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/KeptUploads.h"

namespace kept_uploads_test {
namespace {

using base::Value;

class KeptUploadsTest : public testsupport::DemoServiceTest {
 protected:
  void start() { startServer(dir_ + "/demo-server.db"); }
  // A multipart PUT by 20001 whose parts are (name, file name, bytes).
  Value put(const std::string& path, std::initializer_list<net::MultipartPart> parts) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod("PUT");
    r->setCredentials("20001", "demo-apple-11");
    for (const auto& part : parts) r->addPart(part);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << path;
    return base::Json::parse(r->responseString());
  }
  // The download host's bytes at `address` ("" when it does not answer 200).
  std::string download(const std::string& address) {
    auto r = net::HttpRequest::create(server_->downloadBase() + address);
    client_->startSynchronous(r);
    return r->responseStatusCode() == 200 ? r->responseString() : "";
  }
  Value profile() { return call("GET", "20001", "/20001/campus/student?user_id=20001")["student"]; }
};

TEST_F(KeptUploadsTest, TheProfilesPicturesAndClipAnswerAfterARestart) {
  start();
  const std::string clip = std::string("#!AMR\n") + std::string(64, '\x3c');
  const std::string cover = std::string("\xff\xd8\xff\xe0", 4) + "cover-bytes";
  const std::string avatar = std::string("\xff\xd8\xff\xe0", 4) + "avatar-bytes";
  const Value voiced = put("/20001/campus/student/audio", {{"file", "intro.amr", "audio/amr", clip, ""}});
  const Value covered = put("/20001/campus/student/cover", {{"file", "cover.jpg", "image/jpeg", cover, ""}});
  const Value pictured = put("/20001/campus/student",
                             {{"json", "", "", R"({"name":"演示同学甲"})", ""}, {"file", "a.jpg", "image/jpeg", avatar, ""}});
  const std::string clipUrl = voiced["student"]["audio_url"].stringValue();
  const std::string coverUrl = covered["student"]["coverUrl"].stringValue();
  const std::string avatarUrl = pictured["student"]["avatar"].stringValue();
  ASSERT_FALSE(clipUrl.empty());
  ASSERT_FALSE(coverUrl.empty());
  ASSERT_FALSE(avatarUrl.empty());

  start();
  const Value kept = profile();
  EXPECT_EQ(kept["audio_url"].stringValue(), clipUrl) << "the voice introduction stays on the profile";
  EXPECT_EQ(kept["coverUrl"].stringValue(), coverUrl);
  EXPECT_EQ(kept["avatar"].stringValue(), avatarUrl);
  EXPECT_EQ(download(clipUrl), clip);
  EXPECT_EQ(download(coverUrl), cover);
  EXPECT_EQ(download(avatarUrl), avatar);

  // A later upload never takes an earlier run's address.
  const Value again = put("/20001/campus/student/audio", {{"file", "intro.amr", "audio/amr", clip + "2", ""}});
  const std::string second = again["student"]["audio_url"].stringValue();
  EXPECT_NE(second, clipUrl);
  EXPECT_EQ(download(clipUrl), clip);
  EXPECT_EQ(download(second), clip + "2");
}

TEST_F(KeptUploadsTest, OnlyPlainNamesUnderThePrefixAreRead) {
  const std::string folder = dir_ + "/kept";
  demo::KeptUploads uploads("/files/voice/");
  uploads.keepIn(folder);
  ASSERT_TRUE(base::FileUtil::writeFile(dir_ + "/secret.txt", "secret"));
  const std::string address = uploads.add("20001", "amr", "clip");
  ASSERT_EQ(address, "/files/voice/20001_1.amr");
  demo::KeptUploads later("/files/voice/");
  later.keepIn(folder);
  EXPECT_EQ(later.bytes(address).value_or(""), "clip") << "read back from the folder";
  for (const char* hostile : {"/files/voice/../secret.txt", "/files/voice/", "/files/voice/a/../../secret.txt",
                              "/files/other/20001_1.amr", "/files/voice/..", "/files/voice/20001_9.amr"}) {
    SCOPED_TRACE(hostile);
    EXPECT_FALSE(later.bytes(hostile).has_value());
  }
  EXPECT_EQ(later.add("20002", "amr", "x"), "/files/voice/20002_2.amr") << "numbering continues after the kept one";
}

}  // namespace
}  // namespace kept_uploads_test
