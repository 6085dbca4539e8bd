// An alert that asks for one label: a text field (placeholder "输入标签") over the buttons
// "取消" and "确定". Confirm and the keyboard's return key accept an entry only when it holds a
// character that is not white space; an empty or all-blank entry ("", "   ", "\t", other space
// characters) clears the field and shakes the alert sideways, and the alert stays open. An
// accepted entry closes the alert and is handed, as typed, to onCorrectPassword; the cancel
// button closes it and calls onDismissalWithoutPassword. A callback never given is not called.
//
// `password` and `hashTechnique` are kept as given; the acceptance test does not read them.
//
//   auto alert = ShakingAlertView::create("新建标签", "", [](const std::string& label) { ... }, {});
//   alert->show();
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Kit/TextField.h"
#include "UI/Common/Views/TSAlertView.h"

class ShakingAlertView : public TSAlertView, public TSAlertViewDelegate, public ui::TextFieldDelegate {
  BASE_DECLARE_CLASS(ShakingAlertView)

 public:
  using CorrectPassword = std::function<void(const std::string&)>;
  using DismissalWithoutPassword = std::function<void()>;

  static constexpr const char* kPlaceholder = "输入标签";
  static constexpr const char* kMessage = "---blank---";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kConfirmTitle = "确定";
  // The index this view closes itself with after an accepted entry.
  static constexpr int kAcceptedIndex = 10;
  static constexpr double kShakeDistance = 20;
  static constexpr double kShakeStep = 0.1;
  static constexpr double kFocusDelay = 0.1;

  ShakingAlertView();
  ~ShakingAlertView() override;

  // initWithAlertTitle:checkForPassword:[usingHashingTechnique:][onCorrectPassword:onDismissalWithoutPassword:]
  static std::shared_ptr<ShakingAlertView> create(const std::string& title, const std::string& password,
                                                  int hashTechnique = 0);
  static std::shared_ptr<ShakingAlertView> create(const std::string& title, const std::string& password,
                                                  CorrectPassword onCorrectPassword,
                                                  DismissalWithoutPassword onDismissalWithoutPassword);
  static std::shared_ptr<ShakingAlertView> create(const std::string& title, const std::string& password,
                                                  int hashTechnique, CorrectPassword onCorrectPassword,
                                                  DismissalWithoutPassword onDismissalWithoutPassword);

  // A new entry field each time, then the alert; the keyboard comes up 0.1 s later.
  void show();
  // Not nil, not empty, and at least one character that is not white space.
  static bool enteredTextIsCorrect(const std::string& text);
  // Clears the field and shakes the alert: left, right, left, home, 0.1 s each.
  void animateIncorrectPassword();
  // Index 0 (cancel) closes and calls onDismissalWithoutPassword; kAcceptedIndex closes and
  // calls nothing; any other index (the base's own dismissal after a press) is ignored.
  void dismissWithClickedButtonIndex(int buttonIndex, bool animated) override;

  // TSAlertViewDelegate: the confirm button tests the entry.
  void clickedButtonAtIndex(TSAlertView& alertView, int buttonIndex) override;
  // TextFieldDelegate: the return key tests the entry like confirm; answers whether it passed.
  bool textFieldShouldReturn(ui::TextField& field) override;

  const std::shared_ptr<ui::TextField>& passwordField() const { return passwordField_; }
  const std::string& password() const { return password_; }
  void setPassword(std::string password) { password_ = std::move(password); }
  int hashTechnique() const { return hashTechnique_; }
  void setHashTechnique(int technique) { hashTechnique_ = technique; }
  const CorrectPassword& onCorrectPassword() const { return onCorrectPassword_; }
  void setOnCorrectPassword(CorrectPassword callback) { onCorrectPassword_ = std::move(callback); }
  const DismissalWithoutPassword& onDismissalWithoutPassword() const { return onDismissalWithoutPassword_; }
  void setOnDismissalWithoutPassword(DismissalWithoutPassword callback) {
    onDismissalWithoutPassword_ = std::move(callback);
  }

 private:
  // Accepts the field's text (closing the alert and delivering it) or shakes; true when accepted.
  bool acceptEntry();
  std::shared_ptr<ShakingAlertView> self();

  std::shared_ptr<ui::TextField> passwordField_;
  std::string password_;
  int hashTechnique_ = 0;
  CorrectPassword onCorrectPassword_;
  DismissalWithoutPassword onDismissalWithoutPassword_;
};
