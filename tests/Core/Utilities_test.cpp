// The object queue and the small shared functions.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Platform/Base/FileUtil.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinUtilities/VXQueue.h"
#include "TabrinUtilities/VXUtilities.h"

namespace utilities_test {
namespace {

// Nil marks the empty queue: peek gives it when there is nothing to return, and push drops it, so
// a nil read here can only mean "empty".
TEST(VXQueueTest, FirstInFirstOut) {
  VXQueue queue;
  queue.poll();  // empty: nothing happens
  EXPECT_TRUE(queue.peek().isNil());
  queue.push(base::Value("A"));
  queue.push(base::Value());  // nil is ignored
  queue.push(base::Value("B"));
  queue.push(base::Value("C"));
  // Four pushes leave three entries, A, B and C; two polls then take A and B from the front.
  EXPECT_EQ(queue.length(), 3u);
  queue.poll();
  queue.poll();
  EXPECT_EQ(queue.peek().stringValue(), "C");
  EXPECT_EQ(queue.length(), 1u);
  queue.clear();
  EXPECT_EQ(queue.length(), 0u);
}

TEST(VXUtilitiesTest, FileDigests) {
  base::test::TaskEnvironment env;
  const std::string empty = env.appRoot() + "/empty.bin";
  const std::string big = env.appRoot() + "/big.bin";
  std::ofstream(empty).close();
  // 10000 bytes are two full chunks of 4096 and a last one of 1808, so a partial final read is
  // digested too.
  std::ofstream(big) << std::string(10000, 'a');  // more than two 4096-byte chunks
  struct Case {
    std::string path;
    // nullopt stands for a file that cannot be read, which must stay distinct from the valid
    // digest of an empty file.
    std::optional<std::string> md5;
  };
  const Case cases[] = {
      {empty, "d41d8cd98f00b204e9800998ecf8427e"},
      {big, "0d0c9c4db6953fee9e03f528cafd7d3e"},
      {env.appRoot() + "/missing.bin", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileMD5HashCreateWithPath(c.path, 0), c.md5);
    EXPECT_EQ(md5File(c.path), c.md5);
  }
}

TEST(VXUtilitiesTest, GeometryNamesAndIdentifiers) {
  const gfx::Rect frame(10, 20, 30, 40);
  EXPECT_EQ(VXCenterOfRect(frame), gfx::Point(25, 40));
  // Mirroring about x = 100 turns the old right edge into the new left one: 2 * 100 - (10 + 30) =
  // 160. Below, 2 * 100 - (20 + 40) = 140; the size stays.
  EXPECT_EQ(VXRectMirrorX(frame, 100), gfx::Rect(160, 20, 30, 40));
  EXPECT_EQ(VXRectMirrorY(frame, 100), gfx::Rect(10, 140, 30, 40));
  EXPECT_EQ(leftToFrameWithMargin(frame, 5), 45);
  EXPECT_EQ(leftToFrame(frame), 40);
  // Left edge less margin less width: 10 - 5 - 20 = -15, so a result off the left side is not
  // clamped.
  EXPECT_EQ(rightToFrameWithMargin(frame, 5, 20), -15);

  EXPECT_EQ(getTrackName("NewLoginController"), "Login");
  // This name cannot be derived by trimming the class name, and an unlisted class gives nullopt
  // instead of a guess.
  EXPECT_EQ(getTrackName("ItemsManagerContainer"), "ActCampusHonoraryTitle");
  EXPECT_EQ(getTrackName("AboutViewController"), "About");
  EXPECT_EQ(getTrackName("NoSuchController"), std::nullopt);

  const std::string uuid = genUUID();
  EXPECT_EQ(uuid.size(), 36u);
  EXPECT_NE(uuid, genUUID());
  EXPECT_FALSE(machineName().empty());
}

}  // namespace
}  // namespace utilities_test
