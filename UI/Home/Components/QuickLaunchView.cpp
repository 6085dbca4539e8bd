/*
 * Builds a grid of eight tiles in two columns, decides which app component a tile stands for, and
 * acts on taps and holds. An order of components goes through updateWithComponentOrder, which
 * edits a copy, maps places to tiles and records the result in displayTypes_; later redraws, taps
 * and holds look the type up there. Notifications redraw a single tile, or reapply the order when
 * the school's address has changed. The rank tile and the real-time tile are set up once in
 * didInit, and setRealTimeData fills in the latter's figures and the visitor's name and face.
 */
#include "UI/Home/Components/QuickLaunchView.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/AppComponent/RearSubMenuItem.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Home/Components/QuickLaunchCell.h"
#include "UI/Home/Components/QuickLaunchViewDelegate.h"
#include "UI/Home/Model/HomePage.h"
#include "UI/Home/Model/Visitor.h"

namespace {

// Tiles deep enough for their white titles to read (4.5:1 and more).
constexpr unsigned left_colors[4] = {0x2b7d9c, 0x567a8a, 0x9c6400, 0x966d3c};
constexpr unsigned left_hiColors[4] = {0x1e6482, 0x3f6474, 0x845400, 0x7d5a30};
constexpr unsigned right_colors[4] = {0x5e7f1c, 0xa84f60, 0x9b6667, 0x4a7c7e};
constexpr unsigned right_hiColors[4] = {0x4c6a12, 0x904250, 0x845455, 0x3c6769};

gfx::Color colorOf(unsigned rgb) {
  return gfx::Color::fromRGB255((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

std::shared_ptr<ui::Label> whiteLabel(const gfx::Rect& frame, double fontSize, const std::string& text,
                                      bool centred) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::systemFont(fontSize));
  label->setTextColor(gfx::Color::white());
  label->setBackgroundColor(gfx::Color::clear());
  if (centred) label->setTextAlignment(gfx::TextAlignment::Center);
  label->setText(text);
  return label;
}

}  // namespace

QuickLaunchView::QuickLaunchView(const gfx::Rect& frame) : ui::View(frame) {}
QuickLaunchView::~QuickLaunchView() = default;

std::shared_ptr<QuickLaunchView> QuickLaunchView::create(const gfx::Rect& frame) {
  return base::make<QuickLaunchView>(frame);
}

void QuickLaunchView::didInit() {
  // Setup happens here and not in the constructor because it needs shared_from_this, which works
  // only once a shared_ptr owns the view.
  ui::View::didInit();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  // Two equal columns with a gap of 10: a width of 310 gives c = 150 and a right column starting
  // at 160.
  const double c = (w - 10) / 2;
  auto left = ui::View::create(gfx::Rect(0, 0, c, h));
  addSubview(left);
  configColumeView(*left, 0);
  auto right = ui::View::create(gfx::Rect(c + 10, 0, c, h));
  addSubview(right);
  configColumeView(*right, 1);

  // The latest visitor's face and name sit inside the bottom row of the right column (between
  // its two counts), its frame picture included, clear of 热门排行 above.
  const double row = h / 4;
  const double nameHeight = 12;
  // The side is chosen so that the frame picture, 94/78 as high as the avatar, fits above the name
  // with about a point to spare. With h = 236 a row is 59, 47 of it lies above the name, and the
  // side is 47 * 78 / 94 - 1 = 38. The picture then runs from 177.5 to about 223.3, just short of
  // the name at 224. A very low row gives 0, not a negative side.
  const double side = std::max(0.0, (row - nameHeight) * 78 / 94 - 1);
  avatarBtn_ = ui::Button::create();
  avatarBtn_->setFrame(gfx::Rect((c - side) / 2, 3 * row + 13 * side / 78 + 0.5, side, side));
  avatarBtn_->setBackgroundImage(gfx::Image::named("common_male"), ui::kControlStateNormal);
  std::weak_ptr<QuickLaunchView> weak = std::static_pointer_cast<QuickLaunchView>(shared_from_this());
  avatarBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->seekVisitorList();
  }, ui::kControlEventTouchUpInside);
  auto avatarBg = ui::ImageView::create(rectForAvatarBgFromFrame(avatarBtn_->frame()));
  avatarBg->setImage(gfx::Image::named("latestVisiterHeadBg"));
  avatarBg->setBackgroundColor(gfx::Color::clear());
  avatarBg->setUserInteractionEnabled(true);
  // Added after the column's tiles, so picture and button lie over the real-time tile.
  right->addSubview(avatarBg);
  right->addSubview(avatarBtn_);
  right->bringSubviewToFront(avatarBtn_.get());

  nameLabel_ = whiteLabel(gfx::Rect((c - 60) / 2, h - nameHeight, 60, nameHeight), 9, "上帝", true);
  right->addSubview(nameLabel_);

  // Both calls fill tiles that configColumeView has stored in cellArray_, so they must come after
  // the columns are built.
  configRankCell();
  configRealTimeCell();

  auto& center = base::NotificationCenter::defaultCenter();
  dataObserver_ = center.addObserver(weak, "TabrinEvent_AppComponentDataChanged", nullptr,
                                     [weak](const base::Notification& n) {
                                       if (auto self = weak.lock()) self->appComponentDataChanged(n);
                                     });
  profileObserver_ = center.addObserver(weak, "NotificationProfileUpdated", nullptr,
                                        [weak](const base::Notification&) {
                                          if (auto self = weak.lock()) self->profileUpdatedNotification();
                                        });
}

