// The text field as a user meets it: the clear button, the caret, long text while typing,
// keys while a modal alert is up, and the keys the soft keyboard shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/ScreenRenderer.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace text_field_editing_test {

using ui::Keyboard;
using ui::TextField;

// Answers should-clear as told and counts what it was asked.
class ClearDelegate : public ui::TextFieldDelegate {
 public:
  bool textFieldShouldClear(TextField&) override {
    ++asked;
    return allowClear;
  }
  int asked = 0;
  bool allowClear = true;
};

// Where the PNGs people look at go.
std::string pngPath(const std::string& name) {
  const std::string dir = std::string(::testing::TempDir()) + "tabrin-controls";
  base::FileUtil::createDirectory(dir);
  return dir + "/" + name + ".png";
}

// Whether two scale-2 renders differ anywhere in `area` (points).
bool differIn(const gfx::Image& a, const gfx::Image& b, const gfx::Rect& area) {
  for (int y = static_cast<int>(area.minY() * 2); y < static_cast<int>(area.maxY() * 2); ++y) {
    for (int x = static_cast<int>(area.minX() * 2); x < static_cast<int>(area.maxX() * 2); ++x) {
      if (a.pixelAt(x, y) != b.pixelAt(x, y)) return true;
    }
  }
  return false;
}

// Whether a scale-2 render has a pixel of the caret's blue in `area` (points).
bool hasCaretBlue(const gfx::Image& image, const gfx::Rect& area) {
  for (int y = static_cast<int>(area.minY() * 2); y < static_cast<int>(area.maxY() * 2); ++y) {
    for (int x = static_cast<int>(area.minX() * 2); x < static_cast<int>(area.maxX() * 2); ++x) {
      const std::uint32_t p = image.pixelAt(x, y);
      const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (b > 200 && r < 120 && g < 160) return true;
    }
  }
  return false;
}

class TextFieldEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    ui::AlertPresenter::resetForTesting();
    Keyboard::shared().resetForTesting();
    window_->setBackgroundColor(gfx::Color::white());
    window_->addSubview(field_);
    field_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field_->setFont(gfx::Font::systemFont(17));
    field_->setDelegate(delegate_);
    ui::Application::sharedApplication().setWindowVisible(window_, true);
  }
  void TearDown() override {
    Keyboard::shared().dismiss();
    Keyboard::shared().resetForTesting();
    ui::AlertPresenter::resetForTesting();
    ui::Application::resetForTesting();
  }
  // The field alone, at scale 2, written where people can look at it.
  std::shared_ptr<gfx::Image> renderField(const std::string& name) {
    auto image = ui::renderToImage(*field_, 2);
    EXPECT_TRUE(image);
    if (image && !name.empty()) {
      EXPECT_TRUE(image->writePng(pngPath(name)));
    }
    return image;
  }

  base::test::TaskEnvironment env_;
  std::shared_ptr<ui::Window> window_ = ui::Window::create();
  std::shared_ptr<TextField> field_ = TextField::create(gfx::Rect(20, 100, 220, 34));
  std::shared_ptr<ClearDelegate> delegate_ = std::make_shared<ClearDelegate>();
  ui::TouchDriver driver_{window_};
};

// A tap on the clear button clears the text as an edit does (the delegate is asked first, the
// change is sent and posted); a refusal keeps the text; a tap elsewhere on the field does not
// clear; and a button that is not shown does nothing.
TEST_F(TextFieldEditingTest, ClearButtonTapClearsThroughTheDelegate) {
  field_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  field_->setText("校园网络");
  ASSERT_TRUE(field_->becomeFirstResponder());
  ASSERT_TRUE(field_->isClearButtonVisible());
  int changes = 0;
  field_->addTarget({}, [&changes](ui::Control&) { ++changes; }, ui::kControlEventEditingChanged);
  int posted = 0;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, ui::kTextFieldTextDidChangeNotification, field_,
      [&posted](const base::Notification&) { ++posted; });
  const gfx::Rect button = field_->clearButtonRectForBounds(field_->bounds());
  const gfx::Point onButton = field_->convertPointToView(
      gfx::Point(button.midX(), button.midY()), window_.get());

  driver_.tap(gfx::Point(field_->frame().minX() + 20, field_->frame().midY()));
  EXPECT_EQ("校园网络", field_->text()) << "a tap on the text does not clear";

  delegate_->allowClear = false;
  driver_.tap(onButton);
  EXPECT_EQ(1, delegate_->asked);
  EXPECT_EQ("校园网络", field_->text());
  EXPECT_EQ(0, changes);

  delegate_->allowClear = true;
  driver_.tap(onButton);
  EXPECT_EQ(2, delegate_->asked);
  EXPECT_EQ("", field_->text());
  EXPECT_EQ(0u, field_->selectedRange().location);
  EXPECT_EQ(1, changes);
  EXPECT_EQ(1, posted);
  EXPECT_TRUE(field_->isFirstResponder()) << "clearing keeps the field editing";

  // A finger that lands just left of the small mark still clears: the target is 44 wide.
  field_->setText("校园网络");
  ASSERT_TRUE(field_->isClearButtonVisible());
  driver_.tap(field_->convertPointToView(gfx::Point(button.minX() - 15, button.midY()), window_.get()));
  EXPECT_EQ("", field_->text()) << "a tap beside the mark clears, it does not move the caret to append";
  EXPECT_EQ(3, delegate_->asked);

  // Not editing, the button of a while-editing field is not there to tap.
  field_->setText("再来");
  ASSERT_TRUE(field_->resignFirstResponder());
  driver_.tap(onButton);
  EXPECT_EQ(3, delegate_->asked);
  field_->resignFirstResponder();
  EXPECT_EQ("再来", field_->text());
}

