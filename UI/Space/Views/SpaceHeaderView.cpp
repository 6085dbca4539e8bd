/*
 * Builds the top block of a personal space page and fills it from data that the page pushes in.
 * The constructor keeps just the settings; didInit creates the subviews and wires the presses, so
 * it must run before the update methods, which use most of those views without a null check.
 * isMySpace_ decides how the photo-area button, the avatar, the middle item and the crush count
 * behave. Presses leave through a weakly held delegate, while a new avatar goes from action sheet
 * to picker to a profile update message.
 */
#include "UI/Space/Views/SpaceHeaderView.h"

#include <algorithm>
#include <random>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/ViewController.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/Constellation.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/ControlsKeepTheirTaps.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Space/Views/SpaceHeaderViewDelegate.h"

namespace {

// The avatar ends at x = 70 and its official badge at x = 76, so a row that starts at 78 clears
// both.
constexpr double kNameRowStart = 78;
constexpr double kNameRowGap = 3;
// Kept free at the right end of the band; layoutBasicInfoViews shrinks the name, not the marks, to
// respect it.
constexpr double kNameRowRightRoom = 70;
constexpr double kNameRowHeight = 20;
// Width given to each name-row view other than the name, whatever size its image has.
constexpr double kMarkWidth = 20;

// Serves as the first picture, as the placeholder while the main photo loads and as the picture of
// an empty wall.
const char* const kDefaultWallPage = "space_wallpage_default.jpg";

std::shared_ptr<ui::Label> itemLabel(const gfx::Rect& frame) {
  auto label = ui::Label::create(frame);
  label->setBackgroundColor(gfx::Color::clear());
  // Parsing the hex colour gives an optional, so a failed parse falls back to grey.
  label->setTextColor(gfx::Color::fromHex("757575").value_or(gfx::Color::gray()));
  label->setFont(gfx::Font::systemFont(12));
  return label;
}

// An empty name leaves the view without a picture, for icons that a later update fills in.
std::shared_ptr<ui::ImageView> itemImage(const gfx::Rect& frame, const std::string& name) {
  auto view = ui::ImageView::create(frame);
  view->setContentMode(ui::ContentMode::ScaleAspectFit);
  view->setBackgroundColor(gfx::Color::clear());
  if (!name.empty()) view->setImage(gfx::Image::named(name));
  return view;
}

// The student in the form the session's profile parser reads.
base::Value profileValue(const DMStudent& student) {
  return base::Value::dictionary({{"data", student.data},
                                  {"fdata", student.fdata},
                                  {"pdata", student.pdata},
                                  {"school_short_name", student.school_short_name}});
}

}  // namespace

// Without a controller the avatar picker cannot be presented, which costs nothing here because
// another's avatar takes no touches.
SpaceHeaderView::SpaceHeaderView(const gfx::Rect& frame) : SpaceHeaderView(frame, false, {}) {}

// No views are made here: didInit needs weak_from_this() for its handlers, and that stays empty
// until a shared_ptr owns the header.
SpaceHeaderView::SpaceHeaderView(const gfx::Rect& frame, bool isMySpace,
                                 std::weak_ptr<ui::ViewController> controller)
    : ui::View(frame), isMySpace_(isMySpace), mController_(std::move(controller)) {}

SpaceHeaderView::~SpaceHeaderView() = default;

