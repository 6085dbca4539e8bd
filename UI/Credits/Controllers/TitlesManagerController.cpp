/*
 * Builds a clipped panel with a background picture and, over it, a table whose header carries the
 * tabs and whose single row holds the whole title grid. Creation sends the list request; building
 * the view and a stored-goods message both read the three lists and their counts through
 * synchronous messages, then reload the table. Cell and height both ask currentList(), which
 * follows current_. A stored-goods message can come before the view is built, so the code it
 * reaches checks the view members for null.
 */
#include "UI/Credits/Controllers/TitlesManagerController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Credits/Views/CreditsView.h"
#include "UI/Credits/Views/TitleTypeButton.h"

BASE_REGISTER_CLASS(TitlesManagerController, BaseViewController)

namespace {

struct TitleKind {
  int goodsType;
  const char* title;
  const char* normalImage;
  const char* pressedImage;
};

constexpr TitleKind kFreeTitles{0, "免费称号", "TitleManager_left", "TitleManager_left_click"};
constexpr TitleKind kPlainTitles{1, "普通称号", "TitleManager_middle", "TitleManager_middle_click"};
constexpr TitleKind kSpecialTitles{2, "特殊称号", "TitleManager_right", "TitleManager_right_click"};

// currentList() returns a reference, so its empty answer must outlive the call; a local or
// temporary list would dangle.
const TitlesManagerController::Goods& noTitles() {
  static const TitlesManagerController::Goods none;
  return none;
}

}  // namespace

TitlesManagerController::TitlesManagerController() = default;
TitlesManagerController::~TitlesManagerController() = default;

void TitlesManagerController::didInit() {
  BaseViewController::didInit();
  // Called here and not in the constructor, where a virtual call would not reach a derived
  // screen's sendRequest().
  sendRequest();
}

void TitlesManagerController::sendRequest() {
  current_ = Tab::None;
  sendMessage(kTaskMsgCreditsTitles, base::Value(ApiURL::user(kListPath)));
}

// Hands out the member itself, not a copy: after updateData() replaces the lists, the next call
// sees the new one. A reference kept across that call shows the new contents too, and iterators
// into the old list are invalid.
const TitlesManagerController::Goods& TitlesManagerController::currentList() const {
  switch (current_) {
    case Tab::Left: return leftArray_;
    case Tab::Middle: return middleArray_;
    case Tab::Right: return rightArray_;
    case Tab::None: break;
  }
  return noTitles();
}

TitleTypeButton* TitlesManagerController::buttonOf(Tab tab) const {
  switch (tab) {
    case Tab::Left: return leftBtn_.get();
    case Tab::Middle: return middleBtn_.get();
    case Tab::Right: return rightBtn_.get();
    case Tab::None: break;
  }
  return nullptr;
}

// ---- building ----

void TitlesManagerController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  const double w = size.width;
  const double h = size.height;
  // The panel sticks out 12 points on the left, top and right and ends at the view's bottom edge:
  // a view 300 wide gives a header width of 324. makeHeader() and scrollViewDidScroll() lay out
  // with this value, so it is set first.
  headerwidth_ = w + 2 * kOverhang;
  auto clip = ui::View::create(gfx::Rect(-kOverhang, -kOverhang, headerwidth_, h + kOverhang));
  clip->layer().setCornerRadius(kCornerRadius);
  clip->setClipsToBounds(true);
  clip->setBackgroundColor(gfx::Color::clear());
  view()->addSubview(clip);

  // Added before the table so that it lies behind it and shows through the clear backgrounds of
  // table and header. At rest 153 of its 307 points are above the panel's top and clipped, which
  // leaves 154 in sight.
  headBackGround_ = ui::ImageView::create(gfx::Rect(0, -kBackgroundTop, headerwidth_, kBackgroundHeight));
  headBackGround_->setImage(gfx::Image::named(kBackground));
  headBackGround_->setContentMode(ui::ContentMode::ScaleAspectFill);
  clip->addSubview(headBackGround_);

  auto me = std::static_pointer_cast<TitlesManagerController>(shared_from_this());
  headtable_ = ui::TableView::create(gfx::Rect(0, 0, headerwidth_, h + kOverhang), ui::TableViewStyle::Plain);
  headtable_->setBackgroundColor(gfx::Color::clear());
  headtable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  headtable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  headtable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  // makeHeader() also creates the three tab buttons, so it must run before leftBtn_ is
  // dereferenced below.
  headtable_->setTableHeaderView(makeHeader());
  clip->addSubview(headtable_);

  changBtnTypeAndReloadData(*leftBtn_);
  // The reload just above still ran with the old tab; current_ has to be set before updateData(),
  // whose own reload then shows the left list.
  current_ = Tab::Left;
  updateData();
}

