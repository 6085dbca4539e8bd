// Told which page of the campus blackboard was tapped.
#pragma once

class MainBlackBoardViewDelegate {
 public:
  virtual ~MainBlackBoardViewDelegate() = default;
  virtual void blackBoardToController(int index) = 0;
};
