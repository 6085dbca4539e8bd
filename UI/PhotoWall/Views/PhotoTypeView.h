// The drop-down menu of the photo wall's title: a full-screen dimmed overlay with a bubble
// panel holding two groups of choices, nearby people and newest people, each "帅哥" or "美女".
// A choice goes to the delegate as (display type, sex type); any tap outside the choices
// closes the menu without a choice. After the fade-out the overlay removes itself and tells
// the delegate, after a choice and after a tap outside alike. Each opening is a new overlay.
#pragma once

#include <memory>

#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class PhotoTypeViewDelegate {
 public:
  virtual ~PhotoTypeViewDelegate() = default;
  virtual void selectDisplayType(int displayType, int sexType) = 0;
  virtual void updatePhotoView() = 0;
};

class PhotoTypeView : public ui::View, public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(PhotoTypeView)

 public:
  // Button tags of the four choices.
  static constexpr int kNearbyMale = 6361;
  static constexpr int kNearbyFemale = 6362;
  static constexpr int kNewestMale = 6363;
  static constexpr int kNewestFemale = 6364;
  static constexpr double kPanelWidth = 150;
  static constexpr double kPanelHeight = 225;
  static constexpr double kPanelTop = 56;
  static constexpr double kFadeDuration = 0.2;

  PhotoTypeView();
  explicit PhotoTypeView(const gfx::Rect& frame);
  ~PhotoTypeView() override;
  static std::shared_ptr<PhotoTypeView> create(const gfx::Rect& frame);
  void didInit() override;

  void setDelegate(std::weak_ptr<PhotoTypeViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<PhotoTypeViewDelegate> delegate() const { return delegate_.lock(); }

  // Builds the panel once.
  void createPhotoTypeView();
  void searchDisplayPerson(ui::Button& sender);
  void clickToDisappear();
  void remove();

  // Touches on a button belong to the button, all others close the menu.
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

  const std::shared_ptr<ui::ImageView>& menuBgImage() const { return menuBgImage_; }
  // The row button of a tag (a choice), or null.
  std::shared_ptr<ui::Button> choiceWithTag(int tag) const;

 private:
  std::shared_ptr<ui::Button> addRow(const gfx::Rect& frame, const char* title, bool header);
  void addSeparator(const gfx::Rect& frame, double alpha);

  std::weak_ptr<PhotoTypeViewDelegate> delegate_;
  std::shared_ptr<ui::ImageView> menuBgImage_;
  bool closing_ = false;
};
