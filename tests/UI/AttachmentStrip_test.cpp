// The composer's attachment strip and its paged wrapper: cell geometry, kind icons, visibility
// with the owner's calls, the preview notification, the wrapper's pages and add cell, and a
// render of both.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/ScrollView.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Views/CustomPageControl.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/PageScanAndAddView.h"
#include "UI/Common/Views/PageScanAndAddViewDelgate.h"
#include "UI/Common/Views/PreviewThumbItem.h"
#include "UI/Common/Views/PreviewThumbToolBar.h"
#include "UI/Common/Views/PreviewThumbToolBarDelegate.h"
#include "tests/UI/ControlsTestSupport.h"

namespace attachment_strip_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using controls_test::swatch;
using Strings = std::vector<std::string>;

// One object serves as delegate of both the plain strip and the paged wrapper. Each callback
// appends its own word to calls, so a test can compare the order and the number of callbacks in
// one expectation.
class Owner : public PreviewThumbToolBarDelegate, public PageScanAndAddViewDelgate {
 public:
  void cleanThumbListener() override { calls.push_back("empty"); }
  void showCallBack() override { calls.push_back("shown"); }
  void openCameral() override { calls.push_back("add"); }
  Strings calls;
};

base::Value file(int type, const std::string& url) { return FileData::create(type, url); }

// The swatch is 36 by 36, the size of a cell in a strip 40 points high.
std::shared_ptr<gfx::Image> red() { return swatch(36, 36, gfx::Color::fromRGB255(200, 40, 40)); }

// Holds a strip that is already in the window with its delegate set, and collects the userInfo of
// each preview notification, so a test only adds cells, taps and reads owner_->calls or previews_.
class AttachmentStripTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    strip_ = PreviewThumbToolBar::create(gfx::Rect(0, 100, 320, 40));
    // The strip starts invisible, so an alpha of 1 later on can only come from adding a cell.
    strip_->setAlpha(0);
    strip_->setDelegate(owner_);
    window_->addSubview(strip_);
    // The observer captures this and writes to previews_, so its token is kept in token_ and
    // dropped before the fixture goes.
    token_ = base::NotificationCenter::defaultCenter().addObserver(
        {}, PreviewThumbToolBar::kPreviewNotification, nullptr,
        [this](const base::Notification& n) { previews_.push_back(n.userInfo); });
  }
  void TearDown() override {
    token_.reset();
    ControlsTest::TearDown();
  }
  // A failed ASSERT_TRUE returns from this helper only; the calling test goes on and fails at its
  // own checks of previews_.
  void tapCell(const PreviewThumbItem& item) { ASSERT_TRUE(driver_->tap(*item.imgView())); }

  std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
  std::shared_ptr<PreviewThumbToolBar> strip_;
  base::NotificationCenter::ObserverToken token_;
  std::vector<base::Value> previews_;
};

