// What the share pad asks of the screen it shares from: the item to share, and the two
// in-app shares (into the user's own space, into the school's campus hall), which a screen
// that has no such share leaves as they are.
#pragma once

#include <memory>

class ShareObject;

class WeiboDataSource {
 public:
  virtual ~WeiboDataSource() = default;
  virtual std::shared_ptr<ShareObject> shareObject() = 0;
  virtual void shareToPersonalSpace() {}
  virtual void shareToCampusSpace() {}
};
