/*
 * Follows the popup menu from creation to its removal from the window, with items built from
 * kinds, titles or pictures. A recording delegate stands in for a group screen: it notes each
 * answer and dismisses the popup itself, so a tap also starts the way out. The tests move the
 * clock forward past the animation before they look at resting positions, and stop midway once to
 * see that the popup is still leaving.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "UI/Group/Views/PopupView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace group_popup_view_test {
namespace {

using controls_test::ControlsTest;
using Strings = std::vector<std::string>;

// Records the answers; dismisses as the group screens do.
class Answers : public PopupViewDelegate {
 public:
  explicit Answers(bool byType) : byType_(byType) {}
  void popupViewDidCancel(PopupView& popup) override {
    calls.push_back("cancel");
    popup.dismiss();
  }
  // Decides which callback the popup uses. For the same tap on the third item of {0, 1, 3}, true
  // yields "type 3" and false yields "index 2".
  bool answersItemType() const override { return byType_; }
  void popupViewDidClickedWithItemType(PopupView& popup, int type) override {
    calls.push_back("type " + std::to_string(type));
    popup.dismiss();
  }
  void popupViewDidClickedWithItemIndex(PopupView& popup, int index) override {
    calls.push_back("index " + std::to_string(index));
    popup.dismiss();
  }
  Strings calls;

 private:
  bool byType_;
};

class GroupPopupViewTest : public ControlsTest {
 protected:
  // Sets the delegate before showing and then runs 0.1 seconds beyond the animation, so callers
  // get a popup whose items have come to rest.
  std::shared_ptr<PopupView> show(const std::vector<int>& kinds, gfx::Point origin,
                                  std::shared_ptr<Answers> answers) {
    auto popup = PopupView::createWithItemTypes(kinds);
    popup->setDelegate(answers);
    popup->showMenusFromOrigin(origin);
    env_.fastForwardBy(PopupView::kAnimationDuration + 0.1);
    return popup;
  }
};

TEST_F(GroupPopupViewTest, ItemsStandInARowLeftOfTheOriginWithTheirKindsPictures) {
  auto popup = show({0, 1, 3}, {300, 200}, std::make_shared<Answers>(true));
  ASSERT_EQ(window_.get(), popup->superview());
  EXPECT_EQ(gfx::Rect(0, 0, gfx::Screen::width(), gfx::Screen::height()), popup->frame());
  EXPECT_EQ(1, popup->alpha());
  ASSERT_EQ(3u, popup->menuArray().size());
  // The centres are 60 apart, one item width, and the last stands 40 left of the origin: 300 - 40
  // = 260, then 200 and 140. The last item therefore ends at x 290, 10 short of the origin.
  const double xs[] = {140, 200, 260};
  // Kind 2 is left out of the request on purpose of the check: the third picture must follow kind
  // 3, not position 2.
  const char* images[] = {"campus_group_setting_image", "campus_group_invite_friend_image",
                          "campus_group_accept_messages_image"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& item = *popup->menuArray()[i];
    EXPECT_EQ(gfx::Point(xs[i], 200), item.center());
    EXPECT_EQ(gfx::Size(60, 60), item.frame().size);
    EXPECT_EQ(1, item.alpha());
    EXPECT_EQ(gfx::Image::named(images[i]), item.imageForState(ui::kControlStateNormal));
  }
  EXPECT_EQ(popup->backgroundButton(), popup->subviews().front().get()) << "the veil is below the items";

  // The veil darkens what is below; an item shows its picture.
  auto image = controls_test::renderScreen("group-popup-view");
  ASSERT_TRUE(image);
  // The items cover y 170 to 230, so this point shows the veil alone.
  auto veil = controls_test::probe(*image, 20, 400);
  EXPECT_LT(veil.r, 200) << veil;
  // The rectangle is the first item's frame, centre 140 less 30; the next check does the same for
  // the third item at 260.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(110, 170, 60, 60), 0x3a, 0x7b, 0xd5, 40));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(230, 170, 60, 60), 0x2f, 0xa3, 0x9a, 40));
}

TEST_F(GroupPopupViewTest, TapsReportKindIndexOrCancelAndTheItemsGoBack) {
  struct Case {
    const char* what;
    std::vector<int> kinds;
    bool byType;
    int tapItem;  // -1: the veil
    Strings calls;
  };
  const Case cases[] = {
      {"kind of the third item", {0, 1, 3}, true, 2, {"type 3"}},
      {"member kind", {4, 6, 9}, true, 0, {"type 4"}},
      {"position for an index-only delegate", {0, 1, 3}, false, 2, {"index 2"}},
      {"veil", {0, 1, 2}, true, -1, {"cancel"}},
      {"no items, only the veil", {}, true, -1, {"cancel"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto answers = std::make_shared<Answers>(c.byType);
    auto popup = show(c.kinds, {300, 200}, answers);
    if (c.tapItem >= 0) {
      ASSERT_TRUE(driver_->tap(*popup->menuArray()[static_cast<std::size_t>(c.tapItem)]));
    } else {
      // Far below the items, which are centred on y 200, so the tap can only reach the veil.
      driver_->tap(gfx::Point(40, 420));
    }
    EXPECT_EQ(c.calls, answers->calls);
    // Half the duration is too short for the popup to be gone. The full duration added afterwards
    // makes one and a half, by which time it must have left the window.
    env_.fastForwardBy(PopupView::kAnimationDuration / 2);
    ASSERT_NE(nullptr, popup->superview()) << "still leaving";
    env_.fastForwardBy(PopupView::kAnimationDuration);
    EXPECT_EQ(nullptr, popup->superview());
    // The items travel back to the origin and fade out; for the case without items the loop has
    // nothing to check.
    for (const auto& item : popup->menuArray()) {
      EXPECT_EQ(gfx::Point(300, 200), item->center());
      EXPECT_EQ(0, item->alpha());
    }
  }
}

TEST_F(GroupPopupViewTest, TitledItemsKeepTagZeroAndReportTheirPosition) {
  auto swatch = controls_test::swatch(20, 20, gfx::Color::fromRGB255(200, 0, 0));
  // The picture list may be shorter than the titles: only the first item gets the swatch, the
  // other two have none.
  auto popup = PopupView::createWithTitlesAndImages({"甲", "乙", "丙"}, {swatch});
  ASSERT_EQ(3u, popup->menuArray().size());
  EXPECT_EQ("丙", popup->menuArray()[2]->titleForState(ui::kControlStateNormal));
  EXPECT_EQ(swatch, popup->menuArray()[0]->imageForState(ui::kControlStateNormal));
  EXPECT_EQ(nullptr, popup->menuArray()[1]->imageForState(ui::kControlStateNormal));
  for (const auto& item : popup->menuArray()) EXPECT_EQ(0, item->tag());
  // Titled items all carry tag 0, so a kind could not tell them apart; the delegate asks for
  // positions instead.
  auto answers = std::make_shared<Answers>(false);
  popup->setDelegate(answers);
  popup->showMenusFromOrigin({300, 100});
  env_.fastForwardBy(PopupView::kAnimationDuration + 0.1);
  ASSERT_TRUE(driver_->tap(*popup->menuArray()[1]));
  EXPECT_EQ(Strings{"index 1"}, answers->calls);
  env_.fastForwardBy(1);

  // The mixed form decides by its first element.
  auto titled = PopupView::createWithItems(base::Value::array({base::Value("甲"), base::Value("乙")}));
  ASSERT_TRUE(titled);
  EXPECT_EQ("乙", titled->menuArray()[1]->titleForState(ui::kControlStateNormal));
  auto pictured = PopupView::createWithItems(base::Value::array({base::Value(swatch)}));
  ASSERT_TRUE(pictured);
  EXPECT_EQ(swatch, pictured->menuArray()[0]->imageForState(ui::kControlStateNormal));
  EXPECT_EQ(nullptr, PopupView::createWithItems(base::Value::array({base::Value(3)})));
  EXPECT_EQ(nullptr, PopupView::createWithItems(base::Value::array()));
}

}  // namespace
}  // namespace group_popup_view_test
