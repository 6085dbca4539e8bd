// The built-in letter papers copied off the main thread: a reader never sees a folder
// half-filled, and every app folder gets its own copy.
#include "Toolkit/BundledLetterPapers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/DataModel/DMLetterPager.h"

namespace bundled_letter_papers_test {
namespace {

using base::FileUtil;

// Every paper's folder holds its three pictures, each a whole copy of the bundle's (but for
// `edited`, a picture changed on disk).
void expectEveryPaperComplete(const std::string& caches, const std::string& edited = "") {
  for (int n = 0; n < BundledLetterPapers::kCount; ++n) {
    SCOPED_TRACE(n);
    const std::string folder = base::format("%@/LetterPager/default%d", caches, n);
    auto files = FileUtil::contentsOfDirectory(folder);
    ASSERT_EQ(files.size(), 3u);
    for (const auto& file : files) {
      if (folder + "/" + file == edited) continue;
      auto source = base::Bundle::pathForResource(file, "");
      ASSERT_TRUE(source) << file;
      EXPECT_EQ(FileUtil::readFile(folder + "/" + file), FileUtil::readFile(*source)) << file;
    }
  }
}

TEST(BundledLetterPapers, AReaderRightAfterTheStartSeesEveryPaperWhole) {
  base::test::TaskEnvironment env;
  BundledLetterPapers::copyInBackground();
  // No waiting for the worker: the reader itself waits for the copy in flight.
  auto paper = base::make<DMLetterPager>();
  paper->name = "default4";
  EXPECT_EQ(paper->getBgImage(), "default4_bg@2x.png");
  EXPECT_EQ(paper->getCellImage(), "default4_cell_1@2x.png");
  expectEveryPaperComplete(base::AppFolders::caches());
  env.runUntilIdle();
}

TEST(BundledLetterPapers, EachAppFolderGetsItsOwnCopyAndAnEditedPictureIsKept) {
  base::test::TaskEnvironment env;
  const std::string caches = base::AppFolders::caches();
  BundledLetterPapers::waitForCopy();  // none started: nothing to wait for, nothing copied
  EXPECT_FALSE(FileUtil::exists(caches + "/LetterPager"));
  BundledLetterPapers::copyInBackground();
  env.runUntilIdle();
  expectEveryPaperComplete(caches);
  const std::string edited = caches + "/LetterPager/default0/default0_bg@2x.png";
  ASSERT_TRUE(FileUtil::writeFile(edited, "edited"));

  // The app folder switches while a copy is in flight: it fills the folder it started for,
  // and the new app folder gets its own.
  BundledLetterPapers::copyInBackground();
  const std::string other = env.appRoot() + "/other-root";
  base::AppFolders::setRoot(other);
  BundledLetterPapers::copyInBackground();
  BundledLetterPapers::waitForCopy();
  expectEveryPaperComplete(other + "/Library/Caches");
  base::AppFolders::setRoot(env.appRoot());
  BundledLetterPapers::waitForCopy();
  expectEveryPaperComplete(caches, edited);
  EXPECT_EQ(FileUtil::readText(edited).value_or(""), "edited") << "a copy never replaces a picture";
  env.runUntilIdle();
}

}  // namespace
}  // namespace bundled_letter_papers_test
