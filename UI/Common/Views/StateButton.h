// A button that keeps parallel lists of states, titles and action names, and on a tap has its
// delegate perform the action named for the current step. It never advances the step itself.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"

// Receives a step's action by name; answers false for a name it does not perform.
class StateButtonDelegate {
 public:
  virtual ~StateButtonDelegate() = default;
  virtual bool performStateAction(const std::string& actionName) = 0;
};

class StateButton : public ui::Button {
  BASE_DECLARE_CLASS(StateButton)

 public:
  StateButton();
  explicit StateButton(const gfx::Rect& frame);
  ~StateButton() override;
  // Keeps copies of the three lists, starts at step 0 and makes a tap call click().
  static std::shared_ptr<StateButton> create(const gfx::Rect& frame, const base::Value& stateArr,
                                             const base::Value& tiltleArr,
                                             const base::Value& actionArr);

  // Performs the action named at stepInt through the delegate; nothing without an entry, a
  // delegate, or a delegate that performs that name.
  void click();
  void customInit() {}

  int stepInt() const { return stepInt_; }
  void setStepInt(int step) { stepInt_ = step; }
  base::Value stateArr() const { return stateArr_; }
  void setStateArr(base::Value arr) { stateArr_ = std::move(arr); }
  base::Value tiltleArr() const { return tiltleArr_; }
  void setTiltleArr(base::Value arr) { tiltleArr_ = std::move(arr); }
  base::Value actionArr() const { return actionArr_; }
  void setActionArr(base::Value arr) { actionArr_ = std::move(arr); }
  // Not held: the owner outlives the button or clears it.
  void setStateDelegage(std::weak_ptr<StateButtonDelegate> delegate) {
    stateDelegage_ = std::move(delegate);
  }

 private:
  int stepInt_ = 0;
  base::Value stateArr_;
  base::Value tiltleArr_;
  base::Value actionArr_;
  std::weak_ptr<StateButtonDelegate> stateDelegage_;
};
