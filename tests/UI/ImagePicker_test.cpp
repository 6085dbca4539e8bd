// The photo and video picker driven as a user drives it: an existing picture edited and
// finished, a multi-pick from the album with one photo edited twice, a video from the album
// exported into 3gp, and the roads that end without a result.
#include "UI/GPUImage/DLCImagePickerController.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include "Platform/Base/StdRegex.h"
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/StillPicture.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/CollectionView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/WaitCeiling.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/GPUImage/AlbumAssetPickerController.h"
#include "UI/GPUImage/AssetThumbnailCell.h"
#include "UI/GPUImage/AssetWrapper.h"
#include "UI/GPUImage/ImageEditView.h"
#include "UI/GPUImage/ImagePreviewView.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace image_picker_test {
namespace {

using controls_test::probe;

// What reached the delegate, in order.
class Recorder : public DLCImagePickerDelegate {
 public:
  // Each callback leaves one short string here, so a test can compare the whole sequence with a
  // list. An extra, missing or misordered call then fails the comparison.
  void cancelPicker() override { events.push_back("cancel"); }
  void passSyncFile(const std::string& path, int type, float duration) override {
    // The type number goes into the text: the tests expect "file 3" for a finished photo and "file
    // 5" for an exported video. The path and the duration are pushed together, so files[i] and
    // durations[i] belong to the same call.
    events.push_back("file " + std::to_string(type));
    files.push_back(path);
    durations.push_back(duration);
  }
  void passPickedPhotoList(const std::vector<std::string>& paths) override {
    events.push_back("list");
    lists.push_back(paths);
  }
  void pickerDidFail(int type) override { events.push_back("fail " + std::to_string(type)); }
  std::vector<std::string> events;
  std::vector<std::string> files;
  std::vector<float> durations;
  std::vector<std::vector<std::string>> lists;
};

// A picture in two colours, split down the middle (left | right), as a JPEG file.
base::Bytes twoColourJpeg(int w, int h, const gfx::Color& left, const gfx::Color& right) {
  // With a scale of 1.0, w and h are pixel counts, which the size checks of the tests rely on.
  gfx::ImageContext context(gfx::Size(w, h), true, 1.0);
  context.setFillColor(left);
  context.fillRect(gfx::Rect(0, 0, w / 2.0, h));
  context.setFillColor(right);
  context.fillRect(gfx::Rect(w / 2.0, 0, w / 2.0, h));
  // JPEG is lossy, so tests that read colours back from such a file compare with thresholds or
  // tolerances, not exact values.
  return context.image()->jpegData(0.95);
}

// A file that cannot be read gives an empty string instead of failing here.
std::string bytesOf(const std::string& path) { return base::FileUtil::readFile(path).value_or(""); }

// The JPEG with an EXIF block saying how to show it (6: turned 90 degrees clockwise).
std::string withExifOrientation(const base::Bytes& jpeg, int orientation) {
  // The orientation is stored in a single byte of the block; everything else in it is constant.
  const unsigned char app1[] = {0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 0x2A, 0, 0, 0, 8,
                                0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, static_cast<unsigned char>(orientation), 0, 0,
                                0, 0, 0, 0};
  // A JPEG starts with a two-byte marker that must stay first, so the block goes in right behind
  // it and the rest of the file follows unchanged.
  std::string out(jpeg.begin(), jpeg.begin() + 2);
  // The length is given explicitly because the block contains zero bytes, at which a plain C
  // string would end.
  out.append(reinterpret_cast<const char*>(app1), sizeof app1);
  out.append(jpeg.begin() + 2, jpeg.end());
  return out;
}

// Red (high) and blue (low) of a pixel at a fraction of the picture.
std::pair<int, int> redBlue(const gfx::Image& image, double fx, double fy) {
  // The fractions must stay below 1: the product is cut down to an index, and 1.0 would give the
  // width or height itself, one past the last pixel. On a 700-pixel width 0.5 reads column 350.
  const std::uint32_t p = image.pixelAt(static_cast<int>(fx * image.pixelWidth()), static_cast<int>(fy * image.pixelHeight()));
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>(p & 0xff)};
}

// The shell's && makes the status 0 just when both programs start; their output is discarded.
bool haveFfmpeg() { return std::system("ffmpeg -version >/dev/null 2>&1 && ffprobe -version >/dev/null 2>&1") == 0; }

// Returns what the command writes to its standard output. A pipe that cannot be opened gives an
// empty string, and the exit status is not looked at, so callers must judge by the text.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

