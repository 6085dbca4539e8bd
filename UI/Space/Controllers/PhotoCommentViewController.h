// A user's photo wall, one photo at a time: the photo page inside a container titled
// "<name>的照片墙  i/n". Swipes page through the photos (at either end a swipe does nothing); a
// tap on the photo opens all of them in the full-screen browser at the one shown.
//
// By name: {"imageArray": posts, "index": integer}.
#pragma once

#include <cstddef>
#include <memory>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class DMPersonalSpace;
class PhotoCommentChildController;

class PhotoCommentViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(PhotoCommentViewController)

 public:
  PhotoCommentViewController();
  ~PhotoCommentViewController() override;

  // initWithImageArray:index: (an index past the end shows the last photo).
  void initWithImageArray(const base::Value& imageArray, std::size_t index);
  void initWithJS(const base::Value& argument) override;
  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  void showPostAtIndex(std::size_t index);
  void swipeLeft();
  void swipeRight();
  void refreshWithData(const std::shared_ptr<DMPersonalSpace>& post, int direction);
  void browsePhotos();

  std::size_t curIndex() const { return curIndex_; }
  const base::Value& imageArray() const { return imageArray_; }
  const std::shared_ptr<PhotoCommentChildController>& controller() const { return controller_; }
  // "%@的照片墙  %d/%d" for the photo at the current index.
  std::string titleForCurrentPhoto() const;

 private:
  std::shared_ptr<DMPersonalSpace> postAt(std::size_t index) const;

  std::size_t curIndex_ = 0;
  base::Value imageArray_ = base::Value::array();
  std::shared_ptr<PhotoCommentChildController> controller_;
};
