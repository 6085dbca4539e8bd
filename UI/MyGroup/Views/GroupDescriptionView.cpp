/*
 * Keeps the introduction's text view, the box behind it and the counter in step while the user
 * types. The pencil merely gives the text view the focus; the text view then reports back through
 * beginEditing, refrsehSelfHight and wordsCount. Heights are worked out from the growth over the
 * resting content height, and that growth is passed to the delegate. configView applies the look
 * of a mode and is also run after each resize, to put the counter back under the text.
 */
#include "UI/MyGroup/Views/GroupDescriptionView.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/MyGroup/Views/GroupPropertyView.h"

BASE_REGISTER_CLASS(GroupDescriptionView, ui::View)

GroupDescriptionView::GroupDescriptionView() : GroupDescriptionView(gfx::Rect()) {}
GroupDescriptionView::GroupDescriptionView(const gfx::Rect& frame) : ui::View(frame) {}
GroupDescriptionView::~GroupDescriptionView() = default;

// The sizes are read from the bounds once, so the view should be created with its real frame. It
// must also be owned by a shared_ptr, because shared_from_this is used below.
void GroupDescriptionView::didInit() {
  ui::View::didInit();
  const double width = bounds().width();
  const double height = bounds().height();
  auto line = ui::ImageView::create(gfx::Rect(5, 15, 205, 2));
  line->setImage(gfx::Image::named("my_group_detail_view_line_image"));
  addSubview(line);
  auto title = ui::Label::create(gfx::Rect(215, 6, 80, 20));
  title->setText("小组介绍");
  title->setFont(gfx::Font::systemFont(14));
  title->setTextColor(GroupPropertyView::captionColor());
  title->setBackgroundColor(gfx::Color::clear());
  addSubview(title);

  textViewBg = ui::ImageView::create(gfx::Rect(0, 29, width, kRestingBackground));
  if (auto box = gfx::Image::named("my_group_description")) textViewBg->setImage(box->stretchable(220, 40));
  // The text view sits inside this image view, so touches have to be let through for the text to
  // be edited.
  textViewBg->setUserInteractionEnabled(true);
  addSubview(textViewBg);

  // The frame is relative to the box: the text spans y 16 to 52 of the resting 56.
  descripView = UIPlaceHolderTextView::create(gfx::Rect(3, 16, width - 6, kRestingText));
  descripView->setFont(gfx::Font::systemFont(14));
  descripView->setBackgroundColor(gfx::Color::clear());
  descripView->setCornerRadius(6);
  descripView->setNormalBolderColor(gfx::Color::clear());
  descripView->setHighlightedBolderColor(gfx::Color::clear());
  descripView->setViewHighlighted(false);
  descripView->setPlaceholder("介绍你的小组让更多的人加入！");
  descripView->maxLength = kMaxLength;
  descripView->setCustomDelegate(std::static_pointer_cast<GroupDescriptionView>(shared_from_this()));
  textViewBg->addSubview(descripView);

  editBtn = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(240, 53, 12, 12));
  editBtn->setBackgroundImage(gfx::Image::named("my_group_edit_description"), ui::kControlStateNormal);
  // The view owns the button and the button owns the handler, so capturing a shared_ptr here would
  // keep the view alive for good.
  std::weak_ptr<GroupDescriptionView> weak = std::static_pointer_cast<GroupDescriptionView>(shared_from_this());
  editBtn->addTarget(shared_from_this(), [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->editHandle(sender);
  }, ui::kControlEventTouchUpInside);
  addSubview(editBtn);

  wordsCountLabel = ui::Label::create(gfx::Rect(8, height - 42, 100, 20));
  wordsCountLabel->setText(remainingText(0));
  wordsCountLabel->setTextColor(gfx::Color::gray());
  wordsCountLabel->setFont(gfx::Font::systemFont(10));
  wordsCountLabel->setBackgroundColor(gfx::Color::clear());
  wordsCountLabel->setAlpha(0);
  textViewBg->addSubview(wordsCountLabel);
}

// 50 characters leave 90, and 150 give 0 instead of -10.
std::string GroupDescriptionView::remainingText(int length) {
  return base::format("还剩%d字", std::max(0, kMaxLength - length));
}

void GroupDescriptionView::setBackgroundHeight(double height) {
  const gfx::Rect box = textViewBg->frame();
  textViewBg->setFrame(gfx::Rect(box.minX(), box.minY(), box.width(), height));
}

void GroupDescriptionView::configView(int mode) {
  switch (mode) {
    case kModeEditable:
      descripView->setBackgroundColor(gfx::Color::clear());
      editBtn->setAlpha(1);
      break;
    case kModeEditing: {
      descripView->setBackgroundColor(gfx::Color::white());
      wordsCountLabel->setAlpha(1);
      editBtn->setAlpha(0);
      // An empty text goes back to the base editing size with no extra height. With text present
      // the box is left alone here, because refrsehSelfHight has sized it.
      if (descripView->text().empty()) {
        setBackgroundHeight(kEditingBackground);
        if (auto d = delegate()) d->refrsehSelfHight(0);
      }
      const gfx::Rect text = descripView->frame();
      // The counter follows the bottom of the text. At the resting size it spans y 52 to 72, which
      // fits the 76 high editing box but not the resting 56.
      wordsCountLabel->setFrame(gfx::Rect(8, text.maxY(), 100, 20));
      break;
    }
    case kModeDisplay:
      descripView->setBackgroundColor(gfx::Color::clear());
      // The box shrinks to the text plus 18 but not below its resting size: a 36 high text gives
      // 54 and so 56, a 70 high one gives 88.
      setBackgroundHeight(std::max(kRestingBackground, descripView->frame().height() + 18));
      editBtn->setAlpha(0);
      wordsCountLabel->setAlpha(0);
      break;
    default:
      break;
  }
}

void GroupDescriptionView::editHandle(ui::Control& sender) {
  (void)sender;
  descripView->becomeFirstResponder();
}

void GroupDescriptionView::beginEditing(UIPlaceHolderTextView& view) {
  (void)view;
  editBtn->setAlpha(0);
  wordsCountLabel->setAlpha(1);
  configView(kModeEditing);
}

// A content height of 68 is a growth of 34: the box becomes 110, the text 70, and the delegate is
// told 34. Content lower than 34 gives a negative growth, which is passed on as it is.
void GroupDescriptionView::refrsehSelfHight(float contentHeight) {
  const double growth = contentHeight - kRestingContent;
  setBackgroundHeight(kEditingBackground + growth);
  const gfx::Rect text = descripView->frame();
  descripView->setFrame(gfx::Rect(text.minX(), text.minY(), text.width(), kRestingText + growth));
  if (auto d = delegate()) d->refrsehSelfHight(static_cast<float>(growth));
  // Must follow the new text frame, from which the counter's place is taken: here y 86 to 106 in
  // the box of 110. If the text is empty, this call also resets the box and tells the delegate 0
  // after the value above.
  configView(kModeEditing);
}

void GroupDescriptionView::wordsCount(int count) { wordsCountLabel->setText(remainingText(count)); }