gfx::Rect QuickLaunchView::rectForAvatarBgFromFrame(const gfx::Rect& frame) {
  // The picture measures 108 by 94 where the avatar is 78 wide, with the avatar's corner at (27,
  // 13) inside it. An avatar 39 wide at (50, 100) scales by 0.5 and gives a picture at (36.5,
  // 93.5), 54 by 47.
  const double s = frame.size.width / 78;
  return gfx::Rect(frame.origin.x - 27 * s, frame.origin.y - 13 * s, 108 * s, 94 * s);
}

void QuickLaunchView::configColumeView(ui::View& column, int colume) {
  column.setBackgroundColor(gfx::Color::clear());
  column.setClipsToBounds(true);
  column.layer().setCornerRadius(6);
  const unsigned* colors = colume == 0 ? left_colors : right_colors;
  const unsigned* hiColors = colume == 0 ? left_hiColors : right_hiColors;
  const double rowH = column.bounds().size.height / 4;
  std::weak_ptr<QuickLaunchView> weak = std::static_pointer_cast<QuickLaunchView>(shared_from_this());
  for (int r = 0; r < 4; ++r) {
    auto cell = QuickLaunchCell::create(gfx::Rect(0, r * rowH, column.bounds().size.width, rowH));
    // Tags run 0 to 3 down the left column and 4 to 7 down the right. The tag is the index into
    // cellArray_, and the tap and hold handlers read it back to find the component type.
    const int tag = r + 4 * colume;
    cell->setTag(tag);
    cell->setTitleFirst(r == 0 || r == 2);
    cell->setNormalColor(colorOf(colors[r]));
    cell->setHighlightedColor(colorOf(hiColors[r]));
    cell->setDelegate(std::static_pointer_cast<QuickLaunchCellDelegate>(
        std::static_pointer_cast<QuickLaunchView>(shared_from_this())));
    column.addSubview(cell);
    cellArray_[static_cast<std::size_t>(tag)] = cell;
  }
  (void)weak;
}

std::shared_ptr<QuickLaunchCell> QuickLaunchView::cellAtIndex(int index) const {
  if (index < 0 || index >= kCellCount) return nullptr;
  return cellArray_[static_cast<std::size_t>(index)];
}

