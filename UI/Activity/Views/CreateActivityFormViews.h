// The views of the create-activity form: the main form (name, description, start and end day,
// area, seven option buttons), the place field, the theme picture, the votes-per-person field
// and the bottom with the home-board option and the create button. Each reports to the form
// through its own delegate; the form keeps the record. A line break typed in any text field
// ends its editing and is not inserted.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/View.h"

namespace ui {
// Declared only, since this header uses them through pointers and references. Code that calls
// their methods must include the Kit headers itself.
class Button;
class ImageView;
class Label;
}  // namespace ui

// The buttons are told apart by their tags. areaButton and infoButton are called after the
// selection has changed, so isSelected() already gives the new value.
class activityViewDelegate {
 public:
  virtual ~activityViewDelegate() = default;
  // Called for the start and the end day alike; the tag is kBeginTime or kEndTime.
  virtual void timeButton(ui::Button& button) = 0;
  virtual void areaButton(ui::Button& button) = 0;
  virtual void infoButton(ui::Button& button) = 0;
  virtual void textFiledDidEndEditing(const std::string& text) = 0;
  virtual void textViewDidEndEditing(const std::string& text) = 0;
};

class loctionViewDelegate {
 public:
  virtual ~loctionViewDelegate() = default;
  virtual void locationTextFieldDidEndEditing(const std::string& text) = 0;
};

class bottomViewDelegate {
 public:
  virtual ~bottomViewDelegate() = default;
  virtual void isShowToBlackBoard(bool on) = 0;
  // Passes nothing: the delegate works from what it gathered through the earlier reports.
  virtual void done() = 0;
};

class imageContentViewDelegate {
 public:
  virtual ~imageContentViewDelegate() = default;
  // Called at each tap, also when a picture is already shown, so a picture can be replaced.
  virtual void showImageContentView() = 0;
};

class VoteCountViewDelegate {
 public:
  virtual ~VoteCountViewDelegate() = default;
  // The text is unparsed and may be empty.
  virtual void voteCountDidEndEditing(const std::string& text) = 0;
};

// A one-line field on the stretched form background, clear button while editing.
class ActivityFormField : public ui::View, public ui::TextFieldDelegate {
  BASE_DECLARE_CLASS(ActivityFormField)

 public:
  using ui::View::View;
  ~ActivityFormField() override;
  void didInit() override;
  // Valid only after didInit, which makes the field; before that it would dereference null.
  ui::TextField& field() const { return *field_; }
  bool textFieldShouldReturn(ui::TextField& field) override;
  void textFieldDidEndEditing(ui::TextField& field) override;

 protected:
  // The default drops the text. A subclass overrides this, not textFieldDidEndEditing, to report
  // it.
  virtual void fieldDidEndEditing(const std::string& text) { (void)text; }
  // Both are made by didInit; subclasses only dress them in layout().
  std::shared_ptr<ui::ImageView> textFiedlBackImageView_;
  std::shared_ptr<ui::TextField> field_;
};

// Call create(), setDelegate() and layout(), in any order after create(). Without layout() the
// buttons have no images and kVote starts enabled.
class CreateActivityView : public ui::View, public ui::TextFieldDelegate, public ui::TextViewDelegate {
  BASE_DECLARE_CLASS(CreateActivityView)

 public:
  // The tens separate the groups, and the numbers inside a group must run without gaps: didInit
  // adds an index to kSchool and kImage, and layout() walks from the first tag to the last. A new
  // option needs its title at the same place in didInit's list and a larger loop count there.
  enum Tag : int {
    kBeginTime = 10, kEndTime = 11,
    kSchool = 20, kCity = 21, kProvince = 22,
    kImage = 30, kLocation = 31, kJoin = 32, kResult = 33, kMember = 34, kVote = 35, kSponsor = 36,
  };
  // Compared with the view's text to tell whether the box is untouched, so a description equal to
  // it is cleared as if it were the prompt.
  static constexpr const char* kDescPrompt = "活动详情（规则、内容）";
  static constexpr double kWidth = 290;
  static constexpr double kHeight = 350;

