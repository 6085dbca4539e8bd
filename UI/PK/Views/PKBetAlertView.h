// The bet dialog of a duel. Optionally the side the bet goes on ("押 擂主 赢" / "押 挑战者 赢",
// the owner's chosen at first), then one of three amounts (1000, the first, is chosen at
// first; 5000; 10000) or a typed amount of at least 1000. A chosen button is shown by disabling
// it (its disabled look is the chosen look); starting to type frees the chosen amount, so the
// typed one is used. Confirm checks a typed amount (empty: "请输入下注积分~~"; under 1000:
// "下注积分需至少1000"; the dialog stays), sets the data to {"PKBetScore": amount} (with
// "PKBetOnOwner" only when the side is asked), closes and tells the delegate okClick.
//
// While the dialog is in a window it follows the keyboard: it rises until its panel's lower
// edge meets the keyboard, and comes back when the keyboard goes. A tap beside the panel while
// typing only closes the keyboard.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/TextField.h"
#include "UI/Common/Views/MaskView.h"

class TabrinTextField;

class PKBetAlertView : public MaskView, public ui::TextFieldDelegate {
  BASE_DECLARE_CLASS(PKBetAlertView)

 public:
  static constexpr std::array<int, 3> kAmounts = {1000, 5000, 10000};
  static constexpr int kMinimumBet = 1000;
  static constexpr int kOwnerTag = 1000;
  static constexpr int kChallengerTag = 1001;
  static constexpr int kFirstAmountTag = 2000;
  static constexpr const char* kEmptyToast = "请输入下注积分~~";
  static constexpr const char* kTooLowToast = "下注积分需至少1000";
  static constexpr const char* kScoreKey = "PKBetScore";
  static constexpr const char* kOnOwnerKey = "PKBetOnOwner";
  static constexpr const char* kOwnerTitle = "押 擂主 赢";
  static constexpr const char* kChallengerTitle = "押 挑战者 赢";
  static constexpr const char* kPlaceholder = "自定义（需>1000）";
  static constexpr const char* kAnimationName = "animation.PKBetAlertView";
  static constexpr double kRowHeight = 50;
  static constexpr double kRowHeightUnderSides = 45;
  static constexpr double kFieldWidth = 180;
  // The keyboard move's duration when the notification gives none.
  static constexpr double kDefaultKeyboardDuration = 0.15;

  PKBetAlertView();
  PKBetAlertView(const gfx::Rect& frame, bool withActionButton);
  ~PKBetAlertView() override;
  static std::shared_ptr<PKBetAlertView> create(const gfx::Rect& frame, bool withActionButton);

  void didInit() override;
  // Observes the keyboard while in a window.
  void willMoveToWindow(ui::Window* newWindow) override;
  void actionBetOnSelect(ui::Button& button);
  void actionBetScoreSelect(ui::Button& button);
  double LayOutContentView(ui::ImageView& contentView) override;
  // While typing, a tap beside the panel only closes the keyboard.
  void cancelView(ui::GestureRecognizer& recognizer) override;
  void buttonSend() override;
  void keyboardWillShow(const base::Notification& notification);
  void keyboardWillHide(const base::Notification& notification);
  void textFieldDidBeginEditing(ui::TextField& field) override;
  bool shouldBetOnWhich() const { return shouldBetOnWhich_; }
  void setShouldBetOnWhich(bool ask);

  TabrinTextField& scoreField() const { return *scoreField_; }
  ui::Button* selectedBetOnBtn() const { return selectedBetOnBtn_; }
  ui::Button* selectedBetScoreBtn() const { return selectedBetScoreBtn_; }
  // The side buttons: 0 the owner's, 1 the challenger's.
  ui::Button& betOnButton(std::size_t index) const { return *betOnButtons_[index]; }
  // The amount buttons in the order of kAmounts.
  ui::Button& betScoreButton(std::size_t index) const { return *betScoreButtons_[index]; }
  // The line under the side row (shown only with it).
  ui::View& sideSeparator() const { return *separator_; }

 private:
  void moveBy(double distance, double duration, bool reset);

  std::array<std::shared_ptr<ui::Button>, 2> betOnButtons_;
  std::array<std::shared_ptr<ui::Button>, 3> betScoreButtons_;
  std::shared_ptr<ui::View> separator_;
  std::shared_ptr<TabrinTextField> scoreField_;
  // Both point at buttons the dialog holds above.
  ui::Button* selectedBetOnBtn_ = nullptr;
  ui::Button* selectedBetScoreBtn_ = nullptr;
  bool shouldBetOnWhich_ = false;
  std::vector<base::NotificationCenter::ObserverToken> keyboardObservers_;
};
