/*
 * Drives one tab from a three-valued state: updateMyChannel reads the store synchronously, sets
 * myChannelState_ and calls updateViews, which tears down the current face and builds the one for
 * that state. didInit does the store read first and only then sends the server request, whose
 * reply merely sets flags; a store broadcast starts the next read. requestSuccess_ is what lets an
 * empty store count as "no channel" rather than "not known yet". State may change before the view
 * exists, so viewDidLoadWithMaxSize ends by drawing whatever is known by then. A failed request is
 * reported only while the tab is on screen, otherwise when it next appears.
 */
#include "UI/Theater/Controllers/MyTheaterController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Models/WebLinkOpener.h"
#include "UI/Theater/Controllers/ChannelDetailController.h"
#include "UI/Theater/Controllers/CreateLiveVIewController.h"
#include "UI/Theater/Controllers/CreateMyChannelController.h"
#include "UI/Theater/Controllers/VideoListViewController.h"

BASE_REGISTER_CLASS(MyTheaterController, BaseViewController)

namespace {

constexpr const char* kMyTheaterMenuCell = "MyTheaterMenuCell";
// Parallel to menuArr_ by index: entry 2 is the icon of the third title. didSelectRowAtIndexPath
// switches on the same index, so a change of order has to be made in all three places.
constexpr const char* kMyTheaterMenuIcons[] = {"theater_my_channel_image", "theater_live_upload_image", "theater_edit_channel",
                                      "theater_my_video"};

// The session keeps the student as a record, or as a dictionary until the login built one.
void rememberChannelOfStudent(const std::string& channelId) {
  base::Value student = CampusSingleton::sharedInstance()->student();
  if (auto record = student.objectAs<DMStudent>()) {
    record->channelId = channelId;
  } else if (student.isDictionary()) {
    student.set("channelId", channelId);
  }
}

}  // namespace

MyTheaterController::MyTheaterController() = default;
MyTheaterController::~MyTheaterController() = default;

// The read comes before the request, while requestSuccess_ is still false: an empty store
// therefore gives kUnknown, not kNoChannel, and the user is not invited to create a channel before
// the server has answered.
void MyTheaterController::didInit() {
  BaseViewController::didInit();
  menuArr_ = {"我的频道", "直播上传", "编辑频道", "我的视频"};
  updateMyChannel();
  requestMyChannel();
}

std::string MyTheaterController::uploadSiteAddress() { return base::Settings::getString(kUploadSiteSetting); }

// ---- data ------------------------------------------------------------------------------------

void MyTheaterController::requestMyChannel() {
  requestFinish_ = false;
  requestSuccess_ = false;
  sendMessage(kTaskMsgMyChannels, base::Value(ApiURL::user("/movie/channel/my?after=1&limit=20")));
}

// Takes just the first channel of the store's answer, whether it comes as a record or as a
// dictionary to build one from. With rows A and B the page works on A; an answer that is no array,
// is empty, or has an unusable first row counts as no channel.
void MyTheaterController::updateMyChannel() {
  const base::Value channels = sendMessageSync(kTaskMsgReadMyChannels, base::Value());
  std::shared_ptr<DMChannel> first;
  if (channels.isArray() && channels.count() > 0) {
    first = channels[0].objectAs<DMChannel>();
    if (!first && channels[0].isDictionary()) first = DMChannel::channelWithDAODictionary(channels[0]);
  }
  if (first) {
    // The editor edits the record the page holds: keep it when it is the same channel.
    if (!myChannel_ || myChannel_->channel_id != first->channel_id) {
      myChannel_ = first;
    } else {
      // Updating in place keeps pointers handed to the detail page and the editor on the same
      // object. Just these four fields follow the store here; the record's other fields keep their
      // earlier values.
      myChannel_->channel_name = first->channel_name;
      myChannel_->channel_description = first->channel_description;
      myChannel_->cover = first->cover;
      myChannel_->schedule_list = first->schedule_list;
    }
    myChannelState_ = kHasChannel;
    rememberChannelOfStudent(myChannel_->channel_id);
  } else {
    myChannel_.reset();
    // An empty store proves something only after a successful reply. Before that, or after a
    // failure, the state goes back to kUnknown and updateViews shows neither the menu nor the
    // create button.
    myChannelState_ = requestSuccess_ ? kNoChannel : kUnknown;
  }
  updateViews();
}

// Every branch answers false, so the page never claims a message for itself. The store broadcasts
// lead to a new read whatever their result, a creation only when its result is 0.
bool MyTheaterController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgChannelUpdated:
    case kTaskMsgSaveChannels438:
    case kTaskMsgScheduleSaved:
      updateMyChannel();
      return false;
    case kTaskMsgCreateChannel:
      if (result == 0) updateMyChannel();
      return false;
    case kTaskMsgMyChannels:
      requestFinish_ = true;
      if (result != 0) {
        reportFailure();
      } else {
        // Nothing is redrawn here: the flag is read by the next updateMyChannel, which then
        // decides between kNoChannel and kUnknown for an empty store.
        requestSuccess_ = true;
      }
      return false;
    default:
      return false;
  }
}

