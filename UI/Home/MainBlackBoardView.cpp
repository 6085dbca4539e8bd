/*
 * Pages a strip of activity pictures by timer, by finger or by page control. The constructor lays
 * out the subviews; didInit then wires the weak callbacks and starts the timer, since
 * shared_from_this needs an owner that a constructor does not have yet. displayBoard rebuilds the
 * pages, and the page control's current page is the position that handleTimer advances and
 * changePage follows. A drag stops the timer through cleanTimer; when the strip has slowed to
 * rest, the page is read back from its offset and the timer starts again.
 */
#include "UI/Home/MainBlackBoardView.h"

#include <cmath>

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PageControl.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Activity/Controllers/ActiveDetailController.h"
#include "UI/Home/MainBlackBoardViewDelegate.h"

BASE_REGISTER_CLASS(MainBlackBoardView, ui::View)

namespace {
constexpr double kTickInterval = 1.0;
// TimeNum starts at 1 and is tested before it is incremented, so the first change falls on the
// fifth counted tick and the next on the tenth.
constexpr int kTicksPerChange = 5;
constexpr double kAutoScrollDuration = 0.7;
}  // namespace

MainBlackBoardView::MainBlackBoardView() = default;
MainBlackBoardView::MainBlackBoardView(const gfx::Rect& frame) : ui::View(frame) { build(); }

// timer_ is a shared pointer, so releasing it need not stop the ticks; invalidating does.
MainBlackBoardView::~MainBlackBoardView() {
  if (timer_) timer_->invalidate();
}

std::shared_ptr<MainBlackBoardView> MainBlackBoardView::create(const gfx::Rect& frame) {
  return base::make<MainBlackBoardView>(frame);
}

void MainBlackBoardView::build() {
  // The strip is inset by 8 on each side: a board 320 wide gets pages 304 wide.
  const double width = bounds().size.width;
  mainScroll_ = ui::ScrollView::create(gfx::Rect(8, 0, width - 16, 96));
  mainScroll_->setBackgroundColor(gfx::Color::clear());
  mainScroll_->setPagingEnabled(true);
  mainScroll_->setScrollEnabled(true);
  mainScroll_->setClipsToBounds(true);
  mainScroll_->layer().setCornerRadius(2);
  mainScroll_->setScrollsToTop(false);
  mainScroll_->setExclusiveTouch(true);
  mainScroll_->setShowsHorizontalScrollIndicator(false);
  addSubview(mainScroll_);

  pageControl_ = ui::PageControl::create(gfx::Rect(5, 96, 310, 10));
  pageControl_->setHidesForSinglePage(true);
  pageControl_->setUserInteractionEnabled(true);
  pageControl_->setBackgroundColor(gfx::Color::clear());
  addSubview(pageControl_);

  // The badge and both labels are added after the strip and so lie over it. Pages go inside the
  // strip, which keeps them beneath the text.
  auto badge = ui::ImageView::create(gfx::Rect(15, 8, 76, 23));
  badge->setImage(gfx::Image::named("campusActivity"));
  badge->setBackgroundColor(gfx::Color::clear());
  badge->setUserInteractionEnabled(true);
  addSubview(badge);

  schoolName_ = ui::Label::create(gfx::Rect(97, 0, 180, 30));
  schoolName_->setBackgroundColor(gfx::Color::clear());
  schoolName_->setTextAlignment(gfx::TextAlignment::Left);
  schoolName_->setFont(gfx::Font::systemFont(16));
  schoolName_->setTextColor(gfx::Color::white());
  addSubview(schoolName_);

  activityContent_ = ui::Label::create(gfx::Rect(22, 28, 275, 50));
  activityContent_->setText("暂时没有活动");
  activityContent_->setLineBreakMode(gfx::LineBreakMode::Clip);
  activityContent_->setBackgroundColor(gfx::Color::clear());
  activityContent_->setTextAlignment(gfx::TextAlignment::Left);
  activityContent_->setNumberOfLines(0);
  activityContent_->setFont(gfx::Font::systemFont(13));
  activityContent_->setTextColor(gfx::Color::white());
  addSubview(activityContent_);
}

