// The bet dialog of a duel: three amounts to pick (1000, 5000, 10000) that fill the amount
// field, the field for a typed amount and, when asked for, the side the bet goes on. Confirm
// checks the amount (empty: "请输入下注积分~~"; under 1000: "下注积分需至少1000"; the dialog
// stays), then sets the data to {"PKBetScore": amount} (with "PKBetOnOwner" when the side is
// asked), closes and tells the delegate okClick.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Kit/TextField.h"
#include "UI/Common/Views/MaskView.h"

class PKBetAlertView : public MaskView {
  BASE_DECLARE_CLASS(PKBetAlertView)

 public:
  static constexpr std::array<int, 3> kAmounts = {1000, 5000, 10000};
  static constexpr int kMinimumBet = 1000;
  static constexpr const char* kEmptyToast = "请输入下注积分~~";
  static constexpr const char* kTooLowToast = "下注积分需至少1000";
  static constexpr const char* kScoreKey = "PKBetScore";
  static constexpr const char* kOnOwnerKey = "PKBetOnOwner";
  static constexpr const char* kOwnerTitle = "押楼主";
  static constexpr const char* kChallengerTitle = "押挑战者";
  static constexpr double kRowHeight = 34;
  static constexpr double kMargin = 10;

  PKBetAlertView();
  PKBetAlertView(const gfx::Rect& frame, bool withActionButton);
  ~PKBetAlertView() override;
  static std::shared_ptr<PKBetAlertView> create(const gfx::Rect& frame, bool withActionButton);

  void didInit() override;
  double LayOutContentView(ui::ImageView& contentView) override;
  // Checks the amount; a good one becomes the data and confirms.
  void buttonSend() override;

  bool shouldBetOnWhich() const { return shouldBetOnWhich_; }
  void setShouldBetOnWhich(bool ask);
  bool betOnOwner() const { return betOnOwner_; }
  void setBetOnOwner(bool onOwner);

  // Picks one of the offered amounts (0, 1 or 2): its number fills the amount field.
  void chooseAmountAt(std::size_t index);
  // The amount the field holds: none when empty, 0 for a text that is no whole number.
  std::optional<std::int64_t> typedAmount() const;

  ui::TextField& amountField() const { return *amountField_; }
  ui::Button& amountButton(std::size_t index) const { return *amountButtons_[index]; }
  ui::Button& ownerButton() const { return *ownerButton_; }
  ui::Button& challengerButton() const { return *challengerButton_; }

 private:
  void markChoices();

  std::array<std::shared_ptr<ui::Button>, 3> amountButtons_;
  std::shared_ptr<ui::TextField> amountField_;
  std::shared_ptr<ui::Button> ownerButton_;
  std::shared_ptr<ui::Button> challengerButton_;
  bool shouldBetOnWhich_ = false;
  bool betOnOwner_ = true;
};
