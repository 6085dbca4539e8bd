#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Window.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ScreenRenderer.h"
#include "Platform/Kit/TextField.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinUtilities/VXQueue.h"
#include "UI/Common/Views/TabrinCreditsToast.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "tests/UI/ControlsTestSupport.h"

namespace toast_test {
namespace {

using controls_test::ControlsTest;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;

class ToastTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    for (TabrinToast* toast : {static_cast<TabrinToast*>(TabrinToast::instance().get()),
                               static_cast<TabrinToast*>(TabrinCreditsToast::instance().get())}) {
      toast->msgQueue().clear();
      toast->frameView().removeFromSuperview();
      toast->frameView().setAlpha(0);
    }
  }
  static TabrinToast& toast() { return *TabrinToast::instance(); }
  static TabrinCreditsToast& credits() { return *TabrinCreditsToast::instance(); }
  // Whether the box is on screen with this text.
  static bool showing(TabrinToast& t, const std::string& text) {
    return t.isShowing() && t.msgLabel().text() == text;
  }
  // From a show at time 0: the fade-in runs from 0.1 to 0.6 s.
  void throughFadeIn() { env_.fastForwardBy(TabrinToast::kShowDelay + TabrinToast::kFadeDuration + 0.001); }

  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
};

// Every outcome stays long enough to be read: two seconds for the shortest word, one more for
// every ten UTF-16 units.
TEST_F(ToastTest, DisplayTimeIsLongEnoughToReadAndGrowsWithTheUtf16Length) {
  struct Case {
    std::string text;
    int seconds;
  };
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  const Case cases[] = {
      {"已赞", 2},
      {"评论成功", 2},
      {std::string(9, 'a'), 2},
      {std::string(10, 'a'), 3},
      {std::string(19, 'a'), 3},
      {std::string(20, 'a'), 4},
      {emoji + emoji + emoji + emoji, 2},         // 8 units
      {emoji + emoji + emoji + emoji + emoji, 3},  // 10 units
      {"亲,网络超时,请等会再试!", 3},  // 13 units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.seconds, TabrinToast::displaySeconds(c.text));
  }
  // On the clock: 13 units stay 3 s between the end of the fade-in and the start of the fade-out.
  TabrinToast::show(std::string(13, 'a'));
  throughFadeIn();
  EXPECT_EQ(1, toast().frameView().alpha());
  env_.fastForwardBy(2.99);
  EXPECT_EQ(1, toast().frameView().alpha());
  env_.fastForwardBy(0.02);
  EXPECT_EQ(0, toast().frameView().alpha());  // fading out
  EXPECT_TRUE(toast().isShowing());
  env_.fastForwardBy(TabrinToast::kFadeDuration);
  EXPECT_FALSE(toast().isShowing());
}

TEST_F(ToastTest, QueuedMessagesShowOneAtATimeInOrder) {
  TabrinToast::show("一");
  TabrinToast::show("二");
  EXPECT_TRUE(showing(toast(), "一"));
  EXPECT_EQ(0, toast().frameView().alpha());  // laid out, still transparent
  EXPECT_EQ(1u, toast().msgQueue().length());
  // Fade-in 0.1 to 0.6 s, 2 s on screen, fade-out to 3.1 s.
  env_.fastForwardBy(3.09);
  EXPECT_TRUE(showing(toast(), "一"));
  env_.fastForwardBy(0.02);
  EXPECT_TRUE(showing(toast(), "二"));
  EXPECT_EQ(0u, toast().msgQueue().length());
  env_.fastForwardBy(3.2);
  EXPECT_FALSE(toast().isShowing());
}

TEST_F(ToastTest, ImmediateMessageReplacesTheVisibleTextAndLeavesTheQueue) {
  TabrinToast::show("排队一");
  TabrinToast::show("排队二");
  throughFadeIn();
  TabrinToast::show("马上", true);
  EXPECT_TRUE(showing(toast(), "马上"));
  EXPECT_EQ(1u, toast().msgQueue().length());
  // The first message's fade-out still comes at its own time (2 s after its fade-in), over the
  // immediate one; then the queue goes on.
  env_.fastForwardBy(1.9);
  EXPECT_TRUE(showing(toast(), "马上"));
  EXPECT_EQ(1, toast().frameView().alpha());
  env_.fastForwardBy(0.7);
  EXPECT_TRUE(showing(toast(), "排队二"));
  env_.fastForwardBy(3);
  EXPECT_FALSE(toast().isShowing());
}