void MainBlackBoardView::didInit() {
  ui::View::didInit();
  std::weak_ptr<MainBlackBoardView> weakSelf =
      std::static_pointer_cast<MainBlackBoardView>(shared_from_this());
  mainScroll_->setDelegate(weakSelf);
  pageControl_->addTarget(
      weakSelf, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->changePage();
      },
      ui::kControlEventValueChanged);
  cleanObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weakSelf, kCleanTimerNotification, nullptr, [weakSelf](const base::Notification&) {
        if (auto self = weakSelf.lock()) self->cleanTimer();
      });
  // The counter and the direction are set before the timer starts, so the first tick finds them
  // ready.
  m_currentPage = 1;
  TimeNum = 1;
  Tend = false;
  statrtTimer();
}

// Replaces the pages with one for each entry. An empty list returns at once and leaves the
// previous pages and text standing. Any other list blanks the activity text, so refreshBoard has
// to come after this call for its text to show.
void MainBlackBoardView::displayBoard(const std::vector<std::shared_ptr<DMActivity>>& activities) {
  if (activities.empty()) return;
  for (const auto& page : pages_) page->removeFromSuperview();
  pages_.clear();
  const gfx::Size strip = mainScroll_->bounds().size;
  const int count = static_cast<int>(activities.size());
  // With three activities and a strip 304 wide the content is 912 wide, and the last page starts
  // at 608.
  mainScroll_->setContentSize(gfx::Size(count * strip.width, strip.height));
  const std::string host = base::Settings::getString("download_host");
  std::weak_ptr<MainBlackBoardView> weakSelf =
      std::static_pointer_cast<MainBlackBoardView>(shared_from_this());
  for (int i = 0; i < count; ++i) {
    const auto& activity = activities[i];
    auto page = ui::Button::create(ui::ButtonType::Custom,
                                   gfx::Rect(i * strip.width, 0, strip.width, strip.height));
    page->setBackgroundColor(gfx::Color::fromRGB255(57, 57, 57));
    page->setClipsToBounds(true);
    // The activity's picture covers the whole page, cut to its shape, rather than sitting in
    // the middle of the strip between grey bands.
    page->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Fill);
    page->setContentVerticalAlignment(ui::ContentVerticalAlignment::Fill);
    page->imageView()->setContentMode(ui::ContentMode::ScaleAspectFill);
    // The tag carries the list index: page 2 gets 8402, and actionToMajorActivity subtracts the
    // base to get 2 back.
    page->setTag(kPageTagBase + i);
    // The board owns its pages, so a strong capture here would form a cycle and neither would be
    // freed.
    page->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          auto self = weakSelf.lock();
          auto* button = dynamic_cast<ui::Button*>(&control);
          if (self && button) self->actionToMajorActivity(*button);
        },
        ui::kControlEventTouchUpInside);
    // A null entry, or a logo that is not a string, counts as an empty logo. The page is still
    // made, so page indexes keep matching the list.
    const std::string logo = activity && activity->pageLogo.isString() ? activity->pageLogo.stringValue()
                                                                       : std::string();
    // A logo of six UTF-16 units or fewer is not requested; the page shows the placeholder
    // instead.
    if (base::utf16Length(logo) > 6) {
      ButtonImageLoader::setImageWithURL(*page, base::format("%@%@", host, logo),
                                         gfx::Image::named(kPlaceholderImage));
    } else {
      page->setBackgroundImage(gfx::Image::named(kPlaceholderImage), ui::kControlStateNormal);
    }
    mainScroll_->addSubview(page);
    pages_.push_back(page);
    activityContent_->setText("");
  }
  m_currentPage = 1;
  pageControl_->setNumberOfPages(count);
  pageControl_->setCurrentPage(0);
  // The strip jumps back without animation to match the dots, wherever the previous list was left.
  mainScroll_->setContentOffset(gfx::Point(0, 0), false);
}

// The delegate is held weakly; once it is gone, taps are dropped.
void MainBlackBoardView::actionToMajorActivity(ui::Button& button) {
  if (auto delegate = delegate_.lock()) delegate->blackBoardToController(button.tag() - kPageTagBase);
}

