/*
 * Builds the weekly board's page and fills it from server replies. didInit loads the photo wall
 * from its layout; viewDidLoadWithMaxSize later builds the header and puts the wall below it in
 * the scroll view. A subclass sends the requests, turns a ranking reply into entries with
 * ranksFromReply, stores them with setRankArr and then calls refreshTopView, which reads rankArr_
 * to show or hide places and move the wall. Wall replies go to updatePhotoWallWithData, and
 * cursorFromReply supplies the cursor for the next page.
 */
#include "UI/Rank/Controllers/BaseRankController.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/View.h"
#include "TabrinData/DataModel/DMRank.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Rank/Controllers/RankListController.h"
#include "UI/Rank/Views/RankPhotoWall.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(BaseRankController, BaseTabrinController)

namespace {

// With bar heights of 52, 45 and 44 these gaps put the bars at 60, 146 and 225 and the separators
// at 125, 204 and 282.
constexpr double kWeeklyFirstBarTop = 60;
constexpr double kWeeklySeparatorGap = 13;  // below a bar, where its separator goes
constexpr double kWeeklyPlaceLabelGap = 2;  // below a separator, the next place's label
constexpr double kWeeklyNextBarGap = 21;    // below a separator, the next bar
// How far each place shown pushes the photo wall down.
constexpr double kWeeklyWallSteps[3] = {125, 99, 79};

// Splits 0xRRGGBB into its three bytes: 0x27778C gives 39, 119 and 140.
gfx::Color weeklyHex(unsigned rgb) {
  return gfx::Color::fromRGB255((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

std::shared_ptr<ui::Label> weeklyLabel(const gfx::Rect& frame, const gfx::Font& font, const gfx::Color& color,
                                       gfx::TextAlignment alignment = gfx::TextAlignment::Left) {
  auto label = ui::Label::create(frame);
  label->setFont(font);
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

// How one of the three places looks: its bar and what lies inside it.
struct BaseRankController::PlaceLook {
  double widthCut;  // the bar is the header's width less this
  double barHeight;
  unsigned colour;
  // The avatar, name and praise frames are in the bar's own coordinates; a negative y lifts the
  // avatar above the bar's top edge.
  gfx::Rect avatar;
  gfx::Rect name;
  double nameWidth;
  gfx::Rect praise;
  double praiseFont;
  double shadowHeight;
  bool whiteAvatarBackground;
};

BaseRankController::BaseRankController() = default;
BaseRankController::~BaseRankController() = default;

void BaseRankController::didInit() {
  BaseTabrinController::didInit();
  // The layout has to be registered before it can be loaded by its name.
  rank_photo_wall::registerLayout();
  ui::Interface wall = ui::InterfaceRegistry::load(rank_photo_wall::kLayoutName);
  photoView_ = wall.lastTopLevel();
  shoolMateCountLb_ = wall.outlet<ui::Label>(rank_photo_wall::kSchoolMateOutlet);
  changePhotosBtn_ = wall.outlet<ui::Button>(rank_photo_wall::kChangePhotosOutlet);
  if (changePhotosBtn_) {
    // weak_from_this is empty inside a constructor, so this wiring has to wait for didInit. The
    // handler holds the controller weakly, because the controller owns the button and a strong
    // capture would keep both alive.
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    changePhotosBtn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
      if (auto self = std::static_pointer_cast<BaseRankController>(weakSelf.lock())) self->changPhote();
    }, ui::kControlEventTouchUpInside);
  }
}

void BaseRankController::viewDidLoad() {
  BaseTabrinController::viewDidLoad();
  rankArr_.clear();
}

void BaseRankController::addDateBadge() {
  // One reading of the clock serves both labels, so month and day cannot fall on different sides
  // of midnight.
  const double now = base::Clock::now();
  const gfx::Color badge = weeklyHex(0x27778C);
  month_ = weeklyLabel(gfx::Rect(126, 14, 60, 40), gfx::Font::systemFont(34), badge, gfx::TextAlignment::Right);
  month_->setText(base::format("%d月", DateExtends::getMonth(now)));
  topView_->addSubview(month_);
  day_ = weeklyLabel(gfx::Rect(186, 8, 40, 30), gfx::Font::systemFont(22), badge, gfx::TextAlignment::Center);
  day_->setText(base::format("%d", DateExtends::getDay(now)));
  topView_->addSubview(day_);
  auto update = weeklyLabel(gfx::Rect(186, 30, 40, 25), gfx::Font::boldSystemFont(14), weeklyHex(0x6E6E6E),
                            gfx::TextAlignment::Center);
  update->setText("更新");
  topView_->addSubview(update);
  // The badge ends inside the panel's edge, which would cut its last letters.
  auto top3 = ui::ImageView::create(gfx::Rect(226, 5, 58, 46));
  top3->setImage(gfx::Image::named("rank_top3"));
  topView_->addSubview(top3);
}

// Builds one bar; its avatar, name and praise stay empty until showEntry fills them. index runs
// from 0 to 2 and top is in the header's coordinates. The width is 285 less the look's cut, which
// makes the bars 275, 225 and 165 wide.
void BaseRankController::addPlace(int index, const PlaceLook& look, double top) {
  Place& place = places_[index];
  const double width = kTopWidth - look.widthCut;
  place.bar = ui::Button::create();
  place.bar->setFrame(gfx::Rect(5, top, width, look.barHeight));
  place.bar->setBackgroundColor(weeklyHex(look.colour));
  place.bar->setTag(101 + index);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  place.bar->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<BaseRankController>(weakSelf.lock())) self->clickItem();
  }, ui::kControlEventTouchUpInside);
  topView_->addSubview(place.bar);

