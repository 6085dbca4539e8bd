/*
 * Draws the head of a group's page, with cover, name, creator, school and avatar, and passes
 * touches and edit taps to a delegate. didInit builds the fixed parts, configViewWithType adapts
 * them to the page and loadGroupHeadData fills them from a DMGroup. The type should be set before
 * the data is loaded: the load fades a change hint that must already exist, and the read-only type
 * puts the default cover over whatever image is there.
 */
#include "UI/MyGroup/Views/GroupHeadView.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/MyGroup/Views/GroupHeadViewDelegate.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupHeadView, ui::View)

namespace {

std::shared_ptr<ui::Label> groupHeadWhiteLabel(const gfx::Rect& frame, double size) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::boldSystemFont(size));
  label->setTextColor(gfx::Color::white());
  label->setTextAlignment(gfx::TextAlignment::Left);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

GroupHeadView::GroupHeadView() = default;
GroupHeadView::GroupHeadView(const gfx::Rect& frame) : ui::View(frame) {}
GroupHeadView::~GroupHeadView() = default;

std::shared_ptr<GroupHeadView> GroupHeadView::create(const gfx::Rect& frame) {
  return base::make<GroupHeadView>(frame);
}

// Apart from the cover, the parts are placed from the bottom edge, so a taller head just shows
// more cover. With a height of 200 the avatar's frame spans y 123 to 170, the name band 145 to 175
// and the strip 175 to 200. The cover is added first so that the rest lies over it.
void GroupHeadView::didInit() {
  ui::View::didInit();
  const double w = bounds().width();
  const double h = bounds().height();
  setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  setClipsToBounds(false);  // the logo's frame reaches past the left edge

  groupBgImage_ = ui::ImageView::create(gfx::Rect(0, 0, w, h));
  groupBgImage_->setBackgroundColor(gfx::Color::fromRGB255(124, 159, 159));
  groupBgImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
  groupBgImage_->setClipsToBounds(true);
  groupBgImage_->setUserInteractionEnabled(true);
  addSubview(groupBgImage_);

  groupNameBg_ = ui::ImageView::create(gfx::Rect(0, h - 55, w, 30));
  // Dim enough for the white name to read at 4.5:1 over the palest cover.
  groupNameBg_->setBackgroundColor(gfx::Color::fromRGB255(20, 24, 24, 0.62));
  addSubview(groupNameBg_);
  // Starts at 56 to clear the avatar's frame, which ends at 54, and stops 68 short of the right
  // edge: in a 320 wide head the name runs from 56 to 252.
  groupName_ = groupHeadWhiteLabel(gfx::Rect(56, 0, w - 124, 25), 16);
  groupNameBg_->addSubview(groupName_);

  auto strip = ui::ImageView::create(gfx::Rect(0, h - 25, w, 25));
  strip->setImage(gfx::Image::named("my_group_head_view_title_alpha_bg"));
  strip->setBackgroundColor(gfx::Color::clear());
  addSubview(strip);

  groupCreaterLB_ = groupHeadWhiteLabel(gfx::Rect(2, h - 25, 135, 25), 12);
  addSubview(groupCreaterLB_);
  schoolLB_ = groupHeadWhiteLabel(gfx::Rect(140, h - 25, w - 144, 25), 12);
  addSubview(schoolLB_);

  // The avatar's frame inside the head's left edge: the lists it is shown in cut what hangs over.
  avatarBg_ = ui::ImageView::create(gfx::Rect(0, h - 77, 54, 47));
  avatarBg_->setImage(gfx::Image::named("latestVisiterHeadBg"));
  avatarBg_->setBackgroundColor(gfx::Color::clear());
  addSubview(avatarBg_);
  // The frame is relative to avatarBg_, where the picture covers x 13 to 53 and y 5 to 46 of 54 by
  // 47.
  groupAvatar_ = ui::ImageView::create(gfx::Rect(13, 5, 40, 41));
  groupAvatar_->setBackgroundColor(gfx::Color::white());
  groupAvatar_->setUserInteractionEnabled(true);
  avatarBg_->addSubview(groupAvatar_);
}

