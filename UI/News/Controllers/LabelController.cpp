/*
 * Runs a two-section table screen whose cells are grids of buttons, drawn from a fixed list of
 * popular labels and an editable list of own labels. The type given at set-up picks one of two
 * modes, so it has to be set before the view loads. Taps change myLabelArray_ in memory, and a
 * table reload then rebuilds the buttons, their tags and the row height from it. In news mode the
 * server's settings are merged into that list and a save sends it back. In group mode the list
 * goes to a weakly held delegate instead.
 */
#include "UI/News/Controllers/LabelController.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Kit/TextField.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/Controllers/LabelControllerDelegate.h"

BASE_REGISTER_CLASS(LabelController, TabrinContainerController)

namespace {

// Colours repeat every four labels while the grid has three columns, so each line starts one
// colour further on: label 3, first on the second line, is amber, and label 4 beside it is green
// again. A label therefore never has the colour of the one directly above it.
const gfx::Color& hotColour(std::size_t i) {
  // Green, pink, blue and amber, each deep enough for a white title.
  static const gfx::Color colours[] = {gfx::Color::fromRGB255(65, 132, 31), gfx::Color::fromRGB255(209, 44, 158),
                                       gfx::Color::fromRGB255(29, 123, 176), gfx::Color::fromRGB255(146, 112, 13)};
  return colours[i % 4];
}

}  // namespace

LabelController::LabelController() = default;
LabelController::~LabelController() = default;

// Needs the screen to be owned by a shared_ptr already, so it cannot be called from the
// constructor.
std::shared_ptr<LabelController> LabelController::self() {
  return std::static_pointer_cast<LabelController>(shared_from_this());
}

// An unknown type gives an empty list, which leaves the popular section without buttons but keeps
// its fixed height.
std::vector<std::string> LabelController::hotLabelsFor(const std::string& type) {
  // The names of people are made up for the sample lists.
  if (type == "30") {
    return {"苏沐晴", "中国好声音", "TVB", "江宁&陆遥", "许星河", "温若溪",
            "程北屿", "宋清禾", "顾南笙", "沈知夏", "我猜", "快乐大本营"};
  }
  if (type == "31") {
    return {"足球", "赵启航", "韩跃川", "曼城", "孟飞扬", "羽毛球",
            "NBA", "巴塞罗那", "唐振宇", "邵云峰", "残奥会", "恒大"};
  }
  if (type == "34") {
    return {"保钓", "房地产", "楼市", "京东", "暴雪", "淘宝", "英特尔", "方立言", "三星", "苹果", "世界末日", "十八大"};
  }
  if (type == kGroupLabel) return {"社团", "美女", "摄影", "旅游", "美食", "宠物", "萌系", "影视", "体育", "休闲"};
  return {};
}

std::string LabelController::titleFor(const std::string& type) {
  if (type == "30") return "娱乐八卦";
  if (type == "31") return "体坛快讯";
  if (type == "34") return "天下大事";
  if (type == kGroupLabel) return "小组标签";
  return {};
}

// The integer division rounds up, so an odd last entry still gets its own line: 3 entries give 2
// lines, 82 points, and 0 entries give 0. The line height has to match the 41-point step used in
// addLabelButtons.
double LabelController::ownRowHeight(std::size_t count) {
  return kOwnLineHeight * static_cast<double>((count + 1) / 2);
}

// Starts the own list afresh. newsType_ must be assigned before isGroupMode() is asked, because
// that compares it. In news mode the list begins with the add entry, and later inserts go in front
// of it so that it stays last.
void LabelController::initWithNewsType(const std::string& type, bool flag) {
  singleFlag_ = flag;
  newsType_ = type;
  hotLabelArray_ = hotLabelsFor(type);
  myLabelArray_.clear();
  if (!isGroupMode()) myLabelArray_.push_back(kAddEntry);
}

// The type is set first because initWithNewsType clears the own list; labels loaded before it
// would be lost. A delegate object of another class casts to null, which leaves the screen without
// a delegate.
void LabelController::initWithJS(const base::Value& argument) {
  initWithNewsType(argument["newsType"].stringValue(), argument["flag"].boolValue());
  if (argument["labels"].isPresent()) loadData(argument["labels"]);
  if (auto object = argument["delegate"].object()) {
    setDelegate(std::dynamic_pointer_cast<LabelControllerDelegate>(object));
  }
}

