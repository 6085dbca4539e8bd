/*
 * Shows cloud files above phone files in two strips, for one kind of file at a time. Both strips
 * draw from arrays read synchronously for the current folder and kind, and a tile finds its row by
 * its tag, so an array and its strip must be refreshed together. Taps change the folder or open a
 * file; drags and imports send messages instead of editing the arrays, and
 * kTaskMsgSyncFilesChanged brings a new read. A wish stored per side scrolls to a new item once a
 * read lists it.
 */
#include "UI/Storage/Controllers/StorageContainerController.h"

#include <algorithm>
#include <set>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Media/MusicExportSession.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/VXUtilities.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarRadioItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Space/Controllers/MusicPickerController.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "UI/Storage/Views/SyncFileButton.h"
#include "UI/Storage/Views/UINewFolderAlertView.h"

BASE_REGISTER_CLASS(StorageContainerController, TabrinContainerController)

namespace {

using base::Value;

std::string L(std::string_view key) { return base::Bundle::localizedString(key); }

const gfx::Color kHeaderTextColor = gfx::Color::fromRGB255(0x79, 0x74, 0x70);
const gfx::Color kCaptionBlue = gfx::Color::fromRGB255(60, 141, 242);
const gfx::Color kCaptionRed = gfx::Color::fromRGB255(189, 67, 39);

int typeOf(const Value& row) { return row["_sync_files_type"].intValue(); }
// Milliseconds as decimal text: a clock reading of 12.5 seconds gives "12500".
std::string nowMillisText() { return base::format("%lld", static_cast<long long>(base::Clock::now() * 1000)); }

// The status of a row counts as settled when missing, empty or 0; `running` is the one transfer
// status that may be sent again.
bool statusAllows(const Value& row, int running) {
  const Value status = row["_sync_files_status"];
  if (!status.isPresent() || status.stringValue().empty()) return true;
  const int value = status.intValue();
  // With `running` 101, rows at 0 and 101 pass and one at 1 does not. revealPending passes 0 for
  // `running`, which leaves only settled rows.
  return value == 0 || value == running;
}

// A read that answers nothing leaves the strip empty.
Value rowsOrEmpty(Value rows) { return rows.isArray() ? rows : Value::array(); }

}  // namespace

StorageContainerController::StorageContainerController() = default;
// The drag image is held weakly here and strongly by its superview, so it is taken off explicitly.
// The export is cancelled because nobody is left to upload its result.
StorageContainerController::~StorageContainerController() {
  if (musicExport_) musicExport_->cancelExport();
  removeDragView();
}

std::shared_ptr<StorageContainerController> StorageContainerController::self() {
  return std::static_pointer_cast<StorageContainerController>(shared_from_this());
}

void StorageContainerController::didInit() {
  TabrinContainerController::didInit();
  currentType_ = DMSyncFile::kKindPicture;
  userId_ = CampusSingleton::sharedInstance()->currentUserID();
  std::string after = base::UserDefaults::standard().stringForKey(base::format("%@SyncFileAfter", userId_));
  // With no stored mark for this user the listing is asked for from 1. The mark's key starts with
  // the user id, so two accounts on one device keep separate marks.
  if (after.empty()) after = "1";
  sendMessage(kTaskMsgSyncFileList, Value(ApiURL::user("/file?after=%@&limit=500", {after})));
  // Loads the view now: the bar's first choice reads both lists before the strips are made.
  ui::View* main = view().get();
  main->setBackgroundColor(gfx::Color::white());
  auto background = ui::ImageView::create(gfx::Image::named("main_page_bg_view"));
  background->setFrame(main->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  background->setUserInteractionEnabled(true);
  background->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // Index 0 puts the picture behind whatever the loaded view already holds.
  main->insertSubview(background, 0);
  sendMessage(kTaskMsgScanLocalFiles, Value());
}

// ---- the bar ------------------------------------------------------------------------------------

void StorageContainerController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // The tag does the work here: it carries the file kind, and handleTabrinBarRadioItem takes it
  // over as currentType_ without any mapping. A new radio item therefore needs a DMSyncFile kind
  // as its tag.
  auto radio = [](const char* image, const char* highlighted, int tag) {
    auto r = TabrinBarRadioItem::tabrinBarRadioItem();
    r->setImage(gfx::Image::named(image));
    r->setHighlightedImage(gfx::Image::named(highlighted));
    r->setTag(tag);
    return r;
  };
  picItem_ = radio("storage_pic_button", "storage_pic_button_highlight", DMSyncFile::kKindPicture);
  videoItem_ = radio("storage_video_button", "storage_video_button_highlight", DMSyncFile::kKindVideo);
  musicItem_ = radio("storage_music_button", "storage_music_button_highlight", DMSyncFile::kKindMusic);
  fileItem_ = radio("storage_file_button", "storage_file_button_highlight", DMSyncFile::kKindOther);
  item->setRightBarItems({picItem_, videoItem_, musicItem_, fileItem_});
  item->setFlexAligment(true);
}

// The kind and both folders are set before the refresh because the reads take all three. Going
// back to the top level drops a folder id that was opened under the previous kind. This can run
// before the strips and the import button exist, so the methods it calls check for null.
bool StorageContainerController::handleTabrinBarRadioItem(TabrinBarRadioItem& item) {
  currentType_ = item.tag();
  setImportButtonForType(currentType_);
  cloudCurrentFolder_ = kTopFolder;
  localCurrentFolder_ = kTopFolder;
  refreshFlowView();
  return true;
}

void StorageContainerController::setImportButtonForType(int type) {
  // The bar's first choice comes before the button is made; viewDidLoad calls this again at its
  // end to catch up.
  if (!localPicButton_) return;
  if (type == DMSyncFile::kKindPicture) {
    localPicButton_->setImage(gfx::Image::named("storage_LocalPicIcon"), ui::kControlStateNormal);
    localPicButton_->setImage(gfx::Image::named("storage_LocalPicIcon_highlight"), ui::kControlStateHighlighted);
  } else if (type == DMSyncFile::kKindVideo) {
    localPicButton_->setImage(gfx::Image::named("storage_local_video"), ui::kControlStateNormal);
  } else if (type == DMSyncFile::kKindMusic) {
    localPicButton_->setImage(gfx::Image::named("storage_local_music"), ui::kControlStateNormal);
  }
  // Only pictures, videos and songs can be imported, the same three kinds that LocalPic and
  // passSyncFile accept.
  localPicButton_->setHidden(type != DMSyncFile::kKindPicture && type != DMSyncFile::kKindVideo && type != DMSyncFile::kKindMusic);
}