class ImagePickerTest : public framework_test::FrameworkTest {
 protected:
  // The base set-up runs first because the album folder is placed under the app root of env_. The
  // setting must name the folder before a picker opens its album.
  void SetUp() override {
    FrameworkTest::SetUp();
    album_ = env_.appRoot() + "/album";
    base::FileUtil::createDirectory(album_);
    base::Settings::set("photo_album", base::Value(album_));
    host_ = base::make<BaseTabrinController>();
    show(host_);
  }
  // Settings are set through static calls and would outlast the fixture, so both are emptied here,
  // and a leftover alert is dropped, before the base class takes its environment down.
  void TearDown() override {
    base::Settings::set("photo_album", base::Value());
    base::Settings::set(DLCImagePickerController::kCameraVideoSetting, base::Value());
    ui::AlertPresenter::resetForTesting();
    FrameworkTest::TearDown();
  }

  std::string outputFolder() const { return PersistentDirectory::persistentDirectoryPath("image"); }
  // Names are sorted because a directory listing has no order to count on. Thumbnails are files in
  // the same folder, so a photo with its thumbnail counts as two.
  std::vector<std::string> outputFiles() const {
    auto names = base::FileUtil::contentsOfDirectory(outputFolder());
    std::sort(names.begin(), names.end());
    return names;
  }
  // An album file, `age` seconds old (the album lists the newest first).
  std::string addToAlbum(const std::string& name, const std::string& bytes, double age) {
    // The age is subtracted from a fixed time, which makes the album's order independent of how
    // fast the files are written: ages 0, 10 and 20 become items 0, 1 and 2. The write is checked
    // with EXPECT because a fatal assertion cannot be used in a function that returns a value.
    const std::string path = album_ + "/" + name;
    EXPECT_TRUE(base::FileUtil::writeFile(path, bytes));
    base::FileUtil::setModificationDate(path, 1.7e9 - age);
    return path;
  }
  // Creates the picker without showing it, so that a test can still set multi-pick, ratio or
  // target size before showFromController. The delegate is the recorder of this moment; a test
  // that wants a fresh recorder must replace recorder_ first.
  std::shared_ptr<DLCImagePickerController> open(std::string_view type, const std::string& path = {}) {
    auto picker = DLCImagePickerController::create(type, path);
    picker->setDelegate(recorder_);
    return picker;
  }
  // Gives null when the picker presents nothing or something other than the album, so asserting on
  // the result also checks that the album is up.
  std::shared_ptr<AlbumAssetPickerController> album(DLCImagePickerController& picker) {
    return std::dynamic_pointer_cast<AlbumAssetPickerController>(picker.presentedViewController());
  }
  // The settling after the tap lets the tests look at the outcome on the next line. A failed
  // assertion here leaves this helper, not the test that called it.
  void tap(ui::View& view) {
    ASSERT_TRUE(driver_->tap(view));
    settle();
  }
  // The item is a position in the album's newest-first order, not the order in which the files
  // were added.
  void tapAlbumItem(AlbumAssetPickerController& album, std::size_t item) {
    auto cell = album.collectionView()->cellForItemAtIndexPath(ui::IndexPath(0, item));
    ASSERT_TRUE(cell) << item;
    tap(*cell);
  }
  // What covers the app (the picker presents through the app's root controller).
  std::shared_ptr<ui::ViewController> presented() const { return nav_->presentedViewController(); }
  // Reads the text of the one shared toast; it does not check that the toast is on screen.
  std::string toastText() { return TabrinToast::instance()->msgLabel().text(); }
  // Waits for the export's hand-over (real work on another thread).
  void waitForEvents(std::size_t count) {
    // The count is the total since the recorder was made, so a video needs 2: the early "cancel"
    // and then the file or the failure. Running into the time limit is not an error here; the
    // comparison of events that follows in the test shows it.
    env_.runUntil([&] { return recorder_->events.size() >= count; }, base::test::waitCeiling(30));
    settle();
  }

  std::string album_;
  std::shared_ptr<BaseTabrinController> host_;
  // Held by shared pointer so that tests with several cases can swap in an empty recorder for each
  // one.
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
};

