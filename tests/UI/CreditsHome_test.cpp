// The credits home against the demo server: opened from the home grid, a title bought, worn and
// shown; the purchase refusals and what the dialog says of each; a purchase whose dialog was
// closed meanwhile; a gift bought; the toast that tells each success; the level-up pop-up and its
// title; and the screens it opens by name. Also the level-up pop-up's content on its own: where
// its tiles go and how many.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Credits/Controllers/AllTItlesStoreViewController.h"
#include "UI/Credits/Controllers/CreditsManagerController.h"
#include "UI/Credits/Controllers/ItemStoreContainer.h"
#include "UI/Credits/Models/CreditsStore.h"
#include "UI/Credits/Views/CreditsItemView.h"
#include "UI/Credits/Views/CreditsStoreCell.h"
#include "UI/Credits/Views/CreditsView.h"
#include "UI/Credits/Views/LevelUpView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace credits_home_test {
namespace {

// Searches depth first and tests a view before its subviews, so the outermost match on the first
// matching branch wins. The pointer returned is borrowed: it is good only while the view stays in
// the tree.
template <typename T>
T* findIn(ui::View& view) {
  if (auto* found = dynamic_cast<T*>(&view)) return found;
  for (const auto& sub : view.subviews()) {
    if (auto* found = findIn<T>(*sub)) return found;
  }
  return nullptr;
}

// Looks through all of the application's windows, since a dialog need not be in the window of the
// screen below it. Null means that no window holds such a view, which is how the tests tell that a
// dialog has closed. Visibility is not looked at, so a hidden view counts as found.
template <typename T>
T* onScreen() {
  for (const auto& window : ui::Application::sharedApplication().windows()) {
    if (auto* found = findIn<T>(*window)) return found;
  }
  return nullptr;
}

// Makes a good from a dictionary, without asking the server. Its id and price can therefore
// disagree with the server's on purpose, which the refusal cases rely on.
std::shared_ptr<CreditsItem> good(const std::string& id, const std::string& name, int type, int price) {
  auto item = base::make<CreditsItem>();
  item->initWithDictionary(base::Value::dictionary({{"title_id", base::Value(id)},
                                                    {"name", base::Value(name)},
                                                    {"type", base::Value(type)},
                                                    {"credit", base::Value(price)}}));
  return item;
}

// Fetches the record anew at each call, so a test sees the current one even if it has been
// replaced since. The result is null when there is no such record, and the callers dereference it
// directly, so call this only after openHome has succeeded.
std::shared_ptr<DMCreditsInfo> credits() {
  return std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
}

// Asks the app's own message handler for the goods of one kind, so it tells what the app has
// recorded and not what a screen shows. A row that does not convert to a CreditsItem is skipped.
bool ownsGood(int type, const std::string& id) {
  const base::Value rows = Global::sendMessageSync(kTaskMsgTitlesOfKind, base::Value(type));
  bool found = false;
  rows.forEachItem([&](const base::Value& row) {
    if (auto item = row.objectAs<CreditsItem>(); item && item->Id == id) found = true;
  });
  return found;
}

// This is the label's HTML, which may carry markup around the words, so the tests search it for a
// text instead of comparing the whole.
std::string dialogText(const CreditsAlertView& dialog) { return dialog.contentLabel().html(); }

class CreditsHomeTest : public apptest::DemoAppTest {
 protected:
  // Waits for more than the screen itself: the table must exist and all three stores must hold
  // goods, because the tiles looked up later come from them. A log-in has to come first. On a
  // timeout the expectation fails but the function still returns, possibly with null, so each test
  // asserts the result.
  std::shared_ptr<CreditsManagerController> openHome() {
    AppComponentManager::launch(13);
    std::shared_ptr<CreditsManagerController> screen;
    EXPECT_TRUE(waitFor([&] {
      screen = std::dynamic_pointer_cast<CreditsManagerController>(
          Global::getController(CreditsManagerController::staticClass()));
      return screen && screen->headtable() && !screen->titleStore()->items.empty() &&
             !screen->itemStore()->items.empty() && !screen->giftStore()->items.empty();
    }));
    settle();
    return screen;
  }
  // The tile of good `id` in the row `row` of the screen's table.
  CreditsItemView* tileOf(CreditsManagerController& screen, std::size_t row, const std::string& id) {
    // The index path is section 0 and then the row. The table may have no cell for that row, which
    // gives null here, just as an unknown id does below.
    auto cell = std::dynamic_pointer_cast<CreditsStoreCell>(screen.headtable()->cellForRowAtIndexPath(ui::IndexPath(0, row)));
    if (!cell) return nullptr;
    for (const auto& tile : cell->itemViews()) {
      if (tile->item() && tile->item()->Id == id) return tile.get();
    }
    return nullptr;
  }
  // Raises the purchase dialog of `item` as a tile does and confirms it.
  CreditsAlertView* confirmPurchase(const std::shared_ptr<CreditsItem>& item, CreditsManagerController& screen) {
    // The delegate is what ties the dialog to the screen that carries out the purchase. It is held
    // weakly, so the good does not keep the screen alive.
    item->setDelegate(std::weak_ptr<base::Object>(screen.shared_from_this()));
    // This tile is never put on screen; it serves only to raise the dialog. That allows goods the
    // stores do not list, such as "9999".
    auto tile = CreditsItemView::create(gfx::Rect(0, 0, CreditsItemView::kTileWidth, 0), item);
    tile->buyItem();
    settle();
    auto* dialog = onScreen<CreditsAlertView>();
    if (!dialog) return nullptr;
    // Returns without waiting for the server's answer, so the caller has to wait for the outcome.
    // The dialog pointer is borrowed and ends with the dialog.
    tap(*dialog->confirmbutton());
    return dialog;
  }
  // Does nothing but check when no dialog is up. The wait keeps the next onScreen from finding the
  // old dialog. A failed assertion here ends only this helper, not the test that called it.
  void closeDialog() {
    if (auto* dialog = onScreen<CreditsAlertView>()) dialog->buttonCancel();
    ASSERT_TRUE(waitFor([] { return onScreen<CreditsAlertView>() == nullptr; }));
  }
};

// Follows one title through both uses of the same confirm button: the first tap buys it, and once
// the button reads "使用" the second tap wears it.
TEST_F(CreditsHomeTest, ATitleIsBoughtFromItsTileThenWornFromTheSameDialog) {
  logIn("20001");
  auto screen = openHome();
  ASSERT_TRUE(screen);
  auto shot = controls_test::renderScreen("credits-home");
  ASSERT_TRUE(shot);
  // Converting to a null view gives window coordinates, which are those of the rendered picture.
  const gfx::Rect manager = screen->titleManagerButton()->convertRectToView(screen->titleManagerButton()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*shot, manager, 0xf7, 0xf2, 0xea, 10)) << "the title-manager button";
  const gfx::Rect header = screen->headBackGround()->convertRectToView(screen->headBackGround()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*shot, header, 0x3f, 0x6b, 0x9c, 16)) << "the header's picture";
  // The badge: on screen, with the credits to spend drawn inside the screen's width.
  CreditsView* badge = screen->creditsView();
  ASSERT_NE(badge, nullptr);
  const gfx::Rect badgeOnScreen = badge->convertRectToView(badge->bounds(), nullptr);
  EXPECT_GE(badgeOnScreen.height(), 20) << "the badge is made with its frame, not a zero one";
  ASSERT_NE(badge->creditLable(), nullptr);
  EXPECT_EQ(badge->creditLable()->text(), base::format("%d", credits()->currentCredits()));
  const gfx::Rect figure = badge->creditLable()->convertRectToView(badge->creditLable()->bounds(), nullptr);
  EXPECT_GT(figure.height(), 0);
  EXPECT_LE(figure.maxX(), screen->view()->convertRectToView(screen->view()->bounds(), nullptr).maxX())
      << "the credits figure stays inside the screen";
  EXPECT_TRUE(controls_test::hasInk(*shot, figure, 0xd9, 0xc5, 0xc5, 40)) << "the credits figure is drawn";
  const gfx::Rect level = badge->levelLabel()->convertRectToView(badge->levelLabel()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*shot, level, 0xff, 0xff, 0xff, 40)) << "the level text";

  // The counts are taken before the tap, because the checks afterwards compare differences and not
  // fixed totals.
  const int titlesBefore = credits()->titleSum;
  const int creditsChanges = watch->count(kTaskMsgCreditsChanged);
  CreditsItemView* tile = tileOf(*screen, 0, "7002");
  ASSERT_NE(tile, nullptr);
  tap(*tile);
  auto* dialog = onScreen<CreditsAlertView>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(driver->tap(*dialog->confirmbutton()));
  // What the purchase reply itself sets, read the moment it is handled (the credits summary
  // asked for afterwards is the server's own account of the same).
  int creditsLeft = -1;
  std::string titleCount;
  ASSERT_TRUE(waitFor([&] {
    // The button being enabled again marks the reply as handled. Credits and title count are
    // copied in that same pass, before the loop runs on and the later summary can overwrite them.
    if (!dialog->confirmbutton()->isEnabled()) return false;
    creditsLeft = credits()->currentCredits();
    titleCount = screen->titleNumber()->text();
    return true;
  }));
  const auto bought = requestsTo("/20001/commodity/7002/buy");
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0].method, "POST");
  // Only the start of the target is compared, so further query parameters may follow the price.
  EXPECT_TRUE(bought[0].target.starts_with("/20001/commodity/7002/buy?credit=300")) << bought[0].target;
  const auto events = AnalyticsTracker::events();
  // Checked first because back() on an empty list is undefined. The purchase must be the latest
  // event, with the price of 300 as its value.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().category, "commodity_buy_1");
  EXPECT_EQ(events.back().action, "button_press");
  EXPECT_EQ(events.back().label, "buy_button");
  EXPECT_EQ(events.back().value, 300);
  EXPECT_EQ(dialog->confirmbutton()->titleForState(ui::kControlStateNormal), "使用");
  // The price of 300 comes off the 1200 the account had before, which leaves 900.
  EXPECT_EQ(creditsLeft, 900);
  EXPECT_TRUE(waitFor([&] { return watch->count(kTaskMsgCreditsChanged) > creditsChanges; })) << "700500";
  EXPECT_EQ(titleCount, base::format("称号%d个", titlesBefore + 1));
  // One summary belongs to the opening of the screen and at least one more must follow the
  // purchase.
  EXPECT_EQ(requestsTo("/20001/credit/enter").size() >= 2, true) << "the summary is asked for again";
  ASSERT_TRUE(waitFor([] { return ownsGood(1, "7002"); })) << "the owned-goods row of this user";

  tap(*dialog->confirmbutton());
  ASSERT_TRUE(waitFor([&] { return credits()->levelTitle == "学霸"; }));
  const auto worn = requestsTo("/20001/commodity/7002/put");
  ASSERT_EQ(worn.size(), 1u);
  EXPECT_EQ(worn[0].method, "PUT");
  // The record and the badge are waited for separately: the record changing first does not yet
  // prove that the header was redrawn from it.
  ASSERT_TRUE(waitFor([&] { return screen->creditsView()->levelName()->text() == "学霸"; }));
  ASSERT_TRUE(waitFor([] { return onScreen<CreditsAlertView>() == nullptr; })) << "wearing closes the dialog";
}