// ---- the layout ---------------------------------------------------------------------------------

std::shared_ptr<ui::Button> StorageContainerController::addHeader(const char* barImage, const char* labelKey,
                                                                  double top, std::function<void()> back) {
  auto bar = ui::ImageView::create(gfx::Image::named(barImage));
  bar->setUserInteractionEnabled(true);
  // Without the picture the bar falls back to 300 by 40, so the strips, which are placed by the
  // header's height, still get a usable number.
  gfx::Size size = bar->image() ? bar->image()->size() : gfx::Size(300, 40);
  const double contentWidth = contentView()->bounds().width();
  // Inside the page: a picture wider than the panel (the screen's width) ran past both its sides.
  size.width = std::min(size.width, contentWidth);
  // Centred in the page: a bar 300 wide in a content view 320 wide starts at x 10.
  bar->setFrame(gfx::Rect((contentWidth - size.width) / 2, top, size.width, size.height));
  auto label = ui::Label::create(gfx::Rect(10, 9.5, 82.5, 20));
  label->setText(L(labelKey));
  label->setBackgroundColor(gfx::Color::clear());
  label->setFont(gfx::Font::systemFont(13.5));
  label->setTextColor(kHeaderTextColor);
  label->setTextAlignment(gfx::TextAlignment::Center);
  bar->addSubview(label);
  // The touch area is the right 45 points and only the upper half of the bar. A bar 300 by 42 gets
  // a button at x 255 that is 21 high.
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(size.width - 45, 0, 45, size.height / 2));
  button->setImage(gfx::Image::named("storage_back"), ui::kControlStateNormal);
  // The target is held weakly, and both callers capture the screen weakly inside `back` as well.
  // The button belongs to this screen's view tree, so a strong capture would keep the screen alive
  // through its own button.
  std::weak_ptr<StorageContainerController> weak = self();
  button->addTarget(weak, [back](ui::Control&) { back(); }, ui::kControlEventTouchUpInside);
  bar->addSubview(button);
  contentView()->addSubview(bar);
  return button;
}

// Inserted at the very back, so the header, which already stands in the content view, stays in
// front of the part of the strip that reaches under it. The phone strip is made second and so lies
// behind the cloud strip.
std::shared_ptr<CoverFlowView> StorageContainerController::makeStrip(const gfx::Rect& frame) {
  auto strip = CoverFlowView::create(frame);
  strip->setDataSource(std::weak_ptr<CoverFlowViewDataSource>(self()));
  strip->setDelegate(std::weak_ptr<CoverFlowViewDelegate>(self()));
  contentView()->insertSubview(strip, 0);
  return strip;
}

// The order matters: a header is made first because its height places its strip, the strip comes
// next because the bin and import button hang from the cloud strip's lower edge, and the import
// button's picture is set last, once the button exists.
void StorageContainerController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  const gfx::Rect area = contentView()->contentArea();
  const double x0 = area.minX(), y0 = area.minY(), W = area.width(), H = area.height();
  std::weak_ptr<StorageContainerController> weak = self();

  cloudBackButton_ = addHeader("storage_cloudFileBar", "CLOUD_FILE", y0 + 2, [weak] {
    if (auto screen = weak.lock()) screen->CloudBack();
  });
  const double cloudHeader = cloudBackButton_->superview()->frame().height();
  // Each header casts its shade on the strip under it. The shade lies over the whole content
  // view, so it must follow its header: at a fixed height (303 for the phone side) it cut across
  // the bin and the import button wherever the screen is taller than 480 points.
  auto shadeUnder = [this](const ui::View& header) {
    auto mask = ui::ImageView::create(gfx::Image::named("storage_mask"));
    // Converted from the header's own coordinates into the root view's, because the shade is added
    // to the root view while the header sits inside the content view. The header must already be
    // in the view tree for this.
    const gfx::Rect foot = header.convertRectToView(header.bounds(), view().get());
    // As wide as its header, so that it too stays inside the page.
    mask->setFrame(gfx::Rect(foot.minX(), foot.maxY(), foot.width(), mask->frame().height()));
    view()->addSubview(mask);
  };
  shadeUnder(*cloudBackButton_->superview());
  // Starts a third of the header's height down and ends at half the area. With H 400 and a header
  // 42 high the strip runs from y 14 to 200, and the phone strip below runs from 214 to 400.
  cloudSideOpenFlowView_ = makeStrip(gfx::Rect(x0, cloudHeader / 3, W, H / 2 - cloudHeader / 3));
  cloudSideOpenFlowView_->reloadData();

  localBackButton_ = addHeader("storage_localFileBar", "LOCAL_FILE", y0 + 2 + H / 2, [weak] {
    if (auto screen = weak.lock()) screen->LocalBack();
  });
  const double localHeader = localBackButton_->superview()->frame().height();
  shadeUnder(*localBackButton_->superview());
  localSideOpenFlowView_ = makeStrip(gfx::Rect(x0, H / 2 + localHeader / 3, W, H / 2 - localHeader / 3));
  // The reload has to wait until the member is set. filesOfStrip knows the phone strip by that
  // pointer, and until then it would answer with the cloud rows.
  localSideOpenFlowView_->reloadData();

  // The 40-point buttons straddle the lower edge of the cloud strip. With that edge at 200 they
  // run from y 178 to 218, so they cover 22 points of the cloud strip and a little of the phone
  // strip. findLocationByGesture has to allow for this overlap.
  const double toolY = cloudSideOpenFlowView_->frame().maxY() - 22;
  recycelCan_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(10, toolY, 40, 40));
  recycelCan_->setBackgroundColor(gfx::Color::clear());
  recycelCan_->setImage(gfx::Image::named("storage_recycle_can"), ui::kControlStateNormal);
  recycelCan_->setImage(gfx::Image::named("storage_recycle_can"), ui::kControlStateHighlighted);
  contentView()->addSubview(recycelCan_);

  localPicButton_ = ui::Button::create(ui::ButtonType::Custom,
                                       gfx::Rect(contentView()->bounds().width() - 50, toolY, 40, 40));
  localPicButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->LocalPic();
  }, ui::kControlEventTouchUpInside);
  contentView()->addSubview(localPicButton_);
  // The kind was chosen while the button did not exist yet, so its picture and visibility are
  // applied here.
  setImportButtonForType(currentType_);
}

