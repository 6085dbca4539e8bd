// The owner of the status-bar notices: the pending notices (oldest first), the strip that shows
// the newest one on the right half of the status-bar area, and what a tap on it opens.
//
// Notices with the same alertId and type merge: their counts add up, the text becomes the
// newest, and the merged notice moves to the end. Changes of the list run one at a time on the
// serial queue "operatealertTypeArrayy" in the order they were asked; the strip follows on the
// main thread. Screens showing what a notice is about remove it and set the current page notice,
// which the announcer consults so nothing is raised for what is already on screen.
//
// This platform has no status-bar view of its own to draw into: the strip lives in a window of
// its own at the status-bar level, 320 x 20 at the top of the screen, shown while the strip is,
// and painted black: the black opaque bar the strip sets the status-bar style to (white text
// over the app's own top would not be seen). There are no system items to move out of the way
// there.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "UI/Common/Views/StatusBarView.h"

namespace base {
class DispatchQueue;
}
namespace ui {
class Window;
}

class StatusBarHandle : public base::Object, public StatusBarViewDelegate {
  BASE_DECLARE_CLASS(StatusBarHandle)

 public:
  static constexpr const char* kQueueLabel = "operatealertTypeArrayy";
  static constexpr double kRiseDuration = 0.4;
  static constexpr double kLeaveDuration = 0.2;
  static constexpr double kEndDelay = 1.5;

  StatusBarHandle();
  ~StatusBarHandle() override;
  void didInit() override;

  static std::shared_ptr<StatusBarHandle> sharedInstance();
  static void releaseInstance();

  // Main thread. Adds or merges the notice (count 1), then shows the newest.
  void addAlert(const std::shared_ptr<DMAlert>& alert);
  void addAlert(const std::shared_ptr<DMAlert>& alert, int count);
  // The first notice with that id only.
  void removeAlertById(const std::string& alertId);
  void removeAlertByType(int type);
  void cleanup();
  // The strip leaves 1.5 s later.
  void endAnimationHandle();

  std::shared_ptr<DMAlert> currentPageAlert() const;
  void setCurrentPageAlert(std::shared_ptr<DMAlert> alert);

  // A tap on the strip: opens what the notice is about, then removes it.
  void clickStatusBatHandle(const std::shared_ptr<DMAlert>& alert) override;

  // A copy of the pending notices, oldest first.
  std::vector<std::shared_ptr<DMAlert>> alertArr() const;
  StatusBarView& customView() const { return *customView_; }
  ui::Window& barView() const { return *barView_; }

  // The strip's frames in the status bar.
  static gfx::Rect frameBelow();
  static gfx::Rect frameShown();
  static gfx::Rect frameAbove();

 private:
  // Runs `change` on the serial queue, then refresh() on the main thread.
  void changeList(std::function<void(std::vector<std::shared_ptr<DMAlert>>&)> change);
  // The newest notice rises into the bar, or, with none left, the strip leaves.
  void refresh();
  void showNewest(const std::shared_ptr<DMAlert>& newest);
  void leave();
  // The tapped notice itself (an id alone may name another notice of the same person).
  void removeAlert(const std::shared_ptr<DMAlert>& alert);

  mutable std::mutex mutex_;  // alertArr_ and currentPageAlert_
  std::vector<std::shared_ptr<DMAlert>> alertArr_;
  std::shared_ptr<DMAlert> currentPageAlert_;
  std::shared_ptr<base::DispatchQueue> queue_;
  std::shared_ptr<StatusBarView> customView_;
  std::shared_ptr<ui::Window> barView_;
};