  using ui::View::View;
  ~CreateActivityView() override;
  static std::shared_ptr<CreateActivityView> create();
  void didInit() override;
  void setDelegate(std::weak_ptr<activityViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // Sets images and the starting state of kVote. Running it again would disable kVote even with
  // kMember selected.
  void layout();

  void timeSelectAction(ui::Button& button);
  void endTimeAction(ui::Button& button);
  void areaSelectAction(ui::Button& button);
  void infoSelectAction(ui::Button& button);
  // Ends editing of the name and the description.
  void hideKeyBoard();

  ui::TextField& themeTextFiled() const { return *themeTextFiled_; }
  ui::TextView& contentTextView() const { return *contentTextView_; }
  // The button with a tag of the table above (null for another tag).
  ui::Button* buttonWithTag(int tag) const;
  // Null until an area is tapped; no area is preselected.
  ui::Button* areaSelectedButton() const { return areaSelectedButton_; }

  bool textFieldShouldReturn(ui::TextField& field) override;
  void textFieldDidEndEditing(ui::TextField& field) override;
  void textViewDidBeginEditing(ui::TextView& view) override;
  void textViewDidEndEditing(ui::TextView& view) override;
  bool shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range, const std::string& replacement) override;

 private:
  std::shared_ptr<ui::Button> makeButton(int tag, const gfx::Rect& frame, const std::string& title);
  std::weak_ptr<activityViewDelegate> delegate_;
  std::shared_ptr<ui::ImageView> textFieldBackImage_;
  std::shared_ptr<ui::ImageView> textViewBackImageView_;
  std::shared_ptr<ui::TextField> themeTextFiled_;
  std::shared_ptr<ui::TextView> contentTextView_;
  // Owns the buttons and is only ever added to. areaSelectedButton_ points at one of them, so
  // removing a button would have to clear that pointer too.
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  ui::Button* areaSelectedButton_ = nullptr;
};

class ActivityLocationView : public ActivityFormField {
  BASE_DECLARE_CLASS(ActivityLocationView)

 public:
  using ActivityFormField::ActivityFormField;
  ~ActivityLocationView() override;
  static std::shared_ptr<ActivityLocationView> create();
  void setDelegate(std::weak_ptr<loctionViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // Not called by create(); the field has no background or placeholder until the owner calls it.
  void layout();
  ui::TextField& locationTextFiled() const { return *field_; }

 protected:
  void fieldDidEndEditing(const std::string& text) override;

 private:
  std::weak_ptr<loctionViewDelegate> delegate_;
};

class VoteCountView : public ActivityFormField {
  BASE_DECLARE_CLASS(VoteCountView)

 public:
  // layout() writes it without calling the delegate, which hears only when an edit ends. A form
  // whose user never touches the field must take the value from voteCountTextField() or start from
  // the same default.
  static constexpr const char* kInitialText = "1";
  using ActivityFormField::ActivityFormField;
  ~VoteCountView() override;
  static std::shared_ptr<VoteCountView> create();
  void setDelegate(std::weak_ptr<VoteCountViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void layout();
  ui::TextField& voteCountTextField() const { return *field_; }
  // Always agrees; the override exists for its trace.
  bool textFieldShouldEndEditing(ui::TextField& field) override;

 protected:
  void fieldDidEndEditing(const std::string& text) override;

 private:
  std::weak_ptr<VoteCountViewDelegate> delegate_;
};

class ImageContentView : public ui::View {
  BASE_DECLARE_CLASS(ImageContentView)

 public:
  using ui::View::View;
  ~ImageContentView() override;
  static std::shared_ptr<ImageContentView> create();
  void didInit() override;
  void setDelegate(std::weak_ptr<imageContentViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void layout();
  void tapGestureAcion();
  // Shows the picture of a local file in place of the prompt.
  void setBackImage(const std::string& path);
  // Stays the same object for the view's life; setBackImage changes only its image.
  const std::shared_ptr<ui::ImageView>& backImageView() const { return backImageView_; }
  // Remains non-null after setBackImage, though the label is then off the screen.
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

 private:
  std::weak_ptr<imageContentViewDelegate> delegate_;
  std::shared_ptr<ui::ImageView> backImageView_;
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> sizeLabel_;
};

class ActivityBottomView : public ui::View {
  BASE_DECLARE_CLASS(ActivityBottomView)

 public:
  static constexpr const char* kShowImageTitle = "活动图片是否在首页黑板显示";
  static constexpr const char* kCreateTitle = "创建活动";

  using ui::View::View;
  ~ActivityBottomView() override;
  static std::shared_ptr<ActivityBottomView> create();
  void didInit() override;
  void setDelegate(std::weak_ptr<bottomViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void layout();
  // Despite its name this is the tap's action, not a query: it flips the option and reports it.
  // Read the state from showImageButton().isSelected().
  void isShowImageOnFirstPage();
  void createActivity();
  ui::Button& showImageButton() const { return *showImageButton_; }
  ui::Button& createButton() const { return *createButton_; }

 private:
  std::weak_ptr<bottomViewDelegate> delegate_;
  std::shared_ptr<ui::Button> showImageButton_;
  std::shared_ptr<ui::Button> createButton_;
};
