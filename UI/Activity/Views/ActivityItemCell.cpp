/*
 * Builds the row's views in didInit, then refills and repositions them for each activity handed to
 * updateActivityData. That method drops the old picture, sets the texts, runs
 * layoutSubviewsForActivity for the fixed columns and ends with placeCounts, which measures the
 * two count texts and trims the sponsor line to fit beside them. placeCounts reads frames set by
 * the layout step and texts set just before it, so that order has to hold. Positions are fixed
 * points from the row's left edge, not shares of its width.
 */
#include "UI/Activity/Views/ActivityItemCell.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"

BASE_REGISTER_CLASS(ActivityItemCell, ui::TableViewCell)

namespace {

constexpr double kLeft = 5;
constexpr double kTop = 10;
// An x position in the row, not a margin. The text columns and the separator are measured from it
// however wide the row is; only bgView_ follows the content view's width.
constexpr double kRightLimit = 295;
constexpr double kPictureGap = 8;
constexpr double kInnerRight = 4;

gfx::Color grey(double level) { return gfx::Color::fromRGB255(level, level, level); }
gfx::Color countInk() { return gfx::Color::fromRGB255(133, 103, 106); }

std::shared_ptr<ui::Label> label(const gfx::Font& font, const gfx::Color& ink) {
  auto l = ui::Label::create(gfx::Rect());
  l->setBackgroundColor(gfx::Color::clear());
  l->setTextAlignment(gfx::TextAlignment::Left);
  l->setFont(font);
  l->setTextColor(ink);
  return l;
}

std::shared_ptr<ui::ImageView> picture(const char* name) {
  auto view = ui::ImageView::create(gfx::Image::named(name));
  view->setBackgroundColor(gfx::Color::clear());
  return view;
}

// Measures at 9 points, the font both count labels are given in didInit, so the two must change
// together. The result is capped at the given box: a text 80 wide measured against 70 comes back
// as 70.
gfx::Size fitted(const std::string& text, double width, double height) {
  auto probe = ui::Label::create(gfx::Rect());
  probe->setFont(gfx::Font::systemFont(9));
  probe->setText(text);
  const gfx::Size size = probe->sizeThatFits(gfx::Size(width, height));
  return gfx::Size(std::min(size.width, width), std::min(size.height, height));
}

// "yyyy-MM-dd" of a decimal-milliseconds value; absent or not a number is the first day of 1970.
std::string dayOf(const base::Value& millis) {
  // Dividing by 1000.0 turns milliseconds into seconds and keeps the fraction: 86400500 becomes
  // 86400.5.
  return DateExtends::parseDateWithFormat(millis.doubleValue() / 1000.0, "yyyy-MM-dd");
}

}  // namespace

ActivityItemCell::ActivityItemCell() = default;
ActivityItemCell::ActivityItemCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}
ActivityItemCell::~ActivityItemCell() = default;

// The public view accessors dereference pointers that are filled here, so none of them may be used
// before this has run.
void ActivityItemCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(grey(244));
  contentView().setBackgroundColor(grey(244));

  bgView_ = ui::View::create(gfx::Rect());
  bgView_->setBackgroundColor(gfx::Color::clear());
  bgView_->setUserInteractionEnabled(true);
  bgView_->setClipsToBounds(true);
  contentView().addSubview(bgView_);

  logoBtn_ = ui::Button::create(ui::ButtonType::Custom);
  logoBtn_->setBackgroundColor(gfx::Color::lightGray());
  logoBtn_->layer().setCornerRadius(6);
  logoBtn_->setClipsToBounds(true);
  // An activity's picture is cut wide (the create form's theme picture is 2.9:1): in the square
  // it fills the square, cropped at its sides, instead of a strip between bars of the ground.
  logoBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Fill);
  logoBtn_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Fill);
  if (logoBtn_->imageView()) logoBtn_->imageView()->setContentMode(ui::ContentMode::ScaleAspectFill);
  bgView_->addSubview(logoBtn_);

  activityNameL_ = label(gfx::Font::boldSystemFont(14), gfx::Color::black());
  activityTimeL_ = label(gfx::Font::systemFont(10), grey(102));
  activityAddrL_ = label(gfx::Font::systemFont(10), grey(102));
  activitySPonsorL_ = label(gfx::Font::systemFont(10), grey(102));
  signImage_ = picture("activity_item_sign_count_image");
  signCountL_ = label(gfx::Font::systemFont(9), countInk());
  likeImage_ = picture("activity_item_like_count_image");
  likeCountL_ = label(gfx::Font::systemFont(9), countInk());
  lineImage_ = picture("activity_break_line_image");
  // The element type is spelled out because labels and image views are mixed, and no common type
  // could be deduced from the braces. Later views lie above earlier ones, so the counts are drawn
  // over the sponsor label.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           activityNameL_, activityTimeL_, activityAddrL_, activitySPonsorL_, signImage_, signCountL_, likeImage_,
           likeCountL_, lineImage_}) {
    bgView_->addSubview(view);
  }
}

std::string ActivityItemCell::signCountText(const base::Value& userSum) {
  // The number only picks the case; below the limit the value's own text is shown. "999" stays
  // "999", while "1000" becomes "999+".
  const int n = userSum.intValue();
  if (n >= 1000) return "999+";
  if (n != 0) return userSum.stringValue();
  return "0";
}

