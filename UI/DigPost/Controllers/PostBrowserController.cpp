/*
 * Turns one loosely typed record into a full-screen page, with the record's runtime type choosing
 * the child page class, the title and the right-hand bar item. The initialisers only store the
 * inputs; the bar setup and the view load read them later, so the record has to be in place before
 * either runs. Page classes are found by name in the class registry and checked before use.
 * Deletion goes through a confirmation alert, and the weak pointer to it doubles as the "question
 * is open" state.
 */
#include "UI/DigPost/Controllers/PostBrowserController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Controllers/ItemedSpaceDetailChildController.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(PostBrowserController, TabrinContainerController)

namespace {

std::map<std::string, std::string>& pageClassNamesForTesting() {
  static std::map<std::string, std::string> names;
  return names;
}

const base::Class* pageClassNamed(const std::string& name) {
  // A name without an entry is looked up as itself, so a partly filled map replaces just the pages
  // it lists.
  const auto& replaced = pageClassNamesForTesting();
  auto it = replaced.find(name);
  return base::Class::named(it == replaced.end() ? name : it->second);
}

}  // namespace

void PostBrowserController::setPageClassNamesForTesting(std::map<std::string, std::string> names) {
  pageClassNamesForTesting() = std::move(names);
}

PostBrowserController::PostBrowserController() = default;

PostBrowserController::~PostBrowserController() {
  // An open confirmation must not outlive the post it would delete.
  if (auto alert = deleteAlert_.lock()) {
    // The delegate is cleared first, so the dismissal has no route back into an object that is
    // being destroyed.
    alert->setDelegate({});
    alert->dismissWithClickedButtonIndex(-1, false);
  }
}

void PostBrowserController::initWithMessageData(base::Value data) { data_ = std::move(data); }

void PostBrowserController::initWithJS(const base::Value& argument) {
  initWithMessageData(argument["messageData"]);
  setUsedForType(argument["usedForType"].intValue());
  setIsInSpecialArea(argument["isInSpecialArea"].boolValue());
}

bool PostBrowserController::isTopicDetail() const {
  // Tested first, so a DMTopic counts as a topic whatever its message type.
  if (data_.objectAs<DMTopic>()) return true;
  auto space = data_.objectAs<DMSpace>();
  return space && space->messageType == kTopicMessageType;
}

bool PostBrowserController::showsDeleteItem() const {
  auto post = data_.objectAs<DMPersonalSpace>();
  if (!post) return false;
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  // For user "7", a post with publisher "7", owner "9" and space type 1 passes; owner "7" or space
  // type 4 fails.
  return post->publisher == me && post->owner != me && post->spaceType != kCampusHallSpaceType;
}

const char* PostBrowserController::childPageClassFor(const base::Value& data) {
  if (data.objectAs<DMNews>()) return kNewsPageClass;
  auto space = data.objectAs<DMSpace>();
  // This must stay ahead of the shareLink test: a type 15 post carrying a link still gets the
  // space page, the one page actionShare can drive. The condition mirrors isTopicDetail, so change
  // both together or the title and share item will disagree with the page.
  if (data.objectAs<DMTopic>() || (space && space->messageType == kTopicMessageType)) return kSpacePageClass;
  auto post = data.objectAs<DMPersonalSpace>();
  if (!post) return nullptr;
  if (post->extendInfo["shareLink"].isPresent()) return kShareLinkPageClass;
  return kSpacePageClass;
}

base::Value PostBrowserController::childPageArgument() const {
  return base::Value::dictionary({{"messageData", data_},
                                  {"usedForType", base::Value(usedForType_)},
                                  {"isInSpecialArea", base::Value(isInSpecialArea_)}});
}

void PostBrowserController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  if (isTopicDetail()) {
    item->setTitle(kTopicTitle);
    // The stored callback captures a weak pointer, so it does not own the controller, and a tap
    // after the controller is gone does nothing.
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    auto share = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
      if (auto self = std::static_pointer_cast<PostBrowserController>(weakSelf.lock())) self->actionShare();
    });
    share->setItemTitle(kShareTitle);
    item->setRightBarItems({share});
    return;
  }
  item->setTitle(kPostTitle);
  if (showsDeleteItem()) {
    auto remove = TabrinBarItem::tabrinBarWithStyle<TabrinBarActionItem>(TabrinBarItem::kStyleAction);
    auto picture = gfx::Image::named(kDeleteImage);
    remove->setImage(picture);
    remove->setHighlightedImage(picture);
    item->setRightBarItems({remove});
  }
}

void PostBrowserController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  presentChildPage();
}

void PostBrowserController::presentChildPage() {
  const char* className = childPageClassFor(data_);
  if (!className) {
    TLOG_ERROR("Unknow data type, data : %@", data_);
    return;
  }
  const base::Class* cls = pageClassNamed(className);
  // Checked before createInstance, so an unrelated class registered under the name is never
  // instantiated. Replacement pages must pass it too.
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_ERROR("no detail page %@ for data : %@", std::string(className), data_);
    return;
  }
  auto page = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!page) {
    TLOG_ERROR("no detail page %@ for data : %@", std::string(className), data_);
    return;
  }
  page->initWithJS(childPageArgument());
  presentChildViewController(page);
}

void PostBrowserController::actionShare() {
  // The cast gives null when there is no child or it is another page class, which makes the tap a
  // no-op.
  if (auto page = std::dynamic_pointer_cast<ItemedSpaceDetailChildController>(currentChildViewController())) {
    page->actionShare();
  }
}

bool PostBrowserController::handleTabrinBarActionNormalItem(TabrinBarActionItem&) {
  // One question at a time: a second tap while it is up would queue a second delete.
  if (deleteAlert_.lock()) return true;
  auto alert = ui::AlertView::create("", kDeleteQuestion,
                                     std::static_pointer_cast<PostBrowserController>(shared_from_this()),
                                     kDeleteYes, {kDeleteNo});
  // "是的" is the cancel button, so a dismissal without a button must not count as it.
  alert->setDismissActionIndex(-1);
  // Stored before show, because clickedButtonAtIndex ignores an alert that does not match this
  // pointer.
  deleteAlert_ = alert;
  alert->show();
  return true;
}

void PostBrowserController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  if (&alertView != deleteAlert_.lock().get()) return;
  // Reset before the answer is examined, so after a refusal the delete item can ask again. An
  // index of -1 then fails the cancel-button comparison and nothing is sent.
  deleteAlert_.reset();
  if (buttonIndex != alertView.cancelButtonIndex() || alertView.buttonTitleAtIndex(buttonIndex) != kDeleteYes) return;
  Global::sendMessage(kSpaceMsgDeleteCampusPost, data_);
}
