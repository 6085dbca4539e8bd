#include "UI/ClassList/Controllers/CoursePhotoBrowser.h"

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Browser/Model/PhotoResource.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Browser/View/PhotoPage.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(CoursePhotoBrowser, TabrinResourceBrowser)

namespace {

constexpr const char* kCloseKey = "popBack";
constexpr double kToolbarButtonWidth = 44;

std::shared_ptr<ui::Button> toolbarButton(const char* imageName, std::weak_ptr<base::Object> weak,
                                          void (CoursePhotoBrowser::*action)()) {
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kToolbarButtonWidth, 44));
  button->setImage(gfx::Image::named(imageName), ui::kControlStateNormal);
  button->addTarget(
      weak,
      [weak, action](ui::Control&) {
        if (auto self = std::static_pointer_cast<CoursePhotoBrowser>(weak.lock())) ((*self).*action)();
      },
      ui::kControlEventTouchUpInside);
  return button;
}

// The page of a post: its first content item (a post without one gives a page without an
// address, which fails to load, so the pages stay in step with the posts). A photo still
// waiting for its upload names the picked file in the app's folders: that page is read from
// the file, not downloaded.
std::shared_ptr<TabrinResource> photoOfPost(const DMPersonalSpace& post) {
  const bool hasItem = post.contentArray.isArray() && post.contentArray.count() > 0;
  const auto info = hasItem ? post.contentArray[0].objectAs<ContentInfo>() : nullptr;
  if (!info) return base::make<PhotoResource>(base::make<ResourceItem>());
  auto item = ResourceItem::withContentInfo(*info);
  if (base::AppFolders::isLocalPath(item->uri)) {
    item->local_uri = item->uri;
    item->uri.clear();
  }
  return base::make<PhotoResource>(item);
}

}  // namespace

CoursePhotoBrowser::CoursePhotoBrowser() = default;
CoursePhotoBrowser::~CoursePhotoBrowser() = default;

void CoursePhotoBrowser::initWithUserID(const std::string& userID) {
  initWithResources({}, nullptr);
  user_id_ = userID;
}

void CoursePhotoBrowser::initWithJS(const base::Value& argument) {
  if (argument.isDictionary()) initWithUserID(argument["user_id"].stringValue());
}

bool CoursePhotoBrowser::isMyCourse() const { return user_id_ == CampusSingleton::sharedInstance()->currentUserID(); }

void CoursePhotoBrowser::viewDidLoad() {
  TabrinResourceBrowser::viewDidLoad();
  std::weak_ptr<base::Object> weak = weak_from_this();
  const gfx::Rect bounds = view()->bounds();
  addPhotoBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                    gfx::Rect((bounds.width() - 150) / 2, (bounds.height() - 44) / 2, 150, 44));
  addPhotoBtn_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin |
                                    ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleBottomMargin);
  addPhotoBtn_->setImage(gfx::Image::named("coursephoto_add"), ui::kControlStateNormal);
  addPhotoBtn_->setTitle(kAddTitle, ui::kControlStateNormal);
  addPhotoBtn_->setTitleColor(gfx::Color::lightGray(), ui::kControlStateNormal);
  addPhotoBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  addPhotoBtn_->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
  addPhotoBtn_->titleLabel()->setNumberOfLines(2);
  addPhotoBtn_->imageView()->setContentMode(ui::ContentMode::ScaleAspectFill);
  ControlAdditions::centerImageAndTitleWithSpacing(*addPhotoBtn_, 5);
  addPhotoBtn_->setBackgroundColor(gfx::Color::clear());
  addPhotoBtn_->addTarget(
      weak,
      [weak](ui::Control&) {
        if (auto self = std::static_pointer_cast<CoursePhotoBrowser>(weak.lock())) self->actionAddPhoto();
      },
      ui::kControlEventTouchUpInside);
  addPhotoBtn_->setHidden(true);
  view()->addSubview(addPhotoBtn_);

  deleteItem_ = toolbarButton("coursephoto_delete", weak, &CoursePhotoBrowser::actionDeletePhoto);
  addItem_ = toolbarButton("coursephoto_add", weak, &CoursePhotoBrowser::actionAddPhoto);
  requestCoursePhotoList();
}

void CoursePhotoBrowser::viewDidDisappear(bool animated) {
  TabrinResourceBrowser::viewDidDisappear(animated);
  // A browser that was left or covered is not closed later by its empty album.
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), kCloseKey);
  closing_ = false;
}

void CoursePhotoBrowser::requestCoursePhotoList() {
  showProgressHUDWithMessage(kLoadingText);
  sendMessage(kTaskMsgCoursePhotoList,
              base::Value(ApiURL::user("/myspace/%@/messages/%@?after=0&limit=100",
                                       {user_id_, std::to_string(kCoursePhotoMessageType)})));
}

