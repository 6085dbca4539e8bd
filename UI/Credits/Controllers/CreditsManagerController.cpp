/*
 * Runs the credits home: a header with the user's level and counts above three rows of goods for
 * sale, plus buying, putting on titles and levelling up. Requests go out as messages and their
 * replies return to handleMessage(), which updates the rows or the shared credits info and then
 * redraws the parts that depend on it. A purchase is remembered in purchases_ from buy() until
 * handlePurchase() matches its reply by URL, because the dialog that started it may be gone by
 * then. Widgets are made only in viewDidLoadWithMaxSize(), so the update methods accept replies
 * that come earlier.
 */
#include "UI/Credits/Controllers/CreditsManagerController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Credits/Models/CreditsStore.h"
#include "UI/Credits/Views/CreditsItemView.h"
#include "UI/Credits/Views/CreditsLevelView.h"
#include "UI/Credits/Views/CreditsView.h"
#include "UI/Credits/Views/LevelUpView.h"

BASE_REGISTER_CLASS(CreditsManagerController, BaseViewController)

namespace {

constexpr double kManagerHeight = 70;
constexpr double kBandTop = 12;
constexpr double kBandHeight = 70;
constexpr double kAvatarSize = 56;
constexpr double kLevelUpWidth = 50;
constexpr double kLevelUpHeight = 22;
// The header reaches this far past the screen on each side (its rounded corners hide under the bar).
constexpr double kOverhang = 12;
// The credits badge spans the header inside the overhang, in the gap above the manager buttons.
constexpr double kBadgeHeight = 30;

// Null when there is no info or it is of another class, so callers test it. The object belongs to
// the singleton, so changes made through it outlive this screen.
std::shared_ptr<DMCreditsInfo> creditsInfo() {
  return std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
}

// Both ends count: 10 is still a title, 11 already an item. A type outside both ranges, such as
// 21, takes neither special branch in handlePurchase().
bool isTitleType(int type) { return type >= 0 && type <= 10; }
bool isItemType(int type) { return type >= 11 && type <= 20; }

}  // namespace

CreditsManagerController::CreditsManagerController() = default;

// A dialog can outlive the screen, so it is detached here and no longer reports to it.
CreditsManagerController::~CreditsManagerController() {
  if (auto dialog = alertView_.lock()) dialog->setDelegate({});
}

// Works only while a shared pointer owns the screen, so it must not be called from the constructor
// or the destructor.
std::shared_ptr<CreditsManagerController> CreditsManagerController::self() {
  return std::static_pointer_cast<CreditsManagerController>(shared_from_this());
}

void CreditsManagerController::didInit() {
  BaseViewController::didInit();
  requestItemsAndTitles();
  requestGifts();
  Global::sendMessage(kTaskMsgCreditsInformation, base::Value(ApiURL::user("/credit/enter")));
  titleStore_ = base::make<CreditsStore>();
  titleStore_->initWithName("称号商城", {}, "Credits_levelNameStore");
  itemStore_ = base::make<CreditsStore>();
  itemStore_->initWithName("道具商城", {}, "Credits_ItemStore");
  giftStore_ = base::make<CreditsStore>();
  giftStore_->initWithName("礼物商城", {}, "Credits_ItemStore");
  // The position is the table row, and the cell's tag is kTitleRowTag plus that row. moreItems()
  // chooses the store by such a tag, so a change of this order must be matched there.
  storeArray_ = {titleStore_, itemStore_, giftStore_};
}

// The two limits fill the path's placeholders in order: limit_1 is the ordinary limit, limit_2 the
// special one.
void CreditsManagerController::sendRowRequest(const char* path, int type) {
  sendMessage(type, base::Value(ApiURL::user(path, {std::to_string(kOrdinaryLimit), std::to_string(kSpecialLimit)})));
}

void CreditsManagerController::requestItemsAndTitles() {
  requestItems();
  requestTitles();
}

void CreditsManagerController::requestItems() {
  sendRowRequest("/commodity/prop/canbuy?limit_1=%@&limit_2=%@", kTaskMsgHonoraryStore503);
}

void CreditsManagerController::requestTitles() {
  sendRowRequest("/commodity/honorary/canbuy?limit_1=%@&limit_2=%@", kTaskMsgHonoraryStore502);
}