// Needs headerwidth_ set and the screen held by a shared_ptr, since the tab handlers take a weak
// pointer from shared_from_this().
std::shared_ptr<ui::View> TitlesManagerController::makeHeader() {
  auto header = ui::View::create(gfx::Rect(0, 0, headerwidth_, kHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  auto session = CampusSingleton::sharedInstance();

  creditsView_ = CreditsView::create(gfx::Rect(kOverhang, kOverhang + 10, headerwidth_ - 2 * kOverhang, 30));
  header->addSubview(creditsView_);
  refreshCreditsView();

  // The band under the avatar row, with the name and the gender mark on it.
  const double bandTop = kTabTop - kBandHeight;
  auto band = ui::View::create(gfx::Rect(0, bandTop, headerwidth_, kBandHeight));
  band->setBackgroundColor(gfx::Color::fromRGBA(0, 0, 0, 0.5));
  header->addSubview(band);

  const base::Value student = session->student();
  const double avatarLeft = kOverhang + 8;
  // The avatar spans 57 to 112, so it stands across the band, which runs from 85 to 120, and ends
  // 8 points above the tabs. Its frame is 2 points larger on each side.
  const double avatarTop = kTabTop - kAvatarSize - 8;
  auto frame = ui::ImageView::create(gfx::Rect(avatarLeft - 2, avatarTop - 2, kAvatarSize + 4, kAvatarSize + 4));
  frame->setImage(gfx::Image::named("rear_view_head_image_bg"));
  header->addSubview(frame);
  auto avatar = ui::ImageView::create(gfx::Rect(avatarLeft, avatarTop, kAvatarSize, kAvatarSize));
  avatar->layer().setCornerRadius(4);
  avatar->setClipsToBounds(true);
  const std::string avatarPath = student["avatar"].stringValue();
  if (avatarPath.empty()) {
    avatar->setImage(gfx::Image::named("defaultAvatar"));
  } else {
    ButtonImageLoader::setImageWithURL(*avatar, CampusSingleton::convertNeedPath(avatarPath),
                                       gfx::Image::named("defaultAvatar"));
  }
  header->addSubview(avatar);

  auto name = ui::Label::create();
  name->setFont(gfx::Font::boldSystemFont(15));
  name->setTextColor(gfx::Color::white());
  name->setBackgroundColor(gfx::Color::clear());
  name->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
  name->setText(student["name"].stringValue());
  const gfx::Size fit = name->sizeThatFits(gfx::Size(kNameWidth, kBandHeight));
  const double nameLeft = avatarLeft + kAvatarSize + 10;
  // A long name is cut at 100 points and a short one keeps its own width, so the gender mark
  // follows the text: a fitted width of 60 puts the mark at 85 + 60 + 5 = 150.
  const double nameWidth = std::min(kNameWidth, fit.width);
  name->setFrame(gfx::Rect(nameLeft, bandTop + (kBandHeight - fit.height) / 2, nameWidth, fit.height));
  header->addSubview(name);

  const base::Value gender = session->basicInfoDic().valueForKeyPath("data.gender");
  // A missing gender counts as 0, and a value other than 1 or 2 draws no mark.
  const int g = gender.isPresent() ? gender.intValue() : 0;
  if (g == 1 || g == 2) {
    auto mark = ui::ImageView::create(gfx::Image::named(g == 1 ? "common_male_clear" : "common_female_clear"));
    const gfx::Size s = mark->bounds().size;
    mark->setFrame(gfx::Rect(nameLeft + nameWidth + 5, bandTop + (kBandHeight - s.height) / 2, s.width, s.height));
    header->addSubview(mark);
  }

  const double third = headerwidth_ / 3;
  std::weak_ptr<TitlesManagerController> weak = std::static_pointer_cast<TitlesManagerController>(shared_from_this());
  // Each tab takes a third of the header: at width 324 they start at 0, 108 and 216. The touch
  // handler copies only the weak pointer, because it outlives this function's locals and a strong
  // one would tie the screen and its own buttons in a cycle.
  auto tab = [&](const TitleKind& kind, int index) {
    auto button = TitleTypeButton::create(gfx::Rect(third * index, kTabTop, third, kTabHeight), kind.normalImage,
                                          kind.pressedImage, kind.title);
    button->addTarget(weak, [weak](ui::Control& sender) {
      auto self = weak.lock();
      auto* touched = dynamic_cast<TitleTypeButton*>(&sender);
      if (self && touched) self->changeType(*touched);
    }, ui::kControlEventTouchUpInside);
    header->addSubview(button);
    return button;
  };
  leftBtn_ = tab(kFreeTitles, 0);
  middleBtn_ = tab(kPlainTitles, 1);
  rightBtn_ = tab(kSpecialTitles, 2);
  return header;
}

void TitlesManagerController::refreshCreditsView() {
  // Without a badge there is nothing to update, and without a credits record the badge keeps what
  // it last showed.
  if (!creditsView_) return;
  if (auto credits = std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo())) {
    creditsView_->update(*credits);
  }
}

// ---- lists ----

TitlesManagerController::Goods TitlesManagerController::readKind(int goodsType) {
  Goods list;
  const base::Value rows = sendMessageSync(kTaskMsgTitlesOfKind, base::Value(goodsType));
  // A reply that is not an array gives an empty list, and rows that hold no CreditsItem are left
  // out.
  if (auto array = rows.arrayRef()) {
    for (const auto& row : array->items()) {
      if (auto item = row.objectAs<CreditsItem>()) list.push_back(std::move(item));
    }
  }
  return list;
}

void TitlesManagerController::updateData() {
  middleArray_ = readKind(kPlainTitles.goodsType);
  leftArray_ = readKind(kFreeTitles.goodsType);
  rightArray_ = readKind(kSpecialTitles.goodsType);
  // The number on a tab comes from its own count message, not from the size of the list read
  // above. Before the view exists the buttons are null and only the lists are refreshed.
  auto count = [this](TitleTypeButton* button, int goodsType) {
    const int n = sendMessageSync(kTaskMsgTitleCountOfKind, base::Value(goodsType)).intValue();
    if (button && button->titleNumber()) button->titleNumber()->setText(base::format("%d个", n));
  };
  count(middleBtn_.get(), kPlainTitles.goodsType);
  count(leftBtn_.get(), kFreeTitles.goodsType);
  count(rightBtn_.get(), kSpecialTitles.goodsType);
  // Must follow the three assignments, since the row's height and content are taken from the
  // current list.
  if (headtable_) headtable_->reloadData();
}

bool TitlesManagerController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgGoodsStored) {
    updateData();
    return true;
  }
  if (type == kTaskMsgLevelTitle) {
    if (result != 0) return false;
    // The title is written into the session's shared record first, because refreshCreditsView()
    // reads it back from there.
    if (auto credits = std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo())) {
      credits->levelTitle = arg["response"].stringValue();
    }
    refreshCreditsView();
    if (headtable_) headtable_->reloadData();
    return false;
  }
  return false;
}