// ---- faces -----------------------------------------------------------------------------------

void MyTheaterController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  loadViewIfNeeded();
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  view()->setBackgroundColor(gfx::Color::clear());
  webLinkButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, size.height - kLinkHeight, size.width, kLinkHeight));
  webLinkButton_->setBackgroundColor(gfx::Color::clear());
  // The text is two lines (the invitation, then the address): a label of several lines over
  // the whole button.
  auto linkText = ui::Label::create(webLinkButton_->bounds());
  // The address is put into the text once, when the view is built; actionWebLink reads the setting
  // again at each tap.
  linkText->setText(base::format(kWebLinkFormat, uploadSiteAddress()));
  linkText->setTextColor(gfx::Color::gray());
  linkText->setFont(gfx::Font::systemFont(14));
  linkText->setTextAlignment(gfx::TextAlignment::Center);
  linkText->setNumberOfLines(0);
  linkText->setLineBreakMode(gfx::LineBreakMode::WordWrap);
  linkText->setBackgroundColor(gfx::Color::clear());
  // The label covers the whole button, so it must let touches through for the button to receive
  // the tap.
  linkText->setUserInteractionEnabled(false);
  webLinkButton_->addSubview(linkText);
  webLinkText_ = linkText;
  // The button keeps this handler and the page keeps the button, so a strong pointer in the lambda
  // would form a cycle and the page would never be freed.
  std::weak_ptr<MyTheaterController> weak = std::static_pointer_cast<MyTheaterController>(shared_from_this());
  webLinkButton_->addTarget(
      weak,
      [weak](ui::Control&) {
        if (auto me = weak.lock()) me->actionWebLink();
      },
      ui::kControlEventTouchUpInside);
  view()->addSubview(webLinkButton_);
  updateViews();
}

// Rebuilds the face from nothing, so it can be called after any change of state. It returns early
// until the link button exists, because messages may arrive before the view is built;
// viewDidLoadWithMaxSize calls it again once the button is in place.
void MyTheaterController::updateViews() {
  if (!isViewLoaded() || !webLinkButton_) return;
  if (myTheaterTable_) {
    myTheaterTable_->removeFromSuperview();
    myTheaterTable_.reset();
  }
  if (noChannelView_) {
    noChannelView_->removeFromSuperview();
    noChannelView_.reset();
    // The button lives inside noChannelView_, so its pointer is dropped together with that view.
    createButton_.reset();
  }
  switch (myChannelState_) {
    case kNoChannel:
      hideProgress();
      loadNoChannelView();
      break;
    case kHasChannel:
      hideProgress();
      loadMyTheaterTable();
      break;
    default:
      // In kUnknown the loading text is shown only while a reply is still due. Once the request
      // has finished, the area stays empty and reportFailure handles the message.
      if (!requestFinish_) showProgress(kLoadingText);
      break;
  }
}

void MyTheaterController::loadNoChannelView() {
  const gfx::Rect area = view()->bounds();
  noChannelView_ = ui::View::create(gfx::Rect(0, 0, area.width(), area.height() - kLinkHeight));
  auto picture = ui::ImageView::create(gfx::Rect(0, 0, area.width(), 160));
  picture->setImage(gfx::Image::named("theater_channel_no_created"));
  picture->setContentMode(ui::ContentMode::ScaleAspectFit);
  noChannelView_->addSubview(picture);
  // The button sits 10 below the picture, which ends at 160, with margins of 20 at either side: a
  // width of 320 gives a button 280 wide.
  createButton_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(20, 170, area.width() - 40, 25), kCreateTitle,
                                                             "common_btn_cyan");
  std::weak_ptr<MyTheaterController> weak = std::static_pointer_cast<MyTheaterController>(shared_from_this());
  createButton_->addTarget(
      weak,
      [weak](ui::Control&) {
        if (auto me = weak.lock()) me->actionCreateChannel();
      },
      ui::kControlEventTouchUpInside);
  noChannelView_->addSubview(createButton_);
  view()->addSubview(noChannelView_);
}

void MyTheaterController::loadMyTheaterTable() {
  const gfx::Rect area = view()->bounds();
  auto me = std::static_pointer_cast<MyTheaterController>(shared_from_this());
  // The page is data source and delegate through weak pointers, since it owns the table itself.
  // Scrolling is off, so the menu has to fit: four rows of 50 with headers of 5 already take 220.
  myTheaterTable_ = ui::TableView::create(gfx::Rect(0, 0, area.width(), area.height() - kLinkHeight),
                                          ui::TableViewStyle::Grouped);
  myTheaterTable_->setBackgroundColor(gfx::Color::clear());
  myTheaterTable_->setBackgroundView(nullptr);
  myTheaterTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTheaterTable_->setScrollEnabled(false);
  myTheaterTable_->setSectionHeaderHeight(5);
  myTheaterTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  myTheaterTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  view()->addSubview(myTheaterTable_);
}