  // The shadow starts at the bar's bottom edge and so lies outside its bounds, like the raised
  // avatar; clipping the bar would cut both.
  auto shadow = ui::ImageView::create(gfx::Rect(0, look.barHeight, width, look.shadowHeight));
  shadow->setImage(gfx::Image::named("rank_shadow"));
  place.bar->addSubview(shadow);

  place.avatar = TabrinAvatarButton::create(look.avatar);
  if (look.whiteAvatarBackground) place.avatar->setBackgroundColor(gfx::Color::white());
  place.bar->addSubview(place.avatar);
  place.avatar->custominit();

  place.name = TabrinNameLabel::create(look.name);
  place.name->setBackgroundColor(gfx::Color::clear());
  place.name->textLabel()->setFont(gfx::Font::systemFont(18));
  place.name->textLabel()->setTextColor(gfx::Color::white());
  place.name->textLabel()->setBackgroundColor(gfx::Color::clear());
  place.bar->addSubview(place.name);

  place.praise = weeklyLabel(look.praise, gfx::Font::systemFont(look.praiseFont), gfx::Color::white());
  place.bar->addSubview(place.praise);
}

// Needs didInit to have run, since it places the photoView_ loaded there. refreshTopView does
// nothing until topView_ is made here, and then relies on the scroll view and header parts made
// along with it.
void BaseRankController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  bgScrollView_ = ui::ScrollView::create(view()->bounds());
  bgScrollView_->setShowsVerticalScrollIndicator(false);
  view()->addSubview(bgScrollView_);

  topView_ = ui::View::create(gfx::Rect(0, 0, kTopWidth, kTopHeight));
  topView_->setBackgroundColor(gfx::Color::clear());
  bgScrollView_->addSubview(topView_);
  addDateBadge();

  // The places' blue, gold and rose, deep enough for the white names on them and as the
  // colours of the "NO.2" and "NO.3" over the page's grey.
  static const PlaceLook kLooks[3] = {
      {10, 52, 0x267E9B, gfx::Rect(12, -12, 52, 54), gfx::Rect(76, 3, 130, 25), 130, gfx::Rect(76, 23, 130, 25), 13,
       16, false},
      {60, 45, 0x8B6A00, gfx::Rect(10, -12, 46, 47), gfx::Rect(63, 2, 130, 25), 130, gfx::Rect(63, 22, 130, 25), 13,
       10, false},
      {120, 44, 0xB05151, gfx::Rect(10, -10, 44, 45), gfx::Rect(63, 1, 150, 25), 150, gfx::Rect(63, 20, 130, 25), 12,
       10, true},
  };
  // y is the top of the bar being added. After the first bar the separator goes to 60 + 52 + 13 =
  // 125, the "NO.2" label to 127 and the next bar to 146.
  double y = kWeeklyFirstBarTop;
  std::shared_ptr<ui::ImageView> separators[3];
  for (int i = 0; i < 3; ++i) {
    addPlace(i, kLooks[i], y);
    if (i == 0) {
      auto no1 = weeklyLabel(gfx::Rect(206, 1, 60, 30), gfx::Font::systemFont(21), gfx::Color::white(),
                             gfx::TextAlignment::Center);
      no1->setText("NO.1");
      places_[0].bar->addSubview(no1);
      auto week = weeklyLabel(gfx::Rect(200, 22, 70, 30), gfx::Font::systemFont(14), gfx::Color::white(),
                              gfx::TextAlignment::Center);
      week->setText("本周人气");
      places_[0].bar->addSubview(week);
    }
    const double line = y + kLooks[i].barHeight + kWeeklySeparatorGap;
    separators[i] = ui::ImageView::create(gfx::Rect(0, line, kTopWidth, 1));
    separators[i]->setImage(gfx::Image::named("rank_sperator"));
    topView_->addSubview(separators[i]);
    if (i < 2) {
      // The label under a bar announces the next place, so it takes the next bar's colour; the
      // third bar has no successor and gets no label.
      const unsigned colour = kLooks[i + 1].colour;
      auto label = weeklyLabel(gfx::Rect(i == 0 ? 180 : 120, line + kWeeklyPlaceLabelGap, 50, 18),
                               gfx::Font::systemFont(15), weeklyHex(colour), gfx::TextAlignment::Center);
      label->setText(i == 0 ? "NO.2" : "NO.3");
      topView_->addSubview(label);
      (i == 0 ? NO2_ : NO3_) = label;
    }
    y = line + kWeeklyNextBarGap;
  }
  dashLine1_ = separators[0];
  dashLine2_ = separators[1];
  // The line under place 3 goes with place 3, so a shorter ranking leaves no stray line under
  // the wall.
  thirdLine_ = separators[2];

  // The icon and the list button stand to the right of the third bar, which ends at x 170, and
  // share its visibility: refreshTopView shows them only from three entries up.
  priseview_ = ui::ImageView::create(gfx::Rect(230, 215, 25, 30));
  priseview_->setImage(gfx::Image::named("rank_view_icon"));
  topView_->addSubview(priseview_);
  rankBtn_ = ui::Button::create();
  rankBtn_->setFrame(gfx::Rect(200, 251, 87, 32));
  rankBtn_->setTitle(kRankButtonTitle, ui::kControlStateNormal);
  rankBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  rankBtn_->titleLabel()->setFont(gfx::Font::systemFont(16));
  rankBtn_->layer().setCornerRadius(8);
  rankBtn_->setClipsToBounds(true);
  rankBtn_->setBackgroundColor(weeklyHex(0x6B7C19));
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  rankBtn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<BaseRankController>(weakSelf.lock())) self->goToRankList();
  }, ui::kControlEventTouchUpInside);
  topView_->addSubview(rankBtn_);

  if (photoView_) {
    // Until refreshTopView runs, the wall starts at 400, below the header's full height; it keeps
    // the size its layout gave it.
    const gfx::Rect wall = photoView_->frame();
    photoView_->setFrame(gfx::Rect(0, topView_->frame().maxY(), wall.width(), wall.height()));
    photoView_->setBackgroundColor(gfx::Color::clear());
    bgScrollView_->addSubview(photoView_);
  }
}

