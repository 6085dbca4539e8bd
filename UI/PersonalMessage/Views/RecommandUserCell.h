// One entry of the recommendations screen: the person's avatar and name, a description by the
// kind of recommendation, a playable voice note when the entry carries one, and the operation
// button whose title tells the state of the relation. The screen adds its own target to the
// button. A long press puts the rows into delete mode; deleting a row deletes its message
// (100047), and the row goes when the screen reads its list again on 100048.
//
//   operation button, first match:                                   title      enabled
//   already a friend (friendInfo->isFriend())                          "已添加"    no
//   kind 0, request (content type 4 or 36) the user sent               "等待验证"  no
//   kind 0, request that came to the user                              "接受"      yes
//   kind 0, refused (content type 38) by the user's side / by theirs   "已忽略" / "已被忽略"  no
//   anything else                                                      "添加"      yes
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/Common/Cells/TabrinBaseCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class CircularProgressView;
class ContentInfo;
class DMPM;
class TabrinAvatarButton;

class RecommandUserCell : public TabrinBaseCell, public AudioDataSource {
  BASE_DECLARE_CLASS(RecommandUserCell)

 public:
  static constexpr double kCellHeight = 62;
  static constexpr const char* kTencentWeiboText = "来自腾讯微博好友";
  static constexpr const char* kSinaWeiboText = "来自新浪微博好友";
  static constexpr const char* kRenrenText = "来自人人好友";
  static constexpr const char* kContactFormat = "手机联系人：%@";

  struct Operation {
    std::string title;
    bool enabled;
  };

  RecommandUserCell();
  RecommandUserCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~RecommandUserCell() override;
  void didInit() override;

  static double cellHeight() { return kCellHeight; }
  // The operation button's title and state for an entry.
  static Operation operationFor(const DMPM& entry);

  void updateWithPM(const std::shared_ptr<DMPM>& entry);
  // Plays or pauses the entry's voice note.
  void actionTap();
  // The base's delete, then the entry's message is deleted.
  void deleteCell() override;
  void layoutSubviews() override;
  void willMoveToWindow(ui::Window* newWindow) override;

  // AudioDataSource: the voice item's URL names this cell to the player.
  std::string identifier() const override;
  void playStateChanged(AudioPlayerManager& player) override;
  void playFinished(AudioPlayerManager& player, bool successfully, float duration) override;
  using AudioDataSource::playProgressChanged;
  void playProgressChanged(AudioPlayerManager& player, double duration, double currentTime) override;

  TabrinAvatarButton* avatarBtn() const { return avatarBtn_.get(); }
  ui::Label* nameLabel() const { return nameLabel_.get(); }
  ui::Label* descLabel() const { return descLabel_.get(); }
  ui::Button* operationBtn() const { return operationBtn_.get(); }
  ui::ImageView* audioImage() const { return audioImage_.get(); }
  CircularProgressView* progressView() const { return progressView_.get(); }
  ui::Button* playBtn() const { return playBtn_.get(); }
  const std::shared_ptr<DMPM>& currentPM() const { return currentPM_; }
  const std::shared_ptr<ContentInfo>& audioContent() const { return audioContent_; }

 private:
  void showVoice(bool shown);

  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> descLabel_;
  std::shared_ptr<ui::Button> operationBtn_;
  std::shared_ptr<ui::ImageView> audioImage_;
  std::shared_ptr<CircularProgressView> progressView_;
  std::shared_ptr<ui::Button> playBtn_;
  std::shared_ptr<DMPM> currentPM_;
  std::shared_ptr<ContentInfo> audioContent_;
};