// Runs the refusals first, then an unusable reply, then two purchases that succeed. All share one
// session, so every block has to close its dialog before the next begins.
TEST_F(CreditsHomeTest, EachRefusalTellsItsTextAndAClosedDialogStillRecordsItsGood) {
  logIn("20001");
  auto screen = openHome();
  ASSERT_TRUE(screen);
  struct Case {
    const char* id;
    int type;
    int price;
    const char* text;
  };
  // Each good is made to meet exactly one refusal. For example "7003" is offered at 1 to provoke
  // the price mismatch, while "7005" costs 5000, more than the account holds.
  const Case cases[] = {
      {"9999", 1, 10, "物品已不存在"},     // 254
      {"7003", 1, 1, "购买失败"},          // 98: the price is not the server's
      {"7001", 0, 0, "您已拥有此物品"},    // 255
      {"7006", 2, 800, "条件不足"},        // 257: level 8 needed
      {"7005", 1, 5000, "您当前积分不足"},  // 96
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto* dialog = confirmPurchase(good(c.id, "x", c.type, c.price), *screen);
    ASSERT_NE(dialog, nullptr);
    // A refused dialog stays open until it is closed, so the pointer remains good for the checks
    // that follow.
    ASSERT_TRUE(waitFor([&] { return !dialog->isBuying(); }));
    EXPECT_NE(dialogText(*dialog).find(c.text), std::string::npos) << dialogText(*dialog);
    // Refused, the dialog no longer offers to buy: "关闭" alone, centred under the reason.
    EXPECT_TRUE(dialog->confirmbutton()->isHidden());
    EXPECT_FALSE(dialog->cancelButton()->isHidden());
    EXPECT_EQ(dialog->cancelButton()->titleForState(ui::kControlStateNormal), "关闭");
    // The button's frame is in its superview's coordinates, so its centre is compared with the
    // middle of that view's bounds, within 8 points.
    const ui::View& bar = *dialog->cancelButton()->superview();
    EXPECT_NEAR(dialog->cancelButton()->frame().midX(), bar.bounds().midX(), 8);
    if (std::string(c.text) == "条件不足") controls_test::renderScreen("credits-refused");
    closeDialog();
  }
  {
    // A reply without a status, or with one the dialog does not know.
    SCOPED_TRACE("no status");
    // The id and price here must match the URL in the made-up reply below, since that URL is all
    // the reply has to name its purchase.
    auto item = good("7004", "x", 1, 200);
    item->setDelegate(std::weak_ptr<base::Object>(screen->shared_from_this()));
    auto tile = CreditsItemView::create(gfx::Rect(0, 0, CreditsItemView::kTileWidth, 0), item);
    tile->buyItem();
    auto* dialog = onScreen<CreditsAlertView>();
    ASSERT_NE(dialog, nullptr);
    dialog->buttonSend();  // the reply below comes before the server's
    // Hands the screen a reply with the code -1 and no status, ahead of the real one. The dialog
    // must fall back to the network error text instead of staying busy.
    screen->handleMessage(kTaskMsgCreditsAction596, -1,
                          base::Value::dictionary({{"VxUploadModule_url",
                                                    base::Value(ApiURL::user("/commodity/%@/buy?credit=%@", {"7004", "200"}))}}));
    settle();
    EXPECT_NE(dialogText(*dialog).find("网络异常"), std::string::npos) << dialogText(*dialog);
    closeDialog();
    settle(1.0);  // the server's own answer finds no purchase left and changes nothing
    // Neither the early reply nor the late one may leave a purchase waiting.
    EXPECT_EQ(screen->pendingPurchases(), 0u);
  }

  // An item whose dialog is closed while the purchase runs: the good is still recorded.
  const int itemsBefore = credits()->itemSum;
  {
    // The dialog is driven by direct calls and without settling, so that the cancel arrives while
    // the request is still under way.
    auto item = good("7102", "眨眼", 12, 80);
    item->setDelegate(std::weak_ptr<base::Object>(screen->shared_from_this()));
    auto tile = CreditsItemView::create(gfx::Rect(0, 0, CreditsItemView::kTileWidth, 0), item);
    tile->buyItem();
    auto* dialog = onScreen<CreditsAlertView>();
    ASSERT_NE(dialog, nullptr);
    dialog->buttonSend();
    dialog->buttonCancel();  // "关闭" while the purchase runs
    ASSERT_TRUE(waitFor([] { return onScreen<CreditsAlertView>() == nullptr; }));
  }
  // With its dialog gone, the toast is the only sign of success the user gets.
  ASSERT_TRUE(waitFor([&] { return toasted("购买成功"); }));
  ASSERT_TRUE(waitFor([] { return ownsGood(12, "7102"); }));
  // The good is counted exactly once, although nobody was left to show the result to.
  EXPECT_EQ(credits()->itemSum, itemsBefore + 1);

  // A gift: success closes the dialog; it never offers "使用".
  auto* gift = confirmPurchase(good("7203", "星星", 21, 10), *screen);
  ASSERT_NE(gift, nullptr);
  ASSERT_TRUE(waitFor([&] { return dialogText(*gift).find("购买成功") != std::string::npos; }));
  // Read before waiting for the dialog to go: it closes by itself after a gift, and the pointer
  // must not be used after that.
  EXPECT_NE(gift->confirmbutton()->titleForState(ui::kControlStateNormal), "使用");
  ASSERT_TRUE(waitFor([] { return onScreen<CreditsAlertView>() == nullptr; }));
}

