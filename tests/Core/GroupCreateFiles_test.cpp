// Which cover and logo files a group's create job carries: a picture this run's picker made in
// the image folder and a cover that comes with the app go out; a server's download path, a file
// of the image folder the picker never handed over, and a file outside it are never read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/PersistentDirectory.h"
#include "tests/Core/OutboxTestSupport.h"

namespace group_create_files_test {
namespace {

using base::Value;

class GroupCreateFilesTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp(/*startOutbox=*/false);
  }
  // A file in the picker's folder; noted as this run's pick when `picked`.
  std::string imageFolderFile(const std::string& name, bool picked) {
    const std::string folder = PersistentDirectory::persistentDirectoryPath("image");
    EXPECT_FALSE(folder.empty());
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name;
    EXPECT_TRUE(base::FileUtil::writeFile(path, "PICTURE-" + name));
    if (picked) MyGroupHandler::notePickedPicture(path);
    return path;
  }
  // The create job queued for `group`: its file path and its body.
  std::pair<std::string, Value> queue(const std::shared_ptr<DMGroup>& group) {
    base::make<MyGroupHandler>()->handleCommonResource(Value(group), kTaskMsgCreateGroup);
    env_.runUntilIdle();
    const Value jobs = runner_->jobDao()->searchJobsOfTask(group->groupId);
    EXPECT_EQ(jobs.count(), 1u);
    if (jobs.count() == 0) return {};
    return {jobs[0]["_job_file_path"].stringValue(), base::Json::parse(jobs[0]["_job_json"].stringValue())};
  }
};

TEST_F(GroupCreateFilesTest, OnlyPickedPicturesAndBundledCoversAreAttached) {
  const auto bundled = base::Bundle::pathForResource("my_group_select_wallpage_02@2x", "png");
  ASSERT_TRUE(bundled) << "the app's covers are found";
  const std::string picked = imageFolderFile("cover-picked.png", true);
  const std::string unpicked = imageFolderFile("cover-older.png", false);
  const std::string outside = writeFile("elsewhere.png", "OUTSIDE");
  const std::string logo = imageFolderFile("logo-picked.png", true);
  struct Case {
    const char* what;
    std::string cover;
    bool attached;
  } cases[] = {
      {"a bundled cover", *bundled, true},
      {"this run's picked photo", picked, true},
      {"a picture of the folder not picked in this run", unpicked, false},
      {"a file outside the picker's folder", outside, false},
      {"a server's download path", "/files/group/cover/7001.jpg", false},
      {"no cover", "", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto group = base::make<DMGroup>();
    group->groupId = "local-" + std::to_string(++n);
    group->name = "摄影社";
    group->verify = 1;
    group->isFakeGroup = true;
    group->cover = c.cover;
    group->logo = n % 2 ? logo : std::string("/files/group/logo/1.png");
    const auto [file, body] = queue(group);
    EXPECT_EQ(file, c.attached ? c.cover : std::string());
    EXPECT_EQ(body["cover"], Value("[%fd]"));
    EXPECT_EQ(body["file"].isPresent(), n % 2 == 1) << "only the picked logo is read into the body";
    EXPECT_EQ(group->cover, c.cover) << "the record keeps its values";
  }
}

}  // namespace
}  // namespace group_create_files_test