// Stacks the block from the bottom edge up: 40 pt for the signature, 20 for the item row and 35
// for the name band, together the 95 that the photo area leaves free. For H = 275 the photos get 0
// to 180, the name band 180 to 215, the items 215 to 235 and the signature 235 to 275. A change to
// one height has to be carried into the other offsets.
void SpaceHeaderView::didInit() {
  ui::View::didInit();
  const double W = bounds().size.width;
  const double H = bounds().size.height;
  const std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The header owns the controls and they hold these handlers, so a strong pointer here would form
  // a cycle. Each handler locks the weak one and does nothing once the header is gone.
  auto self = [weakSelf] { return std::static_pointer_cast<SpaceHeaderView>(weakSelf.lock()); };

  // Photo area: the side photos lie behind the main one, which uncovers them when narrowed.
  photoArea_ = ui::View::create(gfx::Rect(0, 0, W, H - 95));
  photoArea_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  addSubview(photoArea_);
  const double sideHeight = (H - 95) / 2;
  photo1View_ = ui::ImageView::create(gfx::Rect(W - 100, 0, 100, sideHeight));
  photo2View_ = ui::ImageView::create(gfx::Rect(W - 100, sideHeight, 100, sideHeight));
  for (auto& side : {photo1View_, photo2View_}) {
    side->setContentMode(ui::ContentMode::ScaleAspectFill);
    side->setClipsToBounds(true);
    side->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleHeight);
    photoArea_->addSubview(side);
  }
  mainBgView_ = ui::ImageView::create(gfx::Image::named(kDefaultWallPage));
  mainBgView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  mainBgView_->setClipsToBounds(true);
  photoArea_->addSubview(mainBgView_);
  // The main view was created from an image alone; this call gives it its first frame, covering
  // the side photos.
  updatePhotoDisplayMode(false);

  keepTaps_ = std::make_shared<ControlsKeepTheirTaps>();
  photoTap_ = base::make<ui::TapGestureRecognizer>(
      [self](ui::GestureRecognizer&) {
        if (auto header = self()) header->actonTapPhoto();
      },
      weakSelf);
  photoTap_->setDelegate(keepTaps_);
  photoArea_->addGestureRecognizer(photoTap_);
  // In another's space the tap stays off until updateWithPhotoList brings at least one photo.
  photoTap_->setEnabled(isMySpace_);

  rightBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(25, 15, 49, 61));
  rightBtn_->setContentMode(ui::ContentMode::ScaleAspectFit);
  // Its white count lies over the cover photo, whatever it shows: a dark capsule under the
  // button keeps it readable on a light photo.
  rightBtn_->setBackgroundColor(gfx::Color::fromRGBA(0, 0, 0, 0.55));
  rightBtn_->layer().setCornerRadius(10);
  // One button has two roles: a picture for recording in one's own space, a praise count in
  // another's. There the selected state, set by updateWithPraiseFlag, turns the count pink.
  // actionRightButton makes the same choice when it is pressed.
  if (isMySpace_) {
    rightBtn_->setImage(gfx::Image::named("空间语音自述"), ui::kControlStateNormal);
    rightBtn_->setImageEdgeInsets(gfx::EdgeInsets(3, 0, 3, 10));
  } else {
    rightBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    rightBtn_->setTitleColor(gfx::Color::fromRGB255(255, 120, 150), ui::kControlStateSelected);
  }
  rightBtn_->addTarget(
      weakSelf, [self](ui::Control&) { if (auto header = self()) header->actionRightButton(); },
      ui::kControlEventTouchUpInside);
  photoArea_->addSubview(rightBtn_);

  // The band with the name row.
  coverView_ = ui::View::create(gfx::Rect(0, H - 95, W, 35));
  coverView_->setBackgroundColor(gfx::Color::white());
  coverView_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleWidth);
  addSubview(coverView_);
  // The name-row views start with empty frames; layoutBasicInfoViews places them once
  // updateWithStudent has settled which of them show.
  realnameVerifiedView_ = itemImage(gfx::Rect(), "realname_verified");
  nameLabel_ = ui::Label::create();
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  nameLabel_->setFont(gfx::Font::boldSystemFont(15));
  nameLabel_->setTextColor(gfx::Color::fromRGB255(51, 51, 51));
  nameLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
  editBtn_ = ui::Button::create(ui::ButtonType::Custom);
  editBtn_->setBackgroundImage(gfx::Image::named("space_edit_alias"), ui::kControlStateNormal);
  editBtn_->addTarget(
      weakSelf, [self](ui::Control&) { if (auto header = self()) header->actionEditAlias(); },
      ui::kControlEventTouchUpInside);
  editBtn_->setHidden(true);
  sexView_ = itemImage(gfx::Rect(), "common_male_clear");
  sexView_->setHighlightedImage(gfx::Image::named("common_female_clear"));
  sexView_->setHidden(true);
  realnameVerifiedView_->setHidden(true);
  // The order in this array is the order on screen from left to right, since layoutBasicInfoViews
  // walks it with a running x.
  basicInfoViews_ = {realnameVerifiedView_, nameLabel_, editBtn_, sexView_};
  for (const auto& view : basicInfoViews_) coverView_->addSubview(view);

  // The avatar: its picture view and the official badge are made here, once.
  avatarView_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(10, H - 125, 60, 60));
  avatarView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarView_->setClipsToBounds(true);
  avatarView_->layer().setBorderWidth(2);
  avatarView_->layer().setBorderColor(gfx::Color::white());
  avatarView_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin);
  avatarImageView_ = ui::ImageView::create(avatarView_->bounds());
  avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarImageView_->setClipsToBounds(true);
  // The picture covers the whole button, so it must not take touches itself or the avatar press
  // would not reach the button.
  avatarImageView_->setUserInteractionEnabled(false);
  avatarImageView_->setImage(gfx::Image::named("defaultAvatar"));
  avatarView_->addSubview(avatarImageView_);
  if (isMySpace_) {
    avatarView_->addTarget(
        weakSelf, [self](ui::Control&) { if (auto header = self()) header->actionAvatar(); },
        ui::kControlEventTouchUpInside);
  } else {
    avatarView_->setUserInteractionEnabled(false);
  }
  addSubview(avatarView_);
  const gfx::Rect avatar = avatarView_->frame();
  // The badge is a sibling of the avatar and not its child, because the avatar clips to its bounds
  // and the badge sticks out. With the avatar at x = 10 and 60 wide, the badge runs from 61 to 76,
  // 6 pt past the edge, and it reaches 5 pt below.
  officialBadge_ = ui::ImageView::create(gfx::Image::named("common_tag_official"));
  officialBadge_->setFrame(gfx::Rect(avatar.origin.x + avatar.size.width - 9,
                                     avatar.origin.y + avatar.size.height - 10, 15, 15));
  officialBadge_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin);
  officialBadge_->setHidden(true);
  addSubview(officialBadge_);

  // The item row: level, credits or star sign, crush count.
  auto itemRow = ui::View::create(gfx::Rect(0, H - 60, W, 20));
  itemRow->setBackgroundColor(gfx::Color::white());
  itemRow->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleWidth);
  addSubview(itemRow);
  // Each of the three items is built by configBottomViewItemAtIndex, which also stores the labels
  // and icons that later updates write to.
  ViewAdditions::addSubviewsLinedLayout(
      *itemRow, itemRow->bounds(), gfx::EdgeInsets(5, 8, 5, 8), 1, 3,
      [this](int index, const gfx::Rect& frame, bool& placed) {
        placed = true;
        return configBottomViewItemAtIndex(index, frame);
      });

  auto mood = ui::ImageView::create(gfx::Image::named("今日心情"));
  mood->setFrame(gfx::Rect(W - 40, H - 40, 40, 40));
  mood->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleLeftMargin);
  addSubview(mood);

  // The width leaves 8 pt on both sides and the 40 pt of the mood icon: for W = 320 the button
  // spans 8 to 272 and the icon begins at 280.
  signatureBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(8, H - 40 + 3, W - 40 - 16, 40 - 6));
  signatureBtn_->setBackgroundColor(gfx::Color::clear());
  signatureBtn_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleWidth);
  signatureBtn_->addTarget(
      weakSelf, [self](ui::Control&) { if (auto header = self()) header->actionSignature(); },
      ui::kControlEventTouchUpInside);
  addSubview(signatureBtn_);
  signatureLabel_ = ui::Label::create(signatureBtn_->bounds());
  signatureLabel_->setNumberOfLines(0);
  signatureLabel_->setFont(gfx::Font::systemFont(13));
  signatureLabel_->setTextColor(gfx::Color::fromRGB255(104, 104, 104));
  signatureLabel_->setBackgroundColor(gfx::Color::clear());
  // The label fills the button, so with its touches off a press on the text still counts as a
  // press on the signature.
  signatureLabel_->setUserInteractionEnabled(false);
  signatureBtn_->addSubview(signatureLabel_);

  // Two points high from H - 41, it straddles the border between item row and signature at H - 40.
  // Both lines are added last so that they draw over their neighbours.
  auto separator = ui::View::create(gfx::Rect(0, H - 41, W, 2));
  separator->setBackgroundColor(gfx::Color::fromRGB255(59, 159, 196));
  auto bottomLine = ui::View::create(gfx::Rect(0, H - 1, W, 1));
  bottomLine->setBackgroundColor(gfx::Color::fromRGB255(170, 170, 170));
  for (auto& line : {separator, bottomLine}) {
    line->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleWidth);
    addSubview(line);
  }
}

