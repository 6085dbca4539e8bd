/*
 * Shows a group's facts as stacked items and turns taps on them into record changes or calls to
 * the host. loadData keeps a weak reference to the record and decides whether taps are accepted;
 * the items themselves wait for a layout, because they take their width from the panel. A tap
 * arrives in clickBtn with the item's tag and either opens a sheet or calls the delegate. The
 * sheet's answer comes back in clickedButtonAtIndex, which updates both the label and the record.
 */
#include "UI/Group/Views/GroupOtherInfoCell.h"

#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "Toolkit/DateExtends.h"

BASE_REGISTER_CLASS(GroupOtherInfoCell, GroupBgCell)

namespace {

const std::vector<std::string>& otherInfoTagChoices() {
  static const std::vector<std::string> choices{"团组织", "学生会", "学生社团"};
  return choices;
}
// The position in this list is what gets stored as the record's type ("1" for 半公开), so reordering
// it would change the meaning of saved records.
const std::vector<std::string>& otherInfoTypeChoices() {
  static const std::vector<std::string> choices{"完全公开", "半公开", "私密"};
  return choices;
}

std::string otherInfoTagText(const DMGroup& group, const std::string& tags) {
  return base::format("%@标签 : %@", group.getTypeName(), tags);
}
std::string otherInfoTypeText(const DMGroup& group, const std::string& type) {
  return base::format("%@属性 : %@", group.getTypeName(), type);
}

}  // namespace

GroupOtherInfoCell::GroupOtherInfoCell() = default;
GroupOtherInfoCell::GroupOtherInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GroupBgCell(style, std::move(reuseIdentifier)) {}
GroupOtherInfoCell::~GroupOtherInfoCell() = default;

// Counts items by the same two tests as buildItems, and the two must stay in step or the panel's
// height stops fitting its items. An organisation has 3 items, so 120 points plus the panel's
// insets; one still being created has 2, so 80.
double GroupOtherInfoCell::getCellHeihtWithData(const DMGroup& group) {
  int items = 4;
  if (group.isFakeGroup) --items;
  if (group.verify != 0) --items;
  const gfx::EdgeInsets panel = contentBgViewEdgeInsets();
  return panel.top + panel.bottom + kItemHeight * items;
}

// Before the first layout there are no items, so the record is only remembered and the texts
// follow once they are built. A null record turns taps off and leaves earlier texts standing.
void GroupOtherInfoCell::loadData(const std::shared_ptr<DMGroup>& group) {
  group_ = group;
  setUserInteractionEnabled(group && isManagedBySignedInUser(*group));
  if (group && labeLB_) refreshTexts(*group);
  setNeedsLayout();
}

void GroupOtherInfoCell::layoutSubviews() {
  GroupBgCell::layoutSubviews();
  if (labeLB_) return;
  // Built once, from the record of the first layout that has one.
  if (auto group = group_.lock()) {
    buildItems(*group);
    refreshTexts(*group);
  }
}

// Stacks the items without gaps, y growing by 40 for each. shared_from_this needs a cell already
// owned by a shared_ptr, so this cannot move into the constructor.
void GroupOtherInfoCell::buildItems(const DMGroup& group) {
  const double width = contentBg().bounds().width();
  double y = 0;
  auto add = [&](int tag) {
    auto item = CellItemView::create(gfx::Rect(0, y, width, kItemHeight));
    item->setTag(tag);
    item->setDelegate(std::weak_ptr<CellItemViewDelegate>(
        std::static_pointer_cast<GroupOtherInfoCell>(shared_from_this())));
    contentBg().addSubview(item);
    y += kItemHeight;
    return item;
  };
  labeLB_ = add(kTagItem);
  if (!group.isFakeGroup) timeLB_ = add(kTimeItem);
  if (group.verify == 0) attributeLB_ = add(kAttributeItem);
  memberCountLB_ = add(kMemberCountItem);
  // Nothing follows the last item, so its dividing line is hidden.
  memberCountLB_->line().setHidden(true);
}

// Requires buildItems to have run, as the tag and member items are used unchecked. The other two
// are written only if they were built and the record now loaded still has them.
void GroupOtherInfoCell::refreshTexts(const DMGroup& group) {
  labeLB_->contentLB().setText(otherInfoTagText(group, group.convertTagsJsonToString()));
  if (attributeLB_ && group.verify == 0)
    attributeLB_->contentLB().setText(otherInfoTypeText(group, group.convertTypeToString()));
  if (timeLB_ && !group.isFakeGroup) {
    // Creation times are milliseconds held as text; an empty one stands for now, whose seconds are
    // multiplied by 1000 to match.
    const std::string millis = group.createTime.empty()
                                   ? base::format("%lld", static_cast<long long>(base::Clock::now() * 1000))
                                   : group.createTime;
    timeLB_->contentLB().setText(
        base::format("创建时间 : %@", DateExtends::parseDateWithFormat("yyyy.MM.dd", millis)));
  }
  // With both numbers empty the text ends in "0/20".
  const std::string count = group.memberCount.empty() ? std::string("0") : group.memberCount;
  const std::string limit = group.max_member.empty() ? std::string("20") : group.max_member;
  memberCountLB_->contentLB().setText(base::format("人数上限 : %@", base::format("%@/%@", count, limit)));
}

void GroupOtherInfoCell::showSheet(const std::string& title, int tag, const std::vector<std::string>& choices) {
  sheet_ = ui::ActionSheet::create(title, std::weak_ptr<ui::ActionSheetDelegate>(
                                              std::static_pointer_cast<GroupOtherInfoCell>(shared_from_this())),
                                   "取消", "", choices);
  // The tag tells clickedButtonAtIndex which of the two lists the chosen index belongs to.
  sheet_->setTag(tag);
  sheet_->showInView(superview());
}

void GroupOtherInfoCell::clickBtn(int tag) {
  auto group = group_.lock();
  if (!group) return;
  if (group->verify != 0) {
    if (tag == kTagItem) showSheet("选择标签", kTagItem, otherInfoTagChoices());
    return;
  }
  auto delegate = delegate_.lock();
  switch (tag) {
    case kTagItem:
      if (delegate) delegate->selectGroupLable();
      break;
    case kAttributeItem:
      showSheet("小组属性", kAttributeItem, otherInfoTypeChoices());
      break;
    case kMemberCountItem:
      if (delegate && !group->isFakeGroup) delegate->selectGroupMemberMaxLimit();
      break;
    default:
      break;
  }
}

void GroupOtherInfoCell::clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) {
  auto group = group_.lock();
  // Both lists have three entries, so this range check also guards the indexing below. The
  // record's kind is tested again afterwards because another record may have been loaded while the
  // sheet was open.
  if (!group || buttonIndex < 0 || buttonIndex > 2) return;
  if (actionSheet.tag() == kTagItem && group->verify != 0 && labeLB_) {
    const std::string& title = otherInfoTagChoices()[buttonIndex];
    labeLB_->contentLB().setText(otherInfoTagText(*group, title));
    // Even a single choice is stored as a JSON array: 学生会 becomes ["学生会"].
    group->tags = base::Json::write(base::Value::array({base::Value(title)}));
  } else if (actionSheet.tag() == kAttributeItem && group->verify == 0 && attributeLB_) {
    attributeLB_->contentLB().setText(otherInfoTypeText(*group, otherInfoTypeChoices()[buttonIndex]));
    group->type = std::to_string(buttonIndex);
  }
}
