/*
 * Counts how often one user launches each app component and keeps the components ordered by that
 * use. statMap_ holds a record per type and orderList_ the order, of which the first orderCount_
 * entries are in use. Statistics begin either from a server list or from the user's archive. After
 * that a launch raises a count, may move the type forward, and is written to the archive. A move
 * also tells the delegate and sends the records for upload. targetUserID_ names the archive's
 * folder, so it has to be set before store or restore runs and cleared only afterwards.
 */
#include "TabrinFoundation/AppComponent/AppComponentManager.h"

#include <algorithm>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/KeyedArchive.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/AppComponent/AppComponentItem.h"
#include "TabrinFoundation/AppComponent/AppComponentManagerDelegate.h"
#include "TabrinFoundation/AppComponent/RearSubMenuItem.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PersistentDirectory.h"

BASE_REGISTER_CLASS(AppComponentManager, base::Object)

bool shouldRelayout(std::int64_t previousCount, std::int64_t count, std::int64_t delta) {
  // Strictly greater: with a delta of 10, a type at 30 does not pass one at 20, but at 31 it does.
  // Signed arguments let a smaller count give a negative difference instead of wrapping round.
  return count - previousCount > delta;
}

namespace {

bool isUserID(const std::string& userID) {
  // An id whose integer value is 0, such as "0", counts as no user.
  return !userID.empty() && base::Value(userID).intValue() != 0;
}

}  // namespace

namespace {

std::shared_ptr<AppComponentManager>& managerSlot() {
  static std::shared_ptr<AppComponentManager> manager;
  return manager;
}

}  // namespace

AppComponentManager::AppComponentManager() = default;
AppComponentManager::~AppComponentManager() = default;

std::shared_ptr<AppComponentManager> AppComponentManager::sharedManager() {
  auto& slot = managerSlot();
  if (!slot) slot = base::make<AppComponentManager>();
  return slot;
}

// Null when no manager has been made; unlike sharedManager, asking does not create one.
std::shared_ptr<AppComponentManager> AppComponentManager::existingManager() { return managerSlot(); }

// The destructor is defaulted, so releasing the manager writes nothing; stopStatistics is what
// stores.
void AppComponentManager::releaseSharedManager() { managerSlot().reset(); }

void AppComponentManager::launch(std::uint16_t type) { sharedManager()->launchAppComponent(type); }

void AppComponentManager::startStatisticsWithMenuItems(const base::Value& items) {
  sharedManager()->startStatisticsWithTargetUser(CampusSingleton::sharedInstance()->currentUserID(), items);
}

const std::uint16_t* AppComponentManager::currentOrder() const {
  // Points into the manager's own array, so its contents change with later moves and the pointer
  // must not outlive the manager. While statistics are off, the fixed default order is given
  // instead.
  return statisticsEnabled_ ? orderList_.data() : kAppComponentDefaultOrder.data();
}

int AppComponentManager::indexOf(std::uint16_t type) const {
  const std::uint32_t used = std::min<std::uint32_t>(orderCount_, kOrderCapacity);
  for (std::uint32_t i = 0; i < used; ++i) {
    if (orderList_[i] == type) return static_cast<int>(i);
  }
  return -1;
}

void AppComponentManager::notifyOrderChanged() {
  if (auto delegate = delegate_.lock()) {
    delegate->appComponentOrderChanged(orderList_.data(), static_cast<int>(orderCount_));
  }
}

void AppComponentManager::reset() {
  targetUserID_.clear();
  statMap_.reset();
  // orderList_ keeps its old entries; a count of 0 is what marks them as unused.
  orderCount_ = 0;
  statisticsEnabled_ = false;
}

void AppComponentManager::fillDefaultOrder() {
  std::copy(kAppComponentDefaultOrder.begin(), kAppComponentDefaultOrder.end(), orderList_.begin());
  orderCount_ = kAppComponentDefaultOrder.size();
}

// Creates the record on first use, with count and position 0, so callers get a usable item for any
// type.
std::shared_ptr<AppComponentItem> AppComponentManager::componentItemWithType(std::uint16_t type) {
  if (!statMap_) statMap_ = std::make_shared<StatMap>();
  auto& slot = (*statMap_)[type];
  if (!slot) {
    slot = base::make<AppComponentItem>();
    slot->code = type;
  }
  return slot;
}