void ActivityItemCell::updateActivityData(const std::shared_ptr<base::Object>& object) {
  auto activity = std::dynamic_pointer_cast<DMActivity>(object);
  if (!activity) return;

  // A reused row must never show the picture of the activity it showed before.
  logoBtn_->setImage(nullptr, ui::kControlStateNormal);
  // A load still running for the previous activity could otherwise finish later and put its
  // picture into this row.
  ButtonImageLoader::cancelCurrentImageLoad(*logoBtn_);
  // An absent logo and an empty one are treated alike: both get the default picture, which is also
  // the placeholder for a real one.
  const std::string logo = activity->logo.isPresent() ? activity->logo.stringValue() : std::string();
  if (!logo.empty()) {
    ButtonImageLoader::setImageWithURL(*logoBtn_, CampusSingleton::convertNeedPath(logo),
                                       gfx::Image::named(kDefaultLogo));
  } else {
    logoBtn_->setImage(gfx::Image::named(kDefaultLogo), ui::kControlStateNormal);
  }

  activityNameL_->setText(activity->name.isPresent() ? activity->name.stringValue() : std::string());
  activityTimeL_->setText(
      base::format("活动时间: %@ 至 %@", dayOf(activity->startTime), dayOf(activity->endTime)));
  activityAddrL_->setText(activity->address.isPresent()
                              ? base::format("活动地点: %@", activity->address.stringValue())
                              : std::string());
  if (activity->isCommunity()) {
    activitySPonsorL_->setText(base::format(
        "主办方: %@", activity->community_group_name.isPresent() ? activity->community_group_name.stringValue()
                                                                 : std::string()));
  } else {
    // A reused row may still hold the organiser of the activity it showed before.
    activitySPonsorL_->setText("");
  }
  // Must run before placeCounts: it gives the sponsor label its full width back, which the
  // previous activity's counts may have cut, and sets the address frame that the counts hang from.
  layoutSubviewsForActivity();

  signCountL_->setText(base::format("%@人参加", signCountText(activity->userSum)));
  likeCountL_->setText(base::format("+%d", activity->otherInfo["17"].intValue()));
  placeCounts();
}

void ActivityItemCell::layoutSubviewsForActivity() {
  bgView_->setFrame(gfx::Rect(0, 0, contentView().bounds().width(), kHeight));
  logoBtn_->setFrame(gfx::Rect(kLeft, kTop, kHeight - 2 * kTop, kHeight - 2 * kTop));
  // With a height of 80 the picture is 60 square and ends at x 65. The text then starts at 73 and
  // is 295 - (73 + 4) = 218 wide.
  const double textX = logoBtn_->frame().maxX() + kPictureGap;
  const double textWidth = kRightLimit - (textX + kInnerRight);
  // A running top from the top margin, each label sitting a few points above it.
  double top = kTop;
  // The frames overlap slightly to pack four lines into the row: their tops are 6, 29, 45 and 60,
  // and the sponsor label ends at 80, the row's full height.
  activityNameL_->setFrame(gfx::Rect(textX, top - 4, textWidth, 25));
  top += 25;
  activityTimeL_->setFrame(gfx::Rect(textX, top - 6, textWidth, 20));
  top += 20;
  activityAddrL_->setFrame(gfx::Rect(textX, top - 10, textWidth, 20));
  top += 20;
  activitySPonsorL_->setFrame(gfx::Rect(textX, top - 15, textWidth, 20));
  lineImage_->setFrame(gfx::Rect(logoBtn_->frame().maxX() + 3, kHeight - 1, kRightLimit - 3 - (logoBtn_->frame().maxX() + 3), 1));
}

void ActivityItemCell::placeCounts() {
  const gfx::Size s1 = fitted(signCountL_->text(), 70, 10);
  const gfx::Size s2 = fitted(likeCountL_->text(), 50, 10);
  // Works back from the right to find where the group starts. With texts 40 and 15 wide, x0 = 290
  // - (14 + 40 + 10 + 10 + 3 + 15) - 5 = 193; the frames below then run from there to 281.
  const double x0 = 290 - (14 + s1.width + 10 + 10 + 3 + s2.width) - 5;
  const double y = activityAddrL_->frame().maxY() - 1;
  signImage_->setFrame(gfx::Rect(x0, y + 1, 8, 8));
  signCountL_->setFrame(gfx::Rect(signImage_->frame().maxX() + 4, y, s1.width, 10));
  likeImage_->setFrame(gfx::Rect(signCountL_->frame().maxX() + 10, y + 1, 8, 8));
  likeCountL_->setFrame(gfx::Rect(likeImage_->frame().maxX() + 3, y, s2.width, 10));
  // The count group lies over the right end of the sponsor line: the sponsor stops short of it
  // (its tail cut) rather than running under the counts.
  gfx::Rect sponsor = activitySPonsorL_->frame();
  // With x0 at 193 and the sponsor starting at 73, its width drops from 218 to 193 - 4 - 73 = 116.
  // At the caps of 70 and 50 for the count texts, x0 is 128 and 51 points remain.
  sponsor.size.width = std::max(0.0, std::min(sponsor.width(), x0 - 4 - sponsor.minX()));
  activitySPonsorL_->setFrame(sponsor);
}
