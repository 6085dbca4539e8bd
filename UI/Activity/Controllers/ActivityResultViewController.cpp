/*
 * Shows an activity's rankings and keeps them in step with the local store. Requests go out as
 * messages; their replies only report failure or an empty list, and the later save messages make
 * the screen read the store again through reloadData or reloadResultUsers. sectionArray_ holds the
 * order on screen, sectionDict_ keeps one section object per category id across reloads, and
 * requesting_catagory_id_ names the category whose users are being loaded or changed. The overlay
 * raised for a request stays up until its save or its failure is reported.
 */
#include "UI/Activity/Controllers/ActivityResultViewController.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Activity/Controllers/ActivityResultSectionController.h"
#include "UI/Activity/Models/ActivityUser.h"
#include "UI/Activity/Views/ActivityResultCells.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(ActivityResultViewController, TabrinContainerController)

namespace {

// The local id the outbox gave a new category's task.
std::string resultCatagoryTaskId(const base::Value& arg) {
  return record_fields::textOf(arg["key_task"]["_task_id"]);
}

// A stored category whose send failed (the core adds 200 to the status of a failed write).
bool resultCatagoryFailed(const base::Value& row) {
  // The text is wrapped in a Value again to be compared as a number. With 200 added, a write that
  // failed at status 1 reads 201 and passes this test.
  return base::Value(record_fields::textOf(row["_space_personal_status"])).intValue() >= 200;
}

}  // namespace

ActivityResultViewController::ActivityResultViewController() = default;
ActivityResultViewController::~ActivityResultViewController() = default;

void ActivityResultViewController::initWithActivity(std::shared_ptr<DMActivity> activity) {
  sectionArray_.clear();
  sectionDict_.clear();
  activity_ = std::move(activity);
  const std::string owner = activity_ ? record_fields::textOf(activity_->owerId) : std::string();
  // The test for an empty owner matters: without it, an activity with no owner id would match a
  // session with no user id and open editing.
  canEdit_ = !owner.empty() && owner == CampusSingleton::sharedInstance()->currentUserID();
  requestResultCatagory();
}

void ActivityResultViewController::initWithJS(const base::Value& argument) {
  // Without a DMActivity nothing is set up: activity_ stays null, groupId() is empty and no
  // categories are asked for.
  if (auto activity = argument["activity"].objectAs<DMActivity>()) initWithActivity(activity);
}

std::string ActivityResultViewController::groupId() const {
  return activity_ ? record_fields::textOf(activity_->groupId) : std::string();
}

void ActivityResultViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void ActivityResultViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // The table takes weak references to its data source and delegate, so the screen and its table
  // do not keep each other alive. shared_from_this() needs the screen to be owned by a shared_ptr
  // already.
  auto self = std::static_pointer_cast<ActivityResultViewController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  resultTable_ = ui::TableView::create(area, ui::TableViewStyle::Plain);
  resultTable_->setBackgroundColor(gfx::Color::clear());
  auto background = ui::View::create(resultTable_->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  resultTable_->setBackgroundView(background);
  resultTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  resultTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // No separators below the last row.
  resultTable_->setTableFooterView(ui::View::create(gfx::Rect()));
  contentView()->addSubview(resultTable_);
  progressHUB_ = ui::ProgressHUD::create(view());
}

void ActivityResultViewController::showProgress() {
  // The overlay exists only after viewDidLoad, while messages are sent from init on, so both
  // helpers accept a null one.
  if (progressHUB_) progressHUB_->show(true);
}

void ActivityResultViewController::hideProgress() {
  if (progressHUB_) progressHUB_->hide(true);
}

// ---- categories ----

void ActivityResultViewController::requestResultCatagory() {
  if (groupId().empty()) return;
  sendMessage(kTaskMsgActivityResultCategories,
              base::Value(ApiURL::user("/campus/myspace/%@/1710?after=0&limit=200", {groupId()})));
}

void ActivityResultViewController::reloadData() {
  const base::Value rows = sendMessageSync(kTaskMsgReadResultPosts, base::Value(groupId()));
  // Only the order is rebuilt. sectionDict_ is kept, so a category that is still listed gets its
  // old section object back, with the users and the open state it had.
  sectionArray_.clear();
  if (rows.isArray()) {
    // Sections hold the screen weakly because the screen owns them; a strong reference would form
    // a cycle.
    const std::weak_ptr<RetractableSectionOwner> owner =
        std::static_pointer_cast<ActivityResultViewController>(shared_from_this());
    for (const auto& row : rows.arrayRef()->items()) {
      const std::string id = record_fields::textOf(row["_space_personal_message"]);
      // A refused category never shows, though the core keeps its row until the next reply.
      if (id.empty() || refusedCatagories_.count(id) || resultCatagoryFailed(row)) continue;
      // operator[] adds an empty pointer for an unknown id, which the next lines fill. A known id
      // skips them, and its stored row is still refreshed below.
      auto& section = sectionDict_[id];
      if (!section) {
        section = base::make<ActivityResultSectionController>(owner);
        section->setCanEdit(canEdit_);
      }
      section->setCatagoryInfo(row);
      sectionArray_.push_back(section);
    }
  }
  // A save can be reported before the view is loaded. The sections are then ready, and the table
  // picks them up once it exists.
  if (resultTable_) resultTable_->reloadData();
}