// Moves a type towards the front while its count beats the unpinned type before it by more than
// delt, adding it at the end first if it is not listed. Take A 5, P pinned, B 12, C 23 and delt
// 10: C passes B (11 more), jumps over P and passes A (18 more), giving C P A B. The result tells
// whether it moved, so a type that was only appended returns false.
bool AppComponentManager::relayoutComponent(std::uint16_t type, std::uint32_t count, bool notify,
                                            int delt) {
  int i = indexOf(type);
  if (i < 0) {
    if (orderCount_ >= kOrderCapacity) return false;  // the list is full: the type is not added
    i = static_cast<int>(orderCount_);
    orderList_[orderCount_++] = type;
  }
  bool moved = false;
  for (int e = i - 1; e >= 0; --e) {
    const std::uint16_t front = orderList_[e];
    std::shared_ptr<AppComponentItem> item;
    if (statMap_) {
      auto it = statMap_->find(front);
      if (it != statMap_->end()) item = it->second;
    }
    if (item && item->position != 0) continue;  // pinned: jumped over
    // A type without a record counts as launched 0 times.
    const std::int64_t previous = item ? item->count : 0;
    if (!shouldRelayout(previous, count, delt)) break;
    orderList_[i] = front;
    orderList_[e] = type;
    moved = true;
    i = e;
  }
  // loadStatMapFromList passes false here, because it places many types in a row and tells the
  // delegate once at the end.
  if (moved && notify) {
    notifyOrderChanged();
    saveToServer();
  }
  return moved;
}

void AppComponentManager::loadStatMapFromList(const base::Value& list) {
  statMap_ = std::make_shared<StatMap>();
  // Without a list the default order stands with no records, and the delegate is not told.
  if (!list.isArray() || list.count() == 0) {
    fillDefaultOrder();
    return;
  }
  // 0 marks a free slot; the filling steps below depend on it.
  orderList_.fill(0);
  const bool checking = CampusSingleton::IsChecking();
  std::vector<std::shared_ptr<AppComponentItem>> relist;
  for (const base::Value& dictionary : list.arrayRef()->items()) {
    if (!dictionary.isDictionary()) continue;
    auto item = VXMappedObject::make<AppComponentItem>(dictionary);
    if (!RearSubMenuItem::hasRecordForComponentType(item->code)) continue;
    // These types are ranked by their count but get no record in statMap_. They are therefore
    // neither stored nor uploaded, a pin on them is ignored, and other types compare against them
    // as 0.
    if ((checking && (item->code == 19 || item->code == 9)) || item->code == 6) {
      relist.push_back(item);
      continue;
    }
    (*statMap_)[item->code] = item;
    // A position of 3 puts the type in orderList_[2]. Position 0, or one beyond the capacity,
    // leaves it to be placed by count.
    if (item->position >= 1 && item->position <= kOrderCapacity) {
      orderList_[item->position - 1] = item->code;
    } else {
      relist.push_back(item);
    }
  }
  // The default types fill the free slots, in default order, unless the user pinned them.
  std::size_t index = 0;
  for (std::uint16_t type : kAppComponentDefaultOrder) {
    // A 0 ends the default list early.
    if (type == 0) break;
    auto it = statMap_->find(type);
    if (it != statMap_->end() && it->second->position != 0) continue;
    while (index < kOrderCapacity && orderList_[index] != 0) ++index;
    if (index >= kOrderCapacity) break;
    orderList_[index++] = type;
  }
  // relayoutComponent works within orderCount_, so the filled run at the front has to be measured
  // before it is called.
  orderCount_ = 0;
  while (orderCount_ < kOrderCapacity && orderList_[orderCount_] != 0) ++orderCount_;
  // Strictly by count; a pinned component keeps its slot.
  for (const auto& item : relist) relayoutComponent(item->code, item->count, false, 0);
  std::uint32_t firstFree = 0;
  while (firstFree < kOrderCapacity && orderList_[firstFree] != 0) ++firstFree;
  // Takes in the free slot behind the last type: 12 types give 13, unless the capacity is reached.
  orderCount_ = std::min<std::uint32_t>(firstFree + 1, kOrderCapacity);
  notifyOrderChanged();
}

