/*
 * Fills a mask pop-up with a read-only explanation and a confirm button below it.
 * LayOutContentView makes both controls on its first pass, places them again on later ones and
 * returns the height they need, while LayOutHeadView sets the title picture. A tap on the button
 * ends in buttonSend.
 */
#include "UI/FullRank/Views/MessageRankHelp.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TextView.h"
#include "Toolkit/ControlAdditions.h"

BASE_REGISTER_CLASS(MessageRankHelp, MaskView)

namespace {
constexpr double kMargin = 10;
constexpr double kTextHeight = 480;
constexpr double kButtonHeight = 30;
}  // namespace

MessageRankHelp::MessageRankHelp() = default;
MessageRankHelp::MessageRankHelp(const gfx::Rect& frame, bool withActionButton) : MaskView(frame, withActionButton) {}
MessageRankHelp::~MessageRankHelp() = default;

std::shared_ptr<MessageRankHelp> MessageRankHelp::create(const gfx::Rect& frame, bool withActionButton) {
  return base::make<MessageRankHelp>(frame, withActionButton);
}

double MessageRankHelp::LayOutContentView(ui::ImageView& contentView) {
  const double width = contentView.bounds().width() - 2 * kMargin;
  // The layout pass runs again on every change; the text and the button are made once.
  if (!textView_) {
    textView_ = ui::TextView::create(gfx::Rect(kMargin, kMargin, width, kTextHeight));
    textView_->setFont(gfx::Font::systemFont(14));
    textView_->setBackgroundColor(gfx::Color::clear());
    textView_->setTextColor(gfx::Color::gray());
    textView_->setEditable(false);
    textView_->setText(kHelpText);
    contentView.addSubview(textView_);
  }
  // The width may have changed since the last pass, so the text is measured again before its frame
  // is cut to the height it needs.
  textView_->setFrame(gfx::Rect(kMargin, kMargin, width, kTextHeight));
  const double textHeight = textView_->sizeThatFits(gfx::Size(width, kTextHeight)).height;
  textView_->setFrame(gfx::Rect(kMargin, kMargin, width, textHeight));

  if (!okButton_) {
    okButton_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(), "确定", ControlAdditions::kBtnCyanBgImageName);
    // The view owns the button, so a strong pointer in the handler would form a cycle and neither
    // would be freed.
    std::weak_ptr<MessageRankHelp> weak = std::static_pointer_cast<MessageRankHelp>(shared_from_this());
    okButton_->addTarget(weak, [weak](ui::Control&) {
      if (auto view = weak.lock()) view->buttonSend();
    }, ui::kControlEventTouchUpInside);
    contentView.addSubview(okButton_);
  }
  okButton_->setFrame(gfx::Rect(kMargin, textHeight + 20, width, kButtonHeight));
  // The button ends at textHeight + 50, which leaves 15 points below it: a text 68 high puts the
  // button at 88 to 118 and returns 133.
  return textHeight + 65;
}

void MessageRankHelp::LayOutHeadView(ui::ImageView& headBackGround) {
  (void)headBackGround;
  leftImage().setImage(gfx::Image::named("main_tag_title_tip"));
}
