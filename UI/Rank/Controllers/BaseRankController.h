// What the two weekly popularity boards share: the page (a scroll view holding the header of
// the first three places and, under it, the photo wall), the header's fill from the ranking,
// the photo wall's fill from a wall reply, and the button that lists the whole week.
//
// The header moves with the ranking's size: with no entry it hides and the wall goes to the
// top; each of the three places shown pushes the wall down (to 125, 224, 303). The wall keeps
// the users of slots a shorter reply does not reach.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace ui
class DMRank;
class TabrinAvatarButton;
class TabrinNameLabel;
class UserInfo;

class BaseRankController : public BaseTabrinController, public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(BaseRankController)

 public:
  static constexpr int kPhotoWallLimit = 12;
  static constexpr double kTopWidth = 285;
  static constexpr double kTopHeight = 400;
  static constexpr const char* kPraiseFormat = "赞 %@";
  static constexpr const char* kSchoolMateFormat = "已有%@位校友";
  static constexpr const char* kNoMorePhotos = "已没有新数据";
  static constexpr const char* kRankButtonTitle = "查看排名";

  BaseRankController();
  ~BaseRankController() override;

  // Registers with the bus and loads the photo wall.
  void didInit() override;
  void viewDidLoad() override;
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;

  void refreshTopView();
  void updatePhotoWallWithData(const base::Value& reply);
  void goToRankList();
  virtual void changPhote();
  void clickItem() {}
  void clickPhotoWallItem() {}

  const std::vector<std::shared_ptr<DMRank>>& rankArr() const { return rankArr_; }
  void setRankArr(std::vector<std::shared_ptr<DMRank>> list) { rankArr_ = std::move(list); }
  const std::vector<std::shared_ptr<UserInfo>>& photoArray() const { return photoArray_; }
  const std::optional<std::string>& before() const { return before_; }
  void setBefore(std::optional<std::string> before) { before_ = std::move(before); }
  const std::shared_ptr<ui::View>& photoView() const { return photoView_; }
  ui::Label* shoolMateCountLb() const { return shoolMateCountLb_.get(); }
  ui::Button* changePhotosBtn() const { return changePhotosBtn_.get(); }

  // The parts of the header, for the screen's owner and its tests.
  ui::ScrollView* bgScrollView() const { return bgScrollView_.get(); }
  ui::View* topView() const { return topView_.get(); }
  ui::Button* placeBar(int place) const;
  TabrinAvatarButton* placeAvatar(int place) const;
  TabrinNameLabel* placeName(int place) const;
  ui::Label* placePraise(int place) const;
  ui::Label* monthLabel() const { return month_.get(); }
  ui::Label* dayLabel() const { return day_.get(); }
  ui::Label* no2() const { return NO2_.get(); }
  ui::Label* no3() const { return NO3_.get(); }
  ui::ImageView* dashLine1() const { return dashLine1_.get(); }
  ui::ImageView* dashLine2() const { return dashLine2_.get(); }
  ui::ImageView* priseview() const { return priseview_.get(); }
  ui::Button* rankBtn() const { return rankBtn_.get(); }

 protected:
  // A ranking reply's entries in server order ("userranks" -> "users"; none when missing).
  static std::vector<std::shared_ptr<DMRank>> ranksFromReply(const base::Value& reply);
  // A wall reply's cursor ("photos" -> "before"), none when the reply has none.
  static std::optional<std::string> cursorFromReply(const base::Value& reply);

 private:
  struct Place {
    std::shared_ptr<ui::Button> bar;
    std::shared_ptr<TabrinAvatarButton> avatar;
    std::shared_ptr<TabrinNameLabel> name;
    std::shared_ptr<ui::Label> praise;
  };
  struct PlaceLook;
  void addDateBadge();
  void addPlace(int index, const PlaceLook& look, double top);
  void showEntry(int index);

  std::vector<std::shared_ptr<DMRank>> rankArr_;
  std::vector<std::shared_ptr<UserInfo>> photoArray_;
  std::optional<std::string> before_;
  std::shared_ptr<ui::View> photoView_;
  std::shared_ptr<ui::Label> shoolMateCountLb_;
  std::shared_ptr<ui::Button> changePhotosBtn_;

  std::shared_ptr<ui::ScrollView> bgScrollView_;
  std::shared_ptr<ui::View> topView_;
  Place places_[3];
  std::shared_ptr<ui::Label> month_;
  std::shared_ptr<ui::Label> day_;
  std::shared_ptr<ui::Label> NO2_;
  std::shared_ptr<ui::Label> NO3_;
  std::shared_ptr<ui::ImageView> dashLine1_;
  std::shared_ptr<ui::ImageView> dashLine2_;
  std::shared_ptr<ui::ImageView> thirdLine_;
  std::shared_ptr<ui::ImageView> priseview_;
  std::shared_ptr<ui::Button> rankBtn_;
};