std::string AppComponentManager::cachePath() const {
  // An empty path means there is nowhere to keep the archive; store and restore both give up on
  // it.
  if (targetUserID_.empty()) return {};
  const std::string folder =
      PersistentDirectory::persistentDirectory(base::AppFolders::safeFileName(targetUserID_));
  if (folder.empty()) return {};
  return folder + "/" + kArchiveFileName;
}

void AppComponentManager::store() {
  if (CampusSingleton::IsChecking()) return;
  const std::string path = cachePath();
  if (path.empty()) return;
  orderCount_ = std::min<std::uint32_t>(orderCount_, kOrderCapacity);
  base::Value map = base::Value::dictionary();
  if (statMap_) {
    for (const auto& [type, item] : *statMap_) {
      // The key is the type in decimal, so type 12 is kept under "12"; restore drops an item whose
      // code does not match its key.
      if (item) map.set(base::format("%d", type), base::Value(std::static_pointer_cast<base::Object>(item)));
    }
  }
  base::Value root = base::Value::dictionary();
  root.set("statMap", map);
  root.set("orderCount", base::Value(static_cast<long long>(orderCount_)));
  if (orderCount_ != 0) {
    base::Value order = base::Value::array();
    for (std::uint32_t i = 0; i < orderCount_; ++i) order.append(base::Value(static_cast<int>(orderList_[i])));
    root.set("orderList", order);
  }
  if (!base::KeyedArchive::archiveToFile(root, path)) {
    TLOG_ERROR("AppComponentStatistics not written: %s", path.c_str());
  }
}

bool AppComponentManager::restore() {
  if (CampusSingleton::IsChecking()) {
    // While checking, the archive is not touched: the user starts with no records and the default
    // order, and this counts as restored.
    statMap_ = std::make_shared<StatMap>();
    fillDefaultOrder();
    return true;
  }
  const std::string path = cachePath();
  if (path.empty()) return false;
  const base::Value root = base::KeyedArchive::unarchiveFromFile(path);
  if (!root.isDictionary()) return false;  // no file, or not one of ours
  // The archive is outside input to this code: only items with a component type under a
  // matching key, and no more order entries than were written or fit, are taken.
  const base::Value map = root["statMap"];
  if (map.isDictionary()) {
    statMap_ = std::make_shared<StatMap>();
    for (const auto& [key, value] : *map.dictionaryRef()) {
      auto item = value.objectAs<AppComponentItem>();
      const int type = base::Value(key).intValue();
      if (!item || type <= 0 || type > 0xffff || item->code != type) continue;
      (*statMap_)[type] = item;
    }
  } else {
    // Still returns true below, but startStatisticsWithTargetUser also tests statMap_ and so
    // refuses an archive without a map.
    statMap_.reset();
  }
  const base::Value order = root["orderList"];
  const std::int64_t stored = root["orderCount"].integerValue();
  const std::int64_t available = order.isArray() ? static_cast<std::int64_t>(order.count()) : 0;
  // The smallest of stored count, entries present and capacity wins: a stored 20 with 15 entries
  // reads at most 15, and a negative count reads none.
  const std::int64_t count = std::clamp<std::int64_t>(std::min(stored, available), 0, kOrderCapacity);
  orderList_.fill(0);
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t type = order[static_cast<std::size_t>(i)].integerValue();
    orderList_[static_cast<std::size_t>(i)] =
        (type >= 0 && type <= 0xffff) ? static_cast<std::uint16_t>(type) : 0;
  }
  orderCount_ = static_cast<std::uint32_t>(count);
  return true;
}

