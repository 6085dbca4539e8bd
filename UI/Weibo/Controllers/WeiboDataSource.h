// What the share pad asks of the page it shares from: the object to share, and the two
// in-app targets (one's own space, the campus hall), which the page sends itself.
#pragma once

#include <memory>

class ShareObject;

class WeiboDataSource {
 public:
  virtual ~WeiboDataSource() = default;
  virtual std::shared_ptr<ShareObject> shareObject() = 0;
  virtual void shareToPersonalSpace() = 0;
  virtual void shareToCampusSpace() = 0;
};
