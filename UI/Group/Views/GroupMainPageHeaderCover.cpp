/*
 * Builds the cover in didInit from the width it has then, so the frame given to create should
 * already have its final width. upadteWithGroup fills in the logo and texts and divides the
 * creator's line again for each group. User actions leave through the weakly held delegate: a tap
 * on the top area asks for the detail, a change of segment reports the new index. Without a live
 * delegate both do nothing.
 */
#include "UI/Group/Views/GroupMainPageHeaderCover.h"

#include <algorithm>
#include <vector>

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ColorAdditions.h"
#include "UI/Common/Views/ImageSegmentedControl.h"
#include "UI/Common/Views/TabrinLogoView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupMainPageHeaderCover, ui::View)

namespace {

// Between the creator's name and the member count.
constexpr double kCreatorCountGap = 8;

// Gives null for an image that cannot be found, instead of calling resizable on it. The 5-point
// caps keep the edges undistorted when the picture is stretched.
std::shared_ptr<gfx::Image> capped(const char* name) {
  auto image = gfx::Image::named(name);
  return image ? image->resizable(gfx::EdgeInsets(5, 5, 5, 5)) : nullptr;
}

std::shared_ptr<ui::Label> greyLabel(const gfx::Rect& frame) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::systemFont(13));
  label->setTextColor(ColorAdditions::hexChangeFloat("666666"));
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

// Aspect fit keeps the picture's proportions inside the small frame.
std::shared_ptr<ui::ImageView> icon(const gfx::Rect& frame, const char* name) {
  auto view = ui::ImageView::create(frame);
  view->setImage(gfx::Image::named(name));
  view->setContentMode(ui::ContentMode::ScaleAspectFit);
  return view;
}

struct Segment {
  const char* title;
  const char* pressed;
};
// Array order is button order, and so the index the delegate hears: 0 for 帖子, 1 for 群聊, 2 for 成员.
// The pictures are named by position, so moving a title means pairing it with another picture.
constexpr Segment kSegments[] = {{"帖子", "campus_group_segment_pressed_left"},
                                 {"群聊", "campus_group_segment_pressed_middle"},
                                 {"成员", "campus_group_segment_pressed_right"}};

}  // namespace

GroupMainPageHeaderCover::GroupMainPageHeaderCover() = default;
GroupMainPageHeaderCover::GroupMainPageHeaderCover(const gfx::Rect& frame) : ui::View(frame) {}
GroupMainPageHeaderCover::~GroupMainPageHeaderCover() = default;

std::shared_ptr<GroupMainPageHeaderCover> GroupMainPageHeaderCover::create(const gfx::Rect& frame) {
  return base::make<GroupMainPageHeaderCover>(frame);
}

