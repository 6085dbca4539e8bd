// ui::Control: a view that turns touches into events and sends them to targets.
//
// Targets are (owner, action, events) triples kept in registration order; an action whose
// owner is gone is skipped and dropped. An empty owner means the action lives as long as the
// control. Touch tracking goes through touchBegan/Moved/Ended/Cancelled (in the control's
// bounds coordinates), which a touch driver calls; subclasses override the
// begin/continue/end/cancelTracking hooks.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {

// State bits (normal is 0).
enum ControlState : unsigned {
  kControlStateNormal = 0,
  kControlStateHighlighted = 1u << 0,
  kControlStateDisabled = 1u << 1,
  kControlStateSelected = 1u << 2,
};

// Event bits, numbered as the phone numbers them (touch-up-inside is 64).
enum ControlEvents : unsigned {
  kControlEventTouchDown = 1u << 0,
  kControlEventTouchDownRepeat = 1u << 1,
  kControlEventTouchDragInside = 1u << 2,
  kControlEventTouchDragOutside = 1u << 3,
  kControlEventTouchDragEnter = 1u << 4,
  kControlEventTouchDragExit = 1u << 5,
  kControlEventTouchUpInside = 1u << 6,
  kControlEventTouchUpOutside = 1u << 7,
  kControlEventTouchCancel = 1u << 8,
  kControlEventValueChanged = 1u << 12,
  kControlEventEditingDidBegin = 1u << 16,
  kControlEventEditingChanged = 1u << 17,
  kControlEventEditingDidEnd = 1u << 18,
  kControlEventEditingDidEndOnExit = 1u << 19,
  kControlEventAllTouchEvents = 0x00000fffu,
  kControlEventAllEditingEvents = 0x000f0000u,
  kControlEventAllEvents = 0xffffffffu,
};

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
  BASE_DECLARE_CLASS(Control)

 public:
  using Action = std::function<void(Control&)>;
  using Owner = std::weak_ptr<const void>;

  Control();
  explicit Control(const gfx::Rect& frame);
  ~Control() override;

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  // The state bits now (highlighted, disabled, selected).
  unsigned state() const;
  bool isTracking() const { return tracking_; }
  bool isTouchInside() const { return touchInside_; }

  ContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment a);
  ContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
  void setContentVerticalAlignment(ContentVerticalAlignment a);

  // Registers `action` for every event in `events`. An empty action is ignored.
  void addTarget(Owner owner, Action action, unsigned events);
  // Removes the owner's actions for the given events (all of the owner's with
  // kControlEventAllEvents). An empty owner removes the owner-less actions.
  void removeTarget(const Owner& owner, unsigned events);
  // The events that have at least one live action.
  unsigned allControlEvents() const;
  // Runs the actions registered for any of `events`, in registration order.
  void sendActionsForControlEvents(unsigned events);

  // Touch entry points for the touch driver, in bounds coordinates. A disabled control
  // ignores them.
  void touchBegan(const gfx::Point& point);
  void touchMoved(const gfx::Point& point);
  void touchEnded(const gfx::Point& point);
  void touchCancelled();

 protected:
  // Tracking hooks. Returning false from begin/continue stops tracking (no further
  // continue; the touch-up events are still sent).
  virtual bool beginTracking(const gfx::Point& point) { (void)point; return true; }
  virtual bool continueTracking(const gfx::Point& point) { (void)point; return true; }
  virtual void endTracking(const gfx::Point& point) { (void)point; }
  virtual void cancelTracking() {}
  // After enabled / selected / highlighted changed.
  virtual void stateDidChange() {}
  // The area a moving touch still counts as inside (the bounds grown by 70 points, as a
  // finger drifts).
  bool isPointInTouchArea(const gfx::Point& point) const;

 private:
  struct Target {
    Owner owner;
    bool hasOwner = false;
    Action action;
    unsigned events = 0;
  };
  std::vector<Target> targets_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
  bool keepsTracking_ = false;
  ContentHorizontalAlignment hAlign_ = ContentHorizontalAlignment::Center;
  ContentVerticalAlignment vAlign_ = ContentVerticalAlignment::Center;
};

}  // namespace ui
