/*
 * Runs one dig from the tap to the result dialog. actionDigPost() turns guests away, digMessage()
 * sends the POST and raises digging_, and handleMessage() takes the matching reply, lowers the
 * flag and picks a toast or the dialog. The dialog lives in the page's curalertView slot, through
 * which dismissView() later finds it. The page is held weakly and locked where it is needed, so a
 * reply that arrives after the page has gone opens no dialog.
 */
#include "UI/DigPost/Controllers/DigFlow.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Screen.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/DigPost/Controllers/DetailBaseChildController.h"
#include "UI/DigPost/Controllers/DigAlertViewController.h"
#include "UI/DigPost/Controllers/DigAlertViewDeleGate.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/DigPost/Models/UserCreditMessage.h"

// The page must already be owned by a shared_ptr, since shared_from_this() is called here; a flow
// therefore cannot be made in the page's own constructor. If the page does not implement
// DigAlertViewDeleGate, delegate_ stays empty and the dialog's buttons and rows reach nobody.
DigFlow::DigFlow(DetailBaseChildController& page, int messageType, std::string requestURL, std::string itemId)
    : messageType_(messageType), requestURL_(std::move(requestURL)), itemId_(std::move(itemId)) {
  auto self = std::static_pointer_cast<DetailBaseChildController>(page.shared_from_this());
  page_ = self;
  delegate_ = std::dynamic_pointer_cast<DigAlertViewDeleGate>(self);
}

DigFlow::~DigFlow() = default;

void DigFlow::actionDigPost() {
  auto page = page_.lock();
  if (!page) return;
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(std::static_pointer_cast<base::Object>(page)));
    return;
  }
  digMessage();
}

void DigFlow::digMessage() {
  // The engine drops a second identical POST only once the first is on its queue; two taps in
  // one turn would both get there first.
  if (digging_) return;
  // Raised before the request goes out and lowered again in handleMessage().
  digging_ = true;
  RequestEngineCalls::postRequest(base::Value(requestURL_), messageType_);
}

bool DigFlow::handleMessage(int type, int result, const base::Value& arg) {
  // A result of another type or for another item returns before digging_ is touched, so it cannot
  // unlock a dig that is still out.
  if (type != messageType_ || !requestPathNamesItem(arg, itemId_)) return false;
  // Cleared before the status is looked at, so a failed dig can be tried again.
  digging_ = false;
  switch (result) {
    case 0: {
      const base::Value creditMessage = arg["creditMessage"];
      // The reply is still claimed: every break leads to the return of true below, even when
      // nothing is shown.
      if (!creditMessage.isDictionary()) break;
      if (creditMessage["now_credit"].intValue() != 0) {
        digMessageSuccessWithResult(creditMessage);
      } else {
        TabrinToast::show(kDugBeforeText);
      }
      break;
    }
    case kStatusFailed:
      TabrinToast::show(kFailedText);
      break;
    case kStatusGone:
      TabrinToast::show(kGoneText);
      break;
    case kStatusNotHome:
      TabrinToast::show(kNotHomeText);
      break;
    default:
      break;
  }
  return true;
}

void DigFlow::digMessageSuccessWithResult(const base::Value& creditMessage) {
  auto page = page_.lock();
  if (!page) return;
  auto record = base::make<UserCreditMessage>();
  record->convertFromServerDictionary(creditMessage);
  auto content = base::make<DigAlertViewController>();
  content->initWithUserCreditMessage(record);
  // The delegate is passed on weakly, so the dialog does not keep the page alive.
  content->setDelegate(delegate_);
  const gfx::Rect screen = gfx::Screen::bounds();
  auto dialog = NaviBarAlertView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20), content);
  dialog->setNaviBarTitle(base::format(kTitleFormat, record->all_credit));
  // A dialog still up from an earlier dig gives way to the new one.
  if (auto earlier = page->curalertView()) earlier->dismissView();
  page->setCuralertView(dialog);
  dialog->show();
}

void DigFlow::dismissView() {
  auto page = page_.lock();
  if (!page) return;
  if (auto dialog = page->curalertView()) {
    // The slot is emptied before the dialog closes, so a nested call finds nothing left to
    // dismiss. The local pointer keeps the dialog alive until its own dismissView() returns.
    page->setCuralertView(nullptr);
    dialog->dismissView();
  }
}
