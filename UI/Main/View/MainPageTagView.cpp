/*
 * Fills the MaskView pop-up with a grid of tag buttons and reports the one tapped. The position of
 * a name in tagArr_ travels through the button's tag and comes back to the delegate as the index,
 * so the names must be set before the content is laid out.
 */
#include "UI/Main/View/MainPageTagView.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(MainPageTagView, MaskView)

MainPageTagView::MainPageTagView() = default;
MainPageTagView::MainPageTagView(const gfx::Rect& frame) : MaskView(frame, false) {}
MainPageTagView::~MainPageTagView() = default;

std::shared_ptr<MainPageTagView> MainPageTagView::create(const gfx::Rect& frame) {
  return base::make<MainPageTagView>(frame);
}

// Columns step by 88 (80 wide, 8 apart) and rows by 37 (29 high, 8 apart): index 4 is column 1,
// row 1, at (100, 44).
gfx::Rect MainPageTagView::buttonFrame(int index) {
  return gfx::Rect(12 + 88 * (index % 3), 7 + 37 * (index / 3), 80, 29);
}

// The last button's top plus 44 leaves 15 points under its 29: four tags give 44 + 44 = 88.
double MainPageTagView::contentHeight(int count) {
  if (count <= 0) return 5 + 44;
  return buttonFrame(count - 1).minY() + 44;
}

void MainPageTagView::LayOutHeadView(ui::ImageView& headBackGround) {
  (void)headBackGround;
  leftImage_->setImage(gfx::Image::named("main_tag_title_tip"));
}

double MainPageTagView::LayOutContentView(ui::ImageView& contentView) {
  // Laid out again, the grid replaces its buttons rather than stacking new ones on them.
  const auto previous = contentView.subviews();
  for (const auto& old : previous) {
    if (old->tag() >= kFirstTag && dynamic_cast<ui::Button*>(old.get())) old->removeFromSuperview();
  }
  std::weak_ptr<MainPageTagView> weak = std::static_pointer_cast<MainPageTagView>(shared_from_this());
  for (std::size_t i = 0; i < tagArr_.size(); ++i) {
    auto button = ui::Button::create(ui::ButtonType::Custom, buttonFrame(static_cast<int>(i)));
    button->titleLabel()->setFont(gfx::Font::systemFont(12));
    button->setTitle(tagArr_[i], ui::kControlStateNormal);
    button->setBackgroundColor(gfx::Color::fromRGB255(58, 130, 108));  // deep enough for the white title
    button->setTag(kFirstTag + static_cast<int>(i));
    button->addTarget(weak, [weak](ui::Control& control) {
      if (auto me = weak.lock()) me->click(static_cast<ui::Button&>(control));
    }, ui::kControlEventTouchUpInside);
    contentView.addSubview(button);
  }
  return contentHeight(static_cast<int>(tagArr_.size()));
}

// The lock taken by the button's handler keeps the panel alive through this call, even if closing
// drops its last owner. The delegate is cleared at the end, so a further tap reports nothing, and
// an owner that shows the panel again must set it again.
void MainPageTagView::click(ui::Button& button) {
  TLOG_TRACE("tag:%d", button.tag());
  if (auto delegate = mainPageDelegate()) delegate->didSelected(button.tag() - kFirstTag, *this);
  dismissView();
  // The panel is done with its owner.
  mainPageDelegate_.reset();
}