// ---- reading the strips -------------------------------------------------------------------------

void StorageContainerController::refreshFlowView() {
  refreshCloudSide();
  refreshLocalSide();
}

// The array is replaced before the strip reloads, since the reload asks this screen for the count
// and the tiles. The read also works while there is no strip yet, and viewDidLoad then shows what
// it left. Pending wishes come last because they scroll to an index in the new rows.
void StorageContainerController::refreshCloudSide() {
  cloudSideFilesArray_ = rowsOrEmpty(sendMessageSync(
      kTaskMsgReadCloudFiles, Value::array({Value(cloudCurrentFolder_), Value(currentType_)})));
  if (cloudSideOpenFlowView_) cloudSideOpenFlowView_->reloadData();
  revealPending(true);
}

void StorageContainerController::refreshLocalSide() {
  localSideFilesArray_ = rowsOrEmpty(sendMessageSync(
      kTaskMsgReadLocalFiles, Value::array({Value(localCurrentFolder_), Value(currentType_)})));
  if (localSideOpenFlowView_) localSideOpenFlowView_->reloadData();
  revealPending(false);
}

// Stores one wish per side, a later one replacing an earlier one, and tries it at once in case the
// item is already listed. Callers set the wish before they send their message, so that it is in
// place whichever refresh first brings the row.
void StorageContainerController::revealWhenListed(bool cloudSide, const std::string& parent, const std::string& name) {
  (cloudSide ? cloudReveal_ : localReveal_) = Reveal{parent, name};
  revealPending(cloudSide);
}

void StorageContainerController::revealPending(bool cloudSide) {
  std::optional<Reveal>& wish = cloudSide ? cloudReveal_ : localReveal_;
  CoverFlowView* strip = cloudSide ? cloudSideOpenFlowView_.get() : localSideOpenFlowView_.get();
  // A wish for another folder is kept, not dropped: it is fulfilled when the user opens that
  // folder and its rows are read.
  if (!wish || !strip || wish->parent != (cloudSide ? cloudCurrentFolder_ : localCurrentFolder_)) return;
  const Value& files = cloudSide ? cloudSideFilesArray_ : localSideFilesArray_;
  for (std::size_t i = 0; i < files.count(); ++i) {
    // The tile for making a folder is skipped even if its name equals the wished one. Matching is
    // by name, so with two files of one name the first in the list wins.
    if (typeOf(files[i]) == DMSyncFile::kKindNewFolderTile || files[i]["_sync_files_name"].stringValue() != wish->name) {
      continue;
    }
    // A placeholder is listed under an id of its own and moves when the server's row settles
    // it: the wish holds until the settled row is in view.
    if (statusAllows(files[i], 0)) wish.reset();
    strip->scrollToItemAtIndex(static_cast<int>(i), true);
    return;
  }
}

// Tells the strips apart by pointer, and whatever is not the phone strip gets the cloud rows. The
// result is a reference to the live array, so it shows new rows after the next refresh.
const base::Value& StorageContainerController::filesOfStrip(const CoverFlowView* strip) const {
  return strip == localSideOpenFlowView_.get() ? localSideFilesArray_ : cloudSideFilesArray_;
}

// Accepts a tile or any view inside one. The strip answers with a negative index for a view it
// does not hold, and a view in neither strip gives null, for instance a tile that a reload has
// taken out.
CoverFlowView* StorageContainerController::stripOfView(const ui::View* view) const {
  if (!view) return nullptr;
  if (cloudSideOpenFlowView_ && cloudSideOpenFlowView_->indexOfItemViewOrSubview(view) >= 0) {
    return cloudSideOpenFlowView_.get();
  }
  if (localSideOpenFlowView_ && localSideOpenFlowView_->indexOfItemViewOrSubview(view) >= 0) {
    return localSideOpenFlowView_.get();
  }
  return nullptr;
}

// Null when the strip is not made yet, when it has no view for that index, or when the view there
// is not a file tile.
SyncFileButton* StorageContainerController::tileAt(bool cloudSide, int index) const {
  const auto& strip = cloudSide ? cloudSideOpenFlowView_ : localSideOpenFlowView_;
  return strip ? dynamic_cast<SyncFileButton*>(strip->itemViewAtIndex(index)) : nullptr;
}

int StorageContainerController::numberOfItems(CoverFlowView& coverFlowView) {
  return static_cast<int>(filesOfStrip(&coverFlowView).count());
}

int StorageContainerController::numberOfVisibleItems(CoverFlowView&) { return 5; }
double StorageContainerController::itemWidth(CoverFlowView&) { return kItemWidth; }

// Tilt and spacing are fixed at a half; for other options the strip's own value goes back
// unchanged.
double StorageContainerController::valueForOption(CoverFlowView&, CoverFlowOption option, double value) {
  switch (option) {
    case CoverFlowOption::Tilt:
      return 0.5;
    case CoverFlowOption::Spacing:
      return 0.5;
  }
  return value;
}

