/*
 * Puts two tab buttons over a shared area and swaps one child page per tab into it. A tap goes
 * through the target set in makeTab to showBoy or showGirl and on to show, which makes the child
 * if needed, presents it, and then has ddddd flip the selected flags and restyle both tabs. Those
 * flags are the record of which page is showing, so they must change after the page does, not
 * before. The activity has to be set before the view loads, because viewDidLoad already makes the
 * first child with it.
 */
#include "UI/Activity/Controllers/BeautyContestController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "UI/Activity/Controllers/BeautyContestChildController.h"
#include "UI/Activity/Models/ContestEntrantPage.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinButton.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"

BASE_REGISTER_CLASS(BeautyContestController, TabrinContainerController)

namespace {

gfx::Color boysColor() { return gfx::Color::fromRGB255(154, 210, 220); }
gfx::Color girlsColor() { return gfx::Color::fromRGB255(233, 105, 120); }

// A tab selected shows a white title on its colour, unselected its colour on clear.
void styleTab(TabrinButton& tab, const gfx::Color& color) {
  const bool on = tab.isSelected();
  tab.setBackgroundColor(on ? color : gfx::Color::clear());
  // The same colour goes to both control states, so the title stays right whichever state the
  // button draws.
  tab.setTitleColor(on ? gfx::Color::white() : color, ui::kControlStateNormal);
  tab.setTitleColor(on ? gfx::Color::white() : color, ui::kControlStateSelected);
}

}  // namespace

BeautyContestController::BeautyContestController() = default;
BeautyContestController::~BeautyContestController() = default;

void BeautyContestController::initWithActivity(std::shared_ptr<DMActivity> activity) { activity_ = std::move(activity); }

void BeautyContestController::initWithJS(const base::Value& argument) {
  initWithActivity(argument["activity"].objectAs<DMActivity>());
}

void BeautyContestController::setUpTabrinContainer() {
  const double w = view()->bounds().width();
  auto picture = gfx::Image::named(kTopPicture);
  topBgView_ = ui::ImageView::create(picture);
  // Height over width keeps the picture's proportions at full width: a 640 by 200 picture gives
  // 0.3125, so a 320 wide view gets a 100 high frame. A missing picture or a zero width gives 0
  // instead of a division by zero.
  const double ratio = picture && picture->size().width > 0 ? picture->size().height / picture->size().width : 0;
  topBgView_->setFrame(gfx::Rect(0, 0, w, w * ratio));
  mainScrollView()->addSubView(topBgView_, gfx::EdgeInsets(0, 0, 0, 0), kTopHeight);

  setUpTabrinNavigationBarWithTopMargin(10);
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());

  setUpContentViewWithHeight(view()->bounds().height() - kTopHeight - kBarHeight);
  contentView()->setShowUpLink(true);
}

std::shared_ptr<TabrinButton> BeautyContestController::makeTab(const gfx::Rect& frame, const std::string& title,
                                                               bool boys) {
  auto tab = TabrinButton::create(frame);
  tab->setTitle(title, ui::kControlStateNormal);
  tab->layer().setCornerRadius(5);
  tab->layer().setBorderWidth(1);
  tab->layer().setBorderColor(boys ? boysColor() : girlsColor());
  // The controller owns the tab and the tab keeps this handler, so a strong pointer here would tie
  // the two in a cycle. shared_from_this also means the controller must already be held by a
  // shared_ptr, which rules out calling makeTab from the constructor.
  std::weak_ptr<BeautyContestController> weakSelf =
      std::static_pointer_cast<BeautyContestController>(shared_from_this());
  tab->addTarget(
      weakSelf,
      [weakSelf, boys](ui::Control& sender) {
        auto self = weakSelf.lock();
        auto* tapped = dynamic_cast<TabrinButton*>(&sender);
        if (!self || !tapped) return;
        boys ? self->showBoy(*tapped) : self->showGirl(*tapped);
      },
      ui::kControlEventTouchUpInside);
  return tab;
}

void BeautyContestController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  // Without a content view the tabs and pages are laid out in the whole view, and the parent
  // chosen below follows the same choice.
  const gfx::Rect area = content ? content->contentArea() : view()->bounds();
  const double top = area.minY();

  boyBtn_ = makeTab(gfx::Rect(40, top + 9, 100, 30), "男生", true);
  girlBtn_ = makeTab(gfx::Rect(170, top + 9, 100, 30), "女生", false);
  // The boys tab starts in its selected look; its flag follows with the first showBoy.
  boyBtn_->setBackgroundColor(boysColor());
  boyBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  girlBtn_->setBackgroundColor(gfx::Color::clear());
  girlBtn_->setTitleColor(girlsColor(), ui::kControlStateNormal);

  // The tabs end at top + 39, so the pages start 11 points below them and lose 50 points of the
  // height: an area 400 high leaves 350.
  dataView_ = ui::View::create(gfx::Rect(area.minX(), top + 50, area.width(), area.height() - 50));
  dataView_->setBackgroundColor(gfx::Color::clear());
  ui::View* parent = content ? static_cast<ui::View*>(content.get()) : view().get();
  parent->addSubview(dataView_);
  parent->addSubview(boyBtn_);
  parent->addSubview(girlBtn_);

  // Comes last because ddddd returns early until both buttons exist, and switchViewArea is empty
  // until dataView_ is made.
  showBoy(*boyBtn_);
}

ui::View* BeautyContestController::switchParentView() { return dataView_.get(); }

// Bounds rather than frame, because a child page is placed in dataView_'s own coordinates.
gfx::Rect BeautyContestController::switchViewArea() { return dataView_ ? dataView_->bounds() : gfx::Rect(); }

// child is a reference to boyController_ or girlController_, so a page made here is stored there
// and reused on later taps. The gender matters just when the page is made.
void BeautyContestController::show(std::shared_ptr<BeautyContestChildController>& child, int gender,
                                   TabrinButton& sender) {
  // The tab already selected keeps its page; only its look is restored.
  if (!sender.isSelected()) {
    if (!child) {
      child = base::make<BeautyContestChildController>();
      child->initWithActivity(activity_, gender);
    }
    presentChildViewController(child);
  }
  // Flipping the flags before the test above would make a newly tapped tab look already selected,
  // and its page would not be presented.
  ddddd(sender);
}

void BeautyContestController::showBoy(TabrinButton& sender) { show(boyController_, ContestEntrantPage::kBoys, sender); }

void BeautyContestController::showGirl(TabrinButton& sender) {
  show(girlController_, ContestEntrantPage::kGirls, sender);
}

// Both flags follow from the boys' flag alone. At load neither is set, so the boys' tab becomes
// selected; a tap on the girls' tab then finds the boys' flag set and swaps them. This relies on
// the boys' tab being the first one shown.
void BeautyContestController::ddddd(TabrinButton& tapped) {
  if (!boyBtn_ || !girlBtn_) return;
  if (!tapped.isSelected()) {
    const bool boyWasSelected = boyBtn_->isSelected();
    girlBtn_->setSelected(boyWasSelected);
    boyBtn_->setSelected(!boyWasSelected);
  }
  // Also after a tap on the selected tab: the button's own touch handling has reset its colour.
  styleTabs();
}

void BeautyContestController::styleTabs() {
  styleTab(*boyBtn_, boysColor());
  styleTab(*girlBtn_, girlsColor());
}
