// The container of the main page: a front controller (the home screen inside its navigation
// controller) that slides sideways over a rear controller (the side menu).
//
// The container installs no gesture of its own: the home attaches a pan whose action is
// revealGesture() to the front navigation controller's view. The front rests at one of three
// positions: shifted left by 260 points (1), centred (2, the main page shown) or shifted right
// by 260 points (4, the side menu open). The container broadcasts on the bus (status 0, no
// argument): 700272 / 700273 when a pan begins moving right / otherwise, 700388 when the front
// settles away from the centre (and after revealMainPage), 700408 when a pan settles at the
// centre, 700376 when a pan-driven opening has finished.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Home/FrontViewControllerDelegate.h"
#include "UI/Home/RearViewToRevealDelegate.h"

class ZUUIRevealControllerDelegate;
namespace ui {
class GestureRecognizer;
class View;
}

class ZUUIRevealController : public BaseViewController,
                             public FrontViewControllerDelegate,
                             public RearViewToRevealDelegate {
  BASE_DECLARE_CLASS(ZUUIRevealController)

 public:
  enum FrontViewPosition : int {
    FrontViewPositionShiftedLeft = 1,
    FrontViewPositionCentered = 2,
    FrontViewPositionShiftedRight = 4,
  };
  // The distance the front travels to show the menu, everywhere.
  static constexpr double kRevealDistance = 260;
  // A release faster than this (points per second) is a flick.
  static constexpr double kFlickVelocity = 1300;
  static constexpr double kSettleDuration = 0.25;
  static constexpr int kBackGroundImageViewTag = 12345;

  ZUUIRevealController();
  ZUUIRevealController(std::shared_ptr<ui::ViewController> frontViewController,
                       std::shared_ptr<ui::ViewController> rearViewController);
  ~ZUUIRevealController() override;

  // Attaches the rear and then the front controller as children. The front's view is placed
  // when the container's view loads; the rear's (the side menu, hidden behind the centred
  // front) when it is first needed: a pan begins, the menu is opened by code, or the front
  // moves away from the centre.
  void didInit() override;
  void viewDidLoad() override;
  unsigned preferredEdgesForExtendedLayout() const override { return ui::kRectEdgeAll; }

  const std::shared_ptr<ui::ViewController>& frontViewController() const { return frontViewController_; }
  const std::shared_ptr<ui::ViewController>& rearViewController() const { return rearViewController_; }
  int currentFrontViewPosition() const { return currentFrontViewPosition_; }
  void setCurrentFrontViewPosition(int position) { currentFrontViewPosition_ = position; }
  const std::shared_ptr<ui::View>& frontView() const { return frontView_; }
  const std::shared_ptr<ui::View>& rearView() const { return rearView_; }
  const std::shared_ptr<ui::View>& backGroundImageView() const { return backGroundImageView_; }

  std::shared_ptr<ZUUIRevealControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ZUUIRevealControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  // A second slot the app shell fills with the side menu; the container never calls it.
  std::shared_ptr<ZUUIRevealControllerDelegate> m_delegate() const { return mDelegate_.lock(); }
  void setM_delegate(std::weak_ptr<ZUUIRevealControllerDelegate> delegate) { mDelegate_ = std::move(delegate); }

  // The stored drag origins.
  double lastFrontViewToRigthX() const { return lastFrontViewToRigthX_; }
  double lastFrontViewToLeftX() const { return lastFrontViewToLeftX_; }

  // The side-menu pan's action.
  void revealGesture(ui::GestureRecognizer& recognizer);
  // Does nothing; its presence tells the home that the container takes the side-menu pan.
  void revealToggle(const std::shared_ptr<base::Object>& sender);

  // FrontViewControllerDelegate: open / close the menu by code.
  void revealMainPage() override;
  void concealMainPage() override;
  // RearViewToRevealDelegate: close the menu after a choice in it.
  void recoverFrontView() override;

  void setFrontViewController(const std::shared_ptr<ui::ViewController>& controller);
  void setFrontViewController(const std::shared_ptr<ui::ViewController>& controller, bool animated);

  // The drag offset: the front's x when the pan began plus the translation, kept within
  // [0, 260].
  double calculateOffsetForTranslationInView(double translation) const;

  // Called on every change of the front view's frame.
  void frontViewFrameChanged();

 private:
  void addRearViewControllerToHierarchy(const std::shared_ptr<ui::ViewController>& rear);
  // Places the rear's view into rearView once (building the side menu).
  void placeRearIfNeeded();
  void addFrontViewControllerToHierarchy(const std::shared_ptr<ui::ViewController>& front);
  // Puts a child's view into rearView or frontView.
  void placeChild(const std::shared_ptr<ui::ViewController>& child, const std::shared_ptr<ui::View>& holder);
  void removeFrontViewControllerFromHierarchy(const std::shared_ptr<ui::ViewController>& front);
  void revealAnimation();
  void concealAnimation();
  void animateFrontTo(double x, std::function<void()> completion);
  void swapCurrentFrontViewControllerWith(const std::shared_ptr<ui::ViewController>& controller,
                                          bool animated);
  void broadcast(int type);

  std::shared_ptr<ui::ViewController> frontViewController_;
  std::shared_ptr<ui::ViewController> rearViewController_;
  int currentFrontViewPosition_ = FrontViewPositionCentered;
  std::weak_ptr<ZUUIRevealControllerDelegate> delegate_;
  std::weak_ptr<ZUUIRevealControllerDelegate> mDelegate_;
  std::shared_ptr<ui::View> frontView_;
  std::shared_ptr<ui::View> rearView_;
  std::shared_ptr<ui::View> backGroundImageView_;
  double lastFrontViewToRigthX_ = 0;
  double lastFrontViewToLeftX_ = 0;
  double panStartX_ = 0;  // the front's x when the current pan began
  bool rearPlaced_ = false;
};