// Kinds without a picture of their own, voice clips among them, get the plain file picture.
std::shared_ptr<gfx::Image> StorageContainerController::getImageByType(int type) {
  switch (type) {
    case DMSyncFile::kKindNewFolderTile:
      return gfx::Image::named("storage_new_folder");
    case DMSyncFile::kKindFolder:
      return gfx::Image::named("storage_folder");
    case DMSyncFile::kKindPicture:
      return gfx::Image::named("default_image");
    case DMSyncFile::kKindMusic:
      return gfx::Image::named("default_music");
    case DMSyncFile::kKindVideo:
      return gfx::Image::named("default_video");
    default:
      return gfx::Image::named("storage_default_file");
  }
}

// Targets and the long press are attached only when a tile is created. A reused tile still has
// them, and adding them again would make one tap fire twice. What depends on the row, namely tag,
// picture and content, is set on each call.
std::shared_ptr<ui::View> StorageContainerController::viewForItemAtIndex(CoverFlowView& coverFlowView, int index,
                                                                         std::shared_ptr<ui::View> reusingView) {
  auto tile = std::dynamic_pointer_cast<SyncFileButton>(reusingView);
  if (!tile) {
    tile = SyncFileButton::create(gfx::Rect(0, 0, kTileWidth, kTileHeight));
    std::weak_ptr<StorageContainerController> weak = self();
    tile->addTarget(weak, [weak](ui::Control& sender) {
      auto screen = weak.lock();
      if (auto* button = dynamic_cast<SyncFileButton*>(&sender); screen && button) screen->buttonTapped(*button);
    }, ui::kControlEventTouchUpInside);
    tile->setUserInteractionEnabled(true);
    auto press = base::make<ui::LongPressGestureRecognizer>();
    press->setMinimumPressDuration(kPressDuration);
    // The screen is the recognizer's delegate so that gestureRecognizerShouldBegin can refuse a
    // press before a drag starts.
    press->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self()));
    press->addTarget(weak, [weak](ui::GestureRecognizer& recognizer) {
      if (auto screen = weak.lock()) screen->buttonPressed(recognizer);
    });
    tile->addGestureRecognizer(press);
  }
  // The index is stored with an offset, so the tile at index 3 has the tag kTileTagBase + 3. The
  // tap and drag code subtracts the same base, and a view with the default tag 0 is not taken for
  // the first tile when the base is above zero.
  tile->setTag(index + kTileTagBase);
  const Value row = filesOfStrip(&coverFlowView)[static_cast<std::size_t>(index)];
  ButtonImageLoader::setImageWithURL(*tile, CampusSingleton::convertNeedPath(row["_sync_files_sub_uri"].stringValue()),
                                     getImageByType(typeOf(row)));
  tile->setButton(row);
  return tile;
}

// ---- taps ---------------------------------------------------------------------------------------

void StorageContainerController::buttonTapped(SyncFileButton& tile) {
  CoverFlowView* strip = stripOfView(&tile);
  if (!strip) return;
  const Value files = filesOfStrip(strip);
  const int index = tile.tag() - kTileTagBase;
  // The tag belongs to the last reload, so it is checked against the rows as they are now. A tile
  // without a row does nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= files.count()) return;
  const Value row = files[static_cast<std::size_t>(index)];
  const bool cloud = strip == cloudSideOpenFlowView_.get();
  switch (typeOf(row)) {
    case DMSyncFile::kKindNewFolderTile:
      openNewFolderAlert(cloud);
      break;
    case DMSyncFile::kKindFolder:
      if (cloud) {
        // A folder's own file id is the parent id under which its contents are read, so opening a
        // folder only swaps this id and reads again.
        cloudCurrentFolder_ = row["_sync_files_file_id"].stringValue();
        refreshCloudSide();
      } else {
        localCurrentFolder_ = row["_sync_files_file_id"].stringValue();
        refreshLocalSide();
      }
      break;
    case DMSyncFile::kKindPicture:
    case DMSyncFile::kKindMusic:
    case DMSyncFile::kKindVideo: {
      // The browser gets a resource for each row of the strip, in strip order. The tapped row's
      // resource is made once and used both in the list and as the default, so the browser is
      // given the same item in both places.
      Value resources = Value::array();
      Value chosen;
      for (std::size_t i = 0; i < files.count(); ++i) {
        Value resource(DMSyncFile::resourceItemWithSyncFile(files[i]));
        if (static_cast<int>(i) == index) chosen = resource;
        resources.append(resource);
      }
      Global::sendMessageToControllers(kTaskMsgBrowseResource, 0,
                                       Value::dictionary({{"resources", resources}, {"default", chosen}}));
      break;
    }
    // Voice clips and other files have nothing to open here. The picker subclass handles voice
    // clips before it falls back to this method.
    default:
      break;
  }
}

// In the general file view this climbs one level, asking the store for the parent of the current
// folder. For pictures, videos and songs it goes straight to the top. At the top it returns early
// and saves a read.
void StorageContainerController::CloudBack() {
  if (cloudCurrentFolder_ == kTopFolder) return;
  if (currentType_ == DMSyncFile::kKindOther) {
    const Value parent = sendMessageSync(kTaskMsgReadCloudParent, Value(cloudCurrentFolder_));
    // An unknown folder has no parent to climb to: the top level then.
    cloudCurrentFolder_ = parent.isPresent() && !parent.stringValue().empty() ? parent.stringValue() : kTopFolder;
  } else {
    cloudCurrentFolder_ = kTopFolder;
  }
  refreshCloudSide();
}

// Goes straight to the top for every kind; the phone side asks for no parent.
void StorageContainerController::LocalBack() {
  if (localCurrentFolder_ == kTopFolder) return;
  localCurrentFolder_ = kTopFolder;
  refreshLocalSide();
}

// ---- messages -----------------------------------------------------------------------------------

bool StorageContainerController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgSyncFilesChanged:
      refreshFlowView();
      return true;
    case kTaskMsgDeleteNeedsConfirm:
      popDeleteConfirmDialog();
      return true;
    case kTaskMsgDownloadSameName:
      popDownloadConfirmDialog();
      return false;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

// Unlike the download question, this alert is not remembered: clickedButtonAtIndex takes any alert
// that is not the download one as this question. A third kind of alert with this screen as its
// delegate would need its own check there.
void StorageContainerController::popDeleteConfirmDialog() {
  auto alert = ui::AlertView::create(L("warning"), L("someting is processing need confirm"),
                                     std::weak_ptr<ui::AlertViewDelegate>(self()), L("Cancel"), {L("delete")});
  alert->show();
}

