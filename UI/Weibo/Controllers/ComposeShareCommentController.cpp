#include "UI/Weibo/Controllers/ComposeShareCommentController.h"

#include "UI/Common/Views/LimitedTextView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"

BASE_REGISTER_CLASS(ComposeShareCommentController, TabrinContainerController)

ComposeShareCommentController::ComposeShareCommentController() = default;

ComposeShareCommentController::~ComposeShareCommentController() = default;

void ComposeShareCommentController::initWithJS(const base::Value& argument) {
  dataSource_ = std::dynamic_pointer_cast<WeiboDataSource>(argument["dataSource"].object());
  messageShareType_ = argument["shareType"].intValue();
}

const char* ComposeShareCommentController::titleForShareType(int shareType) {
  switch (shareType) {
    case 1:
      return "分享到校园大厅";
    case 2:
      return "分享到腾讯微博";
    case 3:
      return "分享到新浪微博";
    case 4:
      return "分享到人人网";
    default:
      return "分享";
  }
}

void ComposeShareCommentController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(titleForShareType(messageShareType_));
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto send = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<ComposeShareCommentController>(weakSelf.lock())) self->actionSend();
  });
  send->setItemTitle(kSendTitle);
  item->setRightBarItems({send});
}

void ComposeShareCommentController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  limitedTextView_ = LimitedTextView::create(contentView()->contentArea());
  limitedTextView_->setMaxLength(kMaxLength);
  contentView()->addSubview(limitedTextView_);
}

void ComposeShareCommentController::actionSend() {}
