/*
 * Fills the MaskView popup with three choices and turns a lifted finger into an answer for the
 * delegate. The base class asks for the head and the content through the LayOut overrides; the
 * first content layout builds the views, and each one refreshes prices and frames. Touch events
 * run highlight, which moves the pointer and recolours the words, and a touch up inside runs
 * choose, which fills returnValues_, closes the popup and reports the index. Index 0 to 2 links
 * buttons_, tipLabels_ and countLabels_, so the three arrays must keep the same order.
 */
#include "UI/SingerCompetition/Views/SupportSingerView.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/PointerView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinVerticalButton.h"

BASE_REGISTER_CLASS(SupportSingerView, MaskView)

namespace support_singer_view {
namespace {

gfx::Color supportGrey(double level) { return gfx::Color::fromRGB255(level, level, level); }
// Tips, prices and the chosen one's orange all read on the panel's pale grey (4.5:1 and more).
gfx::Color chosenInk() { return gfx::Color::fromRGB255(150, 88, 10); }
gfx::Color tipInk() { return supportGrey(100); }
constexpr int kGiftMessageType = 8;
constexpr const char* kImages[] = {"support_singer_popup_vote", "support_singer_popup_flower",
                                   "support_singer_popup_kiss"};
constexpr const char* kTips[] = {"给Ta投票", "送鲜花", "送热吻"};

std::shared_ptr<ui::Label> centred(double size) {
  auto l = ui::Label::create();
  l->setBackgroundColor(gfx::Color::clear());
  l->setFont(gfx::Font::systemFont(size));
  l->setTextAlignment(gfx::TextAlignment::Center);
  l->setTextColor(tipInk());
  return l;
}

}  // namespace
}  // namespace support_singer_view

using namespace support_singer_view;

SupportSingerView::SupportSingerView() = default;
SupportSingerView::SupportSingerView(const gfx::Rect& frame) : MaskView(frame, false) {}
SupportSingerView::~SupportSingerView() = default;

void SupportSingerView::didInit() {
  MaskView::didInit();
  setTitle(kTitle);
  contentLabel().setHidden(true);
  contentView_->setUserInteractionEnabled(true);
}

// Gives null for an index outside 0 to 2, and also before the first layout has filled the array.
TabrinVerticalButton* SupportSingerView::button(int index) const {
  return index >= 0 && index < 3 ? buttons_[index].get() : nullptr;
}
ui::Label* SupportSingerView::tipLabel(int index) const { return index >= 0 && index < 3 ? tipLabels_[index].get() : nullptr; }
ui::Label* SupportSingerView::countLabel(int index) const {
  return index >= 0 && index < 3 ? countLabels_[index].get() : nullptr;
}

void SupportSingerView::LayOutHeadView(ui::ImageView& headBackGround) {
  MaskView::LayOutHeadView(headBackGround);
  leftImage_->setImage(gfx::Image::named("support_singer_popup_icon"));
}

