// One item of the program's navigation bar: a picture (with its pressed picture) or a title.
// Style 0 items act when tapped (TabrinBarActionItem and its kinds); style 1 items are tabs of
// a radio group (TabrinBarRadioItem and its kinds).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Font.h"

namespace gfx {
class Image;
}

class TabrinBarItem : public base::Object {
  BASE_DECLARE_CLASS(TabrinBarItem)

 public:
  static constexpr std::int32_t kStyleAction = 0;
  static constexpr std::int32_t kStyleRadio = 1;

  TabrinBarItem();
  ~TabrinBarItem() override;

  // A new item of class T with the style.
  template <class T = TabrinBarItem>
  static std::shared_ptr<T> tabrinBarWithStyle(std::int32_t style) {
    auto item = base::make<T>();
    item->tabrinBarStyle_ = style;
    return item;
  }

  // A text item: the title, no picture, "navibar_item_bg_touch" while pressed.
  void setItemTitle(const std::string& title);

  std::int32_t tabrinBarStyle() const { return tabrinBarStyle_; }
  const std::shared_ptr<gfx::Image>& image() const { return image_; }
  void setImage(std::shared_ptr<gfx::Image> image) { image_ = std::move(image); }
  const std::shared_ptr<gfx::Image>& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(std::shared_ptr<gfx::Image> image) { highlightedImage_ = std::move(image); }
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  // Arial 15 when none was set.
  gfx::Font font() const;
  void setFont(const gfx::Font& font) { font_ = font; }
  std::int32_t tag() const { return tag_; }
  void setTag(std::int32_t tag) { tag_ = tag; }

 protected:
  std::int32_t tabrinBarStyle_ = kStyleAction;

 private:
  std::shared_ptr<gfx::Image> image_;
  std::shared_ptr<gfx::Image> highlightedImage_;
  std::string title_;
  std::optional<gfx::Font> font_;
  std::int32_t tag_ = 0;
};
