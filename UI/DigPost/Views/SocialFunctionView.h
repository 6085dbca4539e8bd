// The like, comment and share bar under a post or a news item: three equal buttons, each with
// its count on its right half. The bar only draws what it shows: its owner adds the buttons'
// actions and changes their titles ("已喜欢", "已分享"); the counts live only as the texts of
// the three count labels, which the owner reads back when it adds or removes one.
//
// For a width W the buttons are (W - 40) / 3 wide, 30 high, at y 4, 10 apart and 10 in from
// both ends. A new bar shows 0 for every count until its owner sets them, so a page that has
// not yet heard from the server never shows made-up numbers.
//
// The ball-toss form turns the comment button into "抢绣球" without a count.
#pragma once

#include <memory>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class SocialFunctionView : public ui::View {
  BASE_DECLARE_CLASS(SocialFunctionView)

 public:
  static constexpr double kMargin = 10;
  static constexpr double kButtonTop = 4;
  static constexpr double kButtonHeight = 30;
  static constexpr double kFontSize = 14;
  // What the title keeps free on its right for the count.
  static constexpr double kCountInset = 24;

  SocialFunctionView();
  explicit SocialFunctionView(const gfx::Rect& frame);
  ~SocialFunctionView() override;
  static std::shared_ptr<SocialFunctionView> create(const gfx::Rect& frame);
  void didInit() override;

  static double buttonWidthForWidth(double width) { return (width - 4 * kMargin) / 3; }

  void setViewForBoll(bool boll);

  // One count; each asks for a relayout while layoutFlag is on.
  void setcommendationCount(int count);
  void setCommentCount(int count);
  void setShareCount(int count);
  // All three at once, without a relayout.
  void setShareCount(int share, int comment, int commendation);
  // The shown counts; a text that does not begin with a number counts as 0.
  int getCommendationCount() const;
  int getCommentCount() const;
  int getShareCount() const;

  // Layout hooks of the bar family; this bar's frames are fixed at creation.
  virtual void relayout() {}
  virtual void sizeToFitWithSize(const gfx::Size& /*size*/) {}

  ui::Button* loveBtn() const { return loveBtn_.get(); }
  ui::Button* commentBtn() const { return commentBtn_.get(); }
  ui::Button* shareBtn() const { return shareBtn_.get(); }
  void setLoveBtn(std::shared_ptr<ui::Button> button) { loveBtn_ = std::move(button); }
  void setCommentBtn(std::shared_ptr<ui::Button> button) { commentBtn_ = std::move(button); }
  void setShareBtn(std::shared_ptr<ui::Button> button) { shareBtn_ = std::move(button); }
  ui::Label* commendationCountLabel() const { return commendationCountLabel_.get(); }
  ui::Label* commentCountLabel() const { return commentCountLabel_.get(); }
  ui::Label* shareCountLabel() const { return shareCountLabel_.get(); }
  bool layoutFlag() const { return layoutFlag_; }
  void setLayoutFlag(bool on) { layoutFlag_ = on; }

 private:
  std::shared_ptr<ui::Button> makeButton(const gfx::Rect& frame, const char* image,
                                         const gfx::EdgeInsets& caps, const char* title,
                                         std::shared_ptr<ui::Label>* count);
  void countChanged();

  std::shared_ptr<ui::Label> commendationCountLabel_;
  std::shared_ptr<ui::Label> commentCountLabel_;
  std::shared_ptr<ui::Label> shareCountLabel_;
  std::shared_ptr<ui::Button> loveBtn_;
  std::shared_ptr<ui::Button> commentBtn_;
  std::shared_ptr<ui::Button> shareBtn_;
  bool layoutFlag_ = false;
};
