// TabrinResourceBrowser: the app's resource browser, its own data source over a fixed list of
// resource records. Screens open it by broadcasting 700275 with a list of content parts,
// resource items or records (or {"resources": list, "default": element}); the home makes it
// with browserForResources() and pushes it only when it gets one.
//
// Each element is judged by itself: a record is kept, an item or a content part becomes a
// PhotoResource (type 3), AudioResource (4) or VideoResource (5); anything else (voice clips,
// other kinds) is left out. A list that yields no resource gives no browser.
//
// Pages by type: PhotoPage ("photoIdentifier"), and the classes registered as "AudioPage"
// ("audioIdentifier") and "VideoPage" ("videoIdentifier"), made through the class registry; a
// song or video whose page class is not registered gets the base page, which shows only the
// caption. Caption views: VXCaptionView for photos, the class registered as "VXAVCaptionView"
// for songs and videos (VXCaptionView while none is).
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Browser/Controller/VXResourceBrowser.h"

class ResourceItem;
class TabrinResource;

class TabrinResourceBrowser : public VXResourceBrowser, public VXResourceBrowserDelegate {
  BASE_DECLARE_CLASS(TabrinResourceBrowser)

 public:
  static constexpr const char* kPhotoIdentifier = "photoIdentifier";
  static constexpr const char* kAudioIdentifier = "audioIdentifier";
  static constexpr const char* kVideoIdentifier = "videoIdentifier";
  static constexpr const char* kAudioPageClass = "AudioPage";
  static constexpr const char* kVideoPageClass = "VideoPage";
  static constexpr const char* kAVCaptionViewClass = "VXAVCaptionView";

  TabrinResourceBrowser();
  ~TabrinResourceBrowser() override;

  // A new browser on the elements (objects: TabrinResource, ResourceItem or ContentInfo),
  // showing `defaultElement` first (the very object; else the first page); null when no
  // element yields a resource.
  static std::shared_ptr<TabrinResourceBrowser> browserForResources(const base::Value& resources,
                                                                    const base::Value& defaultElement);
  // The record for one element, or null for an element of no known kind or type.
  static std::shared_ptr<TabrinResource> resourceForElement(const base::Value& element);
  // The record for an item by its type, or null for another type.
  static std::shared_ptr<TabrinResource> resourceForItem(const std::shared_ptr<ResourceItem>& item);

  void initWithResources(std::vector<std::shared_ptr<TabrinResource>> resources,
                         const std::shared_ptr<TabrinResource>& defaultResource);
  void initWithItems(const std::vector<std::shared_ptr<ResourceItem>>& items,
                     const std::shared_ptr<ResourceItem>& defaultItem);

  const std::vector<std::shared_ptr<TabrinResource>>& resourcesArray() const { return resourcesArray_; }

  // ---- the data source ----
  using VXResourceBrowser::captionViewForResourceAtIndex;
  using VXResourceBrowser::resourceAtIndex;
  unsigned numberOfResourcesInResourceBrowser(VXResourceBrowser& browser) override;
  std::shared_ptr<VXResource> resourceAtIndex(VXResourceBrowser& browser, unsigned index) override;
  std::shared_ptr<VXResourcePage> resourcePageAtIndex(VXResourceBrowser& browser, unsigned index) override;
  bool answersCaptionViews() const override { return true; }
  std::shared_ptr<VXCaptionView> captionViewForResourceAtIndex(VXResourceBrowser& browser, unsigned index) override;

  static std::shared_ptr<VXCaptionView> photoCaptionView();
  static std::shared_ptr<VXCaptionView> avCaptionView();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  std::vector<std::shared_ptr<TabrinResource>> resourcesArray_;
};