TEST_F(ImagePickerTest, AnExistingPictureTurnedAndCroppedBecomesAnUprightJpegWithItsThumbnail) {
  const std::string source = env_.appRoot() + "/cover.jpg";
  // Red on the left and blue on the right make a turn visible: a clockwise quarter turn brings the
  // left side to the top.
  auto bytes = twoColourJpeg(1000, 500, gfx::Color::fromRGB255(230, 20, 20), gfx::Color::fromRGB255(20, 20, 230));
  ASSERT_TRUE(base::FileUtil::writeFile(source, std::string(bytes.begin(), bytes.end())));
  auto picker = open("existImg", source);
  // The ratio has to be set before the picker is shown, since the editor already has its fixed
  // ratio when it appears.
  picker->setWhRatio(3.0);
  ASSERT_TRUE(picker->showFromController(*host_));
  settle();
  ASSERT_EQ(picker, presented());
  auto editor = picker->editView();
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->fixedWHRatio());
  tap(*editor->rotateButton());
  // The crop is read between the two taps on purpose: a turn starts the crop over, so an earlier
  // value would be stale, and finishing closes the editor. The rectangle is in pixels of the
  // unturned picture.
  const gfx::Rect crop = editor->cropRectInPixels();
  tap(*editor->finishButton());

  // A fatal check, because front() below needs at least one file.
  ASSERT_EQ(std::vector<std::string>{"file 3"}, recorder_->events);
  EXPECT_FALSE(presented());
  const std::string path = recorder_->files.front();
  EXPECT_EQ(outputFolder(), path.substr(0, path.rfind('/')));
  // The name is a stamp of 14 digits without an extension, which is why the format is then
  // detected from the file's first bytes.
  EXPECT_TRUE(std::regex_match(path.substr(path.rfind('/') + 1), std::regex("[0-9]{14}"))) << path;
  auto jpeg = gfx::Image::fromFile(path);
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(gfx::ImageFormat::JPEG, gfx::Image::detectFormat(reinterpret_cast<const std::uint8_t*>(bytesOf(path).data()), 16));
  EXPECT_EQ(gfx::ImageOrientation::Up, jpeg->orientation());
  // One quarter turn: the crop of the unturned picture comes out turned, a band three times
  // as wide as it is high, made integral (outward) the way a crop of pixels is.
  EXPECT_EQ(std::ceil(crop.maxY()) - std::floor(crop.minY()), jpeg->pixelWidth());
  // Width and height change places with the turn. A crop at (24.04, 235.58) of 120.19 × 240.38,
  // for example, covers rows 235 to 476 and columns 24 to 145, and so comes out 241 wide and 121
  // high.
  EXPECT_EQ(std::ceil(crop.maxX()) - std::floor(crop.minX()), jpeg->pixelHeight());
  EXPECT_NEAR(3.0, static_cast<double>(jpeg->pixelWidth()) / jpeg->pixelHeight(), 0.05);
  // Upright as the user saw it: the turn put the red half above the blue one.
  const auto [topRed, topBlue] = redBlue(*jpeg, 0.5, 0.15);
  // The samples lie at 15% and 85% of the height, well away from the middle, where the two colours
  // meet and the compression mixes them.
  const auto [bottomRed, bottomBlue] = redBlue(*jpeg, 0.5, 0.85);
  EXPECT_TRUE(topRed > 180 && topBlue < 80) << topRed << "," << topBlue;
  EXPECT_TRUE(bottomBlue > 180 && bottomRed < 80) << bottomRed << "," << bottomBlue;
  EXPECT_TRUE(gfx::Image::fromFile(path + "_thumbnail"));
}

TEST_F(ImagePickerTest, TwoPhotosFinishedWithinOneSecondAreTwoFiles) {
  const std::string source = env_.appRoot() + "/p.jpg";
  auto bytes = twoColourJpeg(200, 100, gfx::Color::white(), gfx::Color::black());
  ASSERT_TRUE(base::FileUtil::writeFile(source, std::string(bytes.begin(), bytes.end())));
  // The second picker opens over the first; both finish on the same clock second.
  auto first = open("existImg", source);
  // The first picker is not finished here: its editor has to stay open underneath while the second
  // one is shown from it.
  ASSERT_TRUE(first->showFromController(*host_));
  settle();
  auto second = open("existImg", source);
  ASSERT_TRUE(second->showFromController(*first));
  settle();
  ASSERT_TRUE(first->editView() && second->editView());
  // The finish actions are called directly, with no settling between them, so the clock has no
  // chance to move on. The covered first editor could not be reached by a tap anyway. The second
  // picker finishes first and therefore owns files[0], the name without a counter.
  second->editView()->actionFinish();
  first->editView()->actionFinish();
  settle();
  ASSERT_EQ((std::vector<std::string>{"file 3", "file 3"}), recorder_->events);
  const auto& files = recorder_->files;
  EXPECT_NE(files[0], files[1]);
  // The same stamp, kept apart by a counter; both whole, each with its thumbnail.
  EXPECT_EQ(files[0] + "-1", files[1]);
  for (const auto& f : files) {
    EXPECT_TRUE(gfx::Image::fromFile(f)) << f;
    EXPECT_TRUE(gfx::Image::fromFile(f + "_thumbnail")) << f;
  }
  // Two photos and two thumbnails.
  EXPECT_EQ(4u, outputFiles().size());
}

