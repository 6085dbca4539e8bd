// What the dig dialog tells the detail page that showed it: "确定" was pressed, or one of the
// recommendations (a post or a news item) was chosen. The page decides what a choice opens.
#pragma once

#include <memory>

namespace base {
class Object;
}

class DigAlertViewDeleGate {
 public:
  virtual ~DigAlertViewDeleGate() = default;
  virtual void dissmissView() = 0;
  virtual void didSelectView(const std::shared_ptr<base::Object>& item) = 0;
};