// ---- progress and failure ----------------------------------------------------------------------

void MyTheaterController::showProgress(const std::string& text) {
  if (!progressView_) {
    progressView_ = ui::ProgressHUD::create(view());
  } else {
    view()->bringSubviewToFront(progressView_.get());
  }
  progressView_->setDetailsLabelText(text);
  progressView_->show(true);
}

void MyTheaterController::hideProgress() {
  if (!progressView_) return;
  progressView_->hide(true);
  progressView_->removeFromSuperview();
  progressView_.reset();
}

// Returns without setting failureReported_ when the tab is not on screen, which leaves the report
// to viewDidAppear. With a channel already known from the store the failure text is left out, as
// the menu is usable. Whatever progress is showing is removed after one second.
void MyTheaterController::reportFailure() {
  if (!isViewing_ || !isViewLoaded()) return;
  failureReported_ = true;
  if (!myChannel_) showProgress(kFailureText);
  base::MainLoop::current().performAfterDelay(weak_from_this(), 1.0, [this] { hideProgress(); });
}

void MyTheaterController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  isViewing_ = true;
  // Catches a request that failed while another tab was showing: it has finished, the state is
  // still kUnknown and nobody has been told. failureReported_ keeps the message from coming back
  // at each later appearance.
  if (requestFinish_ && myChannelState_ == kUnknown && !failureReported_) reportFailure();
}

void MyTheaterController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  isViewing_ = false;
}

// ---- actions ---------------------------------------------------------------------------------

void MyTheaterController::actionWebLink() { WebLinkOpener::open(uploadSiteAddress()); }

// A null channel opens the editor without initWithMyChannelData, which is the way to create one.
// Otherwise the editor receives the page's own record, not a copy.
void MyTheaterController::openChannelEditor(std::shared_ptr<DMChannel> channel) {
  auto editor = base::make<CreateMyChannelController>();
  if (channel) editor->initWithMyChannelData(std::move(channel));
  pushViewController(editor, true);
}

void MyTheaterController::actionCreateChannel() {
  // A guest gets no editor: the refusal is sent to the controllers with this page as its argument.
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  openChannelEditor(nullptr);
}

// ---- menu ------------------------------------------------------------------------------------

std::size_t MyTheaterController::numberOfSectionsInTableView(ui::TableView&) { return menuArr_.size(); }
std::size_t MyTheaterController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }
double MyTheaterController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return 50; }
double MyTheaterController::heightForHeaderInSection(ui::TableView&, std::size_t) { return 5; }

std::shared_ptr<ui::TableViewCell> MyTheaterController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kMyTheaterMenuCell);
  if (!cell) {
    cell = base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kMyTheaterMenuCell);
    cell->setBackgroundColor(gfx::Color::clear());
    cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
    auto background = ui::ImageView::create();
    background->setImage(gfx::Image::named("find_friend_textfieldBg"));
    cell->setBackgroundView(background);
    auto selected = ui::ImageView::create();
    selected->setImage(gfx::Image::named("setting_cell_bg"));
    selected->layer().setCornerRadius(3);
    cell->setSelectedBackgroundView(selected);
  }
  ui::View& content = cell->contentView();
  // A reused cell still holds the icon and title of its earlier entry; without clearing them the
  // new ones would be drawn on top.
  ViewAdditions::removeSubviews(content);
  const std::size_t section = indexPath.section;
  if (section >= menuArr_.size()) return cell;
  auto icon = ui::ImageView::create(gfx::Rect(20, 10, 30, 30));
  // The remainder keeps the index within the four icons even if menuArr_ grows.
  icon->setImage(gfx::Image::named(kMyTheaterMenuIcons[section % 4]));
  content.addSubview(icon);
  // The icon spans 20 to 50, so the title starts at 70.
  auto title = ui::Label::create(gfx::Rect(icon->frame().maxX() + 20, 10, 120, 30));
  title->setText(menuArr_[section]);
  title->setTextColor(gfx::Color::fromRGB255(76, 76, 76, 0.8));
  title->setFont(gfx::Font::fontWithName("Arial", 18));
  title->setBackgroundColor(gfx::Color::clear());
  content.addSubview(title);
  return cell;
}

void MyTheaterController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  switch (indexPath.section) {
    case 0: {
      // The menu is built only in kHasChannel, where myChannel_ is set, so this is a fallback that
      // offers creation instead of opening a page on a null channel.
      if (!myChannel_) {
        openChannelEditor(nullptr);
        return;
      }
      auto page = base::make<ChannelDetailController>();
      page->initWithChannelInfo(myChannel_);
      page->setEditMode(true);
      pushViewController(page, true);
      return;
    }
    case 1: {
      auto form = base::make<CreateLiveVIewController>();
      form->setTitle(kUploadTitle);
      pushViewController(form, true);
      return;
    }
    case 2:
      openChannelEditor(myChannel_);
      return;
    case 3:
      pushViewController(base::make<VideoListViewController>(), true);
      return;
    default:
      return;
  }
}