void QuickLaunchView::configRankCell() {
  auto cell = cellArray_[kRankCell];
  cell->updateWithTitle("热门排行", nullptr, nullptr, false);
  cell->updateWithImage(gfx::Image::named("main_page_menu_rank"));
  cell->commitChanges();
}

void QuickLaunchView::configRealTimeCell() {
  auto cell = cellArray_[kRealTimeCell];
  const double w = cell->bounds().size.width;
  const double h = cell->bounds().size.height;
  std::weak_ptr<QuickLaunchView> weak = std::static_pointer_cast<QuickLaunchView>(shared_from_this());

  // Two buttons cover the left and right halves of the tile, each with its own caption, count and
  // action, so the tile itself is given no title.
  relationBtn_ = ui::Button::create();
  relationBtn_->setFrame(gfx::Rect(0, 0, w / 2, h));
  relationBtn_->addSubview(whiteLabel(gfx::Rect(10, 5, 30, 20), 14, "暗恋", false));
  // Go by the captions, not the field names: setRealTimeData puts the page's relationCount in this
  // label and its commendationCount in visitTime_.
  commendationCount_ = whiteLabel(gfx::Rect(5, 20, 40, 25), 14, "0", true);
  relationBtn_->addSubview(commendationCount_);
  relationBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->enterRelationView();
  }, ui::kControlEventTouchUpInside);
  cell->addSubview(relationBtn_);

  visitorBtn_ = ui::Button::create();
  visitorBtn_->setFrame(gfx::Rect(w / 2, 0, w / 2, h));
  visitorBtn_->addSubview(whiteLabel(gfx::Rect(28, 5, 30, 20), 14, "赞", true));
  visitTime_ = whiteLabel(gfx::Rect(20, 20, 47, 25), 14, "0", true);
  visitorBtn_->addSubview(visitTime_);
  visitorBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->seekVisitorList(VisitorTab::Praisers);
  }, ui::kControlEventTouchUpInside);
  cell->addSubview(visitorBtn_);
}

// ---- the order ----

bool QuickLaunchView::isZaZaStuent() {
  auto account = DMAccount::currentAccount();
  return account && account->isZaZaStuent;
}

const std::array<int, 6>& QuickLaunchView::orderIndex() const {
  return isZaZaStuent() ? s_wuxieOrderIndex : s_orderIndex;
}

void QuickLaunchView::updateWithComponentOrder(const std::uint16_t* order) {
  if (!order) return;
  std::array<std::uint16_t, 6> places{};
  for (int i = 0; i < 6; ++i) places[static_cast<std::size_t>(i)] = order[i];
  if (CampusSingleton::IsChecking()) {
    for (auto& t : places) {
      if (t == 22) t = 36;
    }
  }
  auto student = DMStudent::currentStudent();
  // Remembered so that profileUpdatedNotification can tell whether the address has changed.
  hasSchoolURL_ = !student->school_customized_url.empty();
  schoolURL_ = student->school_customized_url;
  // The school entry always takes the second place.
  int k = 6;
  for (int i = 0; i < 6; ++i) {
    if (places[static_cast<std::size_t>(i)] == 29) {
      k = i;
      break;
    }
  }
  if (k != 0) {
    // Entries from place 1 up to the old place of 29 move back by one. [A, B, C, 29, D, E] has k =
    // 3 and becomes [A, 29, B, C, D, E]. Without a 29, k stays 6 and the last entry drops out: [A,
    // B, C, D, E, F] also becomes [A, 29, B, C, D, E].
    for (int i = std::min(k, 5); i >= 2; --i) places[static_cast<std::size_t>(i)] = places[static_cast<std::size_t>(i - 1)];
    places[1] = 29;
  }
  // This must follow the shift: done first, an order without 29 would push 30001 into place 5 and
  // lose 30002. It overwrites whatever the shift left in the last two places.
  if (isZaZaStuent()) {
    places[4] = 30001;
    places[5] = 30002;
  }
  const auto& index = orderIndex();
  for (int j = 0; j < 6; ++j) {
    // index[j] names the place tile j takes its type from: an index[2] of 4 would put places[4] on
    // tile 2. The type is stored first because updateCellAtIndex reads it from displayTypes_.
    displayTypes_[static_cast<std::size_t>(j)] = places[static_cast<std::size_t>(index[static_cast<std::size_t>(j)])];
    updateCellAtIndex(j);
  }
}

