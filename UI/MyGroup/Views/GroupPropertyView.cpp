/*
 * Registers a builder that lays out the attribute block in code, connects its outlets and wires
 * three row buttons to the block's select methods. loadFromInterface asks the registry for that
 * layout and gets a block already filled by awakeFromNib with the signed-in student and the
 * current date. refreshView later overwrites those texts with a group's own values. Presses travel
 * from button to block to the weakly held delegate, and the block itself changes nothing in
 * response.
 */
#include "UI/MyGroup/Views/GroupPropertyView.h"

#include <initializer_list>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/DateExtends.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupPropertyView, ui::View)

namespace {

constexpr double kPropertyWidth = 320;
constexpr double kPropertyRowHeight = 30;
constexpr double kPropertyTitleHeight = 26;
constexpr double kPropertyValueX = 80;
constexpr double kPropertyMarkX = 292;

gfx::Color propertyValueColor() { return gfx::Color::fromRGB255(80, 80, 80); }

// Rows count from 0 below the title: row 0 starts at 26, row 4 at 146. Passing 5 gives 176, the
// bottom of the last row, which the builder uses for the block's height of 180.
double propertyRowY(int row) { return kPropertyTitleHeight + row * kPropertyRowHeight; }

// The font and clear background shared by captions and values; the caller chooses the colour.
std::shared_ptr<ui::Label> propertyLabel(const gfx::Rect& frame, const std::string& text, const gfx::Color& color) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setFont(gfx::Font::systemFont(14));
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

// A row button: its title on the left, in the value column; the mark sits at the row's end.
std::shared_ptr<ui::Button> propertyRowButton(int row) {
  // The width is 292 + 16 - 80 = 228, so the button runs from x 80 to 308 and spans the mark at
  // 292 to 304 as well.
  auto button = ui::Button::create(ui::ButtonType::Custom,
                                   gfx::Rect(kPropertyValueX, propertyRowY(row), kPropertyMarkX + 16 - kPropertyValueX,
                                             kPropertyRowHeight));
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  // The button stretches with the block, so its right end keeps its distance from the block's edge
  // just as the mark does.
  button->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  button->setTitleColor(propertyValueColor(), ui::kControlStateNormal);
  button->setTitleColor(GroupPropertyView::captionColor(), ui::kControlStateHighlighted);
  if (auto* title = button->titleLabel()) title->setFont(gfx::Font::systemFont(14));
  return button;
}

std::shared_ptr<ui::ImageView> propertyMark(int row, const char* image) {
  // The offset of 9 centres the 12-point mark in the 30-point row.
  auto mark = ui::ImageView::create(gfx::Rect(kPropertyMarkX, propertyRowY(row) + 9, 12, 12));
  mark->setImage(gfx::Image::named(image));
  // The block is laid out at 320 and shown in narrower pages: the mark keeps to the row's end.
  mark->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin);
  return mark;
}

// Five rows under the block's title: creator, creation date, tags, type, members.
ui::Interface buildGroupPropertyView() {
  const double height = propertyRowY(5) + 4;
  auto block = base::make<GroupPropertyView>(gfx::Rect(0, 0, kPropertyWidth, height));
  auto line = ui::ImageView::create(gfx::Rect(100, 12, 186, 2));
  line->setImage(gfx::Image::named("my_group_detail_view_line_image"));
  block->addSubview(line);
  block->addSubview(propertyLabel(gfx::Rect(5, 3, 80, 20), "小组属性", GroupPropertyView::captionColor()));
  const char* captions[] = {"创建者", "创建时间", "标签", "属性", "成员"};
  for (int row = 0; row < 5; ++row) {
    // Captions take x 10 to 80 and end where the value column begins.
    block->addSubview(propertyLabel(gfx::Rect(10, propertyRowY(row), 70, kPropertyRowHeight), captions[row],
                                    GroupPropertyView::captionColor()));
  }
  auto creator = propertyLabel(gfx::Rect(kPropertyValueX, propertyRowY(0), 220, kPropertyRowHeight), "",
                               propertyValueColor());
  auto time = propertyLabel(gfx::Rect(kPropertyValueX, propertyRowY(1), 220, kPropertyRowHeight), "",
                            propertyValueColor());
  auto tags = propertyRowButton(2);
  auto type = propertyRowButton(3);
  auto members = propertyRowButton(4);
  auto count = propertyLabel(gfx::Rect(kPropertyValueX, propertyRowY(4), 200, kPropertyRowHeight), "",
                             propertyValueColor());
  // The count label lies on top of the member row's button. With its touches off, a press on the
  // digits reaches the button beneath.
  count->setUserInteractionEnabled(false);
  auto tagsMark = propertyMark(2, "my_group_property_arrow");
  auto typeMark = propertyMark(3, "my_group_property_arrow");
  auto addMark = propertyMark(4, "my_group_property_add");
  // The order of this list is the stacking order: the buttons come first, so that the count and
  // the marks are drawn over them.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           creator, time, tags, type, members, count, tagsMark, typeMark, addMark}) {
    block->addSubview(view);
  }

  // The block owns the buttons and they keep these closures. A strong pointer captured here would
  // form a cycle and the block would never be freed.
  std::weak_ptr<GroupPropertyView> weak = block;
  tags->addTarget(block, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->selectTag(static_cast<ui::Button&>(sender));
  }, ui::kControlEventTouchUpInside);
  type->addTarget(block, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->selectProperty(static_cast<ui::Button&>(sender));
  }, ui::kControlEventTouchUpInside);
  members->addTarget(block, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->selectGroupMaxCount(static_cast<ui::Button&>(sender));
  }, ui::kControlEventTouchUpInside);

  // The outlets have to be set before awakeFromNib, which skips a label whose outlet is still null
  // and would leave the creator and date blank.
  block->creatPeple = creator;
  block->creatTime = time;
  block->lable = tags;
  block->lableMark = tagsMark;
  block->property = type;
  block->propertyMark = typeMark;
  block->GroupMaxCount = members;
  block->modifyGroupMax = count;
  block->addMemberImage = addMark;
  block->awakeFromNib();

  ui::Interface layout;
  // The block is the single top-level view, which is why loadFromInterface can take the last one.
  layout.topLevel.push_back(block);
  // The same views again under their outlet names. A renamed or added outlet has to be changed
  // both here and in the assignments above.
  layout.outlets = {{"creatPeple", creator},   {"creatTime", time},          {"lable", tags},
                    {"lableMark", tagsMark},   {"property", type},           {"propertyMark", typeMark},
                    {"GroupMaxCount", members}, {"modifyGroupMax", count},   {"addMemberImage", addMark}};
  return layout;
}

