/*
 * Keeps a list of alerts and shows the newest in a small strip that slides through a window of
 * status bar height. Each change goes through changeList, which edits the list on queue_ under
 * mutex_ and then posts refresh to the main loop; refresh shows the last entry or, with an empty
 * list, lets the strip leave. A tap sends the messages that open the matching page and then
 * removes the alert, which leads through the same path to the next one.
 */
#include "UI/Common/Views/StatusBarHandle.h"

#include <algorithm>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/ThreadCheck.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(StatusBarHandle, base::Object)

namespace {

constexpr double kStripX = 195;
constexpr double kStripWidth = 125;
constexpr double kBarHeight = 20;

// This mutex and the pointer below are allocated once and never deleted, so they stay usable while
// other statics are destroyed at exit.
std::mutex& instanceMutex() {
  static auto* m = new std::mutex();
  return *m;
}
std::shared_ptr<StatusBarHandle>& instance() {
  static auto* handle = new std::shared_ptr<StatusBarHandle>();
  return *handle;
}

}  // namespace

// Three resting places for the strip, at y 20, 0 and -20. The window is 20 high and clips, so only
// the middle one can be seen: the strip enters from below and leaves through the top.
gfx::Rect StatusBarHandle::frameBelow() { return gfx::Rect(kStripX, kBarHeight, kStripWidth, kBarHeight); }
gfx::Rect StatusBarHandle::frameShown() { return gfx::Rect(kStripX, 0, kStripWidth, kBarHeight); }
gfx::Rect StatusBarHandle::frameAbove() { return gfx::Rect(kStripX, -kBarHeight, kStripWidth, kBarHeight); }

StatusBarHandle::StatusBarHandle() = default;

StatusBarHandle::~StatusBarHandle() {
  if (barView_) ui::Application::sharedApplication().setWindowVisible(barView_, false);
}

// Hands out shared_from_this() as the strip's delegate, which a constructor could not do.
void StatusBarHandle::didInit() {
  queue_ = base::DispatchQueue::create(kQueueLabel);
  customView_ = StatusBarView::create(frameBelow());
  customView_->setDelegate(std::static_pointer_cast<StatusBarHandle>(shared_from_this()));
  customView_->setHidden(true);
  barView_ = ui::Window::create(gfx::Rect(0, 0, gfx::Screen::kWidth, kBarHeight));
  barView_->setWindowLevel(ui::kWindowLevelStatusBar);
  barView_->setBackgroundColor(gfx::Color::clear());
  barView_->setClipsToBounds(true);
  barView_->addSubview(customView_);
}

// The lock spans the test and the creation, so two threads can't make two handles. The mutex is
// not recursive: nothing that runs while the handle is being made may call sharedInstance().
std::shared_ptr<StatusBarHandle> StatusBarHandle::sharedInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  if (!instance()) instance() = base::make<StatusBarHandle>();
  return instance();
}

void StatusBarHandle::releaseInstance() {
  // Declared outside the locked block, so if this was the last owner, the destructor and its
  // window call run after the mutex is released. A later sharedInstance() makes a new handle with
  // an empty list.
  std::shared_ptr<StatusBarHandle> old;
  {
    std::lock_guard<std::mutex> lock(instanceMutex());
    old.swap(instance());
  }
}

// Copies the list, but the alerts in it are shared with the handle.
std::vector<std::shared_ptr<DMAlert>> StatusBarHandle::alertArr() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return alertArr_;
}

std::shared_ptr<DMAlert> StatusBarHandle::currentPageAlert() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return currentPageAlert_;
}

void StatusBarHandle::setCurrentPageAlert(std::shared_ptr<DMAlert> alert) {
  std::lock_guard<std::mutex> lock(mutex_);
  currentPageAlert_ = std::move(alert);
}

// Runs the change with mutex_ held, so it must not call alertArr() or the currentPageAlert
// accessors, which lock it again. A refresh follows even when the change altered nothing. Both
// steps hold the handle weakly and are dropped if it is gone.
void StatusBarHandle::changeList(std::function<void(std::vector<std::shared_ptr<DMAlert>>&)> change) {
  std::weak_ptr<StatusBarHandle> weakSelf = std::static_pointer_cast<StatusBarHandle>(shared_from_this());
  queue_->async([weakSelf, change = std::move(change)] {
    auto self = weakSelf.lock();
    if (!self) return;
    {
      std::lock_guard<std::mutex> lock(self->mutex_);
      change(self->alertArr_);
    }
    base::MainLoop::current().post(weakSelf, [weakSelf] {
      if (auto handle = weakSelf.lock()) handle->refresh();
    });
  });
}

void StatusBarHandle::addAlert(const std::shared_ptr<DMAlert>& alert) { addAlert(alert, 1); }

