// VXResourcePage: the base of every page the resource browser shows. It links the page to its
// browser, holds the page's resource, caption view, reuse identifier and its own progress
// overlay, and tells single taps from double taps: a single tap is reported 0.5 s after it
// ended unless a second tap came first (then only the double tap is reported), and a page that
// is switched away forgets a waiting tap.
//
// Pages are made with a default constructor (so the class registry can make them by name)
// and then initWithBrowser(), which builds them (addSubviews, then the overlay on top).
// The page kinds override the hooks; the base shows nothing but its caption view.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/Touch.h"
#include "Platform/Kit/View.h"

namespace ui {
class ProgressHUD;
}
class VXCaptionView;
class VXResource;
class VXResourceBrowser;

class VXResourcePage : public ui::View {
  BASE_DECLARE_CLASS(VXResourcePage)

 public:
  static constexpr double kDoubleTapWait = 0.5;

  VXResourcePage();
  ~VXResourcePage() override;

  // Keeps the browser (weakly) and the identifier, builds the subviews, then the overlay.
  void initWithBrowser(const std::shared_ptr<VXResourceBrowser>& browser, std::string reuseIdentifier);

  std::shared_ptr<VXResourceBrowser> resourceBrowser() const { return _resourceBrowser.lock(); }
  const std::string& reuseIdentifier() const { return _reuseIdentifier; }

  const std::shared_ptr<VXResource>& resource() const { return _resource; }
  // Keeps the resource and, whenever one is set, displays it (again).
  virtual void setResource(std::shared_ptr<VXResource> resource);
  const std::shared_ptr<VXCaptionView>& captionView() const { return _captionView; }
  virtual void setCaptionView(std::shared_ptr<VXCaptionView> captionView);
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return _progressHUB; }
  const std::shared_ptr<ui::Touch>& lastTouch() const { return _lastTouch; }

  // ---- hooks of the page kinds (empty here) ----
  virtual void addSubviews() {}
  virtual void layoutPage() {}
  virtual void displayResource() {}
  virtual void displayResourceFailure() {}
  // Whether the page shows loading progress (displayLoadingProgress is then called).
  virtual bool showsLoadingProgress() const { return false; }
  virtual void displayLoadingProgress(float progress) { (void)progress; }
  // Whether the page answers actionPlayAfterLoaded.
  virtual bool answersPlayAfterLoaded() const { return false; }
  virtual void actionPlayAfterLoaded() {}
  virtual void didReceiveDoubleTap(const std::shared_ptr<ui::Touch>& touch) { (void)touch; }
  virtual void hudWasHidden() {}

  // Before the page is filed as idle: no resource, no caption view, the overlay reset.
  virtual void prepareForReuse();
  // Before the pager moves away or the browser leaves: a waiting single tap is forgotten.
  virtual void willSwitchPage();
  virtual bool shouldReceiveTap(const std::shared_ptr<ui::Touch>& touch) const;
  // Toggles the browser's controls.
  virtual void didReceiveSingleTap(const std::shared_ptr<ui::Touch>& touch);

  void touchesEnded(const ui::TouchSet& touches) override;
  void layoutSubviews() override;

 private:
  void cancelWaitingTap();
  void _didReceiveSingleTap(const std::shared_ptr<ui::Touch>& touch);

  std::weak_ptr<VXResourceBrowser> _resourceBrowser;
  std::string _reuseIdentifier;
  std::shared_ptr<VXResource> _resource;
  std::shared_ptr<VXCaptionView> _captionView;
  std::shared_ptr<ui::ProgressHUD> _progressHUB;
  std::shared_ptr<ui::Touch> _lastTouch;
};