void CreditsManagerController::requestGifts() {
  sendRowRequest("/commodity/gift/canbuy?limit_1=%@&limit_2=%@", kTaskMsgHonoraryCanBuy);
}

// ---- the screen ---------------------------------------------------------------------------------

std::shared_ptr<ui::Button> CreditsManagerController::managerButton(const gfx::Rect& frame, const char* background,
                                                                   const char* title, const char* icon,
                                                                   std::shared_ptr<ui::Label>& number) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setBackgroundImage(gfx::Image::named(background), ui::kControlStateNormal);
  // The pressed picture is found by name: "Credtis_left" needs a "Credtis_left_click" beside it.
  button->setBackgroundImage(gfx::Image::named(std::string(background) + "_click"), ui::kControlStateHighlighted);
  auto picture = ui::ImageView::create(gfx::Image::named(icon));
  const gfx::Size size = picture->bounds().size;
  // Text starts 40 points left of the middle and the icon ends 6 points before it. In a button 172
  // wide the text starts at 46, and an icon 20 wide sits at 20.
  const double left = frame.width() / 2 - 40;
  picture->setFrame(gfx::Rect(left - size.width - 6, (frame.height() - size.height) / 2, size.width, size.height));
  button->addSubview(picture);
  auto name = ui::Label::create(gfx::Rect(left, 14, frame.width() - left, 22));
  name->setText(title);
  name->setFont(gfx::Font::boldSystemFont(15));
  name->setTextColor(gfx::Color::fromRGB255(0x4a, 0x3b, 0x2c));
  name->setBackgroundColor(gfx::Color::clear());
  button->addSubview(name);
  // Handed back through the reference so that refreshCounts() can write the number later; it has
  // no text yet.
  number = ui::Label::create(gfx::Rect(left, 38, frame.width() - left, 18));
  number->setFont(gfx::Font::systemFont(12));
  number->setTextColor(gfx::Color::gray());
  number->setBackgroundColor(gfx::Color::clear());
  button->addSubview(number);
  return button;
}