// A cell is the strip's height less 2 points above and below: 40 - 4 = 36. Cells start at x 2 and
// follow each other at 36 + 5 = 41 points, hence 2, 43 and 84. The content width is the number of
// cells times that step, 4 * 41 = 164.
TEST_F(AttachmentStripTest, CellsOfAFortyPointStripAndTheirPictures) {
  // Nothing writes this file, so the third cell has an image record whose picture can't be loaded.
  const std::string missing = base::AppFolders::tmp() + "/missing.jpg";
  strip_->addThumbItemWiththumbImg(red(), file(FileData::kImage, "/p/a.jpg"));
  strip_->addThumbItemWiththumbImg(red(), file(FileData::kMusic, "/p/b.mp3"));
  strip_->addThumbItemWithPath(missing, file(FileData::kImage, missing));
  strip_->addThumbItemWiththumbImg(red(), file(FileData::kOtherFile, "/p/c.doc"));
  EXPECT_EQ(1, strip_->alpha());
  EXPECT_EQ(36, strip_->itemW());
  const auto& cells = strip_->thumbItemArr();
  ASSERT_EQ(4u, cells.size());
  EXPECT_EQ(gfx::Rect(2, 2, 36, 36), cells[0]->frame());
  EXPECT_EQ(43, cells[1]->frame().minX());
  EXPECT_EQ(84, cells[2]->frame().minX());
  EXPECT_EQ(gfx::Size(4 * 41, 36), strip_->scrollView()->contentSize());
  // The default delete button overhangs the picture's top right corner.
  EXPECT_EQ(gfx::Rect(0, 5, 31, 31), cells[0]->imgView()->frame());
  // The button sits flush with the cell's right edge, 36 - 20 = 16. The picture is 31 points wide
  // and starts 5 points down, so the button reaches 5 points beyond it to the right and above.
  EXPECT_EQ(gfx::Rect(16, 0, 20, 20), cells[0]->deleteBtn()->frame());

  struct Case {
    std::size_t cell;
    std::shared_ptr<gfx::Image> shown;
  };
  // The kind decides before the picture does: the music and document cells were given the red
  // swatch and still show their icons. Cell 2 is an image by kind but falls back to the file icon
  // because its path holds nothing.
  const Case cases[] = {
      {0, nullptr},  // the picture given
      {1, gfx::Image::named("default_music")},
      {2, gfx::Image::named("default_file")},
      {3, gfx::Image::named("default_file")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const auto shown = cells[c.cell]->imgView()->image();
    if (c.shown) {
      // Shared pointers compare by address, so this relies on Image::named returning the same
      // object for a name each time.
      EXPECT_EQ(c.shown, shown);
    } else {
      EXPECT_EQ(cells[0]->thumbImg(), shown);
      EXPECT_NE(gfx::Image::named("default_file"), shown);
    }
  }
  // The records come back in cell order, so index 1 is the music file added second.
  base::Value records = strip_->getAllDataWithArr(base::Value::array());
  ASSERT_EQ(4u, records.count());
  EXPECT_EQ("/p/b.mp3", records[1].objectAs<FileData>()->fileUrl);
  EXPECT_EQ(4, strip_->getThumbnailCount());
}

// Each add reports "shown". Deleting the first of two cells reports "shown" once more, as one cell
// is left; deleting the other reports "empty" and takes the alpha back to 0.
TEST_F(AttachmentStripTest, DeletingTheLastCellHidesTheStrip) {
  strip_->addThumbItemWiththumbImg(red(), file(FileData::kImage, "/p/a.jpg"));
  strip_->addThumbItemWiththumbImg(red(), file(FileData::kVoice, "/v/x.amr"));
  EXPECT_EQ((Strings{"shown", "shown"}), owner_->calls);
  for (int i = 0; i < 2; ++i) {
    // The front cell is looked up anew on each pass, because the deletion has moved the next cell
    // into its place.
    ASSERT_TRUE(driver_->tap(*strip_->thumbItemArr().front()->deleteBtn()));
  }
  EXPECT_EQ((Strings{"shown", "shown", "shown", "empty"}), owner_->calls);
  EXPECT_EQ(0, strip_->alpha());
  EXPECT_TRUE(strip_->scrollView()->subviews().empty());
}

// The voice clip in the middle is left out, so cell 2 becomes resource 1. Tapping the clip itself
// still opens a preview, with the first file, /p/a.jpg, as the default.
TEST_F(AttachmentStripTest, APreviewListsEveryFileButVoiceClips) {
  strip_->addThumbItemWiththumbImg(red(), file(FileData::kImage, "/p/a.jpg"));
  strip_->addThumbItemWiththumbImg(red(), file(FileData::kVoice, "/v/x.amr"));
  strip_->addThumbItemWiththumbImg(red(), file(FileData::kImage, "/p/b.jpg"));
  struct Case {
    std::size_t tapped;
    const char* chosen;
  };
  for (const Case c : {Case{2, "/p/b.jpg"}, Case{1, "/p/a.jpg"}}) {
    SCOPED_TRACE(c.tapped);
    // Cleared before each tap so that the count of one belongs to this tap alone.
    previews_.clear();
    tapCell(*strip_->thumbItemArr()[c.tapped]);
    ASSERT_EQ(1u, previews_.size());
    const base::Value resources = previews_[0]["resources"];
    ASSERT_EQ(2u, resources.count());
    auto first = resources[0].objectAs<ResourceItem>();
    ASSERT_TRUE(first);
    EXPECT_EQ("/p/a.jpg", first->uri);
    EXPECT_EQ("/p/a.jpg_thumbnail", first->sub_uri);
    EXPECT_EQ(ResourceItem::kImage, first->type);
    EXPECT_EQ("/p/b.jpg", resources[1].objectAs<ResourceItem>()->uri);
    EXPECT_EQ(c.chosen, previews_[0]["default"].objectAs<ResourceItem>()->uri);
  }

  // Only voice clips: no preview.
  strip_->cleanAll();
  // With the strip emptied and one voice clip added, there is no file left to list, so the tap
  // must post nothing at all.
  strip_->addThumbItemWiththumbImg(nullptr, file(FileData::kVoice, "/v/y.amr"));
  previews_.clear();
  tapCell(*strip_->thumbItemArr()[0]);
  EXPECT_TRUE(previews_.empty());
}

// Adds a paged wrapper that has the same owner. Its add cell goes in first, and the tests then
// insert files, which land in front of it, so the add cell stays last.
class PagedStripTest : public AttachmentStripTest {
 protected:
  void SetUp() override {
    AttachmentStripTest::SetUp();
    paged_ = PageScanAndAddView::create(gfx::Rect(0, 200, 320, 200));
    paged_->setDelegate(owner_);
    // The pictures are 247 by 165 and the delete buttons 40 by 40; the cell frames and the paging
    // step checked in the tests follow from these numbers.
    paged_->configViewWitthImgW(247, 165, 40, 40);
    paged_->thumbView()->addThumbItemWithtDefautrAddImag("main_dele_pic");
    window_->addSubview(paged_);
  }
  std::shared_ptr<PageScanAndAddView> paged_;
};

// With one file there are two cells but one page and one record. The add cell starts at 2 + 247 +
// 5 = 254. Here the picture fills its cell without an overhang, so the button lies inside it at
// 247 - 40 = 207.
TEST_F(PagedStripTest, PagesLeaveOutTheAddCellWhichOpensThePicker) {
  auto thumbs = paged_->thumbView();
  thumbs->insertThumbItemWiththumbImg(red(), file(FileData::kImage, "/p/a.jpg"));
  EXPECT_EQ(1, paged_->pageControl()->numberOfPages());
  ASSERT_EQ(2u, thumbs->thumbItemArr().size());
  EXPECT_EQ(PreviewThumbItem::kAddCellType, thumbs->thumbItemArr()[1]->type());
  EXPECT_EQ(gfx::Rect(254, 2, 130, 165), thumbs->thumbItemArr()[1]->frame());
  EXPECT_TRUE(thumbs->thumbItemArr()[0]->isConfig());
  EXPECT_EQ(gfx::Rect(0, 0, 247, 165), thumbs->thumbItemArr()[0]->imgView()->frame());
  EXPECT_EQ(gfx::Rect(207, 0, 40, 40), thumbs->thumbItemArr()[0]->deleteBtn()->frame());

  base::Value records = paged_->getAllDataWithArr(base::Value::array());
  ASSERT_EQ(1u, records.count());
  EXPECT_EQ("/p/a.jpg", records[0].objectAs<FileData>()->fileUrl);

  // Forgets the calls made while the cells were added, so that only the tap is judged.
  owner_->calls.clear();
  // The add cell shows only in part: a finger on its visible left side.
  const auto& add = *thumbs->thumbItemArr()[1];
  // The add cell runs from 254 to 384 in a window 320 points wide. Its local x of 20 is 274 in the
  // window, well inside the visible part.
  driver_->tap(add.convertPointToView(gfx::Point(20, 80), window_.get()));
  EXPECT_EQ((Strings{"add"}), owner_->calls);
  EXPECT_TRUE(previews_.empty());
}

TEST_F(PagedStripTest, ThePageIsTheNearestCellStepWithinThePages) {
  auto thumbs = paged_->thumbView();
  for (const char* url : {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}) {
    thumbs->insertThumbItemWiththumbImg(red(), file(FileData::kImage, url));
  }
  ASSERT_EQ(3, paged_->pageControl()->numberOfPages());
  struct Case {
    double offset;
    int page;
  };
  // One step is a cell and its gap: 247 + 5.
  const Case cases[] = {{0, 0}, {125.9, 0}, {126, 1}, {300, 1}, {-300, 1}, {504, 2}, {5000, 2}};
  // Half a step is 126, so 125.9 stays on page 0 and 126 goes to page 1. The sign is ignored: -300
  // gives 300 / 252 = 1.19, page 1. An offset of 5000 would be far past the end and is held at 2,
  // the last of three pages.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(c.page, paged_->pageForOffset(c.offset));
  }
  thumbs->scrollView()->setContentOffset(gfx::Point(300, 0));
  // Moving the scroll view is enough to update the page control; nothing else is called in
  // between.
  EXPECT_EQ(1, paged_->pageControl()->currentPage());

  paged_->pageControl()->setCurrentPage(1);
  paged_->pageTurn(*paged_->pageControl());
  env_.fastForwardBy(1);
  // Turning to page 1 scrolls by the picture width alone, 247, without the gap. Read back, 247 /
  // 252 is 0.98, which still rounds to page 1.
  EXPECT_EQ(247, thumbs->scrollView()->contentOffset().x);

  // Without a cell width, or without pages, every offset is the first page.
  auto bare = PageScanAndAddView::create(gfx::Rect(0, 0, 320, 200));
  // This wrapper has neither sizes nor cells. The one below has a page but a cell width of 0, so
  // both ways of having nothing to divide by are covered.
  EXPECT_EQ(0, bare->pageForOffset(300));
  bare->configViewWitthImgW(0, 165, 40, 40);
  bare->thumbView()->addThumbItemWithtDefautrAddImag("main_dele_pic");
  bare->thumbView()->insertThumbItemWiththumbImg(red(), file(FileData::kImage, "/p/a.jpg"));
  EXPECT_EQ(0, bare->pageForOffset(300));
}

