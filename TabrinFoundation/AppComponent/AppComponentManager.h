// Learns which app components a user opens most and keeps an ordered list of component types
// for that user; the first six decide what the home's quick-launch grid shows. A component used
// clearly more often than the one before it moves ahead; one the user pinned to a grid slot
// stays there. The statistics live in the per-user archive "AppComponentStatistics" (the user's
// folder under the caches folder) and are mirrored to the server ("/campus/layout": 700022
// reads, 700172 writes {"items": [{"code", "count", "position"}, ...]}).
//
// One manager per session (sharedManager(), made on first use and kept with the session);
// main thread only. Any screen opens a component with AppComponentManager::launch().
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class AppComponentItem;
class AppComponentManagerDelegate;

class AppComponentManager : public base::Object {
  BASE_DECLARE_CLASS(AppComponentManager)

 public:
  static constexpr int kOrderCapacity = 64;
  // 消息, the school entry, 新人宝典, 活动天地, 牵Ta手, 趣味测试, 小组, end.
  static constexpr std::array<std::uint16_t, 8> kAppComponentDefaultOrder = {2, 29, 22, 17,
                                                                             33, 8, 7, 0};
  // Types from here on are never counted.
  static constexpr std::uint16_t kFirstUncountedComponent = 30000;
  static constexpr const char* kArchiveFileName = "AppComponentStatistics";

  using StatMap = std::map<int, std::shared_ptr<AppComponentItem>>;

  AppComponentManager();
  ~AppComponentManager() override;

  // The session's manager, created on first use; released with the session.
  static std::shared_ptr<AppComponentManager> sharedManager();
  // The session's manager when one was made (the session's clean-up must not make one).
  static std::shared_ptr<AppComponentManager> existingManager();
  static void releaseSharedManager();
  // Opens a component from anywhere: the session's manager counts the launch and hands it to
  // its delegate (the home), which opens it.
  static void launch(std::uint16_t type);
  // The server's usage statistics ("menuItems.items" of the layout reply) for the current user.
  static void startStatisticsWithMenuItems(const base::Value& items);

  // The order while statistics run, else the default order. Readers take at most six entries.
  const std::uint16_t* currentOrder() const;
  int orderCount() const { return static_cast<int>(orderCount_); }
  bool isActive() const { return statisticsEnabled_; }

  // Loads the user's archive; statistics run only when it holds a map and more than five
  // entries (or in review mode, from the default order in memory). False for a guest.
  bool startStatisticsWithTargetUser(const std::string& userID);
  // Starts from the server's list of item dictionaries and stores the archive.
  void startStatisticsWithTargetUser(const std::string& userID, const base::Value& statisticsList);
  // Saves the archive of the current user and forgets it.
  void stopStatistics();

  // Counts the launch (statistics on, type below 30000), then hands it to the delegate.
  void launchAppComponent(std::uint16_t type);
  // The user's choice for the grid slot that shows `oldType`: `newType` is pinned there.
  void replaceQuickLaunchComponent(std::uint16_t oldType, std::uint16_t newType);

  std::weak_ptr<AppComponentManagerDelegate> delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<AppComponentManagerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const std::string& targetUserID() const { return targetUserID_; }
  void setTargetUserID(std::string userID) { targetUserID_ = std::move(userID); }
  const std::shared_ptr<StatMap>& statMap() const { return statMap_; }

  // --- steps, public for the tests ---
  void notifyOrderChanged();
  void reset();
  void fillDefaultOrder();
  std::shared_ptr<AppComponentItem> componentItemWithType(std::uint16_t type);
  bool relayoutComponent(std::uint16_t type, std::uint32_t count, bool notify, int delt);
  void loadStatMapFromList(const base::Value& list);
  std::string cachePath() const;
  void store();
  bool restore();
  void addCountForComponent(std::uint16_t type, std::uint32_t addValue);
  void saveToServer();

 private:
  int indexOf(std::uint16_t type) const;  // -1 when not among the used slots

  std::array<std::uint16_t, kOrderCapacity> orderList_{};
  std::uint32_t orderCount_ = 0;
  bool statisticsEnabled_ = false;
  std::shared_ptr<StatMap> statMap_;
  std::string targetUserID_;
  std::weak_ptr<AppComponentManagerDelegate> delegate_;
};

// True when `count` exceeds `previousCount` by more than `delta`.
bool shouldRelayout(std::int64_t previousCount, std::int64_t count, std::int64_t delta);
