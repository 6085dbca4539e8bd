/*
 * Turns mixed lists of content into a paged browser for images, music and video. The factory or
 * initWithItems() wraps each usable entry in a resource and drops the rest, and
 * initWithResources() stores the result and picks the first page. The browser is its own delegate:
 * the base class asks it for the count, resources, pages and captions, and all of these are
 * answered from resourcesArray_ by index. The item's type selects the resource class, the page and
 * the caption, so a new type has to be added to each of those choices.
 */
#include "UI/Browser/Controller/TabrinResourceBrowser.h"

#include <algorithm>

#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Browser/Model/AudioResource.h"
#include "UI/Browser/Model/PhotoResource.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Browser/Model/VideoResource.h"
#include "UI/Browser/View/PhotoPage.h"
#include "UI/Browser/View/VXCaptionView.h"

BASE_REGISTER_CLASS(TabrinResourceBrowser, VXResourceBrowser)

namespace {

// Has to accept the same types as resourceForItem(); otherwise a ready-made resource and a plain
// item of one type would be treated differently.
bool isBrowsable(int type) {
  return type == ResourceItem::kImage || type == ResourceItem::kMusic || type == ResourceItem::kVideo;
}

}  // namespace

TabrinResourceBrowser::TabrinResourceBrowser() = default;

TabrinResourceBrowser::~TabrinResourceBrowser() = default;

// Null, for a missing item or another type, tells the callers to leave the entry out.
std::shared_ptr<TabrinResource> TabrinResourceBrowser::resourceForItem(const std::shared_ptr<ResourceItem>& item) {
  if (!item) return nullptr;
  switch (item->type) {
    case ResourceItem::kImage:
      return base::make<PhotoResource>(item);
    case ResourceItem::kMusic:
      return base::make<AudioResource>(item);
    case ResourceItem::kVideo:
      return base::make<VideoResource>(item);
    default:
      return nullptr;
  }
}

// Accepts three kinds of element. A ready resource is passed through as the same object, an item
// is wrapped, and a content record is first converted to an item. Anything else gives null.
std::shared_ptr<TabrinResource> TabrinResourceBrowser::resourceForElement(const base::Value& element) {
  if (auto resource = element.objectAs<TabrinResource>()) {
    return isBrowsable(resource->item()->type) ? resource : nullptr;
  }
  if (auto item = element.objectAs<ResourceItem>()) return resourceForItem(item);
  if (auto info = element.objectAs<ContentInfo>()) return resourceForItem(ResourceItem::withContentInfo(*info));
  return nullptr;
}

// Gives null when nothing can be shown, including when the first argument is not an array, so
// callers must check the result. A default that is absent or was dropped opens the first page.
std::shared_ptr<TabrinResourceBrowser> TabrinResourceBrowser::browserForResources(const base::Value& resources,
                                                                                  const base::Value& defaultElement) {
  std::vector<std::shared_ptr<TabrinResource>> records;
  std::shared_ptr<TabrinResource> defaultRecord;
  const auto defaultObject = defaultElement.object();
  if (resources.isArray()) {
    for (std::size_t i = 0; i < resources.count(); ++i) {
      const base::Value element = resources[i];
      auto record = resourceForElement(element);
      if (!record) continue;
      // The comparison is between the original objects, because a wrapped item becomes a new
      // resource that could never equal the default. If the same object occurs twice, the first
      // occurrence counts.
      if (defaultObject && element.object() == defaultObject && !defaultRecord) defaultRecord = record;
      records.push_back(std::move(record));
    }
  }
  if (records.empty()) {
    TLOG_ERROR("Resource array is empty");
    return nullptr;
  }
  auto browser = base::make<TabrinResourceBrowser>();
  browser->initWithResources(std::move(records), defaultRecord);
  return browser;
}

// The browser must already be owned by a shared_ptr, since shared_from_this() throws otherwise.
// That is why the factory makes the object first and calls this afterwards.
void TabrinResourceBrowser::initWithResources(std::vector<std::shared_ptr<TabrinResource>> resources,
                                              const std::shared_ptr<TabrinResource>& defaultResource) {
  resourcesArray_ = std::move(resources);
  setDelegate(std::dynamic_pointer_cast<VXResourceBrowserDelegate>(shared_from_this()));
  setDisplayActionButton(true);
  // The index counts usable entries only. For an image, an unsupported entry and a video, with the
  // video as default, the list holds two resources and the page index is 1, not 2. A null default
  // matches nothing and gives 0.
  auto it = std::find(resourcesArray_.begin(), resourcesArray_.end(), defaultResource);
  setInitialPageIndex(it == resourcesArray_.end() ? 0 : static_cast<unsigned>(it - resourcesArray_.begin()));
}

