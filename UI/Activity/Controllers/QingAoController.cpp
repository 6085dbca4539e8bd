/*
 * Draws a campaign board with its own top bar and a fixed table of topics, and leaves the work of
 * posting to a CampaignPostMenu. The camera button, a menu choice and the answer to a text post
 * all reach the same menu object, which postMenu() creates on first use. The table needs no
 * request: the row number alone decides what a cell shows and which wall a tap opens. viewDidLoad
 * builds the bar before the table, because the table starts at the bar's lower edge.
 */
#include "UI/Activity/Controllers/QingAoController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Activity/Controllers/CampaignPostMenu.h"
#include "UI/Activity/Controllers/GreenOlympicPageController.h"
#include "UI/Activity/Views/QingAoMenuCell.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Controller/ShowMainPageController.h"

BASE_REGISTER_CLASS(QingAoController, BaseViewController)

namespace {

// The status bar above the board's own bar.
constexpr double kQingAoStatusBar = 20;
// Together with the status bar this gives 20 + 44 = 64, the number taken off the screen height for
// the table in viewDidLoad. Change them together.
constexpr double kQingAoBarHeight = 44;

}  // namespace

QingAoController::QingAoController() = default;

QingAoController::~QingAoController() {
  // Reads the member directly, because postMenu() would create a missing menu and call
  // shared_from_this(), which no longer works during destruction.
  if (postMenu_) postMenu_->setWillShowCtr(nullptr);
}

// The menu cannot be made in the constructor, since shared_from_this() needs a shared_ptr that
// already owns the board. The returned reference points at the member, so it is valid only as long
// as the board lives.
const std::shared_ptr<CampaignPostMenu>& QingAoController::postMenu() {
  if (!postMenu_) {
    // The board presets topic 0 and leaves the composer's tag open to change.
    postMenu_ = std::make_shared<CampaignPostMenu>(
        std::static_pointer_cast<BaseViewController>(shared_from_this()),
        CampaignPostMenu::Options{0, /*fixedTag=*/false, /*tracksEvents=*/true});
  }
  return postMenu_;
}

// Unlike postMenu(), this never creates the menu, so asking before the first use gives nullptr.
std::shared_ptr<ShowMainPageController> QingAoController::willShowCtr() const {
  return postMenu_ ? postMenu_->willShowCtr() : nullptr;
}

void QingAoController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  const double s = kQingAoStatusBar;
  const double width = view()->bounds().width();
  if (auto ground = gfx::Image::named("tao_tie_main_bg_image"))
    view()->setBackgroundColor(gfx::Color::patternImage(ground->resizable(gfx::EdgeInsets())));

  // The bar reaches up behind the status bar, so its children are shifted down by s; the camera
  // picture, for example, sits at 10 + 20 = 30.
  auto bar = ui::ImageView::create(gfx::Rect(0, 0, width, kQingAoBarHeight + s));
  bar->setImage(gfx::Image::named("green_olympic_navi_bar_bg"));
  // The buttons are children of this image view, so it has to accept touches for them to be
  // reached.
  bar->setUserInteractionEnabled(true);
  view()->addSubview(bar);
  auto camera = ui::ImageView::create(gfx::Rect(20, 10 + s, 26, 26));
  camera->setImage(gfx::Image::named("mainViewCamera"));
  bar->addSubview(camera);
  auto title = ui::Label::create(gfx::Rect(60, 9 + s, 160, 28));
  title->setText(kTitle);
  title->setTextColor(gfx::Color::white());
  title->setFont(gfx::Font::boldSystemFont(16));
  title->setTextAlignment(gfx::TextAlignment::Left);
  title->setBackgroundColor(gfx::Color::clear());
  bar->addSubview(title);

  // The buttons belong to this screen and keep their handlers, so a shared pointer in a handler
  // would form a cycle and the screen would never be freed.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // Turns a member function without arguments into a button handler. If the board is gone when the
  // handler runs, lock() gives null and the tap does nothing.
  auto action = [weakSelf](void (QingAoController::*method)()) {
    return [weakSelf, method](ui::Control&) {
      if (auto me = std::static_pointer_cast<QingAoController>(weakSelf.lock())) ((*me).*method)();
    };
  };
  // This button has no picture of its own. It lies over the camera image and the left part of the
  // title (x 60 to 140), so a tap on either opens the menu. It must be added after them to stay on
  // top.
  cameraButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, s, 140, kQingAoBarHeight));
  cameraButton_->setExclusiveTouch(true);
  cameraButton_->addTarget(weakSelf, action(&QingAoController::clickCameraPicBtn), ui::kControlEventTouchUpInside);
  bar->addSubview(cameraButton_);
  // Placed from the right edge: on a width of 320 it runs from 256 to 313, leaving a margin of 7.
  homeButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(width - 64, 3 + s, 57, 38));
  homeButton_->setBackgroundImage(gfx::Image::named("green_olympic_navi_bar_home"), ui::kControlStateNormal);
  homeButton_->setExclusiveTouch(true);
  homeButton_->addTarget(weakSelf, action(&QingAoController::backToMain), ui::kControlEventTouchUpInside);
  bar->addSubview(homeButton_);

  const double top = bar->frame().maxY();
  mainTableView_ = ui::TableView::create(gfx::Rect(0, top, width, gfx::Screen::height() - 64), ui::TableViewStyle::Plain);
  auto me = std::static_pointer_cast<QingAoController>(shared_from_this());
  mainTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  mainTableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  mainTableView_->setShowsVerticalScrollIndicator(false);
  mainTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  mainTableView_->setBackgroundColor(gfx::Color::clear());
  mainTableView_->setTableHeaderView(createTableHeaderView());
  view()->addSubview(mainTableView_);
}

