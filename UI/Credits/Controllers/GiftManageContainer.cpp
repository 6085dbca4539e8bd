/*
 * Takes the opener's argument, builds the one-tab gift screen from it and fills the navigation
 * bar. initWithJS has to run before setUpTabrinContainer, because the setup hands the student,
 * gifts and request flag to the child once, and nothing here passes on later changes to the
 * container's fields. Whether the student is someone other than the signed-in user decides both
 * the extra bar button and the recipient given to the gift store.
 */
#include "UI/Credits/Controllers/GiftManageContainer.h"

#include "Platform/Graphics/Image.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Credits/Controllers/GiftManageController.h"
#include "UI/Credits/Views/ReceiveGiftView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GiftManageContainer, TabrinContainerController)

GiftManageContainer::GiftManageContainer() = default;
GiftManageContainer::~GiftManageContainer() = default;

// A missing student, or one of another type, leaves student_ as it was, which when null counts as
// one's own list. Gifts are appended to those already held, and entries that are not DMGift are
// skipped.
void GiftManageContainer::initWithJS(const base::Value& argument) {
  if (auto student = argument["student"].objectAs<UserInfo>()) student_ = student;
  argument["gifts"].forEachItem([this](const base::Value& gift) {
    if (auto g = gift.objectAs<DMGift>()) gifts_.push_back(g);
  });
  shouldRequestGiftList_ = argument["shouldRequestGiftList"].boolValue();
}

bool GiftManageContainer::isOthersList() const {
  return student_ && student_->user_id != CampusSingleton::sharedInstance()->currentUserID();
}

void GiftManageContainer::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto child = base::make<GiftManageController>();
  child->setGifts(gifts_);
  child->setStudent(student_);
  child->setShouldRequestGiftList(shouldRequestGiftList_);
  TabrinNavigationItem::Items items{TabrinBarNavChildItem::tabrinBarItemWithChildController(child)};
  if (isOthersList()) {
    // The button's action holds the screen weakly, so the bar item does not keep it alive and a
    // tap after it is gone does nothing.
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    auto send = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
      if (auto self = std::static_pointer_cast<GiftManageContainer>(weakSelf.lock())) self->sendGift();
    });
    send->setImage(gfx::Image::named("navibar_sendgift"));
    send->setHighlightedImage(gfx::Image::named("navibar_sendgift_touch"));
    items.push_back(send);
  }
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setShowSeperator(false);
  item->setRightBarItems(std::move(items));
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void GiftManageContainer::sendGift() {
  auto self = std::static_pointer_cast<GiftManageContainer>(shared_from_this());
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0,
                                     base::Value(std::static_pointer_cast<base::Object>(self)));
    return;
  }
  ReceiveGiftView::pushGiftStore(navigationController().get(), isOthersList() ? student_ : nullptr);
}