TEST_F(AttachmentStripTest, RendersTheStripAndThePagedWrapper) {
  strip_->setFrame(gfx::Rect(0, 0, 320, 40));
  strip_->addThumbItemWiththumbImg(red(), file(FileData::kImage, "/p/a.jpg"));
  strip_->addThumbItemWiththumbImg(nullptr, file(FileData::kMusic, "/p/b.mp3"));
  env_.runUntilIdle();  // the layout pass
  auto image = controls_test::render(*strip_, "attachment-strip");
  ASSERT_TRUE(image);
  // The two cells end at 43 + 36 = 79, so x 300 shows the strip's own ground. The next probe lies
  // in the first photo, which covers x 2 to 33 and y 7 to 38.
  EXPECT_TRUE(probe(*image, 300, 20).near(188, 222, 234)) << probe(*image, 300, 20);
  EXPECT_TRUE(probe(*image, 10, 30).near(200, 40, 40)) << probe(*image, 10, 30);
  // The delete mark over the photo's top right corner.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(20, 2, 18, 18), 0xd9, 0x53, 0x4f)) << probe(*image, 26, 3);

  auto paged = PageScanAndAddView::create(gfx::Rect(0, 0, 320, 200));
  paged->configViewWitthImgW(247, 165, 40, 40);
  paged->thumbView()->addThumbItemWithtDefautrAddImag("main_dele_pic");
  paged->thumbView()->insertThumbItemWiththumbImg(swatch(247, 165, gfx::Color::fromRGB255(40, 160, 60)),
                                                  file(FileData::kImage, "/p/a.jpg"));
  env_.runUntilIdle();
  auto pagedImage = controls_test::render(*paged, "attachment-strip-paged");
  ASSERT_TRUE(pagedImage);
  // The photo covers x 2 to 249, and the add cell starts at 254, so the two probes fall in
  // different cells.
  EXPECT_TRUE(probe(*pagedImage, 100, 100).near(40, 160, 60)) << probe(*pagedImage, 100, 100);
  EXPECT_TRUE(probe(*pagedImage, 300, 100).near(0xee, 0xf3, 0xf6)) << probe(*pagedImage, 300, 100);
}