// ---- tabs ----

void TitlesManagerController::changeType(const TitleTypeButton& button) {
  // Tabs are told apart by address, so only the buttons made in makeHeader() can change current_.
  if (&button == rightBtn_.get()) {
    current_ = Tab::Right;
  } else if (&button == middleBtn_.get()) {
    current_ = Tab::Middle;
  } else if (&button == leftBtn_.get()) {
    current_ = Tab::Left;
  }
  changBtnTypeAndReloadData(button);
}

void TitlesManagerController::changBtnTypeAndReloadData(const TitleTypeButton& button) {
  for (TitleTypeButton* tab : {leftBtn_.get(), middleBtn_.get(), rightBtn_.get()}) {
    // The touched tab gets false and the others true, so a repeated touch gives the same result.
    if (tab) tab->setImageState(tab != &button);
  }
  if (headtable_) headtable_->reloadData();
}

// ---- table ----

std::size_t TitlesManagerController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

// One row even for an empty list; the grid's lines are drawn inside the cell.
std::size_t TitlesManagerController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

std::shared_ptr<ui::TableViewCell> TitlesManagerController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath&) {
  auto cell = std::dynamic_pointer_cast<TitleMangerCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = base::make<TitleMangerCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setColums(kColums);
  // The cell may be a reused one that still shows another tab's titles, so it is filled anew each
  // time.
  cell->updateData(currentList());
  return cell;
}

double TitlesManagerController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // List and column count must be the same as in cellForRowAtIndexPath(), or the row would not fit
  // its grid.
  return TitleMangerCell::cellHeight(currentList(), kColums);
}

void TitlesManagerController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (!headBackGround_) return;
  const double y = scrollView.contentOffset().y;
  // Starts from the frame last set: past the pull limit only the size is replaced, so the top is
  // the one an earlier scroll step left.
  gfx::Rect frame = headBackGround_->frame();
  if (y >= 0) {
    // Scrolled up, the picture moves with the table: an offset of 50 puts its top at -203.
    frame.origin.y = -kBackgroundTop - y;
    frame.size = gfx::Size(headerwidth_, kBackgroundHeight);
  } else if (y >= -kPullLimit) {
    // Pulled down, it follows at half speed: an offset of -100 moves the top from -153 to -103.
    frame.origin.y = -kBackgroundTop - y / 2;
    frame.size = gfx::Size(headerwidth_, kBackgroundHeight);
  } else {
    // Past the limit the top stays and the picture grows to keep the header covered.
    const double height = -y - frame.origin.y + kGrowMargin;
    // The two ranges meet without a jump: at -128 the top is -153 + 64 = -89 and the height 128 +
    // 89 + 90 = 307, the resting height. At -200 with that top the height is 379, and the width
    // grows by the same 72 points.
    frame.size = gfx::Size(headerwidth_ + (height - kBackgroundHeight), height);
  }
  // Keeps the picture centred as it widens: 72 extra points put its left edge at -36.
  frame.origin.x = headerwidth_ / 2 - frame.size.width / 2;
  headBackGround_->setFrame(frame);
}
