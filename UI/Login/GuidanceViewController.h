// The guidance page the server can name after a login: shows an already loaded web view over
// its whole area. Links of the page go to the web view's delegate (the root screen); the
// screen adds no controls of its own and takes no floating tips about friends coming online.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/BaseTabrinController.h"

class TabrinWebView;

class guideViewControllerDelegate {
 public:
  virtual ~guideViewControllerDelegate() = default;
};

class GuidanceViewController : public BaseTabrinController {
  BASE_DECLARE_CLASS(GuidanceViewController)

 public:
  GuidanceViewController() = default;
  explicit GuidanceViewController(std::shared_ptr<TabrinWebView> page);
  ~GuidanceViewController() override;

  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  bool classAcceptsNewOnlineUserTip() const override { return false; }

  const std::shared_ptr<TabrinWebView>& mContentView() const { return mContentView_; }
  const base::Value& mArg() const { return mArg_; }
  void setMArg(base::Value arg) { mArg_ = std::move(arg); }
  std::shared_ptr<guideViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<guideViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::shared_ptr<TabrinWebView> mContentView_;
  base::Value mArg_;
  std::weak_ptr<guideViewControllerDelegate> delegate_;
};
