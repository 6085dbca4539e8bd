/*
 * Builds a table row out of a title, a rule, four framed avatar slots and a round count badge,
 * then refills the same views on each update. didInit creates the subviews once; updateWithDatas
 * shows or hides slots and badge and loads the pictures, so didInit has to run before it.
 * layoutSubviews places what depends on the row's size, while the avatar slots keep the frames
 * given at creation. An avatar's index travels as its button's tag through actionSelect to the
 * weakly held delegate.
 */
#include "UI/PersonalMessage/Views/RecommandTipCell.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/PersonalMessage/Views/PMListActionCell.h"

BASE_REGISTER_CLASS(RecommandTipCell, ui::TableViewCell)

namespace {

gfx::Color tipGrey(double level) { return gfx::Color::fromRGB255(level, level, level); }

// Accepts a DMPM object or a dictionary with "avatar"; any other record yields an empty path.
std::string avatarOf(const base::Value& record) {
  if (auto pm = record.objectAs<DMPM>()) return pm->avatar;
  return record.isDictionary() ? record["avatar"].stringValue() : std::string();
}

}  // namespace

RecommandTipCell::RecommandTipCell() : RecommandTipCell(ui::TableViewCellStyle::Default, "RecommandTipCell") {}
RecommandTipCell::RecommandTipCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
RecommandTipCell::~RecommandTipCell() = default;

void RecommandTipCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundView(ui::ImageView::create(PMListActionCell::backgroundImage("pm_cell_background")));
  setSelectedBackgroundView(ui::ImageView::create(PMListActionCell::backgroundImage("pm_cell_background_highlight")));
  ui::View& content = contentView();

  titleLabel_ = ui::Label::create(gfx::Rect(12, 10, 160, 15));
  titleLabel_->setText(kTitle);
  titleLabel_->setFont(gfx::Font::systemFont(14));
  titleLabel_->setTextColor(tipGrey(102));
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(titleLabel_);

  lineView_ = ui::View::create(gfx::Rect(0, 31, 320, 1));
  lineView_->setBackgroundColor(tipGrey(206));
  content.addSubview(lineView_);

  auto bound = gfx::Image::named("avatar_bound");
  if (bound) bound = bound->resizable(gfx::EdgeInsets(4, 4, 4, 4), gfx::ImageResizingMode::Stretch);
  // The cell owns the buttons and they own this handler, so a strong pointer here would form a
  // cycle and the cell would never be freed.
  std::weak_ptr<RecommandTipCell> weak = std::static_pointer_cast<RecommandTipCell>(shared_from_this());
  for (int i = 0; i < kAvatarCount; ++i) {
    // With i from 0 to 3 the slots start at x = 12, 66, 120 and 174, each 44 wide with 10 points
    // between them. The border reaches 2 points further out on each side and is added first, so
    // the button covers its middle.
    const gfx::Rect frame(kAvatarX + kAvatarStep * i, kAvatarY, kAvatarSide, kAvatarSide);
    auto border = ui::ImageView::create(frame.insetBy(-2, -2));
    border->setImage(bound);
    content.addSubview(border);
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->setTag(i);
    button->setUserInteractionEnabled(false);
    button->addTarget(weak, [weak](ui::Control& sender) {
      auto self = weak.lock();
      if (auto* b = dynamic_cast<ui::Button*>(&sender); self && b) self->actionSelect(*b);
    }, ui::kControlEventTouchUpInside);
    content.addSubview(button);
    avatarFrames_[static_cast<std::size_t>(i)] = border;
    avatarBtns_[static_cast<std::size_t>(i)] = button;
  }

  countBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kBadgeSide, kBadgeSide));
  countBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  countBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  countBtn_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
  countBtn_->setBackgroundColor(gfx::Color::fromRGB255(179, 90, 94));
  countBtn_->layer().setCornerRadius(kBadgeSide / 2);
  countBtn_->setUserInteractionEnabled(false);
  content.addSubview(countBtn_);
}

void RecommandTipCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // A 95-point row leaves both backgrounds 89 points high, 3 clear above and 3 below.
  const gfx::Rect area(0, 3, bounds().width(), bounds().height() - 6);
  if (auto* view = backgroundView()) view->setFrame(area);
  if (auto* view = selectedBackgroundView()) view->setFrame(area);
  const double width = contentView().bounds().width();
  lineView_->setFrame(gfx::Rect(0, 31, width, 1));
  // Centred between the last avatar's right edge and the cell's, level with the avatars.
  const double lastRight = kAvatarX + kAvatarStep * (kAvatarCount - 1) + kAvatarSide;
  // At a width of 320, lastRight is 12 + 162 + 44 = 218, so cx is 269; cy is 39 + 22 = 61 and the
  // badge's frame starts at (257, 49).
  const double cx = (lastRight + bounds().width()) / 2;
  const double cy = kAvatarY + kAvatarSide / 2;
  countBtn_->setFrame(gfx::Rect(cx - kBadgeSide / 2, cy - kBadgeSide / 2, kBadgeSide, kBadgeSide));
}

void RecommandTipCell::updateWithDatas(const base::Value& records, int tipCount) {
  // Six records fill four slots and two records hide the last two; a value that is not an array
  // hides them all.
  const std::size_t n = std::min<std::size_t>(records.isArray() ? records.count() : 0, kAvatarCount);
  for (std::size_t i = 0; i < avatarBtns_.size(); ++i) {
    const bool shown = i < n;
    avatarBtns_[i]->setHidden(!shown);
    avatarFrames_[i]->setHidden(!shown);
    if (shown) {
      ButtonImageLoader::setBackgroundImageWithURL(*avatarBtns_[i],
                                                   CampusSingleton::convertNeedPath(avatarOf(records[i])),
                                                   gfx::Image::named("defaultAvatar"));
    }
  }
  // Zero and negative counts hide the badge; its old title stays on it unseen until the next
  // positive count.
  countBtn_->setHidden(tipCount < 1);
  if (tipCount >= 1) countBtn_->setTitle(base::format("%d", tipCount), ui::kControlStateNormal);
}

void RecommandTipCell::actionSelect(ui::Button& sender) {
  if (auto d = delegate()) d->didSelectRecommandUserAtIndex(sender.tag());
}
