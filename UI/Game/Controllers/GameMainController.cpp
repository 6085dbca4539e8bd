/*
 * Rotates through one page of fun tests: one is current, and up to two more are listed below it.
 * The reply to the request sent in viewDidLoad fills gameArr_ and picks a random starting offset;
 * displayNextGroup then derives currentGameTest_, showArr_ and the next offset from those two. An
 * answered test and a tapped row go through displayNextGroup as well, while a choice from the
 * whole list comes in through changeGameMainpage and leaves the offset alone. Both paths end by
 * redrawing the large block and reloading the table, and both tolerate views that are not built
 * yet.
 */
#include "UI/Game/Controllers/GameMainController.h"

#include <algorithm>
#include <random>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMGame.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Game/Controllers/GameDetailController.h"
#include "UI/Game/Views/GameMainCell.h"

BASE_REGISTER_CLASS(GameMainController, TabrinContainerController)

namespace {

// The least height of the top block; on taller screens the screen height less 268 takes over.
constexpr double kGameTopHeight = 215;
constexpr double kGameTitleHeight = 50;
constexpr double kGameTableWidth = 288;
constexpr double kGameTableHeight = 200;
constexpr std::size_t kGameShownTests = 3;  // the current test and two recommended ones

// Passes half the width and half the height as the stretch point, so a 20 by 10 image is stretched
// from (10, 5) and its edges keep their shape. An image that cannot be found gives null.
std::shared_ptr<gfx::Image> gameStretchedFromCentre(const char* name) {
  auto image = gfx::Image::named(name);
  return image ? image->stretchable(image->size().width / 2, image->size().height / 2) : nullptr;
}

// One source for the whole process, built on first use. It is returned by reference so that
// setRandomSource replaces the very object nextRandom reads.
GameMainController::RandomSource& gameRandomSource() {
  static GameMainController::RandomSource source;
  return source;
}

}  // namespace

// The empty test makes currentGameTest_ safe to dereference before a reply arrives;
// refreshCurrentGameTestView does so without a check. Two is the most rows displayNextGroup adds:
// kGameShownTests less the current test.
GameMainController::GameMainController() : currentGameTest_(base::make<DMGame>()) {
  showArr_.reserve(2);
  clipView_ = ui::View::create(gfx::Rect());
}
GameMainController::~GameMainController() = default;

void GameMainController::setRandomSource(RandomSource source) { gameRandomSource() = std::move(source); }

std::uint32_t GameMainController::nextRandom() {
  // An empty std::function tests false, so setting null falls through to the engine. That engine
  // is seeded once, on its first use, and then shared by every home.
  if (const auto& source = gameRandomSource()) return source();
  static std::mt19937 engine{std::random_device{}()};
  return static_cast<std::uint32_t>(engine());
}

