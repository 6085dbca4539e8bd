/*
 * Turns the base goods tile into one that puts an owned title on. isWorn() compares the tile with
 * the session's credits record, and both the building of the button and the tap ask it. The
 * button's wording is settled in initWithFrame(), while buyItem() asks again, so a tap goes by the
 * record as it stands at that moment.
 */
#include "UI/Credits/Views/CreditsTitleView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(CreditsTitleView, CreditsItemView)

std::shared_ptr<CreditsTitleView> CreditsTitleView::create(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item) {
  auto view = base::make<CreditsTitleView>();
  view->initWithFrame(frame, std::move(item));
  return view;
}

// Titles are matched by their text, not by id. An empty title never counts as worn, or a tile
// without a title would match a record without one; a missing record or item also gives false.
bool CreditsTitleView::isWorn() const {
  auto credits = std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
  return credits && item_ && !item_->title.empty() && credits->levelTitle == item_->title;
}

void CreditsTitleView::initWithFrame(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item) {
  CreditsItemView::initWithFrame(frame, std::move(item));
  if (isWorn()) {
    buy_->setTitle("已使用", ui::kControlStateNormal);
    buy_->setTitle("已使用", ui::kControlStateDisabled);
    // The worn title's word keeps the ink its button's look reads in (dark on the orange).
    buy_->setTitleColor(buy_->titleColorForState(ui::kControlStateNormal), ui::kControlStateDisabled);
    buy_->setEnabled(false);
  } else {
    buy_->setTitle("使用", ui::kControlStateNormal);
  }
}

void CreditsTitleView::buyItem() {
  // The title worn is already on: a second request would only repeat it.
  if (!item_ || isWorn()) return;
  auto action = base::make<CreditsAction>();
  // The item's id fills the %@ of the path.
  action->initWithUrl(ApiURL::user("/commodity/%@/put", {item_->Id}), "PUT");
  Global::sendMessage(kTaskMsgLevelTitle, base::Value(std::static_pointer_cast<base::Object>(action)));
}