void CreditsManagerController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  const double W = size.width;
  const double H = size.height;
  headerwidth_ = W + 2 * kOverhang;
  // For a width of 320 the content is 344 wide and starts at -12, so the corners, rounded by 8,
  // fall outside the screen. The extra height makes up for the start above the top, and the bottom
  // edge still meets the view's.
  auto content = ui::View::create(gfx::Rect(-kOverhang, -kOverhang, headerwidth_, H + kOverhang));
  content->setClipsToBounds(true);
  content->layer().setCornerRadius(8);
  content->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  view()->addSubview(content);

  headBackGround_ = ui::ImageView::create(gfx::Image::named("credits_background.jpg"));
  // The picture starts kBackgroundAbove over the content's top, where it is clipped;
  // scrollViewDidScroll() draws on this reserve. It is added before the table, whose clear
  // background lets it show through.
  headBackGround_->setFrame(gfx::Rect(0, -kBackgroundAbove, headerwidth_, kBackgroundAbove + kHeaderHeight));
  content->addSubview(headBackGround_);

  headtable_ = ui::TableView::create(gfx::Rect(0, 0, headerwidth_, H + 12));
  headtable_->setBackgroundColor(gfx::Color::clear());
  headtable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  content->addSubview(headtable_);

  auto header = ui::View::create(gfx::Rect(0, 0, headerwidth_, kHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  const double half = headerwidth_ / 2;
  // The handlers hold the screen weakly: it owns the buttons and they own the handlers, so strong
  // pointers would form a circle.
  auto weak = std::weak_ptr<CreditsManagerController>(self());
  titleButton_ = managerButton(gfx::Rect(0, kHeaderHeight - kManagerHeight, half, kManagerHeight), "Credtis_left",
                               "称号管理", "Credits_Title_icon", titleNumber_);
  titleButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->enterTitleManager();
  }, ui::kControlEventTouchUpInside);
  header->addSubview(titleButton_);
  // The width is what the left button leaves over, so the pair spans the header exactly.
  itemButton_ = managerButton(gfx::Rect(half, kHeaderHeight - kManagerHeight, headerwidth_ - half, kManagerHeight),
                              "Credtis_right", "我的道具", "Credits_MyItem", giftNumber_);
  itemButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->enterItemManager();
  }, ui::kControlEventTouchUpInside);
  header->addSubview(itemButton_);

  // The badge lays its parts out for the height it is made with, so it is made at its final frame.
  creditsView_ = CreditsView::create(gfx::Rect(kOverhang, kHeaderHeight - kManagerHeight - kBadgeHeight - 4,
                                               headerwidth_ - 2 * kOverhang, kBadgeHeight));
  header->addSubview(creditsView_);

  // The user's line: avatar, name, gender mark, level bar and the level-up button.
  auto band = ui::View::create(gfx::Rect(0, kBandTop, headerwidth_, kBandHeight));
  band->setBackgroundColor(gfx::Color::fromRGBA(0, 0, 0, 0.35));
  header->addSubview(band);
  auto student = DMStudent::currentStudent();
  // The avatar is 50 points at (24, 22) and its frame 56 points at (21, 19), which leaves a border
  // of 3 on each side. The frame is added later so that it lies on top.
  auto avatar = ui::ImageView::create(gfx::Rect(24, kBandTop + 10, kAvatarSize - 6, kAvatarSize - 6));
  avatar->setImage(gfx::Image::named("defaultAvatar"));
  // Without a student or an avatar path the default picture set above simply stays.
  const std::string avatarURL = student ? CampusSingleton::convertNeedPath(student->avatar) : std::string();
  if (!avatarURL.empty()) ButtonImageLoader::setImageWithURL(*avatar, avatarURL, gfx::Image::named("defaultAvatar"));
  header->addSubview(avatar);
  auto frame = ui::ImageView::create(gfx::Image::named("rear_view_head_image_bg"));
  frame->setFrame(gfx::Rect(21, kBandTop + 7, kAvatarSize, kAvatarSize));
  header->addSubview(frame);
  const double textLeft = 21 + kAvatarSize + 12;
  auto name = ui::Label::create(gfx::Rect(textLeft, kBandTop + 10, 150, 22));
  name->setText(student ? student->name : std::string());
  name->setFont(gfx::Font::boldSystemFont(15));
  name->setTextColor(gfx::Color::white());
  name->setBackgroundColor(gfx::Color::clear());
  // The label is shrunk to its text, at most 150, so the gender mark can follow it directly. Text
  // starts at 89, so a name 60 wide puts the mark at 89 + 60 + 4 = 153.
  const double nameWidth = std::min(name->sizeThatFits(gfx::Size(150, 22)).width, 150.0);
  name->setFrame(gfx::Rect(textLeft, kBandTop + 10, nameWidth, 22));
  header->addSubview(name);
  const base::Value gender = CampusSingleton::sharedInstance()->basicInfoDic().valueForKeyPath("data.gender");
  // A missing gender becomes 0, and values other than 1 and 2 show no mark.
  const int g = gender.isPresent() ? gender.intValue() : 0;
  if (g == 1 || g == 2) {
    auto mark = ui::ImageView::create(gfx::Image::named(g == 1 ? "common_male_clear" : "common_female_clear"));
    mark->setFrame(gfx::Rect(textLeft + nameWidth + 4, kBandTop + 13.5, 15, 15));
    header->addSubview(mark);
  }
  // The bar is made without a size and its bounds are read back, so it sets its own width and
  // height. The width is then cut to stay clear of the button: in a header 344 wide it may be 181,
  // ending at 270, while the button starts at 282.
  levelprogress_ = CreditsLevelView::create(gfx::Rect(textLeft, kBandTop + 40, 0, 0));
  const gfx::Size bar = levelprogress_->bounds().size;
  const double barWidth = std::min(bar.width, headerwidth_ - textLeft - kLevelUpWidth - 24);
  levelprogress_->setFrame(gfx::Rect(textLeft, kBandTop + 40, barWidth, bar.height));
  header->addSubview(levelprogress_);
  levelUpBtn_ = ui::Button::create(
      ui::ButtonType::Custom, gfx::Rect(headerwidth_ - 12 - kLevelUpWidth, kBandTop + 37, kLevelUpWidth, kLevelUpHeight));
  levelUpBtn_->setTitle("升级", ui::kControlStateNormal);
  // A dark brown title on the orange button (white on it does not read).
  levelUpBtn_->setTitleColor(gfx::Color::fromRGB255(74, 38, 0), ui::kControlStateNormal);
  levelUpBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateDisabled);
  levelUpBtn_->titleLabel()->setFont(gfx::Font::boldSystemFont(12));
  levelUpBtn_->setBackgroundImage(gfx::Image::named("Credits_levelup"), ui::kControlStateNormal);
  levelUpBtn_->setBackgroundImage(gfx::Image::named("Credits_levelup_click"), ui::kControlStateHighlighted);
  levelUpBtn_->setBackgroundImage(gfx::Image::named("credits_levelup_disable"), ui::kControlStateDisabled);
  levelUpBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->levelUp();
  }, ui::kControlEventTouchUpInside);
  header->addSubview(levelUpBtn_);

  // Shows the info already at hand without waiting for the reply. It has to come after the labels,
  // the badge and the bar are made, since these methods skip widgets that are null.
  refreshCounts();
  updateBadge();
  updateLevelProgress();
  headtable_->setTableHeaderView(header);
  auto me = self();
  // The shared pointer made here points to the interface but shares ownership with the screen, so
  // the weak pointer stays valid as long as the screen lives. Weak is needed because the screen
  // owns the table.
  headtable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(std::shared_ptr<ui::TableViewDataSource>(me, me.get())));
  headtable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(std::shared_ptr<ui::TableViewDelegate>(me, me.get())));
  headtable_->reloadData();
}