bool QuickLaunchView::getCountForType(std::uint16_t type, std::string* count) {
  // Only type 2 has a count, the sum of the figures for types 2, 5 and 7: 3, 1 and 2 give "6". A
  // sum of zero still returns true, so the tile shows "0" instead of its icon.
  if (type != 2) return false;
  const int sum = CampusSingleton::appComponentDataForType(2).intValue() +
                  CampusSingleton::appComponentDataForType(5).intValue() +
                  CampusSingleton::appComponentDataForType(7).intValue();
  if (count) *count = base::format("%d", sum);
  return true;
}

bool QuickLaunchView::shouldDisplayNewTip(std::uint16_t type) {
  return type == 6 && CampusSingleton::appComponentDataForType(6).boolValue();
}

void QuickLaunchView::updateCellAtIndex(int index) {
  if (index < 0 || index >= kComponentCells) return;
  auto cell = cellArray_[static_cast<std::size_t>(index)];
  const std::uint16_t type = displayTypes_[static_cast<std::size_t>(index)];
  auto record = RearSubMenuItem::makeRearSubMenuItemWithComponentType(type);
  if (type == 29) {
    auto student = DMStudent::currentStudent();
    cell->updateWithTitle(CampusSingleton::myCampusTitleForName(student->school_short_name), nullptr,
                          nullptr, false);
    auto icon = record ? record->quickLaunchImage() : nullptr;
    if (!student->school_logo_url.empty()) {
      cell->updateWithImageURL(CampusSingleton::convertNeedPath(student->school_logo_url), icon);
    } else {
      cell->updateWithImage(icon);
    }
  } else {
    std::string count;
    const bool hasCount = getCountForType(type, &count);
    const std::string title = record ? record->title : std::string();
    // An empty subtitle is passed as null, so the cell makes no label for it and keeps the larger
    // title font.
    const std::string* subtitle = record && !record->subtitle.empty() ? &record->subtitle : nullptr;
    cell->updateWithTitle(title, subtitle, hasCount ? &count : nullptr, shouldDisplayNewTip(type));
    // Count and icon share one side of the tile, so a null image clears the icon where a count is
    // shown.
    cell->updateWithImage(!hasCount && record ? record->quickLaunchImage() : nullptr);
  }
  cell->commitChanges();
}

void QuickLaunchView::updateWithComponentType(std::uint16_t type) {
  // A type that no tile shows changes nothing, and the search stops at the first match.
  for (int i = 0; i < kComponentCells; ++i) {
    if (displayTypes_[static_cast<std::size_t>(i)] == type) {
      updateCellAtIndex(i);
      return;
    }
  }
}

void QuickLaunchView::appComponentDataChanged(const base::Notification& notification) {
  std::uint16_t type = notification.userInfo["TabrinEventKey_AppComponentType"].unsignedShortValue();
  if (type == 5 || type == 7) type = 2;  // they feed the messages count
  updateWithComponentType(type);
}

void QuickLaunchView::profileUpdatedNotification() {
  auto student = DMStudent::currentStudent();
  const bool has = !student->school_customized_url.empty();
  // With the same address, or none before and none now, the order stands and just the school tile
  // is redrawn, since its name or logo may differ. Otherwise the whole order is reapplied, which
  // also renews the remembered address.
  if (has == hasSchoolURL_ && (!has || student->school_customized_url == schoolURL_)) {
    updateWithComponentType(29);
    return;
  }
  updateWithComponentOrder(AppComponentManager::sharedManager()->currentOrder());
}

