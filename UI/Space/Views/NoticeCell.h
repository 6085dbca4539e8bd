// One row of the system reminder list: the sender's avatar and name, a description by notice
// type, the unread mark, the relative time, a separator and the notice's content in the form its
// related object asks for (plain text, message markup, letter paper, a picture or a duel
// preview). Won and lost duels show the current user and a credits badge after the description.
// The row's height comes from the same measures the layout uses, so they always agree.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui
class DMNotice;
class NoticeObject;
class PKPreview;
class TabrinAvatarButton;
class TabrinNameLabel;
class TextView;

class NoticeCellDelegate {
 public:
  virtual ~NoticeCellDelegate() = default;
  virtual void NoticeCellDelete(const std::shared_ptr<DMNotice>& notice) = 0;
};

class NoticeCell : public MsgContentCell {
  BASE_DECLARE_CLASS(NoticeCell)

 public:
  static constexpr const char* kReuseIdentifier = "NoticeCell";
  static constexpr const char* kActivityItemText = "恭喜您获取一个活动道具，可以到自己的道具中查看。";
  static constexpr const char* kLevelUpText = "您可以升级了！";
  static constexpr double kContentTop = 81;
  static constexpr double kPictureSide = 100;
  static constexpr double kTextFontSize = 14;
  static constexpr double kPlainTextMaxHeight = 480;

  // How the content of a notice is drawn.
  enum class ContentForm { Plain, ActivityItem, PiecePicture, Markup, Paper, Picture, Duel };
  enum class Badge { None, Gain, Loss };

  NoticeCell();
  NoticeCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~NoticeCell() override;
  void didInit() override;

  void updateWithNotice(const std::shared_ptr<DMNotice>& notice);
  // Nil when the object has no "owner_pic".
  std::shared_ptr<PKPreview> pkPreviewWithNotice(const DMNotice& notice, bool ended) const;
  static double cellHeightForNotice(const DMNotice& notice, double maxWidth);

  // The description by type; "" for types without one.
  static std::string descriptionFor(const DMNotice& notice, const NoticeObject& object,
                                    const std::string& currentUserId);
  // The duel status of duel types ("" otherwise).
  static std::string duelStatusFor(int type);
  static Badge badgeFor(int type);
  static ContentForm contentFormFor(const DMNotice& notice, const NoticeObject& object);
  // The picture badge of a picture notice ("" for none).
  static std::string pictureBadgeFor(int type, const NoticeObject& object);

  // The address a picture path of a notice loads from: web addresses as they are, any other
  // path under the download host (a server path is never a local file); "" for other schemes.
  static std::string pictureURL(const std::string& path);

  void setMessageView(std::shared_ptr<ui::View> view);
  void deleteCell() override;
  void layoutSubviews() override;

  TabrinAvatarButton& avatarBtn() const { return *avatarBtn_; }
  TabrinNameLabel& nameLabel() const { return *nameLabel_; }
  ui::Label& descLabel() const { return *descLabel_; }
  ui::ImageView& newImageView() const { return *newImageView_; }
  ui::Label& timeLabel() const { return *timeLabel_; }
  ui::View& seperatorView() const { return *seperatorView_; }
  ui::Button& creditBtn() const { return *creditBtn_; }
  const std::shared_ptr<ui::View>& messageView() const { return messageView_; }
  const std::shared_ptr<TextView>& textView() const { return textView_; }
  ContentForm contentForm() const { return form_; }
  const std::string& contentStr() const { return contentStr_; }
  const std::shared_ptr<DMNotice>& nc() const { return nc_; }
  void setDelegate(std::weak_ptr<NoticeCellDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  // The content's height at width `w` for a form (both the row and the layout use it).
  static double contentHeight(const DMNotice& notice, const NoticeObject& object, ContentForm form, double w);
  std::shared_ptr<ui::View> pictureView(const std::string& path, const std::string& badge) const;

  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::Label> descLabel_;
  std::shared_ptr<ui::ImageView> newImageView_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::View> seperatorView_;
  std::shared_ptr<ui::Button> creditBtn_;
  std::shared_ptr<ui::View> messageView_;
  std::shared_ptr<TextView> textView_;
  ContentForm form_ = ContentForm::Plain;
  std::string contentStr_;
  std::shared_ptr<DMNotice> nc_;
  std::weak_ptr<NoticeCellDelegate> delegate_;
};
