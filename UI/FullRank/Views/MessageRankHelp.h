// MessageRankHelp: the pop-up that explains how a post's value in the hot-post ranking is
// counted ("帖子价值说明").
#pragma once

#include <memory>

#include "UI/Common/Views/MaskView.h"

class MessageRankHelp : public MaskView {
  BASE_DECLARE_CLASS(MessageRankHelp)

 public:
  static constexpr const char* kTitle = "帖子价值说明";

  MessageRankHelp();
  ~MessageRankHelp() override;
  static std::shared_ptr<MessageRankHelp> create(const gfx::Rect& frame, bool withActionButton = false);

  double LayOutContentView(ui::ImageView& contentView) override;
};