// May run before the view exists: reloadTable then does nothing, and the table reads the list once
// it is created.
void LabelController::loadData(const base::Value& labels) {
  myLabelArray_.clear();
  labels.forEachItem([this](const base::Value& label) { myLabelArray_.push_back(label.stringValue()); });
  reloadTable();
}

// Copies the list as it stands. Its one caller, handBack, is used in group mode only, where
// initWithNewsType puts no add entry in the list.
base::Value LabelController::ownLabelsValue() const {
  base::Value out = base::Value::array();
  for (const auto& label : myLabelArray_) out.append(base::Value(label));
  return out;
}

void LabelController::reloadTable() {
  if (labelTableView_) labelTableView_->reloadData();
}

// The delegate is held weakly, so when it is already gone the list is dropped silently.
void LabelController::handBack() {
  if (auto d = delegate()) d->refrshData(ownLabelsValue());
}

void LabelController::pop() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- screen -----------------------------------------------------------------------------------

void LabelController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  // The table does its own scrolling, so the container's scroll view is switched off.
  mainScrollView()->setScrollEnabled(false);
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void LabelController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = self();
  // The button handler and the table get weak references: the screen owns both, and strong ones
  // would form a cycle that keeps it alive.
  std::weak_ptr<LabelController> weakSelf = me;

  auto panel = ui::View::create(contentView()->contentArea());
  panel->setBackgroundColor(gfx::Color::clear());
  panel->setClipsToBounds(true);
  contentView()->addSubview(panel);

  titleLabel_ = ui::Label::create(gfx::Rect(65, 5, 200, 40));
  titleLabel_->setFont(gfx::Font::boldSystemFont(18));
  titleLabel_->setTextColor(gfx::Color::white());
  titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setText(titleFor(newsType_));
  if (tabrinNavigationBar()) tabrinNavigationBar()->addSubview(titleLabel_);

  // Group mode has no save button, since its list leaves through handBack.
  if (!isGroupMode()) {
    saveButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(245, 11, 56, 30));
    saveButton_->setTitle(kSaveTitle, ui::kControlStateNormal);
    saveButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    saveButton_->titleLabel()->setFont(gfx::Font::systemFont(13));
    saveButton_->setBackgroundImage(gfx::Image::named("news_save_label_btn"), ui::kControlStateNormal);
    saveButton_->addTarget(weakSelf, [weakSelf](ui::Control&) {
      if (auto screen = weakSelf.lock()) screen->saveNewLabels();
    }, ui::kControlEventTouchUpInside);
    if (tabrinNavigationBar()) tabrinNavigationBar()->addSubview(saveButton_);
  }

  const gfx::Size size = panel->bounds().size;
  labelTableView_ = ui::TableView::create(gfx::Rect(-4, 0, size.width, size.height), ui::TableViewStyle::Grouped);
  labelTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  labelTableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  labelTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  labelTableView_->setShowsVerticalScrollIndicator(false);
  labelTableView_->setClipsToBounds(false);
  labelTableView_->setBackgroundColor(gfx::Color::clear());
  auto background = ui::View::create(labelTableView_->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  labelTableView_->setBackgroundView(background);
  labelTableView_->setSectionHeaderHeight(kHeaderHeight);
  panel->addSubview(labelTableView_);

  if (!isGroupMode()) sendMessage(kTaskMsgNewsSettings, base::Value(ApiURL::user("/information/setting")));
}

// The back item in news mode just pops, without touching the server. Other bar items go to the
// base class.
bool LabelController::handleTabrinBarActionItem(TabrinBarActionItem& item) {
  if (item.tabrinBarActionType() == TabrinBarActionItem::kActionBack) {
    if (isGroupMode()) handBack();
    pop();
    return true;
  }
  return TabrinContainerController::handleTabrinBarActionItem(item);
}

bool LabelController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgNewsSettings && result == 0 && !isGroupMode()) {
    // Only settings of this screen's type that carry a tag are taken. Each goes to the front, so a
    // reply of A, B gives B, A, then the add entry.
    arg["settings"]["settings"].forEachItem([this](const base::Value& setting) {
      if (setting["type"].stringValue() != newsType_ || !setting["tag"].isPresent()) return;
      myLabelArray_.insert(myLabelArray_.begin(), setting["tag"].stringValue());
    });
    reloadTable();
  } else if (type == kTaskMsgNewsAction && saving_) {
    // Cleared whatever the result, so a failed save leaves the screen open with its labels and the
    // next attempt sets the flag again. Answers to saves sent elsewhere do not pop this screen,
    // because the flag is not set then.
    saving_ = false;
    if (result == 0) pop();
  }
  // Never claimed: the root shows the save's toast and the news list reloads on it.
  TabrinContainerController::handleMessage(type, result, std::move(arg));
  return false;
}

