// The older create form's view: the type button, the name, the description, the address, the
// start time's button and the create button, with today's month and day beside the type. The
// return key of a field ends its editing; a touch on the background ends every field's editing.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/View.h"

class TabrinTextField;
class UIPlaceHolderTextView;
namespace ui {
class Button;
class Label;
}  // namespace ui

class CreateActivityView1Delegate {
 public:
  virtual ~CreateActivityView1Delegate() = default;
  virtual void showType(ui::Button& sender) = 0;
  virtual void selectTime(ui::Button& sender) = 0;
  virtual void creatActivity() = 0;
};

class CreateActivityView1 : public ui::View, public ui::TextFieldDelegate, public ui::TextViewDelegate {
  BASE_DECLARE_CLASS(CreateActivityView1)

 public:
  static constexpr const char* kDateTitlePattern = "时间        yyyy年MM月dd日 EEE         HH:mm";
  static constexpr const char* kCreateTitle = "创建活动";

  using ui::View::View;
  ~CreateActivityView1() override;
  static std::shared_ptr<CreateActivityView1> create(const gfx::Rect& frame = gfx::Rect(0, 0, 320, 416));
  void didInit() override;
  void layoutSubviews() override;
  // Sets the view up as it comes from its layout: the address's caption, today's month and
  // day, the description's placeholder and the time button's title.
  void awakeFromNib();

  // The time button's title for an instant.
  static std::string dateTitle(double seconds);

  void setDelegate(std::weak_ptr<CreateActivityView1Delegate> delegate) { delegate_ = std::move(delegate); }
  void selectType(ui::Button& sender);
  void selectTime(ui::Button& sender);
  void creatActivity(ui::Button& sender);
  void removeKeyboard();

  bool textFieldShouldReturn(ui::TextField& field) override;
  void touchesBegan(const ui::TouchSet& touches) override;

  ui::Button& selectTypeBtn() const { return *selectTypeBtn_; }
  TabrinTextField& activityTitle() const { return *activityTitle_; }
  TabrinTextField& address() const { return *address_; }
  TabrinTextField& startTime() const { return *startTime_; }
  UIPlaceHolderTextView& content() const { return *content_; }
  ui::Button& createBtn() const { return *createBtn_; }
  ui::Label& monthLable() const { return *monthLable_; }
  ui::Label& dayLable() const { return *dayLable_; }
  ui::Button& dateBtn() const { return *dateBtn_; }

 private:
  std::weak_ptr<CreateActivityView1Delegate> delegate_;
  std::shared_ptr<ui::Button> selectTypeBtn_;
  std::shared_ptr<TabrinTextField> activityTitle_;
  std::shared_ptr<TabrinTextField> address_;
  std::shared_ptr<TabrinTextField> startTime_;
  std::shared_ptr<UIPlaceHolderTextView> content_;
  std::shared_ptr<ui::Button> createBtn_;
  std::shared_ptr<ui::Label> monthLable_;
  std::shared_ptr<ui::Label> dayLable_;
  std::shared_ptr<ui::Button> dateBtn_;
};
