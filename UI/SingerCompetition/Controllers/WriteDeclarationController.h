// WriteDeclarationController: a contestant's declaration, the line that rolls over the top of
// the player page's photo. The signature editor with a limit of 90 UTF-16 units (cut back on a
// character boundary), its own title, no history button and its own sending: the Send key
// sends the trimmed text as one escaped query value of the contest's declaration update
// (2000036, type 0) and leaves at once, also when nothing was left to send. The page that
// opened it reads the result. Opened by name with {"activityID", "declarationType"}.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Space/Controllers/WriteSignatureController.h"

class WriteDeclarationController : public WriteSignatureController {
  BASE_DECLARE_CLASS(WriteDeclarationController)

 public:
  static constexpr int kMaxDeclarationLength = 90;
  static constexpr int kOwnDeclaration = 0;      // "我的宣言"
  static constexpr int kCanvassDeclaration = 1;  // "拉票宣言"

  WriteDeclarationController();
  ~WriteDeclarationController() override;

  void initWithActivityID(const std::string& activityID);
  void initWithJS(const base::Value& argument) override;

  const std::string& activityID() const { return activityID_; }
  void setActivityID(std::string id) { activityID_ = std::move(id); }
  int declarationType() const { return declarationType_; }
  void setDeclarationType(int type) { declarationType_ = type; }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  std::vector<std::shared_ptr<TabrinBarItem>> rightItems() override { return {}; }
  void sendText(const std::string& text) override;
  // Sends the request for an already escaped text.
  void doSendText(const std::string& escapedText);

 private:
  void applyTitle();

  std::string activityID_;
  int declarationType_ = kOwnDeclaration;
};