// ---- taps -------------------------------------------------------------------------------------

void LabelController::ClickToAddHotLabel(ui::Button& button) {
  const std::string label = button.titleForState(ui::kControlStateNormal);
  // Group mode replaces only the first tag: with A, B in the list, a tap on C gives C, B. The list
  // is handed back before the pop.
  if (isGroupMode()) {
    if (myLabelArray_.empty()) {
      myLabelArray_.push_back(label);
    } else {
      myLabelArray_.front() = label;
    }
    handBack();
    pop();
    return;
  }
  // With nothing but the add entry in the list, a tap always inserts, so that entry cannot be
  // taken out here.
  const bool onlyTheAddEntry = myLabelArray_.size() == 1 && myLabelArray_.front() == kAddEntry;
  const auto at = std::find(myLabelArray_.begin(), myLabelArray_.end(), label);
  // A tap toggles the label. From A, B, add entry, a tap on B leaves A, add entry, while a tap on
  // C gives C, A, B, add entry. Only the first match is erased.
  if (!onlyTheAddEntry && at != myLabelArray_.end()) {
    myLabelArray_.erase(at);
  } else {
    myLabelArray_.insert(myLabelArray_.begin(), label);
  }
  reloadTable();
}

void LabelController::ClickToDeleteLabel(ui::Button& button) {
  // The add entry is recognised by position, not by title: with 4 entries its tag is 20003. Tags
  // date from the last rebuild of the cell, so every change of the list has to be followed by a
  // reload. In group mode the last button is an ordinary tag.
  if (!isGroupMode() && button.tag() == kOwnTagBase + static_cast<int>(myLabelArray_.size()) - 1) {
    auto alert = ui::AlertView::create(kNewLabelTitle, "", std::weak_ptr<ui::AlertViewDelegate>(self()), "取消", {"确定"});
    alert->setAlertViewStyle(ui::AlertViewStyle::PlainTextInput);
    // Kept weakly, so this field does not prolong the alert's life.
    newLabelAlert_ = alert;
    alert->show();
    return;
  }
  const std::string label = button.titleForState(ui::kControlStateNormal);
  // Removes every entry with this title, so labels entered twice disappear together.
  myLabelArray_.erase(std::remove(myLabelArray_.begin(), myLabelArray_.end(), label), myLabelArray_.end());
  reloadTable();
}

void LabelController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  if (buttonIndex != 1) return;
  auto field = alertView.textFieldAtIndex(0);
  // A missing text field counts as empty text and ends in the same toast.
  const std::string text = field ? field->text() : std::string();
  if (text.empty()) {
    TabrinToast::show(kEmptyToast);
    return;
  }
  addNewLabelToServer(text);
  reloadTable();
  TabrinToast::show(kAddedToast);
}

// Inserting at the front keeps the add entry last, which saving, drawing and the delete tap all
// rely on. The caller reloads the table.
void LabelController::addNewLabelToServer(const std::string& label) {
  myLabelArray_.insert(myLabelArray_.begin(), label);
}

void LabelController::saveNewLabels() {
  base::Value settings = base::Value::array();
  // Stops before the last entry, because the add entry is not a label. Writing the test as i + 1 <
  // size avoids the wrap-around of size - 1 on an empty list. A list with only the add entry sends
  // an empty settings array.
  for (std::size_t i = 0; i + 1 < myLabelArray_.size(); ++i) {
    settings.append(base::Value::dictionary({{"tag", base::Value(myLabelArray_[i])}, {"type", base::Value(newsType_)}}));
  }
  // Set before sending, so that even an immediate answer finds it.
  saving_ = true;
  sendMessage(kTaskMsgNewsAction,
              base::Value::dictionary({{"settings", settings}, {"type", base::Value(newsType_)}}));
}

// ---- table ------------------------------------------------------------------------------------

std::size_t LabelController::numberOfSectionsInTableView(ui::TableView&) { return 2; }

std::size_t LabelController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

double LabelController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // The second height follows the current list, so it is right only after a reload: 5 own entries
  // need 3 lines, 123 points.
  return indexPath.section == 0 ? kHotRowHeight : ownRowHeight(myLabelArray_.size());
}

