/*
 * Runs a two-row table: the newest stored headline on top and the channel buttons below. The
 * screen first shows what is stored, then requests fresh headlines; the reply is reduced to its
 * newest item and saved, and the finished save makes the screen read the store again and reload
 * the table. Both row views are made once, kept by the controller and moved into whichever cell
 * shows their row. Button presses come back through weakly bound targets and open a news list, a
 * news page or a separate component, chosen by the button's tag.
 */
#include "UI/News/Controllers/EntertainmentController.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/News/Views/HeadNewsView.h"
#include "UI/News/Views/WorldThingsView.h"
#include "UI/NovelThings/Controllers/NovelNewsPageController.h"

BASE_REGISTER_CLASS(EntertainmentController, TabrinContainerController)

namespace {

// A "time" the server gave as a number or as decimal text; none for anything else.
std::optional<std::int64_t> headTime(const base::Value& time) {
  if (time.isInteger()) return time.longLongValue();
  if (time.isDouble()) {
    const double value = time.doubleValue();
    // Converting a double outside the 64-bit range is undefined in C++, so NaN, infinities and
    // values near the limit of about 9.22e18 are turned away first. Others lose their fraction:
    // 1700.9 becomes 1700.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  if (time.isString()) {
    const std::string text = time.stringValue();
    // Text that is not a plain integer gives no time, and newestHead then passes over the item
    // instead of treating it as time 0.
    if (!base::isPureInt(text)) return std::nullopt;
    return base::scanLongLong(text);
  }
  return std::nullopt;
}

std::weak_ptr<EntertainmentController> weakScreen(EntertainmentController& screen) {
  // Needs a screen already held by a shared_ptr, so it cannot be used from the constructor.
  return std::static_pointer_cast<EntertainmentController>(screen.shared_from_this());
}

void wireToScreen(EntertainmentController& screen, ui::Control& control,
                  void (EntertainmentController::*action)(ui::Control&)) {
  // The screen keeps the views whose controls store this closure. Holding the screen weakly avoids
  // a cycle, and a press after it is gone does nothing.
  auto weak = weakScreen(screen);
  control.addTarget(
      weak,
      [weak, action](ui::Control& sender) {
        if (auto self = weak.lock()) ((*self).*action)(sender);
      },
      ui::kControlEventTouchUpInside);
}

}  // namespace

EntertainmentController::EntertainmentController() = default;
EntertainmentController::~EntertainmentController() = default;

void EntertainmentController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  // The table made in viewDidLoad does the scrolling, so the outer container stays still.
  mainScrollView()->setScrollEnabled(false);
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  // A left item that is already set is kept; the back item only fills an empty place.
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void EntertainmentController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  const gfx::Rect area = contentView()->contentArea();
  panel_ = ui::View::create(area);
  panel_->setClipsToBounds(false);
  panel_->setUserInteractionEnabled(true);
  panel_->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(panel_);

  // Comes before the table, whose first row takes its height from the headline view.
  createHeadView();

  auto self = std::static_pointer_cast<EntertainmentController>(shared_from_this());
  mainTableView_ = ui::TableView::create(gfx::Rect(0, 0, area.width(), area.height()), ui::TableViewStyle::Plain);
  mainTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  mainTableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  mainTableView_->setShowsVerticalScrollIndicator(false);
  mainTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  mainTableView_->setBackgroundColor(gfx::Color::clear());
  ViewAdditions::setBgViewColor(*mainTableView_, gfx::Color::clear());
  panel_->addSubview(mainTableView_);

  // Sent last, when the stored headline and the table are already in place; the answer arrives in
  // handleMessage.
  requestHeadData();
}

