/*
 * Drives the modal dialogs built on BaseAlertView, and a small credits badge, through taps and a
 * clock moved by hand. A dialog is created, given its texts and delegate, and presented; its
 * buttons then report to a recording delegate or a callback. The order of closing and reporting
 * matters: a plain dialog closes before it reports, while a purchase reports first and stays up
 * until its status arrives. A fixed text measurer makes the frames exact, except in the last test,
 * which sets it aside and looks at pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextField.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/UICreditsNumberView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace mask_dialogs_test {
namespace {

using controls_test::ControlsTest;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::renderScreen;
using Strings = std::vector<std::string>;

// Writes down each answer with the id from the caller's data. An "ok" also notes whether a dialog
// still counts as shown during the call, which is how the tests tell closing before the report
// from closing after it.
class Answers : public MaskViewDelegate {
 public:
  void okClick(const base::Value& data, MaskView&) override {
    calls.push_back("ok " + data["id"].stringValue() + (BaseAlertView::isShow() ? " shown" : ""));
  }
  void cancelClick(const base::Value& data) override {
    calls.push_back("cancel " + data["id"].stringValue());
  }
  Strings calls;
};

// The header artwork is 44 high; with the deterministic measurer a 16-point line is 19.5 high,
// and the styled label rounds its height up to a whole point.
constexpr double kHead = 44;
constexpr double kLine16 = 20;

class MaskDialogsTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    answers_ = std::make_shared<Answers>();
  }
  // The keyboard is shared and outlives a test, so a field left with focus would affect the next
  // one. The clock then runs on so that dismissals can finish before the window goes.
  void TearDown() override {
    ui::Keyboard::shared().resetForTesting();
    env_.fastForwardBy(1);
    ControlsTest::TearDown();
  }
  void present(BaseAlertView& dialog) {
    dialog.show();
    env_.fastForwardBy(0.3);
  }
  // A failed assert leaves only this helper, not the calling test, so the checks after a missed
  // tap still run and fail as well.
  void tapButton(ui::Button& button) { ASSERT_TRUE(driver_->tap(button)); }

  // Installed as a member, before SetUp runs, so each dialog a test creates is measured with the
  // same fixed numbers.
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<Answers> answers_;
};

TEST_F(MaskDialogsTest, ContentAreaIsTheTextPlusMarginsAndTheActionRow) {
  for (bool withButtons : {false, true}) {
    SCOPED_TRACE(withButtons);
    auto dialog = MaskView::create(window_->bounds(), withButtons, "提示", "确定删除吗?");
    present(*dialog);
    // One line of 20 with a margin of 10 above and below makes 40; the action row brings it to
    // 100.
    const double content = kLine16 + 20 + (withButtons ? 60 : 0);
    EXPECT_EQ(content, dialog->contentView().frame().height());
    const double width = dialog->viewWidth();
    // The dialog is centered in the screen height less 20, and its own height is the header plus
    // the content, so the action row moves the top up by 30.
    EXPECT_EQ(gfx::Rect((320 - width) / 2, (gfx::Screen::height() - 20 - kHead - content) / 2, width,
                        kHead + content),
              dialog->alert()->frame());
    EXPECT_EQ(gfx::Rect(10, 10, width - 20, kLine16), dialog->contentLabel().frame());
    dialog->dismissView();
    // Lets the dismissal finish, so the next pass starts with no dialog on its way out.
    env_.fastForwardBy(0.31);
  }
}

TEST_F(MaskDialogsTest, PlainTextIsEscapedIntoTheDefaultStyleAndMarkupIsKept) {
  struct Case {
    std::string content;
    std::string shown;
    // The expected point size, or 0 where the text mixes two styles and no single size applies.
    double fontSize;
  };
  // Text that opens with a span is read as markup and both spellings of the line break become a
  // newline. The second text has tags too, but is shown letter for letter in the default 16-point
  // style.
  const Case cases[] = {
      {"确定删除?", "确定删除?", 16},
      {"a<b>&c</b>", "a<b>&c</b>", 16},  // a user's text is never markup
      {"<span>第一行<br/>第二行</span>", "第一行\n第二行", 15},
      {"<span class=\"MainTitle\">学霸</span><br><span class=\"SubTitle\">普通称号</span>", "学霸\n普通称号", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    auto dialog = MaskView::create(window_->bounds(), false, "提示", c.content);
    dialog->layoutIfNeeded();
    EXPECT_EQ(c.shown, dialog->contentLabel().plainText());
    if (c.fontSize > 0) {
      EXPECT_EQ(c.fontSize, dialog->contentLabel().font().pointSize());
    }
    EXPECT_EQ(gfx::TextAlignment::Center, dialog->contentLabel().textAlignment());
  }
}

TEST_F(MaskDialogsTest, ButtonsCloseFirstThenReportWithTheCallersData) {
  auto dialog = MaskView::create(window_->bounds(), true, "提示", "确定?");
  dialog->setDelegate(answers_);
  dialog->setDataDic(base::Value::dictionary({{"id", "42"}}));
  present(*dialog);
  EXPECT_EQ("确定", dialog->confirmbutton()->titleForState(ui::kControlStateNormal));
  tapButton(*dialog->confirmbutton());
  // Without " shown" after the id, so isShow() was already false when the delegate was called. The
  // dialog leaves its window only once the time below has passed.
  EXPECT_EQ((Strings{"ok 42"}), answers_->calls);  // the dismissal had started
  env_.fastForwardBy(0.31);
  EXPECT_EQ(nullptr, dialog->window());

  auto other = MaskView::create(window_->bounds(), true, "提示", "确定?");
  other->setDelegate(answers_);
  other->setDataDic(base::Value::dictionary({{"id", "7"}}));
  other->showConfirmOnly();
  // A second call must change nothing: the button keeps the place the first one gave it.
  other->showConfirmOnly();
  EXPECT_TRUE(other->cancelButton()->isHidden());
  EXPECT_EQ(gfx::Rect(87, 13, 105.5, 35), other->confirmbutton()->frame());
  auto third = MaskView::create(window_->bounds(), true, "提示", "确定?");
  third->setDelegate(answers_);
  third->setDataDic(base::Value::dictionary({{"id", "8"}}));
  present(*third);
  tapButton(*third->cancelButton());
  // The list goes on from the first dialog. The second was never presented or tapped, so no 7
  // appears.
  EXPECT_EQ((Strings{"ok 42", "cancel 8"}), answers_->calls);
}

TEST_F(MaskDialogsTest, MenuReportsTheChosenRowAndClosesOnAnyBackgroundTap) {
  auto menu = MenuAlertView::create(window_->bounds());
  menu->setMenuTitles({"拍照", "相册", "取消"});
  int chosen = -1;
  menu->setSelectedAtIndex([&](int index) { chosen = index; });
  present(*menu);
  EXPECT_EQ(220, menu->alert()->frame().width());
  EXPECT_EQ(128, menu->contentView().frame().height());
  menu->layoutIfNeeded();
  menu->setNeedsLayout();
  menu->layoutIfNeeded();  // laid out again: still three buttons
  int buttons = 0;
  // Each comparison adds 1 or 0. Buttons added again by the second layout pass would make this 6.
  for (const auto& v : menu->contentView().subviews()) buttons += v->tag() >= MenuAlertView::kFirstTag;
  EXPECT_EQ(3, buttons);
  // The tag is the row's index counted from 2000, so 2001 is the second title and must report 1.
  tapButton(*static_cast<ui::Button*>(menu->contentView().viewWithTag(2001)));
  EXPECT_EQ(1, chosen);
  EXPECT_FALSE(BaseAlertView::isShow());
  env_.fastForwardBy(0.31);

  // A width of 0 means the usual dialog width, not an empty menu.
  EXPECT_EQ(MaskView::create(window_->bounds())->viewWidth(),
            MenuAlertView::createWithMenuWidth(0)->viewWidth());

  // The keyboard does not hold a menu open.
  auto field = ui::TextField::create(gfx::Rect(10, 30, 200, 30));
  window_->addSubview(field);
  auto second = MenuAlertView::create(window_->bounds());
  second->setMenuTitles({"一"});
  present(*second);
  // The field takes the focus while the menu is already open, so the single tap below meets both
  // at once. It has to close the menu, not merely put the keyboard away.
  field->becomeFirstResponder();
  driver_->tap(gfx::Point(5, 5));
  EXPECT_FALSE(BaseAlertView::isShow());
  field->resignFirstResponder();
}

TEST_F(MaskDialogsTest, CreditsPurchaseKeepsTheDialogUntilItsStatus) {
  auto dialog = CreditsAlertView::create(window_->bounds(), true, "购买", "花费 20 积分购买?");
  dialog->setDelegate(answers_);
  dialog->setPrice("20积分");
  dialog->setIsSpecial(true);
  present(*dialog);
  EXPECT_FALSE(dialog->specialView().isHidden());
  tapButton(*dialog->confirmbutton());
  // The two spaces come from an empty id, as this dialog was given no data. " shown" proves that
  // the purchase was reported with the dialog still up.
  EXPECT_EQ((Strings{"ok  shown"}), answers_->calls);
  EXPECT_TRUE(dialog->isBuying());
  EXPECT_TRUE(dialog->activityView().isAnimating());
  // Disabled from the first tap, so one dialog cannot start a second purchase while the first is
  // open.
  EXPECT_FALSE(dialog->confirmbutton()->isEnabled());
  EXPECT_EQ("关闭", dialog->cancelButton()->titleForState(ui::kControlStateNormal));
  EXPECT_TRUE(dialog->rightTitle()->isHidden());
  driver_->tap(gfx::Point(5, 5));  // ignored while buying
  EXPECT_TRUE(BaseAlertView::isShow());

  // A failed status ends the waiting state: the indicator stops and the right title comes back.
  // Confirm stays disabled, so the only button left to use is the one that closes the dialog.
  dialog->setStatus(3, false);
  EXPECT_FALSE(dialog->isSuccessed());
  EXPECT_FALSE(dialog->confirmbutton()->isEnabled());
  EXPECT_FALSE(dialog->activityView().isAnimating());
  EXPECT_FALSE(dialog->rightTitle()->isHidden());
  tapButton(*dialog->cancelButton());
  EXPECT_FALSE(BaseAlertView::isShow());
}

TEST_F(MaskDialogsTest, CreditsBadgeShowsItsNumberFromTheOrigin) {
  auto badge = UICreditsNumberView::create(gfx::Rect(50, 60, 10, 10), 0);
  EXPECT_EQ("0", badge->label().text());
  // Only the number sets the size; the position and size passed to create are dropped. One digit
  // of 5 gives a width of 5 + 14 + 30 = 49.
  EXPECT_EQ(gfx::Rect(0, 0, 5 + 14 + 30, 14), badge->frame());
  badge->setCredits(12);
  EXPECT_EQ("12", badge->label().text());
}

TEST_F(MaskDialogsTest, RendersTheDialogOverADimmedScreen) {
  // Takes the place of the fixture's fixed measurer for this test, and has to come before
  // create(), which may already measure the text. No frame is compared with a fixed number here,
  // so sizes are free to differ.
  gfx::ScopedTextMeasurer realText(nullptr);
  auto dialog = MaskView::create(window_->bounds(), true, "提示", "确定要删除这条动态吗?");
  present(*dialog);
  auto image = renderScreen("mask-dialog");
  ASSERT_TRUE(image);
  // This corner lies outside the dialog, so the low red value can only come from the dimming
  // around it.
  EXPECT_LT(probe(*image, 2, 2).r, 110) << probe(*image, 2, 2);  // the dimmed rim
  const gfx::Rect label = dialog->contentLabel().convertRectToView(dialog->contentLabel().bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, label, 0x39, 0x39, 0x39, 40));  // the content text
  const gfx::Rect title = dialog->title().convertRectToView(dialog->title().bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, title, 255, 255, 255, 30));  // the white title on the dark header
}

}  // namespace
}  // namespace mask_dialogs_test