// ---- the real-time cell ----

void QuickLaunchView::setRealTimeData(const std::shared_ptr<base::Object>& record) {
  auto page = std::dynamic_pointer_cast<HomePage>(record);
  if (!page) return;
  // Kept because seekVisitorList later reads visitorCount from it.
  homePage_ = page;
  // Values that are absent leave what is shown.
  if (page->relationCount.isPresent()) commendationCount_->setText(base::format("%@", page->relationCount));
  const std::shared_ptr<Visitor>& visitor = page->visitor;
  if (visitor && visitor->name.isPresent()) nameLabel_->setText(visitor->displayName());
  if (page->commendationCount.isPresent()) visitTime_->setText(base::format("%@", page->commendationCount));
  if (visitor && visitor->avatar.isPresent()) {
    ButtonImageLoader::setImageWithURL(
        *avatarBtn_, base::format("%@%@", base::Settings::getString("download_host"), visitor->avatar),
        gfx::Image::named("defaultAvatar"));
  }
}

// ---- taps and holds ----

void QuickLaunchView::push(const std::string& className, const base::Value& argument) {
  auto nav = navController_.lock();
  // The screen is looked up by class name at run time, so an unknown name, a class that is not a
  // view controller or a navigation controller already gone ends the call silently.
  const base::Class* cls = base::Class::named(className);
  if (!nav || !cls) return;
  auto screen = base::cast<ui::ViewController>(cls->createInstance());
  if (!screen) return;
  if (argument.isPresent()) {
    // The argument is handed over before the push, so the screen has its record by the time it is
    // shown; one not derived from BaseViewController gets none.
    if (auto base = std::dynamic_pointer_cast<BaseViewController>(screen)) base->initWithJS(argument);
  }
  nav->pushViewController(screen, true);
}

void QuickLaunchView::tappedOnCell(QuickLaunchCell& cell) {
  const int tag = cell.tag();
  if (tag >= 0 && tag < kComponentCells) {
    if (auto delegate = delegate_.lock()) {
      // The delegate receives the component type, not the tile's number, because what a tile
      // stands for changes with the order.
      delegate->launchingComponent(*this, displayTypes_[static_cast<std::size_t>(tag)]);
    }
  } else if (tag == kRankCell) {
    push("FullRankViewController");
  }
}

void QuickLaunchView::longPressedOnCell(QuickLaunchCell& cell) {
  const int tag = cell.tag();
  // The range test also keeps the displayTypes_ lookup below within the component tiles.
  if (tag < 0 || tag >= kComponentCells || tag == 4) return;  // fixed cells and the school entry
  if ((tag == 2 || tag == 3) && isZaZaStuent()) return;       // the card queries stay
  if (auto delegate = delegate_.lock()) {
    delegate->modifyComponent(*this, displayTypes_[static_cast<std::size_t>(tag)]);
  }
}

void QuickLaunchView::enterRelationView() {
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  push("RelationController");
}

// The count is 0 until setRealTimeData has delivered a page. A guest's path uses neither the count
// nor the tab.
void QuickLaunchView::seekVisitorList(VisitorTab tab) {
  // A guest sees the latest visitor's space; a user the list of visitors. Both screens take
  // their record with their features.
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    push("SpaceContainerController");
    return;
  }
  // The list's heading counts the visits the home page's figures hold.
  const long long count = homePage_ ? homePage_->visitorCount.longLongValue() : 0;
  // The figure beside "赞" counts likes, so it opens the list of who liked; the avatar, the visits.
  push("VisitorContainerController", base::Value::dictionary({{"visitorCount", base::Value(count)},
                                                             {"defaultBarItemIndex", base::Value(static_cast<int>(tab))}}));
}