void GroupMainPageHeaderCover::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  const double w = bounds().width();
  // The handlers below are stored in controls that the cover owns; capturing a strong pointer
  // would form a cycle and the cover would never be freed.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();

  topButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, w, kTopAreaHeight));
  topButton_->setBackgroundImage(capped("telecom_activity_search_zone_bg_image"), ui::kControlStateNormal);
  // The same picture for the highlighted state keeps the area's look unchanged while it is
  // pressed.
  topButton_->setBackgroundImage(capped("telecom_activity_search_zone_bg_image"), ui::kControlStateHighlighted);
  topButton_->layer().setCornerRadius(6);
  topButton_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        auto self = std::static_pointer_cast<GroupMainPageHeaderCover>(weakSelf.lock());
        if (!self) return;
        if (auto delegate = self->delegate_.lock()) delegate->launchDetail();
      },
      ui::kControlEventTouchUpInside);
  addSubview(topButton_);

  avatarView_ = TabrinLogoView::create(gfx::Rect(8, 7, 60, 60));
  // The logo lies on the top button; with its own touches off, a tap on it reaches the button and
  // opens the detail.
  avatarView_->setUserInteractionEnabled(false);
  topButton_->addSubview(avatarView_);
  topButton_->addSubview(icon(gfx::Rect(w - 14, 31, 9, 12), "pm_arrow"));

  // Starts at 73 and ends at w - 19, which leaves 5 points before the arrow at w - 14.
  nameLabel_ = ui::Label::create(gfx::Rect(73, 7, w - 92, 24));
  nameLabel_->setTextColor(gfx::Color::black());
  nameLabel_->setFont(gfx::Font::systemFont(17));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  topButton_->addSubview(nameLabel_);
  creatorImageV_ = icon(gfx::Rect(73, 35, 10, 10), "campus_group_member_image");
  topButton_->addSubview(creatorImageV_);
  // The 60-point width and the count's x of 148 are only starting values; upadteWithGroup replaces
  // both.
  creatorLabel_ = greyLabel(gfx::Rect(88, 31, 60, 18));
  topButton_->addSubview(creatorLabel_);
  memberCountL_ = greyLabel(gfx::Rect(148, 31, 100, 18));
  topButton_->addSubview(memberCountL_);
  locationImageV_ = icon(gfx::Rect(73, 53, 10, 10), "campus_group_location_image");
  topButton_->addSubview(locationImageV_);
  locationLabel_ = greyLabel(gfx::Rect(88, 49, w - 92, 18));
  topButton_->addSubview(locationLabel_);

  // Centres the 25-point control in the 46 points under the top area: 74 + 10.5 puts it at 84.5,
  // and 74 + 46 makes up the full 120.
  segmentedControl_ = ImageSegmentedControl::create(gfx::Rect(0, kTopAreaHeight + (46 - 25) / 2.0, w, 25));
  segmentedControl_->setContentInsets(gfx::EdgeInsets());
  segmentedControl_->setBackgroundImage(capped("campus_group_segment_bg"));
  segmentedControl_->setSeparatorImage(gfx::Image::named("segmented-separator"));
  std::vector<std::shared_ptr<ui::Button>> buttons;
  for (const Segment& segment : kSegments) {
    auto button = ui::Button::create(ui::ButtonType::Custom);
    // Selected and highlighted together form a state of their own; without an entry for it,
    // pressing the chosen tab would fall back to the normal look.
    const unsigned selectedHighlighted = ui::kControlStateSelected | ui::kControlStateHighlighted;
    for (unsigned state : {static_cast<unsigned>(ui::kControlStateHighlighted),
                           static_cast<unsigned>(ui::kControlStateSelected), selectedHighlighted}) {
      button->setBackgroundImage(capped(segment.pressed), state);
      button->setTitleColor(gfx::Color::white(), state);
    }
    button->setTitle(segment.title, ui::kControlStateNormal);
    button->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(13));
    buttons.push_back(std::move(button));
  }
  segmentedControl_->setButtons(std::move(buttons));
  segmentedControl_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<GroupMainPageHeaderCover>(weakSelf.lock())) self->actionTabChanged();
      },
      ui::kControlEventValueChanged);
  addSubview(segmentedControl_);

  auto line = ui::ImageView::create(gfx::Rect(0, kViewHeight - 1, w, 1));
  line->setImage(gfx::Image::named("activity_break_line_image"));
  addSubview(line);
}

// Safe to repeat for another group: a missing manager, count or place is written as an empty text,
// so nothing of the previous group remains. The texts must be set before the measuring below,
// which depends on them.
void GroupMainPageHeaderCover::upadteWithGroup(const DMGroup& group) {
  ButtonImageLoader::setImageWithURL(*avatarView_, group.logo.empty() ? std::string() : CampusSingleton::convertNeedPath(group.logo),
                                     gfx::Image::named("tabrin_group_default_logo_image"));
  nameLabel_->setText(group.name);
  creatorLabel_->setText(group.manager ? group.manager->name : std::string());
  // Shown as "12/50", and only when both numbers are there; half a pair is left out.
  memberCountL_->setText(!group.memberCount.empty() && !group.max_member.empty()
                             ? group.memberCount + "/" + group.max_member
                             : std::string());
  locationLabel_->setText(group.location ? group.location->loc_tag : std::string());
  // The creator's name takes the room its text needs, short of what the member count needs
  // beside it, and the count follows it: in a fixed 60 points a name of five characters was cut
  // while the rest of the line stood empty.
  const double lineEnd = bounds().width() - 19;  // short of the arrow
  // The count is measured first because it has priority; the name gets what is left. In a
  // 320-point cover lineEnd is 301. With a count needing 40, the name may use 301 - 88 - 8 - 40 =
  // 165.
  const double countRoom = memberCountL_->sizeThatFits(gfx::Size(lineEnd, 18)).width;
  const double creatorX = creatorLabel_->frame().x();
  const double creatorRoom = std::max(0.0, lineEnd - creatorX - kCreatorCountGap - countRoom);
  // Continuing that example, a name needing 70 gets 70 and the count starts at 166; a name needing
  // 200 is held to 165 and the count starts at 261, with exactly its 40 points left.
  const double creatorWidth = std::min(creatorLabel_->sizeThatFits(gfx::Size(lineEnd, 18)).width, creatorRoom);
  creatorLabel_->setFrame(gfx::Rect(creatorX, 31, creatorWidth, 18));
  const double countX = creatorLabel_->frame().maxX() + kCreatorCountGap;
  memberCountL_->setFrame(gfx::Rect(countX, 31, std::max(0.0, lineEnd - countX), 18));
}

void GroupMainPageHeaderCover::setSelectedSegmentIndex(int index) { segmentedControl_->setSelectedSegmentIndex(index); }

// Reads the index from the control, so it has to run after the selection has changed.
void GroupMainPageHeaderCover::actionTabChanged() {
  if (auto delegate = delegate_.lock()) delegate->swithToTabAtIndex(segmentedControl_->selectedSegmentIndex());
}
