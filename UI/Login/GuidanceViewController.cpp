/*
 * Puts the web view handed to the constructor over the screen's full bounds, leaves the screen
 * blank when none was given, and returns false for bus messages so they stay unclaimed.
 */
#include "UI/Login/GuidanceViewController.h"

#include "UI/Common/Views/TabrinWebView.h"

BASE_REGISTER_CLASS(GuidanceViewController, BaseTabrinController)

GuidanceViewController::GuidanceViewController(std::shared_ptr<TabrinWebView> page) : mContentView_(std::move(page)) {}

GuidanceViewController::~GuidanceViewController() = default;

void GuidanceViewController::viewDidLoad() {
  BaseTabrinController::viewDidLoad();
  if (!mContentView_) return;
  mContentView_->setFrame(view()->bounds());
  view()->addSubview(mContentView_);
}

bool GuidanceViewController::handleMessage(int, int, base::Value) { return false; }
