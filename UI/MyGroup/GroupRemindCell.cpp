/*
 * Shows one group notice as a list row. textsFor turns the notice type into a plan of wording,
 * picture and arrow; loadMyGroupNoticeData applies that plan to the views made in didInit and asks
 * for a new layout. layoutSubviews then places the views from two pieces of state left by the
 * load: whether the new mark is hidden, and descShown_. didInit therefore has to run before a
 * notice is loaded or the row is laid out. Taps on the picture go to the delegate.
 */
#include "UI/MyGroup/GroupRemindCell.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"

BASE_REGISTER_CLASS(GroupRemindCell, MsgContentCell)

namespace {

constexpr const char* kRemindCellBackground = "my_group_remind_cell_bg";
constexpr const char* kRemindCellBackgroundFocus = "my_group_remind_cell_bg_focus";

// The frame starts empty because layoutSubviews gives each of these labels its place.
std::shared_ptr<ui::Label> remindCellLabel(double size, const gfx::Color& color) {
  auto label = ui::Label::create(gfx::Rect());
  label->setFont(gfx::Font::systemFont(size));
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

// Reads only the notice and touches no view, so the wording can be worked out without a cell. A
// type without a case returns Texts with its default values.
GroupRemindCell::Texts GroupRemindCell::textsFor(const DMGroupNotice& n) {
  const std::string who = n.displayName();
  const std::string& group = n.groupName;
  Texts t;
  auto message = [&] { return n.message; };
  switch (n.type) {
    case 10: t = {group, base::format("%@已退出%@", who, group), Desc::Hidden, "", Picture::GroupLogo, false}; break;
    case 11: {
      std::string text = n.message;
      // A join request with no text of its own falls back to the "message" entry of the notice's
      // object data.
      if (text.empty()) text = n.objectText("message");
      t = {group, base::format("%@请求加入", who), Desc::Shown, text, Picture::UserAvatar, true};
      break;
    }
    case 12: t = {std::string("通知"), base::format("亲,%@已解散", group), Desc::Hidden, "", Picture::GroupLogo, false}; break;
    case 13: t = {group, base::format("亲,%@(组长)邀请您加入", who), Desc::Shown, message(), Picture::GroupLogo, false}; break;
    case 14: t = {group, base::format("亲,%@(成员)推荐您加入", who), Desc::Shown, message(), Picture::GroupLogo, true}; break;
    case 15: t = {group, base::format("亲,您被%@(组长)请出小组", who), Desc::Hidden, "", Picture::GroupLogo, false}; break;
    case 16:
      t = {std::string("通知:小组改名"), base::format("%@已全新改名为:%@", n.groupOldName, group), Desc::Hidden, "",
           Picture::GroupLogo, false};
      break;
    case 17: t = {group, base::format("组长%@已经同意您加入小组", who), Desc::Hidden, "", Picture::GroupLogo, false}; break;
    case 18: t = {group, std::string("组长拒绝您加入小组"), Desc::Hidden, "", Picture::GroupLogo, false}; break;
    case 19: t = {group, base::format("接受组长%@的邀请", who), Desc::Hidden, "", Picture::UserAvatar, false}; break;
    // Shown with an empty text still reserves the 20 point description line in layoutSubviews; it
    // just has nothing to draw.
    case 20: t = {group, base::format("%@ 加入了您的小组", who), Desc::Shown, "", Picture::GroupLogo, false}; break;
    case 21: t = {group, base::format("亲,你的小组%@已达到人数上限.", group), Desc::Hidden, "", Picture::GroupLogo, false}; break;
    case 22:
      t = {group, base::format("%@ 发布了公告", who), Desc::Shown, n.objectText("announcement"), Picture::GroupLogo, true};
      break;
    case 31: t = {group, base::format("%@ 发布新帖，马上围观下", who), Desc::Shown, "", Picture::GroupLogo, false}; break;
    // No title and Picture::Keep mean the load leaves the name label and the picture untouched.
    case 50: t = {std::nullopt, std::string("MAX"), Desc::Shown, "", Picture::Keep, false}; break;
    default: break;
  }
  return t;
}

// Chosen by type alone, not by whether a description shows: 15 hides its description and gets 90,
// while 20 shows one and gets 65. Unknown types get 90. The same value sets the background's
// height on load.
double GroupRemindCell::rowHeight(int kind) {
  switch (kind) {
    case 10:
    case 12:
    case 17:
    case 18:
    case 20:
    case 31:
      return 65;
    default:
      return 90;
  }
}

std::string GroupRemindCell::pictureURL(const std::string& path) {
  // A blank path stays empty instead of being converted, because the load tests for an empty
  // result to choose its fallback picture.
  return base::isBlank(path) ? std::string() : CampusSingleton::convertNeedPath(path);
}

GroupRemindCell::GroupRemindCell() = default;
GroupRemindCell::GroupRemindCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : MsgContentCell(style, std::move(reuseIdentifier)) {}
GroupRemindCell::~GroupRemindCell() = default;

void GroupRemindCell::didInit() {
  MsgContentCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  ui::View& content = contentView();
  content.setBackgroundColor(gfx::Color::clear());
  // The shared cell's text and status views stay out of this row.
  contentMsgView()->setHidden(true);
  dateLabel()->setHidden(true);

  bgImageView_ = ui::ImageView::create(gfx::Image::named(kRemindCellBackground));
  // The width is fixed here, for example 286 for a content width of 320, and layoutSubviews does
  // not change it. The height of 60 lasts only until a notice is loaded.
  bgImageView_->setFrame(gfx::Rect(0, 0, content.bounds().width() - 34, 60));
  bgImageView_->setUserInteractionEnabled(true);
  frameImage_ = ui::ImageView::create(gfx::Image::named("space_setting_pic_wall_bg"));
  frameImage_->setFrame(gfx::Rect(10, 10, 44, 44));
  avatarView_ = ui::ImageView::create(gfx::Rect(14, 14, 40, 40));
  avatarView_->setUserInteractionEnabled(true);
  avatarButton_ = ui::Button::create();
  avatarButton_->setFrame(gfx::Rect(0, 0, 40, 40));
  // The cell owns the button and the button owns this closure, so a strong pointer to the cell
  // would form a cycle and keep it alive. weak_from_this also needs a shared owner to exist
  // already, which rules out doing this in the constructor.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  avatarButton_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<GroupRemindCell>(weakSelf.lock())) self->actionPressed();
      },
      ui::kControlEventTouchUpInside);
  avatarView_->addSubview(avatarButton_);