std::shared_ptr<ui::View> SpaceHeaderView::configBottomViewItemAtIndex(int index, const gfx::Rect& share) {
  // The item is 18 pt wider than its share of the row, which gives the texts more room before they
  // are cut off.
  auto item = ui::Button::create(ui::ButtonType::Custom,
                                 gfx::Rect(share.origin.x, share.origin.y, share.size.width + 18, share.size.height));
  item->setBackgroundColor(gfx::Color::clear());
  item->setTag(index);
  item->setTitleColor(gfx::Color::fromRGB255(123, 123, 123), ui::kControlStateNormal);
  item->titleLabel()->setFont(gfx::Font::systemFont(12));
  const double w = item->bounds().size.width;
  const double h = item->bounds().size.height;
  // Centres children of 15 pt; in an item lower than that, y turns negative and they overhang
  // equally above and below.
  const double y = (h - 15) / 2;
  switch (index) {
    case 0: {
      auto bubble = gfx::Image::named("space_level");
      // Scales the bubble to 15 pt high and keeps its proportions: an image of 60 x 30 becomes 30
      // wide. A missing image or a zero height falls back to a 15 pt square, which also avoids
      // dividing by zero.
      const double bubbleWidth =
          bubble && bubble->size().height > 0 ? bubble->size().width * 15 / bubble->size().height : 15;
      const gfx::Rect bubbleFrame(5, y, bubbleWidth, 15);
      item->addSubview(itemImage(bubbleFrame, "space_level"));
      levelLabel_ = ui::Label::create(bubbleFrame);
      levelLabel_->setBackgroundColor(gfx::Color::clear());
      levelLabel_->setFont(gfx::Font::systemFont(10));
      levelLabel_->setTextAlignment(gfx::TextAlignment::Center);
      levelLabel_->setTextColor(gfx::Color::white());
      item->addSubview(levelLabel_);
      const double iconY = (h - 11) / 2;
      levelIcon1_ = itemImage(gfx::Rect(bubbleFrame.maxX() + 2, iconY, 11, 11), "");
      levelIcon2_ = itemImage(gfx::Rect(levelIcon1_->frame().maxX() + 1, iconY, 11, 11), "");
      item->addSubview(levelIcon1_);
      item->addSubview(levelIcon2_);
      const double nameX = levelIcon2_->frame().maxX() + 5;
      // The name takes what is left after bubble and icons. A wide bubble can push nameX past the
      // end, and the maximum keeps the width from going negative.
      levelNameLabel_ = itemLabel(gfx::Rect(nameX, y, std::max(0.0, w + 13 - nameX), 15));
      item->addSubview(levelNameLabel_);
      break;
    }
    case 1:
      // Just one of the two sets is created, and the pointers of the other stay null.
      // updateWithCreditInfo and updateWithStudent test those pointers instead of isMySpace_, so
      // the two sets must stay exclusive.
      if (isMySpace_) {
        item->addSubview(itemImage(gfx::Rect(23, y, 15, 15), "space_header_credit"));
        creditLabel_ = itemLabel(gfx::Rect(43, y, std::max(0.0, w - 5 - 43), 15));
        item->addSubview(creditLabel_);
      } else {
        constellationImageView_ = itemImage(gfx::Rect(23, y, 15, 15), "");
        constellationLabel_ = itemLabel(gfx::Rect(43, y, std::max(0.0, w - 23 - 43), 15));
        item->addSubview(constellationImageView_);
        item->addSubview(constellationLabel_);
      }
      break;
    default:
      relationImageView_ = itemImage(gfx::Rect(5, y, 15, 15), "loveImage");
      relationLabel_ = itemLabel(gfx::Rect(25, y, std::max(0.0, w - 10 - 25), 15));
      item->addSubview(relationImageView_);
      item->addSubview(relationLabel_);
      // Another's crushes are not shown.
      relationImageView_->setHidden(!isMySpace_);
      // The views exist in both cases, so updateWithRelationCount may write the count without a
      // check even where it is hidden.
      relationLabel_->setHidden(!isMySpace_);
      break;
  }
  return item;
}

