// SingerDetailHeader: the base header of a contestant page's table. The photo area (running past
// the table's rounded edges by the photo margin), a strip over the photo's top (the player's own
// gains, or the zone a visitor may open), the declaration rolling over the photo's bottom, then
// the player block with follow, message and vote (visitors) or four operations (the player's own
// page), then the four tab buttons with a pointer under the selected one. Every tap goes to the
// page, its delegate.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"
#include "UI/SingerCompetition/Views/SingerDetailHeaderDelegate.h"

class AnimatedImageView;
class PointerView;
class RollingLabel;
class SingerInfoView;
class TabrinImagedLabel;
class TabrinLabel;
namespace ui {
class Button;
class ImageView;
class TableView;
}  // namespace ui

class SingerDetailHeader : public ui::View, public TelecomUserDetailHeaderProtocol {
  BASE_DECLARE_CLASS(SingerDetailHeader)

 public:
  static constexpr double kPhotoRatio = 1.2;
  static constexpr double kStripHeight = 21;
  static constexpr double kOperationRowHeight = 47;
  static constexpr double kTabRowHeight = 20;

  SingerDetailHeader();
  ~SingerDetailHeader() override;

  // Builds the whole header at the width of the table's bounds; asks the delegate isMyself()
  // and shouldShowRegion() once, here.
  void initWithTableView(ui::TableView& tableView, double photoOutMargin, bool editMode,
                         std::weak_ptr<SingerDetailHeaderDelegate> delegate);

  // TelecomUserDetailHeaderProtocol
  void updateWithTelecomUser(const DMTelecomUser& user) override;
  void updateWithImage(const std::shared_ptr<gfx::Image>& image, bool isVideo) override;
  void updateWithWorkCount(int count) override { (void)count; }
  int currentTabIndex() const override;

  std::shared_ptr<ui::Button> makeButtonWithTitle(const std::string& title, const std::string& imageName,
                                                  void (SingerDetailHeaderDelegate::*action)());
  void actionSwitch(ui::Button& button);

  std::shared_ptr<SingerDetailHeaderDelegate> delegate() const { return delegate_.lock(); }
  AnimatedImageView* photoView() const { return photoView_.get(); }
  SingerInfoView* singerInfoView() const { return singerInfoView_.get(); }
  RollingLabel* signatureLabel() const { return signatureLabel_.get(); }
  PointerView* pointerView() const { return pointerView_.get(); }
  ui::Button* helpVoteBtn() const { return helpVoteBtn_.get(); }
  TabrinLabel* areaLabel() const { return areaLabel_.get(); }
  TabrinLabel* myRealTimeLabel() const { return myRealTimeLabel_.get(); }
  TabrinImagedLabel* watchCountLabel() const { return watchCountLabel_.get(); }
  TabrinImagedLabel* voteCountLabel() const { return voteCountLabel_.get(); }
  ui::Button* editSignatureBtn() const { return editSignatureBtn_.get(); }
  ui::Button* tabButton(int index) const;
  ui::Button* selectedButton() const { return selectedButton_; }
  // The operation row of the player's own page, left to right.
  const std::vector<std::shared_ptr<ui::Button>>& operationButtons() const { return operationButtons_; }

 private:
  std::weak_ptr<SingerDetailHeaderDelegate> delegate_;
  bool isMyself_ = false;
  std::shared_ptr<AnimatedImageView> photoView_;
  std::shared_ptr<ui::ImageView> shadowView_;
  std::shared_ptr<SingerInfoView> singerInfoView_;
  std::shared_ptr<RollingLabel> signatureLabel_;
  std::shared_ptr<PointerView> pointerView_;
  std::shared_ptr<ui::Button> helpVoteBtn_;
  std::shared_ptr<TabrinLabel> areaLabel_;
  std::shared_ptr<TabrinLabel> myRealTimeLabel_;
  std::shared_ptr<TabrinImagedLabel> watchCountLabel_;
  std::shared_ptr<TabrinImagedLabel> voteCountLabel_;
  std::shared_ptr<ui::Button> editSignatureBtn_;
  std::vector<std::shared_ptr<ui::Button>> operationButtons_;
  std::vector<std::shared_ptr<ui::Button>> tabButtons_;
  ui::Button* selectedButton_ = nullptr;
};