// Unlike the factory, this works on an existing browser and cannot refuse: with no usable item it
// logs the error and still sets up an empty browser with 0 pages.
void TabrinResourceBrowser::initWithItems(const std::vector<std::shared_ptr<ResourceItem>>& items,
                                          const std::shared_ptr<ResourceItem>& defaultItem) {
  std::vector<std::shared_ptr<TabrinResource>> records;
  std::shared_ptr<TabrinResource> defaultRecord;
  for (const auto& item : items) {
    auto record = resourceForItem(item);
    // Null items are dropped before the comparison, so a null default cannot match one of them.
    if (!record) continue;
    if (item == defaultItem && !defaultRecord) defaultRecord = record;
    records.push_back(std::move(record));
  }
  if (records.empty()) TLOG_ERROR("Resource array is empty");
  if (!defaultRecord && !records.empty()) defaultRecord = records.front();
  initWithResources(std::move(records), defaultRecord);
}

unsigned TabrinResourceBrowser::numberOfResourcesInResourceBrowser(VXResourceBrowser& browser) {
  (void)browser;
  return static_cast<unsigned>(resourcesArray_.size());
}

std::shared_ptr<VXResource> TabrinResourceBrowser::resourceAtIndex(VXResourceBrowser& browser, unsigned index) {
  (void)browser;
  return index < resourcesArray_.size() ? resourcesArray_[index] : nullptr;
}

// Reuses a waiting page of the same kind if there is one, otherwise makes and initialises a new
// one. An index past the end gives null.
std::shared_ptr<VXResourcePage> TabrinResourceBrowser::resourcePageAtIndex(VXResourceBrowser& browser, unsigned index) {
  (void)browser;
  if (index >= resourcesArray_.size()) return nullptr;
  const int type = resourcesArray_[index]->item()->type;
  const char* identifier = nullptr;
  const char* className = nullptr;
  switch (type) {
    case ResourceItem::kImage:
      identifier = kPhotoIdentifier;
      break;
    case ResourceItem::kMusic:
      identifier = kAudioIdentifier;
      className = kAudioPageClass;
      break;
    case ResourceItem::kVideo:
      identifier = kVideoIdentifier;
      className = kVideoPageClass;
      break;
    default:
      return nullptr;
  }
  // Each type has its own identifier, so a recycled page is of the right kind. It returns as it
  // is, without a second initWithBrowser().
  if (auto page = dequeueRecycledPageWithReuseIdentifier(identifier)) return page;
  std::shared_ptr<VXResourcePage> page;
  if (!className) {
    page = base::make<PhotoPage>();
  } else {
    // Audio and video page classes are looked up by name at run time. If the name is not
    // registered, the class is not a page, or no instance comes back, a plain VXResourcePage takes
    // its place, so the caller still gets a page.
    const base::Class* cls = base::Class::named(className);
    if (cls && cls->isSubclassOfClass(VXResourcePage::staticClass())) {
      page = base::cast<VXResourcePage>(cls->createInstance());
    }
    if (!page) page = base::make<VXResourcePage>();
  }
  page->initWithBrowser(std::static_pointer_cast<VXResourceBrowser>(shared_from_this()), identifier);
  return page;
}

// Music and video share one caption. Each call makes a new view; captions are not recycled as
// pages are.
std::shared_ptr<VXCaptionView> TabrinResourceBrowser::captionViewForResourceAtIndex(VXResourceBrowser& browser,
                                                                                    unsigned index) {
  (void)browser;
  if (index >= resourcesArray_.size()) return nullptr;
  switch (resourcesArray_[index]->item()->type) {
    case ResourceItem::kImage:
      return photoCaptionView();
    case ResourceItem::kMusic:
    case ResourceItem::kVideo:
      return avCaptionView();
    default:
      return nullptr;
  }
}

std::shared_ptr<VXCaptionView> TabrinResourceBrowser::photoCaptionView() { return base::make<VXCaptionView>(); }

std::shared_ptr<VXCaptionView> TabrinResourceBrowser::avCaptionView() {
  // Same lookup as for the pages: an unknown or unsuitable class falls back to the plain caption
  // view.
  const base::Class* cls = base::Class::named(kAVCaptionViewClass);
  if (cls && cls->isSubclassOfClass(VXCaptionView::staticClass())) {
    if (auto view = base::cast<VXCaptionView>(cls->createInstance())) return view;
  }
  return base::make<VXCaptionView>();
}

void TabrinResourceBrowser::viewDidLoad() {
  VXResourceBrowser::viewDidLoad();
  view()->setIgnoreGlobalPanGesture(true);
}

void TabrinResourceBrowser::viewWillAppear(bool animated) {
  VXResourceBrowser::viewWillAppear(animated);
  // Sends 0 as the browser appears; viewDidDisappear() sends 1 under the same message. The two
  // calls belong together, so change them as a pair.
  Global::sendMessageToRootController(kTaskMsgGrabBoardEnable, 0, base::Value());
}

void TabrinResourceBrowser::viewDidDisappear(bool animated) {
  VXResourceBrowser::viewDidDisappear(animated);
  Global::sendMessageToRootController(kTaskMsgGrabBoardEnable, 1, base::Value());
}
