// ui::Button: a control with a title, an image and a background image per state.
//
// A state without its own value falls back to the normal state's. The image sits left of the
// title and the two are centred as a group in the bounds inset by contentEdgeInsets (or
// placed by the content alignments); titleEdgeInsets and imageEdgeInsets then shift each
// part. The background image is stretched over the bounds.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Control.h"

namespace gfx {
class Image;
}

namespace ui {

class Label;
class ImageView;

enum class ButtonType { Custom = 0, RoundedRect = 1, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

class Button : public Control {
  BASE_DECLARE_CLASS(Button)

 public:
  using ImageRef = std::shared_ptr<gfx::Image>;

  Button();
  explicit Button(const gfx::Rect& frame, ButtonType type = ButtonType::Custom);
  ~Button() override;

  static std::shared_ptr<Button> create(ButtonType type = ButtonType::Custom,
                                        const gfx::Rect& frame = gfx::Rect());

  ButtonType buttonType() const { return type_; }

  void setTitle(const std::string& title, unsigned state);
  void setTitleColor(const gfx::Color& color, unsigned state);
  void setTitleShadowColor(const gfx::Color& color, unsigned state);
  void setImage(ImageRef image, unsigned state);
  void setBackgroundImage(ImageRef image, unsigned state);

  // The value set for exactly `state`, else the normal state's.
  std::string titleForState(unsigned state) const;
  gfx::Color titleColorForState(unsigned state) const;
  ImageRef imageForState(unsigned state) const;
  ImageRef backgroundImageForState(unsigned state) const;

  std::string currentTitle() const { return titleForState(state()); }
  gfx::Color currentTitleColor() const { return titleColorForState(state()); }
  ImageRef currentImage() const { return imageForState(state()); }
  ImageRef currentBackgroundImage() const { return backgroundImageForState(state()); }

  gfx::EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(const gfx::EdgeInsets& insets);
  gfx::EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(const gfx::EdgeInsets& insets);
  gfx::EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(const gfx::EdgeInsets& insets);

  // Dims the image while highlighted (on by default for the image, as on the phone).
  bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
  void setAdjustsImageWhenHighlighted(bool on) { adjustsImageWhenHighlighted_ = on; }

  // The parts, created with the button; their frames follow layoutSubviews and may be
  // changed by subclasses that override it.
  Label* titleLabel() const { return titleLabel_.get(); }
  ImageView* imageView() const { return imageView_.get(); }

  // Where the parts go in `bounds` (overridable, as layout hooks on the phone).
  virtual gfx::Rect contentRectForBounds(const gfx::Rect& bounds) const;
  virtual gfx::Rect titleRectForContentRect(const gfx::Rect& contentRect) const;
  virtual gfx::Rect imageRectForContentRect(const gfx::Rect& contentRect) const;

  void layoutSubviews() override;
  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 protected:
  void stateDidChange() override;

 private:
  void updateParts();
  gfx::Size titleSize() const;
  gfx::Size imageSize() const;
  void placeGroup(const gfx::Rect& content, gfx::Rect* image, gfx::Rect* title) const;

  ButtonType type_ = ButtonType::Custom;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, gfx::Color> titleColors_;
  std::map<unsigned, gfx::Color> titleShadowColors_;
  std::map<unsigned, ImageRef> images_;
  std::map<unsigned, ImageRef> backgroundImages_;
  gfx::EdgeInsets contentInsets_;
  gfx::EdgeInsets titleInsets_;
  gfx::EdgeInsets imageInsets_;
  bool adjustsImageWhenHighlighted_ = true;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
};

}  // namespace ui