double SupportSingerView::LayOutContentView(ui::ImageView& contentView) {
  const double width = contentView.bounds().width();
  contentView.setBackgroundColor(supportGrey(235));
  // The views are built once; later layouts skip this block and only renew texts and frames, so
  // handlers and subviews are not added twice.
  if (!buttons_[0]) {
    // The handlers hold the view weakly, because the view owns the buttons and the buttons keep
    // the handlers: a strong capture would be a cycle that never frees the popup.
    std::weak_ptr<SupportSingerView> weak = std::static_pointer_cast<SupportSingerView>(shared_from_this());
    auto selected = gfx::Image::named("support_singer_popup_selected");
    for (int i = 0; i < 3; ++i) {
      auto b = TabrinVerticalButton::create();
      b->setBackgroundColor(gfx::Color::clear());
      if (selected) b->setBackgroundImage(selected->resizable(gfx::EdgeInsets(10, 10, 10, 10)), ui::kControlStateHighlighted);
      b->setTextAreaHeight(25);
      b->titleLabel()->setFont(gfx::Font::systemFont(14));
      b->setTitleColor(tipInk(), ui::kControlStateNormal);
      b->setTitleColor(supportGrey(70), ui::kControlStateHighlighted);
      b->setTag(i);
      b->setImage(gfx::Image::named(kImages[i]), ui::kControlStateNormal);
      const auto on = [weak, i](ui::Control&) {
        if (auto self = weak.lock()) self->highlight(i, true);
      };
      const auto off = [weak, i](ui::Control&) {
        if (auto self = weak.lock()) self->highlight(i, false);
      };
      // Dragging back onto a button lights it again just as the first touch does; leaving it, or
      // losing the touch, puts it out. Touch up inside is not among these events, so choose puts
      // the light out itself.
      b->addTarget(weak, on, ui::kControlEventTouchDown | ui::kControlEventTouchDragEnter);
      b->addTarget(weak, off,
                   ui::kControlEventTouchDragExit | ui::kControlEventTouchUpOutside | ui::kControlEventTouchCancel);
      b->addTarget(weak, [weak, i](ui::Control&) {
        if (auto self = weak.lock()) self->choose(i);
      }, ui::kControlEventTouchUpInside);
      contentView.addSubview(b);
      buttons_[i] = b;
    }
    pointerView_ = PointerView::create(gfx::Rect());
    pointerView_->setBottomHeight(1);
    pointerView_->setClipColor(gfx::Color::fromRGB255(217, 160, 89));
    contentView.addSubview(pointerView_);
    strip_ = ui::View::create(gfx::Rect());
    strip_->setBackgroundColor(gfx::Color::clear());
    contentView.addSubview(strip_);
    for (int i = 0; i < 3; ++i) {
      tipLabels_[i] = centred(14);
      tipLabels_[i]->setText(kTips[i]);
      countLabels_[i] = centred(12);
      // The words under a choice name it: a tap on them chooses it.
      ControlAdditions::makeCaptionOfButton(*tipLabels_[i], buttons_[i]);
      ControlAdditions::makeCaptionOfButton(*countLabels_[i], buttons_[i]);
      strip_->addSubview(tipLabels_[i]);
      strip_->addSubview(countLabels_[i]);
      // Lines stand only between columns, so the first column gets none.
      if (i > 0) {
        auto line = ui::View::create(gfx::Rect());
        line->setBackgroundColor(supportGrey(205));
        // Tags 101 and 102 let the frame pass below find the lines among the strip's subviews and
        // work out their column.
        line->setTag(100 + i);
        strip_->addSubview(line);
      }
    }
  }
  // The gifts' prices and worth, as the opener set them before showing.
  buttons_[0]->setTitle("免费", ui::kControlStateNormal);
  countLabels_[0]->setText("1票");
  // Gifts start at index 1, so gifts[i - 1] pairs button 1 with the flowers and button 2 with the
  // kiss. A gift not set shows a price of 0 and 0 votes.
  const std::shared_ptr<CreditsItem> gifts[] = {flowerCredit_, kissCredit_};
  for (int i = 1; i < 3; ++i) {
    const auto& gift = gifts[i - 1];
    buttons_[i]->setTitle(base::format("%d积分", gift ? gift->price : 0), ui::kControlStateNormal);
    countLabels_[i]->setText(base::format("抵%@票", gift ? gift->praiseCount : std::string("0")));
  }

  // The buttons keep 5 points free at each side, while the captions use the full width. At a width
  // of 300 the buttons are about 96.7 wide and start at 5, 101.7 and 198.3; the captions are 100
  // wide.
  const double buttonWidth = (width - 10) / 3;
  for (int i = 0; i < 3; ++i) buttons_[i]->setFrame(gfx::Rect(5 + i * buttonWidth, 10, buttonWidth, 110));
  pointerView_->setFrame(gfx::Rect(0, 120, width, 7));
  // A layout that comes while a finger rests on a choice must leave the pointer where it is.
  if (!pointerShown_) pointerView_->hidePointer();
  // The strip hangs from the pointer's lower edge: 120 + 7 puts it at 127, and its 80 points end
  // at 207, within kContentHeight. Changing one of these heights means checking the others.
  strip_->setFrame(gfx::Rect(0, pointerView_->frame().maxY(), width, 80));
  const double column = width / 3;
  for (int i = 0; i < 3; ++i) {
    tipLabels_[i]->setFrame(gfx::Rect(i * column, 10, column, 20));
    countLabels_[i]->setFrame(gfx::Rect(i * column, 40, column, 15));
  }
  for (const auto& sub : strip_->subviews()) {
    // At a column of 100, tag 101 puts its line at x 100 and tag 102 at x 200.
    if (sub->tag() > 100) sub->setFrame(gfx::Rect((sub->tag() - 100) * column, 0, 1, 80));
  }
  contentView.layer().setCornerRadius(6);
  contentView.setClipsToBounds(true);
  return kContentHeight;
}

void SupportSingerView::highlight(int index, bool on) {
  // The button check also covers the time before the first layout, when the labels and the pointer
  // do not exist either.
  if (index < 0 || index > 2 || !buttons_[index]) return;
  pointerShown_ = on;
  if (on) {
    pointerView_->pointToPositionX(buttons_[index]->frame().midX());
  } else {
    pointerView_->hidePointer();
  }
  tipLabels_[index]->setTextColor(on ? chosenInk() : tipInk());
  countLabels_[index]->setTextColor(on ? chosenInk() : tipInk());
}

void SupportSingerView::choose(int index) {
  // Keeps the view alive to the end of the method, since dismissing may drop the last outside
  // reference and the delegate still receives *this.
  auto hold = std::static_pointer_cast<SupportSingerView>(shared_from_this());
  highlight(index, false);
  // The free vote carries no values. A gift that was not set leaves returnValues_ as it stood, an
  // empty array at first, and the index is still reported.
  if (index == 1 || index == 2) {
    const auto& gift = index == 1 ? flowerCredit_ : kissCredit_;
    if (gift) {
      auto message = DMSpace::generateSpacewithContentArray(
          base::Value::array({base::Value(ContentInfo::generateContentWithMessage(gift->title))}), kGiftMessageType, 0,
          CampusSingleton::sharedInstance()->currentUserID());
      // Filled before okClick runs, so the delegate can read it there. The price goes in as text:
      // 50 becomes "50".
      returnValues_ = base::Value::array({base::Value(gift->Id), base::Value(base::format("%d", gift->price)),
                                          base::Value(message)});
    }
  }
  dismissView();
  if (auto d = delegate()) d->okClick(base::Value(index), *this);
}

void SupportSingerView::cancelView(ui::GestureRecognizer& recognizer) {
  if (alert()) {
    // The point is measured in the popup's own coordinates, so 0 to its width and height is the
    // inside. A point exactly on the edge counts as outside and closes it.
    const gfx::Point p = recognizer.locationInView(alert());
    const gfx::Size box = alert()->frame().size;
    // A touch on the popup itself closes nothing.
    if (p.x > 0 && p.x < box.width && p.y > 0 && p.y < box.height) return;
  }
  // The base class may let go of the view while cancelling, and the delegate is handed the view
  // afterwards.
  auto hold = std::static_pointer_cast<SupportSingerView>(shared_from_this());
  MaskView::cancelView(recognizer);
  if (auto d = delegate()) d->cancelClick(base::Value(std::static_pointer_cast<base::Object>(hold)));
}
