#include "UI/FindFriend/Controllers/FindFriendController.h"

#include <random>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Screen.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/FindFriend/Controllers/FriendRequestMessage.h"
#include "UI/FindFriend/Models/FriendRequestResult.h"
#include "UI/FindFriend/Models/MayKnowPage.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/FindFriend/Views/PersonInfoCell.h"
#include "UI/PersonalMessage/Controllers/FriendFinderEntries.h"
#include "UI/Space/Controllers/SpaceContainerController.h"

BASE_REGISTER_CLASS(FindFriendController, TabrinContainerController)

namespace {

constexpr const char* kFindFriendLinkedAccountsScreen = "WeiBoFriendController";
constexpr const char* kFindFriendHeading = "可能认识的TA";
// The linked-account friend list opens on Sina Weibo.
constexpr int kFindFriendSinaWeibo = 2;
constexpr std::uint16_t kFindFriendSearchComponent = 31;
constexpr std::uint16_t kFindFriendNearbyComponent = 30;

gfx::Color findFriendGrey(double white) { return gfx::Color::fromRGB255(white, white, white); }

// An id as the server may send it: text or a number.
std::string findFriendText(const base::Value& value) {
  if (value.isString()) return value.stringValue();
  return value.isPresent() ? value.description() : std::string();
}

std::shared_ptr<DMStudent> findFriendStudent(const base::Value& item) {
  auto student = base::make<DMStudent>();
  student->user_id = findFriendText(item["id"]);
  student->avatar = findFriendText(item["avatar"]);
  student->name = findFriendText(item["name"]);
  return student;
}

}  // namespace

const char* FindFriendController::menuTitle(int tag) {
  switch (tag) {
    case kSchoolmates: return "添加学长学妹";
    case kNearby: return "添加附近的朋友";
    case kCommonFriends: return "添加有共同好友的人";
    case kOutsideFriends: return "邀请腾讯、新浪、人人好友";
    case kPreciseSearch: return "精准搜索";
  }
  return "";
}

FindFriendController::FindFriendController() = default;

FindFriendController::~FindFriendController() = default;

gfx::Rect FindFriendController::contentArea() const {
  return contentView() ? contentView()->contentArea() : gfx::Rect();
}

// ---- screen ------------------------------------------------------------------------------------

void FindFriendController::setUpTabrinContainer() {
  setUpTabrinNavigationBarWithTopMargin(10);
  tabrinNavigationBar()->setUpDownLink();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto search = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<FindFriendController>(weakSelf.lock())) self->searchHadle();
  });
  search->setImage(gfx::Image::named("find_friend_searchbar"));
  search->setHighlightedImage(gfx::Image::named("find_friend_searchbar"));
  item->setRightBarItems({search});

  auto* board = mainScrollView();
  board->setScrollEnabled(true);
  headPicture_ = ui::ImageView::create(gfx::Image::named("find_friend_head_Bg"));
  headPicture_->setBackgroundColor(gfx::Color::clear());
  headPicture_->setUserInteractionEnabled(true);
  board->addSubView(headPicture_, gfx::EdgeInsets(0, 0, 0, 0), kHeadPictureHeight);
  setUpContentViewWithHeight(kInitialPanelHeight);
}

