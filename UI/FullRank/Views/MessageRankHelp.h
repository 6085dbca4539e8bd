// MessageRankHelp: the pop-up that explains how a post's value in the hot-post ranking is
// counted ("帖子价值说明").
#pragma once

#include <memory>

#include "UI/Common/Views/MaskView.h"

namespace ui {
class Button;
class TextView;
}  // namespace ui

class MessageRankHelp : public MaskView {
  BASE_DECLARE_CLASS(MessageRankHelp)

 public:
  static constexpr const char* kTitle = "帖子价值说明";

  MessageRankHelp();
  MessageRankHelp(const gfx::Rect& frame, bool withActionButton);
  ~MessageRankHelp() override;
  // Pop-ups should be made this way: LayOutContentView calls shared_from_this, which needs an
  // object already owned by a shared_ptr.
  static std::shared_ptr<MessageRankHelp> create(const gfx::Rect& frame, bool withActionButton = false);

  static constexpr const char* kHelpText =
      "喜欢+15点（非自己）\n评论+30点（非自己）\n分享到校园大厅+30点\n分享到新浪、腾讯、人人各加150点";

  double LayOutContentView(ui::ImageView& contentView) override;
  void LayOutHeadView(ui::ImageView& headBackGround) override;

  // Null until the first LayOutContentView pass, as is okButton().
  ui::TextView* textView() const { return textView_.get(); }
  ui::Button* okButton() const { return okButton_.get(); }

 private:
  // Being empty marks the first layout pass; once set, the same controls are reused, so nothing is
  // added twice.
  std::shared_ptr<ui::TextView> textView_;
  std::shared_ptr<ui::Button> okButton_;
};