void StorageContainerController::popDownloadConfirmDialog() {
  auto alert = ui::AlertView::create(L("warning"), L("have same file"), std::weak_ptr<ui::AlertViewDelegate>(self()),
                                     L("Cancel"), {L("keep both"), L("replace")});
  // Remembered so that the answer can be told from the delete question. The reference is weak, so
  // it does not keep a closed alert alive.
  downloadAlert_ = alert;
  alert->show();
}

void StorageContainerController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  // Index 0 is Cancel in both alerts and sends nothing. For the download question 1 means keep
  // both and 2 means replace, and that number is the whole answer, so the order of the button
  // titles must not change.
  if (buttonIndex == 0) return;
  if (&alertView == downloadAlert_.lock().get()) {
    sendMessage(kTaskMsgDownloadAnswer, Value(buttonIndex));
  } else {
    sendMessage(kTaskMsgDeleteConfirmedSyncFile, Value());
  }
}

// ---- new folders --------------------------------------------------------------------------------

void StorageContainerController::openNewFolderAlert(bool cloudSide) {
  auto alert = UINewFolderAlertView::create(L("New Folder"), "", std::weak_ptr<TSAlertViewDelegate>(self()),
                                            L("Cancel"), L("Ok"));
  // The alert carries the folder and side it was opened for, and the answer is read back from it.
  // If a message moves or refreshes the strips while it is open, the new folder still goes where
  // the user asked for it.
  alert->setDstId(cloudSide ? cloudCurrentFolder_ : localCurrentFolder_);
  alert->setLocateSide(cloudSide ? UINewFolderAlertView::kSideCloud : UINewFolderAlertView::kSideLocal);
  std::vector<std::string> names;
  std::set<std::string> seen;
  const Value& files = cloudSide ? cloudSideFilesArray_ : localSideFilesArray_;
  files.forEachItem([&](const Value& row) {
    // Only folder names are collected, each once, so a file called "Trip" does not appear in the
    // list while a folder "Trip" does.
    if (typeOf(row) != DMSyncFile::kKindFolder) return;
    const std::string name = row["_sync_files_name"].stringValue();
    if (seen.insert(name).second) names.push_back(name);
  });
  alert->setFolderNames(std::move(names));
  alert->show();
}

void StorageContainerController::clickedButtonAtIndex(TSAlertView& alertView, int buttonIndex) {
  auto* alert = dynamic_cast<UINewFolderAlertView*>(&alertView);
  if (!alert || buttonIndex == 0) return;
  const std::string text = alert->text();
  // Trimming is only a test for blank input. The name goes on as typed, so " Trip " keeps its
  // spaces and "   " creates nothing.
  if (base::trimWhitespaceAndNewlines(text).empty()) return;
  createNewFolderWithName(text, alert->dstId(), alert->locateSide());
}

// The wish is stored before the message is sent, so that a refresh caused by the message already
// finds it. A side that is neither cloud nor local does nothing at all.
void StorageContainerController::createNewFolderWithName(const std::string& name, const std::string& parent,
                                                         const std::string& side) {
  if (side == UINewFolderAlertView::kSideCloud || side == UINewFolderAlertView::kSideLocal) {
    revealWhenListed(side == UINewFolderAlertView::kSideCloud, parent, name);
  }
  if (side == UINewFolderAlertView::kSideCloud) {
    // The folder's id is made here, so the row has an identity before the server answers. The
    // folder also records the kind now on show in _sync_files_folder_type, apart from its own
    // type.
    sendMessage(kTaskMsgNewCloudFolder,
                Value::dictionary({{"_sync_files_file_id", Value(genUUID())},
                                   {"_sync_files_local_date", Value(nowMillisText())},
                                   {"_sync_files_local_uri", Value(name)},
                                   {"_sync_files_meta_data", Value("")},
                                   {"_sync_files_name", Value(name)},
                                   {"_sync_files_parent_id", Value(parent)},
                                   {"_sync_files_type", Value("1")},
                                   {"_sync_files_folder_type", Value(base::format("%d", currentType_))},
                                   {"_sync_files_user_id", Value(userId_)}}));
  } else if (side == UINewFolderAlertView::kSideLocal) {
    // The handler gets a plain array, so the order counts: name, parent folder id, kind.
    sendMessage(kTaskMsgNewLocalFolder,
                Value::array({Value(name), Value(parent), Value(base::format("%d", currentType_))}));
  }
}

// ---- dragging -----------------------------------------------------------------------------------

bool StorageContainerController::pressedTile(const ui::GestureRecognizer& recognizer, std::string* side,
                                             int* index) const {
  // Finds out which row a press landed on. It fails for a view that is not a tile, a tile in
  // neither strip, a tag past the rows and the new-folder tile. The two outputs are written only
  // on success.
  auto* tile = dynamic_cast<SyncFileButton*>(recognizer.view());
  CoverFlowView* strip = tile ? stripOfView(tile) : nullptr;
  if (!strip) return false;
  const Value& files = filesOfStrip(strip);
  const int i = tile->tag() - kTileTagBase;
  if (i < 0 || static_cast<std::size_t>(i) >= files.count()) return false;
  if (typeOf(files[static_cast<std::size_t>(i)]) == DMSyncFile::kKindNewFolderTile) return false;
  *side = strip == localSideOpenFlowView_.get() ? kSideLocal : kSideServer;
  *index = i;
  return true;
}

// Refusing here keeps a long press on the new-folder tile from starting a drag. dragBegan runs the
// same test again, because the rows can change between the two calls.
bool StorageContainerController::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) {
  std::string side;
  int index = -1;
  return pressedTile(recognizer, &side, &index);
}