std::shared_ptr<DMSpace> ActivityResultViewController::generateActivityResultCatagoryWithText(
    const std::string& text) const {
  auto item = ContentInfo::generateContentWithMessage(text);
  // The category name travels as the only content item of a space post, addressed to the
  // activity's group.
  auto post = DMSpace::generateSpacewithContentArray(base::Value::array({base::Value(item)}), kMessageType,
                                                     kSpaceType, groupId());
  if (post) post->publisher = CampusSingleton::sharedInstance()->currentUserID();
  return post;
}

bool ActivityResultViewController::fieldInputShouldEndInputting(FieldInputController& screen) {
  // The trim decides only whether there is anything to send: three spaces become an empty text and
  // are refused with the toast.
  if (base::trimWhitespaceAndNewlines(screen.fieldValue()).empty()) {
    TabrinToast::show(kEmptyInputToast, true);
    return false;
  }
  return true;
}

void ActivityResultViewController::fieldInputDidEndInputting(FieldInputController& screen) {
  auto post = generateActivityResultCatagoryWithText(screen.fieldValue());
  if (!post) return;
  showProgress();
  // The id is noted before the message goes out, because catagoryRefused drops a reply whose id is
  // not in this set. The overlay stays up until the category is stored or refused.
  pendingCatagories_.insert(post->messageId);
  sendMessage(kTaskMsgPublishResultCategory, base::Value(post));
}

void ActivityResultViewController::catagoryRefused(int status, const base::Value& arg) {
  const std::string id = resultCatagoryTaskId(arg);
  // A refusal carrying an id this screen did not send is ignored. One without an id cannot be
  // matched, so it is taken as this screen's: it ends the overlay and toasts, but marks no
  // category.
  if (!id.empty() && !pendingCatagories_.count(id)) return;
  hideProgress();
  if (!id.empty()) {
    pendingCatagories_.erase(id);
    // The mark has to be set before reloadData runs at the end, since that read may still return
    // the refused row and leaves it out by this set.
    refusedCatagories_.insert(id);
    sectionDict_.erase(id);
  }
  const std::string word = record_fields::textOf(arg["response"]);
  // The word from the reply is added only for status 1002. With the word abc the toast reads
  // 新增排行失败~~"abc"不能使用; otherwise it is the first part alone.
  TabrinToast::show(status == 1002 && !word.empty()
                        ? std::string(kCatagoryRefusedToast) + "\"" + word + "\"不能使用"
                        : std::string(kCatagoryRefusedToast));
  reloadData();
}

// ---- users ----

void ActivityResultViewController::loadResultUsersWithCatagoryID(const std::string& catagoryID) {
  // reloadResultUsers takes its category from this field, so it is set first. The unforced read
  // then shows what the store holds at once, and the request brings newer users later.
  requesting_catagory_id_ = catagoryID;
  reloadResultUsers(false);
  const std::string activityId = activity_ ? record_fields::textOf(activity_->activityId) : std::string();
  sendMessage(kTaskMsgActivityResultUsers,
              base::Value(ApiURL::user("/campus/activity/%@/%@/result?limit=500&after=0", {activityId, catagoryID})));
  showProgress();
}

void ActivityResultViewController::reloadResultUsers(bool force) {
  if (requesting_catagory_id_.empty()) return;
  auto found = sectionDict_.find(requesting_catagory_id_);
  if (found == sectionDict_.end()) return;
  const auto& section = found->second;
  // An unforced call reads the store only the first time a category is opened. A forced one
  // follows a save, where the list already held is out of date.
  if (!force && section->hasUsers()) return;
  const std::string activityId = activity_ ? record_fields::textOf(activity_->activityId) : std::string();
  const base::Value rows = sendMessageSync(
      kTaskMsgReadActivityUsersOfCategory,
      base::Value::dictionary({{"catagory_id", requesting_catagory_id_},
                               {"activity_id", activityId},
                               {"type", kRankedUserType}}));
  std::vector<std::shared_ptr<ActivityUser>> users;
  if (rows.isArray()) {
    for (const auto& row : rows.arrayRef()->items()) {
      auto user = base::make<ActivityUser>();
      user->convertFromDBDictionary(row);
      users.push_back(user);
    }
  }
  section->setUserArray(std::move(users));
  // The unforced call comes from a tap on a shut section, which goes on to handle its own rows, so
  // only a forced read redraws here.
  if (!force || !resultTable_) return;
  for (std::size_t i = 0; i < sectionArray_.size(); ++i) {
    // The section is searched for by identity because its place can change whenever reloadData
    // rebuilds the array. One that is no longer listed redraws nothing.
    if (sectionArray_[i] == section) resultTable_->reloadSections({i}, ui::TableViewRowAnimation::None);
  }
}