// Runs at program start, so the layout is known by name before a page asks for it.
BASE_REGISTER_AT_START(ui::InterfaceRegistry::registerInterface(GroupPropertyView::kInterfaceName,
                                                                buildGroupPropertyView));

}  // namespace

// Also used by GroupMembersPhotoView for its title and count, so a change here recolours that
// strip too.
gfx::Color GroupPropertyView::captionColor() { return gfx::Color::fromRGB255(124, 104, 73); }

GroupPropertyView::GroupPropertyView() : GroupPropertyView(gfx::Rect()) {}
// Making the view adds no rows. The outlets stay null until the builder sets them, and for that
// reason the fill methods test each one.
GroupPropertyView::GroupPropertyView(const gfx::Rect& frame) : ui::View(frame) {
  setBackgroundColor(gfx::Color::clear());
}
GroupPropertyView::~GroupPropertyView() = default;

std::shared_ptr<GroupPropertyView> GroupPropertyView::loadFromInterface() {
  // The cast gives null when the last view is of another class, so callers have to check the
  // result.
  return std::dynamic_pointer_cast<GroupPropertyView>(ui::InterfaceRegistry::load(kInterfaceName).lastTopLevel());
}

void GroupPropertyView::awakeFromNib() {
  setBackgroundColor(gfx::Color::clear());
  if (creatPeple) creatPeple->setText(CampusSingleton::sharedInstance()->student()["name"].stringValue());
  // Here the time comes first and the format second, the reverse of the call in refreshView; the
  // argument order selects a different overload.
  if (creatTime) creatTime->setText(DateExtends::parseDateWithFormat(base::Clock::now(), kDateFormat));
}

std::string GroupPropertyView::memberText(const DMGroup& group) {
  // Both branches yield a temporary string, and binding it to a const reference keeps it alive to
  // the end of the function. With both fields empty the result is "0/20"; with "7" and "50" it is
  // "7/50".
  const std::string& count = group.memberCount.empty() ? std::string("0") : group.memberCount;
  return count + "/" + (group.max_member.empty() ? std::string(kDefaultMemberLimit) : group.max_member);
}

void GroupPropertyView::refreshView(const DMGroup& group) {
  // A group may come without a manager. A missing or empty name leaves the creator blank instead
  // of showing the bare "(组长)" suffix.
  const std::string manager = group.manager ? group.manager->name : std::string();
  if (creatPeple) creatPeple->setText(manager.empty() ? std::string() : manager + "(组长)");
  if (creatTime) creatTime->setText(DateExtends::parseDateWithFormat(kDateFormat, group.createTime));
  if (lable) lable->setTitle(group.convertTagsJsonToString(), ui::kControlStateNormal);
  if (property) property->setTitle(group.convertTypeToString(), ui::kControlStateNormal);
  if (modifyGroupMax) modifyGroupMax->setText(memberText(group));
}

// The delegate is locked for the length of the call; once the holder is gone, the press does
// nothing. The other two actions work the same way.
void GroupPropertyView::selectTag(ui::Button& sender) {
  if (auto d = delegate()) d->selectTag(sender);
}

void GroupPropertyView::selectProperty(ui::Button& sender) {
  if (auto d = delegate()) d->selectProperty(sender);
}

void GroupPropertyView::selectGroupMaxCount(ui::Button& sender) {
  if (auto d = delegate()) d->selectGroupMaxCount(sender);
}
