// The person row of the friend-finding lists: what a recommendation dictionary or a student
// record shows, that every fill starts from a blank row (reuse), that a late avatar of an
// earlier person never lands on the row, and a render of three rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/ImageDownloader.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/FindFriend/Views/PersonInfoCell.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/PictureHost.h"

namespace person_cell_test {
namespace {

using base::Value;
using controls_test::probe;

using picture_host::pngOf;

// Each test gets one row 320 wide inside the test window and a local picture server that holds a
// 40x40 red PNG. The download host setting points at that server, so avatars can be given as bare
// paths.
class PersonCellTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    red_ = pngOf(gfx::Color::fromRGB255(220, 30, 30), 40, 40);
    server_ = std::make_unique<picture_host::PictureHost>(47300, 47399);
    server_->serve("/red", red_, "image/png");
    ASSERT_TRUE(server_->started());
    base::Settings::set("download_host", Value(server_->baseUrl()));
    // The downloader is shared by the whole process, so an address that failed in an earlier test
    // could otherwise be remembered here.
    net::ImageDownloader::shared().forgetFailedUrls();
    cell_ = base::make<PersonInfoCell>(ui::TableViewCellStyle::Default, "PairedFieldCell");
    cell_->setFrame(gfx::Rect(0, 0, 320, PersonInfoCell::kRowHeight));
    window_->addSubview(cell_);
  }
  void TearDown() override {
    // The order matters: the fixture lets go of the row and pending work drains while the server
    // still answers and the host setting still holds. Only then are both taken away.
    cell_.reset();
    env_.runUntilIdle();
    server_->stop();
    base::Settings::reset();
    ControlsTest::TearDown();
  }
  // A path of this test alone: the process-wide image cache never answers from another test.
  static std::string path(const std::string& name) {
    // In the avatar test, for example, "red.png" becomes
    // "/TheAvatarBelongsToThePersonShown/red.png". A test that needs two separate loads must still
    // use two names.
    return "/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/" + name;
  }
  // This compares pointers, not pixels, so it relies on Image::named() returning the same object
  // whenever it is asked for the same name.
  bool showsPlaceholder() const { return cell_->headImage()->image() == gfx::Image::named("defaultAvatar"); }

  std::string red_;
  std::unique_ptr<picture_host::PictureHost> server_;
  std::shared_ptr<PersonInfoCell> cell_;
};

