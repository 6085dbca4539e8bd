// The block at the top of the side menu showing who is signed in: avatar, name with a
// real-name badge and a gender mark, the level in a bubble with up to two level icons, the
// level's title and the credit balance. A guest sees "游客" and the default avatar only.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ImageView.h"

class DMCreditsInfo;
namespace ui {
class Button;
class Label;
}

class TopHeaderView : public ui::ImageView {
 public:
  // The name's 14 points shrink down to this before its end is cut.
  static constexpr double kNameMinimumFontSize = 11;

  explicit TopHeaderView(const gfx::Rect& frame);
  ~TopHeaderView() override;
  void didInit() override;

  // The student record as the session holds it (a dictionary).
  void updateWithStudent(const base::Value& student);
  void updateWithCreditInfo(const DMCreditsInfo* info);
  void layoutUserInfoItems();
  static std::shared_ptr<gfx::Image> imageWithLevel(const base::Value& level);

  const std::shared_ptr<ui::Button>& avatarBtn() const { return avatarBtn_; }
  const std::shared_ptr<ui::Button>& levelBtn() const { return levelView_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& levelLabel() const { return levelLabel_; }
  const std::shared_ptr<ui::Label>& levelTitleLabel() const { return levelTitleLabel_; }
  const std::shared_ptr<ui::Label>& creditLabel() const { return creditLabel_; }
  const std::shared_ptr<ui::ImageView>& sexView() const { return sexView_; }
  const std::shared_ptr<ui::ImageView>& realnameVerifiedView() const { return realnameVerifiedView_; }
  const std::shared_ptr<ui::ImageView>& levelIcon1() const { return levelIcon1_; }
  const std::shared_ptr<ui::ImageView>& levelIcon2() const { return levelIcon2_; }

 private:
  std::shared_ptr<ui::Button> avatarBtn_;
  std::shared_ptr<ui::ImageView> realnameVerifiedView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::ImageView> sexView_;
  std::shared_ptr<ui::ImageView> bubbleView_;
  std::shared_ptr<ui::Label> levelLabel_;
  std::shared_ptr<ui::ImageView> levelIcon1_;
  std::shared_ptr<ui::ImageView> levelIcon2_;
  std::shared_ptr<ui::Label> levelTitleLabel_;
  std::shared_ptr<ui::ImageView> creditImageView_;
  std::shared_ptr<ui::Label> creditLabel_;
  std::shared_ptr<ui::Button> levelView_;
};