TEST_F(ImagePickerTest, AMultiPickWithTheSecondPhotoEditedTwiceGivesCopiesAndTheLastEdit) {
  auto r = twoColourJpeg(300, 200, gfx::Color::fromRGB255(230, 20, 20), gfx::Color::fromRGB255(230, 20, 20));
  auto g = twoColourJpeg(300, 200, gfx::Color::fromRGB255(20, 200, 20), gfx::Color::fromRGB255(20, 200, 20));
  auto b = twoColourJpeg(200, 300, gfx::Color::fromRGB255(20, 20, 230), gfx::Color::fromRGB255(20, 20, 230));
  // The ages fix the grid as red, green, blue. The blue picture is the one in portrait format, so
  // that its turned edit can be told from the original.
  const std::string p0 = addToAlbum("a.jpg", std::string(r.begin(), r.end()), 0);
  const std::string p1 = addToAlbum("b.jpg", std::string(g.begin(), g.end()), 10);
  const std::string p2 = addToAlbum("c.jpg", std::string(b.begin(), b.end()), 20);

  auto picker = open("localPic");
  picker->setMultiPick(true);
  picker->setWhRatio(2.0);  // a multi-pick crops freely whatever the caller asked
  ASSERT_TRUE(picker->showFromController(*host_));
  settle();
  auto grid = album(*picker);
  ASSERT_TRUE(grid);
  ASSERT_EQ(3u, grid->assets().size());
  for (std::size_t i = 0; i < 3; ++i) tapAlbumItem(*grid, i);
  // Marking the first photo again is a second tap: it unmarks; mark it once more.
  tapAlbumItem(*grid, 0);
  // After the three taps the marks are a, b, c. Unmarking a and marking it again moves it to the
  // end, which gives b, c, a: entry 0 is the green photo, 1 the blue and 2 the red.
  tapAlbumItem(*grid, 0);
  // In a multi-pick the album stays open while photos are marked; this button ends it and brings
  // up the preview.
  tap(*grid->doneButton());
  ASSERT_FALSE(picker->presentedViewController());
  ASSERT_EQ(3u, picker->pickedAssets().size());
  auto preview = picker->previewView();
  ASSERT_TRUE(preview);
  // Photo 0 is chosen once the strip has loaded; the asset picker's order is kept (b, c, a).
  EXPECT_EQ("1 / 3", preview->titleLabel()->text());
  auto strip = preview->thumbListView();
  auto cell1 = strip->cellForItemAtIndexPath(ui::IndexPath(0, 1));
  ASSERT_TRUE(cell1);
  tap(*cell1);
  EXPECT_EQ("2 / 3", preview->titleLabel()->text());

  std::vector<std::string> edits;
  // Two rounds on the same entry: the second edit starts from an entry that already points at an
  // edited file, and must replace that file instead of piling up another.
  for (int round = 0; round < 2; ++round) {
    tap(*preview->editButton());
    auto editor = picker->editView();
    ASSERT_TRUE(editor);
    // Stays false although a ratio of 2.0 was set on the picker above.
    EXPECT_FALSE(editor->fixedWHRatio());
    EXPECT_FALSE(editor->useLibrary());
    tap(*editor->rotateButton());
    tap(*editor->finishButton());
    EXPECT_FALSE(picker->editView());
    // Finishing an edit points the picked entry at the newly written file, so its path is noted
    // after each round.
    edits.push_back(picker->pickedAssets()[1]->localPath());
  }
  // Edits inside a multi-pick stay internal; the delegate hears nothing until the preview itself
  // is finished.
  EXPECT_TRUE(recorder_->events.empty());
  // The flips between preview and editor showed black behind them, then the window's colour.
  EXPECT_EQ(gfx::Color::white(), window_->backgroundColor());
  ASSERT_NE(edits[0], edits[1]);
  // The first edit must be gone together with its thumbnail, or every repeated edit would leave
  // two stray files in the output folder.
  EXPECT_FALSE(base::FileUtil::exists(edits[0]));
  EXPECT_FALSE(base::FileUtil::exists(edits[0] + "_thumbnail"));

  // The preview as the user sees it: the strip of three (the second framed red, its thumbnail
  // the turned edit), the edit large below it.
  auto shot = controls_test::renderScreen("picker-multipick-preview");
  ASSERT_TRUE(shot);
  const double stripTop = ImageDisplayView::kTopBarHeight;
  // The second cell starts at x = 84, so 3 points in lies on the frame that marks the chosen
  // photo; the same offset in the first cell, checked next, is plain white.
  EXPECT_TRUE(probe(*shot, 84 + 3, stripTop + 40).near(255, 0, 0)) << probe(*shot, 87, stripTop + 40);
  EXPECT_TRUE(probe(*shot, 3, stripTop + 40).near(255, 255, 255)) << probe(*shot, 3, stripTop + 40);
  EXPECT_TRUE(probe(*shot, 40, stripTop + 40).near(20, 200, 20, 40)) << probe(*shot, 40, stripTop + 40);
  // Probes the middle of the second thumbnail. The wide tolerance of 40 allows for compression and
  // scaling.
  EXPECT_TRUE(probe(*shot, 84 + 42, stripTop + 40).near(20, 20, 230, 40)) << probe(*shot, 126, stripTop + 40);
  EXPECT_TRUE(probe(*shot, 160, stripTop + 80 + 150).near(20, 20, 230, 40)) << probe(*shot, 160, stripTop + 230);

  tap(*preview->finishButton());
  ASSERT_EQ(std::vector<std::string>{"list"}, recorder_->events);
  const auto& list = recorder_->lists.front();
  ASSERT_EQ(3u, list.size());
  // The edited photo is handed over under its own path and is not copied again.
  EXPECT_EQ(edits[1], list[1]);
  const std::string stamp = list[0].substr(list[0].rfind('/') + 1, 14);
  // The copies are numbered by a counter of their own, which does not advance for an edited photo:
  // the third entry ends in "_1", not "_2".
  EXPECT_EQ(outputFolder() + "/" + stamp + "_0", list[0]);
  EXPECT_EQ(outputFolder() + "/" + stamp + "_1", list[2]);
  // Unedited photos arrive byte for byte, so they have not been encoded again on the way.
  EXPECT_EQ(bytesOf(p1), bytesOf(list[0]));
  EXPECT_EQ(bytesOf(p0), bytesOf(list[2]));
  for (const auto& f : list) EXPECT_TRUE(gfx::Image::fromFile(f + "_thumbnail")) << f;
  // Nothing else is left behind: three photos and three thumbnails.
  EXPECT_EQ(6u, outputFiles().size());
  // The middle entry is the turned edit, not a copy of the blue original.
  EXPECT_NE(bytesOf(p2), bytesOf(list[1]));
}

