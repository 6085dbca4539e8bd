// ui::Pasteboard: the general pasteboard, holding a string and/or an image. Every change
// counts up changeCount. The desktop shell can mirror it to the system clipboard through
// setChangeObserver. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace gfx {
class Image;
}

namespace ui {

class Pasteboard {
 public:
  static Pasteboard& general();

  // Empty when the pasteboard holds no string.
  std::optional<std::string> string() const { return string_; }
  void setString(std::string text);
  std::shared_ptr<const gfx::Image> image() const { return image_; }
  void setImage(std::shared_ptr<const gfx::Image> image);
  bool hasStrings() const { return string_.has_value(); }
  bool hasImages() const { return image_ != nullptr; }
  // Removes everything.
  void clear();
  std::int64_t changeCount() const { return changeCount_; }

  void setChangeObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  Pasteboard() = default;
  Pasteboard(const Pasteboard&) = delete;
  Pasteboard& operator=(const Pasteboard&) = delete;

 private:
  void changed();

  std::optional<std::string> string_;
  std::shared_ptr<const gfx::Image> image_;
  std::int64_t changeCount_ = 0;
  std::function<void()> observer_;
};

}  // namespace ui