// The bin is tested first because it lies over the edge of the strips; a point on it would
// otherwise count as a strip and deleting could not be reached there. The strips are tested for
// height but not for the right edge. Edges themselves count as outside, and a point in none of the
// areas gives an empty string.
std::string StorageContainerController::findLocationByGesture(const ui::GestureRecognizer& recognizer) const {
  auto inside = [&](const ui::View* v, bool testWidth) {
    if (!v) return false;
    const gfx::Point p = recognizer.locationInView(v);
    return p.x > 0 && p.y > 0 && p.y < v->bounds().height() && (!testWidth || p.x < v->bounds().width());
  };
  if (inside(recycelCan_.get(), true)) return kAreaDelete;
  if (inside(localSideOpenFlowView_.get(), false)) return kSideLocal;
  if (inside(cloudSideOpenFlowView_.get(), false)) return kSideServer;
  return "";
}

std::shared_ptr<gfx::Image> StorageContainerController::getButtonThumbnail(const ui::GestureRecognizer& recognizer) const {
  auto* tile = dynamic_cast<SyncFileButton*>(recognizer.view());
  return tile ? tile->imageForState(ui::kControlStateNormal) : nullptr;
}

// The drop target is the folder tile under the finger, or else the folder now open. Empty space, a
// file and the new-folder tile all mean the open folder, so a drop on a strip has a target
// wherever it lands.
std::string StorageContainerController::getTargetFileFromView(CoverFlowView& strip, const std::string& currentFolder,
                                                              const base::Value& files,
                                                              const ui::GestureRecognizer& recognizer) const {
  ui::View* item = strip.itemViewAtPoint(recognizer.locationInView(&strip));
  const int index = item ? strip.indexOfItemView(item) : -1;
  if (index < 0 || static_cast<std::size_t>(index) >= files.count()) return currentFolder;
  const Value row = files[static_cast<std::size_t>(index)];
  if (typeOf(row) != DMSyncFile::kKindFolder) return currentFolder;
  return row["_sync_files_file_id"].stringValue();
}

// Updates the caption on the dragged image from the finger's position. Over the strip the file
// came from, or outside all areas, the text stays empty and the label shrinks to nothing. The
// target comes from getTargetFileFromView, as it does for the drop, so the caption names the
// folder that will be used.
void StorageContainerController::setTargetFileViewWithGesture(const ui::GestureRecognizer& recognizer) {
  if (!targetFileLabel_) return;
  std::string text;
  const std::string area = findLocationByGesture(recognizer);
  auto captionFor = [&](CoverFlowView& strip, const std::string& current, const Value& files, const char* verb) {
    const std::string target = getTargetFileFromView(strip, current, files, recognizer);
    std::string name;
    if (target == current) {
      name = L("current folder");
    } else {
      files.forEachItem([&](const Value& row) {
        if (name.empty() && row["_sync_files_file_id"].stringValue() == target) name = row["_sync_files_name"].stringValue();
      });
    }
    if (!name.empty()) text = base::format("%@ %@", L(verb), name);
    targetFileLabel_->setBackgroundColor(kCaptionBlue);
  };
  if (area == kSideLocal && dragViewSide_ != kSideLocal && localSideOpenFlowView_) {
    captionFor(*localSideOpenFlowView_, localCurrentFolder_, localSideFilesArray_, "download to");
  } else if (area == kSideServer && dragViewSide_ != kSideServer && cloudSideOpenFlowView_) {
    captionFor(*cloudSideOpenFlowView_, cloudCurrentFolder_, cloudSideFilesArray_, "upload to");
  } else if (area == kAreaDelete) {
    text = L("delete current file");
    targetFileLabel_->setBackgroundColor(kCaptionRed);
  }
  const gfx::Font font = gfx::Font::boldSystemFont(12);
  const gfx::Size size = text.empty() ? gfx::Size()
                                      : gfx::TextMeasurer::current().sizeOfText(text, font, gfx::Size(320, 2000));
  targetFileLabel_->setFont(font);
  targetFileLabel_->setText(text);
  const double dragWidth = dragView_.lock() ? dragView_.lock()->frame().width() : 0;
  // Centred above the dragged image, with 5 points of room on either side of the text. On an image
  // 100 wide, a text 60 by 14 gives a label at x 15, y -14, 70 wide.
  targetFileLabel_->setFrame(gfx::Rect((dragWidth - size.width - 10) / 2, -size.height,
                                       text.empty() ? 0 : size.width + 10, size.height));
}

// Taking the image off its superview drops the last lasting hold on it. The label is its child but
// is also held here, so both references are cleared together, and dragBegan then builds both
// again.
void StorageContainerController::removeDragView() {
  if (auto drag = dragView_.lock()) drag->removeFromSuperview();
  dragView_.reset();
  targetFileLabel_.reset();
}

void StorageContainerController::buttonPressed(ui::GestureRecognizer& recognizer) {
  switch (recognizer.state()) {
    case ui::GestureRecognizer::State::Began:
      dragBegan(recognizer);
      break;
    case ui::GestureRecognizer::State::Changed:
      // Without a drag image, as when dragBegan found no row, moves are ignored.
      if (auto drag = dragView_.lock()) {
        const gfx::Point p = recognizer.locationInView(view().get());
        drag->setCenter(gfx::Point(p.x - offsetPoint_.x, p.y - offsetPoint_.y));
        setTargetFileViewWithGesture(recognizer);
      }
      break;
    case ui::GestureRecognizer::State::Ended:
      dragEnded(recognizer);
      break;
    // A cancelled press, for example when the system takes the touch away, acts on no file. The
    // image goes at once, without flying back.
    case ui::GestureRecognizer::State::Cancelled:
      removeDragView();
      dragViewSide_.clear();
      dragFileId_.reset();
      break;
    default:
      break;
  }
}

