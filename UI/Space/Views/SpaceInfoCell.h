// One post of a personal space's timeline as a card: a head row (date, a one-line note, the
// post's home-page button), the text (at most 5 lines), then by kind of post the attachment
// block, a duel preview or a shared-link box (a ball post puts its badge on the block), and
// the counter strip with the credits the post has earned or an arrow.
//
// Kinds of cell: 0 plain ("SpaceInfoCell"), 1 duel ("PKSpaceInfoCell"), 3 hand-holding
// ("BOLLSpaceCell"); any other type is built as 0. The view tree is built once; every fill
// sets again everything that depends on the post, so a reused card keeps nothing of the last.
//
// cellHeightForData measures with the layout's own rules, from the record alone:
//   20 (head) + text + 5 when there is text + block + 38 (28 strip and the card's 10 inset),
// the block being 105 for a duel (preview 100 + 5), 90 for a shared link, else the attachment
// height + 5 when it is over 0.1. The layout advances by those same measures, so the strip's
// top always falls where the height rule put it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
class View;
}  // namespace ui
class AttentionRateView;
class DMPersonalSpace;
class MaskViewDelegate;
class PKPreview;
class ShareLinkView;
class UICreditsNumberView;
class UserInfo;
class XiuQiuView;

class SpaceInfoCell : public MsgContentCell {
  BASE_DECLARE_CLASS(SpaceInfoCell)

 public:
  static constexpr int kPlain = 0;
  static constexpr int kDuel = 1;
  static constexpr int kHandHolding = 3;
  static constexpr double kHeadHeight = 20;
  static constexpr double kStripHeight = 28;
  static constexpr double kPreviewWidth = 165;
  static constexpr double kPreviewHeight = 100;
  static constexpr double kTextFontSize = 13.5;
  static constexpr int kTextMaxLines = 5;
  // The bus message that deletes a personal-space post (argument: its message id).
  static constexpr int kDeletePersonalPostMessage = 200011;
  // The credits action whose cost pushing a post to the home page spends.
  static constexpr int kPushToHomeCreditsAction = 1000;

  SpaceInfoCell();
  SpaceInfoCell(int spaceCellType, std::string reuseIdentifier);
  ~SpaceInfoCell() override;
  void didInit() override;

  // The reuse identifier of the cell a post of `messageType` is drawn in, and its type.
  static int cellTypeForMessageType(int messageType);
  static const char* reuseIdentifierForCellType(int cellType);

  static gfx::EdgeInsets edgeInsets() { return gfx::EdgeInsets(0, 10, 10, 10); }
  static double cellHeightForData(const std::shared_ptr<DMPersonalSpace>& post, double maxWidth);
  static double thumbSide() { return 328.0 / 3.0; }

  // The caller sets cellWidth to the table width first.
  void updateWithData(const std::shared_ptr<DMPersonalSpace>& post, int credits);
  void updateCredits(int credits);
  // message id -> credits; a post without an entry has 0.
  void updateCreditsWith(const base::Value& creditsByMessageId);
  void refreshToMain(ui::Control& sender);
  void getCreedits(ui::Control& sender);
  void deleteCell() override;
  void setHeadColorWithRow(int row);
  void setHighlighted(bool highlighted, bool animated) override;
  void layoutSubviews() override;

  int cellType() const { return cellType_; }
  void setCellType(int type) { cellType_ = type; }
  const std::shared_ptr<UserInfo>& publiser() const { return publiser_; }
  void setPubliser(std::shared_ptr<UserInfo> user) { publiser_ = std::move(user); }
  std::shared_ptr<MaskViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MaskViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const gfx::Rect& parentViewFrame() const { return parentViewFrame_; }
  void setParentViewFrame(const gfx::Rect& frame) { parentViewFrame_ = frame; }
  const std::shared_ptr<DMPersonalSpace>& post() const { return post_; }

  ui::View& head() const { return *head_; }
  ui::View& upBackGround() const { return *upBackGround_; }
  ui::View& downBackGround() const { return *downBackGround_; }
  ui::Button& refreshButton() const { return *refreshButton_; }
  ui::Label& desLB() const { return *desLB_; }
  AttentionRateView& ccsView() const { return *ccsView_; }
  PKPreview* pkPreview() const { return pkPreview_.get(); }
  UICreditsNumberView& creditsNumberView() const { return *creditsNumberView_; }
  ui::Button& getCredits() const { return *getCredits_; }
  XiuQiuView& bollView() const { return *bollView_; }
  ui::ImageView& arrowView() const { return *arrowView_; }
  ui::ImageView& bgImageView() const { return *bgImageView_; }
  ShareLinkView& shareLinkView() const { return *shareLinkView_; }

 private:
  void fillPreview(const DMPersonalSpace& post, MContent& content);
  void resetHomeButton(const DMPersonalSpace& post);
  void placeCreditsBadge();

  int cellType_ = kPlain;
  std::shared_ptr<ui::View> head_;
  std::shared_ptr<ui::View> upBackGround_;
  std::shared_ptr<ui::View> downBackGround_;
  std::shared_ptr<ui::Button> refreshButton_;
  std::shared_ptr<ui::Label> desLB_;
  std::shared_ptr<AttentionRateView> ccsView_;
  std::shared_ptr<PKPreview> pkPreview_;
  std::shared_ptr<UserInfo> publiser_;
  std::shared_ptr<UICreditsNumberView> creditsNumberView_;
  std::shared_ptr<ui::Button> getCredits_;
  std::shared_ptr<XiuQiuView> bollView_;
  std::shared_ptr<ui::ImageView> arrowView_;
  std::shared_ptr<ui::ImageView> bgImageView_;
  std::shared_ptr<ShareLinkView> shareLinkView_;
  std::weak_ptr<MaskViewDelegate> delegate_;
  gfx::Rect parentViewFrame_;
  std::shared_ptr<DMPersonalSpace> post_;
  bool showsShareLink_ = false;
  bool showsPreview_ = false;
  // The attachment block's height by the class rule the row height uses.
  double attachmentHeight_ = 0;
  bool isMePublish_ = false;
};
