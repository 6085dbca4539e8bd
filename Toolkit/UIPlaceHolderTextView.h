// The multi-line input of forms: a text view with a placeholder, a length limit on what the user
// types, a rounded border that is thicker and coloured while editing, and a delegate told the
// content height and the text length after every change.
//
// Lengths count UTF-16 units. A user edit beyond maxLength is cut back to the limit on a
// character boundary (never half a character); a text set in code is kept whole.
#pragma once

#include <climits>
#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/PlaceholderTextView.h"

class UIPlaceHolderTextView;

class UIPlaceHolderTextViewDelegate {
 public:
  virtual ~UIPlaceHolderTextViewDelegate() = default;
  virtual void refrsehSelfHight(float height) = 0;
  virtual void wordsCount(int count) = 0;
  virtual void beginEditing(UIPlaceHolderTextView& view) = 0;
};

class UIPlaceHolderTextView : public ui::PlaceholderTextView {
  BASE_DECLARE_CLASS(UIPlaceHolderTextView)

 public:
  static constexpr double kDefaultCornerRadius = 12.0;

  UIPlaceHolderTextView();
  explicit UIPlaceHolderTextView(const gfx::Rect& frame);
  ~UIPlaceHolderTextView() override;
  static std::shared_ptr<UIPlaceHolderTextView> create(const gfx::Rect& frame = gfx::Rect());

  // The longest text a user edit may leave.
  int maxLength = INT_MAX;

  // Sets the text as the text view does, then updates the placeholder and tells the delegate;
  // never cut to maxLength.
  void setText(std::string text);

  // true: the editing look (border 2.0, highlighted colour); false: the normal look (1.0).
  void setViewHighlighted(bool highlighted);

  // The height `text` needs in `view`: measured in its font, wrapped in its width minus 16, + 16.
  static double heightForTextView(const ui::TextView& view, const std::string& text);

  const gfx::Color& normalBolderColor() const { return normalBolderColor_; }
  void setNormalBolderColor(const gfx::Color& color) { normalBolderColor_ = color; }
  const gfx::Color& highlightedBolderColor() const { return highlightedBolderColor_; }
  void setHighlightedBolderColor(const gfx::Color& color) { highlightedBolderColor_ = color; }
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius) { cornerRadius_ = radius; }
  std::shared_ptr<UIPlaceHolderTextViewDelegate> customDelegate() const { return customDelegate_.lock(); }
  void setCustomDelegate(std::weak_ptr<UIPlaceHolderTextViewDelegate> d) { customDelegate_ = std::move(d); }

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;
  // Starts following this view's begin, change and end notifications.
  void didInit() override;

 private:
  // `byUser`: the change came from the user's typing (the change notification of this view).
  void textChanged(bool byUser);

  gfx::Color normalBolderColor_ = gfx::Color::fromRGB255(123, 202, 222);
  gfx::Color highlightedBolderColor_ = gfx::Color::fromRGB255(238, 196, 84);
  double cornerRadius_ = kDefaultCornerRadius;
  std::weak_ptr<UIPlaceHolderTextViewDelegate> customDelegate_;
  base::NotificationCenter::ObserverToken beginToken_, changeToken_, endToken_;
};
