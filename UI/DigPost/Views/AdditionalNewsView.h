// AdditionalNewsView: up to two recommended news items side by side in the dig result, each
// its picture over its title. Items without a picture are left out; the first shown item takes
// the left slot (picture tag 1000), the second the right (tag 1001). A tap on a picture tells
// the delegate the item it shows. Loaded from the layout "AdditionalNewsView".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace ui
class AdditionalNewsDelegate;
class DMNews;

class AdditionalNewsView : public ui::View {
  BASE_DECLARE_CLASS(AdditionalNewsView)

 public:
  static constexpr const char* kLayout = "AdditionalNewsView";
  static constexpr int kPictureTagBase = 1000;
  static constexpr int kMaxShown = 2;
  // A small picture this wide or wider is sharp enough at the slot's size.
  static constexpr int kSmallPictureMinWidth = 286;

  AdditionalNewsView();
  explicit AdditionalNewsView(const gfx::Rect& frame);
  ~AdditionalNewsView() override;

  static std::shared_ptr<AdditionalNewsView> loadFromLayout();

  void awakeFromNib();
  void updateView(const std::vector<std::shared_ptr<DMNews>>& items);
  // A picture's tap: its tag less 1000 names the shown item.
  void action(ui::GestureRecognizer& gesture);

  // The picture a slot loads for an item: its "_sm" size when that is wide enough, else "_md".
  static std::string pictureURL(const DMNews& item);

  const std::vector<std::shared_ptr<DMNews>>& news() const { return news_; }
  std::shared_ptr<AdditionalNewsDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AdditionalNewsDelegate> delegate) { delegate_ = std::move(delegate); }

  std::shared_ptr<ui::ImageView> leftImg() const { return leftImg_.lock(); }
  std::shared_ptr<ui::ImageView> rightImg() const { return rightImg_.lock(); }
  std::shared_ptr<ui::Label> leftTitle() const { return leftTitle_.lock(); }
  std::shared_ptr<ui::Label> rightTitle() const { return rightTitle_.lock(); }
  void setLeftImg(const std::shared_ptr<ui::ImageView>& view) { leftImg_ = view; }
  void setRightImg(const std::shared_ptr<ui::ImageView>& view) { rightImg_ = view; }
  void setLeftTitle(const std::shared_ptr<ui::Label>& view) { leftTitle_ = view; }
  void setRightTitle(const std::shared_ptr<ui::Label>& view) { rightTitle_ = view; }

 private:
  std::vector<std::shared_ptr<DMNews>> news_;
  std::weak_ptr<AdditionalNewsDelegate> delegate_;
  std::weak_ptr<ui::ImageView> leftImg_;
  std::weak_ptr<ui::ImageView> rightImg_;
  std::weak_ptr<ui::Label> leftTitle_;
  std::weak_ptr<ui::Label> rightTitle_;
};