void GameMainController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void GameMainController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // The request goes out before the views exist. That is harmless because the redraw returns early
  // while contentLb_ is null, and the last call of this method draws whatever test is current by
  // then.
  sendMessage(kTaskMsgFunTests, base::Value(ApiURL::user("/test/tests?after=1&limit=30")));

  auto self = std::static_pointer_cast<GameMainController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  const double w = area.width();
  const double h = area.height();
  const double H = gfx::Screen::height();

  // The clip view does the clipping, with its rounded corners, and is 12 points wider than the
  // scroll view on either side. The scroll view itself must not clip, or the cover, which starts
  // at x -12, would lose its margins. With w = 300 the cover runs from -12 to 312 in the scroll
  // view, which is 0 to 324 here.
  clipView_->setFrame(gfx::Rect(0, 0, w + 24, h + 12));
  clipView_->setClipsToBounds(true);
  clipView_->layer().setCornerRadius(8);
  clipView_->setUserInteractionEnabled(true);
  contentView()->addSubview(clipView_);

  scrollView_ = ui::ScrollView::create(gfx::Rect(12, 0, w, h + 12));
  scrollView_->setClipsToBounds(false);
  scrollView_->setScrollEnabled(true);
  clipView_->addSubview(scrollView_);

  // The top block holds the whole cover, with the test's title over the cover's foot.
  topView_ = ui::View::create(gfx::Rect(0, 0, w, std::max(kGameTopHeight, H - 268)));
  topView_->setClipsToBounds(false);
  scrollView_->addSubview(topView_);

  coverView_ = ui::ImageView::create(gfx::Rect(-12, 0, w + 24, H - 268));
  coverView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  coverView_->setExtraContentMode(ButtonImageLoader::kClipToSize);
  coverView_->setClipsToBounds(true);
  topView_->addSubview(coverView_);

  // Lies over the last 50 points of the cover: on a screen 568 high the cover ends at 300 and this
  // strip runs from 250 to 300.
  contentLb_ = ui::Label::create(gfx::Rect(-12, H - 318, w + 24, kGameTitleHeight));
  contentLb_->setBackgroundColor(gfx::Color::black());
  contentLb_->setAlpha(0.5);
  contentLb_->setTextColor(gfx::Color::white());
  contentLb_->setFont(gfx::Font::systemFont(13));
  contentLb_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  topView_->addSubview(contentLb_);

  // The label's frame is in topView_ coordinates, yet it places a button in the scroll view. This
  // works because topView_ sits at the scroll view's origin; moving topView_ would need an offset
  // here.
  actionBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(40, contentLb_->frame().maxY() + 5, 200, 35));
  actionBtn_->setTitle(kStartTitle, ui::kControlStateNormal);
  actionBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  actionBtn_->setBackgroundColor(gfx::Color::clear());
  actionBtn_->setBackgroundImage(gameStretchedFromCentre("game_startTest"), ui::kControlStateNormal);
  std::weak_ptr<GameMainController> weak = self;
  // The controller owns the button and the button keeps this handler, so a strong capture would
  // form a cycle and neither would be freed.
  actionBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto home = weak.lock()) home->startTest();
  }, ui::kControlEventTouchUpInside);
  scrollView_->addSubview(actionBtn_);

  subTitle_ = ui::Label::create(gfx::Rect(120, 8, 70, 20));
  subTitle_->setTextColor(gfx::Color::white());
  subTitle_->setFont(gfx::Font::systemFont(10));
  subTitle_->setBackgroundColor(gfx::Color::clear());
  // "（已测 999+人）" is wider than the strip in some fonts: it shrinks rather than being cut.
  subTitle_->setAdjustsFontSizeToFitWidth(true);
  subTitle_->setMinimumFontSize(7);
  actionBtn_->addSubview(subTitle_);
  // The title ends where the count caption begins, so the caption's opening bracket shows
  // beside it rather than under it, whatever the font makes of the title's trailing spaces.
  actionBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
  // With a button 200 wide and the caption at x 120 the right inset is 82, so the title ends at
  // 118, two points before the caption.
  actionBtn_->setTitleEdgeInsets(gfx::EdgeInsets(0, 0, 0, actionBtn_->bounds().width() - subTitle_->frame().minX() + 2));

  recommendTB_ = ui::TableView::create(gfx::Rect(0, actionBtn_->frame().maxY() + 10, kGameTableWidth, kGameTableHeight),
                                       ui::TableViewStyle::Plain);
  recommendTB_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  recommendTB_->setBackgroundColor(gfx::Color::clear());
  recommendTB_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  recommendTB_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  recommendTB_->setTableHeaderView(recommendHeader());
  scrollView_->addSubview(recommendTB_);

  refreshCurrentGameTestView();
}

gfx::Color GameMainController::sectionTitleColour() { return gfx::Color::fromRGB255(130, 105, 88); }

// Also creates moreBtn_, which is null until viewDidLoad calls this. It uses shared_from_this, so
// it cannot run from the constructor.
std::shared_ptr<ui::View> GameMainController::recommendHeader() {
  auto header = ui::View::create(gfx::Rect(0, 0, kGameTableWidth, 30));
  header->setBackgroundColor(gfx::Color::clear());
  auto icon = ui::ImageView::create(gfx::Image::named("game_recommend_icon"));
  icon->setFrame(gfx::Rect(9, 7, 23, 19));
  header->addSubview(icon);
  auto title = ui::Label::create(gfx::Rect(42, 5, 60, 20));
  title->setText(kRecommendTitle);
  title->setFont(gfx::Font::systemFont(14));
  title->setTextColor(sectionTitleColour());
  title->setBackgroundColor(gfx::Color::clear());
  header->addSubview(title);
  auto line = ui::View::create(gfx::Rect(100, 15, 125, 1));
  line->setBackgroundColor(gfx::Color::patternImage(gfx::Image::named("my_group_detail_view_line_image")));
  header->addSubview(line);
  moreBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(233, 3, 50, 28));
  moreBtn_->setBackgroundImage(gameStretchedFromCentre("Credits_Store_moreBtn"), ui::kControlStateNormal);
  moreBtn_->setBackgroundImage(gameStretchedFromCentre("Credits_Store_moreBtn_click"), ui::kControlStateHighlighted);
  std::weak_ptr<GameMainController> weak = std::static_pointer_cast<GameMainController>(shared_from_this());
  moreBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto home = weak.lock()) home->showGameTestList();
  }, ui::kControlEventTouchUpInside);
  header->addSubview(moreBtn_);
  return header;
}