double LabelController::heightForHeaderInSection(ui::TableView&, std::size_t) { return kHeaderHeight; }

std::shared_ptr<ui::View> LabelController::viewForHeaderInSection(ui::TableView& tableView, std::size_t section) {
  const double width = tableView.bounds().size.width;
  auto header = ui::View::create(gfx::Rect(0, 0, width, kHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  auto label = ui::Label::create(gfx::Rect(5, 0, 70, kHeaderHeight));
  label->setFont(gfx::Font::boldSystemFont(16));
  label->setTextColor(gfx::Color::darkGray());
  label->setBackgroundColor(gfx::Color::clear());
  if (isGroupMode()) {
    label->setText(section == 0 ? "所有标签" : "小组标签");
  } else {
    label->setText(section == 0 ? "热门内容" : "我的订阅");
  }
  header->addSubview(label);
  auto line = ui::View::create(gfx::Rect(75, 18, width - 5, 1));
  line->setBackgroundColor(gfx::Color::fromRGB255(165, 165, 165));
  header->addSubview(line);
  return header;
}

std::shared_ptr<ui::TableViewCell> LabelController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) {
    cell = base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto background = ui::View::create(cell->bounds());
    background->setBackgroundColor(gfx::Color::clear());
    cell->setBackgroundView(background);
  }
  // Rebuilt whole on every call.
  const auto earlier = cell->contentView().subviews();
  // Both sections share one cell identifier, so a reused cell may hold the other section's
  // buttons. The loop runs over a copy of the subview list, as removal changes the original.
  for (const auto& sub : earlier) sub->removeFromSuperview();
  addLabelButtons(cell->contentView(), indexPath.section);
  return cell;
}

void LabelController::addLabelButtons(ui::View& content, std::size_t section) {
  std::weak_ptr<LabelController> weakSelf = self();
  if (section == 0) {
    for (std::size_t i = 0; i < hotLabelArray_.size(); ++i) {
      // Three columns, 98 points apart, in lines of 41: label 4 sits at x 95, y 41. Twelve labels
      // fill four lines and end at 159, inside the fixed row height of 175.
      auto button = ui::Button::create(ui::ButtonType::Custom,
                                       gfx::Rect(98.0 * static_cast<double>(i % 3) - 3, 41.0 * static_cast<double>(i / 3), 90, 36));
      button->setTitle(hotLabelArray_[i], ui::kControlStateNormal);
      button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
      button->setTag(kHotTagBase + static_cast<int>(i));
      button->setBackgroundColor(hotColour(i));
      button->setAutoresizingMask(ui::kAutoresizingFlexibleBottomMargin);
      button->addTarget(weakSelf, [weakSelf](ui::Control& control) {
        if (auto screen = weakSelf.lock()) screen->ClickToAddHotLabel(static_cast<ui::Button&>(control));
      }, ui::kControlEventTouchUpInside);
      content.addSubview(button);
    }
    return;
  }
  const std::size_t count = myLabelArray_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Two columns, 147 points apart: entry 3 sits at x 144, y 41.
    auto button = ui::Button::create(ui::ButtonType::Custom,
                                     gfx::Rect(147.0 * static_cast<double>(i % 2) - 3, 41.0 * static_cast<double>(i / 2), 139, 36));
    button->setTitle(myLabelArray_[i], ui::kControlStateNormal);
    button->setTag(kOwnTagBase + static_cast<int>(i));
    // The same last-place rule as in ClickToDeleteLabel; the two must agree, or the grey button
    // would delete instead of opening the alert.
    const bool addEntry = !isGroupMode() && i + 1 == count;
    if (addEntry) {
      button->setBackgroundColor(gfx::Color::fromRGB255(218, 218, 218));
      button->setTitleColor(gfx::Color::black(), ui::kControlStateNormal);
    } else {
      button->setBackgroundColor(gfx::Color::fromRGB255(41, 127, 147));
      button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
      auto mark = ui::ImageView::create(gfx::Rect(122, 13, 11, 10));
      mark->setImage(gfx::Image::named("news_delete_label"));
      button->addSubview(mark);
    }
    // The add entry shares this handler with the removable labels, and ClickToDeleteLabel tells
    // them apart by tag.
    button->addTarget(weakSelf, [weakSelf](ui::Control& control) {
      if (auto screen = weakSelf.lock()) screen->ClickToDeleteLabel(static_cast<ui::Button&>(control));
    }, ui::kControlEventTouchUpInside);
    content.addSubview(button);
  }
}
