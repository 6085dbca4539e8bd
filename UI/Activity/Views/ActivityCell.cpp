/*
 * Shows one activity in a table row and works out how tall that row must be. build makes the views
 * once, updateWithData fills them and asks for a layout, and layoutSubviews stacks them downwards
 * by their measured text heights. cellHeightForData adds up the height without a cell, using its
 * own copy of the gaps and texts, so a change to the layout must be carried over there. Both take
 * the title's height from titleHeight.
 */
#include "UI/Activity/Views/ActivityCell.h"

#include <algorithm>

#include "Platform/Base/Clock.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(ActivityCell, ui::TableViewCell)

namespace {

constexpr double kActivityCellTop = 10;
constexpr double kActivityCellLeft = 8;
constexpr double kActivityCellRight = 5;
constexpr double kActivityCellAvatar = 45;
constexpr double kActivityCellStateWidth = 125;

gfx::Color activityCellGrey(double level) { return gfx::Color::fromRGB255(level, level, level); }

// The frame starts empty, as layoutSubviews places the labels.
std::shared_ptr<ui::Label> activityCellLabel(const gfx::Font& font, double grey) {
  auto l = ui::Label::create(gfx::Rect());
  l->setBackgroundColor(gfx::Color::clear());
  l->setFont(font);
  l->setTextColor(activityCellGrey(grey));
  return l;
}

std::string activityCellStart(const DMActivity& a) {
  // The start time is in milliseconds and the formatter takes seconds.
  return DateExtends::parseDateWithFormat(a.startTime.doubleValue() / 1000.0, "MM月dd日,EEE HH:mm");
}

std::string activityCellText(const base::Value& v) { return v.isPresent() ? v.stringValue() : std::string(); }

}  // namespace

ActivityCell::ActivityCell() = default;
ActivityCell::ActivityCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}
ActivityCell::~ActivityCell() = default;

void ActivityCell::didInit() {
  ui::TableViewCell::didInit();
  build();
}

void ActivityCell::build() {
  avatarBtn_ = TabrinAvatarButton::create(gfx::Rect());
  avatarBtn_->setBackgroundColor(gfx::Color::clear());
  avatarBtn_->layer().setCornerRadius(2);
  avatarBtn_->layer().setShadowOffset(gfx::Size(2, 2));
  avatarBtn_->layer().setBorderColor(gfx::Color::fromRGB255(133, 133, 133, 133.0 / 255));
  avatarBtn_->layer().setBorderWidth(1);
  avatarBtn_->setImageEdgeInsets(gfx::EdgeInsets{4, 4, 4, 4});
  contentView().addSubview(avatarBtn_);

  // Greys deep enough to read at 4.5:1 on the list's pale ground, the title darkest.
  nameLabel_ = activityCellLabel(gfx::Font::boldSystemFont(13), 110);
  nameLabel_->setTextAlignment(gfx::TextAlignment::Center);
  titleLB_ = activityCellLabel(gfx::Font::systemFont(16), 100);
  titleLB_->setNumberOfLines(0);
  addressTimeLabel_ = activityCellLabel(gfx::Font::systemFont(14), 104);
  // The text carries a line break between address and time, and a long address may wrap, so the
  // label must not be held to one line.
  addressTimeLabel_->setNumberOfLines(0);
  memberCountLB_ = activityCellLabel(gfx::Font::systemFont(13), 110);
  dateLabel_ = activityCellLabel(gfx::Font::systemFont(13), 110);
  dateLabel_->setTextAlignment(gfx::TextAlignment::Right);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{nameLabel_, titleLB_, addressTimeLabel_,
                                                                          memberCountLB_, dateLabel_})
    contentView().addSubview(view);
  // The heart sits on the row itself, above the content.
  loveView_ = ui::ImageView::create(gfx::Image::named("activity_love_blue"));
  addSubview(loveView_);
}

std::string ActivityCell::stateText(const base::Value& status, const base::Value& time, double now) {
  // An absent status or one that reads "0" leaves the label blank. Without this check both would
  // reach the default case and show a time.
  if (!status.isPresent() || status.stringValue() == "0") return "";
  switch (status.intValue()) {
    case 202:
      return "删除失败";
    case 2:
      return "删除中...";
    case 1:
      return "创建中...";
    default:
      // Only the creation time is divided, as now is already in seconds: 1399939200000 against
      // 1399939260 is one minute.
      return DateExtends::prettyDateWithReference(time.doubleValue() / 1000.0, now);
  }
}

