// SpaceHeaderView: the block at the top of a personal space page: the space's photos, the
// avatar, the name row (real-name mark, name, alias edit button, sex icon), a row of three
// items (level, credits or star sign, crush count), a mood icon and the signature line, and
// one button in the photo area that records the voice introduction in one's own space and
// praises the owner in another's. The page pushes data into it piece by piece; the header
// sends nothing itself except one's own new avatar (a profile update with the picked file).
//
// The avatar's picture view and the official badge are made once, with the header: later
// updates change the picture and the badge's visibility, so repeated updates stack nothing.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/View.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"

class DMCreditsInfo;
class DMStudent;
class SpaceHeaderViewDelegate;

namespace gfx {
class Image;
}
namespace ui {
class Button;
class ImageView;
class Label;
class TapGestureRecognizer;
class ViewController;
}  // namespace ui

class SpaceHeaderView : public ui::View, public ui::ActionSheetDelegate, public DLCImagePickerDelegate {
 public:
  // Another's space, without a presenting screen.
  explicit SpaceHeaderView(const gfx::Rect& frame);
  // `controller` presents the photo picker of one's own avatar; not retained.
  SpaceHeaderView(const gfx::Rect& frame, bool isMySpace, std::weak_ptr<ui::ViewController> controller);
  ~SpaceHeaderView() override;

  void didInit() override;

  void updateWithStudent(const DMStudent& student);
  // Photo-wall rows, each with its picture under "_photo_wall_sub_uri".
  void updateWithPhotoList(const base::Value& photos);
  // YES uncovers the two side photos, NO lets the main photo span the width.
  void updatePhotoDisplayMode(bool showSidePhotos);
  void updateWithCreditInfo(const DMCreditsInfo& info);
  // "level_icon_<n>"; null for a nil entry.
  static std::shared_ptr<gfx::Image> imageWithLevel(const base::Value& level);
  void updateWithRelationCount(int count);
  void updateWithPraiseFlag(bool praised, int praiseCount);
  void updateWithPraiseCount(int praiseCount);
  void updateWithSignature(const std::string& signature);

  std::weak_ptr<SpaceHeaderViewDelegate> delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<SpaceHeaderViewDelegate> delegate) { delegate_ = std::move(delegate); }

  bool isMySpace() const { return isMySpace_; }
  // True when a tap in the photo area reaches the delegate.
  bool photoAreaAcceptsTaps() const;

  // Parts, for the page and for tests.
  ui::View* photoArea() const { return photoArea_.get(); }
  ui::ImageView* mainBgView() const { return mainBgView_.get(); }
  ui::ImageView* photo1View() const { return photo1View_.get(); }
  ui::ImageView* photo2View() const { return photo2View_.get(); }
  ui::Button* avatarView() const { return avatarView_.get(); }
  ui::ImageView* avatarImageView() const { return avatarImageView_.get(); }
  ui::ImageView* officialBadge() const { return officialBadge_.get(); }
  ui::View* coverView() const { return coverView_.get(); }
  ui::Button* rightBtn() const { return rightBtn_.get(); }
  ui::ImageView* realnameVerifiedView() const { return realnameVerifiedView_.get(); }
  ui::Label* nameLabel() const { return nameLabel_.get(); }
  ui::Button* editBtn() const { return editBtn_.get(); }
  ui::ImageView* sexView() const { return sexView_.get(); }
  ui::Label* levelLabel() const { return levelLabel_.get(); }
  ui::Label* levelNameLabel() const { return levelNameLabel_.get(); }
  ui::ImageView* levelIcon1() const { return levelIcon1_.get(); }
  ui::ImageView* levelIcon2() const { return levelIcon2_.get(); }
  // Null in another's space.
  ui::Label* creditLabel() const { return creditLabel_.get(); }
  // Null in one's own space.
  ui::ImageView* constellationImageView() const { return constellationImageView_.get(); }
  ui::Label* constellationLabel() const { return constellationLabel_.get(); }
  ui::ImageView* relationImageView() const { return relationImageView_.get(); }
  ui::Label* relationLabel() const { return relationLabel_.get(); }
  ui::Button* signatureBtn() const { return signatureBtn_.get(); }
  ui::Label* signatureLabel() const { return signatureLabel_.get(); }

  // Places the visible name-row views from x = 78, 3 pt apart.
  void layoutBasicInfoViews();

  // The avatar action sheet's choices ("拍照", "从相册获取", cancel).
  void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
  // The picker's cropped avatar: sent as a profile update.
  void passSyncFile(const std::string& path, int type, float duration) override;

 private:
  void actonTapPhoto();
  void actionRightButton();
  void actionEditAlias();
  void actionSignature();
  void actionAvatar();
  std::shared_ptr<ui::View> configBottomViewItemAtIndex(int index, const gfx::Rect& frame);
  std::shared_ptr<SpaceHeaderViewDelegate> liveDelegate() const { return delegate_.lock(); }

  bool isMySpace_ = false;
  std::weak_ptr<ui::ViewController> mController_;
  std::weak_ptr<SpaceHeaderViewDelegate> delegate_;
  bool photosShown_ = false;

  std::shared_ptr<ui::View> photoArea_;
  std::shared_ptr<ui::TapGestureRecognizer> photoTap_;
  std::shared_ptr<class ControlsKeepTheirTaps> keepTaps_;
  std::shared_ptr<ui::ImageView> mainBgView_;
  std::shared_ptr<ui::ImageView> photo1View_;
  std::shared_ptr<ui::ImageView> photo2View_;
  std::shared_ptr<ui::Button> avatarView_;
  std::shared_ptr<ui::ImageView> avatarImageView_;
  std::shared_ptr<ui::ImageView> officialBadge_;
  std::shared_ptr<ui::View> coverView_;
  std::shared_ptr<ui::Button> rightBtn_;
  std::shared_ptr<ui::ImageView> realnameVerifiedView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Button> editBtn_;
  std::shared_ptr<ui::ImageView> sexView_;
  std::array<std::shared_ptr<ui::View>, 4> basicInfoViews_;
  std::shared_ptr<ui::Label> levelLabel_;
  std::shared_ptr<ui::Label> levelNameLabel_;
  std::shared_ptr<ui::ImageView> levelIcon1_;
  std::shared_ptr<ui::ImageView> levelIcon2_;
  std::shared_ptr<ui::Label> creditLabel_;
  std::shared_ptr<ui::ImageView> constellationImageView_;
  std::shared_ptr<ui::Label> constellationLabel_;
  std::shared_ptr<ui::ImageView> relationImageView_;
  std::shared_ptr<ui::Label> relationLabel_;
  std::shared_ptr<ui::Button> signatureBtn_;
  std::shared_ptr<ui::Label> signatureLabel_;
};
