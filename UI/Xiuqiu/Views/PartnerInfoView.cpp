/*
 * Builds one fixed column of subviews from top to bottom: avatar with name and date, then the text
 * box, then the voice clip if there is one. create() is the way in: it makes an empty view and
 * hands the data to build(), which adds each part and moves a running `y` down past it. The final
 * `y` becomes the view's own height. The data is read once during build(); later only
 * relayoutWithX() moves anything, and it touches just the two labels.
 */
#include "UI/Xiuqiu/Views/PartnerInfoView.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TextView.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Xiuqiu/Views/AddAtView.h"

BASE_REGISTER_CLASS(PartnerInfoView, ui::View)

PartnerInfoView::PartnerInfoView() = default;
PartnerInfoView::~PartnerInfoView() = default;

// The constructor alone leaves every subview pointer null, so a view made without create() must
// not be sent relayoutWithX(), which dereferences both labels. The user is passed on as a raw
// pointer for the length of the call and isn't kept.
std::shared_ptr<PartnerInfoView> PartnerInfoView::create(const std::shared_ptr<UserInfo>& user, double viewWidth,
                                                         double date, const std::shared_ptr<ContentInfo>& voice,
                                                         const std::string& text) {
  auto view = base::make<PartnerInfoView>();
  view->build(user.get(), viewWidth, date, voice, text);
  return view;
}

void PartnerInfoView::build(const UserInfo* user, double width, double date, const std::shared_ptr<ContentInfo>& voice,
                            const std::string& text) {
  // Leaves a margin of 8 on each side: a width of 320 gives 304 for the text box and the clip.
  const double inner = width - 16;
  avatarView_ = ui::ImageView::create(gfx::Rect(8, 10, 30, 30));
  // A null user is allowed: the path is then made from an empty string, and the name below becomes
  // empty as well.
  ButtonImageLoader::setImageWithURL(*avatarView_, CampusSingleton::convertNeedPath(user ? user->avatar : std::string()),
                                     gfx::Image::named("defaultAvatar"));
  addSubview(avatarView_);

  nameLabel_ = ui::Label::create();
  nameLabel_->setFont(gfx::Font::systemFont(14));
  nameLabel_->setTextColor(gfx::Color::fromRGB255(91, 91, 91));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  nameLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
  nameLabel_->setText(user ? user->name : std::string());
  addSubview(nameLabel_);
  dateLabel_ = ui::Label::create();
  dateLabel_->setFont(gfx::Font::systemFont(12));
  dateLabel_->setTextColor(gfx::Color::gray());
  dateLabel_->setBackgroundColor(gfx::Color::clear());
  dateLabel_->setText(DateExtends::parseDateWithFormat(date, AddAtView::kDateFormat));
  addSubview(dateLabel_);
  // Both labels were created without a frame, so this call gives them their first one. The 48 is
  // the avatar's right edge, 8 + 30, plus a gap of 10.
  relayoutWithX(48, 10, 140, 20, 5);

  // Starts 10 below the avatar, which ends at 10 + 30 = 40.
  double y = 50;
  textView_ = ui::TextView::create(gfx::Rect(8, y, inner, 20));
  textView_->setEditable(false);
  textView_->setFont(gfx::Font::systemFont(14));
  textView_->setTextColor(gfx::Color::fromRGB255(103, 103, 103));
  textView_->setBackgroundColor(gfx::Color::clear());
  textView_->setText(text);
  // Measured only after font and text are set, since both decide the height; 1e6 stands for "no
  // limit". Rounding up keeps the last line from being cut: a fit of 33.4 gives a box of 34, and
  // `y` moves to 50 + 34 + 10 = 94.
  const double textHeight = std::ceil(textView_->sizeThatFits(gfx::Size(inner, 1e6)).height);
  textView_->setFrame(gfx::Rect(8, y, inner, textHeight));
  textView_->layer().setCornerRadius(8);
  textView_->layer().setBorderWidth(1);
  textView_->layer().setBorderColor(gfx::Color::fromRGB255(202, 202, 202));
  addSubview(textView_);
  y += textHeight + 10;

  // Without a clip `voiceControl_` stays null, so voiceControl() returns null and callers have to
  // check it.
  if (voice) {
    voiceControl_ = base::make<VoiceControl>(gfx::Rect(8, y, inner, VoiceControl::viewHeight()));
    voiceControl_->configWithContentInfo(*voice);
    const double seconds = base::Value(voice->duration()).doubleValue();
    // The title shows whole seconds rounded up, so 4.2 reads as 5'', while the control itself is
    // given the unrounded 4.2 below.
    voiceControl_->titleLabel()->setText(base::format("%d''", static_cast<int>(std::ceil(seconds))));
    voiceControl_->setIdentifier(voice->itemURL);
    voiceControl_->setVoiceDuration(static_cast<float>(seconds));
    voiceControl_->setBackgroundColor(gfx::Color::clear());
    voiceControl_->layer().setCornerRadius(10);
    voiceControl_->layer().setBorderWidth(1);
    voiceControl_->layer().setBorderColor(gfx::Color::fromRGB255(210, 210, 210));
    addSubview(voiceControl_);
    y += VoiceControl::viewHeight() + 10;
  }
  setBackgroundColor(gfx::Color::fromRGB255(230, 230, 230));
  // `y` already includes the gap of 10 under the last part, which serves as the bottom margin.
  setFrame(gfx::Rect(0, 0, width, y));
}

// Placement is left to AddAtView's shared helper, so a change there moves the labels here too; the
// date format comes from that class as well.
void PartnerInfoView::relayoutWithX(double x, double y, double width, double height, double viewGap) {
  AddAtView::layoutNameAndDate(*nameLabel_, *dateLabel_, x, y, width, height, viewGap);
}
