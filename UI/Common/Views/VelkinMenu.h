// The floating quick-launch menu: a round plus button parked at one of ten spots along the
// left and right screen edges. A drag moves it and it snaps to the nearest spot; a tap moves it
// to (160, 240) and throws the menu buttons out one after the other on a circle; a tap on a
// menu button blows it up, shrinks the others, collapses the menu back to its spot and tells
// the delegate the chosen index. While buttons are in flight the menu takes no touches.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/Animation.h"
#include "Platform/Kit/View.h"
#include "UI/Common/Views/VelkinMenuItem.h"

namespace base {
class Timer;
}
class VelkinMenu;

inline constexpr double kVelkinMenuDefaultNearRadius = 110.0;
inline constexpr double kVelkinMenuDefaultEndRadius = 120.0;
inline constexpr double kVelkinMenuDefaultFarRadius = 140.0;
inline constexpr double kVelkinMenuDefaultTimeOffset = 0.036;
inline constexpr double kVelkinMenuDefaultRotateAngle = 0.0;
inline constexpr double kVelkinMenuDefaultMenuWholeAngle = 2 * 3.14159265358979323846;
inline constexpr double kVelkinMenuDefaultExpandRotation = 3.14159265358979323846;
inline constexpr double kVelkinMenuDefaultCloseRotation = 2 * 3.14159265358979323846;

class VelkinMenuDelegate {
 public:
  virtual ~VelkinMenuDelegate() = default;
  virtual void didSelectIndex(VelkinMenu& menu, int index) { (void)menu; (void)index; }
  virtual void VelkinMenuDidFinishAnimationOpen(VelkinMenu& menu) { (void)menu; }
  virtual void VelkinMenuDidFinishAnimationClose(VelkinMenu& menu) { (void)menu; }
};

class VelkinMenu : public ui::View,
                   public VelkinMenuItemDelegate,
                   public ui::AnimationDelegate {
  BASE_DECLARE_CLASS(VelkinMenu)

 public:
  static constexpr int kItemTagBase = 1000;
  static constexpr double kMoveDuration = 0.2;
  static constexpr double kFlightDuration = 0.5;
  static constexpr double kChoiceDuration = 0.3;

  VelkinMenu();
  explicit VelkinMenu(const gfx::Rect& frame);
  ~VelkinMenu() override;
  static std::shared_ptr<VelkinMenu> create(const gfx::Rect& frame,
                                            std::vector<std::shared_ptr<VelkinMenuItem>> menus);

  // The ten parking spots, row by row, left then right; built by the first menu from the
  // screen and its centre picture. resetSidePoints() lets the next menu build them anew (for a
  // different screen size).
  static const std::vector<gfx::Point>& sidePoints();
  static void resetSidePoints();

  const std::vector<std::shared_ptr<VelkinMenuItem>>& menusArray() const { return menus_; }
  // The same buttons again change nothing; new ones replace the old buttons at once (they
  // join the view at the next opening).
  void setMenusArray(std::vector<std::shared_ptr<VelkinMenuItem>> menus);

  bool isExpanding() const { return expanding_; }
  void setExpanding(bool expanding);
  bool isAnimating() const { return animating_; }

  // Centres the centre button and every menu button at the point.
  void moveAllItemTo(const gfx::Point& point);
  // The parking spot nearest the point (the earlier spot wins a tie); it becomes sidePoint.
  gfx::Point getClosePoint(const gfx::Point& point);
  // From spot 8 (bottom left) up to spot 6, animated; elsewhere nothing.
  void moveUp();

  VelkinMenuItem* centerButton() const { return addButton_.get(); }
  gfx::Point startPoint() const { return startPoint_; }
  // Also moves the centre button there.
  void setStartPoint(const gfx::Point& point);
  gfx::Point closePoint() const { return closePoint_; }
  void setClosePoint(const gfx::Point& point) { closePoint_ = point; }
  gfx::Point sidePoint() const { return sidePoint_; }

  void setDelegate(std::weak_ptr<VelkinMenuDelegate> delegate) { delegate_ = std::move(delegate); }

  double nearRadius = kVelkinMenuDefaultNearRadius;
  double endRadius = kVelkinMenuDefaultEndRadius;
  double farRadius = kVelkinMenuDefaultFarRadius;
  double timeOffset = kVelkinMenuDefaultTimeOffset;
  double rotateAngle = kVelkinMenuDefaultRotateAngle;
  double menuWholeAngle = kVelkinMenuDefaultMenuWholeAngle;
  double expandRotation = kVelkinMenuDefaultExpandRotation;
  double closeRotation = kVelkinMenuDefaultCloseRotation;

  ui::View* hitTest(const gfx::Point& point) override;
  void touchesBegan(const ui::TouchSet& touches) override;

  void VelkinMenuItemTouchesMoved(VelkinMenuItem& item, const ui::TouchSet& touches) override;
  void VelkinMenuItemTouchesEnd(VelkinMenuItem& item) override;
  void VelkinMenuItemTouchesMoveEnd(VelkinMenuItem& item, const ui::TouchSet& touches) override;
  void animationDidStop(ui::Animation& animation, bool finished) override;

 private:
  void setUp(std::vector<std::shared_ptr<VelkinMenuItem>> menus);
  void placeButtons();
  void commonStep(bool expanding);
  void openTick();
  void closeTick();
  void stopTimer();
  void collapseToClosePoint(bool tellClosed);
  VelkinMenuItem* itemWithTag(int tag) const;
  std::shared_ptr<ui::AnimationGroup> flightGroup(const std::vector<gfx::Point>& path,
                                                  std::vector<double> rotations,
                                                  std::vector<double> rotationTimes);
  std::shared_ptr<ui::AnimationGroup> choiceGroup(const gfx::Point& at, double scale);

  std::vector<std::shared_ptr<VelkinMenuItem>> menus_;
  std::shared_ptr<VelkinMenuItem> addButton_;
  std::weak_ptr<VelkinMenuDelegate> delegate_;
  bool expanding_ = false;
  bool animating_ = false;
  std::shared_ptr<base::Timer> timer_;
  long flag_ = 0;
  gfx::Point startPoint_;
  gfx::Point closePoint_;
  gfx::Point sidePoint_;
};
