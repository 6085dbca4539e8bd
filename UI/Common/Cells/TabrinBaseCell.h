// The base of the list cells whose entries the user may delete in place. A long press on any
// cell switches every cell of the same class into delete mode: each deletable cell is covered
// by a clear overlay with a delete button at its top-left; the button runs deleteCell(), a tap
// elsewhere on an overlay ends the mode for the whole class. The mode is announced by a
// notification named after the cell class ({"shakeStatus": bool}) and by
// "ShakeAvatarNotification" for the avatars inside, and remembered in the session's
// cellStatusDictionary, so cells made while it is on start in it.
//
// `status` is 0 in normal mode and 1 in delete mode; controls inside a cell (the avatar) read
// it to decide whether to wiggle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
}

class TabrinBaseCell : public ui::TableViewCell, public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(TabrinBaseCell)

 public:
  static constexpr const char* kShakeAvatarNotification = "ShakeAvatarNotification";
  static constexpr const char* kShakeStatusKey = "shakeStatus";
  static constexpr const char* kShakeClassKey = "stakeControlerClass";
  static constexpr double kPressDuration = 0.5;

  TabrinBaseCell();
  TabrinBaseCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TabrinBaseCell() override;

  // Observes its class's notification, installs the long press, takes the class's mode.
  void didInit() override;

  std::int32_t status() const { return status_; }
  void setStatus(std::int32_t status) { status_ = status; }
  bool canNotBeDeleted() const { return canNotBeDeleted_; }
  void setCanNotBeDeleted(bool on) { canNotBeDeleted_ = on; }
  bool gestureFlag() const { return gestureFlag_; }
  // The content's state: 1 or 2 forbid the press, anything else allows it.
  void setFlagWithStatus(std::int32_t status);
  const std::shared_ptr<ui::View>& markView() const { return markView_; }
  void setMarkView(std::shared_ptr<ui::View> view) { markView_ = std::move(view); }
  ui::Button* markButton() const { return markButton_.get(); }

  // The delete button's action: the base returns this cell to normal; subclasses delete
  // their entry and call the base.
  virtual void deleteCell();
  // After the mode changed; empty in the base.
  virtual void didSwitchToEditMode() {}
  virtual void didSwitchToNormalMode() {}

  void layoutSubviews() override;

  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
  bool shouldRecognizeSimultaneouslyWithGestureRecognizer(ui::GestureRecognizer& recognizer,
                                                          ui::GestureRecognizer& other) override;
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

 protected:
  // Takes the class's mode: delete mode when the class is in it and the cell may be deleted.
  void initStatus();
  // Adds the overlay with its delete button (on) or takes it away (off); cells that put more
  // on the overlay call up first.
  virtual void layoutwithStatus(bool on);

 private:
  void addHoldGesture();
  void holdCell(ui::GestureRecognizer& recognizer);
  void changeDeleteStatus(const base::Notification& notification);
  void cencelStatus();
  // False when the touch lies strictly inside the delete button.
  bool isInDeleteButton(ui::Touch& touch) const;
  // Posts the class's notification and the avatars' one.
  void announce(bool on);

  std::int32_t status_ = 0;
  bool gestureFlag_ = false;
  bool canNotBeDeleted_ = false;
  std::shared_ptr<ui::View> markView_;
  std::shared_ptr<ui::Button> markButton_;
  base::NotificationCenter::ObserverToken classObserver_;
};