// Refreshes avatar, badge, name row and star sign from one student. It can be called repeatedly,
// as it only changes pictures, texts and hidden flags of views that already exist.
void SpaceHeaderView::updateWithStudent(const DMStudent& student) {
  auto session = CampusSingleton::sharedInstance();
  const std::string url = CampusSingleton::convertNeedPath(student.avatar);
  if (url.empty()) {
    ButtonImageLoader::setImageWithURL(*avatarImageView_, "", nullptr);
    // Set after the loader call, so the default picture replaces whatever that call has just done
    // to the view.
    avatarImageView_->setImage(gfx::Image::named("defaultAvatar"));
  } else {
    ButtonImageLoader::setImageWithURL(*avatarImageView_, url, gfx::Image::named("defaultAvatar"));
  }
  officialBadge_->setHidden(!CampusSingleton::isAssist(student.user_id));
  realnameVerifiedView_->setHidden(!session->isVerifiedAvata(student.user_id));
  nameLabel_->setText(student.displayName());
  // The alias can be edited only for a student with a non-empty friend_id; a missing id and an
  // empty one both hide the button.
  editBtn_->setHidden(!student.friend_id.has_value() || student.friend_id->empty());

  // The gender comes out of the parsed profile. An absent value counts as 0, and everything except
  // 1 and 2 hides the icon; 2 switches to the highlighted image, the female one.
  const base::Value gender = CampusSingleton::parseStudentDataToDic(profileValue(student))["gender"];
  const int g = gender.isPresent() ? gender.intValue() : 0;
  sexView_->setHidden(g != 1 && g != 2);
  sexView_->setHighlighted(g == 2);

  // Null in one's own space, where the credits take this place. Testing the label covers the image
  // as well, since both are created together.
  if (constellationLabel_) {
    const Constellation* sign = student.constellation();
    constellationImageView_->setHidden(sign == nullptr);
    constellationLabel_->setHidden(sign == nullptr);
    if (sign) {
      constellationImageView_->setImage(gfx::Image::named(base::format("constellation_%d", sign->type)));
      constellationLabel_->setText(sign->name);
    }
  }
  // Has to come last: the row is laid out from the hidden flags and the name set above.
  layoutBasicInfoViews();
}