// Types build on one another's effects instead of resetting them: a switch away from kEditable
// leaves the hint and the button in place, and kEditable is the case that turns touches back on
// after kDisplayOnly. An unknown type changes nothing.
void GroupHeadView::configViewWithType(int type) {
  switch (type) {
    case kReadOnly:
      groupBgImage_->setImage(gfx::Image::named(kDefaultCover));
      break;
    case kEditable: {
      setUserInteractionEnabled(true);
      const gfx::Rect cover = groupBgImage_->frame();
      // Created on the first call and kept, so configuring again does not stack a second hint. The
      // check on editBtn_ below does the same for the button and its handler.
      if (!centerDefaultView_) {
        centerDefaultView_ =
            ui::ImageView::create(gfx::Rect(cover.midX() - 40, cover.midY() - 45, 75, 38));
        centerDefaultView_->setImage(gfx::Image::named(kChangeHint));
        addSubview(centerDefaultView_);
      }
      if (editBtn_) break;
      const double w = bounds().width();
      const double h = bounds().height();
      editBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, h - 60, w, 60));
      editBtn_->setBackgroundColor(gfx::Color::clear());
      editBtn_->setImage(gfx::Image::named(kEditImage), ui::kControlStateNormal);
      // The button takes taps over the bottom 60 of the head, but its picture belongs beside the
      // name. The insets leave it an area from 5 above the button's top to 35 below it, which ends
      // where the strip begins.
      editBtn_->setImageEdgeInsets(gfx::EdgeInsets(-5, 200, 25, 0));
      // The view owns the button, so the handler holds it weakly to avoid a cycle, and a tap after
      // the view is gone does nothing.
      std::weak_ptr<base::Object> weakSelf = weak_from_this();
      editBtn_->addTarget(
          weakSelf,
          [weakSelf](ui::Control&) {
            if (auto self = std::static_pointer_cast<GroupHeadView>(weakSelf.lock())) self->editHeader();
          },
          ui::kControlEventTouchUpInside);
      addSubview(editBtn_);
      break;
    }
    case kDisplayOnly:
      // Turns off touches for the whole head, so neither clicHeadView nor the edit button fires.
      setUserInteractionEnabled(false);
      break;
    default:
      break;
  }
}

// Takes an untyped object: null or anything other than a DMGroup leaves the head as it was.
void GroupHeadView::loadGroupHeadData(const std::shared_ptr<base::Object>& data) {
  if (auto group = std::dynamic_pointer_cast<DMGroup>(data)) loadGroupHeadData(*group);
}

void GroupHeadView::loadGroupHeadData(const DMGroup& group) {
  groupName_->setText(group.name.empty() ? base::format("%@名称", group.getTypeName()) : group.name);
  // The manager may be null. The id is then empty and the creator line shows its caption without a
  // name.
  const std::string managerId = group.manager ? group.manager->user_id : std::string();
  groupCreaterLB_->setText(base::format("创建者:%@", group.manager ? group.manager->name : std::string()));
  if (!group.schoolName.empty()) schoolLB_->setText(base::format("学校:%@", group.schoolName));

  const std::string logoURL = CampusSingleton::convertNeedPath(group.logo);
  const std::string coverURL = CampusSingleton::convertNeedPath(group.cover);
  ButtonImageLoader::setImageWithURL(*groupAvatar_, logoURL, gfx::Image::named(kDefaultLogo));
  // With manager "7" and user "9" the cover is loaded with the default picture as placeholder and
  // the method ends here. Manager "7" viewed by "7" goes on to the part below, and so does a group
  // without a manager id.
  if (!managerId.empty() && managerId != CampusSingleton::sharedInstance()->currentUserID()) {
    ButtonImageLoader::setImageWithURL(*groupBgImage_, coverURL, gfx::Image::named(kDefaultCover));
    return;
  }
  // The manager's own group: without a cover the plain background and the hint invite a change.
  if (centerDefaultView_) centerDefaultView_->setAlpha(group.cover.empty() ? 1 : 0);
  ButtonImageLoader::setImageWithURL(*groupBgImage_, coverURL, nullptr);
}

// Reports when the finger goes down, not on release, so the start of a drag on the head counts as
// well.
void GroupHeadView::touchesBegan(const ui::TouchSet& touches) {
  ui::View::touchesBegan(touches);
  if (auto delegate = delegate_.lock()) delegate->clicHeadView();
}

void GroupHeadView::editHeader() {
  // The delegate is held weakly, so an edit tap is dropped once its owner is gone.
  if (auto delegate = delegate_.lock()) delegate->editHeadView();
}
