/*
 * Lays six picture entries out in two columns and turns a touch on one into a closed menu, a
 * stored check box state and a call to the delegate. The content and head hooks each create their
 * views on the first call and on later calls just set the frames again. The check box's selected
 * flag is the state the two parts share: it starts from the stored setting, flips on each tap, and
 * is read when an entry is chosen.
 */
#include "UI/PK/Views/PKKindMenu.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/PK/Views/PKMenuItem.h"

BASE_REGISTER_CLASS(PKKindMenu, MaskView)

const char* const PKKindMenu::kTitles[PKKindMenu::kEntryCount] = {"拍摄美景", "分享图片", "分享音乐",
                                                                   "语言说图", "分享视频", "取 消"};

namespace {

// Lines are tagged 900 to 902, clear of the entries' tags 0 to 5, so that viewWithTag finds a line
// and not an entry.
constexpr int kPKKindMenuLineTag = 900;

bool pkKindMenuStoredCheck() {
  return CampusSingleton::sharedInstance()->currentUserDataForKey(PKKindMenu::kLastShowMainPKKey).boolValue();
}

}  // namespace

PKKindMenu::PKKindMenu() = default;
PKKindMenu::PKKindMenu(const gfx::Rect& frame) : MaskView(frame, false) {}
PKKindMenu::~PKKindMenu() = default;

std::shared_ptr<PKKindMenu> PKKindMenu::create(const gfx::Rect& frame) { return base::make<PKKindMenu>(frame); }

PKMenuItem* PKKindMenu::item(int tag) const {
  return tag >= 0 && tag < kEntryCount ? items_[tag].get() : nullptr;
}

void PKKindMenu::buildGrid(ui::ImageView& contentView) {
  // The handlers hold the menu weakly. The menu owns the entries and the entries own their
  // handlers, so a strong reference here would keep the menu alive for good.
  const std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto self = [weakSelf] { return std::static_pointer_cast<PKKindMenu>(weakSelf.lock()); };
  for (int tag = 0; tag < kEntryCount; ++tag) {
    auto entry = PKMenuItem::create();
    entry->setTag(tag);
    entry->setImage(gfx::Image::named(base::format("pk_menu_item_image_%d", tag)), kTitles[tag]);
    // Lifting the finger outside an entry merely redraws it to drop the pressed look; the menu
    // stays open and nothing is chosen.
    entry->addTarget(weakSelf, [self](ui::Control& c) {
      if (auto menu = self()) menu->actionTouchDown(static_cast<PKMenuItem&>(c));
    }, ui::kControlEventTouchDown | ui::kControlEventTouchUpOutside);
    entry->addTarget(weakSelf, [self](ui::Control& c) {
      if (auto menu = self()) menu->actionTouchUp(static_cast<PKMenuItem&>(c));
    }, ui::kControlEventTouchUpInside);
    entry->addTarget(weakSelf, [self](ui::Control& c) {
      if (auto menu = self()) menu->actionTouchCancel(static_cast<PKMenuItem&>(c));
    }, ui::kControlEventTouchCancel);
    contentView.addSubview(entry);
    items_[tag] = entry;
  }
  // Two row lines and one column line.
  for (int line = 0; line < 3; ++line) {
    auto rule = ui::View::create();
    rule->setTag(kPKKindMenuLineTag + line);
    rule->setBackgroundColor(gfx::Color::fromRGB255(173, 173, 173));
    rule->setUserInteractionEnabled(false);
    contentView.addSubview(rule);
  }
}

double PKKindMenu::LayOutContentView(ui::ImageView& contentView) {
  // One call to buildGrid fills all the entries, so the first one is enough to tell whether the
  // grid exists.
  if (!items_[0]) buildGrid(contentView);
  const double width = contentView.bounds().width();
  // For a width of 302 each entry is 150 wide, the columns start at 0 and 152, and the rows at 0,
  // 92 and 184.
  const double entryWidth = (width - kLineWidth) / 2;
  for (int tag = 0; tag < kEntryCount; ++tag) {
    const int row = tag / 2;
    const int column = tag % 2;
    items_[tag]->setFrame(gfx::Rect(column * (entryWidth + kLineWidth), row * (kEntryHeight + kLineWidth),
                                    entryWidth, kEntryHeight));
  }
  for (int row = 1; row <= 2; ++row) {
    if (auto* rule = contentView.viewWithTag(kPKKindMenuLineTag + row - 1)) {
      // The line sits in the gap just above its row: y 90 for row 1 and y 182 for row 2.
      rule->setFrame(gfx::Rect(0, row * (kEntryHeight + kLineWidth) - kLineWidth, width, kLineWidth));
    }
  }
  if (auto* rule = contentView.viewWithTag(kPKKindMenuLineTag + 2)) {
    rule->setFrame(gfx::Rect(entryWidth, 0, kLineWidth, kContentHeight));
  }
  // Three rows of 90 and two lines of 2 take 274 points; the height answered is 280, and the
  // column line runs down all of it.
  return kContentHeight;
}

