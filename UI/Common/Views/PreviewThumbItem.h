// One cell of the attachment strip: a thumbnail with a delete button in its top right corner,
// or (type 400) the trailing add cell. Music, voice and other files show an icon of their kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}
namespace ui {
class Button;
class GestureRecognizer;
class ImageView;
}  // namespace ui
class PreviewThumbToolBar;

class PreviewThumbItem : public ui::View {
  BASE_DECLARE_CLASS(PreviewThumbItem)

 public:
  static constexpr std::int32_t kAddCellType = 400;

  PreviewThumbItem();
  explicit PreviewThumbItem(const gfx::Rect& frame);
  ~PreviewThumbItem() override;
  static std::shared_ptr<PreviewThumbItem> create(const gfx::Rect& frame);
  void didInit() override;

  // The delete button loses its picture for the configured background pair and the size given.
  void configViewWithDelBtnW(std::int32_t w, std::int32_t h);
  // Lays the cell out from its fields.
  void show();
  void deleteAction();
  void preViewImg();

  std::shared_ptr<PreviewThumbToolBar> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PreviewThumbToolBar> delegate) { delegate_ = std::move(delegate); }
  const std::string& pathStr() const { return pathStr_; }
  void setPathStr(const std::string& path) { pathStr_ = path; }
  const std::shared_ptr<gfx::Image>& thumbImg() const { return thumbImg_; }
  void setThumbImg(std::shared_ptr<gfx::Image> image) { thumbImg_ = std::move(image); }
  const base::Value& data() const { return data_; }
  void setData(base::Value data) { data_ = std::move(data); }
  std::int32_t type() const { return type_; }
  void setType(std::int32_t type) { type_ = type; }
  bool isConfig() const { return isConfig_; }
  std::int32_t deletBtnW() const { return deletBtnW_; }
  std::int32_t deletBtnH() const { return deletBtnH_; }

  const std::shared_ptr<ui::ImageView>& imgView() const { return imgView_; }
  const std::shared_ptr<ui::Button>& deleteBtn() const { return deleteBtn_; }

 private:
  std::shared_ptr<ui::ImageView> imgView_;
  std::shared_ptr<ui::Button> deleteBtn_;
  std::string pathStr_;
  std::shared_ptr<gfx::Image> thumbImg_;
  std::int32_t type_ = 0;
  bool isConfig_ = false;
  base::Value data_;
  std::weak_ptr<PreviewThumbToolBar> delegate_;
  std::int32_t deletBtnW_ = 20;
  std::int32_t deletBtnH_ = 20;
};
