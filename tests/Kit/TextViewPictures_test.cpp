// A text view showing runs of its text as pictures (an emoji's code as the emoji): the picture
// is drawn where the code stands, the text keeps the code, and the caret, the selection and
// backspace take the code as one character.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace text_view_pictures_test {
namespace {

using ui::TextView;

constexpr std::uint32_t kRed = 0xffe02020;

std::shared_ptr<gfx::Image> solid(std::uint32_t argb) {
  std::vector<std::uint32_t> pixels(30 * 30, argb);
  return gfx::Image::fromARGB32(30, 30, 30 * 4, reinterpret_cast<const std::uint8_t*>(pixels.data()), 2.0);
}

// "[x]" stands for a red square; any other bracketed run is text.
TextView::InlinePictureFinder redSquares() {
  auto red = solid(kRed);
  return [red](std::string_view text) {
    std::vector<ui::InlinePicture> found;
    for (std::size_t at = text.find("[x]"); at != std::string_view::npos; at = text.find("[x]", at + 3))
      found.push_back({at, at + 3, red});
    return found;
  };
}

bool isRed(std::uint32_t p) {
  const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
  return r > 200 && g < 60 && b < 60;
}

int redPixels(const gfx::Image& image) {
  int count = 0;
  for (int y = 0; y < image.pixelHeight(); ++y)
    for (int x = 0; x < image.pixelWidth(); ++x) count += isRed(image.pixelAt(x, y)) ? 1 : 0;
  return count;
}

class TextViewPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    ui::Keyboard::shared().resetForTesting();
    window_->addSubview(view_);
    ui::Application::sharedApplication().setWindowVisible(window_, true);
    view_->setFont(gfx::Font::systemFont(16));
    view_->setInlinePictureFinder(redSquares());
  }
  void TearDown() override {
    ui::Keyboard::shared().dismiss();
    ui::Keyboard::shared().resetForTesting();
    ui::Application::resetForTesting();
  }
  std::shared_ptr<gfx::Image> render(const std::string& name) {
    auto image = ui::renderToImage(*view_, 2);
    EXPECT_TRUE(image);
    const std::string dir = std::string(::testing::TempDir()) + "tabrin-controls";
    base::FileUtil::createDirectory(dir);
    if (image) {
      EXPECT_TRUE(image->writePng(dir + "/" + name + ".png"));
    }
    return image;
  }
  std::uint32_t pixelAtPoint(const gfx::Image& image, gfx::Point p) {
    return image.pixelAt(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2));
  }

  base::test::TaskEnvironment env_;
  std::shared_ptr<ui::Window> window_ = ui::Window::create();
  std::shared_ptr<TextView> view_ = TextView::create(gfx::Rect(0, 0, 240, 120));
};

// The picture is drawn over the code's place, in line with the text around it; the code's
// characters are not drawn; the text is unchanged. A run the finder does not name, and a
// character that happens to be the one pictures are laid out as, stay text.
TEST_F(TextViewPicturesTest, TheCodeShowsAsItsPictureAndStaysInTheText) {
  if (!gfx::Font::isBundledFontAvailable()) GTEST_SKIP() << "bundled font not installed";
  view_->setText("ab[x]cd");
  EXPECT_EQ("ab[x]cd", view_->text());
  ASSERT_EQ(1u, view_->inlinePictures().size());
  const auto rects = view_->inlinePictureRects();
  ASSERT_EQ(1u, rects.size());
  const gfx::Rect caretBefore = view_->caretRectForPosition(2);
  const gfx::Rect caretAfter = view_->caretRectForPosition(5);
  EXPECT_NEAR(caretBefore.minX(), rects[0].minX(), 1.0) << "the picture starts where the code does";
  EXPECT_GT(caretAfter.minX(), rects[0].maxX() - 1.0) << "the text after it follows the picture";
  EXPECT_EQ(caretBefore.minY(), caretAfter.minY()) << "on the same line";
  auto shown = render("text-view-inline-picture");
  ASSERT_TRUE(shown);
  EXPECT_TRUE(isRed(pixelAtPoint(*shown, rects[0].center()))) << "the picture is drawn";
  EXPECT_GT(redPixels(*shown), static_cast<int>(rects[0].width() * rects[0].height() * 4 * 0.8));

  // Without the finder the code's characters are drawn instead, and take more room.
  auto plain = TextView::create(view_->frame());
  plain->setFont(view_->font());
  plain->setText("ab[x]cd");
  EXPECT_GT(plain->caretRectForPosition(5).minX(), caretAfter.minX() - 0.5);
  EXPECT_EQ(0, redPixels(*ui::renderToImage(*plain, 2)));

  for (const char* text : {"ab[y]cd", "ab\u56D7cd"}) {
    SCOPED_TRACE(text);
    view_->setText(text);
    EXPECT_TRUE(view_->inlinePictures().empty());
    auto image = render("text-view-no-picture");
    ASSERT_TRUE(image);
    EXPECT_EQ(0, redPixels(*image));
  }
}

// The caret and the selection never stand inside a code, and one backspace after a code
// removes all of it; other characters still go one at a time.
TEST_F(TextViewPicturesTest, CaretSelectionAndBackspaceTakeTheCodeWhole) {
  view_->setText("a[x]b");
  struct Case {
    base::Utf16Range asked;
    base::Utf16Range got;
  };
  const Case cases[] = {
      {{2, 0}, {4, 0}},  // a caret inside goes after the code
      {{3, 0}, {4, 0}},
      {{1, 0}, {1, 0}},  // before it stays
      {{2, 2}, {1, 3}},  // a selection from inside reaches back to its start...
      {{0, 3}, {0, 4}},  // ...and from before, on to its end
      {{0, 5}, {0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asked.location << "+" << c.asked.length);
    view_->setSelectedRange(c.asked);
    EXPECT_EQ(c.got.location, view_->selectedRange().location);
    EXPECT_EQ(c.got.length, view_->selectedRange().length);
  }

  ASSERT_TRUE(view_->becomeFirstResponder());
  view_->setSelectedRange(base::Utf16Range{4, 0});
  ASSERT_TRUE(ui::Keyboard::shared().backspace());
  EXPECT_EQ("ab", view_->text()) << "the code went in one";
  EXPECT_EQ(1u, view_->selectedRange().location);
  EXPECT_TRUE(view_->inlinePictures().empty());

  // Typed in: the code shows as its picture once its last character arrives.
  view_->setText("");
  for (const char* key : {"[", "x", "]"}) ASSERT_TRUE(ui::Keyboard::shared().typeText(key));
  EXPECT_EQ("[x]", view_->text());
  EXPECT_EQ(1u, view_->inlinePictures().size());
  ASSERT_TRUE(ui::Keyboard::shared().typeText("y"));
  ASSERT_TRUE(ui::Keyboard::shared().backspace());
  EXPECT_EQ("[x]", view_->text()) << "a letter goes alone";
  ASSERT_TRUE(ui::Keyboard::shared().backspace());
  EXPECT_EQ("", view_->text());
  EXPECT_FALSE(ui::Keyboard::shared().backspace()) << "nothing left";
}

}  // namespace
}  // namespace text_view_pictures_test
