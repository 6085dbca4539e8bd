#include "UI/MasterDisciple/Views/GrabPersonCell.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/CircularProgressView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/MasterDisciple/Models/DMTaskUserInfo.h"
#include "UI/MasterDisciple/Models/MasterTaskProgress.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GrabPersonCell, RoundRectCell)

namespace {

// Left block: the avatar on its ring, the name with the sex mark, the latest message under it.
constexpr double kAvatarBgX = 6, kAvatarBgY = 9, kAvatarBgSide = 48;
constexpr double kAvatarX = 8, kAvatarY = 11, kAvatarSide = 44;
constexpr double kNameX = 62, kNameY = 8, kNameMaxWidth = 110, kNameHeight = 25, kNameExtra = 20;
constexpr double kSexWidth = 16, kSexHeight = 12, kSexGap = 2;
constexpr double kMessageY = kNameY + kNameHeight, kMessageHeight = 26;
constexpr double kMessageWidthWide = 230, kMessageWidthNarrow = 170;
// Right block, measured from the content's right edge.
constexpr double kTimeFromRight = 86, kTimeY = 12, kTimeWidth = 50, kTimeHeight = 15;
constexpr double kFinishWidth = 42;
constexpr double kAddFromRight = 82, kAddGap = 6, kAddWidth = 45, kAddHeight = 19;
constexpr double kRingFromRight = 89, kRingY = 8, kRingSide = 51, kRingLine = 8;

const char* const kAddFriendImage = "grab_disciple_zhengTu_add_friend";
const char* const kAddFriendFocusImage = "grab_disciple_zhengTu_add_friend_focus";
const char* const kIsFriendImage = "grab_disciple_zhengTu_is_friend";

gfx::Color grey(int v) { return gfx::Color::fromRGB255(v, v, v); }

std::shared_ptr<ui::Label> plainLabel(double size, const gfx::Color& color) {
  auto label = ui::Label::create();
  label->setFont(gfx::Font::systemFont(size));
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

GrabPersonCell::GrabPersonCell() = default;
GrabPersonCell::GrabPersonCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : RoundRectCell(style, std::move(reuseIdentifier)) {}
GrabPersonCell::~GrabPersonCell() = default;

void GrabPersonCell::didInit() {
  RoundRectCell::didInit();
  buildViews();
}

void GrabPersonCell::buildViews() {
  ui::View& content = contentView();

  avatarBackground_ = ui::ImageView::create(gfx::Rect(kAvatarBgX, kAvatarBgY, kAvatarBgSide, kAvatarBgSide));
  avatarBackground_->setImage(gfx::Image::named("grab_disciple_zhengTu_avatar_bg"));
  content.addSubview(avatarBackground_);
  avatarButton_ = TabrinAvatarButton::create(gfx::Rect(kAvatarX, kAvatarY, kAvatarSide, kAvatarSide));
  content.addSubview(avatarButton_);
  avatarButton_->custominit();

  nameLabel_ = TabrinNameLabel::create(gfx::Rect(kNameX, kNameY, kNameMaxWidth, kNameHeight));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  if (auto* text = nameLabel_->textLabel()) {
    text->setFont(gfx::Font::systemFont(14));
    text->setTextColor(grey(50));
    text->setBackgroundColor(gfx::Color::clear());
  }
  content.addSubview(nameLabel_);

  sexImageView_ = ui::ImageView::create(gfx::Rect(kNameX + kNameMaxWidth + kSexGap,
                                                  kNameY + (kNameHeight - kSexHeight) / 2, kSexWidth, kSexHeight));
  content.addSubview(sexImageView_);

  latestMessageLabel_ = plainLabel(12, grey(197));
  latestMessageLabel_->setFrame(gfx::Rect(kNameX, kMessageY, kMessageWidthNarrow, kMessageHeight));
  content.addSubview(latestMessageLabel_);

  timeLabel_ = plainLabel(10, grey(161));
  content.addSubview(timeLabel_);
  finishLabel_ = plainLabel(10, grey(161));
  finishLabel_->setText(kFinishCaption);
  content.addSubview(finishLabel_);

  addFriendBtn_ = ui::Button::create(ui::ButtonType::Custom);
  addFriendBtn_->setBackgroundImage(gfx::Image::named(kAddFriendImage), ui::kControlStateNormal);
  addFriendBtn_->setBackgroundImage(gfx::Image::named(kAddFriendFocusImage), ui::kControlStateHighlighted);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  addFriendBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<GrabPersonCell>(weakSelf.lock())) self->actionAddFriend();
      },
      ui::kControlEventTouchUpInside);
  content.addSubview(addFriendBtn_);

  progressView_ = CircularProgressView::create(gfx::Rect(0, kRingY, kRingSide, kRingSide), grey(231),
                                               gfx::Color::fromRGB255(132, 198, 218), kRingLine);
  progressView_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(progressView_);
  percentLabel_ = ui::Label::create(gfx::Rect(0, kRingY, kRingSide, kRingSide));
  percentLabel_->setFont(gfx::Font::boldSystemFont(11.5));
  percentLabel_->setTextColor(gfx::Color::black());
  percentLabel_->setBackgroundColor(gfx::Color::clear());
  percentLabel_->setNumberOfLines(2);
  percentLabel_->setTextAlignment(gfx::TextAlignment::Center);
  content.addSubview(percentLabel_);

  layoutSubviews();
}

std::string GrabPersonCell::timeText(const std::string& millis) {
  // The prefix carries the half of the day, so the digits are those of the 12-hour clock.
  const std::string hour = DateExtends::parseDateWithFormat("HH", millis);
  const std::string clock = DateExtends::parseDateWithFormat("hh:mm", millis);
  if (hour.empty() || clock.empty()) return std::string();
  return base::format(base::Value(hour).intValue() < 12 ? "上午%@" : "下午%@", clock);
}