TEST_F(ToastTest, BoxWrapsInsideTheWindowAndSitsAtThreeQuartersOfItsHeight) {
  std::string longText;
  for (int i = 0; i < 6; ++i) longText += "这是一条很长的提示消息";
  TabrinToast::show(longText);
  const gfx::Rect box = toast().frameView().frame();
  const gfx::Rect screen = window_->bounds();
  EXPECT_GT(toast().msgLabel().bounds().height(), 30);  // several lines
  EXPECT_GE(box.minX(), 20);
  EXPECT_LE(box.maxX(), screen.width() - 20);
  EXPECT_DOUBLE_EQ(screen.width() / 2, box.midX());
  EXPECT_DOUBLE_EQ(screen.height() * 0.75, box.midY());
  EXPECT_EQ(toast().msgLabel().frame(), gfx::Rect(0, 0, box.width(), box.height()));

  TabrinToast::show("短", true);
  // One 14-point character plus the 5-point insets.
  EXPECT_EQ(gfx::Size(24, 27), toast().frameView().frame().size);
  EXPECT_DOUBLE_EQ(screen.height() * 0.75, toast().frameView().frame().midY());
}

TEST_F(ToastTest, CreditsToastHasItsOwnQueueIconAndPlace) {
  TabrinToast::show("普通");
  TabrinCreditsToast::show("+5 +1鲜花");
  EXPECT_TRUE(showing(toast(), "普通"));
  EXPECT_TRUE(showing(credits(), "+5 +1鲜花"));

  const gfx::Rect box = credits().frameView().frame();
  const gfx::Size label = credits().msgLabel().bounds().size;
  const double icon = credits().addimg().bounds().width();
  EXPECT_EQ(22, icon);
  EXPECT_DOUBLE_EQ(label.width + icon + 16, box.width());
  EXPECT_DOUBLE_EQ(icon + 8, credits().msgLabel().frame().minX());
  EXPECT_EQ(gfx::Rect(8, (box.height() - 22) / 2, 22, 22), credits().addimg().frame());
  EXPECT_EQ(gfx::Rect(0, 0, box.width(), box.height()), credits().backgroundImg().frame());
  EXPECT_DOUBLE_EQ(window_->bounds().height() * 0.75 + 35, box.midY());
  EXPECT_EQ(0, credits().msgLabel().layer().borderWidth());

  // The fade-out drifts the box up by 15 points.
  throughFadeIn();
  env_.fastForwardBy(2.01);
  EXPECT_DOUBLE_EQ(window_->bounds().height() * 0.75 + 20, credits().frameView().frame().midY());
  env_.fastForwardBy(1);
  EXPECT_FALSE(credits().isShowing());
}

TEST_F(ToastTest, ShowFromAnotherThreadRunsOnTheMainThread) {
  std::thread worker([] { TabrinToast::show("后台"); });
  worker.join();
  EXPECT_FALSE(toast().isShowing());  // nothing ran on the worker
  ASSERT_TRUE(env_.runUntil([] { return toast().isShowing(); }));
  EXPECT_EQ("后台", toast().msgLabel().text());
}

TEST_F(ToastTest, HandlersOutcomesReachTheToast) {
  ResourceHandler::showToast("发送成功");
  EXPECT_TRUE(showing(toast(), "发送成功"));
}

