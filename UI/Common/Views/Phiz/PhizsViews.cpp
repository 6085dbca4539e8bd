#include "UI/Common/Views/Phiz/PhizsViews.h"

#include "UI/Common/Views/Phiz/PhizsViewsDelegate.h"

BASE_REGISTER_CLASS(PhizsViews, PhizPagesView)

namespace {

// Pages of the portrait screen's width, rows of 6 from 10 points in, the send button in the
// 24th slot.
PhizPagesView::Layout portraitLayout() {
  PhizPagesView::Layout layout;
  layout.cellsPerPage = PhizsViews::kCellsPerPage;
  layout.columns = PhizsViews::kColumns;
  layout.pageWidth = 320;
  layout.leftInset = 10;
  layout.sendX = 260;
  layout.sendY = 144;
  return layout;
}

}  // namespace

PhizsViews::PhizsViews() : PhizPagesView(gfx::Rect(), portraitLayout()) {}
PhizsViews::PhizsViews(const gfx::Rect& frame) : PhizPagesView(frame, portraitLayout()) {}
PhizsViews::~PhizsViews() = default;

std::shared_ptr<PhizsViews> PhizsViews::create(const gfx::Rect& frame) {
  return base::make<PhizsViews>(frame);
}

void PhizsViews::chosen(const std::string& meaning) {
  if (auto d = delegate()) d->aPhizMeaning(*this, meaning);
}

void PhizsViews::sendTapped() {
  if (auto d = delegate()) d->sendMessage();
}
