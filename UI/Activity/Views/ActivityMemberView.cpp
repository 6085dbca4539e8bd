/*
 * Keeps the list of chosen friends and rebuilds the whole grid of cells from it whenever it
 * changes. fillMembers and deleteMember are the two places that alter the list, and both end up in
 * setMembers, which discards the old cells, places new ones and adjusts the height. Taps come back
 * through weak references to the view and go on to the delegate, which is also held weakly and is
 * skipped once it is gone.
 */
#include "UI/Activity/Views/ActivityMemberView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(ActivityMemberButton, ui::Button)
BASE_REGISTER_CLASS(ActivityMemberView, ui::View)

ActivityMemberButton::ActivityMemberButton() = default;
ActivityMemberButton::~ActivityMemberButton() = default;

ActivityMemberView::ActivityMemberView() = default;
ActivityMemberView::ActivityMemberView(const gfx::Rect& frame) : ui::View(frame) {}
ActivityMemberView::~ActivityMemberView() = default;

std::shared_ptr<ActivityMemberView> ActivityMemberView::create() {
  // The frame is given at construction because didInit derives the back image's size from the
  // bounds: 290 wide leaves an image of 270.
  return base::make<ActivityMemberView>(gfx::Rect(0, 0, kLoadedWidth, kLoadedHeight));
}

void ActivityMemberView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  backImageView_ = ui::ImageView::create(gfx::Rect(10, 0, bounds().width() - 20, bounds().height()));
  addSubview(backImageView_);
}

void ActivityMemberView::layout() {
  // The cells are children of the back image, so it has to accept interaction for their taps to
  // arrive.
  backImageView_->setUserInteractionEnabled(true);
  if (auto image = gfx::Image::named("activity_backImage")) backImageView_->setImage(image->stretchable(15, 15));
}

void ActivityMemberView::fillMembers(const std::vector<std::shared_ptr<DMFriend>>& members) {
  if (!members.empty()) memberArray_ = members;
  setMembers();
}

void ActivityMemberView::setMembers() {
  // Loops over a copy, since removing a view changes the list of subviews being walked.
  for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(backImageView_->subviews())) sub->removeFromSuperview();
  const double width = backImageView_->frame().width();
  // Four cells leave five equal gaps: at width 270, (270 - 180) / 5 = 18, so the columns start at
  // 18, 81, 144 and 207.
  const double gap = (width - 4 * kCell) / 5;
  double x = gap;
  double y = 5;
  auto advance = [&](std::size_t n) {
    if (n % 4 != 0) {
      x += kCell + gap;
    } else {
      x = gap;
      y += 50;
    }
  };
  // The buttons belong to this view and keep their handlers, so a strong pointer in a handler
  // would form a cycle and keep the view alive. The view must already be owned by a shared_ptr
  // here.
  std::weak_ptr<ActivityMemberView> weakSelf = std::static_pointer_cast<ActivityMemberView>(shared_from_this());
  for (std::size_t i = 0; i < memberArray_.size(); ++i) {
    auto button = base::make<ActivityMemberButton>();
    button->setFrame(gfx::Rect(x, y, kCell, kCell));
    button->memnerInfo = memberArray_[i];
    button->setContentMode(ui::ContentMode::ScaleAspectFill);
    if (auto* picture = button->imageView()) picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    button->setBackgroundImage(gfx::Image::named("setting_photowall_bg"), ui::kControlStateNormal);
    const std::string avatar = memberArray_[i] ? memberArray_[i]->avatar : std::string();
    ButtonImageLoader::setImageWithURL(*button, CampusSingleton::convertNeedPath(avatar),
                                       gfx::Image::named("defaultAvatar"));
    button->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          auto self = weakSelf.lock();
          if (auto* tapped = dynamic_cast<ActivityMemberButton*>(&control); self && tapped) self->deleteMember(*tapped);
        },
        ui::kControlEventTouchUpInside);
    backImageView_->addSubview(button);
    // Takes the number of cells placed so far: after the fourth, x returns to the first column and
    // y goes from 5 to 55. After the loop, x and y are the add cell's place.
    advance(i + 1);
  }
  addButton_ = ui::Button::create(ui::ButtonType::Custom);
  addButton_->setFrame(gfx::Rect(x, y, kCell, kCell));
  addButton_->setContentMode(ui::ContentMode::ScaleAspectFill);
  addButton_->setBackgroundImage(gfx::Image::named("space_add_pic"), ui::kControlStateNormal);
  addButton_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->addMemberAction();
      },
      ui::kControlEventTouchUpInside);
  backImageView_->addSubview(addButton_);

  // Counts the add cell too and rounds up: 7 players make 2 rows, 8 make 3.
  const std::size_t rows = (memberArray_.size() + 1 + 3) / 4;
  if (rows >= 3) {
    // At gap 18, three rows give 18 * 2 + 10 + 45 * 3 = 181 and four give 244. Falling from four
    // rows to three lowers the height again; below three the last height stays.
    const double height = gap * static_cast<double>(rows - 1) + 10 + kCell * static_cast<double>(rows);
    setFrame(gfx::Rect(0, 0, frame().width(), height));
    const gfx::Rect back = backImageView_->frame();
    backImageView_->setFrame(gfx::Rect(back.x(), 0, back.width(), height));
  }
}

void ActivityMemberView::addMemberAction() {
  if (auto d = delegate_.lock()) d->pushAddFriendController();
}

void ActivityMemberView::deleteMember(ActivityMemberButton& button) {
  // Matches by pointer, so if the same friend object is listed twice, the first entry goes,
  // whichever cell was tapped.
  auto it = std::find(memberArray_.begin(), memberArray_.end(), button.memnerInfo);
  if (it != memberArray_.end()) memberArray_.erase(it);
  // Removes all cells, the tapped one included, so button must not be used from here on.
  setMembers();
  if (auto d = delegate_.lock()) d->deleteMember(memberArray_);
}

std::vector<std::string> ActivityMemberView::getMemberArray() const {
  std::vector<std::string> ids;
  // Null entries are skipped, so the result can be shorter than the list.
  for (const auto& m : memberArray_)
    if (m) ids.push_back(m->serverId);
  return ids;
}