bool CoursePhotoBrowser::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgCoursePhotoList:
      // Another browser's list ("/myspace/<owner>/messages") is not this one's.
      if (!requestPathNamesItemAfter(arg, "myspace", user_id_)) break;
      hideProgressHUD(false);
      if (result == 0) {
        requested_ = true;
        sendMessage(kTaskMsgCoursePhotoStore, arg);
      }
      break;
    case kTaskMsgCoursePhotoStore:
      loadCoursePhotoList();
      break;
    case kTaskMsg_RefreshCoursePhoto:
      TLOG_INFO("kTaskMsg_RefreshCoursePhoto");
      loadCoursePhotoList();
      break;
    default:
      break;
  }
  return false;
}

void CoursePhotoBrowser::loadCoursePhotoList() {
  const base::Value rows = sendMessageSync(kTaskMsgCoursePhotoRead, base::Value(user_id_));
  photoList_.clear();
  if (rows.isArray()) {
    for (std::size_t i = 0; i < rows.count(); ++i) {
      auto post = base::make<DMPersonalSpace>();
      post->convertFromSpaceDBDic(rows[i], 0);
      photoList_.push_back(std::move(post));
    }
  }
  reloadCoursePhotos();
}

void CoursePhotoBrowser::reloadCoursePhotos() {
  setDisplayActionButton(isMyCourse());
  photos_.clear();
  for (const auto& post : photoList_) photos_.push_back(photoOfPost(*post));
  reloadData();
  if (!addPhotoBtn_) return;
  if (!photoList_.empty()) {
    addPhotoBtn_->setHidden(true);
    return;
  }
  if (isMyCourse()) {
    addPhotoBtn_->setHidden(!requested_);
    if (!addPhotoBtn_->isHidden()) view()->bringSubviewToFront(addPhotoBtn_.get());
    return;
  }
  addPhotoBtn_->setHidden(true);
  if (!requested_ || closing_) return;
  closing_ = true;
  TabrinToast::show(kNoPhotosToast);
  std::weak_ptr<base::Object> weak = weak_from_this();
  base::MainLoop::current().performAfterDelay(
      weak, kCloseDelay,
      [weak] {
        auto self = std::static_pointer_cast<CoursePhotoBrowser>(weak.lock());
        if (!self) return;
        self->closing_ = false;
        auto nav = self->navigationController();
        if (nav && nav->topViewController() == self) self->popBack();
      },
      kCloseKey);
}

void CoursePhotoBrowser::popBack() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- the pages ----------------------------------------------------------------------------

unsigned CoursePhotoBrowser::numberOfResourcesInResourceBrowser(VXResourceBrowser&) {
  return static_cast<unsigned>(photos_.size());
}

std::shared_ptr<VXResource> CoursePhotoBrowser::resourceAtIndex(VXResourceBrowser&, unsigned index) {
  return index < photos_.size() ? photos_[index] : nullptr;
}

std::shared_ptr<VXResourcePage> CoursePhotoBrowser::resourcePageAtIndex(VXResourceBrowser&, unsigned index) {
  if (index >= photos_.size()) return nullptr;
  if (auto page = dequeueRecycledPageWithReuseIdentifier(kPhotoIdentifier)) return page;
  auto page = base::make<PhotoPage>();
  page->initWithBrowser(std::static_pointer_cast<VXResourceBrowser>(shared_from_this()), kPhotoIdentifier);
  return page;
}

std::vector<std::shared_ptr<ui::View>> CoursePhotoBrowser::userToolbarItems() {
  if (!isMyCourse() || !addItem_) return {};
  std::vector<std::shared_ptr<ui::View>> items;
  if (!photoList_.empty()) {
    items.push_back(deleteItem_);
    items.push_back(nullptr);  // a flexible space
  }
  items.push_back(addItem_);
  return items;
}

// ---- adding and deleting ------------------------------------------------------------------

void CoursePhotoBrowser::actionAddPhoto() {
  auto picker = DLCImagePickerController::create("image");
  picker->setDelegate(
      std::weak_ptr<DLCImagePickerDelegate>(std::static_pointer_cast<CoursePhotoBrowser>(shared_from_this())));
  picker->showFromController(*this);
}

void CoursePhotoBrowser::passSyncFile(const std::string& path, int type, float duration) {
  (void)duration;
  auto content = ContentInfo::generateContentWithItem("", path, "", "", std::to_string(type));
  auto post = DMSpace::generateSpacewithContentArray(base::Value::array({base::Value(content)}),
                                                     kCoursePhotoMessageType, 0,
                                                     CampusSingleton::sharedInstance()->currentUserID());
  sendMessage(kTaskMsgCoursePhotoUpload, base::Value(post));
}

void CoursePhotoBrowser::actionDeletePhoto() {
  const unsigned index = currentPageIndex();
  if (index >= photoList_.size()) return;
  sendMessage(kTaskMsgCoursePhotoDelete, base::Value(photoList_[index]->messageId));
}