void StorageContainerController::dragBegan(ui::GestureRecognizer& recognizer) {
  std::string side;
  int index = -1;
  if (!pressedTile(recognizer, &side, &index)) return;
  dragStartPoint_ = recognizer.locationInView(view().get());
  // The image is 100 by 85 and centred on the finger. A press at (200, 300) gives the frame origin
  // (150, 257.5) and the centre (200, 300), so the offset below comes out as zero.
  const gfx::Rect frame(dragStartPoint_.x - 50, dragStartPoint_.y - 42.5, 100, 85);
  auto drag = dragView_.lock();
  // An image from a refused drop may still be flying back; it is taken over, together with its
  // label, instead of adding a second one.
  if (!drag) {
    drag = ui::ImageView::create(frame);
    targetFileLabel_ = ui::Label::create(gfx::Rect());
    targetFileLabel_->setNumberOfLines(1);
    targetFileLabel_->setTextColor(gfx::Color::white());
    targetFileLabel_->setTextAlignment(gfx::TextAlignment::Center);
    targetFileLabel_->layer().setCornerRadius(4);
    targetFileLabel_->setClipsToBounds(true);
    drag->addSubview(targetFileLabel_);
    dragView_ = drag;
  }
  // The fly-back animation leaves a reused image nearly transparent and a tenth of its size, so
  // alpha and frame are both set again.
  drag->setAlpha(0.65);
  drag->setFrame(frame);
  offsetPoint_ = gfx::Point(dragStartPoint_.x - drag->center().x, dragStartPoint_.y - drag->center().y);
  // A filled side marks a drag in progress: dragEnded does nothing without it, and the end of a
  // fly-back leaves the image alone while it is set.
  dragViewSide_ = side;
  const Value& files = side == kSideLocal ? localSideFilesArray_ : cloudSideFilesArray_;
  dragFileId_ = index >= 0 && static_cast<std::size_t>(index) < files.count()
                    ? std::optional<std::string>(files[static_cast<std::size_t>(index)]["_sync_files_file_id"].stringValue())
                    : std::nullopt;
  auto image = getButtonThumbnail(recognizer);
  drag->setImage(image ? image : gfx::Image::named("storage_default_file"));
  // Added to the root view, not to a strip, so that the image can cross from one strip to the
  // other without being cut off.
  view()->addSubview(drag);
  setTargetFileViewWithGesture(recognizer);
}

void StorageContainerController::dragEnded(ui::GestureRecognizer& recognizer) {
  const std::string area = findLocationByGesture(recognizer);
  // Stays true for a drop on no area or on the file's own strip: nothing is asked for, so the
  // image just disappears. It turns false when the file is gone or the transfer is refused, and
  // the image then flies back.
  bool accepted = true;
  if (!dragViewSide_.empty() && !area.empty() && area != dragViewSide_) {
    const bool fromLocal = dragViewSide_ == kSideLocal;
    const Value& source = fromLocal ? localSideFilesArray_ : cloudSideFilesArray_;
    // The strip may have been read again during the drag (an upload ending): the dragged file
    // is found by its id, and a file no longer shown is not acted on.
    std::optional<Value> dragged;
    for (std::size_t i = 0; dragFileId_ && i < source.count() && !dragged; ++i) {
      if (source[i]["_sync_files_file_id"].stringValue() == *dragFileId_) dragged = source[i];
    }
    if (!dragged) accepted = false;
    if (dragged) {
      const Value row = *dragged;
      if (area == kAreaDelete) {
        // Put before the side tests because the bin takes files from either strip. The request
        // counts as accepted at once, and any question about it comes back later as a message.
        deleteFile(row);
      } else if (fromLocal && cloudSideOpenFlowView_) {
        accepted = uploadFile(row, getTargetFileFromView(*cloudSideOpenFlowView_, cloudCurrentFolder_,
                                                         cloudSideFilesArray_, recognizer));
      } else if (!fromLocal && localSideOpenFlowView_) {
        accepted = downloadFile(row, getTargetFileFromView(*localSideOpenFlowView_, localCurrentFolder_,
                                                           localSideFilesArray_, recognizer));
      }
    }
  }
  if (accepted) {
    removeDragView();
  } else if (auto drag = dragView_.lock()) {
    // Shrinks to a tenth with its corner at the point where the press began: an image 100 by 85
    // ends at 10 by 8.5.
    const gfx::Rect back(dragStartPoint_.x, dragStartPoint_.y, drag->frame().width() / 10, drag->frame().height() / 10);
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseInOut;
    std::weak_ptr<ui::ImageView> weakDrag = drag;
    std::weak_ptr<StorageContainerController> weak = self();
    // The animation block holds the image strongly, while the end block holds image and screen
    // weakly. The end may come after the screen is gone, in which case the image is taken off
    // directly.
    ui::View::animate(
        kFlyBackDuration, 0, options,
        [drag, back] {
          drag->setFrame(back);
          drag->setAlpha(0.05);
        },
        [weak, weakDrag](bool) {
          auto screen = weak.lock();
          auto flown = weakDrag.lock();
          if (!flown) return;
          // A new drag may have taken the same view meanwhile; only the flown one goes.
          if (screen && screen->dragView_.lock() == flown && screen->dragViewSide_.empty()) {
            screen->removeDragView();
          } else if (!screen) {
            flown->removeFromSuperview();
          }
        });
  }
  // Cleared after the animation has been started but before it ends. The end block reads an empty
  // side as no new drag, so leaving it set would keep the flown image on the screen.
  dragViewSide_.clear();
  dragFileId_.reset();
}

// Turns a phone row or an imported one into a cloud row and sends it. False means nothing was
// sent, which dragEnded shows by letting the image fly back. Folders cannot be uploaded, and a row
// in the middle of another transfer is refused; 101 is the one running status that may be sent
// again.
bool StorageContainerController::uploadFile(const base::Value& row, const std::string& target) {
  const int type = typeOf(row);
  if (type == DMSyncFile::kKindNewFolderTile || type == DMSyncFile::kKindFolder) return false;
  if (!statusAllows(row, 101)) return false;
  // A deep copy, because the row still belongs to the phone strip's array and must keep its own
  // id, side and status there.
  Value copy = row.deepCopy();
  copy.set("_sync_files_parent_id", Value(target));
  copy.set("_sync_files_locate", Value("cloud"));
  copy.set("_sync_files_status", Value("1"));
  // The phone row's id moves to _localId before a new id is written over it, so the link to the
  // source survives. An imported file has no id yet and goes without _localId.
  if (row["_sync_files_file_id"].isPresent()) copy.set("_localId", row["_sync_files_file_id"]);
  copy.set("_sync_files_file_id", Value(genUUID()));
  copy.set("_sync_files_disable", Value("false"));
  revealWhenListed(true, target, copy["_sync_files_name"].stringValue());
  sendMessage(kTaskMsgUploadSyncFile, copy);
  return true;
}