// The parsed number only chooses the form; the text shows the string as it came. "999" is printed
// in full and "1000" becomes the capped form.
std::string GameMainController::countText(const std::string& count) {
  const int value = base::Value(count).intValue();
  if (count.empty() || value == 0) return "";
  if (value > 999) return "（已测 999+人）";
  return base::format("（已测%@人）", count);
}

// Does nothing until viewDidLoad has made the title label. The other views are used without a
// check, so they must all exist before the first call that finds contentLb_ set.
void GameMainController::refreshCurrentGameTestView() {
  if (!contentLb_) return;
  const DMGame& game = *currentGameTest_;
  contentLb_->setText(base::format("   %@", game.title));
  subTitle_->setText(countText(game.commendation_count));

  const gfx::Size measured = gfx::TextMeasurer::current().sizeOfText(
      contentLb_->text(), gfx::Font::systemFont(14), gfx::Size(contentLb_->frame().width(), 1000),
      gfx::LineBreakMode::WordWrap);
  // A title taller than its strip pushes everything below it down. With a cover of 300 and a title
  // of 66 the top block becomes 366, the button moves to 386, the table to 431, and the content
  // height is 431 + 200 + 5 = 636.
  if (measured.height > kGameTitleHeight) {
    gfx::Rect top = topView_->frame();
    top.size.height = coverView_->frame().height() + measured.height;
    topView_->setFrame(top);
    double y = top.height() + 20;
    gfx::Rect button = actionBtn_->frame();
    button.origin.y = y;
    actionBtn_->setFrame(button);
    y += button.height() + 10;
    gfx::Rect table = recommendTB_->frame();
    table.origin.y = y;
    recommendTB_->setFrame(table);
    y += table.height() + 5;
    scrollView_->setContentSize(gfx::Size(scrollView_->frame().width(), y));
  }

  // A test without a page address has no cover either.
  if (game.url.size() > 1) {
    // The cover is joined straight onto the host setting, so any slash between them must come from
    // one of the two. Escaping follows the join and covers the whole address.
    ButtonImageLoader::setImageWithURL(
        *coverView_, base::escapeUrlLegal(base::Settings::getString("download_host") + game.cover), nullptr);
  } else {
    ButtonImageLoader::setImageWithURL(*coverView_, "", nullptr);
  }
}

// The page shares the test object and keeps its own pointer, so a later change of the current test
// does not alter an open page.
void GameMainController::startTest() {
  auto page = base::make<GameDetailController>();
  page->initWithGame(currentGameTest_);
  pushViewController(page, true);
}

// The list gets its own copy of the vector and the mark, so pages it loads do not lengthen
// gameArr_. The tests themselves are shared, and a shareFlag set here is seen there too.
void GameMainController::showGameTestList() {
  auto list = base::make<GameTestListController>();
  list->initWithGameArr(gameArr_, before_);
  list->setDelegate(std::static_pointer_cast<GameMainController>(shared_from_this()));
  pushViewController(list, true);
}

// With five tests, start 3 and end 1, it looks at 3, 4 and 0. If 3 and 4 are taken and 0 is not,
// the result is 0; if all three are taken, it is 3 again.
int GameMainController::nextRecommendIndexFrom(int start, int end, int count) const {
  const int n = std::min<int>(count, static_cast<int>(gameArr_.size()));
  if (n <= 0) return start;
  // The double remainder brings negative indices into range too: -1 with five tests becomes 4.
  start = ((start % n) + n) % n;
  end = ((end % n) + n) % n;
  int i = start;
  // The body runs before the test so that start == end still walks the whole page instead of
  // stopping at once.
  do {
    if (!gameArr_[i]->shareFlag) break;
    i = (i + 1) % n;
  } while (i != end);
  return i == end ? start : i;
}

