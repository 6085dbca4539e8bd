/*
 * A form for publishing a video as a scheduled programme: video, cover, name, start time and
 * description. Files come in through initWithFile or passSyncFile, the video into fileContent_ and
 * the cover picture into file_, and updateVideoCover redraws from those two. The time sheet checks
 * a chosen start against the channel's programmes, read once when the view loads, and the accepted
 * one is kept in dateValue_. publishSpace gathers it all into a DMVideo and sends it over the bus.
 * Callbacks hold the form weakly, so buttons, menus and sheets do not keep it alive.
 */
#include "UI/Theater/Controllers/CreateLiveVIewController.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Theater/Views/VideoTimeSheet.h"

BASE_REGISTER_CLASS(CreateLiveVIewController, TabrinContainerController)

namespace {

constexpr double kFormRowGap = 10;
const gfx::Color kFormGrey = gfx::Color::fromRGB255(110, 110, 110);
const gfx::Color kFormBorder = gfx::Color::fromRGB255(231, 227, 231);

// Gives the form's rows one look: a thin border on a clear background, with the corner radius left
// to the caller.
void frameFormRow(ui::Button& row, double cornerRadius) {
  row.setBackgroundColor(gfx::Color::clear());
  row.layer().setCornerRadius(cornerRadius);
  row.layer().setBorderWidth(1);
  row.layer().setBorderColor(kFormBorder);
}

}  // namespace

CreateLiveVIewController::CreateLiveVIewController() = default;
CreateLiveVIewController::~CreateLiveVIewController() = default;

// Creates a new form and returns it. A video becomes the form's content, any other file its cover,
// and a null file gives an empty form. No view is touched yet; updateVideoCover shows the file
// once the layout is built.
std::shared_ptr<CreateLiveVIewController> CreateLiveVIewController::initWithFile(std::shared_ptr<FileData> file) {
  auto form = base::make<CreateLiveVIewController>();
  if (!file) return form;
  if (file->fileType == FileData::kVideo) {
    // Duration and type are stored as text: 12.5 seconds becomes "12.5", which videoSeconds later
    // parses back to a number.
    form->fileContent_ = ContentInfo::generateContentWithItem(
        "", file->fileUrl, "", base::format("%g", static_cast<double>(file->duration)), base::format("%d", file->fileType));
  } else {
    form->file_ = std::move(file);
  }
  return form;
}

// Needs the form to be owned by a shared_ptr already, so it must not be called from the
// constructor.
std::shared_ptr<CreateLiveVIewController> CreateLiveVIewController::selfPtr() {
  return std::static_pointer_cast<CreateLiveVIewController>(shared_from_this());
}

void CreateLiveVIewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(kTitle);
}

void CreateLiveVIewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  // The order here matters: updateScorollContent adds its rows to this scroll view, and
  // getScheduleData may disable the time button which that layout creates.
  bgScrollView_ = ui::ScrollView::create(content->contentArea());
  bgScrollView_->setBackgroundColor(gfx::Color::clear());
  bgScrollView_->setScrollEnabled(true);
  bgScrollView_->setShowsVerticalScrollIndicator(false);
  // The cast to TableViewDelegate settles through which base class the form is handed over as a
  // ScrollViewDelegate.
  bgScrollView_->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<ui::TableViewDelegate>(selfPtr())));
  content->addSubview(bgScrollView_);
  updateScorollContent();
  getScheduleData();
}

void CreateLiveVIewController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  std::weak_ptr<CreateLiveVIewController> weakSelf = selfPtr();
  auto& center = base::NotificationCenter::defaultCenter();
  // Clearing old registrations first means that appearing twice in a row does not leave two
  // handlers for one keyboard event.
  center.removeObserver(weakSelf);
  (void)center.addObserver(weakSelf, ui::kKeyboardWillShowNotification, nullptr, [weakSelf](const base::Notification& note) {
    auto self = weakSelf.lock();
    if (!self) return;
    // The frame at the end of the keyboard's animation is used, so the form is sized for its final
    // height.
    self->showKeyboard(ui::Keyboard::frameFromValue(note.userInfo[ui::kKeyboardFrameEndUserInfoKey]).height());
  });
  (void)center.addObserver(weakSelf, ui::kKeyboardWillHideNotification, nullptr, [weakSelf](const base::Notification&) {
    if (auto self = weakSelf.lock()) self->dismissKeyboard();
  });
}