void CreditsManagerController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (!headBackGround_) return;
  // Positive while the table is pulled down past its top, negative once it is scrolled up.
  const double pull = -scrollView.contentOffset().y;
  if (pull <= 0) {
    // Scrolled up by 30, the picture moves up by 30 and so stays level with the header; at rest
    // the shift is 0.
    headBackGround_->setFrame(gfx::Rect(0, -kBackgroundAbove - (pull < 0 ? -pull : 0), headerwidth_,
                                        kBackgroundAbove + kHeaderHeight));
    return;
  }
  // The picture follows at half speed until its top reaches the view's, then grows with the
  // pull, staying centred, so the header never shows a gap above it.
  const double top = std::min(0.0, -kBackgroundAbove + pull / 2);
  // Chosen so that top + height is pull + kHeaderHeight, the header's lower edge. A pull of 40
  // that has not used up the reserve puts the top at 20 - kBackgroundAbove and makes the picture
  // 20 taller than at rest.
  const double height = pull + kHeaderHeight - top;
  // The width grows in the same ratio as the height, which keeps the picture's proportions.
  const double width = headerwidth_ * height / (kBackgroundAbove + kHeaderHeight);
  const double w = std::max(width, headerwidth_);
  headBackGround_->setFrame(gfx::Rect((headerwidth_ - w) / 2, top, w, height));
}

std::size_t CreditsManagerController::numberOfRowsInSection(ui::TableView&, std::size_t) { return storeArray_.size(); }

double CreditsManagerController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= storeArray_.size()) return 0;
  // The 2 lines and 3 columns must match those set on the cell in cellForRowAtIndexPath().
  return CreditsStoreCell::cellHeight(storeArray_[indexPath.row].get(), 2, 3);
}

std::shared_ptr<ui::TableViewCell> CreditsManagerController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  // A failed cast means no reusable cell of the right class. Layout and delegate are the same for
  // every row, so they are set only when a cell is made.
  auto cell = std::dynamic_pointer_cast<CreditsStoreCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = base::make<CreditsStoreCell>(ui::TableViewCellStyle::Default, kCellIdentifier, 17);
    cell->setLines(2);
    cell->setColums(3);
    auto me = self();
    cell->setDelegate(std::weak_ptr<CreditsStoreDelegate>(std::shared_ptr<CreditsStoreDelegate>(me, me.get())));
    cell->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  }
  if (indexPath.row < storeArray_.size()) {
    // Set on each use, not just at creation, because a reused cell may have served another row
    // before.
    cell->setTag(kTitleRowTag + static_cast<int>(indexPath.row));
    cell->updateData(storeArray_[indexPath.row]);
  }
  return cell;
}

