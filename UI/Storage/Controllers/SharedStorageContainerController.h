// The storage screen as a file picker: everything the storage screen does (strips, kinds,
// folders, dragging, importing), except that a tap on a picture, song, video or voice clip hands
// that row to the opener (a StroageControllerDelegate) once and closes the picker. The import
// button starts hidden. Openers push it by class name with {"delegate": the opener}.
#pragma once

#include <memory>

#include "UI/Storage/Controllers/StorageContainerController.h"

class StroageControllerDelegate;

class SharedStorageContainerController : public StorageContainerController {
  BASE_DECLARE_CLASS(SharedStorageContainerController)

 public:
  SharedStorageContainerController();
  ~SharedStorageContainerController() override;

  // {"delegate": the opening screen}; an object that is no StroageControllerDelegate is none.
  void initWithJS(const base::Value& argument) override;
  std::shared_ptr<StroageControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<StroageControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  void viewDidLoad() override;
  void buttonTapped(SyncFileButton& tile) override;

 private:
  std::weak_ptr<StroageControllerDelegate> delegate_;
  // A row has been handed over: the picker is closing and hands nothing more.
  bool passed_ = false;
};