// The school is not a field of the record but sits in the JSON text of pdata, here as the first
// entry of "sdatas". The argument is pasted in without escaping, so it must hold no quotes or
// backslashes. The avatar is left unset.
std::shared_ptr<DMStudent> studentOf(const char* id, const char* name, const char* school) {
  auto student = std::make_shared<DMStudent>();
  student->user_id = id;
  student->name = name;
  student->pdata = std::string(R"({"sdatas":[{"school_name":")") + school + R"("}]})";
  return student;
}

TEST_F(PersonCellTest, EachFillShowsItsInputAloneOnTheReusedRow) {
  struct Case {
    const char* name;
    Value info;
    const char* shownName;
    const char* detail;
    const char* count;      // nullptr: the count is hidden
    const char* badge;      // "": the badge shows no picture; nullptr: the badge is hidden
    // True when the waiting label takes the place of the add button; the two are never expected
    // together.
    bool waiting;
  };
  // The order is part of the test, since all cases run on one row. The last one expects exactly
  // what the student record before it left behind. The detail is province, a space, then school,
  // so with both missing a single space remains; type 1 puts "通讯录" where the province would be,
  // and a student record shows its school alone. Type and waitConfirm are given both as native
  // values and as text.
  const Case cases[] = {
      {"common friends, 99",
       Value::dictionary({{"id", "20002"}, {"name", "林晓雨"}, {"type", 2}, {"count", 99},
                          {"province", "浙江"}, {"school_name", "演示大学"}, {"waitConfirm", true}}),
       "林晓雨", "浙江 演示大学", "99共同好友", nullptr, true},
      {"common friends, 100 or more",
       Value::dictionary({{"id", "20003"}, {"name", "周一鸣"}, {"type", "2"}, {"count", 150}}),
       "周一鸣", " ", "99+共同好友", nullptr, false},
      {"an address-book contact without a name",
       Value::dictionary({{"id", "20004"}, {"type", 1}, {"province", "浙江"}, {"school_name", "演示大学"}}),
       "", "通讯录 演示大学", nullptr, "", false},
      {"college, type as text", Value::dictionary({{"id", "1"}, {"name", "A"}, {"type", "3"}, {"province", "江苏"}, {"school_name", "海大"}}),
       "A", "江苏 海大", nullptr, "find_friend_recommon_college", false},
      {"department", Value::dictionary({{"id", "2"}, {"name", "B"}, {"type", 4}, {"waitConfirm", false}}), "B", " ", nullptr,
       "find_friend_recommon_department", false},
      {"city", Value::dictionary({{"id", "3"}, {"name", "C"}, {"type", 5}, {"waitConfirm", "1"}}), "C", " ", nullptr,
       "find_friend_recommon_city", true},
      {"type 6", Value::dictionary({{"id", "4"}, {"name", "D"}, {"type", 6}}), "D", " ", nullptr, "", false},
      {"no type, null name and province",
       Value::dictionary({{"name", Value::null()}, {"province", Value::null()}, {"school_name", "演示大学"}}), "",
       " 演示大学", nullptr, "", false},
      {"a student record after a dictionary", Value(std::static_pointer_cast<base::Object>(studentOf("20009", "王五", "演示大学"))), "王五", "演示大学",
       nullptr, nullptr, false},
      {"neither kind leaves the row as it was", Value("20010"), "王五", "演示大学", nullptr, nullptr, false},
  };
  // The tag is set on the row before the button is first asked for, and the button is expected to
  // carry the same number.
  cell_->setTag(7);
  const auto& button = cell_->functionBtn();
  EXPECT_EQ(7, button->tag());
  EXPECT_EQ(gfx::Rect(225, 15, 55, 30), button->frame());
  EXPECT_EQ(gfx::Image::named("find_friend_add"), button->backgroundImageForState(ui::kControlStateNormal));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cell_->setPersonInfoWith(c.info);
    EXPECT_EQ(c.shownName, cell_->nameLabel()->textLabel()->text());
    EXPECT_EQ(c.detail, cell_->school()->text());
    EXPECT_EQ(c.count == nullptr, cell_->commonCountLabel()->isHidden());
    if (c.count) {
      EXPECT_EQ(c.count, cell_->commonCountLabel()->text());
    }
    EXPECT_EQ(c.badge == nullptr, cell_->cityImage()->isHidden());
    if (c.badge) {
      // An empty badge name means the image view is visible but holds no image, which differs from
      // a hidden view. Types 1 and 6 and a missing type end up that way.
      EXPECT_EQ(*c.badge ? gfx::Image::named(c.badge) : nullptr, cell_->cityImage()->image());
    }
    EXPECT_EQ(!c.waiting, cell_->waitConfirmLabel()->isHidden());
    EXPECT_EQ(c.waiting, button->isHidden());
    // None of these inputs carries an avatar, so the default picture must show after every fill.
    EXPECT_TRUE(showsPlaceholder());
  }
}

