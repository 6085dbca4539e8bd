/*
 * Builds a scrolling page with a centred caption and answers getClass with the class it holds the
 * place of. registerPlaceholders gives base::registerStandIns a table of names and captions plus a
 * factory, and each pair ends up in standsFor_ and caption_ through the constructor. viewDidLoad
 * creates the scroll view and label that updateWithTopMargin later resizes and moves, so the view
 * has to exist before a margin is applied.
 */
#include "UI/Home/HomeFeedPlaceholderPage.h"

#include "Platform/Base/StandIns.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Controllers/StandInScreen.h"


HomeFeedPlaceholderPage::HomeFeedPlaceholderPage() = default;
HomeFeedPlaceholderPage::HomeFeedPlaceholderPage(std::string standsFor, std::string caption)
    : standsFor_(std::move(standsFor)), caption_(std::move(caption)) {}
HomeFeedPlaceholderPage::~HomeFeedPlaceholderPage() = default;

// An empty name, or one that base::Class::named does not resolve, falls back to
// SubPageChildController's class, so the result never depends on the lookup succeeding.
const base::Class* HomeFeedPlaceholderPage::getClass() const {
  const base::Class* cls = standsFor_.empty() ? nullptr : base::Class::named(standsFor_);
  return cls ? cls : SubPageChildController::staticClass();
}

void HomeFeedPlaceholderPage::viewDidLoad() {
  SubPageChildController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(gfx::Color::clear());
  const gfx::Rect bounds = root->bounds();
  scrollView_ = ui::ScrollView::create(bounds);
  scrollView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  scrollView_->setBackgroundColor(gfx::Color::clear());
  scrollView_->setAlwaysBounceVertical(true);
  scrollView_->setContentSize(gfx::Size(bounds.size.width, kContentHeight));
  // shared_from_this requires that a shared_ptr already owns the page when its view loads.
  scrollView_->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
  root->addSubview(scrollView_);
  label_ = ui::Label::create(gfx::Rect(20, 20, bounds.size.width - 40, 80));
  label_->setText(caption_ + "\n" + StandInScreen::kComingSoon);
  // The text contains a line break, so the label cannot keep to a single line.
  label_->setNumberOfLines(0);
  label_->setTextAlignment(gfx::TextAlignment::Center);
  label_->setFont(gfx::Font::systemFont(15));
  label_->setTextColor(gfx::Color::darkGray());
  label_->setBackgroundColor(gfx::Color::clear());
  scrollView_->addSubview(label_);
}

void HomeFeedPlaceholderPage::updateWithTopMargin(double topMargin) {
  // A margin can arrive before the page is displayed; without this, scrollView_ and label_ would
  // still be null.
  loadViewIfNeeded();
  // The header lies over the first topMargin points of the content.
  scrollView_->setContentSize(gfx::Size(scrollView_->bounds().size.width, topMargin + kContentHeight));
  // With a topMargin of 290 the content is 1690 high and the label starts at 310, 20 points below
  // the header.
  label_->setFrame(gfx::Rect(20, topMargin + 20, label_->frame().size.width, 80));
}

// Nothing is fetched here; the request is just counted, and refreshCount() reports it.
void HomeFeedPlaceholderPage::refreshPageData() { ++refreshCount_; }

void HomeFeedPlaceholderPage::registerPlaceholders() {
  static constexpr base::StandIn kEntries[] = {
      {"HomeFriendNewsController", "圈子"},
  };
  base::registerStandIns(kEntries, SubPageChildController::staticClass(),
                         [](const std::string& name, const std::string& caption) {
                           return base::make<HomeFeedPlaceholderPage>(name, caption);
                         });
}