// ---- numbers ------------------------------------------------------------------------------------

void CreditsManagerController::refreshCounts() {
  // The info can arrive before the view is built, so each label is tested as well.
  auto info = creditsInfo();
  if (!info) return;
  if (titleNumber_) titleNumber_->setText(base::format("称号%d个", info->titleSum));
  // This label counts items and gifts together: 3 items and 4 gifts give "全部7个".
  if (giftNumber_) giftNumber_->setText(base::format("全部%d个", info->itemSum + info->giftSum));
}

void CreditsManagerController::updateBadge() {
  auto info = creditsInfo();
  if (info && creditsView_) creditsView_->update(*info);
}

void CreditsManagerController::updateLevelProgress() {
  auto info = creditsInfo();
  if (!info || !levelprogress_ || !levelUpBtn_) return;
  levelprogress_->setTitle(base::format("%d/%d", info->allCredits, info->nextLevelCredit));
  // Neither 0 nor -1 is a credit target: 0 would divide by zero, and -1 stands for the top level,
  // shown as "MAX". Both fill the bar and switch the button off.
  if (info->nextLevelCredit != 0 && info->nextLevelCredit != -1) {
    // The casts keep the fraction; integer division would give 0 for 80 of 100. Here that is 0.8
    // and the button stays off, while 100 of 100 gives 1 and switches it on.
    const double quotient = static_cast<double>(info->allCredits) / static_cast<double>(info->nextLevelCredit);
    levelprogress_->setPercent(quotient);
    levelUpBtn_->setEnabled(quotient >= 1);
  } else {
    levelprogress_->setPercent(1);
    levelUpBtn_->setEnabled(false);
    if (info->nextLevelCredit == -1) levelprogress_->setTitle("MAX");
  }
}

// ---- rows ---------------------------------------------------------------------------------------

void CreditsManagerController::prcessRequestData(CreditsStore& store, const base::Value& reply) {
  auto goods = CreditsItem::convertToObjArrFormServerDic(reply);
  std::weak_ptr<base::Object> me = shared_from_this();
  // Set on each new list, since a reply brings new objects and the former ones are dropped with
  // their row.
  for (auto& good : goods) good->setDelegate(me);
  // Higher types come first and equal types keep the order of the reply: 11, 13, 12, 11 becomes
  // 13, 12, 11, 11.
  std::stable_sort(goods.begin(), goods.end(), [](const auto& a, const auto& b) { return a->type > b->type; });
  store.items = std::move(goods);
  // Before the view is built there is no table; the first reload there picks up the stored goods.
  if (headtable_) headtable_->reloadData();
}

// ---- messages -----------------------------------------------------------------------------------

bool CreditsManagerController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgCreditsInformation: {
      if (result == 0) {
        // The info is updated before the three redraws that read it. After a failure they draw the
        // values held before.
        if (auto info = creditsInfo()) info->convertFromDic(arg);
      }
      refreshCounts();
      updateBadge();
      updateLevelProgress();
      return true;
    }
    case kTaskMsgHonoraryStore502:
      if (result == 0) {
        prcessRequestData(*titleStore_, arg);
        // An open level-up view offers the same titles, so it must follow the row.
        if (levelUpView_) levelUpView_->refreshView(titleStore_->items);
      }
      return false;
    case kTaskMsgHonoraryStore503:
      if (result == 0) prcessRequestData(*itemStore_, arg);
      return false;
    case kTaskMsgHonoraryCanBuy:
      if (result == 0) prcessRequestData(*giftStore_, arg);
      return false;
    case kTaskMsgCreditsAction596: {
      // handlePurchase() removes one record when the reply belongs to this screen and none
      // otherwise, so a changed size means the message was used. The result argument is not
      // consulted; success is read from the reply's own status.
      const std::size_t before = purchases_.size();
      handlePurchase(arg);
      return purchases_.size() != before;
    }
    case kTaskMsgLevelTitle:
      if (result == 0) {
        // The reply to wear(): its response is the text of the title now worn, stored so that the
        // badge shows it without another request.
        if (auto info = creditsInfo()) info->levelTitle = arg["response"].stringValue();
        updateBadge();
        if (levelUpView_) levelUpView_->disableButton();
      }
      return false;
    case kTaskMsgCreditsAction599:
      handleLevelUp(result, arg);
      return false;
    case kTaskMsgSendGiftForCredits:
    case kTaskMsgSendFreeGift: {
      // Presence is tested first so that a reply without a status is not taken for status 0.
      const bool sent = arg["status"].isPresent() && arg["status"].intValue() == 0;
      if (sent || arg["VxUploadModule_httpcode"].intValue() == 403) {
        // Only the send-gift pop-up that sent it, and only while it is still shown.
        if (auto dialog = alertView(); dialog && dialog->dataDic().isArray()) dialog->dismissView();
        alertView_.reset();
      }
      return false;
    }
    default:
      return false;
  }
}