// While editing, the caret shows at the insertion point, and a text longer than the field is
// scrolled so that the caret's end stays in view with no ellipsis: what is typed last is what
// shows. At rest the end is cut with "…" again and no caret is drawn.
TEST_F(TextFieldEditingTest, CaretShowsAndLongTextScrollsToTheCaretWhileEditing) {
  if (!gfx::Font::isBundledFontAvailable()) GTEST_SKIP() << "bundled font not installed";
  const gfx::Rect area = field_->textRectForBounds(field_->bounds());
  EXPECT_TRUE(field_->caretRect().isEmpty()) << "no caret while not editing";

  ASSERT_TRUE(field_->becomeFirstResponder());
  // An empty field: the caret at the start of the text area, as tall as a line.
  gfx::Rect caret = field_->caretRect();
  EXPECT_NEAR(area.minX(), caret.minX(), 0.5);
  EXPECT_NEAR(gfx::TextMeasurer::current().lineHeight(field_->font()), caret.height(), 0.01);
  EXPECT_TRUE(hasCaretBlue(*renderField(""), caret.insetBy(0, 2)));

  const std::string head = "校园网络让同学们的生活更加丰富多彩，每天都有新的";
  Keyboard::shared().typeText("校园");
  const double shortCaret = field_->caretRect().minX();
  EXPECT_NEAR(area.minX() + gfx::TextMeasurer::current().widthOfRun("校园", field_->font()),
              shortCaret, 0.5);
  // Long text: the caret stays at the area's right end, however much is typed.
  Keyboard::shared().typeText(head.substr(std::string("校园").size()) + "消息A");
  caret = field_->caretRect();
  EXPECT_GT(gfx::TextMeasurer::current().widthOfRun(field_->text(), field_->font()), area.width());
  EXPECT_LE(caret.maxX(), area.maxX() + 0.01);
  EXPECT_GT(caret.maxX(), area.maxX() - 1);
  auto typing = renderField("textfield-typing-long");
  EXPECT_TRUE(hasCaretBlue(*typing, caret.insetBy(0, 2)));

  // The end shown is the end typed: another last character draws differently just left of
  // the caret (an ellipsis would hide it).
  Keyboard::shared().backspace();
  Keyboard::shared().typeText("W");
  auto other = renderField("");
  const gfx::Rect justBefore(caret.minX() - 14, 0, 13, field_->bounds().height());
  EXPECT_TRUE(differIn(*typing, *other, justBefore));

  // The caret moved to the start: the text scrolls back, the caret at the area's start.
  field_->setSelectedRange({0, 0});
  EXPECT_NEAR(area.minX(), field_->caretRect().minX(), 0.5);

  // At rest: no caret, and the cut end is the same "…" whatever the last character was.
  field_->setText(head + "消息A");
  ASSERT_TRUE(field_->resignFirstResponder());
  EXPECT_TRUE(field_->caretRect().isEmpty());
  auto restA = renderField("textfield-at-rest-long");
  field_->setText(head + "消息W");
  auto restW = renderField("");
  EXPECT_FALSE(differIn(*restA, *restW, field_->bounds()));
  EXPECT_FALSE(hasCaretBlue(*restA, field_->bounds()));
}