// The refused case comes last on purpose, after two purchases that did raise the toast.
TEST_F(CreditsHomeTest, ASuccessfulPurchaseIsToldByAToastARefusedOneIsNot) {
  logIn("20001");
  auto screen = openHome();
  ASSERT_TRUE(screen);
  struct Case {
    const char* name;
    std::shared_ptr<CreditsItem> item;
    bool bought;
  };
  const Case cases[] = {
      {"title", good("7002", "学霸", 1, 300), true},
      {"item", good("7102", "眨眼", 12, 80), true},
      {"refused: too few credits", good("7005", "x", 1, 5000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the toast of an earlier purchase would still be in the list and the refused
    // case would seem to have been told of a success.
    app.toasts.clear();
    auto* dialog = confirmPurchase(c.item, *screen);
    ASSERT_NE(dialog, nullptr);
    // No pending purchase means that the answer was handled, whether bought or refused. The settle
    // after it gives a toast time to appear, since the absence of one cannot be waited for.
    ASSERT_TRUE(waitFor([&] { return screen->pendingPurchases() == 0; }));
    settle();
    EXPECT_EQ(toasted("购买成功"), c.bought);
    if (std::string(c.name) == "title") {
      // The dialog stays, offering to wear the title.
      EXPECT_EQ(onScreen<CreditsAlertView>(), dialog);
      EXPECT_EQ(dialog->confirmbutton()->titleForState(ui::kControlStateNormal), "使用");
      controls_test::renderScreen("credits-title-bought");
    }
    if (std::string(c.name) == "item") {
      ASSERT_TRUE(waitFor([] { return onScreen<CreditsAlertView>() == nullptr; })) << "the dialog closes";
    }
    // The title's dialog and the refused one are still open here; the item's has already closed
    // itself.
    if (onScreen<CreditsAlertView>()) closeDialog();
  }
}

// Levels up from the header's button, then wears the title the new level brings, from inside the
// pop-up.
TEST_F(CreditsHomeTest, EnoughCreditsLevelUpAndThePopUpWearsTheLevelsTitle) {
  logIn("20001");
  auto screen = openHome();
  ASSERT_TRUE(screen);
  // The sample account has earned enough for its next level (the demo's own state); the
  // summary here says so too.
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/credit/enter").size() >= 1; }));
  // The summary must be taken in before the record is changed below, or its figures could
  // overwrite the ones set here.
  settle();
  credits()->allCredits = 2100;
  credits()->nextLevelCredit = 2000;
  // Works out the button's state again from the changed record: 2100 credits earned against the
  // 2000 needed enable it.
  screen->updateLevelProgress();
  ASSERT_TRUE(screen->levelUpBtn()->isEnabled());
  const int titles = credits()->titleSum;
  EXPECT_EQ(screen->titleNumber()->text(), base::format("称号%d个", titles));
  // Counted before the tap, so that the summary asked for after levelling up can be told from the
  // earlier ones.
  const std::size_t summaries = requestsTo("/20001/credit/enter").size();
  tap(*screen->levelUpBtn());
  ASSERT_TRUE(waitFor([] { return onScreen<LevelUpView>() != nullptr; }));
  // Level 6 comes with a title: the count of titles takes it in, from the server's summary.
  EXPECT_TRUE(waitFor([&] { return requestsTo("/20001/credit/enter").size() > summaries; }));
  EXPECT_TRUE(waitFor([&] { return screen->titleNumber()->text() == base::format("称号%d个", titles + 1); }))
      << screen->titleNumber()->text();
  EXPECT_EQ(credits()->titleSum, titles + 1);
  const auto levelled = requestsTo("/20001/credit/level");
  ASSERT_EQ(levelled.size(), 1u);
  EXPECT_EQ(levelled[0].method, "PUT");
  LevelUpView* view = onScreen<LevelUpView>();
  // The view found in the windows must be the one the screen itself holds.
  EXPECT_EQ(view, screen->levelUpView().get());
  EXPECT_EQ(credits()->level, 6);
  // The button is there only because this level brings a title; without one it stays hidden.
  EXPECT_FALSE(view->useButton().isHidden());
  settle();
  auto shot = controls_test::renderScreen("credits-level-up");
  ASSERT_TRUE(shot);
  const gfx::Rect use = view->useButton().convertRectToView(view->useButton().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*shot, use, 0xaf, 0x61, 0x0c, 12)) << "the use button";
  const gfx::Rect icon = view->levelIcon().convertRectToView(view->levelIcon().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*shot, icon, 0xff, 0xf1, 0xd6, 10)) << "the level picture";

  tap(view->useButton());
  // The button going disabled is the sign that the title is worn, so the record and the request
  // are read only after it.
  ASSERT_TRUE(waitFor([&] { return !view->useButton().isEnabled(); }));
  EXPECT_EQ(view->useButton().titleForState(ui::kControlStateDisabled), "已使用");
  EXPECT_EQ(credits()->levelTitle, view->getTitle());
  // The id comes from the view, so the request must name the very title that the pop-up offered.
  EXPECT_EQ(requestsTo("/20001/commodity/" + std::to_string(view->titleid()) + "/put").size(), 1u);
  NaviBarAlertView* alert = onScreen<NaviBarAlertView>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->naviTitleLabel().text(), "升级成功啦!");
  // The content sits inside an alert with its own confirm button, and closing that alert must take
  // the content away with it.
  tap(alert->confirmButton());
  ASSERT_TRUE(waitFor([] { return onScreen<LevelUpView>() == nullptr; }));
}