std::shared_ptr<MaskView> CreditsManagerController::alertView() const {
  auto dialog = alertView_.lock();
  // A dismissed dialog leaves the window: it is gone for this screen even if something still
  // holds it.
  if (!dialog || !dialog->superview()) return nullptr;
  return dialog;
}

std::string CreditsManagerController::failureText(int status) {
  // Codes not listed get the network error text, and so does the -1 that handlePurchase() uses for
  // a reply without a status.
  switch (status) {
    case 96: return "您当前积分不足";
    case 98: return "购买失败";
    case 254: return "物品已不存在";
    case 255: return "您已拥有此物品";
    case 257: return "条件不足";
    default: return "网络异常";
  }
}

void CreditsManagerController::handlePurchase(const base::Value& reply) {
  // Settles one purchase: finds and removes its record, then reports a failure in the dialog, or
  // updates credits, counts and rows. The dialog is optional throughout, because the user may have
  // closed it while the request ran.
  const std::string url = reply["VxUploadModule_url"].stringValue();
  // The reply names its request by the URL key; a key without the query still tells the good.
  auto withoutQuery = [](const std::string& u) { return u.substr(0, u.find('?')); };
  // The full URL is tried first, so two purchases of one good at different prices are told apart.
  // Only if that fails are the queries cut off, which makes "/commodity/7/buy?credit=50" match
  // "/commodity/7/buy".
  auto it = std::find_if(purchases_.begin(), purchases_.end(), [&](const Purchase& p) { return p.url == url; });
  if (it == purchases_.end()) {
    it = std::find_if(purchases_.begin(), purchases_.end(),
                      [&](const Purchase& p) { return !url.empty() && withoutQuery(p.url) == withoutQuery(url); });
  }
  if (it == purchases_.end()) return;  // not a purchase of this screen
  // Copied before the erase, which invalidates the iterator. The copy also keeps the good alive
  // for the reference taken further down.
  const Purchase purchase = *it;
  purchases_.erase(it);
  auto dialog = purchase.dialog.lock();
  // A dialog that has left the window counts as closed, even if something still holds it.
  if (dialog && !dialog->superview()) dialog.reset();
  // A missing status becomes -1 and so takes the failure path.
  const int status = reply["status"].isPresent() ? reply["status"].intValue() : -1;
  if (status != 0) {
    if (dialog) {
      // The record is already gone, so confirming again in the open dialog starts a new purchase
      // with a record of its own.
      dialog->setContent(failureText(status));
      dialog->setStatus(status, false);
    }
    return;
  }
  auto info = creditsInfo();
  // The response is the new balance, not the price, so it replaces the credits and nothing is
  // subtracted here.
  if (info) info->setCurrentCredits(reply["response"].intValue());
  updateBadge();
  const CreditsItem& item = *purchase.item;
  // The dialog alone does not say it well enough (a title's only turns its button to "使用"; an
  // item's closes at once), so every successful purchase is told by a toast as well.
  ResourceHandler::showToast(kBoughtText);
  sendMessage(kTaskMsgSaveGoodsItem, base::Value(std::static_pointer_cast<base::Object>(purchase.item)));
  if (isTitleType(item.type)) {
    // Counted here at once so the number changes without delay; the credits request below then
    // brings the server's count. The titles are asked for again because the row lists only what
    // can still be bought.
    if (info) info->titleSum += 1;
    refreshCounts();
    Global::sendMessage(kTaskMsgCreditsInformation, base::Value(ApiURL::user("/credit/enter")));
    requestTitles();
    if (dialog) {
      // A second confirmation of this dialog wears the title.
      dialog->setConfirmButton(kUse);
      dialog->setStatus(0, false);
    }
    return;
  }
  if (isItemType(item.type)) {
    // The count is raised locally and only the item row is asked for again; unlike a title, an
    // item sends no credits request.
    if (info) info->itemSum += 1;
    refreshCounts();
    requestItems();
  }
  // Items and gifts: nothing more to do in the dialog; it tells the success and closes.
  if (dialog) {
    dialog->setContent(kBoughtText);
    dialog->setStatus(0, false);
    dialog->dismissViewAfterDelay();
  }
  // Another dialog may have opened since the purchase was sent; it must stay known to this screen,
  // so the pointer is cleared only if it still means this one.
  if (alertView_.lock() == dialog) alertView_.reset();
}

