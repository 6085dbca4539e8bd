// What the label picker ("LabelController", opened by class name) tells its opener: the label
// texts chosen. The opener passes itself as "delegate" in the picker's argument.
#pragma once

#include "Platform/Base/Value.h"

class LabelControllerDelegate {
 public:
  virtual ~LabelControllerDelegate() = default;
  // The chosen labels: an array of texts.
  virtual void refrshData(const base::Value& labels) = 0;
};