// Marks keep their fixed width and the name gets the remainder, cut off with an ellipsis if it is
// longer. With a band of 320 the room is 320 - 78 - 70 = 172; if all four views show, three marks
// take 60 and three gaps 9, so the name may use 103. The sex icon then ends at 250, exactly 70
// from the right edge.
void SpaceHeaderView::layoutBasicInfoViews() {
  const double bandHeight = coverView_->bounds().size.height;
  const double room = coverView_->bounds().size.width - kNameRowStart - kNameRowRightRoom;
  const double y = (bandHeight - kNameRowHeight) / 2;
  int visible = 0;
  double others = 0;
  for (const auto& view : basicInfoViews_) {
    if (view->isHidden()) continue;
    ++visible;
    if (view != nameLabel_) others += kMarkWidth;
  }
  const double gaps = visible > 1 ? (visible - 1) * kNameRowGap : 0;
  const double nameRoom = std::max(0.0, room - others - gaps);
  // The huge width asks for the name's natural length on one line. A short name keeps that length,
  // so the marks after it move up close.
  const double nameWidth =
      std::min(nameLabel_->sizeThatFits(gfx::Size(1e6, kNameRowHeight)).width, nameRoom);
  double x = kNameRowStart;
  for (const auto& view : basicInfoViews_) {
    if (view->isHidden()) continue;
    const double width = view == nameLabel_ ? nameWidth : kMarkWidth;
    view->setFrame(gfx::Rect(x, y, width, kNameRowHeight));
    x += width + kNameRowGap;
  }
}

