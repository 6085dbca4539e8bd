/*
 * Keeps two lists of goods, ordinary and special, and shows one of them at a time under two tabs,
 * for titles or for items depending on isTitleFlag_. initWithtype() fixes the flag and sends the
 * matching request; handleMessage() uses the same flag to pick out its reply and split it by type.
 * The base class is given a pointer to the list on show, so a reply that assigns to that list
 * needs only a reload. The reply and the header may come in either order, and listed_ lets the
 * later one fill in the counts.
 */
#include "UI/Credits/Controllers/AllTItlesStoreViewController.h"

#include "Platform/Base/Format.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Credits/Models/StoreReplies.h"
#include "UI/Credits/Views/TitleTypeButton.h"

BASE_REGISTER_CLASS(AllTItlesStoreViewController, ItemStoreViewController)

AllTItlesStoreViewController::AllTItlesStoreViewController() = default;
AllTItlesStoreViewController::~AllTItlesStoreViewController() = default;

std::shared_ptr<AllTItlesStoreViewController> AllTItlesStoreViewController::create(bool isTitleFlag) {
  auto store = base::make<AllTItlesStoreViewController>();
  store->initWithtype(isTitleFlag);
  return store;
}

// The flag is set before the request goes out because handleMessage() derives from it which reply
// to accept.
void AllTItlesStoreViewController::initWithtype(bool isTitleFlag) {
  isTitleFlag_ = isTitleFlag;
  if (isTitleFlag_) {
    sendMessage(kTaskMsgTitleStoreNotHave, base::Value(ApiURL::user("/commodity/honorary/nothave?after=1&limit=500")));
  } else {
    sendMessage(kTaskMsgItemStoreNotHave, base::Value(ApiURL::user("/commodity/prop/nothave?after=1&limit=500")));
  }
  // The address of the member is passed, so the lists must stay members that are assigned in
  // place.
  setCurrentArray(&normalTitles_);
}

void AllTItlesStoreViewController::setupHeaderView(ui::View& header) {
  const gfx::Rect frame = header.bounds();
  const double half = frame.width() / 2;
  normalTitleBtn_ = TitleTypeButton::create(gfx::Rect(0, 0, half, frame.height()), "Credtis_left", "Credtis_left_click",
                                            isTitleFlag_ ? "普通称号" : "普通道具");
  // The right tab's pictures are named the other way round.
  specialTitleBtn_ = TitleTypeButton::create(gfx::Rect(half, 0, half, frame.height()), "Credtis_right_click",
                                             "Credtis_right", isTitleFlag_ ? "特殊称号" : "特殊道具");
  // Weak, since the tabs are owned by this controller and hold the handlers.
  std::weak_ptr<AllTItlesStoreViewController> weak =
      std::static_pointer_cast<AllTItlesStoreViewController>(shared_from_this());
  for (const auto& tab : {normalTitleBtn_, specialTitleBtn_}) {
    TitleTypeButton* raw = tab.get();
    tab->addTarget(weak, [weak, raw](ui::Control&) {
      if (auto self = weak.lock()) self->changeType(raw);
    }, ui::kControlEventTouchUpInside);
    header.addSubview(tab);
  }
  // False marks the tab whose list shows, here the ordinary one, in line with the list chosen in
  // initWithtype().
  normalTitleBtn_->setImageState(false);
  specialTitleBtn_->setImageState(true);
  // A list that came before the view was built.
  if (listed_) showCounts();
}

void AllTItlesStoreViewController::changeType(TitleTypeButton* tab) {
  if (!tab) return;
  // Identity decides: a tab that is not the special one selects the ordinary list.
  const bool special = tab == specialTitleBtn_.get();
  setCurrentArray(special ? &specialTitles_ : &normalTitles_);
  if (normalTitleBtn_) normalTitleBtn_->setImageState(special);
  if (specialTitleBtn_) specialTitleBtn_->setImageState(!special);
  reloadTable();
}

bool AllTItlesStoreViewController::handleMessage(int type, int result, base::Value arg) {
  // A title store ignores item lists and an item store ignores title lists, so a reply meant for
  // the other kind cannot overwrite these.
  const int own = isTitleFlag_ ? kTaskMsgTitleStoreNotHave : kTaskMsgItemStoreNotHave;
  if (type != own || result != 0) return false;
  if (isTitleFlag_) {
    normalTitles_ = StoreReplies::goodsOfTypes(arg, {1});
    specialTitles_ = StoreReplies::goodsOfTypes(arg, {2});
  } else {
    normalTitles_ = StoreReplies::goodsOfTypes(arg, {11, 12});
    specialTitles_ = StoreReplies::goodsOfTypes(arg, {13});
  }
  // Stays true from the first good reply on, even if both lists are empty, so a header built later
  // shows "0个".
  listed_ = true;
  adoptGoods(normalTitles_);
  adoptGoods(specialTitles_);
  showCounts();
  reloadTable();
  return false;
}

// Each tab shows the length of its own list: 4 ordinary and 1 special give "4个" and "1个". Before
// the header exists this does nothing.
void AllTItlesStoreViewController::showCounts() {
  if (normalTitleBtn_ && normalTitleBtn_->titleNumber()) {
    normalTitleBtn_->titleNumber()->setText(base::format("%d个", static_cast<int>(normalTitles_.size())));
  }
  if (specialTitleBtn_ && specialTitleBtn_->titleNumber()) {
    specialTitleBtn_->titleNumber()->setText(base::format("%d个", static_cast<int>(specialTitles_.size())));
  }
}
