#include "UI/FullRank/Views/TopRankView.h"

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMRank.h"
#include "UI/Common/Views/TabrinNameLabel.h"

BASE_REGISTER_CLASS(TopRankView, ui::View)

TopRankView::TopRankView() = default;
TopRankView::~TopRankView() = default;
std::shared_ptr<TopRankView> TopRankView::load() { return base::make<TopRankView>(); }
void TopRankView::updateWithRank(const std::shared_ptr<DMRank>& rank, int, unsigned index) {
  mrank_ = rank;
  index_ = index;
}
std::string TopRankView::rankDescriptionForType(int, int, unsigned) const { return std::string(); }
ui::ImageView* TopRankView::avatarView() const { return nullptr; }
ui::ImageView* TopRankView::numberView() const { return nullptr; }
TabrinNameLabel* TopRankView::nameLabel() const { return nullptr; }
ui::Label* TopRankView::descLabel() const { return nullptr; }
