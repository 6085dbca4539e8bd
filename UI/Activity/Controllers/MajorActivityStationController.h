// MajorActivityStationController: the other stations of a campus-wide event ("其他站"), the
// activities of the same event type for the user's school group, page by page. Picking a row
// hands that station to the delegate (the event hub), which switches to it and broadcasts
// 700267; only then does this screen close.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"

class DMActivity;

// What the event hub does with a station picked from the list.
class MajorActivityStationDelegate {
 public:
  virtual ~MajorActivityStationDelegate() = default;
  virtual void refreshMajorActivityViewWithData(std::shared_ptr<DMActivity> station) = 0;
};

class MajorActivityStationController : public TabrinContainerController {
  BASE_DECLARE_CLASS(MajorActivityStationController)

 public:
  static constexpr const char* kTitle = "其他站";

  MajorActivityStationController();
  ~MajorActivityStationController() override;

  // The hub's current station; its type selects the list.
  void initWithMajorActivityInfo(std::shared_ptr<DMActivity> activity);
  // Opened by name: {"activity": a DMActivity}.
  void initWithJS(const base::Value& argument) override;

  void setDelegate(std::weak_ptr<MajorActivityStationDelegate> delegate) { m_delegate_ = std::move(delegate); }
  MajorActivityStationDelegate* delegate() const { return m_delegate_.lock().get(); }

  void setUpTabrinContainer() override;

  const std::vector<std::shared_ptr<DMActivity>>& stationArr() const { return stationArr_; }
  const std::shared_ptr<DMActivity>& activityInfo() const { return activityInfo_; }

 private:
  std::vector<std::shared_ptr<DMActivity>> stationArr_;
  std::shared_ptr<DMActivity> activityInfo_;
  std::weak_ptr<MajorActivityStationDelegate> m_delegate_;
};
