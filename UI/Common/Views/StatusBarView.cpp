#include "UI/Common/Views/StatusBarView.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/ThreadCheck.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMAlert.h"

BASE_REGISTER_CLASS(StatusBarView, ui::View)

namespace {
constexpr double kIconWidth = 17;
constexpr double kIconHeight = 13;
constexpr double kIconTop = 3;
constexpr double kIconTextGap = 2;
}  // namespace

StatusBarView::StatusBarView() = default;
StatusBarView::StatusBarView(const gfx::Rect& frame) : ui::View(frame) {}
StatusBarView::~StatusBarView() = default;

std::shared_ptr<StatusBarView> StatusBarView::create(const gfx::Rect& frame) {
  return base::make<StatusBarView>(frame);
}

void StatusBarView::didInit() {
  ui::View::didInit();
  alertIconView_ = ui::ImageView::create(gfx::Rect(0, kIconTop, kIconWidth, kIconHeight));
  alertIconView_->setImage(gfx::Image::named(kIconName));
  alertIconView_->setUserInteractionEnabled(true);
  addSubview(alertIconView_);
  const double x = kIconWidth + kIconTextGap;
  titleLb_ = ui::Label::create(gfx::Rect(x, 0, frame().width() - x, frame().height()));
  titleLb_->setFont(gfx::Font::systemFont(12));
  titleLb_->setTextColor(gfx::Color::white());
  titleLb_->setBackgroundColor(gfx::Color::clear());
  addSubview(titleLb_);
}

void StatusBarView::refreshStatusBarView(const std::shared_ptr<DMAlert>& alert) {
  BASE_CHECK_MAIN_THREAD();
  alert_ = alert;
  if (!alert) return;
  std::string text;
  switch (alert->type) {
    case DMAlert::kPersonalMessage:
      text = base::format("%@ (%d)", alert->content, alert->count);
      alertIconView_->setImage(gfx::Image::named(kIconName));
      break;
    case DMAlert::kFriendRequest:
      text = kFriendRequestText;
      alertIconView_->setImage(gfx::Image::named(kIconName));
      break;
    case DMAlert::kFriendRequestAnswer:
      text = kFriendRequestAnswerText;
      alertIconView_->setImage(gfx::Image::named(kIconName));
      break;
    case DMAlert::kSilent:
      alertIconView_->setImage(nullptr);
      break;
    case DMAlert::kGroupMessage:
      text = alert->content;
      alertIconView_->setImage(gfx::Image::named(kIconName));
      break;
    default:  // not raised as a notice: no text, the icon as it was
      break;
  }
  titleLb_->setText(text);
}

void StatusBarView::touchesBegan(const ui::TouchSet&) {
  if (auto delegate = delegate_.lock()) delegate->clickStatusBatHandle(alert_);
}