void EntertainmentController::createHeadView() {
  // School lists store their heads under the same show type; this home shows only the newest
  // head of its own channels, whose button opens that channel's list.
  const base::Value rows = sendMessageSync(kTaskMsgReadFirstNews, base::Value(kHeadShowType));
  base::Value row;
  rows.forEachItem([&row](const base::Value& candidate) {
    const int cid = candidate["_entertainment_cid"].intValue();
    // The first row that fits wins and later ones are ignored, so the result depends on the order
    // in which the store returns its rows.
    if (!row.isPresent() && cid >= kFirstChannel && cid <= kLastChannel) row = candidate;
  });
  // With nothing stored no view is made and the first row gets height 0. A headline view from an
  // earlier call stays as it is.
  if (!row.isPresent()) return;
  auto news = base::make<DMNews>();
  news->convertFromDBDic(row);

  const double width = contentView()->contentArea().width();
  // Made and wired only on the first call. This method runs again after each save, and wiring
  // again would add a second target to the same button.
  if (!headNewsView_) {
    headNewsView_ = HeadNewsView::create(gfx::Rect(0, kHeadTop, width, kHeadHeight));
    if (const auto& button = headNewsView_->enterDetailBtn()) {
      wireToScreen(*this, *button, &EntertainmentController::ClickToOneItem);
    }
  }
  // The tag carries the channel to ClickToOneItem, which turns it back into text: channel "31"
  // becomes tag 31 and then "31". It is set on each call because the new headline may belong to
  // another channel.
  if (const auto& button = headNewsView_->enterDetailBtn()) button->setTag(base::Value(news->cid).intValue());

  // The picture takes the item's proportions when both sizes are usable. Without them the
  // banner keeps its height: the view lays its picture out against its own height when it
  // loads an item, so growing the banner from that picture would add to it on every redraw.
  const double headWidth = headNewsView_->frame().width();
  double headHeight = headNewsView_->frame().height();
  const int mdH = base::Value(news->md_h).intValue();
  const int mdW = base::Value(news->md_w).intValue();
  const auto& picture = headNewsView_->mainImage();
  if (!news->md_h.empty() && !news->md_w.empty() && mdW > 0 && mdH > 0 && picture) {
    // At width 320, a picture of 640 by 400 becomes 320 * 400 / 640 = 200 high. With 20 above it
    // and 6 below, the banner is 226 high. The check for positive sizes also rules out a division
    // by zero.
    const double pictureHeight = headWidth * static_cast<double>(mdH) / static_cast<double>(mdW);
    picture->setFrame(gfx::Rect(0, 20, headWidth, pictureHeight));
    headHeight = pictureHeight + 26;
  }
  // The frame is set before the item is loaded, because the view lays out its picture against its
  // own height.
  headNewsView_->setFrame(gfx::Rect(0, kHeadTop, headWidth, headHeight));
  headNewsView_->loadData(news, row["_entertainment_cid"].stringValue());
}

void EntertainmentController::requestHeadData() {
  sendMessage(kTaskMsgNewsHead, base::Value(ApiURL::user("/information/type")));
}

base::Value EntertainmentController::newestHead(const base::Value& reply) {
  const base::Value list = reply["newsWrap"]["news"];
  // A reply without a list gives a nil value, as does a list in which no item has a usable time;
  // handleMessage then saves nothing.
  if (!list.isArray()) return {};
  base::Value newest;
  std::optional<std::int64_t> greatest;
  for (std::size_t i = 0; i < list.count(); ++i) {
    const base::Value item = list[i];
    if (!item.isDictionary()) continue;
    const auto time = headTime(item["time"]);
    if (!time) continue;
    // Strictly greater: the first of equal times stays.
    if (!greatest || *time > *greatest) {
      greatest = time;
      newest = item;
    }
  }
  return newest;
}

bool EntertainmentController::handleMessage(int type, int result, base::Value arg) {
  // First step of the refresh: the newest headline goes to the store, not straight to the screen.
  // A failed request leaves the stored headline showing.
  if (type == kTaskMsgNewsHead && result == 0) {
    base::Value newest = newestHead(arg);
    if (!newest.isNil()) sendMessage(kTaskMsgSaveHeadlineNews, newest);
  } else if (type == kTaskMsgSaveHeadlineNews && result == 0) {
    // The headline view must be updated before the reload, since the table reads the first row's
    // height from it.
    createHeadView();
    if (mainTableView_) mainTableView_->reloadData();
  }
  return false;
}

// ---- channels ------------------------------------------------------------------------------