TEST_F(ToastTest, RendersWhiteTextInADarkBox) {
  gfx::ScopedTextMeasurer realText(nullptr);  // the bundled font draws the glyphs
  TabrinToast::show("已复制到粘贴板");
  throughFadeIn();
  auto image = render(*window_, "toast");
  ASSERT_TRUE(image);
  const gfx::Rect box = toast().frameView().frame();
  // The box is dark (a black label at 0.8 over the black shadow), the glyphs light (white at 0.8
  // over the shadow).
  const auto edge = probe(*image, box.minX() + 2, box.midY());
  EXPECT_LT(edge.r, 80) << edge;
  EXPECT_TRUE(hasInk(*image, box.insetBy(5, 5), 204, 204, 204, 30));
  // Outside the box the window stays white.
  EXPECT_TRUE(probe(*image, 5, box.midY()).near(255, 255, 255, 4));
  // One box with a soft shadow under its rounded ground, not a second, square black box a few
  // points right and down: just right of the box the shadow is a greyish spill, and just above
  // its top-right corner, where the square box's corner stood, nothing is dark.
  const auto spill = probe(*image, box.maxX() + 1.5, box.midY());
  EXPECT_GT(spill.r, 40) << spill;
  EXPECT_LT(spill.r, 230) << spill;
  const auto corner = probe(*image, box.maxX() + 2, box.minY() + 3.5);
  EXPECT_GT(corner.r, 150) << corner;
}

// A strip of the status bar's level (the school-news tip) is the last window while it shows: a
// message still goes to the app's screen, where it is read, not into the strip's 20 points.
TEST_F(ToastTest, AMessageShownUnderAStripWindowGoesToTheAppsScreen) {
  auto strip = ui::Window::create(gfx::Rect(0, 0, gfx::Screen::kWidth, 20));
  strip->setWindowLevel(ui::kWindowLevelStatusBar);
  strip->setClipsToBounds(true);
  auto& app = ui::Application::sharedApplication();
  app.setWindowVisible(strip, true);
  TabrinToast::show("评论成功");
  EXPECT_EQ(window_.get(), toast().frameView().superview());
  EXPECT_DOUBLE_EQ(window_->bounds().height() * 0.75, toast().frameView().frame().midY());
  TabrinCreditsToast::show("+5");
  EXPECT_EQ(window_.get(), credits().frameView().superview());
  app.setWindowVisible(strip, false);
}

// While the user types, a message shows above the soft keyboard: in front of it, and with the
// box's bottom above the keyboard's top edge (the credits toast, which sits lower, too).
TEST_F(ToastTest, ShowsAboveTheKeyboardWhileTheUserTypes) {
  gfx::ScopedTextMeasurer realText(nullptr);  // the bundled font draws the glyphs
  ui::Keyboard::shared().resetForTesting();
  auto field = ui::TextField::create(gfx::Rect(20, 100, 280, 34));
  field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
  field->setText("旧密码");
  window_->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  ASSERT_TRUE(ui::Keyboard::shared().isVisible());
  const gfx::Rect keyboard = ui::Keyboard::shownFrame();

  TabrinToast::show("密码修改失败");
  throughFadeIn();
  const gfx::Rect box = toast().frameView().frame();
  EXPECT_TRUE(toast().isShowing());
  EXPECT_LE(box.maxY(), keyboard.minY());
  EXPECT_DOUBLE_EQ(window_->bounds().width() / 2, box.midX());
  ui::ScreenRenderer screen;
  screen.update();
  auto image = screen.image();
  ASSERT_TRUE(image);
  const std::string dir = std::string(::testing::TempDir()) + "tabrin-controls";
  EXPECT_TRUE(image->writePng(dir + "/toast-above-keyboard.png"));
  // Drawn in front: the box is dark where the keyboard would be grey if it covered it.
  const auto edge = probe(*image, box.minX() + 2, box.midY());
  EXPECT_LT(edge.r, 80) << edge;
  EXPECT_TRUE(hasInk(*image, box.insetBy(5, 5), 204, 204, 204, 30));

  TabrinCreditsToast::show("+5 +1鲜花");
  env_.fastForwardBy(TabrinToast::kShowDelay + TabrinToast::kFadeDuration + 0.001);
  EXPECT_TRUE(credits().isShowing());
  EXPECT_LE(credits().frameView().frame().maxY(), keyboard.minY());

  // Once the keyboard is away, a message sits where it always did, in the app's window.
  ASSERT_TRUE(field->resignFirstResponder());
  env_.fastForwardBy(10);
  ASSERT_FALSE(toast().isShowing());
  TabrinToast::show("已复制到粘贴板");
  EXPECT_EQ(window_.get(), toast().frameView().superview());
  EXPECT_DOUBLE_EQ(window_->bounds().height() * 0.75, toast().frameView().frame().midY());
}

}  // namespace
}  // namespace toast_test