TEST_F(ImagePickerTest, AnAlbumPhotoReachesTheEditorUprightBeforeItIsReduced) {
  // Stored 1200 x 700, red on the left; shown turned: 700 x 1200, red on top. Wider than the
  // 640-pixel screen, so it is reduced (shorter side to the screen's width) after turning.
  const auto stored = twoColourJpeg(1200, 700, gfx::Color::fromRGB255(230, 20, 20), gfx::Color::fromRGB255(20, 20, 230));
  // Age 0 makes the turned photo item 0, and age 10 makes the small one item 1; the cases below
  // refer to them by these numbers.
  addToAlbum("turned.jpg", withExifOrientation(stored, 6), 0);
  const auto small = twoColourJpeg(300, 200, gfx::Color::white(), gfx::Color::black());
  addToAlbum("small.jpg", std::string(small.begin(), small.end()), 10);
  // For item 0 the upright 700 × 1200 is scaled by 640/700, and 1200 · 640/700 is about 1097.1,
  // hence 640 × 1097. For item 1 the 300 × 200 fits a 150 × 150 target at a scale of 0.5, the
  // smaller of 150/300 and 150/200, which gives 150 × 100. An empty target leaves it at 300 × 200.
  struct Case {
    std::size_t item;
    gfx::Size target;
    gfx::Size shown;
  } cases[] = {
      {0, {}, {640, 1097}},
      {0, {100, 100}, {640, 1097}},  // larger than the screen: the target size is not used
      {1, {150, 150}, {150, 100}},   // no larger than the screen: fitted to the target
      {1, {}, {300, 200}},
  };
  for (const auto& c : cases) {
    auto picker = open("localPic");
    // Must be set before the photo is picked, because it decides the size at which the editor
    // receives the picture.
    picker->setTargetImgSize(c.target);
    ASSERT_TRUE(picker->showFromController(*host_));
    settle();
    auto grid = album(*picker);
    ASSERT_TRUE(grid);
    tapAlbumItem(*grid, c.item);
    // A single pick needs no done button: the tap on the photo closes the album at once and opens
    // the editor.
    ASSERT_FALSE(picker->presentedViewController());
    auto editor = picker->editView();
    ASSERT_TRUE(editor && editor->staticPicture());
    auto frame = editor->staticPicture()->frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(gfx::ImageOrientation::Up, frame->orientation()) << c.item;
    // One pixel of slack covers the rounding of sizes such as 1097.14.
    EXPECT_NEAR(c.shown.width, frame->pixelWidth(), 1) << c.item << " " << c.target.width;
    EXPECT_NEAR(c.shown.height, frame->pixelHeight(), 1) << c.item << " " << c.target.width;
    if (c.item == 0) {
      // The size alone would not tell a clockwise turn from one the other way, so the colours are
      // read too: red in the upper part, blue in the lower.
      EXPECT_GT(redBlue(*frame, 0.5, 0.2).first, 180);
      EXPECT_GT(redBlue(*frame, 0.5, 0.8).second, 180);
    }
    // The editor's "相册" and a cancel there come back to the same photo.
    tap(*editor->leftButton());
    ASSERT_TRUE(album(*picker));
    tap(*album(*picker)->cancelButton());
    EXPECT_FALSE(picker->presentedViewController());
    // The very same editor object must come back, not a new one made for the same photo.
    EXPECT_EQ(editor, picker->editView());
    EXPECT_TRUE(recorder_->events.empty());
    // Nothing has been changed in the editor, so going back asks no question and ends the picker
    // with a plain cancel.
    tap(*editor->backButton());
    EXPECT_EQ(std::vector<std::string>{"cancel"}, recorder_->events);
    // The recorder is shared by all four cases, and the next one expects to start without events.
    recorder_->events.clear();
  }
  // Cancelling the album of a fresh picker closes it all.
  auto picker = open("localPic");
  ASSERT_TRUE(picker->showFromController(*host_));
  settle();
  // Here no editor lies under the album to return to, unlike in the cases above, so the same
  // button ends the picker.
  tap(*album(*picker)->cancelButton());
  EXPECT_FALSE(presented());
  EXPECT_EQ(std::vector<std::string>{"cancel"}, recorder_->events);
}

