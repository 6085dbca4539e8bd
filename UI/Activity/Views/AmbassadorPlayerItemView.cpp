#include "UI/Activity/Views/AmbassadorPlayerItemView.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Activity/Models/ContestEntrantPage.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(AmbassadorPlayerItemView, ui::View)

namespace {

const gfx::Color kVoteBlue = gfx::Color::fromRGB255(24, 125, 166);  // deep enough for the white count

// The photo: the last item of the post's content.
std::string photoURLOf(const DMPersonalSpace& entrant) {
  const base::Value& items = entrant.contentArray;
  if (!items.isArray() || items.count() == 0) return "";
  auto last = items[items.count() - 1].objectAs<ContentInfo>();
  return last ? last->itemURL : std::string();
}

}  // namespace

AmbassadorPlayerItemView::AmbassadorPlayerItemView() = default;
AmbassadorPlayerItemView::AmbassadorPlayerItemView(const gfx::Rect& frame) : ui::View(frame) {}
AmbassadorPlayerItemView::~AmbassadorPlayerItemView() = default;

void AmbassadorPlayerItemView::didInit() {
  ui::View::didInit();
  bgView_ = ui::ImageView::create(gfx::Image::named(kBackground));
  bgView_->setUserInteractionEnabled(true);
  addSubview(bgView_);

  img_ = ui::ImageView::create();
  img_->setContentMode(ui::ContentMode::ScaleAspectFill);
  img_->setClipsToBounds(true);
  bgView_->addSubview(img_);

  nameLB_ = ui::Label::create();
  nameLB_->setBackgroundColor(gfx::Color::clear());
  nameLB_->setTextColor(gfx::Color::gray());
  nameLB_->setTextAlignment(gfx::TextAlignment::Center);
  bgView_->addSubview(nameLB_);

  schoolLB_ = ui::Label::create();
  schoolLB_->setBackgroundColor(gfx::Color::clear());
  schoolLB_->setFont(gfx::Font::systemFont(14));
  schoolLB_->setTextColor(gfx::Color::fromRGB255(117, 117, 117));
  schoolLB_->setTextAlignment(gfx::TextAlignment::Center);
  bgView_->addSubview(schoolLB_);

  btn_ = ui::Button::create(ui::ButtonType::Custom);
  btn_->layer().setCornerRadius(12);
  btn_->setClipsToBounds(true);
  if (auto* label = btn_->titleLabel()) label->setFont(gfx::Font::systemFont(12));
  std::weak_ptr<AmbassadorPlayerItemView> weakSelf =
      std::static_pointer_cast<AmbassadorPlayerItemView>(shared_from_this());
  btn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->vote();
      },
      ui::kControlEventTouchUpInside);
  bgView_->addSubview(btn_);
}

double AmbassadorPlayerItemView::getAmbassadorPlayerViewHeightWithCanVote(bool canVote) {
  return canVote ? 166 : 141;
}

void AmbassadorPlayerItemView::loadData(const std::shared_ptr<DMPersonalSpace>& entrant, bool mayVote, bool canVote) {
  canVote_ = canVote;
  if (!entrant) return;
  const std::string photo = photoURLOf(*entrant);
  ButtonImageLoader::setImageWithURL(*img_, photo.empty() ? photo : CampusSingleton::convertNeedPath(photo), nullptr);
  nameLB_->setText(entrant->name);
  schoolLB_->setText(entrant->publisherSchoolName);

  const std::string count = base::format("%@", ContestEntrantPage::voteCountOf(*entrant));
  if (mayVote) {
    btn_->setTitle(base::format("投票 %@", count), ui::kControlStateNormal);
    btn_->setBackgroundColor(kVoteBlue);
    btn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    btn_->layer().setBorderWidth(0);
    btn_->setEnabled(true);
  } else {
    btn_->setTitle(count, ui::kControlStateNormal);
    btn_->setBackgroundColor(gfx::Color::clear());
    btn_->layer().setBorderWidth(1);
    btn_->layer().setBorderColor(kVoteBlue);
    btn_->setTitleColor(gfx::Color::black(), ui::kControlStateNormal);
    // A disabled button keeps the same title colour.
    btn_->setTitleColor(gfx::Color::black(), ui::kControlStateDisabled);
    btn_->setEnabled(false);
  }
  setNeedsLayout();
}

void AmbassadorPlayerItemView::layoutSubviews() {
  const double w = bounds().width();
  bgView_->setFrame(bounds());
  img_->setFrame(gfx::Rect(0, 0, w - 1, kPhotoHeight));
  nameLB_->setFrame(gfx::Rect(0, 86, w, 30));
  schoolLB_->setFrame(gfx::Rect(0, 116, w, 20));
  btn_->setHidden(!canVote_);
  if (canVote_) btn_->setFrame(gfx::Rect((w - kButtonWidth) / 2, 138, kButtonWidth, kButtonHeight));
}

void AmbassadorPlayerItemView::touchesBegan(const ui::TouchSet& touches) {
  (void)touches;
  if (showAmbassadorWorks) showAmbassadorWorks(tag());
}

void AmbassadorPlayerItemView::vote() {
  if (voteHandle) voteHandle(tag());
}