void CreateLiveVIewController::viewDidDisappear(bool animated) {
  TabrinContainerController::viewDidDisappear(animated);
  // weak_from_this does not throw when no shared_ptr owns the form any more, unlike
  // shared_from_this.
  base::NotificationCenter::defaultCenter().removeObserver(std::weak_ptr<const void>(weak_from_this()));
}

// ---- layout ----

void CreateLiveVIewController::updateScorollContent() {
  // The rows have fixed vertical positions inside the scroll view; just the horizontal sizes
  // follow this width. Moving one row therefore means adjusting those below it by hand.
  const double w = contentView()->contentArea().width();
  auto self = selfPtr();
  std::weak_ptr<CreateLiveVIewController> weakSelf = self;

  // A tap on empty space closes the keyboard. shouldReceiveTouch keeps this recognizer away from
  // touches on buttons, which have their own actions.
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer&) {
        if (auto s = weakSelf.lock()) s->endEditing();
      },
      weakSelf);
  tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self));
  contentView()->addGestureRecognizer(tap);

  coverBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, w, kRowHeight));
  frameFormRow(*coverBtn_, 10);
  coverBtn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto s = weakSelf.lock()) s->actionAddVideoCover();
  }, ui::kControlEventTouchUpInside);
  videoCoverLabel_ = TabrinImagedLabel::create(coverBtn_->bounds());
  videoCoverLabel_->setImageEdgeInsets(gfx::EdgeInsets(5, 5, 5, 5));
  videoCoverLabel_->textLabel()->setTextColor(gfx::Color::gray());
  videoCoverLabel_->textLabel()->setFont(gfx::Font::systemFont(14));
  // The label covers the whole button, so it must let touches through for the button to get them.
  videoCoverLabel_->setUserInteractionEnabled(false);
  coverBtn_->addSubview(videoCoverLabel_);
  bgScrollView_->addSubview(coverBtn_);

  videoCoverView_ = VideoCoverView::create(gfx::Rect(0, kRowHeight + kFormRowGap, w, 200));
  videoCoverView_->setDelegate(std::weak_ptr<VideoCoverViewDelegate>(self));
  bgScrollView_->addSubview(videoCoverView_);

  nameBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(5, 274, w / 2 + 30, kRowHeight));
  frameFormRow(*nameBtn_, 4);
  nameBtn_->setTitle("节目名:", ui::kControlStateNormal);
  nameBtn_->setTitleColor(kFormGrey, ui::kControlStateNormal);
  nameBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  nameBtn_->setTitleEdgeInsets(gfx::EdgeInsets(0, -10, 0, 95));
  nameBtn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto s = weakSelf.lock()) s->actionModifyVideoName();
  }, ui::kControlEventTouchUpInside);
  // The field lies inside the name button: a touch on the field edits directly, while one on the
  // rest of the row goes to the button's action.
  videoName_ = ui::TextField::create(gfx::Rect(60, 0, 112, kRowHeight));
  videoName_->setFont(gfx::Font::systemFont(14));
  videoName_->setTextColor(kFormGrey);
  videoName_->setTextAlignment(gfx::TextAlignment::Left);
  videoName_->setReturnKeyType(ui::ReturnKeyType::Done);
  videoName_->setBackgroundColor(gfx::Color::clear());
  videoName_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
  nameBtn_->addSubview(videoName_);
  bgScrollView_->addSubview(nameBtn_);

  // The two rows share the width with a gap of 12 and a margin of 5 on either side. At a width of
  // 320 the name row runs from 5 to 195 and the time row from 207 to 315.
  const double timeX = nameBtn_->frame().maxX() + 12;
  timeBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(timeX, 274, w / 2 - 52, kRowHeight));
  frameFormRow(*timeBtn_, 4);
  timeBtn_->setImage(gfx::Image::named("main_page_add_tag"), ui::kControlStateNormal);
  timeBtn_->setImageEdgeInsets(gfx::EdgeInsets(0, 0, 0, 57));
  showTime_ = ui::Label::create(gfx::Rect(25, 0, 70, kRowHeight));
  showTime_->setText(kShowTimeText);
  showTime_->setFont(gfx::Font::systemFont(12));
  showTime_->setTextColor(kFormGrey);
  showTime_->setBackgroundColor(gfx::Color::clear());
  timeBtn_->addSubview(showTime_);
  timeBtn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto s = weakSelf.lock()) s->actionModifyVideoTime();
  }, ui::kControlEventTouchUpInside);
  bgScrollView_->addSubview(timeBtn_);

  titleView_ = UIPlaceHolderTextView::create(gfx::Rect(5, 335, w - 10, 80));
  titleView_->setPlaceholder("少年介绍下内容吧~");
  titleView_->layer().setCornerRadius(2);
  titleView_->setFont(gfx::Font::systemFont(14));
  titleView_->setCustomDelegate(std::weak_ptr<UIPlaceHolderTextViewDelegate>(self));
  bgScrollView_->addSubview(titleView_);

  btn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(w / 2 - 100, 430, 200, 37), "发布",
                                                    ControlAdditions::kBtnCyanBgImageName);
  btn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto s = weakSelf.lock()) s->publishSpace();
  }, ui::kControlEventTouchUpInside);
  bgScrollView_->addSubview(btn_);
  // The button ends at 430 + 37 = 467, which makes the content 468 high.
  bgScrollView_->setContentSize(gfx::Size(w, btn_->frame().maxY() + 1));

  // Comes last because it fills the label and cover view made above, including from a file given
  // before the view loaded.
  updateVideoCover();
}

