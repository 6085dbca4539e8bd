/*
 * Builds the member strip once in didInit and fills it again on each loadData. A load picks a
 * one-row or two-row layout from the number of members, resizes the background, swaps in a new
 * container of avatars and then tells the delegate if the background height changed. The strip
 * never resizes its own frame on a load, so the holder has to make room through conigViewWithFrame
 * or in answer to that report. A touch goes to the same weakly held delegate.
 */
#include "UI/MyGroup/Views/GroupMembersPhotoView.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/MyGroup/Views/GroupPropertyView.h"

BASE_REGISTER_CLASS(GroupMembersPhotoView, ui::View)

namespace {

// Slots are 54 apart and avatars 52 wide, which leaves a gap of 2 between neighbours in both
// directions.
constexpr double kMembersAvatarStep = 54;
constexpr double kMembersAvatarSide = 52;

std::shared_ptr<ui::Label> membersTitleLabel(const gfx::Rect& frame, const std::string& text) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setFont(gfx::Font::systemFont(14));
  label->setTextColor(GroupPropertyView::captionColor());
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

GroupMembersPhotoView::GroupMembersPhotoView() : GroupMembersPhotoView(gfx::Rect()) {}
GroupMembersPhotoView::GroupMembersPhotoView(const gfx::Rect& frame) : ui::View(frame) {}
GroupMembersPhotoView::~GroupMembersPhotoView() = default;

void GroupMembersPhotoView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  // Content lower than the strip's frame is cut off, so a second row of avatars stays hidden until
  // the holder has made the frame tall enough.
  setClipsToBounds(true);
  addSubview(membersTitleLabel(gfx::Rect(5, 0, 60, 20), "小组成员"));
  membersCount = membersTitleLabel(gfx::Rect(65, 0, 50, 20), "(1)");
  addSubview(membersCount);
  auto line = ui::ImageView::create(gfx::Rect(100, 10, 186, 2));
  line->setImage(gfx::Image::named("my_group_detail_view_line_image"));
  addSubview(line);

  // The background starts with no height. Unless conigViewWithFrame has set a matching height
  // first, the first load therefore counts as a change and is reported.
  photoWallBg = ui::ImageView::create(gfx::Rect(0, 22, bounds().width(), 0));
  if (auto ground = gfx::Image::named("my_group_photoWall_Bg")) photoWallBg->setImage(ground->stretchable(90, 20));
  photoWallBg->setUserInteractionEnabled(true);
  addSubview(photoWallBg);

  placeHolder = ui::Label::create(gfx::Rect(10, 29, 300, 20));
  placeHolder->setText("加入半公开小组才有权利查看成员哟……");
  placeHolder->setFont(gfx::Font::systemFont(12));
  placeHolder->setBackgroundColor(gfx::Color::clear());
  // The hint starts out invisible and nothing in this class shows it; a holder does so through the
  // public field.
  placeHolder->setAlpha(0);
  photoWallBg->addSubview(placeHolder);
}

void GroupMembersPhotoView::conigViewWithFrame(const gfx::Rect& frame) {
  setFrame(frame);
  // The 32 is the 22 above the background plus 10 below it. A frame 108 high gives a background of
  // 76, the one-row height, and 160 gives 128, the two-row height.
  photoWallBg->setFrame(gfx::Rect(0, 22, frame.width(), frame.height() - 32));
}

void GroupMembersPhotoView::loadData(const base::Value& members) {
  const std::size_t count = members.isArray() ? members.count() : 0;
  // The label shows the full count, not the number of avatars: 12 members read "(12)" above ten
  // pictures. A load without members leaves the label as it was.
  if (count > 0) {
    membersCount->setAlpha(1);
    membersCount->setText(base::format("(%d)", static_cast<int>(count)));
  }
  // No members still shows one slot, with the default avatar.
  const int slots = std::max(1, static_cast<int>(std::min<std::size_t>(count, kMaxShown)));
  // Five slots still make one row (area 56, background 76); a sixth brings the two-row sizes (108
  // and 128).
  const bool oneRow = slots <= kPerRow;
  const double area = oneRow ? kOneRowArea : kTwoRowsArea;
  const double background = oneRow ? kOneRowBackground : kTwoRowsBackground;

  const gfx::Rect wall = photoWallBg->frame();
  // Compared before the frame is replaced, and true for a shrinking background as well as a
  // growing one.
  const bool grew = wall.height() != background;
  photoWallBg->setFrame(gfx::Rect(wall.minX(), wall.minY(), wall.width(), background));

  // The previous container is found by its tag and goes with its avatars. The tag must stay unique
  // below this view, since avatars() looks the container up the same way.
  if (ui::View* old = viewWithTag(kAvatarsTag)) old->removeFromSuperview();
  // The members may come before the block has its frame: the row keeps its 8-point inset and
  // takes the width the block gets later (a negative width would move it left of the block).
  auto container = base::make<ui::View>(gfx::Rect(8, 36, std::max(0.0, bounds().width() - 16), area));
  container->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  container->setBackgroundColor(gfx::Color::clear());
  container->setUserInteractionEnabled(true);
  container->setTag(kAvatarsTag);
  addSubview(container);

  const auto placeholder = gfx::Image::named("defaultAvatar");
  for (int i = 0; i < slots; ++i) {
    // Index 7 falls in column 2 of row 1, so its avatar sits at x 109, y 54.
    auto avatar = ui::ImageView::create(gfx::Rect(kMembersAvatarStep * (i % kPerRow) + 1,
                                                  kMembersAvatarStep * (i / kPerRow), kMembersAvatarSide,
                                                  kMembersAvatarSide));
    avatar->setBackgroundColor(gfx::Color::fromWhite(0.5));
    avatar->setUserInteractionEnabled(true);
    // With no members the loop still runs once, so the index is checked before the array is read.
    const std::string path =
        static_cast<std::size_t>(i) < count ? members[i]["_group_members_avatar"].stringValue() : std::string();
    avatar->setImage(placeholder);
    if (!path.empty()) ButtonImageLoader::setImageWithURL(*avatar, CampusSingleton::convertNeedPath(path), placeholder);
    container->addSubview(avatar);
  }
  // Reported last, so a delegate that looks at the strip finds the new background and avatars in
  // place.
  if (grew) {
    if (auto d = delegate()) d->membersPhotoViewHeightChanged(*this, background);
  }
}

void GroupMembersPhotoView::touchesBegan(const ui::TouchSet& touches) {
  ui::View::touchesBegan(touches);
  if (auto d = delegate()) d->viewMemberList(base::Value());
}
