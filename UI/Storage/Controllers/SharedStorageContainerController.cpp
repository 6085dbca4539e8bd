/*
 * Overrides the tap of the storage screen so that a media row goes to the opener and the picker
 * pops itself. The row is found as in the base class, through the tile's strip and tag, and other
 * kinds fall through to the base.
 */
#include "UI/Storage/Controllers/SharedStorageContainerController.h"

#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "UI/Common/Controllers/StroageControllerDelegate.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "UI/Storage/Views/SyncFileButton.h"

BASE_REGISTER_CLASS(SharedStorageContainerController, StorageContainerController)

SharedStorageContainerController::SharedStorageContainerController() = default;
SharedStorageContainerController::~SharedStorageContainerController() = default;

void SharedStorageContainerController::initWithJS(const base::Value& argument) {
  // Anything but a StroageControllerDelegate casts to null; a media tap then closes the picker and
  // hands over nothing.
  auto opener = std::dynamic_pointer_cast<StroageControllerDelegate>(argument["delegate"].object());
  delegate_ = opener;
}

void SharedStorageContainerController::viewDidLoad() {
  StorageContainerController::viewDidLoad();
  // Must follow the base call, which creates the button and sets its visibility by kind.
  if (localPicButton()) localPicButton()->setHidden(true);
}

void SharedStorageContainerController::buttonTapped(SyncFileButton& tile) {
  CoverFlowView* strip = stripOfView(&tile);
  if (!strip) return;
  const base::Value& files = filesOfStrip(strip);
  const int index = tile.tag() - kTileTagBase;
  if (index < 0 || static_cast<std::size_t>(index) >= files.count()) return;
  const base::Value row = files[static_cast<std::size_t>(index)];
  switch (row["_sync_files_type"].intValue()) {
    case DMSyncFile::kKindPicture:
    case DMSyncFile::kKindMusic:
    case DMSyncFile::kKindVideo:
    case DMSyncFile::kKindVoice: {
      // A second tap can arrive while the pop is still animating.
      if (passed_) return;
      passed_ = true;
      if (auto opener = delegate_.lock()) opener->passFile(row);
      if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
      return;
    }
    default:
      StorageContainerController::buttonTapped(tile);
  }
}