// index must be below rankArr_.size() and below 3, which refreshTopView checks before each call.
// The name takes its user back from the avatar, so the avatar has to be set first.
void BaseRankController::showEntry(int index) {
  const auto& entry = rankArr_[static_cast<std::size_t>(index)];
  Place& place = places_[index];
  if (place.praise) place.praise->setText(base::format(kPraiseFormat, entry->praiseNum));
  if (place.avatar) place.avatar->setUser(entry->convertToUserInfo());
  if (place.name && place.avatar) place.name->setUser(place.avatar->user());
}

// Call it after each setRankArr, which only stores the list. Two entries, for example, give an
// offset of 125 + 99 = 224 and hide the third place with its line and the list button. Entries
// after the third change nothing in the header; they appear only in the pushed list.
void BaseRankController::refreshTopView() {
  if (!topView_) return;  // the page is built on first appearance
  const std::size_t n = rankArr_.size();
  double offset = 0;
  if (n >= 1) {
    showEntry(0);
    topView_->setAlpha(1);
    offset += kWeeklyWallSteps[0];
  } else {
    // This one alpha hides the whole header, the date badge and first bar included, while the wall
    // moves up to y 0 in its place.
    topView_->setAlpha(0);
  }
  const double second = n >= 2 ? 1 : 0;
  if (n >= 2) {
    showEntry(1);
    offset += kWeeklyWallSteps[1];
  }
  // The alphas are set for every ranking size, so views hidden by a short ranking come back with a
  // longer one. The first separator is in neither list, because it belongs to the first place and
  // disappears with topView_.
  for (ui::View* v : {static_cast<ui::View*>(NO2_.get()), static_cast<ui::View*>(places_[1].bar.get()),
                      static_cast<ui::View*>(dashLine2_.get())}) {
    v->setAlpha(second);
  }
  const double third = n >= 3 ? 1 : 0;
  if (n >= 3) {
    showEntry(2);
    offset += kWeeklyWallSteps[2];
  }
  for (ui::View* v : {static_cast<ui::View*>(NO3_.get()), static_cast<ui::View*>(priseview_.get()),
                      static_cast<ui::View*>(rankBtn_.get()), static_cast<ui::View*>(places_[2].bar.get()),
                      static_cast<ui::View*>(thirdLine_.get())}) {
    v->setAlpha(third);
  }
  double wallHeight = 0;
  if (photoView_) {
    const gfx::Rect wall = photoView_->frame();
    wallHeight = wall.height();
    photoView_->setFrame(gfx::Rect(0, offset, wall.width(), wallHeight));
  }
  // The header's fixed height of 400 does not count here; scrolling ends at the wall's lower edge.
  // A wall 300 high under two places gives 224 + 300 = 524.
  bgScrollView_->setContentSize(gfx::Size(bgScrollView_->frame().width(), offset + wallHeight));
}

