// SpaceFooterViewDelegate: the personal space page hears which footer component was pressed.
#pragma once

class SpaceFooterViewDelegate {
 public:
  virtual ~SpaceFooterViewDelegate() = default;
  // The pressed component's type (its tag in the footer).
  virtual void handlePressWithComponentType(int type) = 0;
};