void FindFriendController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<FindFriendController>(shared_from_this());
  auto panel = contentView();
  const gfx::Rect area = contentArea();
  const double x = area.minX(), y = area.minY(), width = area.width();

  auto heading = TabrinImagedLabel::create(gfx::Rect(x + 5, y + 5, 160, 20));
  heading->setImage(gfx::Image::named("find_friend_mayKnow"), kFindFriendHeading, false);
  heading->textLabel()->setFont(gfx::Font::systemFont(13));
  heading->textLabel()->setTextColor(findFriendGrey(102));
  heading->setBackgroundColor(gfx::Color::clear());
  panel->addSubview(heading);

  friendTableView_ = ui::TableView::create(gfx::Rect(x, y + kTableTop, width, 0));
  friendTableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  friendTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  friendTableView_->setBackgroundColor(findFriendGrey(235));
  friendTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  friendTableView_->setScrollEnabled(false);
  friendTableView_->layer().setBorderWidth(1);
  friendTableView_->layer().setBorderColor(findFriendGrey(210));
  panel->addSubview(friendTableView_);

  menuView_ = base::make<ui::View>(gfx::Rect());
  menuView_->setBackgroundColor(gfx::Color::clear());
  double bottom = 0;
  for (int tag = kSchoolmates; tag <= kPreciseSearch; ++tag) {
    bottom = addCellStyleButton(menuTitle(tag), tag == kSchoolmates ? 0 : bottom + kMenuGap, tag);
  }
  menuView_->setFrame(gfx::Rect(x, kTableTop, width, bottom));
  panel->addSubview(menuView_);

  updateViewsWithResponse(std::string());
  requestRecommondFriendData();
}

double FindFriendController::addCellStyleButton(const std::string& title, double y, int tag) {
  const double width = contentArea().width();
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, y, width, kMenuButtonHeight));
  button->setBackgroundImage(gfx::Image::named("find_friend_textfieldBg"), ui::kControlStateNormal);
  button->setBackgroundImage(gfx::Image::named("setting_cell_bg"), ui::kControlStateHighlighted);
  button->setTag(tag);
  std::weak_ptr<FindFriendController> weakSelf = std::static_pointer_cast<FindFriendController>(shared_from_this());
  button->addTarget(
      weakSelf,
      [weakSelf](ui::Control& control) {
        if (auto self = weakSelf.lock()) self->actionButton(control.tag());
      },
      ui::kControlEventTouchUpInside);
  auto label = TabrinImagedLabel::create(gfx::Rect(10, 10, width - 20, 20));
  label->setImageEdgeInsets(gfx::EdgeInsets(0, 0, 0, 10));
  label->setImage(gfx::Image::named("setting_arrow_image"), title, true);
  label->textLabel()->setTextColor(findFriendGrey(102));
  label->setBackgroundColor(gfx::Color::clear());
  label->setUserInteractionEnabled(false);
  button->addSubview(label);
  menuView_->addSubview(button);
  return y + kMenuButtonHeight;
}

std::shared_ptr<ui::Button> FindFriendController::menuButton(int tag) const {
  if (!menuView_) return nullptr;
  for (const auto& sub : menuView_->subviews()) {
    auto button = std::dynamic_pointer_cast<ui::Button>(sub);
    if (button && button->tag() == tag) return button;
  }
  return nullptr;
}

// ---- requests ----------------------------------------------------------------------------------

std::string FindFriendController::recommendURL() const {
  const std::string key = CampusSingleton::deviceUniqueIdentifier();
  const std::string index = std::to_string(requestIndex_);
  const std::string limit = std::to_string(kPageLimit);
  if (requestState_ == -1) return ApiURL::user(std::string(kPath) + "?index=%@&limit=%@&key=%@", {index, limit, key});
  return ApiURL::user(std::string(kPath) + "?index=%@&limit=%@&state=%@&key=%@",
                      {index, limit, std::to_string(requestState_), key});
}

void FindFriendController::requestRecommondFriendData() {
  static thread_local std::mt19937 engine{std::random_device{}()};
  requestIndex_ = std::uniform_int_distribution<int>(0, kIndexRange - 1)(engine);
  requestURL_ = recommendURL();
  sendMessage(kTaskMsgRecommendFriends, base::Value(requestURL_));
}

bool FindFriendController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgRecommendFriends:
      handleRecommendations(result, arg);
      break;
    case kTaskMsgAddRecommendedFriend:
      handleFriendRequest(result, arg);
      break;
    case kTaskMsgSaveOwnStudentProfile:
      requestRecommondFriendData();
      break;
    default:
      break;
  }
  return false;
}

