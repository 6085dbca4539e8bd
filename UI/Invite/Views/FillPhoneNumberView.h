// The popup with one phone-keypad field: the invitation screen's fast invitation, and the home
// page's student-number question. The caller may pre-fill `phoneFiled`, sets a title and a
// delegate and shows it; confirm closes it and calls okClick with its data and itself (the
// caller reads the field there), cancel closes it and calls cancelClick.
//
// While the keyboard is up the popup rises so that its field stays above the keyboard, and it
// comes back down when the keyboard goes.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "UI/Common/Views/MaskView.h"

namespace ui {
class TextField;
}

class FillPhoneNumberView : public MaskView {
  BASE_DECLARE_CLASS(FillPhoneNumberView)

 public:
  static constexpr double kContentHeight = 60;
  // Where the popup's top rests while no keyboard is up.
  static constexpr double kRestingTop = 12;
  static constexpr double kHideDuration = 0.25;

  FillPhoneNumberView();
  explicit FillPhoneNumberView(const gfx::Rect& frame, bool withActionButton = false);
  ~FillPhoneNumberView() override;
  static std::shared_ptr<FillPhoneNumberView> create(const gfx::Rect& frame, bool withActionButton);

  void didInit() override;
  double LayOutContentView(ui::ImageView& contentView) override;

  ui::TextField& phoneFiled() const { return *phoneFiled_; }
  double contentH() const { return contentH_; }

 private:
  void keyboardWillShow(const base::Notification& notification);
  void keyboardWillHide();
  void moveTo(double top, double duration);

  std::shared_ptr<ui::TextField> phoneFiled_;
  double contentH_ = 0;
  std::vector<base::NotificationCenter::ObserverToken> observers_;
};