// With five untaken tests and offset 3, test 3 becomes current, the rows are 4 and 0, and the
// offset moves to 4. An empty page clears the rows but keeps the current test.
void GameMainController::displayNextGroup(bool keep) {
  showArr_.clear();
  const int n = static_cast<int>(gameArr_.size());
  if (n > 0) {
    // The offset may stem from a longer page, so it is wrapped before it is used as an index.
    nextShowOffset_ %= n;
    if (!keep) nextShowOffset_ = nextRecommendIndexFrom(nextShowOffset_, nextShowOffset_, n);
    currentGameTest_ = gameArr_[nextShowOffset_];
    int s = nextShowOffset_;
    // A page of two tests gives one row and a page of one gives none.
    for (std::size_t k = 1; k < std::min<std::size_t>(n, kGameShownTests); ++k) {
      s = nextRecommendIndexFrom((s + 1) % n, nextShowOffset_, n);
      showArr_.push_back(gameArr_[s]);
    }
    nextShowOffset_ = (nextShowOffset_ + 1) % n;
  }
  refreshCurrentGameTestView();
  if (recommendTB_) recommendTB_->reloadData();
}

// A null game keeps the current one. The offset is left as it was, so the rotation later resumes
// from its old place, not from the chosen test.
void GameMainController::changeGameMainpage(const std::shared_ptr<DMGame>& game, int replaceIndex) {
  if (game) currentGameTest_ = game;
  // Nothing to draw from, or no such row (a page of one test): the rows stay.
  if (!gameArr_.empty() && replaceIndex >= 0 && static_cast<std::size_t>(replaceIndex) < showArr_.size()) {
    const std::size_t r = nextRandom() % gameArr_.size();
    TLOG_DEBUG("<TRACE>(%d): i:%d", __LINE__, static_cast<int>(r));
    showArr_[replaceIndex] = gameArr_[r];
  }
  refreshCurrentGameTestView();
  if (recommendTB_) recommendTB_->reloadData();
}

bool GameMainController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgFunTests) {
    // A failed request leaves the tests, the mark and the rows as they were.
    if (result != 0) {
      TabrinToast::show(kListFailed);
      return true;
    }
    FunTestPage page = GameTestListController::readPage(arg);
    before_ = std::move(page.before);
    gameArr_ = std::move(page.games);
    if (!gameArr_.empty()) nextShowOffset_ = static_cast<int>(nextRandom() % gameArr_.size());
    displayNextGroup(false);
    return true;
  }
  if (type == kTaskMsgFunTestAnswered) {
    // The flag must be set before the next group is chosen. Tests are shared pointers, so marking
    // the current one also marks its entry in gameArr_, and the search then passes over it.
    currentGameTest_->shareFlag = true;
    displayNextGroup(false);
    return false;
  }
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}

std::size_t GameMainController::numberOfRowsInSection(ui::TableView&, std::size_t) { return showArr_.size(); }

std::shared_ptr<ui::TableViewCell> GameMainController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GameMainCell>(tableView.dequeueReusableCellWithIdentifier(GameMainCell::kIdentifier));
  if (!cell) cell = base::make<GameMainCell>(ui::TableViewCellStyle::Default, GameMainCell::kIdentifier);
  if (indexPath.row < showArr_.size()) cell->tiltleLb()->setText(showArr_[indexPath.row]->title);
  return cell;
}

void GameMainController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= showArr_.size()) return;
  // A reference into showArr_, which displayNextGroup clears, so nothing may read it after that
  // call.
  const auto& tapped = showArr_[indexPath.row];
  for (std::size_t i = 0; i < gameArr_.size(); ++i) {
    // Compares pointers, not contents. Rows are always filled from gameArr_, so the tapped object
    // is found there.
    if (gameArr_[i] != tapped) continue;
    nextShowOffset_ = static_cast<int>(i);
    // Keeping the offset shows the tapped test even if it has been taken.
    displayNextGroup(true);
    return;
  }
}
