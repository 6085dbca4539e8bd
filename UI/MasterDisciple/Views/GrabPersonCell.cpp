/*
 * Draws one conquest task as a table row in one of three looks: critical, working with a progress
 * ring, or captured with a time and an add-friend button. buildViews makes the views once,
 * updatePersonWithData fills them and shows those of the current look, and layoutSubviews places
 * the right block from the content's width. The task and index kept by the last update serve the
 * later taps: a delete uses the task's partner id, and add-friend passes the index to the
 * delegate. Rows are reused, so an update has to undo what an earlier task left behind.
 */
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
constexpr double kTaskRowAvatarBgX = 6, kTaskRowAvatarBgY = 9, kTaskRowAvatarBgSide = 48;
// The avatar sits 2 points inside its ring on every side: 6 + 2 = 8 across, 9 + 2 = 11 down, and
// 48 - 4 = 44 wide.
constexpr double kTaskRowAvatarX = 8, kTaskRowAvatarY = 11, kTaskRowAvatarSide = 44;
constexpr double kTaskRowNameX = 62, kTaskRowNameY = 8, kTaskRowNameMaxWidth = 110, kTaskRowNameHeight = 25, kTaskRowNameExtra = 20;
constexpr double kTaskRowSexWidth = 16, kTaskRowSexHeight = 12, kTaskRowSexGap = 2;
constexpr double kTaskRowMessageY = kTaskRowNameY + kTaskRowNameHeight, kTaskRowMessageHeight = 26;
constexpr double kTaskRowMessageWidthWide = 230, kTaskRowMessageWidthNarrow = 170;
// Right block, measured from the content's right edge.
constexpr double kTaskRowTimeFromRight = 86, kTaskRowTimeY = 12, kTaskRowTimeWidth = 50, kTaskRowTimeHeight = 15;
constexpr double kTaskRowFinishWidth = 42;
constexpr double kTaskRowAddFromRight = 82, kTaskRowAddGap = 6, kTaskRowAddWidth = 45, kTaskRowAddHeight = 19;
constexpr double kTaskRowRingFromRight = 89, kTaskRowRingY = 8, kTaskRowRingSide = 51, kTaskRowRingLine = 8;

const char* const kTaskRowAddFriendImage = "grab_disciple_zhengTu_add_friend";
const char* const kTaskRowAddFriendFocusImage = "grab_disciple_zhengTu_add_friend_focus";
const char* const kTaskRowIsFriendImage = "grab_disciple_zhengTu_is_friend";

gfx::Color taskRowGrey(int v) { return gfx::Color::fromRGB255(v, v, v); }

// The label comes without a frame; buildViews or layoutSubviews has to give it one.
std::shared_ptr<ui::Label> taskRowLabel(double size, const gfx::Color& color) {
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

// buildViews needs weak_from_this, which yields an empty pointer inside a constructor, so the
// views are made here, after the base class's own set-up.
void GrabPersonCell::didInit() {
  RoundRectCell::didInit();
  buildViews();
}

void GrabPersonCell::buildViews() {
  ui::View& content = contentView();

  // Later subviews are drawn over earlier ones, so the background goes in before the avatar, just
  // as the progress ring further down goes in before its percent label.
  avatarBackground_ = ui::ImageView::create(gfx::Rect(kTaskRowAvatarBgX, kTaskRowAvatarBgY, kTaskRowAvatarBgSide, kTaskRowAvatarBgSide));
  avatarBackground_->setImage(gfx::Image::named("grab_disciple_zhengTu_avatar_bg"));
  content.addSubview(avatarBackground_);
  avatarButton_ = TabrinAvatarButton::create(gfx::Rect(kTaskRowAvatarX, kTaskRowAvatarY, kTaskRowAvatarSide, kTaskRowAvatarSide));
  content.addSubview(avatarButton_);
  avatarButton_->custominit();

  nameLabel_ = TabrinNameLabel::create(gfx::Rect(kTaskRowNameX, kTaskRowNameY, kTaskRowNameMaxWidth, kTaskRowNameHeight));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  if (auto* text = nameLabel_->textLabel()) {
    text->setFont(gfx::Font::systemFont(14));
    text->setTextColor(taskRowGrey(50));
    text->setBackgroundColor(gfx::Color::clear());
  }
  content.addSubview(nameLabel_);

  sexImageView_ = ui::ImageView::create(gfx::Rect(kTaskRowNameX + kTaskRowNameMaxWidth + kTaskRowSexGap,
                                                  kTaskRowNameY + (kTaskRowNameHeight - kTaskRowSexHeight) / 2, kTaskRowSexWidth, kTaskRowSexHeight));
  content.addSubview(sexImageView_);

  latestMessageLabel_ = taskRowLabel(12, taskRowGrey(102));
  latestMessageLabel_->setFrame(gfx::Rect(kTaskRowNameX, kTaskRowMessageY, kTaskRowMessageWidthNarrow, kTaskRowMessageHeight));
  content.addSubview(latestMessageLabel_);

  timeLabel_ = taskRowLabel(10, taskRowGrey(102));
  content.addSubview(timeLabel_);
  finishLabel_ = taskRowLabel(10, taskRowGrey(102));
  finishLabel_->setText(kFinishCaption);
  content.addSubview(finishLabel_);

  addFriendBtn_ = ui::Button::create(ui::ButtonType::Custom);
  addFriendBtn_->setBackgroundImage(gfx::Image::named(kTaskRowAddFriendImage), ui::kControlStateNormal);
  addFriendBtn_->setBackgroundImage(gfx::Image::named(kTaskRowAddFriendFocusImage), ui::kControlStateHighlighted);
  // The cell owns the button and the button owns this handler, so a strong pointer here would be a
  // cycle that keeps the cell alive. A tap that arrives after the cell is gone fails the lock and
  // does nothing.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  addFriendBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<GrabPersonCell>(weakSelf.lock())) self->actionAddFriend();
      },
      ui::kControlEventTouchUpInside);
  content.addSubview(addFriendBtn_);

  progressView_ = CircularProgressView::create(gfx::Rect(0, kTaskRowRingY, kTaskRowRingSide, kTaskRowRingSide), taskRowGrey(231),
                                               gfx::Color::fromRGB255(132, 198, 218), kTaskRowRingLine);
  progressView_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(progressView_);
  percentLabel_ = ui::Label::create(gfx::Rect(0, kTaskRowRingY, kTaskRowRingSide, kTaskRowRingSide));
  percentLabel_->setFont(gfx::Font::boldSystemFont(11.5));
  percentLabel_->setTextColor(gfx::Color::black());
  percentLabel_->setBackgroundColor(gfx::Color::clear());
  percentLabel_->setNumberOfLines(2);
  percentLabel_->setTextAlignment(gfx::TextAlignment::Center);
  content.addSubview(percentLabel_);

  // The time, the caption and the button have no frame yet, and the ring and its label stand at x
  // 0, so the right block is placed once here.
  layoutSubviews();
}