void ActivityResultViewController::openUserPicker(const std::string& catagoryID) {
  auto picker = base::make<ActivityUserSelectViewController>();
  picker->initWithActivity(activity_);
  picker->setDelegate(std::weak_ptr<ActivityUserSelectDelegate>(
      std::static_pointer_cast<ActivityResultViewController>(shared_from_this())));
  picker->setCatagoryId(catagoryID);
  pushViewController(picker, true);
}

void ActivityResultViewController::selectActivityUser(std::shared_ptr<ActivityUser> user,
                                                      const std::string& catagoryID) {
  if (!user) return;
  showProgress();
  // Remembered so that the message about the stored result reloads this category, whichever one
  // was opened last.
  requesting_catagory_id_ = catagoryID;
  base::Value entry = user->serverDictionary();
  entry.set("catagory_id", catagoryID);
  entry.set("activity_id", activity_ ? record_fields::textOf(activity_->activityId) : std::string());
  entry.set("type", kRankedUserType);
  sendMessage(kTaskMsgUpdateActivityResult, entry);
}

// ---- results ----

bool ActivityResultViewController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgSaveResultCategories:
    case kTaskMsgResultCategoryStored:
      hideProgress();
      reloadData();
      break;
    case kTaskMsgPublishResultCategory:
      // Success is left alone here: the overlay waits for the message that the category was
      // stored, since a read before that would miss it.
      if (result != 0) catagoryRefused(result, arg);
      break;
    case kTaskMsgActivityResultUsers:
      if (result != 0) {
        hideProgress();
        // With the id cleared, a later save message finds no category to reload in
        // reloadResultUsers.
        requesting_catagory_id_.clear();
      } else if (arg.valueForKeyPath("users.users").count() == 0) {
        // Nothing comes to replace what the store showed; the store's completion still hides
        // the overlay. A viewer, who has no add-user row, would otherwise open the category to
        // nothing at all.
        auto section = sectionDict_.find(requesting_catagory_id_);
        if (!canEdit_ && section != sectionDict_.end() && section->second->userArray().empty())
          TabrinToast::show(kNobodyRankedToast);
        requesting_catagory_id_.clear();
      }
      break;
    case kTaskMsgSaveActivityResultUsers:
    case kTaskMsgActivityResultStored:
      hideProgress();
      reloadResultUsers(true);
      break;
    case kTaskMsgUpdateActivityResult:
      if (result != 0) {
        hideProgress();
        // Other failures only take the overlay away; this one also tells the owner why the list
        // did not change.
        if (result == kAlreadyRankedStatus) TabrinToast::show(kAlreadyRankedToast);
      }
      break;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
  return false;
}

// ---- table ----

std::size_t ActivityResultViewController::numberOfSectionsInTableView(ui::TableView&) {
  // With two categories the owner gets three sections, and section 2 holds the single add-category
  // row. A viewer gets two.
  return sectionArray_.size() + (canEdit_ ? 1 : 0);
}

std::size_t ActivityResultViewController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  if (section < sectionArray_.size()) return sectionArray_[section]->numberOfRow();
  return canEdit_ && section == sectionArray_.size() ? 1 : 0;
}

std::shared_ptr<ui::TableViewCell> ActivityResultViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.section < sectionArray_.size()) return sectionArray_[indexPath.section]->cellForRow(indexPath.row);
  auto cell = tableView.dequeueReusableCellWithIdentifier(AddCatagoryCell::kIdentifier);
  return cell ? cell : base::make<AddCatagoryCell>();
}

double ActivityResultViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Row 0 is the title of a category, and it is also the only row of the add-category section,
  // which therefore shares this height.
  if (indexPath.row == 0) return kTitleRowHeight;
  // Row numbers here include the title. With three users, row 0 is the title, rows 1 to 3 are
  // users and row 4 is the add-user row.
  if (indexPath.section < sectionArray_.size() &&
      indexPath.row == sectionArray_[indexPath.section]->userArray().size() + 1) {
    return kAddUserRowHeight;
  }
  return kUserRowHeight;
}

void ActivityResultViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  auto keep = shared_from_this();
  if (indexPath.section < sectionArray_.size()) {
    // The pointer is copied, not referenced, so the section lives through the tap even if
    // sectionArray_ is rebuilt meanwhile.
    auto section = sectionArray_[indexPath.section];
    section->didSelectRow(indexPath.row);
    return;
  }
  if (!canEdit_) return;
  auto entry = base::make<FieldInputController>();
  entry->setCommitButtonTitle("确定");
  entry->setTitle(kAddCatagoryTitle);
  entry->setPlaceholder(kAddCatagoryTitle);
  entry->setDelegate(std::weak_ptr<FieldInputDelegate>(std::static_pointer_cast<ActivityResultViewController>(keep)));
  pushViewController(entry, true);
}