std::string EntertainmentController::cidForTag(int tag) {
  // The tags are not in the order of the channel numbers. An empty result means the tag opens no
  // channel list, and actionCatagory goes on to the next table.
  switch (tag) {
    case 0: return "33";
    case 1: return "34";
    case 2: return "30";
    case 3: return "31";
    case 9: return "32";
    default: return "";
  }
}

int EntertainmentController::newsTypeForTag(int tag) {
  // Covers tags 4 to 7, with types that fall as the tag rises. The -1 for other tags is what the
  // caller's test for 0 or more relies on.
  switch (tag) {
    case 4: return 59;
    case 5: return 58;
    case 6: return 57;
    case 7: return 56;
    default: return -1;
  }
}

void EntertainmentController::pushAnimated(const std::shared_ptr<ui::ViewController>& screen) {
  if (!screen) return;
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void EntertainmentController::openNewsListWithCid(const std::string& cid) {
  // The list screen is found by its registered class name, so this file does not depend on its
  // header. An unknown name or a class that is not a BaseViewController ends the press without a
  // screen.
  const base::Class* cls = base::Class::named("NewsListController");
  auto screen = cls ? std::dynamic_pointer_cast<BaseViewController>(cls->createInstance()) : nullptr;
  if (!screen) return;
  // The channel is handed over before the push, so the screen has it by the time it appears.
  screen->initWithJS(base::Value::dictionary({{"newsType", base::Value(cid)}}));
  pushAnimated(screen);
}

// Tries the tag as a channel, then as a news type, then as the part-time job entry. Tag 9 gives
// "32" and opens a list; tag 5 gives no channel but type 58 and opens a news page. A tag that fits
// none of these does nothing.
void EntertainmentController::actionCatagory(ui::Control& sender) {
  const int tag = sender.tag();
  const std::string cid = cidForTag(tag);
  if (!cid.empty()) {
    openNewsListWithCid(cid);
    return;
  }
  const int area = newsTypeForTag(tag);
  if (area >= 0) {
    auto page = base::make<NovelNewsPageController>();
    page->initWithNewsType(area);
    pushAnimated(page);
    return;
  }
  if (tag == kPartTimeJobTag) AppComponentManager::launch(kPartTimeJobComponent);
}

void EntertainmentController::ClickToOneItem(ui::Control& sender) { openNewsListWithCid(base::format("%d", sender.tag())); }

void EntertainmentController::backToMainPage(ui::Control&) {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- table ---------------------------------------------------------------------------------

std::size_t EntertainmentController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

std::size_t EntertainmentController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 2; }

double EntertainmentController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Follows the banner's height as createHeadView last set it, so the height is correct only after
  // a reload.
  if (indexPath.row == 0) return headNewsView_ ? headNewsView_->frame().height() : 0;
  return kChannelRowHeight;
}

std::shared_ptr<ui::TableViewCell> EntertainmentController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // Both rows share one reuse identifier, so a reused cell may still hold the other row's view.
  // Emptying it first keeps the two from overlapping.
  ViewAdditions::removeSubviews(cell->contentView());
  if (indexPath.row == 0) {
    // Taken from whichever cell showed it before.
    if (headNewsView_) cell->contentView().addSubview(headNewsView_);
  } else if (indexPath.row == 1) {
    // Loaded and wired once, so each channel button gets a single target. If the layout does not
    // load, the row stays empty and the next request for this cell tries again.
    if (!worldThingsView_) {
      worldThingsView_ = WorldThingsView::loadFromLayout();
      if (worldThingsView_) {
        for (const auto& button : worldThingsView_->channelButtons()) {
          wireToScreen(*this, *button, &EntertainmentController::actionCatagory);
        }
      }
    }
    if (worldThingsView_) {
      worldThingsView_->setFrame(gfx::Rect(0, 0, tableView.frame().width(), kChannelRowHeight));
      worldThingsView_->setBackgroundColor(gfx::Color::clear());
      cell->contentView().addSubview(worldThingsView_);
    }
  }
  return cell;
}

// Selecting a row does nothing; the buttons inside the rows carry the actions.
void EntertainmentController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {}
