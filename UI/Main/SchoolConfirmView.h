// The card of the school confirmation: a header picture, a button showing the school of the
// profile (a tap asks the owner to choose one) and a confirm button, which goes on only when
// a school is shown and otherwise asks for one with a toast.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The card's owner.
class schoolConfiremViewDelegate {
 public:
  virtual ~schoolConfiremViewDelegate() = default;
  // The school button was tapped.
  virtual void actionToSelectSchool() = 0;
  // Confirmed with a school shown.
  virtual void disappearSchoolConfiremView() = 0;
};

class SchoolConfirmView : public ui::View {
  BASE_DECLARE_CLASS(SchoolConfirmView)

 public:
  static constexpr const char* kPlaceholder = "请选择学校信息";
  static constexpr const char* kChooseSchoolToast = "请选择学校";

  SchoolConfirmView();
  explicit SchoolConfirmView(const gfx::Rect& frame);
  ~SchoolConfirmView() override;

  // Wires the buttons (they need the card's own weak pointer).
  void didInit() override;

  void setSchoolInfo(const std::string& school);
  void clickSchool();
  void dismissSelf();

  const std::shared_ptr<ui::ImageView>& headImage() const { return headImage_; }
  void setHeadImage(std::shared_ptr<ui::ImageView> image) { headImage_ = std::move(image); }
  ui::Label& schoolLabel() const { return *schoolLabel_; }
  ui::Button& schoolButton() const { return *schoolButton_; }
  ui::Button& confirmButton() const { return *confirmButton_; }
  std::shared_ptr<schoolConfiremViewDelegate> m_delegate() const { return m_delegate_.lock(); }
  void setM_delegate(std::weak_ptr<schoolConfiremViewDelegate> delegate) {
    m_delegate_ = std::move(delegate);
  }

 private:
  void setUp();

  std::shared_ptr<ui::Label> schoolLabel_;
  std::shared_ptr<ui::ImageView> headImage_;
  std::shared_ptr<ui::Button> schoolButton_;
  std::shared_ptr<ui::Button> confirmButton_;
  std::weak_ptr<schoolConfiremViewDelegate> m_delegate_;
};
