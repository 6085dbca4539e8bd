/*
 * Pages through an array of posts with a single child page, where curIndex_ is the position shared
 * by the title, the swipes and the full-screen browser. The array and index must be set before the
 * container is set up, since setUpTabrinContainer writes the title from them and viewDidLoad
 * creates the child page for the current post. A swipe moves the index, has the child reload
 * itself with the new post and rewrites the title.
 */
#include "UI/Space/Controllers/PhotoCommentViewController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Controllers/PhotoCommentChildController.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(PhotoCommentViewController, TabrinContainerController)

PhotoCommentViewController::PhotoCommentViewController() = default;
PhotoCommentViewController::~PhotoCommentViewController() = default;

void PhotoCommentViewController::initWithImageArray(const base::Value& imageArray, std::size_t index) {
  // Anything that is not an array becomes an empty one, so the later count() calls and lookups
  // need no type check.
  imageArray_ = imageArray.isArray() ? imageArray : base::Value::array();
  const std::size_t count = imageArray_.count();
  // Zero is handled apart because count - 1 would wrap round on an unsigned value. With 5 photos
  // an index of 9 becomes 4.
  curIndex_ = count == 0 ? 0 : std::min(index, count - 1);
}

void PhotoCommentViewController::initWithJS(const base::Value& argument) {
  const long long index = argument["index"].longLongValue();
  // A negative index cast straight to size_t would turn into a huge number and be clamped to the
  // last photo; it starts at the first instead.
  initWithImageArray(argument["imageArray"], index < 0 ? 0 : static_cast<std::size_t>(index));
}

std::shared_ptr<DMPersonalSpace> PhotoCommentViewController::postAt(std::size_t index) const {
  if (index >= imageArray_.count()) return nullptr;
  return imageArray_[index].objectAs<DMPersonalSpace>();
}

std::string PhotoCommentViewController::titleForCurrentPhoto() const {
  auto post = postAt(curIndex_);
  // The index counts from 0 and the title from 1: index 2 of 5 photos reads "3/5".
  return base::format("%@的照片墙  %d/%d", post ? post->name : std::string(), static_cast<int>(curIndex_ + 1),
                      static_cast<int>(imageArray_.count()));
}

void PhotoCommentViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(titleForCurrentPhoto());
}

void PhotoCommentViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  showPostAtIndex(curIndex_);
}

void PhotoCommentViewController::showPostAtIndex(std::size_t index) {
  // The index matters while there is no child page yet; once one exists it is presented as it is,
  // and refreshWithData changes its post.
  if (!controller_) {
    auto post = postAt(index);
    if (!post) {
      TLOG_ERROR("<ERROR>(%d): Unknow data type, data : %@", __LINE__, imageArray_[index]);
      return;
    }
    controller_ = base::make<PhotoCommentChildController>(post);
  }
  presentChildViewController(controller_);
}

void PhotoCommentViewController::swipeLeft() {
  // Adding 1 on the left avoids count() - 1, which would wrap round for an empty array.
  if (curIndex_ + 1 >= imageArray_.count()) return;
  ++curIndex_;
  refreshWithData(postAt(curIndex_), 1);
}

void PhotoCommentViewController::swipeRight() {
  if (curIndex_ == 0) return;
  --curIndex_;
  refreshWithData(postAt(curIndex_), 0);
}

void PhotoCommentViewController::refreshWithData(const std::shared_ptr<DMPersonalSpace>& post, int direction) {
  if (controller_) controller_->reloadWithData(post, direction);
  // The bar was laid out from the item once: its label is rewritten with the item's title.
  const std::string title = titleForCurrentPhoto();
  tabrinNavigationItem()->setTitle(title);
  if (const auto& bar = tabrinNavigationBar()) {
    if (auto label = bar->titleLabel()) label->setText(title);
  }
}

void PhotoCommentViewController::browsePhotos() {
  base::Value items = base::Value::array();
  base::Value shown;
  for (std::size_t i = 0; i < imageArray_.count(); ++i) {
    auto post = postAt(i);
    auto item = base::make<ResourceItem>();
    item->type = ResourceItem::kImage;
    // A post without a photo still gets an item, with its addresses left unset, so the list has
    // one entry per post.
    if (post && post->contentArray.isArray() && post->contentArray.count() > 0) {
      if (auto photo = post->contentArray[0].objectAs<ContentInfo>()) {
        item->uri = photo->itemURL;
        item->sub_uri = photo->itemSubURL;
      }
    }
    base::Value value(std::static_pointer_cast<base::Object>(item));
    // The browser is told where to start by the item itself, not by an index.
    if (i == curIndex_) shown = value;
    items.append(value);
  }
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0,
                                   base::Value::dictionary({{"resources", items}, {"default", shown}}));
}
