// The pop-up in which the writer of a show post picks the post's tag from a grid of buttons,
// three to a row. It is a MaskView without action buttons: the owner sets the title, the tag
// names and the delegate, then calls show(). A choice tells the delegate the tag's index and
// closes the panel; a tap outside closes it without a choice.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Views/MaskView.h"

class MainPageTagView;

class MainPageTagViewDelegate {
 public:
  virtual ~MainPageTagViewDelegate() = default;
  virtual void didSelected(int index, MainPageTagView& view) = 0;
};

class MainPageTagView : public MaskView {
  BASE_DECLARE_CLASS(MainPageTagView)

 public:
  static constexpr int kFirstTag = 200;

  MainPageTagView();
  explicit MainPageTagView(const gfx::Rect& frame);
  ~MainPageTagView() override;
  static std::shared_ptr<MainPageTagView> create(const gfx::Rect& frame);

  // Where tag i's button goes, and the content height of `count` tags.
  static gfx::Rect buttonFrame(int index);
  static double contentHeight(int count);

  void LayOutHeadView(ui::ImageView& headBackGround) override;
  double LayOutContentView(ui::ImageView& contentView) override;
  // A tag button: reports its index, then closes the panel.
  void click(ui::Button& button);

  const std::vector<std::string>& tagArr() const { return tagArr_; }
  void setTagArr(std::vector<std::string> tags) { tagArr_ = std::move(tags); }
  std::shared_ptr<MainPageTagViewDelegate> mainPageDelegate() const { return mainPageDelegate_.lock(); }
  void setMainPageDelegate(std::weak_ptr<MainPageTagViewDelegate> delegate) { mainPageDelegate_ = std::move(delegate); }

 private:
  std::weak_ptr<MainPageTagViewDelegate> mainPageDelegate_;
  std::vector<std::string> tagArr_;
};