// The height keeps the picture's 640 to 300 proportion: a width of 320 gives 150. width is a
// double, so the division loses no fraction.
std::shared_ptr<ui::View> QingAoController::createTableHeaderView() {
  const double width = view()->bounds().width();
  auto header = ui::ImageView::create(gfx::Rect(0, 0, width, width * 300 / 640));
  header->setBackgroundColor(gfx::Color::white());
  header->setImage(gfx::Image::named("green_olympic_head_image.jpg"));
  return header;
}

void QingAoController::clickCameraPicBtn() { showPanMenu(); }

void QingAoController::showPanMenu() {
  // A guest is asked to log in instead (the menu's own check).
  postMenu()->open();
}

void QingAoController::backToMain() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QingAoController::handleShowMainPageWithIndex(int choice) {
  uploadPlace_ = 0;
  postMenu()->handleShowMainPageWithIndex(choice);
}

// Returning true claims the message, and false leaves it for other screens.
bool QingAoController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgMySpaceWord:
      // Claimed whatever the result, so the menu has to deal with refusals as well as permission.
      postMenu()->handleWordAnswer(result, arg);
      return true;
    case kTaskMsgHomePageShowPosted:
    case kTaskMsgDuelPosted: {
      if (result != 0) return false;
      auto info = CampusSingleton::sharedInstance()->appSenseInfo();
      // A sent duel post always gets the toast here. A sent home page post gets it only when the
      // session asks for an admin check; otherwise, or when there is no session info, it stays
      // unclaimed and this board shows nothing. A failed post has already left through the check
      // above.
      if (type == kTaskMsgDuelPosted || (info && info->needAdminCheck())) {
        TabrinToast::show(kPostedText);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// ---- topic table ---------------------------------------------------------------------------

std::size_t QingAoController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

std::size_t QingAoController::numberOfRowsInSection(ui::TableView&, std::size_t) { return kRowCount; }

std::shared_ptr<ui::TableViewCell> QingAoController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                           const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<QingAoMenuCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = base::make<QingAoMenuCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
  // The cell gets an empty value as data, so its content can only come from the row number.
  cell->updateMenuCell(base::Value(), static_cast<int>(indexPath.row));
  return cell;
}

double QingAoController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

void QingAoController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto wall = base::make<GreenOlympicPageController>();
  // The row number, 0 to 4, is passed on as the wall's type. Reordering the rows would therefore
  // change which wall each one opens.
  wall->initWithType(static_cast<int>(indexPath.row));
  if (auto nav = navigationController()) nav->pushViewController(wall, true);
}
