// The screen on which a user throws a ball ("编辑绣球"): one photo, a text of 8 to 140
// characters, an optional voice clip and mentioned friends, and a lucky number drawn within the
// game's range when publishing. The ball goes out as a space post of message type 14 through
// the outbox, and the screen closes at once.
#pragma once

#include <memory>
#include <string>

#include "UI/Xiuqiu/Controllers/XiuqiuEditorBase.h"
#include "UI/Xiuqiu/Views/XiuqiuNumberViewDelegate.h"

class AddPhotoView;
class DMSpace;
class XiuqiuNumberView;

class EditXiuqiuController : public XiuqiuEditorBase, public XiuqiuNumberViewDelegate {
  BASE_DECLARE_CLASS(EditXiuqiuController)

 public:
  static constexpr const char* kTitle = "编辑绣球";
  static constexpr const char* kPlaceholder = "精美的描述，深情地表白，期待Ta牵手";
  static constexpr const char* kPublishTitle = "抛吧";
  static constexpr int kBallMessageType = 14;
  static constexpr int kLuckyNumberContentType = 40;
  // The slots.
  static constexpr std::size_t kVoiceSlot = 0;
  static constexpr std::size_t kTextSlot = 1;
  static constexpr std::size_t kLineSlot = 2;
  static constexpr std::size_t kAddAtSlot = 3;
  static constexpr std::size_t kAtSlot = 4;

  EditXiuqiuController();
  ~EditXiuqiuController() override;
  // The range 1 to 100.
  void init() { initWithNumberBegin(1, 100); }
  void initWithNumberBegin(int begin, int end);
  // {"begin": int, "end": int}; without them the range 1 to 100.
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  void addPhoto();
  void passSyncFile(const std::string& path, int type, float duration) override;
  void publish() override;
  void getMyXiuQiuNumber(int number) override;
  void postWithNumber(int number);
  // The post of that number, as postWithNumber sends it.
  std::shared_ptr<DMSpace> ballPost(int number) const;

  int beginNumber = 1;
  int endNumber = 100;
  std::string photoPath;

  AddPhotoView* addPhotoView() const { return addPhotoView_.get(); }
  ui::View* lineView() const { return lineView_.get(); }
  XiuqiuNumberView* numberView() const { return numberView_.get(); }

 protected:
  std::size_t slotCount() const override { return 5; }
  std::size_t voiceSlot() const override { return kVoiceSlot; }
  std::size_t atSlot() const override { return kAtSlot; }

 private:
  std::shared_ptr<AddPhotoView> addPhotoView_;
  std::shared_ptr<ui::View> lineView_;
  std::shared_ptr<XiuqiuNumberView> numberView_;
};