TEST_F(ImagePickerTest, TheStripKeepsOneEntryPerPhotoAndItsLastPhoto) {
  for (int i = 0; i < 3; ++i) {
    auto b = twoColourJpeg(60, 40, gfx::Color::fromWhite(i / 3.0), gfx::Color::fromWhite(i / 3.0));
    // The loop index is also the age, so photo i is item i of the grid.
    addToAlbum("p" + std::to_string(i) + ".jpg", std::string(b.begin(), b.end()), i);
  }
  auto picker = open("localPic");
  picker->setMultiPick(true);
  ASSERT_TRUE(picker->showFromController(*host_));
  settle();
  // The first two photos only; the third is left for the second visit to the album.
  for (std::size_t i = 0; i < 2; ++i) tapAlbumItem(*album(*picker), i);
  tap(*album(*picker)->doneButton());
  // The preview's "相册": the first photo again and the third are picked; the first stays once.
  tap(*picker->previewView()->libraryButton());
  tapAlbumItem(*album(*picker), 0);
  tapAlbumItem(*album(*picker), 2);
  tap(*album(*picker)->doneButton());
  // Two photos from the first visit and one new one: the photo picked a second time adds no entry.
  ASSERT_EQ(3u, picker->pickedAssets().size());
  auto strip = picker->previewView()->thumbListView();
  // Looks the cell up anew at each call, since a deletion changes which photo stands at an index.
  auto cell = [&](std::size_t i) {
    return std::dynamic_pointer_cast<AssetThumbnailCell>(strip->cellForItemAtIndexPath(ui::IndexPath(0, i)));
  };
  // The last photo chosen, then deleted: the new last one is chosen.
  tap(*cell(2));
  EXPECT_EQ("3 / 3", picker->previewView()->titleLabel()->text());
  EXPECT_FALSE(cell(2)->delBtn()->isHidden());
  // The choice stood on index 2, which no longer exists after the deletion, so it has to move to
  // index 1; title and strip selection must agree on that.
  tap(*cell(2)->delBtn());
  ASSERT_EQ(2u, picker->pickedAssets().size());
  EXPECT_EQ("2 / 2", picker->previewView()->titleLabel()->text());
  EXPECT_EQ(std::vector<ui::IndexPath>{ui::IndexPath(0, 1)}, strip->indexPathsForSelectedItems());
  EXPECT_FALSE(cell(0)->delBtn()->isHidden());
  EXPECT_FALSE(cell(1)->delBtn()->isHidden());
  // With one photo left it cannot be deleted.
  tap(*cell(0)->delBtn());
  // This deletes an entry that was not the chosen one and leaves a single photo, whose delete
  // button is then hidden, so that the strip cannot become empty.
  ASSERT_EQ(1u, picker->pickedAssets().size());
  EXPECT_TRUE(cell(0)->delBtn()->isHidden());
  tap(*picker->previewView()->backButton());
  EXPECT_EQ(std::vector<std::string>{"cancel"}, recorder_->events);
  // Nothing was edited or finished, so picking and deleting alone must not have written files.
  EXPECT_TRUE(outputFiles().empty());
}