// The mirror of uploadFile, with one difference: the copy keeps the cloud file's id, so there is
// no new id and no _localId. Here 102 is the running status that may be sent again.
bool StorageContainerController::downloadFile(const base::Value& row, const std::string& target) {
  const int type = typeOf(row);
  if (type == DMSyncFile::kKindNewFolderTile || type == DMSyncFile::kKindFolder) return false;
  if (!statusAllows(row, 102)) return false;
  Value copy = row.deepCopy();
  copy.set("_sync_files_parent_id", Value(target));
  copy.set("_sync_files_locate", Value("local"));
  copy.set("_sync_files_status", Value("3"));
  revealWhenListed(false, target, copy["_sync_files_name"].stringValue());
  sendMessage(kTaskMsgDownloadSyncFile, copy);
  return true;
}

// The kind on show travels with the row, in the order row, kind. If the delete needs a
// confirmation, it returns as kTaskMsgDeleteNeedsConfirm, and the answer is sent without naming
// the row.
void StorageContainerController::deleteFile(const base::Value& row) {
  sendMessage(kTaskMsgDeleteSyncFile, Value::array({row, Value(currentType_)}));
}

// ---- importing ----------------------------------------------------------------------------------

void StorageContainerController::LocalPic() {
  if (currentType_ == DMSyncFile::kKindPicture || currentType_ == DMSyncFile::kKindVideo) {
    // One picker serves pictures and videos, and the mode text chooses between them. Its result
    // comes back through passSyncFile.
    auto picker = DLCImagePickerController::create(currentType_ == DMSyncFile::kKindPicture ? "localPic" : "localMov");
    if (!picker) return;
    picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(self()));
    picker->showFromController(*this);
  } else if (currentType_ == DMSyncFile::kKindMusic) {
    auto picker = base::make<MusicPickerController>();
    picker->setPickerDelegate(std::weak_ptr<MusicPickerControllerDelegate>(self()));
    presentViewController(picker, true);
  }
}

// Takes a finished file from the picture picker or the song export and uploads it into the cloud
// folder open at this moment. The path "/tmp/123" becomes "123.jpg" as a picture and "123.mov" as
// a video, while a song keeps its last path component as it is. Other types are dropped.
void StorageContainerController::passSyncFile(const std::string& path, int type, float duration) {
  const std::string last = base::lastPathComponent(path);
  std::string name;
  if (type == DMSyncFile::kKindPicture) {
    name = last + ".jpg";
  } else if (type == DMSyncFile::kKindVideo) {
    name = last + ".mov";
  } else if (type == DMSyncFile::kKindMusic) {
    name = last;
  } else {
    return;
  }
  // The row has neither status nor file id. uploadFile reads the missing status as settled, so an
  // import is not refused, and gives the row its id.
  Value row = Value::dictionary({{"_sync_files_type", Value(base::format("%d", type))},
                                 {"_sync_files_local_uri", Value(path)},
                                 {"_sync_files_name", Value(name)},
                                 {"_sync_files_local_date", Value(nowMillisText())},
                                 {"_sync_files_user_id", Value(CampusSingleton::sharedInstance()->currentUserID())},
                                 {"item_duration", Value(static_cast<double>(duration))}});
  uploadFile(row, cloudCurrentFolder_);
}

// Only the last of the picked songs is exported. An empty pick returns early and leaves the picker
// open.
void StorageContainerController::didPickMediaItems(MusicPickerController&,
                                                   const std::vector<media::MusicLibrary::Item>& items) {
  if (items.empty()) return;
  exportMusic(items.back());
  dismissViewControllerAnimated(true);
}

void StorageContainerController::mediaPickerDidCancel(MusicPickerController&) { dismissViewControllerAnimated(true); }

void StorageContainerController::exportMusic(const media::MusicLibrary::Item& item) {
  const std::string ext = PersistentDirectory::plainExtension(item.assetPath);
  // The name used in the failure message: the title "Song" with the extension "mp3" reads
  // "Song.mp3", and without an extension the title stands alone.
  const std::string shown = ext.empty() ? item.title : item.title + "." + ext;
  const std::string path = PersistentDirectory::exportedSongPath(item.persistentID, item.assetPath);
  const float duration = static_cast<float>(item.playbackDuration);
  if (path.empty()) {
    TabrinToast::show(base::format(kExportFailed, shown));
    return;
  }
  // The path is built from the song's persistent id, so a song exported before is found again and
  // uploaded at once, without a second export.
  if (base::FileUtil::exists(path)) {
    passSyncFile(path, DMSyncFile::kKindMusic, duration);
    return;
  }
  // One export runs at a time, and picking another song gives up the one before it.
  if (musicExport_) musicExport_->cancelExport();
  auto job = media::MusicExportSession::create(item.assetPath, path);
  musicExport_ = job;
  std::weak_ptr<StorageContainerController> weak = self();
  // The session stores this callback, so a strong reference to the session inside it would keep
  // the session alive through itself.
  std::weak_ptr<media::MusicExportSession> weakJob = job;
  job->exportAsynchronously([weak, weakJob, path, duration, shown] {
    auto screen = weak.lock();
    auto ended = weakJob.lock();
    // A replaced export can still report its end. It no longer matches musicExport_, so it neither
    // uploads nor shows a failure for a song the user has moved on from.
    if (!screen || !ended || ended != screen->musicExport_) return;
    // Cleared before the result is used, so the screen holds no finished session while
    // passSyncFile runs.
    screen->musicExport_.reset();
    if (ended->status() == media::MusicExportSession::Status::Completed) {
      screen->passSyncFile(path, DMSyncFile::kKindMusic, duration);
    } else {
      TabrinToast::show(base::format(kExportFailed, shown));
    }
  });
}
