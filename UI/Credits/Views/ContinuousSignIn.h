// ContinuousSignIn: the reward of logging in on consecutive days: a copper, silver or gold
// chest, the line of login days, the credits number and the button that opens the chest.
// The pop-up that holds it is its only owner; a chest left unopened is opened as the view goes.
//
// Opening runs through the outbox (700605); the root posts every answer as "OpenChestNotify"
// with "status". One chest id has at most one opening pending or done at any time, across
// every view that shows it: the touch, a retry after a refusal and the opening on the way out
// share that rule, so the server never sees the same chest opened twice in flight.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/View.h"
#include "TabrinData/MessageHandle/ResourceHandle/CredtisActionHandler.h"

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
}  // namespace ui

class TabrinNumberView;

class ContinuousSignIn : public ui::View {
  BASE_DECLARE_CLASS(ContinuousSignIn)

 public:
  static constexpr const char* kInterfaceName = "ContinuousSignin";
  static constexpr const char* kOpenedNotification = "OpenChestNotify";
  static constexpr const char* kFailureToast = "网络异常";
  // What an opened chest says it gave, on its button and in a toast ("%d": the credits).
  static constexpr const char* kWonTitle = "已获得%d积分";
  static constexpr const char* kWonToast = "恭喜你获得%d积分";
  static constexpr int kCopper = 60;
  static constexpr int kSilver = 61;
  static constexpr int kGold = 62;

  ContinuousSignIn();
  ~ContinuousSignIn() override;
  // The view of the layout file, with its parts connected (null when the file is missing).
  static std::shared_ptr<ContinuousSignIn> load();
  // The presenter of the credits list's chest: the filled view in a NaviBarAlertView with its
  // "确定" and the login line as its bar title. While another pop-up shows, nothing is shown
  // and the view goes at once (which opens the chest). Answers the view (null when not shown).
  static std::shared_ptr<ContinuousSignIn> showChest(const CredtisActionHandler::SignInChest& chest);

  void layoutSubviews() override;
  void openChest(ui::Control& sender);
  void openChestCallback(const base::Notification& notification);

  const std::string& chestId() const { return chestId_; }
  void setChestId(std::string id) { chestId_ = std::move(id); }
  int type() const { return type_; }
  void setType(int type) {
    type_ = type;
    setNeedsLayout();
  }
  bool openFlag() const { return openFlag_; }
  // The credits the chest holds (the number it shows).
  int credits() const { return credits_; }
  void setCredits(int credits) { credits_ = credits; }

  ui::Label* continueLable() const { return continueLable_.lock().get(); }
  TabrinNumberView* numberView() const { return numberView_.lock().get(); }
  ui::Button* open() const { return open_.lock().get(); }
  ui::ImageView* chest() const { return chest_.lock().get(); }

  // The pictures and the button title of a chest kind (empty for an unknown kind).
  static std::string closedPicture(int type);
  static std::string openPicture(int type);
  static std::string openTitle(int type);

 private:
  // Sends the opening unless one is pending or done for this chest; true when it was sent.
  bool sendOpening();

  bool openFlag_ = false;
  bool awaiting_ = false;  // this view's opening has not been answered yet
  std::string chestId_;
  int type_ = 0;
  int credits_ = 0;
  // Owned by the view tree.
  std::weak_ptr<TabrinNumberView> numberView_;
  std::weak_ptr<ui::Button> open_;
  std::weak_ptr<ui::ImageView> chest_;
  std::weak_ptr<ui::Label> continueLable_;
  bool observing_ = false;
  base::NotificationCenter::ObserverToken observer_;
};
