// What the caught-ball pop-up tells its owner: the catcher chose to write the couple post.
#pragma once

class BollGettedViewDelegate {
 public:
  virtual ~BollGettedViewDelegate() = default;
  virtual void BollGetted() = 0;
};