void FindFriendController::handleRecommendations(int result, const base::Value& arg) {
  // Other screens ask for recommendations too: only the page this screen asked for last counts.
  const bool mine = !requestURL_.empty() && (arg[UpLoadResource::kKeyRequestURL].stringValue() == requestURL_ ||
                                             arg[UpLoadResource::kKeyURL].stringValue() == requestURL_);
  if (!mine) return;
  requestURL_.clear();
  if (result != 0) {
    ResourceHandler::showToast(kNetworkToast, true);
    return;
  }
  mayFriendArray_.clear();
  parseRecommondFriendData(arg);
  if (friendTableView_) friendTableView_->reloadData();
}

void FindFriendController::parseRecommondFriendData(const base::Value& reply) {
  MayKnowPage page = MayKnowPage::parse(reply);
  requestState_ = page.state;
  for (auto& student : page.students) mayFriendArray_.push_back(std::move(student));
  updateViewsWithResponse(page.response);
}

void FindFriendController::updateViewsWithResponse(const std::string& response) {
  if (!friendTableView_ || !menuView_) return;
  const gfx::Rect area = contentArea();
  const double x = area.minX(), y = area.minY(), width = area.width();
  // The server's text sits above the rows and never hides them.
  double height = kRowHeight * static_cast<double>(mayFriendArray_.size());
  if (!response.empty()) {
    auto header = TabrinLabel::create(gfx::Rect(0, 0, width, 0));
    header->setText("       " + response);
    header->setNumberOfLines(0);
    header->setBackgroundColor(gfx::Color::clear());
    header->setFont(gfx::Font::systemFont(14));
    header->setTextColor(findFriendGrey(102));
    header->setTextEdgeInsets(gfx::EdgeInsets(15, 10, 15, 10));
    const double headerHeight = header->sizeThatFits(gfx::Size(width, 100000)).height;
    header->setFrame(gfx::Rect(0, 0, width, headerHeight));
    friendTableView_->setTableHeaderView(header);
    height += headerHeight;
  } else {
    friendTableView_->setTableHeaderView(nullptr);
  }
  friendTableView_->setFrame(gfx::Rect(x, y + kTableTop, width, height));
  gfx::Rect menu = menuView_->frame();
  menu.origin.y = friendTableView_->frame().maxY() + kMenuGap;
  menuView_->setFrame(menu);

  // The panel only grows, and the board's content with it.
  auto panel = contentView();
  const double needed = menu.maxY() + y;
  const gfx::Rect frame = panel->frame();
  if (frame.height() < needed) {
    const double grown = needed - frame.height();
    panel->setFrame(gfx::Rect(frame.minX(), frame.minY(), frame.width(), needed));
    auto* board = mainScrollView();
    const gfx::Size size = board->contentSize();
    board->setContentSize(gfx::Size(size.width, size.height + grown));
  }
}

// ---- menu and bar ------------------------------------------------------------------------------

bool FindFriendController::guestRefused() {
  if (!CampusSingleton::sharedInstance()->isGuestUser()) return false;
  Global::sendMessageToControllers(kTaskMsgGuestRefused, 0,
                                   base::Value(std::static_pointer_cast<base::Object>(shared_from_this())));
  return true;
}

void FindFriendController::actionButton(int tag) {
  if (guestRefused()) return;
  switch (tag) {
    case kSchoolmates:
      // A student without a school is sent to complete it first (700052).
      FriendFinderEntries::open(FriendFinderEntries::Entry::Schoolmates, *this);
      break;
    case kNearby:
      AppComponentManager::launch(kFindFriendNearbyComponent);
      break;
    case kCommonFriends:
      launchRecommandControllerWithRecommandType(FriendFinderEntries::kRecommendCommonFriends);
      break;
    case kOutsideFriends: {
      const base::Class* cls = base::Class::named(kFindFriendLinkedAccountsScreen);
      auto screen = cls ? std::dynamic_pointer_cast<BaseViewController>(cls->createInstance()) : nullptr;
      if (!screen) {
        TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(kFindFriendLinkedAccountsScreen));
        break;
      }
      screen->initWithJS(base::Value::dictionary({{"weiboType", base::Value(kFindFriendSinaWeibo)}}));
      pushViewController(screen, true);
      break;
    }
    case kPreciseSearch:
      searchFriendInSchool();
      break;
    default:
      break;
  }
}