// While a modal alert is up, keys go to a field of the alert or nowhere: never to the field
// beneath, which still holds the focus it had. Once the alert is gone they reach it again.
TEST_F(TextFieldEditingTest, KeysUnderAModalAlertNeverReachTheFieldBeneath) {
  ASSERT_TRUE(field_->becomeFirstResponder());
  EXPECT_TRUE(Keyboard::shared().typeText("a"));
  auto alert = ui::AlertView::create("改名", "", {}, "取消", {"确定"});
  alert->setAlertViewStyle(ui::AlertViewStyle::PlainTextInput);
  alert->show();
  ASSERT_TRUE(ui::AlertPresenter::currentAlert());

  EXPECT_FALSE(Keyboard::shared().typeText("b"));
  EXPECT_FALSE(Keyboard::shared().backspace());
  EXPECT_FALSE(Keyboard::shared().pressReturn());
  EXPECT_EQ("a", field_->text());

  auto alertField = alert->textFieldAtIndex(0);
  ASSERT_TRUE(alertField->becomeFirstResponder());
  EXPECT_TRUE(Keyboard::shared().typeText("新名字"));
  EXPECT_TRUE(Keyboard::shared().backspace());
  EXPECT_EQ("新名", alertField->text());
  EXPECT_EQ("a", field_->text());

  ui::AlertPresenter::tapAlertButton(1);
  env_.fastForwardBy(1);
  ASSERT_FALSE(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(field_->becomeFirstResponder());
  EXPECT_TRUE(Keyboard::shared().typeText("c"));
  EXPECT_EQ("ac", field_->text());
}

// The soft keyboard shows the keys the focused field asks for, and the screen's picture of it
// changes when the focus moves between fields of different kinds.
TEST_F(TextFieldEditingTest, SoftKeyboardShowsThePadTheFieldAsksFor) {
  struct Case {
    ui::KeyboardType type;
    Keyboard::Layout layout;
  };
  const Case cases[] = {
      {ui::KeyboardType::Default, Keyboard::Layout::Letters},
      {ui::KeyboardType::ASCIICapable, Keyboard::Layout::Letters},
      {ui::KeyboardType::EmailAddress, Keyboard::Layout::Letters},
      {ui::KeyboardType::NumberPad, Keyboard::Layout::NumberPad},
      {ui::KeyboardType::PhonePad, Keyboard::Layout::PhonePad},
      {ui::KeyboardType::NamePhonePad, Keyboard::Layout::PhonePad},
      {ui::KeyboardType::DecimalPad, Keyboard::Layout::DecimalPad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    field_->setKeyboardType(c.type);
    ASSERT_TRUE(field_->becomeFirstResponder());
    EXPECT_EQ(c.layout, Keyboard::shared().layout());
    ASSERT_TRUE(field_->resignFirstResponder());
  }
  EXPECT_EQ(Keyboard::Layout::Letters, Keyboard::shared().layout()) << "no field in focus";

  auto phone = TextField::create(gfx::Rect(20, 150, 220, 34));
  phone->setKeyboardType(ui::KeyboardType::PhonePad);
  window_->addSubview(phone);
  field_->setKeyboardType(ui::KeyboardType::Default);
  ui::ScreenRenderer screen;
  ASSERT_TRUE(field_->becomeFirstResponder());
  screen.update();
  auto letters = screen.image();
  EXPECT_TRUE(letters->writePng(pngPath("keyboard-letters")));
  // The letter keyboard's other page is drawn when its key is pressed, and back.
  const auto keys123 = Keyboard::shared().keys();
  const auto to123 = std::find_if(keys123.begin(), keys123.end(), [](const auto& k) { return k.label == "123"; });
  ASSERT_NE(keys123.end(), to123);
  ASSERT_TRUE(Keyboard::shared().takeFingerAt(to123->frame.center()));
  ASSERT_FALSE(screen.update().empty()) << "the digits page is drawn";
  auto digits = screen.image();
  EXPECT_TRUE(digits->writePng(pngPath("keyboard-digits")));
  EXPECT_TRUE(differIn(*letters, *digits, Keyboard::shownFrame()));
  const auto digitKeys = Keyboard::shared().keys();
  const auto toSymbols = std::find_if(digitKeys.begin(), digitKeys.end(), [](const auto& k) { return k.label == "#+="; });
  ASSERT_NE(digitKeys.end(), toSymbols);
  ASSERT_TRUE(Keyboard::shared().pressKeyAt(toSymbols->frame.center()));
  EXPECT_EQ(Keyboard::Page::Symbols, Keyboard::shared().page());
  ASSERT_FALSE(screen.update().empty()) << "the symbols page is drawn";
  EXPECT_TRUE(screen.image()->writePng(pngPath("keyboard-symbols")));
  ASSERT_TRUE(field_->resignFirstResponder());
  ASSERT_TRUE(field_->becomeFirstResponder());
  screen.update();
  ASSERT_TRUE(phone->becomeFirstResponder());
  const gfx::Rect keys = Keyboard::shownFrame();
  ASSERT_FALSE(screen.update().empty()) << "the keyboard's keys are drawn again";
  auto pad = screen.image();
  EXPECT_TRUE(pad->writePng(pngPath("keyboard-phone-pad")));
  EXPECT_TRUE(differIn(*letters, *pad, keys));
}

}  // namespace text_field_editing_test
