// MaskView: the standard dialog on the base pop-up: a header bar (icon, title, an optional
// element on the right, a busy spinner), a content area with styled text and, when asked for,
// a row with a cancel and a confirm button. The caller passes a frame (normally its own view's
// bounds), a title and a content text, sets a delegate and calls show(); the buttons close the
// dialog first and then tell the delegate, with the caller's data.
//
// Subclasses (menus, pickers, purchase confirmations) replace the layout hooks; layoutSubviews
// calls them in a fixed order: LayOutHeadView, then LayOutContentView.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Views/BaseAlertView.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
}  // namespace ui

class MaskView;
class TTTabrinStyledTextLabel;

// Both answers are optional: the defaults do nothing.
class MaskViewDelegate {
 public:
  virtual ~MaskViewDelegate() = default;
  virtual void okClick(const base::Value& data, MaskView& view) {
    (void)data;
    (void)view;
  }
  virtual void cancelClick(const base::Value& data) { (void)data; }
};

class MaskView : public BaseAlertView {
  BASE_DECLARE_CLASS(MaskView)

 public:
  static constexpr const char* kDefaultTitleFormat = "<span class=\"DefaultTitle\">%@</span>";
  static constexpr double kActionRowHeight = 60;

  MaskView();
  explicit MaskView(const gfx::Rect& frame, bool withActionButton = false);
  ~MaskView() override;

  static std::shared_ptr<MaskView> create(const gfx::Rect& frame, bool withActionButton = false);
  static std::shared_ptr<MaskView> create(const gfx::Rect& frame, bool withActionButton,
                                          const std::string& title, const std::string& content);

  void didInit() override;
  void layoutSubviews() override;

  // ---- Hooks -----------------------------------------------------------------------------
  virtual void initContentView();
  virtual void setContentBackGround();
  // Lays the content out in `contentView` and returns its height.
  virtual double LayOutContentView(ui::ImageView& contentView);
  virtual void LayOutHeadView(ui::ImageView& headBackGround);
  virtual void setUpRightTitle(ui::ImageView& headBackGround);
  // Confirm pressed.
  virtual void buttonSend();
  // The dialog's width: the header artwork's.
  virtual double viewWidth() const;

  void buttonCancel();
  void setConfirmButton(const std::string& title);
  void setTitle(const std::string& title);
  // Plain text is escaped and wrapped in the "DefaultTitle" style; text holding "<span>" is
  // markup and kept as it is.
  void setContent(const std::string& content);
  void stop();
  // Hides the cancel button and puts the confirm button in the middle of the row.
  void showConfirmOnly();
  // Only the cancel button is left, centred: nothing is left to confirm.
  void showCancelOnly();

  std::shared_ptr<MaskViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MaskViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::string& contentString() const { return contentString_; }
  void setContentString(std::string content) { contentString_ = std::move(content); }
  const base::Value& dataDic() const { return dataDic_; }
  void setDataDic(base::Value data) { dataDic_ = std::move(data); }

  ui::ImageView& contentView() const { return *contentView_; }
  ui::ImageView& headBackGround() const { return *headBackGround_; }
  ui::ImageView& leftImage() const { return *leftImage_; }
  ui::Label& title() const { return *title_; }
  ui::View* rightTitle() const { return rightTitle_.get(); }
  ui::View* actionView() const { return actionView_.get(); }
  ui::Button* confirmbutton() const { return confirmbutton_.get(); }
  ui::Button* cancelButton() const { return cancelButton_.get(); }
  TTTabrinStyledTextLabel& contentLabel() const { return *contentLabel_; }
  ui::ActivityIndicatorView& activityView() const { return *activityView_; }
  double defalutContentHeight() const { return defalutContentHeight_; }

 protected:
  std::shared_ptr<ui::ImageView> contentView_;
  std::shared_ptr<ui::ImageView> leftImage_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::View> rightTitle_;
  std::shared_ptr<ui::View> actionView_;
  std::shared_ptr<ui::Button> confirmbutton_;
  std::shared_ptr<ui::Button> cancelButton_;
  std::shared_ptr<TTTabrinStyledTextLabel> contentLabel_;
  std::shared_ptr<ui::ActivityIndicatorView> activityView_;
  double defalutContentHeight_ = 47;
  std::shared_ptr<ui::ImageView> headBackGround_;

 private:
  bool withActionButton_ = false;
  std::weak_ptr<MaskViewDelegate> delegate_;
  std::string contentString_;
  base::Value dataDic_;
};