// activity_ is replaced even when there is no navigation controller; only the push is skipped
// then.
void MainBlackBoardView::displayFocusList(const std::shared_ptr<DMActivity>& activity) {
  activity_ = activity;
  auto nav = navController_.lock();
  if (!nav || !activity_) return;
  auto detail = base::make<ActiveDetailController>();
  detail->initWithActivity(activity_);
  nav->pushViewController(detail, true);
}

// The assignment replaces timer_ without invalidating an earlier timer, so cleanTimer comes first
// when one is running, as it does on a drag. TimeNum is left alone, so the count goes on from
// where it stopped.
void MainBlackBoardView::statrtTimer() {
  std::weak_ptr<MainBlackBoardView> weakSelf =
      std::static_pointer_cast<MainBlackBoardView>(shared_from_this());
  timer_ = base::Timer::scheduled(
      kTickInterval, true,
      [weakSelf] {
        if (auto self = weakSelf.lock()) self->handleTimer();
      },
      weakSelf);
}

// Can be called repeatedly: after the first call timer_ is null and nothing happens until
// statrtTimer runs again.
void MainBlackBoardView::cleanTimer() {
  if (timer_ && timer_->isValid()) {
    timer_->invalidate();
    timer_.reset();
  }
}

void MainBlackBoardView::handleTimer() {
  // While a screen is open over the board's screen, the tick does not count.
  if (auto nav = navController_.lock(); nav && nav->viewControllers().size() > 1) return;
  // Tend is the direction: false moves forward, true moves back. With three pages the changes show
  // 1, 2, 1, 0, 1 and so on, the flag turning over on reaching either end.
  if (TimeNum % kTicksPerChange == 0) {
    const int pages = pageControl_->numberOfPages();
    int page = pageControl_->currentPage();
    if (!Tend) {
      // The clamp covers a strip already swiped to its end: on page 2 of 0 to 2, min(3, 2) stays
      // at 2 and sets Tend, so the next change goes back. With one page or none the result is 0.
      page = std::min(page + 1, std::max(pages - 1, 0));
      if (page >= pages - 1) Tend = true;
    } else {
      page = std::max(page - 1, 0);
      if (page == 0) Tend = false;
    }
    pageControl_->setCurrentPage(page);
    // The local copy lets the animation block hold the strip itself rather than the board.
    auto strip = mainScroll_;
    const double x = page * strip->bounds().size.width;
    ui::View::animate(kAutoScrollDuration, [strip, x] {
      strip->setContentOffset(gfx::Point(x, strip->contentOffset().y));
    });
  }
  ++TimeNum;
}

// Runs when the user changes the page control, whose current page is already the new one; the
// strip is then moved to match it.
void MainBlackBoardView::changePage() {
  const double x = pageControl_->currentPage() * mainScroll_->bounds().size.width;
  mainScroll_->setContentOffset(gfx::Point(x, 0), true);
}

// A null activity still clears activity_ and sets the school name, but leaves the activity text as
// it was.
void MainBlackBoardView::refreshBoard(const std::shared_ptr<DMActivity>& activity,
                                      const std::string& schoolName) {
  activity_ = activity;
  schoolName_->setText(schoolName);
  if (!activity) return;
  const double start = activity->startTime.doubleValue() / 1000.0;
  const std::string when = base::DateFormatter::cached("MM月dd日, HH:mm")->stringFromDate(start);
  activityContent_->setText(base::format("%@ 时间地址:%@ %@", activity->des, when, activity->address));
}

// Stopped so that an automatic change cannot move the strip under the finger.
void MainBlackBoardView::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  (void)scrollView;
  cleanTimer();
}

// The division is cut to a whole page: offset 608 over width 304 gives 2. The width check avoids
// dividing by zero before the strip has a size, and the timer restarts either way.
void MainBlackBoardView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  const double width = scrollView.bounds().size.width;
  if (width > 0) {
    m_currentPage = static_cast<int>(std::fabs(scrollView.contentOffset().x) / width);
    pageControl_->setCurrentPage(m_currentPage);
  }
  statrtTimer();
}

// The cast drops the fraction, so any offset strictly between -1 and 1 counts as the first page.
void MainBlackBoardView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The page control follows the strip when it comes to rest; while it moves, only its
  // return to the first page resets the dots.
  if (static_cast<long long>(scrollView.contentOffset().x) == 0) pageControl_->setCurrentPage(0);
}
