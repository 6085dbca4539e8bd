// AdditionalEntertainmentView: up to three recommended entertainment items in the dig result:
// a top item with its summary, and a left and a right item under it, each with its source
// ("来自网络") and its time against now. A tap on an area that shows an item tells the
// delegate that item; an empty area does nothing. Loaded from the layout
// "AdditionalEntertainmentView".
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/View.h"

namespace ui {
class Label;
}  // namespace ui
class AdditionalEntertainmentDelegate;
class DMNews;

class AdditionalEntertainmentView : public ui::View, public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(AdditionalEntertainmentView)

 public:
  static constexpr const char* kLayout = "AdditionalEntertainmentView";
  static constexpr const char* kSourceText = "来自网络";
  static constexpr int kMaxShown = 3;

  AdditionalEntertainmentView();
  explicit AdditionalEntertainmentView(const gfx::Rect& frame);
  ~AdditionalEntertainmentView() override;

  static std::shared_ptr<AdditionalEntertainmentView> loadFromLayout();

  // Puts a tap on each of the three areas (the view is the recognizers' delegate).
  void awakeFromNib();
  void updateWithDatas(const std::vector<std::shared_ptr<DMNews>>& items);
  void tapTop(ui::GestureRecognizer& gesture);
  void tapleft(ui::GestureRecognizer& gesture);
  void tapright(ui::GestureRecognizer& gesture);

  const std::vector<std::shared_ptr<DMNews>>& news() const { return news_; }
  std::shared_ptr<AdditionalEntertainmentDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AdditionalEntertainmentDelegate> delegate) { delegate_ = std::move(delegate); }

  // Outlets by index: 0 the top item, 1 the left, 2 the right.
  std::shared_ptr<ui::Label> titleLabel(int index) const;
  std::shared_ptr<ui::Label> fromLabel(int index) const;
  std::shared_ptr<ui::Label> timeLabel(int index) const;
  std::shared_ptr<ui::Label> content0Label() const { return content0Label_.lock(); }
  std::shared_ptr<ui::View> topBackgroundView() const { return areas_[0].lock(); }
  std::shared_ptr<ui::View> leftBackGroundView() const { return areas_[1].lock(); }
  std::shared_ptr<ui::View> rightBackGroundView() const { return areas_[2].lock(); }
  void setItemOutlets(int index, const std::shared_ptr<ui::View>& area, const std::shared_ptr<ui::Label>& title,
                      const std::shared_ptr<ui::Label>& from, const std::shared_ptr<ui::Label>& time);
  void setContent0Label(const std::shared_ptr<ui::Label>& view) { content0Label_ = view; }

 private:
  void selectItem(std::size_t index);

  std::vector<std::shared_ptr<DMNews>> news_;
  std::weak_ptr<AdditionalEntertainmentDelegate> delegate_;
  std::weak_ptr<ui::View> areas_[kMaxShown];
  std::weak_ptr<ui::Label> titles_[kMaxShown];
  std::weak_ptr<ui::Label> froms_[kMaxShown];
  std::weak_ptr<ui::Label> times_[kMaxShown];
  std::weak_ptr<ui::Label> content0Label_;
};
