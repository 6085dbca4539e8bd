#include "UI/FullRank/Views/MessageRankHelp.h"

#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(MessageRankHelp, MaskView)

MessageRankHelp::MessageRankHelp() = default;
MessageRankHelp::~MessageRankHelp() = default;
std::shared_ptr<MessageRankHelp> MessageRankHelp::create(const gfx::Rect&, bool) { return nullptr; }
double MessageRankHelp::LayOutContentView(ui::ImageView& contentView) { return MaskView::LayOutContentView(contentView); }
