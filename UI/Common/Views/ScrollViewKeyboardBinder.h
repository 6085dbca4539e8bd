// Keeps the field being edited on a board visible. While the board's keyboard handling is on,
// a keyboard (or one of the program's own input panels) coming up shrinks the managed scroll
// view so its bottom sits on the keyboard's top and scrolls the edited field into view; going
// down it restores the height the view had when it was bound.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Object.h"

namespace ui {
class ScrollView;
class View;
}

class ScrollViewKeyboardBinder : public base::Object {
  BASE_DECLARE_CLASS(ScrollViewKeyboardBinder)

 public:
  // Posted by a view that owns a custom input panel about to show or hide; its user
  // information holds the panel's height under kDeltHeightKey, negative when it comes up.
  static constexpr const char* kTabrinViewDidBeginEditingNotification =
      "UITabrinViewDidBeginEditingNotification";
  static constexpr const char* kDeltHeightKey = "kUITabrinViewDeltHeight";
  static constexpr double kPanelDuration = 0.25;

  ScrollViewKeyboardBinder();
  ~ScrollViewKeyboardBinder() override;

  // Binds the view (another view drops the editing view) and remembers its frame height as the
  // height to restore.
  void setScrollView(const std::shared_ptr<ui::ScrollView>& view);
  std::shared_ptr<ui::ScrollView> scrollView() const { return scrollView_.lock(); }
  // The managed view's scrolling switch; switching it also starts or stops the observation.
  bool boardScrollable() const;
  void setBoardScrollable(bool on);
  void scrollViewWillAppear();
  void scrollDidDisappear();
  void registerNotification();
  void unregisterNotification();
  bool notificationRegistered() const { return notificationRegistered_; }

  const std::shared_ptr<ui::View>& editingView() const { return editingView_; }
  void setEditingView(std::shared_ptr<ui::View> view) { editingView_ = std::move(view); }
  double keyboardHeight() const { return keyboardHeight_; }

  void keyboardWillShow(const base::Notification& notification);
  void keyboardWillHide(const base::Notification& notification);
  void viewEditingModeChanged(const base::Notification& notification);
  void tabrinViewEditingModeChanged(const base::Notification& notification);
  void resizeViewWithInfo(const base::Value& info);
  void restoreViewWithInfo(const base::Value& info);
  void resizeViewWithDeltHeigtht(double delta, double duration);

 private:
  // Scrolls the remembered editing view (a text view: its caret) into view and forgets it.
  void scrollEditingViewIntoView();

  std::weak_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::View> editingView_;
  double keyboardHeight_ = 0;
  double scrolViewHeight_ = 0;
  bool notificationRegistered_ = false;
  std::vector<base::NotificationCenter::ObserverToken> observers_;
};