// Builds the content directly, without the screen or a request, and recomputes its layout from the
// view's own constants.
TEST_F(CreditsHomeTest, TheLevelUpContentPlacesAtMostThreeTilesUnderItsTitle) {
  std::vector<std::shared_ptr<CreditsItem>> five;
  for (int i = 0; i < 5; ++i) five.push_back(good(std::to_string(7100 + i), "称号", 1, 100));
  struct Case {
    const char* name;
    std::optional<std::string> title;
    std::size_t items;
    std::size_t tiles;
  };
  const Case cases[] = {
      {"a title and five goods", std::string("学霸"), 5, 3},
      {"no title", std::nullopt, 2, 2},
      {"no goods", std::string("学霸"), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::shared_ptr<CreditsItem>> goods(five.begin(), five.begin() + static_cast<long>(c.items));
    // The height passed in is 0: the view works out its own from the picture, the title block and
    // the tiles.
    auto view = LevelUpView::create(gfx::Rect(0, 0, 300, 0), c.title, goods, 4, 7002);
    const double iconBottom = LevelUpView::kIconTop + view->levelIcon().frame().height();
    // Where the tiles begin. Without a title the whole title block is left out, so they move up by
    // kTitleBlock.
    const double line = iconBottom + (c.title ? LevelUpView::kTitleBlock : 0) + LevelUpView::kTilesGap;
    EXPECT_EQ(view->tilesTop(), line);
    EXPECT_EQ(view->useButton().isHidden(), !c.title);
    EXPECT_EQ(view->congratsLabel().isHidden(), !c.title);
    ASSERT_EQ(view->viewArray().size(), c.tiles);
    // With no tiles there is nothing to measure, and the height ends at the line plus the bottom
    // gap.
    const double last = c.tiles ? view->viewArray().back()->frame().height() : 0;
    EXPECT_EQ(view->frame().height(), line + last + LevelUpView::kBottomGap);
    for (std::size_t i = 0; i < c.tiles; ++i) {
      // The tiles stand at a fixed step, so the third, with i = 2, starts at kTileLeft + 2 *
      // kTileStep.
      EXPECT_EQ(view->viewArray()[i]->frame().origin.x, LevelUpView::kTileLeft + LevelUpView::kTileStep * i);
      EXPECT_EQ(view->viewArray()[i]->frame().minY(), line);
      EXPECT_EQ(view->viewArray()[i]->superview(), view.get());
    }
    // A shorter list leaves no old tile behind and keeps the line and the size.
    const double height = view->frame().height();
    // The copy keeps the old tiles alive after the refresh, so they can still be asked whether
    // they left the view.
    auto old = view->viewArray();
    view->refreshView({five[0]});
    ASSERT_EQ(view->viewArray().size(), 1u);
    EXPECT_EQ(view->viewArray()[0]->frame().minY(), line);
    for (const auto& tile : old) EXPECT_EQ(tile->superview(), nullptr);
    // The size is fixed when the view is made. In the last case the list even grows from no tile
    // to one, and the height must still stay.
    EXPECT_EQ(view->frame().height(), height);
  }
}

// Opens each screen from the home and returns before the next, then repeats some of the actions as
// a guest.
TEST_F(CreditsHomeTest, TheStoresAndManagersOpenByNameAndAGuestIsAskedToLogIn) {
  logIn("20001");
  auto screen = openHome();
  ASSERT_TRUE(screen);
  struct Case {
    const char* name;
    std::function<void()> open;
    const char* screen;  // "" : nothing opens
    const char* store = "";  // the store screen a store container shows
    bool titles = false;     // ... and whether a title/item store sells titles
  };
  // 4099 is none of the row tags, so that case must leave the home where it is.
  const std::vector<Case> cases = {
      {"titles store", [&] { screen->moreItems(CreditsManagerController::kTitleRowTag); }, "ItemStoreContainer",
       "AllTItlesStoreViewController", true},
      {"items store", [&] { screen->moreItems(CreditsManagerController::kItemRowTag); }, "ItemStoreContainer",
       "AllTItlesStoreViewController", false},
      {"gift store", [&] { screen->moreItems(CreditsManagerController::kGiftRowTag); }, "ItemStoreContainer",
       "AllIGiftStoreViewContorller"},
      {"no store", [&] { screen->moreItems(4099); }, ""},
      {"title manager", [&] { screen->enterTitleManager(); }, "TitlesManagerContainer"},
      {"item manager", [&] { screen->enterItemManager(); }, "ItemsManagerContainer"},
  };
  auto nav = screen->navigationController();
  ASSERT_TRUE(nav);
  // The home's place in the navigation is held by its container, so "CreditsManagerContainer" is
  // the name that means being back home.
  auto top = [&] { return nav->topViewController() ? nav->topViewController()->className() : std::string(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    settle();
    // The settle above gave a wrong screen time to appear. As nothing was opened, there is also
    // nothing to pop.
    if (!*c.screen) {
      EXPECT_EQ(top(), "CreditsManagerContainer");
      continue;
    }
    ASSERT_TRUE(waitFor([&] { return top() == c.screen; }));
    if (*c.store) {
      auto container = std::dynamic_pointer_cast<ItemStoreContainer>(nav->topViewController());
      ASSERT_TRUE(container && container->controller());
      EXPECT_EQ(container->controller()->className(), c.store);
      // Titles and items are sold by the same class, so its name cannot tell them apart and the
      // flag has to.
      if (auto store = std::dynamic_pointer_cast<AllTItlesStoreViewController>(container->controller())) {
        EXPECT_EQ(store->isTitleFlag(), c.titles);
      }
    }
    nav->popViewControllerAnimated(false);
    // The next case opens from the home, so the home must be on top again first.
    ASSERT_TRUE(waitFor([&] { return top() == "CreditsManagerContainer"; }));
  }

  // A guest: no request, no screen, the log-in request instead.
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", "0"}}));
  // Makes sure that the user id "0" really counts as a guest, without which the refusals below
  // would prove nothing.
  ASSERT_TRUE(CampusSingleton::sharedInstance()->isGuestUser());
  const int refusals = watch->count(kTaskMsgGuestRefused);
  const std::size_t levelUps = requestsTo("/20001/credit/level").size();
  screen->levelUp();
  screen->enterTitleManager();
  screen->enterItemManager();
  settle();
  // One refusal for each of the three calls above, so none of them slipped through and none was
  // refused twice.
  EXPECT_EQ(watch->count(kTaskMsgGuestRefused), refusals + 3);
  EXPECT_EQ(requestsTo("/20001/credit/level").size(), levelUps);
  EXPECT_EQ(top(), "CreditsManagerContainer");
}

}  // namespace
}  // namespace credits_home_test
