/*
 * Extends the shared alert with a text field for the reason given when asking to join a group, and
 * a counter below it. didInit builds the field and the counter, setAlterView fills in the group,
 * textViewDidChange keeps the counter current, and buttonSend checks the length before the base
 * class sends.
 */
#include "UI/MyGroup/GroupRequestAlertView.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(GroupRequestAlertView, AdvanceTabrinAlertVIew)

GroupRequestAlertView::GroupRequestAlertView() = default;
GroupRequestAlertView::GroupRequestAlertView(const gfx::Rect& frame) : AdvanceTabrinAlertVIew(frame) {}
GroupRequestAlertView::~GroupRequestAlertView() = default;

std::shared_ptr<GroupRequestAlertView> GroupRequestAlertView::create(const gfx::Rect& frame) {
  return base::make<GroupRequestAlertView>(frame);
}

void GroupRequestAlertView::didInit() {
  // The base class goes first, since the content area and the box used below come from it.
  AdvanceTabrinAlertVIew::didInit();
  const gfx::Rect c = content().frame();
  message_ = ui::TextView::create(c);
  message_->setDelegate(std::shared_ptr<ui::TextViewDelegate>(
      std::static_pointer_cast<GroupRequestAlertView>(shared_from_this()), this));
  message_->setBackgroundColor(gfx::Color::clear());
  alter().addSubview(message_);
  message_->becomeFirstResponder();

  // Above the keyboard.
  const gfx::Rect box = alter().frame();
  // Centred across, but with a quarter of the free height above: on a 568 point screen a box of
  // 200 starts at (568 - 20 - 200) / 4 = 87.
  alter().setFrame(gfx::Rect((frame().width() - box.width()) / 2,
                             (gfx::Screen::height() - 20 - box.height()) / 4, box.width(),
                             box.height()));

  limit_ = ui::Label::create(gfx::Rect(c.minX(), c.minY() + c.height(), c.width(), 12));
  limit_->setTextAlignment(gfx::TextAlignment::Right);
  limit_->setFont(gfx::Font::systemFont(10));
  limit_->setTextColor(gfx::Color::gray());
  limit_->setBackgroundColor(gfx::Color::clear());
  limit_->setText(base::format("%d/%d", kReasonLimit, kReasonLimit));
  alter().addSubview(limit_);
}

// A null group is stored, but the texts and picture stay as they were.
void GroupRequestAlertView::setAlterView(const std::shared_ptr<DMGroup>& group) {
  setDataDic(base::Value(group));
  if (!group) return;
  title().setText(base::format("申请加入 %@", group->name));
  if (auto* b = send()) b->setTitle("申请", ui::kControlStateNormal);
  if (auto* b = reject()) b->setTitle("取消", ui::kControlStateNormal);
  ButtonImageLoader::setImageWithURL(avatarButton(), CampusSingleton::convertNeedPath(group->logo));
}

void GroupRequestAlertView::textViewDidChange(ui::TextView& view) {
  // Length is counted in UTF-16 units, so one emoji can take two or more. Text over the limit
  // isn't cut: three units too many show as -3 in red.
  const int typed = static_cast<int>(base::utf16Length(view.text()));
  limit_->setText(base::format("%d/%d", kReasonLimit - typed, kReasonLimit));
  limit_->setTextColor(typed > kReasonLimit ? gfx::Color::red() : gfx::Color::gray());
}

void GroupRequestAlertView::buttonSend() {
  const std::string text = message_->text();
  if (base::utf16Length(text) > static_cast<std::size_t>(kReasonLimit)) return;
  // The text takes the place of the group stored by setAlterView, and must do so before the base
  // class handles the button. A text of exactly kReasonLimit units still passes.
  setDataDic(base::Value(text));
  AdvanceTabrinAlertVIew::buttonSend();
}