void GrabPersonCell::updatePersonWithData(const base::Value& data, int index, int currentType) {
  auto task = data.objectAs<DMTaskUserInfo>();
  if (!task) return;
  initStatus();
  currentIndex_ = index;

  progressView_->setHidden(true);
  percentLabel_->setHidden(true);
  addFriendBtn_->setHidden(true);
  finishLabel_->setHidden(true);
  timeLabel_->setHidden(true);

  currTaskUser_ = task;
  auto user = UserInfo::userInfoWithUserID(task->obj_id, task->name, task->avatar);
  nameLabel_->setUser(user);
  avatarButton_->setUser(user);
  if (auto* online = avatarButton_->onlineView()) online->setHidden(true);

  const gfx::Size fitted = nameLabel_->sizeThatFits(gfx::Size(kNameMaxWidth, kNameHeight));
  const double nameWidth = std::min(fitted.width, kNameMaxWidth) + kNameExtra;
  nameLabel_->setFrame(gfx::Rect(kNameX, kNameY, nameWidth, kNameHeight));
  sexImageView_->setFrame(gfx::Rect(kNameX + nameWidth + kSexGap, kNameY + (kNameHeight - kSexHeight) / 2, kSexWidth,
                                    kSexHeight));
  if (task->sex == 1) {
    sexImageView_->setImage(gfx::Image::named("grab_disciple_zhengtu_male"));
  } else if (task->sex == 2) {
    sexImageView_->setImage(gfx::Image::named("grab_disciple_zhengtu_female"));
  }
  progressView_->setProgressColor(task->sex == 1 ? gfx::Color::fromRGB255(130, 198, 230)
                                                 : gfx::Color::fromRGB255(236, 102, 126));

  // A reused row never keeps the time of its previous task.
  timeLabel_->setText(task->time.empty() ? std::string() : timeText(task->time));
  latestMessageLabel_->setText(task->simplePM ? task->simplePM->text : std::string());

  double messageWidth = kMessageWidthNarrow;
  switch (currentType) {
    case kTypeCritical:
      setCanNotBeDeleted(false);
      messageWidth = kMessageWidthWide;
      break;
    case kTypeWorking: {
      setCanNotBeDeleted(false);
      finishLabel_->setText(std::string());
      progressView_->setHidden(false);
      percentLabel_->setHidden(false);
      const double ratio = task->taskProgess ? task->taskProgess->ratio : 0.0;
      progressView_->updateProgressCircle(ratio);
      percentLabel_->setText(base::format(kPercentFormat, ratio * 100));
      break;
    }
    case kTypeCaptured:
      setCanNotBeDeleted(true);
      finishLabel_->setText(kFinishCaption);
      finishLabel_->setTextColor(grey(161));
      finishLabel_->setHidden(false);
      timeLabel_->setHidden(false);
      addFriendBtn_->setHidden(false);
      if (!task->update_time.empty()) timeLabel_->setText(timeText(task->update_time));
      break;
    default:
      break;
  }
  latestMessageLabel_->setFrame(gfx::Rect(kNameX, kMessageY, messageWidth, kMessageHeight));
  if (currentType == kTypeWorking || currentType == kTypeCaptured) applyFriendState();
  // Again now that the row knows whether it may be deleted: a captured row never shows the
  // delete mark, even while its class is in delete mode.
  initStatus();
  setNeedsLayout();
}

void GrabPersonCell::applyFriendState() {
  auto relation = Global::sendMessageSync(kTaskMsgReadFriendOfUser, base::Value(currTaskUser_->obj_id)).objectAs<DMFriend>();
  if (relation && relation->isFriend()) {
    addFriendBtn_->setBackgroundImage(gfx::Image::named(kIsFriendImage), ui::kControlStateNormal);
    addFriendBtn_->setBackgroundImage(nullptr, ui::kControlStateHighlighted);
    addFriendBtn_->setEnabled(false);
  } else {
    addFriendBtn_->setBackgroundImage(gfx::Image::named(kAddFriendImage), ui::kControlStateNormal);
    addFriendBtn_->setBackgroundImage(gfx::Image::named(kAddFriendFocusImage), ui::kControlStateHighlighted);
    addFriendBtn_->setEnabled(true);
  }
}

void GrabPersonCell::actionAddFriend() {
  if (auto d = delegate()) d->turnToControllerForAddFriend(currentIndex_);
}

void GrabPersonCell::deleteCell() {
  if (currTaskUser_ && currTaskUser_->complete == 2) return;
  RoundRectCell::deleteCell();
  if (currTaskUser_ && !currTaskUser_->obj_id.empty()) {
    Global::sendMessage(kTaskMsgDiscipleTaskUserGone, base::Value(currTaskUser_->obj_id));
  }
}

void GrabPersonCell::layoutSubviews() {
  RoundRectCell::layoutSubviews();
  if (!timeLabel_) return;
  const double right = contentView().bounds().width();
  timeLabel_->setFrame(gfx::Rect(right - kTimeFromRight, kTimeY, kTimeWidth, kTimeHeight));
  finishLabel_->setFrame(gfx::Rect(right - kTimeFromRight - kFinishWidth, kTimeY, kFinishWidth, kTimeHeight));
  addFriendBtn_->setFrame(gfx::Rect(right - kAddFromRight, kTimeY + kTimeHeight + kAddGap, kAddWidth, kAddHeight));
  const gfx::Rect ring(right - kRingFromRight, kRingY, kRingSide, kRingSide);
  progressView_->setFrame(ring);
  percentLabel_->setFrame(ring);
}
