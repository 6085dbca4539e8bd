/*
 * Supplies the landscape measures to the shared paged picker and forwards its two events, a chosen
 * cell and the send button, to a weakly held delegate.
 */
#include "UI/Theater/Views/PhizViewsLanscape.h"

#include "Platform/Graphics/Screen.h"
#include "UI/Theater/Views/PhizsViewsLanscapeDelegate.h"

BASE_REGISTER_CLASS(PhizViewsLanscape, PhizPagesView)

namespace {

// A page is as wide as the screen's long side: the picker spans the turned picture.
PhizPagesView::Layout landscapeLayout() {
  // A free function, because the layout is an argument of the base constructor and is needed
  // before this object's own members exist. Nine columns in three rows give 27 places: 26 cells
  // and the send button.
  PhizPagesView::Layout layout;
  layout.cellsPerPage = PhizViewsLanscape::kCellsPerPage;
  layout.columns = PhizViewsLanscape::kColumns;
  layout.pageWidth = gfx::Screen::height();
  layout.leftInset = PhizViewsLanscape::kLeftInset;
  layout.sendX = PhizViewsLanscape::kSendButtonX;
  layout.sendY = PhizViewsLanscape::kSendButtonY;
  return layout;
}

}  // namespace

PhizViewsLanscape::PhizViewsLanscape() : PhizPagesView(gfx::Rect(), landscapeLayout()) {}
PhizViewsLanscape::PhizViewsLanscape(const gfx::Rect& frame) : PhizPagesView(frame, landscapeLayout()) {}
PhizViewsLanscape::~PhizViewsLanscape() = default;

std::shared_ptr<PhizViewsLanscape> PhizViewsLanscape::create(const gfx::Rect& frame) {
  return base::make<PhizViewsLanscape>(frame);
}

// The message box owns the picker and is its delegate, so the link back is weak and is locked for
// each call.
void PhizViewsLanscape::chosen(const std::string& meaning) {
  if (auto d = delegate()) d->aPhizMeaning(*this, meaning);
}

void PhizViewsLanscape::sendTapped() {
  if (auto d = delegate()) d->phizViewsLanscapeSendMessage();
}
