#include "UI/Activity/Views/BeautyContestCell.h"

#include "UI/Activity/Views/AmbassadorPlayerItemView.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(BeautyContestCell, DashFrameCell)

BeautyContestCell::BeautyContestCell() = default;
BeautyContestCell::BeautyContestCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : DashFrameCell(style, std::move(reuseIdentifier)) {}
BeautyContestCell::~BeautyContestCell() = default;

void BeautyContestCell::didInit() {
  DashFrameCell::didInit();
  for (auto& slot : playerViewArr_) {
    slot = base::make<AmbassadorPlayerItemView>(gfx::Rect());
    contentView().addSubview(slot);
  }
}

double BeautyContestCell::getCellHeihtWihtCanVote(bool canVote) {
  return AmbassadorPlayerItemView::getAmbassadorPlayerViewHeightWithCanVote(canVote) + 10;
}

void BeautyContestCell::loadData(const std::vector<std::shared_ptr<DMPersonalSpace>>& entrants,
                                 const std::vector<bool>& mayVote, bool canVote) {
  isCanVote_ = canVote;
  entrants_.assign(entrants.begin(), entrants.begin() + std::min<std::size_t>(entrants.size(), kSlots));
  std::weak_ptr<BeautyContestCell> weakSelf = std::static_pointer_cast<BeautyContestCell>(shared_from_this());
  for (int i = 0; i < kSlots; ++i) {
    auto& slot = playerViewArr_[i];
    slot->setTag(i);
    const bool filled = static_cast<std::size_t>(i) < entrants_.size() && entrants_[i];
    if (filled) {
      slot->setAlpha(1);
      slot->loadData(entrants_[i], static_cast<std::size_t>(i) < mayVote.size() && mayVote[i], canVote);
    } else {
      slot->setAlpha(0);
    }
    slot->voteHandle = [weakSelf](int tag) {
      auto self = weakSelf.lock();
      if (!self || tag < 0 || static_cast<std::size_t>(tag) >= self->entrants_.size()) return;
      if (auto delegate = self->delegate_.lock()) delegate->voteHandle(self->entrants_[tag], self->cellRow_ * kSlots + tag);
    };
    slot->showAmbassadorWorks = [weakSelf](int tag) {
      auto self = weakSelf.lock();
      if (!self || tag < 0 || static_cast<std::size_t>(tag) >= self->entrants_.size()) return;
      if (auto delegate = self->delegate_.lock()) delegate->shwoAmbassdorWorksWith(self->cellRow_ * kSlots + tag);
    };
  }
  setNeedsLayout();
}

void BeautyContestCell::layoutSubviews() {
  DashFrameCell::layoutSubviews();
  const double w = (bounds().width() - 2 * kSideMargin - 2 * kGap) / kSlots;
  const double h = AmbassadorPlayerItemView::getAmbassadorPlayerViewHeightWithCanVote(isCanVote_);
  for (int i = 0; i < kSlots; ++i) {
    auto& slot = playerViewArr_[i];
    slot->setFrame(gfx::Rect(kSideMargin + (kGap + w) * i, kTop, w, h));
    slot->setNeedsLayout();
    slot->layoutIfNeeded();
  }
}