void CreateLiveVIewController::getScheduleData() {
  channelId_ = DMStudent::currentChannelId();
  if (channelId_.empty()) {
    TLOG_ERROR("%s", kNoChannelLog);
    // Without a channel there is no programme to schedule into: the time row stays shut.
    timeBtn_->setEnabled(false);
    timeBtn_->setAlpha(0.5);
    return;
  }
  // Read here and now for this channel alone, so another screen's programme read (of another
  // channel) can never stand in for this channel's programmes in the clash check.
  scheduleListArr_.clear();
  sendMessageSync(kTaskMsgReadSchedule, base::Value(channelId_)).forEachItem([this](const base::Value& row) {
    // Only dictionaries are converted, as the conversion reads a stored row by its columns.
    if (row.isDictionary()) scheduleListArr_.push_back(DMChannel::scheduleWithDAODictionary(row));
  });
}

void CreateLiveVIewController::setEnabled(bool enabled) {
  // The button does not exist until the layout is built; a call before that has no effect.
  if (btn_) btn_->setEnabled(enabled);
}

// ---- the video and the cover ----

void CreateLiveVIewController::showPickerMenu(const std::vector<std::string>& rows, const char* const kinds[2]) {
  auto menu = MenuAlertView::create(view()->frame());
  menu->setTitle("我要直播");
  menu->setMenuTitles(rows);
  std::weak_ptr<CreateLiveVIewController> weakSelf = selfPtr();
  // The kinds are copied into strings because the menu's callback runs after this function has
  // returned, and so does not depend on the caller's array.
  const std::string first = kinds[0];
  const std::string second = kinds[1];
  menu->setSelectedAtIndex([weakSelf, first, second](int index) {
    auto self = weakSelf.lock();
    // The menu may outlive the form, and there are just two kinds to choose from, so a vanished
    // form or any other index ends here.
    if (!self || index < 0 || index > 1) return;
    auto picker = DLCImagePickerController::create(index == 0 ? first : second);
    picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(self));
    picker->showFromController(*self);
  });
  view()->addSubview(menu);
  menu->show();
}

void CreateLiveVIewController::addVideoForView(VideoCoverView&) {
  static const char* const kVideoKinds[2] = {"localMov", "movie"};
  showPickerMenu({"从视频库选取", "拍摄视频"}, kVideoKinds);
}

void CreateLiveVIewController::actionAddVideoCover() {
  // A cover belongs to a video, so choosing one is refused until a video has been added.
  if (!fileContent_) {
    ResourceHandler::showToast("请先添加视频");
    return;
  }
  static const char* const kPhotoKinds[2] = {"localPic", "image"};
  showPickerMenu({"从相册选取", "拍照片"}, kPhotoKinds);
}

void CreateLiveVIewController::passSyncFile(const std::string& path, int type, float seconds) {
  auto data = FileData::create(type, path, seconds);
  // Video and cover are replaced independently: picking a new video keeps the chosen cover, and
  // picking a cover keeps the video. A type other than image is taken as a video.
  if (type == FileData::kImage) {
    file_ = data;
  } else {
    fileContent_ = ContentInfo::generateContentWithItem("", path, "", base::format("%g", static_cast<double>(seconds)),
                                                        base::format("%d", type));
  }
  updateVideoCover();
}