  nameLabel_ = remindCellLabel(16, gfx::Color::fromRGB255(120, 99, 65));
  timeLabel_ = remindCellLabel(10, gfx::Color::gray());
  timeLabel_->setTextAlignment(gfx::TextAlignment::Right);
  descLabel_ = remindCellLabel(14, gfx::Color::darkGray());
  contentLabel_ = remindCellLabel(13, gfx::Color::gray());
  arrowImage_ = ui::ImageView::create(gfx::Image::named("pm_arrow"));
  arrowImage_->setFrame(gfx::Rect(265, 34, 13, 16));
  arrowImage_->setUserInteractionEnabled(true);
  newImageView_ = ui::ImageView::create(gfx::Image::named("rear_view_news_tips_image"));

  // The background goes in first so that the other views lie over it. The casts give the braced
  // list a single element type.
  for (const std::shared_ptr<ui::View>& view :
       {std::static_pointer_cast<ui::View>(bgImageView_), std::static_pointer_cast<ui::View>(frameImage_),
        std::static_pointer_cast<ui::View>(avatarView_), std::static_pointer_cast<ui::View>(nameLabel_),
        std::static_pointer_cast<ui::View>(timeLabel_), std::static_pointer_cast<ui::View>(descLabel_),
        std::static_pointer_cast<ui::View>(contentLabel_), std::static_pointer_cast<ui::View>(arrowImage_),
        std::static_pointer_cast<ui::View>(newImageView_)}) {
    content.addSubview(view);
  }
  if (indicator()) {
    indicator()->stopAnimating();
    indicator()->setHidden(true);
  }
  setCanNotBeDeleted(true);
}

void GroupRemindCell::layoutSubviews() {
  MsgContentCell::layoutSubviews();
  // With a content width of 320, w is 304: the name is 161 wide, and the time runs from 224 to
  // 314.
  const double w = contentView().bounds().width() - 16;
  avatarView_->setFrame(gfx::Rect(11, 11, 42, 42));
  avatarButton_->setFrame(gfx::Rect(0, 0, 42, 42));
  nameLabel_->setFrame(gfx::Rect(63, 3, w - 143, 25));
  const bool mark = !newImageView_->isHidden();
  if (mark) newImageView_->setFrame(gfx::Rect(w - 20, 35, 25, 14));
  // The text gives up 25 points when the new mark shows. With w at 304 it is 216 wide and ends at
  // 279, short of the mark at 284; without the mark it is 241 wide.
  contentLabel_->setFrame(gfx::Rect(63, 31, mark ? w - 63 - 25 : w - 63, 20));
  // Starts at 56, which is 31 + 20 + 5, and collapses to height 0 when the description is hidden.
  descLabel_->setFrame(gfx::Rect(63, contentLabel_->frame().maxY() + 5, w - 123, descShown_ ? 20 : 0));
  timeLabel_->setFrame(gfx::Rect(w - 80, 8, 90, 20));
}