TEST_F(PersonCellTest, TheAvatarBelongsToThePersonShown) {
  struct Case {
    const char* name;
    Value info;
    bool loads;
  };
  // Cases that load are followed by cases that don't, so a picture left over from the previous
  // person would be noticed. It also means the third case starts from the placeholder, and its
  // wait can't be satisfied by an old picture.
  const Case cases[] = {
      {"a dictionary's avatar", Value::dictionary({{"id", "1"}, {"name", "A"}, {"avatar", path("red.png")}}), true},
      {"a null avatar", Value::dictionary({{"id", "2"}, {"name", "B"}, {"avatar", Value::null()}}), false},
      {"a student's avatar", Value(std::static_pointer_cast<base::Object>(studentOf("3", "C", "海大"))), true},
      {"an empty avatar", Value::dictionary({{"id", "4"}, {"name", "D"}, {"avatar", ""}}), false},
      {"a dictionary without an avatar", Value::dictionary({{"id", "5"}, {"name", "E"}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is shared, so it can be changed through the const case. Its file name differs
    // from the first case's; with the same name the image cache could answer instead of a new
    // load.
    if (auto student = c.info.objectAs<DMStudent>()) student->avatar = path("red-student.png");
    cell_->setPersonInfoWith(c.info);
    if (c.loads) {
      ASSERT_TRUE(env_.runUntil([&] { return !showsPlaceholder(); }));
      // 40x40 is the size of the PNG made in SetUp, which shows that the served picture arrived.
      EXPECT_EQ(gfx::Size(40, 40), cell_->headImage()->image()->size());
    } else {
      // Whatever is still pending must land before the check, or a picture arriving a moment later
      // would go unseen.
      env_.runUntilIdle();
      EXPECT_TRUE(showsPlaceholder()) << "never the previous person's picture";
    }
  }

  // The first person's picture is still on its way when the row is filled with another.
  const std::string slow = path("slow.png");
  // The server takes this request but keeps the body back until the test appends it, so the test
  // decides when the picture arrives.
  auto stream = server_->holdBack(slow, red_.size(), "image/png");
  cell_->setPersonInfoWith(Value::dictionary({{"id", "6"}, {"name", "F"}, {"avatar", slow}}));
  // Waiting for the hit proves that the request is out before the row is refilled. Without it the
  // second fill might come first, and no late picture would exist.
  ASSERT_TRUE(env_.runUntil([&] { return server_->hits(slow) == 1; }));
  cell_->setPersonInfoWith(Value::dictionary({{"id", "7"}, {"name", "G"}}));
  stream->append(red_);
  stream->finish();
  // Success here means that nothing changes, so there is no condition to wait for; time is moved
  // on instead to give the late picture its chance to land.
  env_.fastForwardBy(2);
  EXPECT_TRUE(showsPlaceholder()) << "the late picture of F is dropped";
  EXPECT_EQ("G", cell_->nameLabel()->textLabel()->text());
}

TEST_F(PersonCellTest, RendersRows) {
  cell_->removeFromSuperview();
  // The rows cover three looks: a common-friend count with the add button, a badge with the
  // waiting label, and an address-book contact with the button but no badge picture.
  const Value rows[] = {
      Value::dictionary({{"id", "20002"}, {"name", "林晓雨"}, {"type", 2}, {"count", 12}, {"province", "浙江"},
                         {"school_name", "演示大学"}}),
      Value::dictionary({{"id", "20003"}, {"name", "周一鸣"}, {"type", 3}, {"province", "江苏"},
                         {"school_name", "海大"}, {"waitConfirm", true}}),
      Value::dictionary({{"id", "20004"}, {"name", "陈思"}, {"type", 1}, {"school_name", "演示大学"}}),
  };
  auto list = ui::View::create(gfx::Rect(0, 0, 320, 3 * PersonInfoCell::kRowHeight));
  list->setBackgroundColor(gfx::Color::white());
  window_->addSubview(list);
  std::shared_ptr<PersonInfoCell> cells[3];
  for (int i = 0; i < 3; ++i) {
    cells[i] = base::make<PersonInfoCell>(ui::TableViewCellStyle::Default, "PairedFieldCell");
    cells[i]->setFrame(gfx::Rect(0, i * PersonInfoCell::kRowHeight, 320, PersonInfoCell::kRowHeight));
    cells[i]->functionBtn();
    cells[i]->setPersonInfoWith(rows[i]);
    list->addSubview(cells[i]);
  }
  list->layoutIfNeeded();
  auto image = controls_test::render(*list, "person-cell");
  ASSERT_TRUE(image);
  // Takes coordinates relative to a row and shifts them down by the rows above, so at(1, 147, 16)
  // probes 16 points below the top of the second row.
  auto at = [&](int row, double x, double y) { return probe(*image, x, row * PersonInfoCell::kRowHeight + y); };
  EXPECT_TRUE(at(0, 10.2, 30).near(220, 220, 220, 30)) << "the avatar's grey frame " << at(0, 10.2, 30);
  // The add button: a teal disc (with a white icon) around (240, 22) of its row.
  auto addButton = [&](int row) {
    return controls_test::hasInk(*image, gfx::Rect(228, row * PersonInfoCell::kRowHeight + 10, 24, 24), 0x1f, 0xb5, 0xc9, 30);
  };
  EXPECT_TRUE(addButton(0)) << "the add button";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(145, 8, 75, 18), 149, 149, 149, 30)) << "the common count";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(60, 8, 80, 20), 138, 138, 138, 30)) << "the name";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(60, 30, 150, 26), 149, 149, 149, 30)) << "the detail";
  EXPECT_FALSE(addButton(1)) << "no add button while waiting";
  // This rectangle is in list coordinates: with rows 60 high, y 75 is 15 points into the second
  // row, the place where the add button would be.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(225, 75, 65, 30), 149, 149, 149, 30)) << "等待验证";
  EXPECT_TRUE(at(1, 147, 16).near(0x4b, 0x75, 0xb2, 30)) << "the college badge " << at(1, 147, 16);
  EXPECT_TRUE(addButton(2)) << "the add button";
  EXPECT_TRUE(at(2, 150, 16).near(255, 255, 255)) << "an address-book contact has no badge picture";
  EXPECT_TRUE(at(0, 100, 59.8).near(0xd6, 0xd6, 0xd6, 40)) << "the separator " << at(0, 100, 59.8);
}

}  // namespace
}  // namespace person_cell_test