double ActivityCell::titleHeight(const std::string& name) {
  // Measured at a fixed 230 points and not at the row's width, so layoutSubviews and
  // cellHeightForData get the same height for a name on any screen. A measure of 17 gives 20 and
  // one of 55 gives 40.
  const double h = TTTabrinStyledTextLabel::getContentViewHeightWithContent(name, kTitleMeasureWidth, 14, 2);
  return std::clamp(h, 20.0, 40.0);
}

void ActivityCell::updateWithData(const std::shared_ptr<DMActivity>& activity) {
  activity_ = activity;
  // Without an activity the views keep what they last showed, and layoutSubviews measures an empty
  // title.
  if (!activity) return;
  const DMActivity& a = *activity;
  avatarBtn_->setUser(UserInfo::userInfoWithUserID(activityCellText(a.owerId), activityCellText(a.owerName),
                                                   activityCellText(a.avatar)));
  nameLabel_->setText(CampusSingleton::displayNameWithUserID(a.owerId, a.owerName));
  titleLB_->setText(activityCellText(a.name));
  memberCountLB_->setText("已报名" + activityCellText(a.userSum) + "人");
  addressTimeLabel_->setText("地址: " + activityCellText(a.address) + "\n时间: " + activityCellStart(a));
  // The relative time is taken against the clock at this moment and stays as it is until the row
  // is updated again.
  dateLabel_->setText(stateText(a.status, a.time, base::Clock::now()));
  // The positions below the title depend on the new texts, so the frames have to be worked out
  // again.
  setNeedsLayout();
}

// y runs down the text column. With a title 20 high and an address text 34 high, the title starts
// at 7, the address at 33 and the count line at 72, ending at 92. cellHeightForData gives 99 for
// the same heights, which leaves 7 below.
void ActivityCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView().bounds().width();
  double x = kActivityCellLeft;
  double y = kActivityCellTop;
  avatarBtn_->setFrame(gfx::Rect(x, y, kActivityCellAvatar, kActivityCellAvatar));
  // Under the avatar, inside the row: the list cuts what starts left of it.
  nameLabel_->setFrame(gfx::Rect(0, y + kActivityCellAvatar, 65, 30));
  x += 50;
  // activity_ is null until the first update, and a layout may come before it.
  const double h1 = titleHeight(activity_ ? activityCellText(activity_->name) : std::string());
  titleLB_->setFrame(gfx::Rect(x + 10, y - 3, w - x - kActivityCellRight, h1));
  y += h1 + 3;
  const double w2 = w - x - kActivityCellRight;
  // Measures the text already in the label, so updateWithData must set it before the layout runs.
  const double h2 = TTTabrinStyledTextLabel::getContentViewHeightWithContent(addressTimeLabel_->text(), w2, 14, 0);
  addressTimeLabel_->setFrame(gfx::Rect(x + 10, y, w2, h2));
  y += h2 + 5;
  // The heart is a child of the row but is placed with the content view's coordinates. It lines up
  // with the count only while the content view starts at the row's origin.
  loveView_->setFrame(gfx::Rect(x + 10, y + 5, 11, 11));
  memberCountLB_->setFrame(gfx::Rect(x + 25, y, 80, 20));
  // Set from the right edge: in a content width of 320 it spans 190 to 315.
  dateLabel_->setFrame(gfx::Rect(w - kActivityCellRight - kActivityCellStateWidth, y, kActivityCellStateWidth, 20));
}

double ActivityCell::cellHeightForData(const std::shared_ptr<DMActivity>& activity, double maxWidth) {
  // 60 is the avatar's 45 with 10 above and 5 below.
  if (!activity) return kMinHeight;
  const DMActivity& a = *activity;
  double height = kActivityCellTop + titleHeight(activityCellText(a.name)) + 5;
  const std::string text = "地址：" + activityCellText(a.address) + "\n时间：" + activityCellStart(a);
  // The margins and avatar take 63 off the width, so 320 leaves 257. layoutSubviews gives the
  // address label the same width, and the two must stay equal or the text may wrap differently
  // from its measure.
  height += TTTabrinStyledTextLabel::getContentViewHeightWithContent(
                text, maxWidth - (kActivityCellLeft + kActivityCellAvatar + 5) - kActivityCellRight, 14, 0) +
            5;
  // Room for the count line, 20 high, and a gap of 5.
  height += 5 + 20;
  return std::max(height, kActivityCellTop + kActivityCellAvatar + 5);
}