// The stored time is formatted twice: 15:30 gives the hour "15", which picks the afternoon prefix,
// and the clock "03:30", so the text is "下午03:30". If either part comes back empty the whole text
// is empty, so a prefix never stands alone.
std::string GrabPersonCell::timeText(const std::string& millis) {
  // The prefix carries the half of the day, so the digits are those of the 12-hour clock.
  const std::string hour = DateExtends::parseDateWithFormat("HH", millis);
  const std::string clock = DateExtends::parseDateWithFormat("hh:mm", millis);
  if (hour.empty() || clock.empty()) return std::string();
  return base::format(base::Value(hour).intValue() < 12 ? "上午%@" : "下午%@", clock);
}

void GrabPersonCell::updatePersonWithData(const base::Value& data, int index, int currentType) {
  auto task = data.objectAs<DMTaskUserInfo>();
  // Data that holds no DMTaskUserInfo leaves the row exactly as it was, including its task and
  // index.
  if (!task) return;
  initStatus();
  currentIndex_ = index;

  // Everything that belongs to only some looks is hidden first, so each case below just shows its
  // own views. Without this, a working row reused for a captured task would keep its ring.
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

  const gfx::Size fitted = nameLabel_->sizeThatFits(gfx::Size(kTaskRowNameMaxWidth, kTaskRowNameHeight));
  // The extra width is added after the cap: a name measured at 150 is cut to 110 and becomes 130
  // wide, which puts the sex mark at 62 + 130 + 2 = 194.
  const double nameWidth = std::min(fitted.width, kTaskRowNameMaxWidth) + kTaskRowNameExtra;
  nameLabel_->setFrame(gfx::Rect(kTaskRowNameX, kTaskRowNameY, nameWidth, kTaskRowNameHeight));
  sexImageView_->setFrame(gfx::Rect(kTaskRowNameX + nameWidth + kTaskRowSexGap, kTaskRowNameY + (kTaskRowNameHeight - kTaskRowSexHeight) / 2, kTaskRowSexWidth,
                                    kTaskRowSexHeight));
  if (task->sex == 1) {
    sexImageView_->setImage(gfx::Image::named("grab_disciple_zhengtu_male"));
  } else if (task->sex == 2) {
    sexImageView_->setImage(gfx::Image::named("grab_disciple_zhengtu_female"));
  }
  progressView_->setProgressColor(task->sex == 1 ? gfx::Color::fromRGB255(130, 198, 230)
                                                 : gfx::Color::fromRGB255(236, 102, 126));

  // A reused row never keeps the time of its previous task.
  timeLabel_->setText(task->time.empty() ? std::string() : timeText(task->time));
  // The row conversion does not fill simplePM, so a task whose message has not been attached shows
  // an empty line.
  latestMessageLabel_->setText(task->simplePM ? task->simplePM->text : std::string());

  double messageWidth = kTaskRowMessageWidthNarrow;
  switch (currentType) {
    case kTypeCritical:
      setCanNotBeDeleted(false);
      // A critical row shows nothing on the right, so its message may run to 62 + 230 = 292, where
      // the other looks stop at 232.
      messageWidth = kTaskRowMessageWidthWide;
      break;
    case kTypeWorking: {
      setCanNotBeDeleted(false);
      finishLabel_->setText(std::string());
      progressView_->setHidden(false);
      percentLabel_->setHidden(false);
      // The ring takes the ratio as it is and the label takes it times 100, so 0.75 is written as
      // 75. A task without a progress object counts as 0.
      const double ratio = task->taskProgess ? task->taskProgess->ratio : 0.0;
      progressView_->updateProgressCircle(ratio);
      percentLabel_->setText(base::format(kPercentFormat, ratio * 100));
      break;
    }
    case kTypeCaptured:
      setCanNotBeDeleted(true);
      finishLabel_->setText(kFinishCaption);
      finishLabel_->setTextColor(taskRowGrey(102));
      finishLabel_->setHidden(false);
      timeLabel_->setHidden(false);
      addFriendBtn_->setHidden(false);
      // The update time replaces the text set from `time` above; that text remains as the fallback
      // when update_time is empty.
      if (!task->update_time.empty()) timeLabel_->setText(timeText(task->update_time));
      break;
    default:
      break;
  }
  latestMessageLabel_->setFrame(gfx::Rect(kTaskRowNameX, kTaskRowMessageY, messageWidth, kTaskRowMessageHeight));
  // A critical row skips this lookup, which is a synchronous message on each update. In a working
  // row the button's state is set although the button stays hidden.
  if (currentType == kTypeWorking || currentType == kTypeCaptured) applyFriendState();
  // Again now that the row knows whether it may be deleted: a captured row never shows the
  // delete mark, even while its class is in delete mode.
  initStatus();
  setNeedsLayout();
}

