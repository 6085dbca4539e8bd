/*
 * Lays out a piece notice from top to bottom and, through showNotice, wraps it in a dialog for a
 * pushed piece. The button's tap reaches sure(), which runs whatever block was set last.
 * showNotice sets a block that closes the dialog and sends a new PieceGraphDetailController to the
 * other controllers as a push message, so this view needs no navigation controller. Positions are
 * computed once in didInit, so the frame must be right at creation.
 */
#include "UI/PieceGraph/Views/alertViewOfNavigaitionForNotice.h"

#include <cmath>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/XMPPHandler/PieceNotice.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/PieceGraph/Controllers/PieceGraphDetailController.h"

BASE_REGISTER_CLASS(alertViewOfNavigaitionForNotice, ui::View)

alertViewOfNavigaitionForNotice::alertViewOfNavigaitionForNotice() = default;
alertViewOfNavigaitionForNotice::alertViewOfNavigaitionForNotice(const gfx::Rect& frame) : ui::View(frame) {}
alertViewOfNavigaitionForNotice::~alertViewOfNavigaitionForNotice() = default;

std::shared_ptr<alertViewOfNavigaitionForNotice> alertViewOfNavigaitionForNotice::create(const gfx::Rect& frame) {
  return base::make<alertViewOfNavigaitionForNotice>(frame);
}

void alertViewOfNavigaitionForNotice::didInit() {
  ui::View::didInit();
  const double w = bounds().width();
  // Running top edge of the next element. It goes from 15 to 145, then 155, then 218, which puts
  // the line at 160, the message at 170 and the button at 218 to 258, within the height of 280.
  double y = 15;
  // The fixed x values assume a view 300 wide: this background and the picture below are both
  // centred on x = 150.
  auto background = ui::ImageView::create(gfx::Rect(85, 0, 130, 156));
  background->setImage(gfx::Image::named("获得碎片底"));
  addSubview(background);

  pieceImg_ = ui::ImageView::create(gfx::Rect(100, y + 2, 100, 120));
  pieceImg_->setContentMode(ui::ContentMode::ScaleAspectFit);
  addSubview(pieceImg_);
  y = std::floor(120 + 10 + y);

  auto line = ui::Label::create(gfx::Rect(20, y + 15, w - 40, 2));
  line->setBackgroundColor(gfx::Color::fromWhite(0.5).withAlpha(0.7));
  addSubview(line);
  y += 10;

  messageLB_ = TTTabrinStyledTextLabel::create(gfx::Rect(0, y + 15, w, 60));
  messageLB_->setTextAlignment(gfx::TextAlignment::Center);
  messageLB_->setBackgroundColor(gfx::Color::clear());
  addSubview(messageLB_);
  y = std::floor(60 + 3 + y);

  sureButton_ = ui::Button::create();
  sureButton_->setFrame(gfx::Rect(0, y, 100, 40));
  sureButton_->setBackgroundImage(gfx::Image::named("common_btn_orange"), ui::kControlStateNormal);
  sureButton_->setBackgroundImage(gfx::Image::named("common_btn_orange_touche"), ui::kControlStateHighlighted);
  sureButton_->setTitle(kButtonTitle, ui::kControlStateNormal);
  // Only the horizontal centre changes; the vertical one is read back from the frame just set. At
  // width 300 the button spans 100 to 200.
  sureButton_->setCenter(gfx::Point(w / 2, sureButton_->center().y));
  // This view owns the button, so a strong pointer in the button's handler would form a cycle and
  // keep both alive. shared_from_this also requires that a shared_ptr already owns the view when
  // didInit runs, so a view on the stack would not work.
  std::weak_ptr<alertViewOfNavigaitionForNotice> weak =
      std::static_pointer_cast<alertViewOfNavigaitionForNotice>(shared_from_this());
  sureButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->sure();
  }, ui::kControlEventTouchUpInside);
  addSubview(sureButton_);
}

void alertViewOfNavigaitionForNotice::sure() {
  // Calling an empty std::function throws, so a tap before setBlockSure does nothing instead.
  if (blockSure_) blockSure_();
}

// Builds the view, fills it, wraps it in the dialog and queues the dialog until no other pop-up
// shows. The queued callback holds the dialog strongly, which keeps it alive while it waits even
// if the caller drops the returned pointer. A returned dialog may therefore not be visible yet.
std::shared_ptr<NaviBarAlertView> alertViewOfNavigaitionForNotice::showNotice(const PieceNotice& notice) {
  // Without a picture id "查看" would open nothing; the push is only logged then.
  if (notice.graphId.empty()) {
    TLOG_WARN("piece notice without a picture id");
    return nullptr;
  }
  auto view = create(gfx::Rect(0, 0, kWidth, kHeight));
  ButtonImageLoader::setImageWithURL(*view->pieceImg(), CampusSingleton::convertNeedPath(notice.imageUrl), nullptr);
  view->messageLB()->setText(TTTabrinStyledTextLabel::textFromXHTML(notice.markup));
  const gfx::Rect screen = gfx::Screen::bounds();
  auto dialog = NaviBarAlertView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20), view);
  dialog->confirmButton().setTitle(kButtonTitle, ui::kControlStateNormal);
  dialog->setNaviBarTitle(kDialogTitle);
  // The piece of the day's sign-in comes while its chest is still open on screen.
  BaseAlertView::whenNoneShows([dialog] { dialog->show(); });
  // The view lives in the dialog: its block holds the dialog weakly, so neither keeps the other.
  std::weak_ptr<NaviBarAlertView> weakDialog = dialog;
  // Copied because the block runs at a later tap, when the notice reference may no longer be
  // valid.
  const std::string graphId = notice.graphId;
  view->setBlockSure([weakDialog, graphId] {
    // The dialog is dismissed before the new screen is announced. If the dialog is already gone,
    // the picture's screen still opens.
    if (auto shown = weakDialog.lock()) shown->dismissView();
    auto detail = PieceGraphDetailController::initwithGrapId(graphId);
    Global::sendMessageToControllers(kTaskMsgPushScreenOnHomePage, 0,
                                     base::Value(std::static_pointer_cast<base::Object>(detail)));
  });
  return dialog;
}