void CreditsManagerController::handleLevelUp(int result, const base::Value& reply) {
  if (result != 0) return;
  auto info = creditsInfo();
  // The info takes in the new level first, as the badge and the progress bar are drawn from it.
  if (info) info->convertFromLevelInfo(reply);
  updateBadge();
  const base::Value title = reply.valueForKeyPath("levelInfo.honorary_title");
  // A title that is not a string is passed as no value at all, which keeps "no title granted"
  // apart from a title with text.
  showUpLevelAlert(title.isString() ? std::optional<std::string>(title.stringValue()) : std::nullopt,
                   reply.valueForKeyPath("levelInfo.level").intValue(),
                   reply.valueForKeyPath("levelInfo.honorary_id").intValue());
  updateLevelProgress();
  // A level may come with a title: the owned counts are the server's again (as after a title
  // bought), and the granted title leaves the row for sale.
  if (title.isString() && !title.stringValue().empty()) {
    Global::sendMessage(kTaskMsgCreditsInformation, base::Value(ApiURL::user("/credit/enter")));
    requestTitles();
  }
}

void CreditsManagerController::showUpLevelAlert(std::optional<std::string> title, int level, int titleId) {
  // Made even when no pop-up can be shown. It starts with the titles known now, and a later titles
  // reply refreshes it through handleMessage().
  levelUpView_ = LevelUpView::create(gfx::Rect(0, 0, NaviBarAlertView::defautlWidth(), 0), std::move(title),
                                     titleStore_->items, level, titleId);
  // One pop-up at a time: the content is still kept and updated while another is shown.
  if (BaseAlertView::isShow()) return;
  const gfx::Rect screen = gfx::Screen::bounds();
  auto alert = NaviBarAlertView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20), levelUpView_);
  alert->setShowButton(true);
  alert->setNaviBarTitle(kLevelUpTitle);
  alert->show();
  levelUpAlert_ = alert;
}

// ---- dialogs ------------------------------------------------------------------------------------

void CreditsManagerController::okClick(const base::Value& data, MaskView& view) {
  // A confirmation carries either a CreditsItem, to be bought or put on, or an array, which is a
  // gift to send; other data sends nothing. The dialog is remembered in each case so that a later
  // reply can find it.
  auto dialog = std::static_pointer_cast<MaskView>(view.shared_from_this());
  alertView_ = dialog;
  auto item = data.objectAs<CreditsItem>();
  if (!item) {
    if (data.isArray()) sendMessage(kTaskMsgSendGiftForCredits, data);
    return;
  }
  auto purchaseDialog = std::dynamic_pointer_cast<CreditsAlertView>(dialog);
  // The same button has two meanings: the first confirmation buys, and one after a successful
  // purchase puts the title on.
  if (purchaseDialog && purchaseDialog->isSuccessed()) {
    // The good was bought in this dialog (only titles offer this): put it on.
    view.dismissView();
    wear(*item);
    alertView_.reset();
    return;
  }
  // The dialog is null here when it is not a CreditsAlertView; the purchase then runs without one.
  buy(item, purchaseDialog.get());
}

