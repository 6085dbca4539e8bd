// GameTestShareController: the result screen of a fun test: its cover, the conclusion the server
// gave for the answer, "立即分享结果" (the share pad), and the comments users left on the test
// ("测友评论"), newest first as the local store holds them, with paging and a send box.
// GameTestResultController is the variant without the share button.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/PersonalMessage/Views/SendMessageAPIDelegate.h"
#include "UI/PersonalMessage/Views/SendMessageBoxDelegate.h"

class DMGame;
class DMPersonalSpace;
class GameTestSendBox;

class GameTestShareController : public TabrinContainerController,
                                public LoadMoreTableFooterDelegate,
                                public SendMessageBoxDelegate,
                                public SendMessageAPIDelegate {
  BASE_DECLARE_CLASS(GameTestShareController)

 public:
  static constexpr const char* kTitle = "趣味测试";

  GameTestShareController();
  ~GameTestShareController() override;
  // Reads the stored comments of the test's post and asks for the first page.
  virtual void initWithGameTest(std::shared_ptr<DMGame> game);

  void setAnswer(std::string answer) { answer_ = std::move(answer); }
  const std::string& answer() const { return answer_; }
  void setTestResult(std::shared_ptr<DMPersonalSpace> result) { testResult_ = std::move(result); }
  const std::shared_ptr<DMPersonalSpace>& testResult() const { return testResult_; }
  const std::shared_ptr<DMGame>& game() const { return game_; }

  // ---- the send box and its send API ----
  void frameUpOffset(float offset, bool triggerdByKeyboard) override;
  void resetFrame() override;
  void openCamera(const std::string& kind) override;
  void openSyncFile() override;
  void openMusic() override;
  void openPushToTallk() override;
  void passSyncFile(const std::string& path, int type, float duration) override;
  void sendMessage(const std::string& text) override;

  // ---- comment paging ----
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

 protected:
  std::shared_ptr<DMGame> game_;
  std::string answer_;
  std::shared_ptr<DMPersonalSpace> testResult_;
};