bool AppComponentManager::startStatisticsWithTargetUser(const std::string& userID) {
  if (!isUserID(userID)) return false;
  // Starting again for the same user keeps the running state and does not read the archive again.
  if (userID == targetUserID_) return statisticsEnabled_;
  // Stores the previous user's data, which must happen before targetUserID_ changes because the
  // path is built from it.
  stopStatistics();
  targetUserID_ = userID;
  const bool restored = restore();
  // At least six entries are needed, the number of slots replaceQuickLaunchComponent works on.
  statisticsEnabled_ = restored && statMap_ && orderCount_ > 5;
  if (statisticsEnabled_) {
    notifyOrderChanged();
  } else {
    // Also forgets the user id, so a later stopStatistics does not write over the archive, and the
    // next start tries it afresh.
    reset();
  }
  return statisticsEnabled_;
}

void AppComponentManager::startStatisticsWithTargetUser(const std::string& userID,
                                                        const base::Value& statisticsList) {
  if (!isUserID(userID)) return;
  targetUserID_ = userID;
  // Set before loading, so a delegate that calls currentOrder when notified gets the new list.
  statisticsEnabled_ = true;
  loadStatMapFromList(statisticsList);
  store();
}

void AppComponentManager::stopStatistics() {
  if (!targetUserID_.empty()) store();
  reset();
}

void AppComponentManager::launchAppComponent(std::uint16_t type) {
  // The delegate below is asked to launch the component in any case; only the counting depends on
  // this test.
  if (statisticsEnabled_ && type < kFirstUncountedComponent) {
    addCountForComponent(type, 1);
    store();
  }
  if (auto delegate = delegate_.lock()) delegate->launchAppComponent(type);
}

void AppComponentManager::addCountForComponent(std::uint16_t type, std::uint32_t addValue) {
  auto item = componentItemWithType(type);
  item->count += addValue;
  // A pinned type still collects launches but stays in its slot. The others pass a neighbour only
  // when at least 11 ahead.
  if (item->position == 0) relayoutComponent(type, item->count, true, 10);
}

void AppComponentManager::replaceQuickLaunchComponent(std::uint16_t oldType, std::uint16_t newType) {
  if (oldType == newType || !statisticsEnabled_) return;
  const int i = indexOf(oldType);
  // Only the first six slots are quick launch places.
  if (i < 0 || i > 5) {
    TLOG_ERROR("被替换的QuickLaunch<%d>在AppComponentManager里找不到", static_cast<int>(oldType));
    return;
  }
  int j = indexOf(newType);
  if (j < 0) {
    j = static_cast<int>(orderCount_);
    // Adding 0 leaves the count as it is; the call is made to bring the type into the list.
    addCountForComponent(newType, 0);
    // A full list could not take the new type: its last entry makes room.
    if (j >= kOrderCapacity) j = kOrderCapacity - 1;
  }
  auto oldItem = componentItemWithType(oldType);
  auto newItem = componentItemWithType(newType);
  auto seventh = componentItemWithType(orderList_[6]);
  // Pins the new type to the slot it takes over, counted from 1, while the old one goes back to
  // being placed by use.
  newItem->position = static_cast<std::uint32_t>(i + 1);
  oldItem->position = 0;
  if (j < 6) {
    seventh->count = newItem->count;
    oldItem->count = seventh->count;
    // Both types are already among the first six, so the seventh fills the gap. In A B C D E F G,
    // replacing B by E gives A E C D G F B.
    const std::uint16_t seventhType = orderList_[6];
    orderList_[6] = oldType;
    orderList_[i] = newType;
    orderList_[j] = seventhType;
  } else {
    for (int k = j; k > 6; --k) orderList_[k] = orderList_[k - 1];
    // Level with the former seventh type, which now needs 11 more launches to pass it.
    oldItem->count = seventh->count;
    orderList_[6] = oldType;
    orderList_[i] = newType;
  }
  notifyOrderChanged();
  saveToServer();
  store();
}

void AppComponentManager::saveToServer() {
  if (CampusSingleton::IsChecking() || !statMap_) return;
  base::Value items = base::Value::array();
  for (const auto& [type, item] : *statMap_) {
    if (item) items.append(item->encodeObject());
  }
  // Only hands the records to whoever handles this message; no result is awaited here.
  Global::sendMessage(kTaskMsgUploadComponentUsage,
                      base::Value::dictionary({{"items", items}}));
}