// An alert with the same id and type is merged, not added twice: a stored count of 2 plus 3 gives
// 5, and the entry moves to the end as the newest. The stored object stays and takes over only the
// new content. A new alert is stored as the caller's own object, with its count overwritten.
void StatusBarHandle::addAlert(const std::shared_ptr<DMAlert>& alert, int count) {
  BASE_CHECK_MAIN_THREAD();
  if (!alert) return;
  changeList([alert, count](std::vector<std::shared_ptr<DMAlert>>& list) {
    auto same = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<DMAlert>& a) {
      return a->alertId == alert->alertId && a->type == alert->type;
    });
    if (same != list.end()) {
      // Keeps the alert alive and reachable, since erase invalidates the iterator.
      auto merged = *same;
      merged->count += count;
      merged->content = alert->content;
      list.erase(same);
      list.push_back(merged);
    } else {
      alert->count = count;
      list.push_back(alert);
    }
  });
}

// Takes out the first entry with this id, whatever its type.
void StatusBarHandle::removeAlertById(const std::string& alertId) {
  changeList([alertId](std::vector<std::shared_ptr<DMAlert>>& list) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::shared_ptr<DMAlert>& a) { return a->alertId == alertId; });
    if (it != list.end()) list.erase(it);
  });
}

void StatusBarHandle::removeAlertByType(int type) {
  changeList([type](std::vector<std::shared_ptr<DMAlert>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [type](const std::shared_ptr<DMAlert>& a) { return a->type == type; }),
               list.end());
  });
}

// Matches the object itself, not its id. A merge keeps the stored object, so an alert taken from
// the list earlier still matches afterwards.
void StatusBarHandle::removeAlert(const std::shared_ptr<DMAlert>& alert) {
  changeList([alert](std::vector<std::shared_ptr<DMAlert>>& list) {
    auto it = std::find(list.begin(), list.end(), alert);
    if (it != list.end()) list.erase(it);
  });
}

void StatusBarHandle::cleanup() {
  changeList([](std::vector<std::shared_ptr<DMAlert>>& list) { list.clear(); });
}

void StatusBarHandle::refresh() {
  // Only the pointer is taken under the lock. The view work runs after it is released, because the
  // end of leave() calls alertArr(), which locks mutex_ again.
  std::shared_ptr<DMAlert> newest;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!alertArr_.empty()) newest = alertArr_.back();
  }
  if (newest) {
    showNewest(newest);
  } else {
    leave();
  }
}

void StatusBarHandle::showNewest(const std::shared_ptr<DMAlert>& newest) {
  auto& app = ui::Application::sharedApplication();
  customView_->refreshStatusBarView(newest);
  app.setStatusBarStyle(ui::StatusBarStyle::BlackOpaque);
  // No system bar draws that style here: the strip's window is the black opaque bar.
  barView_->setBackgroundColor(gfx::Color::black());
  app.setWindowVisible(barView_, true);
  customView_->setHidden(false);
  // Goes back to the start below the bar, so each refresh with alerts left plays the rise again.
  customView_->setFrame(frameBelow());
  auto strip = customView_;
  ui::View::animate(kRiseDuration, [strip] { strip->setFrame(frameShown()); });
}

void StatusBarHandle::leave() {
  // An already hidden strip has nothing to slide out, as when an empty list is cleared again.
  if (customView_->isHidden()) return;
  std::weak_ptr<StatusBarHandle> weakSelf = std::static_pointer_cast<StatusBarHandle>(shared_from_this());
  auto strip = customView_;
  ui::View::animate(kLeaveDuration, [strip] { strip->setFrame(frameAbove()); }, [weakSelf](bool) {
    auto self = weakSelf.lock();
    if (!self) return;
    // A notice that came in while the strip was leaving has made it rise again.
    if (!self->alertArr().empty()) return;
    self->customView_->setHidden(true);
    ui::Application::sharedApplication().setWindowVisible(self->barView_, false);
  });
}

// Waits kEndDelay before the strip leaves; the list itself is not touched.
void StatusBarHandle::endAnimationHandle() {
  std::weak_ptr<StatusBarHandle> weakSelf = std::static_pointer_cast<StatusBarHandle>(shared_from_this());
  base::MainLoop::current().performAfterDelay(weakSelf, kEndDelay, [weakSelf] {
    if (auto self = weakSelf.lock()) self->leave();
  });
}

// A silent alert sends nothing but is still removed. A group message passes its id; the other
// types pass their data, and a type that is neither a friend request nor an answer to one opens a
// chat.
void StatusBarHandle::clickStatusBatHandle(const std::shared_ptr<DMAlert>& alert) {
  if (!alert) return;
  switch (alert->type) {
    case DMAlert::kSilent:
      break;
    case DMAlert::kGroupMessage:
      Global::sendMessageToControllers(kTaskMsgOpenGroup, 1, base::Value(alert->alertId));
      break;
    default: {
      // Set before the messages go out, so that their receivers can read the alert; the main page
      // is asked for before the page on top of it.
      setCurrentPageAlert(alert);
      Global::sendMessageToControllers(kTaskMsgShowMainPage, kTaskMsgShowMainPage, base::Value());
      const int type = alert->type == DMAlert::kFriendRequest         ? kTaskMsgOpenFriendRequests
                       : alert->type == DMAlert::kFriendRequestAnswer ? kTaskMsgOpenFriendRequestAnswers
                                                                      : kTaskMsgOpenChat;
      Global::sendMessageToControllers(type, 0, base::Value(alert->data));
      break;
    }
  }
  removeAlert(alert);
}