void FindFriendController::launchRecommandControllerWithRecommandType(int type) {
  FriendFinderEntries::launchRecommandController(*this, type);
}

void FindFriendController::searchHadle() {
  if (guestRefused()) return;
  searchFriendInSchool();
}

void FindFriendController::searchFriendInSchool() { AppComponentManager::launch(kFindFriendSearchComponent); }

// ---- friend requests ---------------------------------------------------------------------------

void FindFriendController::addThePerson(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= mayFriendArray_.size()) return;
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  if (invitePopup_) invitePopup_->removeFromSuperview();
  invitePopup_ = InviteFriendMaskView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20));
  invitePopup_->setDelegate(
      std::weak_ptr<InviteFriendMaskViewDelegate>(std::static_pointer_cast<FindFriendController>(shared_from_this())));
  view()->addSubview(invitePopup_);
  addingStudent_ = findFriendStudent(mayFriendArray_[static_cast<std::size_t>(row)]);
  invitePopup_->loadData(addingStudent_);
  invitePopup_->show();
}

void FindFriendController::sendInviteFriendData(const base::Value& data) {
  if (!addingStudent_ || addingStudent_->user_id.empty()) return;
  const std::string friendId = addingStudent_->user_id;
  ++pendingFriendIds_[friendId];
  sendMessage(kTaskMsgAddRecommendedFriend,
              friendrequest::addFriendArgument(friendId, friendrequest::contentItems(data)));
  ResourceHandler::showToast(kSendingToast, false);
  if (data["closedFriend"].boolValue()) {
    sendMessage(kTaskMsgSmsInviteRequest, friendrequest::closeFriendSmsArgument(friendId));
  }
}

void FindFriendController::handleFriendRequest(int result, const base::Value& arg) {
  auto pending = pendingFriendIds_.find(friendrequest::answeredFriendId(arg));
  if (pending == pendingFriendIds_.end()) return;
  if (--pending->second == 0) pendingFriendIds_.erase(pending);
  if (result == 0) {
    ResourceHandler::showToast(kSentToast, true);
    requestRecommondFriendData();
  } else if (result == -1) {
    ResourceHandler::showToast(kTimeoutToast, true);
  }
}

// ---- table -------------------------------------------------------------------------------------

std::size_t FindFriendController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

std::size_t FindFriendController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return mayFriendArray_.size();
}

std::shared_ptr<ui::TableViewCell> FindFriendController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PersonInfoCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = base::make<PersonInfoCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    std::weak_ptr<FindFriendController> weakSelf = std::static_pointer_cast<FindFriendController>(shared_from_this());
    cell->functionBtn()->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          if (auto self = weakSelf.lock()) self->addThePerson(control.tag());
        },
        ui::kControlEventTouchUpInside);
    auto selected = ui::ImageView::create(gfx::Image::named("setting_cell_bg"));
    selected->setFrame(cell->frame());
    selected->setBackgroundColor(gfx::Color::clear());
    cell->setSelectedBackgroundView(selected);
  }
  if (indexPath.row < mayFriendArray_.size()) cell->setPersonInfoWith(mayFriendArray_[indexPath.row]);
  cell->functionBtn()->setTag(static_cast<int>(indexPath.row));
  return cell;
}

double FindFriendController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

std::shared_ptr<ui::View> FindFriendController::viewForFooterInSection(ui::TableView&, std::size_t) {
  auto footer = base::make<ui::View>(gfx::Rect());
  footer->setBackgroundColor(gfx::Color::clear());
  return footer;
}

void FindFriendController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= mayFriendArray_.size()) return;
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(findFriendStudent(mayFriendArray_[indexPath.row]));
  pushViewController(space, true);
}