void GroupRemindCell::loadMyGroupNoticeData(const base::Value& data) {
  const auto notice = data.objectAs<DMGroupNotice>();
  // Data that holds no notice leaves the row exactly as it was.
  if (!notice) return;
  const DMGroupNotice& n = *notice;
  newImageView_->setHidden(n.read);
  descLabel_->setText("");
  if (auto spinner = indicator()) {
    // Only status 1 spins. The other branch has to stop and hide the spinner, since the cell may
    // have shown a notice with status 1 before.
    if (n.status == 1) {
      gfx::Rect frame = spinner->frame();
      spinner->setFrame(gfx::Rect(250, 38, frame.width(), frame.height()));
      spinner->setHidden(false);
      spinner->startAnimating();
    } else {
      spinner->stopAnimating();
      spinner->setHidden(true);
    }
  }
  // The time is text in milliseconds, so "5000" becomes 5 seconds; a blank one counts as 0.
  const double seconds = base::isBlank(n.time) ? 0 : base::Value(n.time).doubleValue() / 1000;
  timeLabel_->setText(DateExtends::prettyDateWithReference(seconds, base::Clock::now()));

  const Texts t = textsFor(n);
  if (t.title) nameLabel_->setText(*t.title);
  if (t.content) contentLabel_->setText(*t.content);
  // Repeats the set of types that have a case in textsFor, so a new case there must be added here
  // too or its description will not be shown. For other types the text stays cleared.
  const bool listed = (n.type >= 10 && n.type <= 22) || n.type == 31 || n.type == 50;
  if (listed) {
    descShown_ = t.desc == Desc::Shown;
    descLabel_->setHidden(!descShown_);
    descLabel_->setText(t.descText);
  }
  switch (t.picture) {
    case Picture::GroupLogo:
      pictureSource_ = pictureURL(n.logo);
      // The default logo is handed over only when there is no path; with a real URL the
      // placeholder is null.
      ButtonImageLoader::setImageWithURL(*avatarView_, pictureSource_,
                                         pictureSource_.empty() ? gfx::Image::named(kDefaultLogo) : nullptr);
      break;
    case Picture::UserAvatar:
      pictureSource_ = pictureURL(n.avatar);
      ButtonImageLoader::setImageWithURL(*avatarView_, pictureSource_, nullptr);
      // Without a path the picture is cleared explicitly, so an avatar from an earlier notice
      // cannot remain.
      if (pictureSource_.empty()) avatarView_->setImage(nullptr);
      break;
    case Picture::Keep:
      break;
  }
  arrowImage_->setHidden(!t.arrow);
  gfx::Rect bg = bgImageView_->frame();
  bgImageView_->setFrame(gfx::Rect(bg.minX(), bg.minY(), bg.width(), rowHeight(n.type)));
  // The mark and descShown_ may have changed, and the frames that depend on them are worked out
  // only in layoutSubviews.
  setNeedsLayout();
}

void GroupRemindCell::actionPressed() {
  // The delegate receives the cell itself and is optional; without one a tap does nothing.
  if (auto delegate = m_delegate()) delegate->turnToController(*this);
}

void GroupRemindCell::touchesBegan(const ui::TouchSet& touches) {
  if (!bgImageView_->isHidden()) {
    bgImageView_->setImage(gfx::Image::named(kRemindCellBackgroundFocus));
    std::weak_ptr<ui::ImageView> weakBg = bgImageView_;
    // Queued rather than run at once, so the focus picture stays until the current touch handling
    // has returned, giving a brief flash. The weak pointer lets the view go away before the block
    // runs.
    base::DispatchQueue::main()->async([weakBg] {
      if (auto bg = weakBg.lock()) bg->setImage(gfx::Image::named(kRemindCellBackground));
    });
  }
  MsgContentCell::touchesBegan(touches);
}