TEST_F(ImagePickerTest, AChosenVideoIsCancelledAtOnceAndArrivesAsA3gpWithItsLengthAndThumbnail) {
  if (!haveFfmpeg()) GTEST_SKIP() << "the ffmpeg and ffprobe programs are not installed";
  const std::string source = album_ + "/clip.mp4";
  // Makes a plain red clip of 160 × 120 with a tone, 2.7 seconds long. The length is deliberately
  // not a whole number, and the single colour makes the thumbnail easy to check.
  ASSERT_EQ(0, std::system(("ffmpeg -v error -y -f lavfi -i color=c=red:s=160x120:r=10:d=2.7 -f lavfi -i sine=d=2.7 "
                            "-c:v mpeg4 -c:a aac '" + source + "'").c_str()));
  base::Settings::set(DLCImagePickerController::kCameraVideoSetting, base::Value(source));
  std::vector<std::string> outputs;
  // From the album, and from the video camera (the clip of the setting).
  for (const char* type : {"localMov", "movie"}) {
    // Replaced before open(), which hands the current recorder to the picker.
    recorder_ = std::make_shared<Recorder>();
    auto picker = open(type);
    ASSERT_TRUE(picker->showFromController(*host_)) << type;
    settle();
    if (std::string(type) == "localMov") {
      auto grid = album(*picker);
      ASSERT_TRUE(grid);
      ASSERT_EQ(1u, grid->assets().size());
      tapAlbumItem(*grid, 0);
    }
    // The picker closes and reports "cancel" while the export is still to come, so the caller has
    // to expect the file after the cancellation.
    EXPECT_FALSE(presented()) << type;
    ASSERT_FALSE(recorder_->events.empty()) << type;
    EXPECT_EQ("cancel", recorder_->events.front()) << type;
    picker.reset();  // the export keeps the picker until it has handed its file over
    waitForEvents(2);
    ASSERT_EQ((std::vector<std::string>{"cancel", "file 5"}), recorder_->events) << type;
    const std::string out = recorder_->files.front();
    outputs.push_back(out);
    // The counter is optional because both exports can fall into the same second.
    EXPECT_TRUE(std::regex_match(out.substr(out.rfind('/') + 1), std::regex("[0-9]{14}(-[0-9]+)?\\.3gp"))) << out;
    // The 2.7 seconds are reported as 2: the duration is cut to whole seconds, where rounding
    // would give 3.
    EXPECT_EQ(2.0f, recorder_->durations.front()) << type;
    const std::string probeStreams =
        "ffprobe -v error -show_entries stream=codec_type,codec_name,width,height,nb_frames -of csv=p=0 '";
    // Codecs, picture size and frame count must be the same in source and result: the container
    // changes to 3gp, the streams keep their form.
    EXPECT_EQ(run(probeStreams + source + "'"), run(probeStreams + out + "'")) << type;
    auto thumb = gfx::Image::fromFile(out + "_thumbnail");
    ASSERT_TRUE(thumb) << type;
    EXPECT_EQ(160, thumb->pixelWidth());
    // The centre pixel of the clip's frame; a high red value shows that the thumbnail comes from
    // the video's picture.
    const std::uint32_t p = thumb->pixelAt(80, 60);
    EXPECT_GT((p >> 16) & 0xff, 200u) << std::hex << p;
  }
  EXPECT_NE(outputs[0], outputs[1]);
}

TEST_F(ImagePickerTest, AVideoThatCannotBeExportedIsReportedAndLeavesNoFile) {
  // The album lists the file although its content is no video, so the failure comes up in the
  // export, after the picker has closed.
  addToAlbum("broken.mp4", "these bytes are no video", 0);
  auto picker = open("localMov");
  ASSERT_TRUE(picker->showFromController(*host_));
  settle();
  auto grid = album(*picker);
  ASSERT_TRUE(grid);
  tapAlbumItem(*grid, 0);
  waitForEvents(2);
  // The failure takes the place of the file event: "cancel" still comes first, and type 5 tells
  // the caller that a video failed.
  EXPECT_EQ((std::vector<std::string>{"cancel", "fail 5"}), recorder_->events);
  EXPECT_EQ(DLCImagePickerController::kVideoFailedText, toastText());
  EXPECT_TRUE(outputFiles().empty());
}

TEST_F(ImagePickerTest, AFileThatCannotBeMadeIsToldAndLeavesNothing) {
  const auto good = twoColourJpeg(120, 80, gfx::Color::white(), gfx::Color::black());
  const std::string existing = env_.appRoot() + "/e.jpg";
  ASSERT_TRUE(base::FileUtil::writeFile(existing, std::string(good.begin(), good.end())));
  addToAlbum("good.jpg", std::string(good.begin(), good.end()), 0);
  // The output folder's name is taken by a plain file: nothing can be written there.
  const std::string folder = PersistentDirectory::persistentDirectoryPath("image");
  // Whatever stands at the path is removed first, so that a plain file can take the folder's name.
  base::FileUtil::removeItem(folder);
  ASSERT_TRUE(base::FileUtil::writeFile(folder, "in the way"));
  struct Case {
    const char* road;
    std::vector<std::string> events;
    const char* toast;
  } cases[] = {
      {"a finished photo", {"fail 3"}, DLCImagePickerController::kPhotoFailedText},
      {"a multi-pick", {"fail 3"}, DLCImagePickerController::kPhotoFailedText},
      {"a video", {"cancel", "fail 5"}, DLCImagePickerController::kVideoFailedText},
  };
  for (const auto& c : cases) {
    // A fresh recorder for each road, set before the picker is made.
    recorder_ = std::make_shared<Recorder>();
    const std::string road = c.road;
    if (road == "a finished photo") {
      auto picker = open("existImg", existing);
      ASSERT_TRUE(picker->showFromController(*host_));
      settle();
      // For the two photo roads the failure is the one event, with no "cancel" before it, and the
      // picker still closes.
      tap(*picker->editView()->finishButton());
    } else if (road == "a multi-pick") {
      auto picker = open("localPic");
      picker->setMultiPick(true);
      ASSERT_TRUE(picker->showFromController(*host_));
      settle();
      tapAlbumItem(*album(*picker), 0);
      tap(*album(*picker)->doneButton());
      tap(*picker->previewView()->finishButton());
    } else {
      auto picker = DLCImagePickerController::create("movie");
      picker->setDelegate(recorder_);
      // The setting has to be in place before showFromController, which for "movie" takes its clip
      // from there.
      base::Settings::set(DLCImagePickerController::kCameraVideoSetting, base::Value(existing));
      ASSERT_TRUE(picker->showFromController(*host_));
      settle();
      waitForEvents(2);
    }
    EXPECT_EQ(c.events, recorder_->events) << road;
    EXPECT_EQ(c.toast, toastText()) << road;
    EXPECT_FALSE(presented()) << road;
    // The obstructing file must survive: a failed save may not delete or overwrite what holds the
    // folder's name.
    EXPECT_EQ("in the way", bytesOf(folder)) << road;
  }
}

