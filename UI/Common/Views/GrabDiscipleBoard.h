// GrabDiscipleBoard: the floating invitation of the master-and-disciple game. A pushed offer of
// a student drops in near the top right on a string, bounces, flips to its "抢" face and back,
// and slides away; a tap at any time broadcasts the offer (600009) and sends the board away.
// Offers show one at a time from a queue, each followed by the pause it prescribes
// ("show_time", milliseconds). Screens that must not be covered switch the board off and on
// (600010 through the root); the requests balance: it is on while the count is 0 or more.
//
// Callable from any thread: the work moves to the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/ViewAnimation.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui

class VXQueue;

class GrabDiscipleBoard : public base::Object, public ui::ViewAnimationDelegate {
  BASE_DECLARE_CLASS(GrabDiscipleBoard)

 public:
  static constexpr const char* kAnimationID = "tabrin.grabdiscipleboard.animation";
  // States, also the contexts of their animations (5 is not used).
  enum State {
    kIdle = 0,
    kSlidingIn = 1,
    kLeaving = 2,
    kFirstBounce = 3,
    kSecondBounce = 4,
    kGrabFace = 6,
    kAvatarFace = 7,
  };
  static constexpr double kWidth = 60;
  static constexpr double kHeight = 100;

  GrabDiscipleBoard();
  ~GrabDiscipleBoard() override;
  void didInit() override;

  static std::shared_ptr<GrabDiscipleBoard> instance();
  static void showBoard(const base::Value& offer);
  static void show(const base::Value& offer, bool immediately);
  // A screen's request: on (true) or off (false).
  static void enable(bool on);

  // The balance of on and off requests; the board is on while it is 0 or more.
  void requestEnable(bool on);
  bool enabled() const { return enabled_; }
  int enableCount() const { return enableCount_; }
  bool scheduled() const { return scheduled_; }
  int boardState() const { return boardState_; }
  const base::Value& curData() const { return curData_; }
  void setCurData(base::Value data) { curData_ = std::move(data); }
  bool isShowing() const;

  void queueMsg(const base::Value& offer);
  void showMsg(const base::Value& offer);
  // The tap: broadcasts the offer, then leaves on the next turn.
  void actionToControl();
  void hideBoard();

  ui::View& boardView() const { return *boardView_; }
  ui::View& flipContainerView() const { return *flipContainerView_; }
  ui::View& frontView() const { return *frontView_; }
  ui::View& backView() const { return *backView_; }
  ui::ImageView& avatarView() const { return *avatarView_; }
  ui::ImageView& circleImage() const { return *circleImage_; }
  ui::Label& grabLabel() const { return *grabLabel_; }
  ui::View& lineImage() const;
  ui::Button& headBoardBtn() const { return *headBoardBtn_; }
  VXQueue& msgQueue() const { return *msgQueue_; }

  void animationDidStop(const std::string& animationID, bool finished,
                        const base::Value& context) override;

 private:
  void turnOn();
  void turnOff();
  void markReady();
  void updateBoardView();
  void runAnimation(const std::function<void()>& change, int context, int curve, double time);
  // The string `height` high under the sign, the faces under the string.
  void hangFrom(const gfx::Rect& sign, double height);
  void shakeAvatar1();
  void shakeAvatar2();
  void flipToBack();
  void flipToFront();
  void finishWaiting();
  void displayEnd();
  void scheduleFinished();
  void after(double seconds, void (GrabDiscipleBoard::*step)());

  std::shared_ptr<ui::View> boardView_;
  std::shared_ptr<ui::Button> headBoardBtn_;
  std::shared_ptr<ui::ImageView> avatarView_;
  std::shared_ptr<ui::ImageView> circleImage_;
  std::shared_ptr<ui::ImageView> backCircleImage_;
  std::shared_ptr<ui::Label> grabLabel_;
  std::shared_ptr<ui::ImageView> lineImage_;
  std::shared_ptr<ui::View> flipContainerView_;
  std::shared_ptr<ui::View> frontView_;
  std::shared_ptr<ui::View> backView_;
  std::shared_ptr<VXQueue> msgQueue_;
  bool scheduled_ = false;
  int boardState_ = kIdle;
  bool enabled_ = true;
  int enableCount_ = 0;
  base::Value curData_;
};