void CreateLiveVIewController::updateVideoCover() {
  if (videoCoverLabel_) {
    // The label follows the cover file alone, offering to add a cover or to choose another.
    auto picture = gfx::Image::named(file_ ? "show_main_change_cover" : "show_main_add_cover");
    videoCoverLabel_->setImage(picture, file_ ? "重新选择视频封面" : "添加视频封面", false);
    videoCoverLabel_->setNeedsLayout();
  }
  if (!videoCoverView_) return;
  // The video decides first: without one the view is blank even if a cover is set. After that a
  // chosen cover wins over the video's own thumbnail, whose path is the video's plus a suffix,
  // such as "clip.mov" giving "clip.mov_thumbnail".
  if (!fileContent_) videoCoverView_->setVideoCoverPath("");
  else if (file_) videoCoverView_->setVideoCoverPath(file_->fileUrl);
  else videoCoverView_->setVideoCoverPath(fileContent_->itemURL + "_thumbnail");
}

void CreateLiveVIewController::playVideoForView(VideoCoverView&) {
  if (!fileContent_) return;
  // The listener gets the content wrapped in an array of one item.
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, base::Value::array({base::Value(fileContent_)}));
}

double CreateLiveVIewController::videoSeconds() const {
  // Zero without a video, so callers need no check of their own.
  return fileContent_ ? base::Value(fileContent_->duration()).doubleValue() : 0;
}

// ---- the name ----

bool CreateLiveVIewController::shouldChangeCharactersInRange(ui::TextField& field, base::Utf16Range range,
                                                             const std::string& replacement) {
  // Lengths are counted in UTF-16 units, like the range passed in, so a character such as an emoji
  // can count as two.
  const std::size_t current = base::utf16Length(field.text());
  // Capping the replaced length at the current one keeps the unsigned subtraction below from
  // wrapping. Replacing 3 units of a 10-unit name with 5 gives 10 - 3 + 5 = 12, and that result is
  // held against the limit.
  const std::size_t replaced = std::min(range.length, current);
  const std::size_t result = current - replaced + base::utf16Length(replacement);
  if (result <= static_cast<std::size_t>(kNameLimit)) return true;
  ResourceHandler::showToast(base::format("节目名称最多%d个字符", kNameLimit));
  return false;
}

bool CreateLiveVIewController::textFieldShouldReturn(ui::TextField& field) {
  if (field.isFirstResponder()) {
    // Return moves on from the name to the description, so the user can keep typing.
    field.resignFirstResponder();
    titleView_->becomeFirstResponder();
  }
  return true;
}

// ---- the start time ----

void CreateLiveVIewController::actionModifyVideoTime() {
  // The video has to come first, since its length is needed to tell whether a start time clashes
  // with other programmes.
  if (!fileContent_) {
    ResourceHandler::showToast("请先选择上传的视频!~");
    return;
  }
  if (channelId_.empty()) return;  // the row is disabled; a call from code changes nothing
  // Closes the keyboard before the sheet comes up over the form.
  endEditing();
  std::weak_ptr<CreateLiveVIewController> weakSelf = selfPtr();
  VideoTimeSheet::Actions actions;
  actions.cancel = [weakSelf] {
    if (auto s = weakSelf.lock()) s->cancelSelectTime();
  };
  actions.done = [weakSelf] {
    if (auto s = weakSelf.lock()) s->done();
  };
  // The sheet receives the same programmes and video length that done() uses in its own check.
  actionSheet_ = VideoTimeSheet::create(std::weak_ptr<ui::ActionSheetDelegate>(selfPtr()), base::Clock::now(),
                                        scheduleListArr_, videoSeconds(), std::move(actions));
  actionSheet_->showInView(view().get());
}

void CreateLiveVIewController::setDateValue(std::optional<double> date) {
  // Comparing optionals covers "no time" as well: going from none to a time, or back, counts as a
  // change, while setting the same time again leaves the label alone.
  const bool changed = date != dateValue_;
  dateValue_ = date;
  if (!changed || !showTime_) return;
  showTime_->setText(dateValue_ ? DateExtends::parseDateWithFormat(*dateValue_, kTimeFormat) : kShowTimeText);
}

void CreateLiveVIewController::done() {
  // Without an open sheet there is no picker to read a date from.
  if (!actionSheet_) return;
  const double date = actionSheet_->datePicker().date();
  // On a clash the earlier choice stays until a time that fits is confirmed.
  if (!VideoTimeSheet::freePeriod(date, videoSeconds(), scheduleListArr_)) return;
  // Reached only when the period is free; a clash returns above with the sheet left open for
  // another try.
  setDateValue(date);
  VideoTimeSheet::close(actionSheet_);
}