TEST_F(ImagePickerTest, AnAlbumPhotoThatDoesNotDecodeIsToldAndClosesAnEmptyEditor) {
  const auto good = twoColourJpeg(120, 80, gfx::Color::white(), gfx::Color::black());
  // Forty bytes keep the beginning of a JPEG but no complete picture, so the file can be listed by
  // the album and still fails to decode.
  addToAlbum("cut.jpg", std::string(good.begin(), good.begin() + 40), 0);
  auto picker = open("localPic");
  ASSERT_TRUE(picker->showFromController(*host_));
  settle();
  // The photo is listed all the same; that it cannot be read shows when it is picked.
  ASSERT_EQ(1u, album(*picker)->assets().size());
  tapAlbumItem(*album(*picker), 0);
  // With no picture to edit the picker gives up: it tells the user why and reports "cancel", not a
  // failure.
  EXPECT_EQ(std::vector<std::string>{"cancel"}, recorder_->events);
  EXPECT_EQ(DLCImagePickerController::kUnreadableText, toastText());
  EXPECT_FALSE(presented());
  EXPECT_TRUE(outputFiles().empty());
}

TEST_F(ImagePickerTest, RefusedOpeningsShowWhyAndPresentNothing) {
  const std::string notAPicture = env_.appRoot() + "/not-a-picture.jpg";
  ASSERT_TRUE(base::FileUtil::writeFile(notAPicture, "plain text"));
  base::Settings::set(ui::ImagePickerController::kSettingName, base::Value(""));
  struct Case {
    const char* type;
    std::string path;
    std::string toast;  // "" for the no-camera alert
    std::string alert;
  } cases[] = {
      {"existImg", "", DLCImagePickerController::kNoPathText, ""},
      {"existImg", env_.appRoot() + "/missing.jpg", DLCImagePickerController::kNoFileText, ""},
      {"existImg", notAPicture, DLCImagePickerController::kUnreadableText, ""},
      {"image", "", "", "该设备不支持拍照功能"},
      {"movie", "", "", "该设备不支持摄像功能"},
  };
  for (const auto& c : cases) {
    auto picker = open(c.type, c.path);
    // A refusal is told to the caller through the return value; the user sees a toast or an alert,
    // depending on the case.
    EXPECT_FALSE(picker->showFromController(*host_)) << c.type << " " << c.path;
    settle();
    EXPECT_FALSE(presented()) << c.type;
    if (!c.toast.empty()) {
      EXPECT_EQ(c.toast, toastText()) << c.type << " " << c.path;
    }
    if (!c.alert.empty()) {
      auto alert = ui::AlertPresenter::currentAlert();
      ASSERT_TRUE(alert) << c.type;
      // The alert is dismissed within its own case, so that the next one cannot find it still
      // standing.
      EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("确定")) << c.type;
      settle();
    }
  }
  // The delegate hears nothing of a refused opening, not even a cancel, so a caller must look at
  // the return value.
  EXPECT_TRUE(recorder_->events.empty());
  // Multi-pick is for the album's photos only.
  auto camera = open("image");
  camera->setMultiPick(true);
  // The setter quietly ignores the request for a camera picker.
  EXPECT_FALSE(camera->multiPick());
  EXPECT_EQ(DLCImagePickerController::kLocalPic, DLCImagePickerController::pickerTypeForString("localLib"));
  // A type name that is not recognised falls back to picking photos from the album.
  EXPECT_EQ(DLCImagePickerController::kLocalPic, DLCImagePickerController::pickerTypeForString("anything"));
}

}  // namespace
}  // namespace image_picker_test