void BaseRankController::updatePhotoWallWithData(const base::Value& reply) {
  const base::Value photos = reply.valueForKeyPath("photos.photos");
  // A reply with a missing or empty list leaves both the slots and photoArray_ as they were.
  if (!photos.isArray() || photos.count() == 0) return;
  std::vector<std::shared_ptr<UserInfo>> users;
  int i = 0;
  photos.forEachItem([&](const base::Value& entry) {
    // This return skips one entry, not the rest of the walk. It keeps i between 0 and 11, so the
    // tags stay within the wall's twelve slots.
    if (i >= kPhotoWallLimit) return;
    auto user = base::make<UserInfo>();
    user->convertFromDictionary(entry);
    TLOG_DEBUG("tag:%d", i);
    ui::View* found = view() ? view()->viewWithTag(rank_photo_wall::kFirstSlotTag + i) : nullptr;
    // Before viewDidLoadWithMaxSize adds the wall to the page, its slots can be reached only
    // through photoView_.
    if (!found && photoView_) found = photoView_->viewWithTag(rank_photo_wall::kFirstSlotTag + i);
    if (auto* slot = dynamic_cast<TabrinAvatarButton*>(found)) {
      slot->setOnlineView(nullptr);
      slot->setUser(user);
    }
    // A user is kept even when no slot was found for it, so an index in photoArray_ stays the
    // entry's position in the reply.
    users.push_back(std::move(user));
    ++i;
  });
  // The list is replaced whole, unlike the slots: when 5 photos follow 12, it holds 5 users while
  // slots 5 to 11 still show the earlier ones.
  photoArray_ = std::move(users);
}

void BaseRankController::goToRankList() {
  auto nav = navigationController();
  // Outside a navigation controller there is nothing to push onto, so the tap has no effect.
  if (!nav) return;
  nav->pushViewController(RankListController::initWithRankArr(rankArr_), true);
}

// Does nothing here; the change button calls it virtually, so a board that pages its wall
// overrides it.
void BaseRankController::changPhote() {}

// Places count from 1 here and from 0 in places_, so place 3 reads places_[2]. A place outside 1
// to 3 gives null, and so does a valid one before the page is built. The three lookups below
// follow the same rule.
ui::Button* BaseRankController::placeBar(int place) const {
  return place >= 1 && place <= 3 ? places_[place - 1].bar.get() : nullptr;
}
TabrinAvatarButton* BaseRankController::placeAvatar(int place) const {
  return place >= 1 && place <= 3 ? places_[place - 1].avatar.get() : nullptr;
}
TabrinNameLabel* BaseRankController::placeName(int place) const {
  return place >= 1 && place <= 3 ? places_[place - 1].name.get() : nullptr;
}
ui::Label* BaseRankController::placePraise(int place) const {
  return place >= 1 && place <= 3 ? places_[place - 1].praise.get() : nullptr;
}

// Each entry becomes a new DMRank, so the list holds no null and showEntry can dereference what it
// finds.
std::vector<std::shared_ptr<DMRank>> BaseRankController::ranksFromReply(const base::Value& reply) {
  std::vector<std::shared_ptr<DMRank>> out;
  reply.valueForKeyPath("userranks.users").forEachItem([&out](const base::Value& entry) {
    auto rank = base::make<DMRank>();
    rank->convertServerDicToDMRank(entry);
    out.push_back(std::move(rank));
  });
  return out;
}

std::optional<std::string> BaseRankController::cursorFromReply(const base::Value& reply) {
  const base::Value before = reply.valueForKeyPath("photos.before");
  // The cursor may arrive as text or as a number, and both become the string used in the next wall
  // URL. Any other type counts as no cursor, which ends the paging.
  if (!before.isString() && !before.isNumber()) return std::nullopt;
  return before.stringValue();
}