void PKKindMenu::actionTouchDown(PKMenuItem& item) { item.setNeedsDisplay(); }

void PKKindMenu::actionTouchCancel(PKMenuItem& item) { actionTouchUp(item); }

void PKKindMenu::actionTouchUp(PKMenuItem& item) {
  // Keeps the menu alive to the end of the method, as closing it may drop the last other reference
  // while the check box and the delegate are still to be read.
  auto hold = std::static_pointer_cast<PKKindMenu>(shared_from_this());
  item.setNeedsDisplay();
  dismissView();
  const int tag = item.tag();
  // Cancel leaves after the menu is closed and before the save, so a changed check box is
  // forgotten with it.
  if (tag == kCancelTag) return;
  // Counts as unticked if the head was not laid out and there is no box.
  const bool checked = pkCheckBtn_ && pkCheckBtn_->isSelected();
  CampusSingleton::sharedInstance()->saveCurrentUserData(base::Value(checked), kLastShowMainPKKey);
  if (auto listener = pkKindMenuDelegate()) listener->didSelectPKKindMenu(*this, checked, tag);
}

// Has to run after each change of the selected flag, since the highlighted picture is the opposite
// of the current state and does not follow it by itself.
void PKKindMenu::updateCheckBtnBackground() {
  if (!pkCheckBtn_) return;
  pkCheckBtn_->setBackgroundImage(
      gfx::Image::named(pkCheckBtn_->isSelected() ? "show_main_pk_unchecked" : "show_main_pk_checked"),
      ui::kControlStateHighlighted);
}

void PKKindMenu::actionCheck(ui::Button& sender) {
  sender.setSelected(!sender.isSelected());
  updateCheckBtnBackground();
}

void PKKindMenu::LayOutHeadView(ui::ImageView& headBackGround) {
  leftImage_->setImage(gfx::Image::named("main_tag_title_tip"));
  headBackGround.setUserInteractionEnabled(true);
  if (!pkCheckBtn_) {
    pkCheckBtn_ = ui::Button::create(ui::ButtonType::Custom);
    pkCheckBtn_->setBackgroundColor(gfx::Color::clear());
    pkCheckBtn_->setBackgroundImage(gfx::Image::named("show_main_pk_unchecked"), ui::kControlStateNormal);
    pkCheckBtn_->setBackgroundImage(gfx::Image::named("show_main_pk_checked"), ui::kControlStateSelected);
    // The stored state must be in place before updateCheckBtnBackground below, which picks the
    // pressed picture from it. It is read once, when the box is created, so a later layout keeps
    // what the user has ticked since.
    pkCheckBtn_->setSelected(pkKindMenuStoredCheck());
    const std::weak_ptr<base::Object> weakSelf = weak_from_this();
    pkCheckBtn_->addTarget(weakSelf, [weakSelf](ui::Control& c) {
      if (auto menu = std::static_pointer_cast<PKKindMenu>(weakSelf.lock())) menu->actionCheck(static_cast<ui::Button&>(c));
    }, ui::kControlEventTouchUpInside);
    updateCheckBtnBackground();
    headBackGround.addSubview(pkCheckBtn_);
  }
  const gfx::Rect head = headBackGround.bounds();
  // In a head 320 wide and 44 high the box lands at x 224, y 7.
  pkCheckBtn_->setFrame(gfx::Rect(head.maxX() - kCheckRightMargin - kCheckWidth, (head.height() - kCheckHeight) / 2,
                                  kCheckWidth, kCheckHeight));
}
