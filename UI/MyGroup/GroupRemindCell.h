// GroupRemindCell: one row of the group notice list. It shows the notice's picture (the group's
// logo, or the acting user's avatar for a join request and an accepted invitation), a title
// line, the time, a content line worded by the notice kind, a description line for the kinds
// that carry a text, the new-notice mark while unread, the busy indicator while an answer is on
// its way, and an arrow for the kinds that open an alert or a list. It carries no answer
// buttons; a tap on the picture goes to the delegate, which decides what opens.
//
//   kind  title          content                          description   picture   height
//   10    group          "%@已退出%@" (who, group)          hidden        logo      65
//   11    group          "%@请求加入"                        the message   avatar    90  arrow
//   12    "通知"          "亲,%@已解散" (group)               hidden        logo      65
//   13    group          "亲,%@(组长)邀请您加入"              the message   logo      90
//   14    group          "亲,%@(成员)推荐您加入"              the message   logo      90  arrow
//   15    group          "亲,您被%@(组长)请出小组"            hidden        logo      90
//   16    "通知:小组改名"  "%@已全新改名为:%@" (old, new)      hidden        logo      90
//   17    group          "组长%@已经同意您加入小组"            hidden        logo      65
//   18    group          "组长拒绝您加入小组"                  hidden        logo      65
//   19    group          "接受组长%@的邀请"                   hidden        avatar    90
//   20    group          "%@ 加入了您的小组"                  empty         logo      65
//   21    group          "亲,你的小组%@已达到人数上限." (group) hidden        logo      90
//   22    group          "%@ 发布了公告"                      announcement  logo      90  arrow
//   31    group          "%@ 发布新帖，马上围观下"             empty         logo      65
//   50    (kept)         "MAX"                              empty         (kept)    90
// Other kinds set only the common parts (mark, indicator, time, arrow hidden, height 90).
// Pictures go through CampusSingleton::convertNeedPath; a missing logo shows
// "default_group_Logo", a missing avatar no picture.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class DMGroupNotice;
class GroupRemindCell;

class GroupRemindCellDelegate {
 public:
  virtual ~GroupRemindCellDelegate() = default;
  // The picture of `cell` was tapped.
  virtual void turnToController(GroupRemindCell& cell) = 0;
};

class GroupRemindCell : public MsgContentCell {
  BASE_DECLARE_CLASS(GroupRemindCell)

 public:
  static constexpr const char* kReuseIdentifier = "remindCell";
  static constexpr const char* kDefaultLogo = "default_group_Logo";

  enum class Picture { Keep, GroupLogo, UserAvatar };
  enum class Desc { Hidden, Shown };
  // What a notice shows, by kind; nullopt texts are left as they were.
  struct Texts {
    std::optional<std::string> title;
    std::optional<std::string> content;
    Desc desc = Desc::Hidden;
    std::string descText;
    Picture picture = Picture::Keep;
    bool arrow = false;
  };
  static Texts textsFor(const DMGroupNotice& notice);
  // The row height of a notice kind (the list uses the same).
  static double rowHeight(int kind);
  // The picture's URL for a stored path ("" for none).
  static std::string pictureURL(const std::string& path);

  GroupRemindCell();
  GroupRemindCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GroupRemindCell() override;
  void didInit() override;

  // Fills the cell from a DMGroupNotice; anything else leaves it as it was.
  void loadMyGroupNoticeData(const base::Value& data);
  void layoutSubviews() override;
  void actionPressed();
  void touchesBegan(const ui::TouchSet& touches) override;

  std::shared_ptr<GroupRemindCellDelegate> m_delegate() const { return delegate_.lock(); }
  void setM_delegate(std::weak_ptr<GroupRemindCellDelegate> delegate) { delegate_ = std::move(delegate); }

  ui::ImageView& bgImageView() const { return *bgImageView_; }
  ui::ImageView& avatarView() const { return *avatarView_; }
  ui::Label& nameLabel() const { return *nameLabel_; }
  ui::Label& timeLabel() const { return *timeLabel_; }
  ui::Label& contentLabel() const { return *contentLabel_; }
  ui::Label& descLabel() const { return *descLabel_; }
  ui::ImageView& arrowImage() const { return *arrowImage_; }
  ui::ImageView& newImageView() const { return *newImageView_; }
  // The URL the picture was last asked from ("" for a built-in or cleared picture).
  const std::string& pictureSource() const { return pictureSource_; }

 private:
  std::shared_ptr<ui::ImageView> bgImageView_;
  std::shared_ptr<ui::ImageView> frameImage_;
  std::shared_ptr<ui::ImageView> avatarView_;
  std::shared_ptr<ui::Button> avatarButton_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> descLabel_;
  std::shared_ptr<ui::Label> contentLabel_;
  std::shared_ptr<ui::ImageView> arrowImage_;
  std::shared_ptr<ui::ImageView> newImageView_;
  std::weak_ptr<GroupRemindCellDelegate> delegate_;
  std::string pictureSource_;
  bool descShown_ = false;
};