// Shows one photo, or three when the wall has that many. Anything that is not an array counts as
// an empty wall and brings back the default picture.
void SpaceHeaderView::updateWithPhotoList(const base::Value& photos) {
  const int n = photos.isArray() ? static_cast<int>(photos.count()) : 0;
  if (n > 0) {
    // Up to three distinct photos, picked at random each time the wall arrives.
    static std::mt19937 generator{std::random_device{}()};
    std::vector<int> drawn;
    // Draws again on a repeat. The loop ends because it never asks for more distinct indexes than
    // there are rows.
    while (static_cast<int>(drawn.size()) < std::min(3, n)) {
      const int candidate = static_cast<int>(generator() % static_cast<unsigned>(n));
      if (std::find(drawn.begin(), drawn.end(), candidate) == drawn.end()) drawn.push_back(candidate);
    }
    // Pads with index 0 so that reading three entries stays in range; for n = 2 a draw of {1, 0}
    // becomes {1, 0, 0}. The padding itself is not shown, as the side photos need n >= 3.
    drawn.resize(3, 0);
    auto urlAt = [&photos](int i) {
      return CampusSingleton::convertNeedPath(photos[static_cast<std::size_t>(i)]["_photo_wall_sub_uri"].stringValue());
    };
    ButtonImageLoader::setImageWithURL(*mainBgView_, urlAt(drawn[0]), gfx::Image::named(kDefaultWallPage));
    // The tag records which row of the wall the view shows, because the random draw breaks any
    // link between position and row.
    mainBgView_->setTag(drawn[0]);
    if (n < 3) {
      // The side views keep their earlier pictures, but the widened main photo covers them.
      updatePhotoDisplayMode(false);
    } else {
      ButtonImageLoader::setImageWithURL(*photo1View_, urlAt(drawn[1]), nullptr);
      photo1View_->setTag(drawn[1]);
      ButtonImageLoader::setImageWithURL(*photo2View_, urlAt(drawn[2]), nullptr);
      photo2View_->setTag(drawn[2]);
      updatePhotoDisplayMode(true);
    }
  } else {
    ButtonImageLoader::setImageWithURL(*mainBgView_, "", nullptr);
    mainBgView_->setImage(gfx::Image::named(kDefaultWallPage));
    updatePhotoDisplayMode(false);
  }
  // One's own photo area stays tappable even with no photos, so the owner can still open the wall
  // from here.
  photoTap_->setEnabled(n > 0 || isMySpace_);
}

// Sizes the main photo from the current bounds: at W = 320 it is 220 wide with side photos, which
// begin at just that x, and 320 without. Its height of H - 55 reaches 40 pt below the photo area,
// behind the white name band and item row added later.
void SpaceHeaderView::updatePhotoDisplayMode(bool showSidePhotos) {
  photosShown_ = showSidePhotos;
  gfx::Rect frame = bounds();
  frame.size.height -= 55;
  if (showSidePhotos) frame.size.width -= 100;
  mainBgView_->setFrame(frame);
}

bool SpaceHeaderView::photoAreaAcceptsTaps() const { return photoTap_->isEnabled(); }