void CreditsManagerController::buy(const std::shared_ptr<CreditsItem>& item, CreditsAlertView* dialog) {
  auto action = base::make<CreditsAction>();
  // The price shown to the user goes along in the query, and the whole URL serves as the key by
  // which the reply is matched.
  const std::string url = ApiURL::user("/commodity/%@/buy?credit=%@", {item->Id, std::to_string(item->price)});
  action->initWithUrl(url, "POST");
  Purchase purchase{url, item, {}};
  if (dialog) purchase.dialog = std::static_pointer_cast<CreditsAlertView>(dialog->shared_from_this());
  // Recorded before the request is sent, so the reply finds its record however soon it comes.
  purchases_.push_back(std::move(purchase));
  sendMessage(kTaskMsgCreditsAction596, base::Value(std::static_pointer_cast<base::Object>(action)));
  AnalyticsTracker::trackEvent(base::format("commodity_buy_%d", item->type), "button_press", "buy_button", item->price);
}

// The answer arrives as kTaskMsgLevelTitle, where handleMessage() stores the new title text.
void CreditsManagerController::wear(const CreditsItem& item) {
  auto action = base::make<CreditsAction>();
  action->initWithUrl(ApiURL::user("/commodity/%@/put", {item.Id}), "PUT");
  sendMessage(kTaskMsgLevelTitle, base::Value(std::static_pointer_cast<base::Object>(action)));
}

void CreditsManagerController::cancelClick(const base::Value& data) {
  alertView_.reset();
  // The user closed the dialog: a purchase it started still ends, but tells its outcome
  // without it.
  if (auto item = data.objectAs<CreditsItem>()) {
    // The record itself must stay, or the reply would be taken for a foreign one and the credits
    // and counts would not be updated. Goods are compared by identity, so every purchase of this
    // very object loses its dialog.
    for (auto& purchase : purchases_) {
      if (purchase.item == item) purchase.dialog.reset();
    }
  }
}

// ---- other screens ------------------------------------------------------------------------------

bool CreditsManagerController::refuseGuest() {
  // True means the refusal has been announced to the controllers and the caller must stop.
  if (!CampusSingleton::sharedInstance()->isGuestUser()) return false;
  Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
  return true;
}

void CreditsManagerController::pushNamed(const char* className, const base::Value& argument) {
  // Screens are found by name, so this code needs no include for them. A name that is unknown, or
  // that belongs to a class other than a screen, is logged and opens nothing.
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(className));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  // The argument is handed over before the push, so the screen has it by the time it is shown.
  screen->initWithJS(argument);
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void CreditsManagerController::enterTitleManager() {
  if (refuseGuest()) return;
  pushNamed("TitlesManagerContainer", base::Value());
}

void CreditsManagerController::enterItemManager() {
  if (refuseGuest()) return;
  pushNamed("ItemsManagerContainer", base::Value());
}

void CreditsManagerController::moreItems(int tag) {
  base::Value argument;
  auto delegate = base::Value(shared_from_this());
  // One screen serves all three stores; "kind" tells it which goods to list and "title" how to
  // name itself. A tag of no known row opens nothing.
  switch (tag) {
    case kTitleRowTag:
      argument = base::Value::dictionary({{"title", base::Value("称号商城")},
                                          {"kind", base::Value("title")},
                                          {"delegate", delegate}});
      break;
    case kItemRowTag:
      argument = base::Value::dictionary({{"title", base::Value("道具商城")},
                                          {"kind", base::Value("item")},
                                          {"delegate", delegate}});
      break;
    case kGiftRowTag:
      argument = base::Value::dictionary({{"title", base::Value("礼物商城")},
                                          {"kind", base::Value("gift")},
                                          {"delegate", delegate}});
      break;
    default:
      return;
  }
  pushNamed("ItemStoreContainer", argument);
}

void CreditsManagerController::levelUp() {
  // Guests are turned away before a request is made. For others nothing changes until the reply
  // reaches handleLevelUp(), so a refused level-up leaves the screen as it was.
  if (refuseGuest()) return;
  auto action = base::make<CreditsAction>();
  action->initWithUrl(ApiURL::user("/credit/level"), "PUT");
  sendMessage(kTaskMsgCreditsAction599, base::Value(std::static_pointer_cast<base::Object>(action)));
}
