/*
 * Fills one search row from up to two groups. didInit makes both header halves, but each joins the
 * cell's content view only when it first receives a group; later loads reuse it and just show or
 * hide it.
 */
#include "UI/MyGroup/Views/SearchGroupCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "UI/MyGroup/Views/GroupHeadView.h"

BASE_REGISTER_CLASS(SearchGroupCell, MsgContentCell)

SearchGroupCell::SearchGroupCell() = default;
SearchGroupCell::SearchGroupCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : MsgContentCell(style, std::move(reuseIdentifier)) {}
SearchGroupCell::~SearchGroupCell() = default;

void SearchGroupCell::didInit() {
  MsgContentCell::didInit();
  setFrame(gfx::Rect(0, 0, frame().width(), kCellHeight));
  auto make = [](double x) {
    // The halves cover x 0 to 140 and 146 to 286, which leaves a gap of 6 between them.
    auto half = GroupHeadView::create(gfx::Rect(x, 0, kHalfWidth, kCellHeight));
    half->setBackgroundColor(gfx::Color::purple());
    half->configViewWithType(GroupHeadView::kReadOnly);
    return half;
  };
  leftView_ = make(0);
  rightView_ = make(kRightX);
}

void SearchGroupCell::loadSearchGroupLeftData(const std::shared_ptr<DMGroup>& left,
                                              const std::shared_ptr<DMGroup>& right) {
  loadHalf(leftView_, left);
  loadHalf(rightView_, right);
}

void SearchGroupCell::loadHalf(const std::shared_ptr<GroupHeadView>& half, const std::shared_ptr<DMGroup>& group) {
  if (!group) {
    half->setHidden(true);
    return;
  }
  // A reused cell already holds the half, so it is added just once.
  if (half->superview() != &contentView()) contentView().addSubview(half);
  half->setHidden(false);
  ui::Label& name = half->groupName();
  const gfx::Rect f = name.frame();
  // The name is narrowed to fit the half-width header; its position and height stay.
  name.setFrame(gfx::Rect(f.minX(), f.minY(), kNameWidth, f.height()));
  half->loadGroupHeadData(*group);
}
