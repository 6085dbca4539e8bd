// CreditsAlertView: the confirmation of a purchase with credits. The price stands on the right
// of the header and a badge marks special items. Confirm tells the delegate and keeps the
// dialog open with a spinner while the purchase runs (background taps are ignored; the cancel
// button, now "关闭", still closes it); setStatus() ends the purchase.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/MaskView.h"

class CreditsAlertView : public MaskView {
  BASE_DECLARE_CLASS(CreditsAlertView)

 public:
  CreditsAlertView();
  explicit CreditsAlertView(const gfx::Rect& frame, bool withActionButton = false);
  ~CreditsAlertView() override;

  static std::shared_ptr<CreditsAlertView> create(const gfx::Rect& frame, bool withActionButton,
                                                  const std::string& title,
                                                  const std::string& content);

  void didInit() override;
  void layoutSubviews() override;
  void LayOutHeadView(ui::ImageView& headBackGround) override;
  void setUpRightTitle(ui::ImageView& headBackGround) override;
  void buttonSend() override;
  void cancelView(ui::GestureRecognizer& recognizer) override;

  // Ends the purchase: dismissed when `needDisappear`, else success (status 0) enables the
  // confirm button again, and a refusal leaves only the "关闭" button.
  void setStatus(int status, bool needDisappear);
  void setPrice(const std::string& price);

  bool isBuying() const { return isBuying_; }
  bool isSuccessed() const { return isSuccessed_; }
  bool isSpecial() const { return isSpecial_; }
  void setIsSpecial(bool special) {
    isSpecial_ = special;
    setNeedsLayout();
  }
  ui::ImageView& specialView() const { return *specialView_; }

 private:
  bool isBuying_ = false;
  std::shared_ptr<ui::ImageView> specialView_;
  bool isSuccessed_ = false;
  bool isSpecial_ = false;
};