void SpaceHeaderView::updateWithCreditInfo(const DMCreditsInfo& info) {
  levelLabel_->setText(base::format("Lv%d", info.level));
  levelNameLabel_->setText(info.levelTitle);
  if (creditLabel_) creditLabel_->setText(base::format("%d", info.currentCredits()));
  // Both icons are cleared first, so a level with fewer icons leaves none behind from the previous
  // one. With the list {3} the first shows level_icon_3 and the second stays empty; entries after
  // the second are ignored.
  levelIcon1_->setImage(nullptr);
  levelIcon2_->setImage(nullptr);
  const std::vector<int> icons = info.levelRepresentations();
  if (!icons.empty()) levelIcon1_->setImage(imageWithLevel(base::Value(icons[0])));
  if (icons.size() >= 2) levelIcon2_->setImage(imageWithLevel(base::Value(icons[1])));
}

std::shared_ptr<gfx::Image> SpaceHeaderView::imageWithLevel(const base::Value& level) {
  if (level.isNil()) return nullptr;
  return gfx::Image::named(base::format("level_icon_%d", level.intValue()));
}

void SpaceHeaderView::updateWithRelationCount(int count) { relationLabel_->setText(base::format("%d", count)); }

void SpaceHeaderView::updateWithPraiseFlag(bool praised, int praiseCount) {
  rightBtn_->setSelected(praised);
  updateWithPraiseCount(praiseCount);
}

void SpaceHeaderView::updateWithPraiseCount(int praiseCount) {
  rightBtn_->setTitle(base::format("%d", praiseCount), ui::kControlStateNormal);
}

void SpaceHeaderView::updateWithSignature(const std::string& signature) { signatureLabel_->setText(signature); }

void SpaceHeaderView::actonTapPhoto() {
  if (auto d = liveDelegate()) d->showPhotoWall();
}

// The locked pointer keeps the delegate alive for the length of the call; with no delegate the
// press has no effect.
void SpaceHeaderView::actionRightButton() {
  auto d = liveDelegate();
  if (!d) return;
  if (isMySpace_) {
    d->recordVoice();
  } else {
    d->praiseMe();
  }
}

void SpaceHeaderView::actionEditAlias() {
  if (auto d = liveDelegate()) d->editAlias();
}

void SpaceHeaderView::actionSignature() {
  if (auto d = liveDelegate()) d->viewSignature();
}

// The order of the two titles is fixed by clickedButtonAtIndex, which reads index 0 as the camera
// and 1 as the album.
void SpaceHeaderView::actionAvatar() {
  auto self = std::static_pointer_cast<SpaceHeaderView>(shared_from_this());
  auto sheet = ui::ActionSheet::create("修改头像", std::weak_ptr<ui::ActionSheetDelegate>(self), "取消", "",
                                       {"拍照", "从相册获取"});
  sheet->showInView(this);
}

void SpaceHeaderView::clickedButtonAtIndex(ui::ActionSheet&, int buttonIndex) {
  // Other indexes, cancel among them, give no type and end the method below, as does a controller
  // that no longer exists.
  const char* type = buttonIndex == 0 ? "image" : buttonIndex == 1 ? "localPic" : nullptr;
  auto controller = mController_.lock();
  if (!type || !controller) return;
  auto picker = DLCImagePickerController::create(type);
  if (!picker) return;
  picker->setDelegate(
      std::weak_ptr<DLCImagePickerDelegate>(std::static_pointer_cast<SpaceHeaderView>(shared_from_this())));
  // A ratio of 1 makes the crop square, like the 60 x 60 avatar button.
  picker->setWhRatio(1.0f);
  picker->setTargetImgSize(CampusSingleton::getAvatarSize());
  picker->showFromController(*controller);
}

// Only the path is used, and an empty one sends nothing. The avatar on screen is left as it is; it
// changes when the page next calls updateWithStudent.
void SpaceHeaderView::passSyncFile(const std::string& path, int, float) {
  if (path.empty()) return;
  Global::sendMessage(kTaskMsgUpdateStudent,
                      base::Value::dictionary({{"basicInfAvtarImg", "[%fd]"}, {"basicInfAvtarURL", path}}));
}
