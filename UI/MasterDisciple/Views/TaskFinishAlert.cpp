/*
 * Builds the congratulation panel once, in didInit(), and fills it from a pushed notice in
 * loadData(). The styled lines are set from markup and then measured by relayout(), which fits and
 * centres them inside the panel, while layoutSubviews() centres the panel itself in the pop-up.
 * loadData() writes straight into labels that didInit() creates, so it must come after it. The
 * confirm button leads back to actionConfirm(), which dismisses the pop-up.
 */
#include "UI/MasterDisciple/Views/TaskFinishAlert.h"

#include <algorithm>
#include <optional>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinButton.h"
#include "UI/Common/Views/TabrinDashLineView.h"

BASE_REGISTER_CLASS(TaskFinishAlert, BaseAlertView)

namespace {

const gfx::Color& brown() {
  static const gfx::Color color = gfx::Color::fromRGB255(93, 38, 11);
  return color;
}
const gfx::Color& grey() {
  static const gfx::Color color = gfx::Color::gray();
  return color;
}

std::shared_ptr<TTTabrinStyledTextLabel> styledLine(const gfx::Rect& frame, double fontSize) {
  auto label = TTTabrinStyledTextLabel::create(frame);
  label->setFont(gfx::Font::systemFont(fontSize));
  label->setTextColor(brown());
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

std::shared_ptr<ui::Label> plainLine(const gfx::Rect& frame, double fontSize, gfx::TextAlignment alignment) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::systemFont(fontSize));
  label->setTextColor(grey());
  label->setTextAlignment(alignment);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

// The markup as the label's styled text, without line breaks or links.
void setMarkup(TTTabrinStyledTextLabel& label, const std::string& markup) {
  label.setContentStr(markup);
  label.setText(TTTabrinStyledTextLabel::textFromXHTML(markup, false, false));
}

// The picture is read from its file each time: a pop-up shown once in a while need not keep
// it in the image cache.
std::shared_ptr<gfx::Image> finishPicture() {
  // The "@2x" file is tried first, then the plain name. With neither in the bundle the result is
  // null and the panel has no picture.
  std::optional<std::string> path = base::Bundle::pathForResource(std::string(TaskFinishAlert::kPictureName) + "@2x", "jpg");
  if (!path) path = base::Bundle::pathForResource(TaskFinishAlert::kPictureName, "jpg");
  return path ? gfx::Image::fromFile(*path) : nullptr;
}

}  // namespace

TaskFinishAlert::TaskFinishAlert() = default;
TaskFinishAlert::TaskFinishAlert(const gfx::Rect& frame) : BaseAlertView(frame) {}
TaskFinishAlert::~TaskFinishAlert() = default;

void TaskFinishAlert::didInit() {
  BaseAlertView::didInit();
  // The origin is only a start value; layoutSubviews() moves the panel to the middle.
  auto panel = ui::View::create(gfx::Rect(0, 0, kPanelWidth, kPanelHeight));
  panel->setBackgroundColor(gfx::Color::white());
  panel->layer().setCornerRadius(10);
  // Without clipping, the square picture would cover the panel's rounded top corners.
  panel->setClipsToBounds(true);
  alert_ = panel;
  addSubview(panel);

  auto picture = ui::ImageView::create(gfx::Rect(0, 0, kPanelWidth, kPictureHeight));
  picture->setImage(finishPicture());
  panel->addSubview(picture);

  // The title lies over the picture (y 70 to 95 of its 260 points), so it is added after it and
  // has a clear background.
  titleLabel_ = styledLine(gfx::Rect(0, 70, kPanelWidth, 25), 15);
  panel->addSubview(titleLabel_);

  // The count lies on the picture's foot, which the picture keeps white for it.
  countLabel_ = plainLine(gfx::Rect(143, 230, 143, 20), 14, gfx::TextAlignment::Center);
  panel->addSubview(countLabel_);

  auto encouragement = plainLine(gfx::Rect(0, 270, kPanelWidth, 15), 12, gfx::TextAlignment::Center);
  encouragement->setText(kEncouragement);
  panel->addSubview(encouragement);

  piecesLabel_ = styledLine(gfx::Rect(0, 295, kPanelWidth, 20), 12);
  panel->addSubview(piecesLabel_);

  panel->addSubview(TabrinDashLineView::create(gfx::Rect(15, 330, 256, 5)));

  confirmButton_ = TabrinButton::tabrinStdButtonWithFrame(gfx::Rect(35, 350, 216, 30), kConfirmTitle, "common_btn_cyan");
  // shared_from_this() needs an object already held by a shared_ptr, so this cannot move into a
  // constructor. The handler holds the alert weakly because the alert owns the button; a strong
  // capture would keep both alive for good.
  std::weak_ptr<TaskFinishAlert> weak = std::static_pointer_cast<TaskFinishAlert>(shared_from_this());
  confirmButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto alert = weak.lock()) alert->actionConfirm();
  }, ui::kControlEventTouchUpInside);
  panel->addSubview(confirmButton_);
}

// The limit passed is 11 - 1 = 10, so a name of 10 units stays whole, while the 11 units of
// "abcdefghijk" become "abcdefghij...".
std::string TaskFinishAlert::processName(const std::string& name) {
  return base::cutToUtf16LimitWithEllipsis(name, kNameCutFrom - 1, kNameKeep);
}

void TaskFinishAlert::loadData(const base::Value& data) {
  const std::string name =
      processName(CampusSingleton::displayNameWithUserID(data["user_id"], data["user_name"]));
  // "object_data" is JSON text inside the notice, not a nested object, so it needs a parse of its
  // own.
  const base::Value object = base::Json::parse(data["object_data"].stringValue());
  const int pieces = object["message"].intValue();
  const int total = object["total"].intValue();
  // The name is escaped after it was cut: the other way round, the cut could split an entity such
  // as "&lt;" and would count its four characters instead of one.
  setMarkup(*titleLabel_, base::format(kTitleFormat, base::escapeHtml(name)));
  countLabel_->setText(base::format(kCountFormat, total));
  setMarkup(*piecesLabel_, base::format(kPiecesFormat, pieces));
  // The widths depend on the text, so this has to follow both setMarkup() calls.
  relayout();
}

void TaskFinishAlert::relayout() {
  for (TTTabrinStyledTextLabel* label : {titleLabel_.get(), piecesLabel_.get()}) {
    gfx::Rect frame = label->frame();
    // An earlier pass may have left the label narrow. It gets the full panel width back before
    // measuring, so that a longer new text is not laid out in the old width.
    frame.size.width = kPanelWidth;
    label->setFrame(frame);
    // A line too long for the panel (a long name in the bold run) wraps: it is then as wide as
    // the panel, never wider, so it never hangs off the panel's left edge.
    const double width = std::min(label->calculateFirstLineWith(), kPanelWidth);
    frame.size.width = width;
    frame.origin.x = (kPanelWidth - width) / 2;
    label->setFrame(frame);
  }
}

void TaskFinishAlert::layoutSubviews() {
  BaseAlertView::layoutSubviews();
  const gfx::Size size = bounds().size;
  alert_->setFrame(gfx::Rect((size.width - kPanelWidth) / 2, (size.height - kPanelHeight) / 2, kPanelWidth, kPanelHeight));
}

void TaskFinishAlert::actionConfirm() { dismissView(); }