TEST_F(AttachmentStripTest, TheComposersAddTileIsDrawnToItsCorners) {
  auto paged = PageScanAndAddView::create(gfx::Rect(0, 0, 320, 200));
  paged->configViewWitthImgW(247, 165, 40, 40);
  paged->thumbView()->addThumbItemWithtDefautrAddImag("main_add_pic");
  window_->addSubview(paged);
  env_.runUntilIdle();
  auto image = controls_test::render(*paged, "attachment-strip-add-tile");
  ASSERT_TRUE(image);
  const auto& add = *paged->thumbView()->thumbItemArr().back();
  // The tile's bounds are converted to the wrapper's coordinates because the wrapper is what gets
  // rendered.
  const gfx::Rect tile = add.imgView()->convertRectToView(add.imgView()->bounds(), paged.get());
  // The corner probes lie 6 points inside the tile's left edge, so they need that edge to be
  // within the 320 points drawn.
  ASSERT_LT(tile.minX() + 12, 320) << "the tile shows";
  // A tile fills its picture's corners (an oval would leave the strip's ground there).
  const auto ground = probe(*image, tile.minX() - 2, tile.midY());
  const auto corner = probe(*image, tile.minX() + 6, tile.minY() + 6);
  // The corner is compared with the ground sampled just left of the tile rather than with a fixed
  // colour, so the check doesn't depend on either colour's value.
  EXPECT_FALSE(corner.near(ground.r, ground.g, ground.b, 8)) << corner << " on " << ground;
  EXPECT_TRUE(probe(*image, tile.minX() + 6, tile.maxY() - 6).near(corner.r, corner.g, corner.b, 8))
      << "the bottom corner too";
}

}  // namespace
}  // namespace attachment_strip_test