// dateValue_ is not touched, so cancelling keeps a time confirmed earlier.
void CreateLiveVIewController::cancelSelectTime() { VideoTimeSheet::close(actionSheet_); }

// ---- publishing ----

void CreateLiveVIewController::publishSpace() {
  const std::string name = videoName_ ? videoName_->text() : std::string();
  const char* message = nullptr;
  if (base::isBlank(name)) message = "请填写节目名称~";
  // The later check overrides the earlier one: with both name and video missing, the user is told
  // about the video.
  if (!fileContent_) message = "您还没有添加视频，亲~";
  if (message) {
    ResourceHandler::showToast(message);
    return;
  }
  auto video = base::make<DMVideo>();
  // The upload's stored row and outbox task are keyed by this id until the server's replaces it.
  video->video_id = base::Crypto::uuidString();
  video->name = name;
  video->file_name = name;
  video->descrip = titleView_ ? titleView_->text() : std::string();
  video->user_id = CampusSingleton::sharedInstance()->currentUserID();
  // An empty cover means the user chose none; the thumbnail path shown in the form is not sent in
  // its place.
  video->cover = file_ ? file_->fileUrl : std::string();
  video->local_path = fileContent_->itemURL;
  // Seconds become whole milliseconds in text: 1700000000 gives "1700000000000". "%.0f" writes
  // every digit without an exponent, and an empty string means no start time was picked.
  video->time = dateValue_ ? base::format("%.0f", *dateValue_ * 1000) : std::string();
  // The same unit as the start time, so 12.5 seconds is sent as "12500".
  video->duration = base::format("%.0f", videoSeconds() * 1000);
  sendMessage(kTaskMsgUploadVideo, base::Value(video));
  // Sent after the upload message; it carries this form and a controller name as its two items, in
  // that order.
  Global::sendMessageToControllers(
      kTaskMsgVideoUploaded, 0,
      base::Value::array({base::Value(std::static_pointer_cast<base::Object>(selfPtr())), base::Value("VideoListViewController")}));
}

// ---- bus ----

bool CreateLiveVIewController::handleMessage(int type, int, base::Value) {
  if (type != kTaskMsgRevealDragBeganRight) return false;
  // True is returned only when the description had the focus and has just given it up; otherwise
  // the message leaves the form unchanged.
  if (!titleView_ || !titleView_->isFirstResponder()) return false;
  titleView_->resignFirstResponder();
  return true;
}

// ---- editing and the keyboard ----

void CreateLiveVIewController::endEditing() {
  // Just the control that has the focus is asked to give it up, so calling this with no keyboard
  // showing does nothing.
  if (videoName_ && videoName_->isFirstResponder()) videoName_->resignFirstResponder();
  if (titleView_ && titleView_->isFirstResponder()) titleView_->resignFirstResponder();
}

// Dragging the form closes the keyboard, which in turn brings the scroll view back to full height
// through dismissKeyboard.
void CreateLiveVIewController::scrollViewWillBeginDragging(ui::ScrollView&) { endEditing(); }

bool CreateLiveVIewController::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  // Refuses touches whose view is itself a button, so the tap that ends editing does not compete
  // with them. A touch with no view is accepted, since casting null gives null.
  return dynamic_cast<ui::Button*>(touch.view()) == nullptr;
}

void CreateLiveVIewController::showKeyboard(double keyboardHeight) {
  if (!bgScrollView_) return;
  const gfx::Rect area = contentView()->contentArea();
  gfx::Rect frame = bgScrollView_->frame();
  // The scroll view shrinks to the space above the keyboard plus 15: an area of 500 and a keyboard
  // of 216 leave 299. The height is computed from the content area, not the current frame, so
  // repeated notifications do not shrink it further.
  frame.size.height = area.height() - keyboardHeight + 15;
  bgScrollView_->setFrame(frame);
  const bool describing = titleView_ && titleView_->isFirstResponder();
  // Scrolls to what comes next: while the description is being typed the publish button is brought
  // into view, otherwise the description. The frame is set first so that the scroll is worked out
  // for the reduced height.
  const gfx::Rect target = describing ? btn_->frame() : titleView_->frame();
  bgScrollView_->scrollRectToVisible(target, true);
}

void CreateLiveVIewController::dismissKeyboard() {
  if (!bgScrollView_) return;
  gfx::Rect frame = bgScrollView_->frame();
  // Restores the full height from the content area, so nothing has to be remembered from
  // showKeyboard and a second call changes nothing.
  frame.size.height = contentView()->contentArea().height();
  bgScrollView_->setFrame(frame);
}