// currTaskUser_ must be set before this is called, as its partner id is the question asked. An
// answer that is no DMFriend counts as not a friend.
void GrabPersonCell::applyFriendState() {
  auto relation = Global::sendMessageSync(kTaskMsgReadFriendOfUser, base::Value(currTaskUser_->obj_id)).objectAs<DMFriend>();
  if (relation && relation->isFriend()) {
    addFriendBtn_->setBackgroundImage(gfx::Image::named(kTaskRowIsFriendImage), ui::kControlStateNormal);
    // With its highlight image removed and the button disabled, a partner who is already a friend
    // cannot be asked again. The other branch sets all three back, because a reused row may come
    // from a friend.
    addFriendBtn_->setBackgroundImage(nullptr, ui::kControlStateHighlighted);
    addFriendBtn_->setEnabled(false);
  } else {
    addFriendBtn_->setBackgroundImage(gfx::Image::named(kTaskRowAddFriendImage), ui::kControlStateNormal);
    addFriendBtn_->setBackgroundImage(gfx::Image::named(kTaskRowAddFriendFocusImage), ui::kControlStateHighlighted);
    addFriendBtn_->setEnabled(true);
  }
}

// The index is the one given to the last updatePersonWithData; without a delegate the tap does
// nothing.
void GrabPersonCell::actionAddFriend() {
  if (auto d = delegate()) d->turnToControllerForAddFriend(currentIndex_);
}

void GrabPersonCell::deleteCell() {
  // A task in completion state 2 is kept even if a delete is triggered: neither the base class nor
  // the store is told.
  if (currTaskUser_ && currTaskUser_->complete == 2) return;
  RoundRectCell::deleteCell();
  // The message names the task by its partner's id and is answered by the delete entry in
  // localWork. With no id there is no task to name, so only the base class's part runs.
  if (currTaskUser_ && !currTaskUser_->obj_id.empty()) {
    Global::sendMessage(kTaskMsgDiscipleTaskUserGone, base::Value(currTaskUser_->obj_id));
  }
}

void GrabPersonCell::layoutSubviews() {
  RoundRectCell::layoutSubviews();
  // A layout pass that comes before buildViews has made the views has nothing to place and ends
  // after the base class's part.
  if (!timeLabel_) return;
  const double right = contentView().bounds().width();
  timeLabel_->setFrame(gfx::Rect(right - kTaskRowTimeFromRight, kTaskRowTimeY, kTaskRowTimeWidth, kTaskRowTimeHeight));
  // The caption ends where the time begins: in a content 300 wide the time starts at 214 and the
  // caption at 214 - 42 = 172.
  finishLabel_->setFrame(gfx::Rect(right - kTaskRowTimeFromRight - kTaskRowFinishWidth, kTaskRowTimeY, kTaskRowFinishWidth, kTaskRowTimeHeight));
  // The button's top is 12 + 15 + 6 = 33, level with the message line on the left.
  addFriendBtn_->setFrame(gfx::Rect(right - kTaskRowAddFromRight, kTaskRowTimeY + kTaskRowTimeHeight + kTaskRowAddGap, kTaskRowAddWidth, kTaskRowAddHeight));
  // Ring and percent label share one frame, which centres the text in the ring. At a width of 300
  // it spans 211 to 262, over the place of the time and the button, so the two groups must not be
  // shown together.
  const gfx::Rect ring(right - kTaskRowRingFromRight, kTaskRowRingY, kTaskRowRingSide, kTaskRowRingSide);
  progressView_->setFrame(ring);
  percentLabel_->setFrame(ring);
}
