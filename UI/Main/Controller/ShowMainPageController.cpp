/*
 * Builds the screen on which a post is composed, and turns what was entered into a DMSpace that is
 * sent off as a message. viewDidLoad makes the scroll view, then updateScorollContent creates the
 * controls on its first pass and re-places them on later ones; refreshAtView ends each pass by
 * settling the final heights. Pickers, recorder and sheets answer through delegate calls that fill
 * shared fields such as file, fileContent, musicPath, tagId and atFrindsArr. publishSpace checks
 * those fields, chooses a route by uploadPlace and closes the screen. A song is copied in the
 * background, and exporter_ marks the one copy whose end still counts.
 */
#include "UI/Main/Controller/ShowMainPageController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Timer.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "Platform/Media/MusicExportSession.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ColorAdditions.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/DateExtends.h"
#include "Toolkit/ImageAdditions.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/PageScanAndAddView.h"
#include "UI/Common/Views/PreviewThumbToolBar.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Main/Controller/SelectAtFriendListController.h"
#include "UI/Main/View/MusicControl.h"
#include "UI/Main/View/MusicExportControl.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/PK/Views/PKBetAlertView.h"
#include "UI/Space/Controllers/MusicPickerController.h"

BASE_REGISTER_CLASS(ShowMainPageController, TabrinContainerController)

namespace {

constexpr double kSlotVoiceHeight = 49;   // the voice strip's height
constexpr double kSlotMusicHeight = 39;   // the music strip's height
// Added back wherever the record box's height is taken off the scroll area, so that area reaches
// 15 points further down than the box's height alone would allow.
constexpr double kRecordBoxGap = 5 + 5 + 5;
constexpr const char* kExportFolder = "Export";

struct TagEntry {
  const char* name;
  int id;
  int messageType;  // 0: leaves the message type alone
};

// An index reported by the tag view is an index into the same list that supplied its names, so
// showTag and didSelected must both read from here. Any tagType other than 0 and 1 gets four blank
// entries, not an empty list: indexes 0 to 3 then still pass the range check in didSelected.
const std::vector<TagEntry>& tagsFor(int tagType) {
  static const std::vector<TagEntry> normal = {
      {"情感", 690, 0}, {"新事", 442, 0}, {"生活", 660, 0},     {"求助", 700, 0},     {"跳蚤市场", 680, 0},
      {"吃货", 483, 0}, {"自拍", 710, 0}, {"学习职场", 720, 0}, {"搞笑", 610, 0}};
  static const std::vector<TagEntry> campaign = {{"报名志愿者", 770, 6205},
                                                 {"青山绿水", 730, 6201},
                                                 {"运动风采", 740, 6202},
                                                 {"勤工俭学", 750, 6203},
                                                 {"青春飞Young", 760, 6204}};
  static const std::vector<TagEntry> empty = {{"", 0, 0}, {"", 0, 0}, {"", 0, 0}, {"", 0, 0}};
  if (tagType == 0) return normal;
  if (tagType == 1) return campaign;
  return empty;
}

// Empty text counts as blank, because all_of is true for an empty range. The test is for ASCII
// space, tab and line ends; a full-width Chinese space counts as text.
bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
}

gfx::Color grey255(int v, double alpha = 1) { return gfx::Color::fromRGB255(v, v, v, alpha); }

void slotFrameStyle(ui::View& view) {
  view.layer().setCornerRadius(10);
  view.layer().setBorderWidth(1);
  view.layer().setBorderColor(gfx::Color::fromRGB255(231, 227, 231));
}

// The extension of a path ("" when it has none).
std::string extensionOf(const std::string& path) {
  // The slash matters because a folder name may hold a dot: "/a.b/song" has its last dot before
  // the last slash and gives "", while "/a.b/song.mp3" gives "mp3".
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot + 1);
  // An extension with anything but letters and digits is treated as none, since it becomes part of
  // a file name in exportMusic. The cast is needed because isalnum is undefined for negative
  // values, which the bytes of UTF-8 text can have as plain char.
  const bool plain = !ext.empty() && std::all_of(ext.begin(), ext.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
  return plain ? ext : "";
}

}  // namespace

ShowMainPageController::ShowMainPageController() { applyDefaults(); }

ShowMainPageController::~ShowMainPageController() {
  // A copy still running has nobody to report to; it must not leave its file behind.
  if (exporter_) exporter_->cancelExport();
}

// Works only while a shared_ptr owns the controller, so neither the constructor nor the destructor
// may call it.
std::shared_ptr<ShowMainPageController> ShowMainPageController::selfPtr() {
  return std::static_pointer_cast<ShowMainPageController>(shared_from_this());
}

// Runs in the constructor and again at the start of three of the init methods, so whatever an
// opener sets in these fields has to be set after that call. Fields not listed here, such as
// MType, SType and tagId, keep their values.
void ShowMainPageController::applyDefaults() {
  showMainPageType = kPicture;
  uploadPlace = kHomePage;
  tagType = 0;
  betScore = 1000;
  labelBtnEnable = true;
  onlyTakePhoto = false;
  sizeRatio = 0;
}

void ShowMainPageController::initWithFile(std::shared_ptr<FileData> data, int messageType, int spaceType,
                                          bool majorActivity) {
  applyDefaults();
  // A video goes into fileContent as an item of kind "5", and file stays free for a cover picture.
  // Anything else, a null pointer included, goes into file.
  if (data && data->fileType == FileData::kVideo) {
    fileContent = ContentInfo::generateContentWithItem("", data->fileUrl, "",
                                                       base::format("%g", static_cast<double>(data->duration)), "5");
  } else {
    file = std::move(data);
  }
  SType = spaceType;
  MType = messageType;
  isMajorActiv = majorActivity;
}

void ShowMainPageController::initWithPKMessageID(const std::string& pkMessageId) {
  // The defaults have to come first: they set uploadPlace to kHomePage, which would undo the kDuel
  // below.
  applyDefaults();
  pk_message_id = pkMessageId;
  uploadPlace = kDuel;
}

void ShowMainPageController::initWithMessageType(int messageType) {
  applyDefaults();
  MType = messageType;
}

// Reads the settings from a dictionary. A key that is absent leaves its field as it was, and
// applyDefaults is not run again, so the constructor's values stand for whatever the dictionary
// doesn't mention.
void ShowMainPageController::initWithJS(const base::Value& a) {
  auto intOf = [&](const char* key, int& out) {
    const base::Value v = a[key];
    if (v.isPresent()) out = static_cast<int>(v.intValue());
  };
  auto boolOf = [&](const char* key, bool& out) {
    const base::Value v = a[key];
    if (v.isPresent()) out = v.boolValue();
  };
  auto textOf = [&](const char* key, std::string& out) {
    const base::Value v = a[key];
    if (v.isPresent()) out = v.stringValue();
  };
  intOf("showMainPageType", showMainPageType);
  intOf("uploadPlace", uploadPlace);
  intOf("tagType", tagType);
  intOf("MType", MType);
  intOf("SType", SType);
  textOf("pk_message_id", pk_message_id);
  textOf("tagId", tagId);
  textOf("activity_groupId", activity_groupId);
  textOf("placeHolderStr", placeHolderStr);
  textOf("title", screenTitle);
  boolOf("labelBtnEnable", labelBtnEnable);
  boolOf("isOlympicActivity", isOlympicActivity);
  boolOf("isMajorActiv", isMajorActiv);
  boolOf("isNotShowVoicieBtn", isNotShowVoicieBtn);
  boolOf("isNotShowTag", isNotShowTag);
  boolOf("isNOtShowAtFriends", isNOtShowAtFriends);
  boolOf("isNeedFillStudentInfo", isNeedFillStudentInfo);
  boolOf("onlyTakePhoto", onlyTakePhoto);
  // A duel id outranks the uploadPlace given in the same dictionary, so this test must stay after
  // both have been read.
  if (!pk_message_id.empty()) uploadPlace = kDuel;
}

// ---- screen ----

bool ShowMainPageController::showVoiceButton() const {
  // The record box and the publish button exclude each other: viewDidLoad builds the box when this
  // is true, and the layout builds btn_ when it is false. A picture post loses the box when it
  // answers an existing duel, that is, when it has a pk_message_id.
  if (isNotShowVoicieBtn) return false;
  switch (showMainPageType) {
    case kVoice:
    case kText:
      return true;
    case kPicture:
      return !(uploadPlace == kDuel && !pk_message_id.empty());
    default:
      return false;
  }
}

std::string ShowMainPageController::navigationTitle() const {
  if (!screenTitle.empty()) return screenTitle;
  // The names stand in the order of the type values 0 to 4, as they do in screenNameFor. A new
  // type needs an entry in both lists and a wider range check in both methods.
  static const char* const duel[] = {"图片PK", "音乐PK", "语言PK", "视频PK", "文字PK"};
  if (uploadPlace == kDuel && showMainPageType >= 0 && showMainPageType <= 4) return duel[showMainPageType];
  return "Show帖";
}

std::string ShowMainPageController::screenNameFor(int type) {
  static const char* const names[] = {"NewsSend", "MusicSend", "VoiceSend", "VideoSend", "ShowTextSend"};
  return type >= 0 && type <= 4 ? names[type] : "";
}

void ShowMainPageController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(navigationTitle());
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void ShowMainPageController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  content->setClipsToBounds(true);
  gfx::Rect area = content->contentArea();
  // Kept from the first layout because fitPanelToText later shrinks the content view. The keyboard
  // handlers and the fit itself must go by the full size, not by what is left after a fit.
  panelArea_ = area;
  panelHeight_ = content->frame().height();
  // With an area 400 points high and a record box of 100, the scroll view gets 400 + 15 - 100 =
  // 315 points. dismissKeyboard repeats this formula, so the two must change together.
  if (showVoiceButton()) area.size.height = (area.height() + kRecordBoxGap - RecordBox::viewHeight());
  scrollHeight_ = area.height();
  bgScrollView_ = ui::ScrollView::create(area);
  bgScrollView_->setBackgroundColor(gfx::Color::clear());
  bgScrollView_->setClipsToBounds(false);
  // The cast names TableViewDelegate as the base through which the controller is handed over as a
  // ScrollViewDelegate.
  bgScrollView_->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<ui::TableViewDelegate>(selfPtr())));
  content->addSubview(bgScrollView_);

  // Needs bgScrollView_, without which it returns at once, and must run before the alpha settings
  // further down, because it is what creates atBtn_ and labelBtn_.
  updateScorollContent();

  if (showVoiceButton()) {
    const double h = RecordBox::viewHeight();
    const double screenH = gfx::Screen::bounds().height();
    recordBox_ = RecordBox::create(gfx::Rect(0, screenH - h, view()->bounds().width(), h));
    recordBox_->setDelegate(std::weak_ptr<RecordBoxDelegate>(selfPtr()));
    view()->addSubview(recordBox_);
  }
  // The recognizer ends up with the scroll view, which this controller owns. A strong pointer in
  // its block would close a circle and keep the screen alive for good.
  std::weak_ptr<ShowMainPageController> weakSelf = selfPtr();
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->actionTap();
      },
      weakSelf);
  tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(selfPtr()));
  bgScrollView_->addGestureRecognizer(tap);
  // The buttons turn invisible but keep their frames, so the row is spaced as if they were there.
  // Layout passes move frames and leave alpha alone, which is why setting it once is enough.
  if (isNOtShowAtFriends && atBtn_) atBtn_->setAlpha(0);
  if (isNotShowTag && labelBtn_) labelBtn_->setAlpha(0);
  // Put off to a later turn of the main loop, so that the sheet is opened after viewDidLoad has
  // returned and not in the middle of it.
  base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { showAlertIfNeccessary(); });
}

void ShowMainPageController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  std::weak_ptr<ShowMainPageController> weakSelf = selfPtr();
  auto& center = base::NotificationCenter::defaultCenter();
  // Registration starts from a clean slate: if the screen appears twice without a disappearance in
  // between, each keyboard notice would otherwise be handled twice.
  center.removeObserver(weakSelf);
  (void)center.addObserver(weakSelf, ui::kKeyboardWillShowNotification, nullptr, [weakSelf](const base::Notification& note) {
    auto self = weakSelf.lock();
    if (!self) return;
    const gfx::Rect frame = ui::Keyboard::frameFromValue(note.userInfo[ui::kKeyboardFrameEndUserInfoKey]);
    self->showKeyboard(frame.height());
  });
  (void)center.addObserver(weakSelf, ui::kKeyboardWillHideNotification, nullptr, [weakSelf](const base::Notification&) {
    if (auto self = weakSelf.lock()) self->dismissKeyboard();
  });
}

void ShowMainPageController::viewDidDisappear(bool animated) {
  TabrinContainerController::viewDidDisappear(animated);
  // While another screen covers this one, its keyboard must not resize the layout here;
  // viewWillAppear registers again on return.
  base::NotificationCenter::defaultCenter().removeObserver(std::weak_ptr<const void>(weak_from_this()));
}

void ShowMainPageController::didMoveToParentViewController(ui::ViewController* parent) {
  TabrinContainerController::didMoveToParentViewController(parent);
  // A null parent means the screen has left its container. Being covered by a pushed screen, such
  // as the friend picker, doesn't come through here with null, so a running song copy goes on in
  // that case.
  if (!parent) cancelExport();
}

// A drag that starts while text is being typed closes the keyboard and is reported as handled.
// With editing_ cleared, the next such drag returns false and is left to others.
bool ShowMainPageController::handleMessage(int type, int result, base::Value arg) {
  (void)result, (void)arg;
  if (type != kTaskMsgRevealDragBeganRight) return false;
  if (!editing_) return false;
  endEditing();
  editing_ = false;
  return true;
}

void ShowMainPageController::endEditing() {
  if (titleView_ && titleView_->isFirstResponder()) titleView_->resignFirstResponder();
}

bool ShowMainPageController::shouldChangeTextInRange(ui::TextView& view, base::Utf16Range, const std::string& replacement) {
  // The Return key closes the keyboard and puts nothing into the text. The comparison is with a
  // lone line end, so pasted text that has line ends among other characters is let through.
  if (replacement != "\n") return true;
  view.resignFirstResponder();
  return false;
}

bool ShowMainPageController::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  // Climbs from the touched view towards the scroll view. If a control or the text box lies on the
  // way, the tap recognizer is refused the touch, so buttons keep their own taps and a tap in the
  // text doesn't count as one on the background.
  for (ui::View* v = touch.view(); v && v != bgScrollView_.get(); v = v->superview()) {
    if (dynamic_cast<ui::Control*>(v) || v == titleView_.get()) return false;
  }
  return true;
}

// editing_ is what the keyboard handlers go by: a keyboard raised for some other field leaves the
// scroll view as it is.
void ShowMainPageController::textViewDidBeginEditing(ui::TextView&) { editing_ = true; }
void ShowMainPageController::textViewDidEndEditing(ui::TextView&) { editing_ = false; }
void ShowMainPageController::scrollViewWillBeginDragging(ui::ScrollView&) { endEditing(); }

void ShowMainPageController::showKeyboard(double keyboardHeight) {
  if (!editing_ || !bgScrollView_) return;
  const gfx::Rect& area = panelArea_;
  gfx::Rect frame = bgScrollView_->frame();
  frame.size.height = editingScrollHeight(area.height(), keyboardHeight);
  bgScrollView_->setFrame(frame);
  // Asks for a strip 10 points high just below the text box, so that the box's lower edge ends up
  // above the keyboard.
  if (titleView_) bgScrollView_->scrollRectToVisible(gfx::Rect(0, titleView_->frame().maxY(), 1, 10), true);
}

void ShowMainPageController::dismissKeyboard() {
  if (!editing_ || !bgScrollView_) return;
  const gfx::Rect& area = panelArea_;
  gfx::Rect frame = bgScrollView_->frame();
  // Computed afresh from panelArea_ and not from the current frame, so repeated showing and hiding
  // of the keyboard adds up to no drift.
  frame.size.height = (showVoiceButton() ? area.height() + kRecordBoxGap - RecordBox::viewHeight() : area.height());
  bgScrollView_->setFrame(frame);
}

// ---- layout ----

gfx::Rect ShowMainPageController::textPostTextFrame(double width, double ornamentHeight) {
  // A tall ornament would squeeze the text: it takes at most 30 points.
  const double d = std::min(30.0, ornamentHeight / 2);
  // The lower edge stays at 5 + d + 140 - d = 145 for any ornament. One of 80 points gives d = 30
  // and a box from 35 to 145; one of 20 gives d = 10 and a box from 15 to 145.
  return gfx::Rect(0, 5 + d, width, 140 - d);
}

gfx::Rect ShowMainPageController::textFrameOnRules(const gfx::Rect& least, double paperTop, double firstRule,
                                                   double lineHeight) {
  // Without a rule or a line height there is nothing to align to. Written as a negated comparison,
  // the test also catches NaN, which would otherwise spoil the frame.
  if (!(firstRule > 0) || !(lineHeight > 0)) return least;
  // A line ends a line height below its top; the first line's top is the box's inset below it.
  const double firstLineEnd = least.minY() + ui::TextView::kTextInset + lineHeight;
  // Counts how many rules past the first are needed to reach the end of the first text line. The
  // small subtraction keeps a line that already ends on a rule, give or take rounding, from being
  // pushed down by a whole line.
  const double rules = std::ceil((firstLineEnd - (paperTop + firstRule)) / lineHeight - 1e-6);
  // Example with an inset of 8: a box top of 5 and a line height of 20 end the first line at 33.
  // With the paper's top at -5 and its first rule 30 below that, the rules lie at 25, 45 and so
  // on; ceil(8 / 20) = 1 picks 45, and the box moves down 12 to y = 17.
  const double y = least.minY() + (paperTop + firstRule + std::max(0.0, rules) * lineHeight - firstLineEnd);
  // The lower edge stays where it was, so the box loses in height what it moved down; the height
  // stops at zero if the top passes that edge.
  return gfx::Rect(least.minX(), y, least.width(), std::max(0.0, least.maxY() - y));
}

void ShowMainPageController::fitPanelToText() {
  auto content = contentView();
  // panelHeight_ is set by viewDidLoad, so before that there is no full size to fit within.
  if (!content || !bgScrollView_ || panelHeight_ <= 0) return;
  // What the panel holds, with the margin it keeps at its top below it too.
  const double needed = 2 * panelArea_.minY() + bgScrollView_->contentSize().height;
  gfx::Rect frame = content->frame();
  // The panel shrinks to its content but never grows past its first height. With a top margin of
  // 10 and 300 points of content it needs 320: a panel of 500 becomes 320, one of 310 stays at
  // 310.
  frame.size.height = std::min(panelHeight_, std::ceil(needed));
  content->setFrame(frame);
}

double ShowMainPageController::mentionAreaHeight(std::size_t friends) {
  // Six friends fit in a row and rows are 45 apart. The 66 covers the first row: 21 above the
  // buttons, 40 for a button and 5 below. So 1 to 6 friends give 66 and 7 give 111. Zero is taken
  // out first because friends - 1 is unsigned and would wrap round.
  return friends == 0 ? 0 : static_cast<double>((friends - 1) / 6) * 45 + 66;
}

double ShowMainPageController::editingScrollHeight(double panelHeight, double keyboardHeight) {
  // The keyboard covers the record box's place too, so only the keyboard's height is taken off: a
  // panel of 500 with a keyboard of 216 leaves 500 + 15 - 216 = 299.
  return panelHeight + kRecordBoxGap - keyboardHeight;
}

double ShowMainPageController::scrollWidth() const { return bgScrollView_ ? bgScrollView_->frame().width() : 0; }

std::shared_ptr<ui::Button> ShowMainPageController::smallButton(const gfx::Rect& frame, double fontSize,
                                                                const std::string& title) {
  auto b = ui::Button::create(ui::ButtonType::Custom, frame);
  b->titleLabel()->setFont(gfx::Font::systemFont(fontSize));
  b->setTitle(title, ui::kControlStateNormal);
  b->setTitleColor(gfx::Color::darkGray(), ui::kControlStateNormal);
  b->layer().setCornerRadius(6);
  b->layer().setBorderWidth(0.5);
  b->layer().setBorderColor(grey255(219));
  b->setBackgroundColor(grey255(242));
  return b;
}

std::shared_ptr<ui::ImageView> ShowMainPageController::mentionArea(const gfx::Rect& frame) {
  auto area = ui::ImageView::create(frame);
  if (auto bg = gfx::Image::named("main_page_atuser_bg")) area->setImage(bg->stretchable(190, 19));
  area->setBackgroundColor(gfx::Color::clear());
  // Lets the friend buttons, which refreshAtView puts inside this image view, receive their taps.
  area->setUserInteractionEnabled(true);
  auto label = ui::Label::create(gfx::Rect(8, 0, 100, 16));
  label->setText("@好友");
  label->setTextColor(gfx::Color::gray());
  label->setFont(gfx::Font::systemFont(12));
  label->setBackgroundColor(gfx::Color::clear());
  // This label has to stay a ui::Label: refreshAtView clears the area of everything that is not
  // one.
  area->addSubview(label);
  bgScrollView_->addSubview(area);
  return area;
}

// Can be called again whenever content changes. Views are created when their pointer is still
// empty and otherwise just re-placed, so typed text survives a pass. Text posts are laid out here,
// all other kinds in updateScorollContentBefore.
void ShowMainPageController::updateScorollContent() {
  if (!bgScrollView_) return;
  if (showMainPageType != kText) {
    updateScorollContentBefore();
    return;
  }
  const double w = scrollWidth();
  auto self = selfPtr();
  if (!titleViewBg_) {
    // Without a chosen paper one of the twelve from default0 to default11 is drawn at random, with
    // the first size and the first colour on offer. The choice is stored, so later passes and the
    // finished post use the same paper.
    if (!letterPagerName) {
      letterPagerName = base::make<DMLetterPager>();
      letterPagerName->name = base::format("default%d", std::rand() % 12);
      letterPagerName->fontsize = LetterPaperView::fontSizes().front();
      letterPagerName->colorvalue = LetterPaperView::fontColors().front();
    }
    // The paper reaches 5 points past the scroll view on the left and right. It is added before
    // the text box, which has a clear background, so the writing appears on top of it.
    titleViewBg_ = TextView::create(gfx::Rect(-5, -5, w + 10, 150), letterPagerName);
    bgScrollView_->addSubview(titleViewBg_);
    titleView_ = ui::PlaceholderTextView::create(gfx::Rect(0, 5, w, 140));
    titleView_->setPlaceholder(placeHolderStr);
    titleView_->setBackgroundColor(gfx::Color::clear());
    titleView_->setDelegate(std::weak_ptr<ui::TextViewDelegate>(self));
    bgScrollView_->addSubview(titleView_);
  } else {
    titleViewBg_->setLetterPaper(letterPagerName);
  }
  const double d = std::min(30.0, titleViewBg_->leftStartSize().height / 2);
  const gfx::Font font = gfx::Font::systemFont(std::atof(letterPagerName->fontsize.c_str()));
  // The paper's rules a line of the text apart, and the text's lines ending on them, below a top
  // band when the paper has one.
  const double lineHeight = gfx::TextMeasurer::current().lineHeight(font);
  titleViewBg_->setRulePitch(lineHeight);
  const double paperTop = titleViewBg_->frame().minY();
  gfx::Rect least = textPostTextFrame(w, titleViewBg_->leftStartSize().height);
  if (const ui::View* band = titleViewBg_->topView()) {
    // The box may start an inset above the band's lower edge, because its first text line starts
    // an inset below its own top. With the paper's top at -5, a band ending at 40 and an inset of
    // 8, the box starts at 27 and the text at 35, right where the band ends.
    const double below = paperTop + band->frame().maxY() - ui::TextView::kTextInset;
    if (below > least.minY()) least = gfx::Rect(least.minX(), below, least.width(), least.maxY() - below);
  }
  titleView_->setFrame(textFrameOnRules(least, paperTop, titleViewBg_->firstRuleBottom(), lineHeight));
  titleView_->setFont(font);
  titleView_->setTextColor(ColorAdditions::hexChangeFloat(letterPagerName->colorvalue));
  // d cancels out, so this is always 145, the lower edge of the text box.
  double y = 5 + d + (140 - d);
  // The paper button stands for the whole group made here: it, the paper chooser and the mention
  // and tag buttons are created together on the first pass.
  if (!xinZiBtn_) {
    xinZiBtn_ = smallButton(gfx::Rect(5, y + 9, 80, 26), 12, "选择信纸");
    xinZiBtn_->addTarget(self, [this](ui::Control&) { selectXinZi(); }, ui::kControlEventTouchUpInside);
    bgScrollView_->addSubview(xinZiBtn_);
    const gfx::Rect root = view()->bounds();
    // Sits on the screen's own view and not in the scroll view, so it stays at the bottom edge
    // while the post scrolls. It starts hidden and selectXinZi shows it.
    mpaperview_ = LetterPaperView::create(gfx::Rect(0, root.height() - 200, gfx::Screen::bounds().width(), 200));
    mpaperview_->setMpaper(letterPagerName);
    mpaperview_->setDelegate(std::weak_ptr<LetterPaperViewDelegate>(self));
    mpaperview_->setHidden(true);
    view()->addSubview(mpaperview_);
    allocAtAndTagUI(y);
  }
  y += 50;
  if (fileContent) {
    showMusicViewInRect(gfx::Rect(3, y, w - 6, kSlotVoiceHeight), kSlotVoice);
    y += kSlotVoiceHeight + 10;
  } else if (musicView_) {
    // The clip was deleted, so its control goes too; from here on y has no gap where it was.
    musicView_->removeFromSuperview();
    musicView_.reset();
  }
  if (!atView_) atView_ = mentionArea(gfx::Rect(0, y, w, 120));
  atView_->setFrame(gfx::Rect(0, y, w, 120));
  y += 125;
  if (!showVoiceButton()) {
    if (!btn_) {
      btn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(w / 2 - 100, y, 200, 37), "发布", "common_btn_cyan");
      btn_->addTarget(self, [this](ui::Control&) { publishSpace(); }, ui::kControlEventTouchUpInside);
      bgScrollView_->addSubview(btn_);
    }
    btn_->setFrame(gfx::Rect(w / 2 - 100, y, 200, 37));
  }
  refreshAtView();
  // Spread after refreshAtView, with the current width of each button. labelBtn_ is null for a
  // theatre post and is then left out of the row.
  std::vector<ui::View*> row = {xinZiBtn_.get(), atBtn_.get()};
  if (labelBtn_) row.push_back(labelBtn_.get());
  layoutBtnsViews(row, gfx::EdgeInsets(xinZiBtn_->frame().minY(), 5, 0, 5));
}

// Lays out the picture, music, voice and video posts from top to bottom, with y as the running
// offset. Video posts begin with the cover button and cover view, the others with the picture
// strip and the audio slot.
void ShowMainPageController::updateScorollContentBefore() {
  const double w = scrollWidth();
  auto self = selfPtr();
  double y = 0;
  if (showMainPageType == kVideo) {
    if (!videoCoverBtn_) {
      videoCoverBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, y, w, kSlotVoiceHeight));
      videoCoverBtn_->setBackgroundColor(gfx::Color::clear());
      slotFrameStyle(*videoCoverBtn_);
      videoCoverBtn_->addTarget(self, [this](ui::Control&) { actionAddVideoCover(); }, ui::kControlEventTouchUpInside);
      videoCoverLabel_ = TabrinImagedLabel::create(videoCoverBtn_->bounds());
      videoCoverLabel_->setImageEdgeInsets(gfx::EdgeInsets(5, 5, 5, 5));
      videoCoverLabel_->textLabel()->setTextColor(gfx::Color::gray());
      videoCoverLabel_->textLabel()->setFont(gfx::Font::systemFont(14));
      // The label fills the button, so it must let touches through for the button to get them.
      videoCoverLabel_->setUserInteractionEnabled(false);
      videoCoverBtn_->addSubview(videoCoverLabel_);
      bgScrollView_->addSubview(videoCoverBtn_);
    }
    y += videoCoverBtn_->frame().height() + 10;
    if (!videoCoverView_) {
      videoCoverView_ = VideoCoverView::create(gfx::Rect(0, y, w, 200));
      videoCoverView_->setDelegate(std::weak_ptr<VideoCoverViewDelegate>(self));
      bgScrollView_->addSubview(videoCoverView_);
    }
    y += 210;
    updateVideoCover();
  } else {
    if (!scanView_) {
      scanView_ = PageScanAndAddView::create(gfx::Rect(0, y, w, 201));
      scanView_->setDelegate(std::weak_ptr<PageScanAndAddViewDelgate>(self));
      scanView_->setBackgroundColor(gfx::Color::clear());
      scanView_->configViewWitthImgW(112, 165, 40, 40);
      // A picture handed over by the opener goes in first, ahead of the add tile. This happens
      // while the strip is being made, so later passes don't add it again.
      if (file) {
        if (auto thumb = makeThumb(file->fileUrl)) scanView_->thumbView()->addThumbItemWiththumbImg(thumb, base::Value(file));
      }
      scanView_->thumbView()->addThumbItemWithtDefautrAddImag("main_add_pic");
      bgScrollView_->addSubview(scanView_);
    }
    y += scanView_->frame().height() + 5;
    if (showMainPageType == kMusic) {
      // The slot keeps what it shows across passes: a song being copied or ready stays so.
      int state = showAudioState;
      if (state != kSlotExporting && state != kSlotMusicReady) state = kSlotAddMusic;
      // A song marked ready without a path has nothing to play, so the slot goes back to offering
      // a song.
      if (state == kSlotMusicReady && musicPath.empty()) state = kSlotAddMusic;
      showMusicViewInRect(gfx::Rect(3, y, w - 6, kSlotMusicHeight), state);
      y += kSlotMusicHeight + 10;
    } else if (fileContent) {
      showMusicViewInRect(gfx::Rect(3, y, w - 6, kSlotVoiceHeight), kSlotVoice);
      y += kSlotVoiceHeight + 10;
    } else if (musicView_) {
      musicView_->removeFromSuperview();
      musicView_.reset();
    }
  }
  // avatar_ tells whether the person row and the mention and tag buttons exist yet. Later passes
  // move them to the new y, since the audio slot above may have come or gone.
  if (!avatar_) {
    allocPersonInfUI(y);
    allocAtAndTagUI(y);
  } else {
    avatar_->setFrame(gfx::Rect(3, y, 40, 40));
    name_->setFrame(gfx::Rect(45, y, 70, 20));
    time_->setFrame(gfx::Rect(45, y + 20, 70, 20));
    if (labelBtn_) {
      gfx::Rect f = labelBtn_->frame();
      f.origin.y = (y + 8);
      labelBtn_->setFrame(f);
      atBtn_->setFrame(gfx::Rect(f.x() - 80 - 10, f.y(), 75, f.height()));
    }
  }
  y += avatar_->frame().height() + 10;
  if (!line_) {
    line_ = ui::Label::create();
    line_->setBackgroundColor(gfx::Color::fromWhite(0.5).withAlpha(0.3));
    bgScrollView_->addSubview(line_);
  }
  line_->setFrame(gfx::Rect(10, y, w - 20, 1));
  y += 10;
  if (uploadPlace != kTheater) {
    if (!atView_) atView_ = mentionArea(gfx::Rect(0, y, w, 120));
    atView_->setFrame(gfx::Rect(0, y, w, 120));
  }
  // The y given here to the text box and the publish button is provisional. refreshAtView moves
  // both below the mention area, whose height depends on the number of friends.
  if (!titleView_) {
    titleView_ = ui::PlaceholderTextView::create(gfx::Rect(0, y - 8, w, 64));
    titleView_->setFont(gfx::Font::systemFont(14));
    titleView_->layer().setCornerRadius(4);
    titleView_->layer().setBorderWidth(1);
    titleView_->layer().setBorderColor(grey255(190, 0.8));
    titleView_->setOpaque(true);
    titleView_->setPlaceholder(placeHolderStr);
    titleView_->setDelegate(std::weak_ptr<ui::TextViewDelegate>(self));
    bgScrollView_->addSubview(titleView_);
  }
  titleView_->setFrame(gfx::Rect(0, y - 8, w, 64));
  if (!showVoiceButton()) {
    if (!btn_) {
      btn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(w / 2 - 100, y - 8 + 45, 200, 37), "发布",
                                                        "common_btn_cyan");
      btn_->addTarget(self, [this](ui::Control&) { publishSpace(); }, ui::kControlEventTouchUpInside);
      bgScrollView_->addSubview(btn_);
    }
    btn_->setFrame(gfx::Rect(w / 2 - 100, y - 8 + 45, 200, 37));
  }
  refreshAtView();
}

// Swaps the view in the audio slot for the one that fits the state. The old view is dropped first,
// so callers take its frame beforehand and pass it in as rect. The new state is recorded only once
// a view has been made.
void ShowMainPageController::showMusicViewInRect(const gfx::Rect& rect, int state) {
  if (musicView_) {
    musicView_->removeFromSuperview();
    musicView_.reset();
  }
  auto self = selfPtr();
  std::weak_ptr<const void> owner = self;
  switch (state) {
    case kSlotAddMusic: {
      auto button = ui::Button::create(ui::ButtonType::Custom, rect);
      auto label = ui::Label::create();
      label->setText("添加背景音乐");
      label->setFont(gfx::Font::systemFont(16));
      label->setTextColor(gfx::Color::lightGray());
      label->setTextAlignment(gfx::TextAlignment::Left);
      label->setBackgroundColor(gfx::Color::clear());
      label->sizeToFit();
      // Half the height the label leaves over, used as the margin all round. In a slot of 39 with
      // a label of 19 it is 10, and the icon becomes a 19 by 19 square, 10 from the right edge.
      const double m = (rect.height() - label->frame().height()) / 2;
      label->setFrame(button->bounds().insetBy(m, m));
      button->addSubview(label);
      const double s = rect.height() - 2 * m;
      auto icon = ui::ImageView::create(gfx::Rect(rect.width() - s - m, m, s, s));
      icon->setImage(gfx::Image::named("campus_switch_add"));
      icon->setBackgroundColor(gfx::Color::clear());
      button->addSubview(icon);
      button->addTarget(owner, [this](ui::Control&) { addMusic(); }, ui::kControlEventTouchUpInside);
      musicView_ = button;
      break;
    }
    case kSlotExporting: {
      // showExportProgress recognises this control by its type, so the slot must hold a
      // MusicExportControl for as long as the state is kSlotExporting.
      auto control = MusicExportControl::create(rect);
      control->deleteBtn()->addTarget(owner, [this](ui::Control&) { actionDeleteMusic(); }, ui::kControlEventTouchUpInside);
      musicView_ = control;
      break;
    }
    case kSlotMusicReady: {
      auto control = MusicControl::create(rect);
      // The path must be set before this state is asked for: exportMusic sets it ahead of the
      // copy, and the control is built from whatever it holds now.
      control->setMusicPath(musicPath);
      control->setAudioPlayerManager(AudioPlayerManager::musicPlayerManager());
      control->deleteBtn()->addTarget(owner, [this](ui::Control&) { actionDeleteMusic(); }, ui::kControlEventTouchUpInside);
      musicView_ = control;
      break;
    }
    case kSlotVoice: {
      // Leaves the slot empty and showAudioState as it was, because the old view has already gone.
      if (!fileContent) return;
      auto control = VoiceControl::createRecordedClip(rect, owner, [this] { actionDeleteVoice(); });
      control->setHidden(false);
      control->setIdentifier(fileContent->itemURL);
      control->setVoiceURL(CampusSingleton::convertNeedPath(fileContent->itemURL));
      control->setAudioPlayerManager(AudioPlayerManager::voicePlayerManager());
      const float seconds = static_cast<float>(std::atof(fileContent->duration().c_str()));
      control->setVoiceDuration(seconds);
      // Rounded up, so a clip of 3.2 seconds reads 4'' and a very short one doesn't read 0''.
      control->titleLabel()->setText(base::format("%d''", static_cast<int>(std::ceil(seconds))));
      musicView_ = control;
      break;
    }
    default:
      return;
  }
  showAudioState = state;
  slotFrameStyle(*musicView_);
  bgScrollView_->addSubview(musicView_);
}

void ShowMainPageController::allocPersonInfUI(double y) {
  // With nobody signed in the row is still built, with the default picture and an empty name,
  // because the layout goes by avatar_ being there.
  auto student = DMStudent::currentStudent();
  avatar_ = ui::ImageView::create(gfx::Rect(3, y, 40, 40));
  ButtonImageLoader::setImageWithURL(*avatar_, student ? CampusSingleton::convertNeedPath(student->avatar) : "",
                                     gfx::Image::named("defaultAvatar"));
  bgScrollView_->addSubview(avatar_);
  auto label = [&](const gfx::Rect& frame, const std::string& text) {
    auto l = ui::Label::create(frame);
    l->setTextAlignment(gfx::TextAlignment::Left);
    l->setFont(gfx::Font::systemFont(12));
    l->setTextColor(gfx::Color::darkGray());
    l->setBackgroundColor(gfx::Color::clear());
    l->setText(text);
    bgScrollView_->addSubview(l);
    return l;
  };
  name_ = label(gfx::Rect(45, y, 70, 20), student ? student->name : "");
  time_ = label(gfx::Rect(45, y + 20, 70, 20), DateExtends::parseDateWithFormat(base::Clock::now(), "MM月dd日"));
}

// Makes the mention button and, beside it, the one that shows either the bet (duels) or the tag
// (other places). The x and width given here are placeholders that
// calculatelabelBtnFrameAndSetTiltle replaces.
void ShowMainPageController::allocAtAndTagUI(double y) {
  auto self = selfPtr();
  atBtn_ = smallButton(gfx::Rect(180, y + 8, 80, 26), 11, "@提醒好友");
  ControlAdditions::centerImageAndTitleWithSpacing(*atBtn_, 5);
  atBtn_->addTarget(self, [this](ui::Control&) { addAtFriends(); }, ui::kControlEventTouchUpInside);
  bgScrollView_->addSubview(atBtn_);
  // A theatre post has no tag or bet. labelBtn_ stays null, which is why code elsewhere tests it
  // before use.
  if (uploadPlace == kTheater) return;
  labelBtn_ = smallButton(gfx::Rect(180, y + 8, 80, 26), 11, "");
  ControlAdditions::centerImageAndTitleWithSpacing(*labelBtn_, 5);
  bgScrollView_->addSubview(labelBtn_);
  if (uploadPlace == kDuel) {
    labelBtn_->addTarget(self, [this](ui::Control&) { showBetAlert(); }, ui::kControlEventTouchUpInside);
    labelBtn_->setTitleColor(gfx::Color::fromRGB255(177, 213, 120), ui::kControlStateNormal);
    labelBtn_->setImage(gfx::Image::named("space_credit"), ui::kControlStateNormal);
    calculatelabelBtnFrameAndSetTiltle(std::to_string(betScore));
  } else {
    labelBtn_->addTarget(self, [this](ui::Control&) { showTag(); }, ui::kControlEventTouchUpInside);
    labelBtn_->setImage(gfx::Image::named("main_page_add_tag"), ui::kControlStateNormal);
    // The opener has fixed the tag, so didSelected will not run to set the message type; it is
    // derived from the tag id instead. An empty id reads as 0 and changes nothing.
    if (!labelBtnEnable) {
      labelBtn_->setEnabled(false);
      convertMTypeByTagId(std::atoi(tagId.c_str()));
    }
    std::string title = "打个标签";
    if (tagType == 1) {
      for (const auto& t : tagsFor(1))
        if (std::to_string(t.id) == tagId) title = t.name;
    }
    calculatelabelBtnFrameAndSetTiltle(title);
  }
  // Has to come last, since convertMTypeByTagId above may have just changed MType.
  labelBtn_->setHidden(MType == kActivityMessageType);
}

void ShowMainPageController::calculatelabelBtnFrameAndSetTiltle(const std::string& title) {
  if (!labelBtn_) return;
  const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(title, labelBtn_->titleLabel()->font(),
                                                                 gfx::Size(100, 30), gfx::LineBreakMode::TruncateTail);
  labelBtn_->setTitle(title, ui::kControlStateNormal);
  const double w = scrollWidth();
  gfx::Rect f = labelBtn_->frame();
  // The text counts for at most 100 points; 40 more are for the icon and padding, and 5 stay free
  // at the right edge. In a width of 300, text of 60 gives a button from 195 to 295, and the
  // mention button then runs from 113 to 188.
  const double textWidth = std::min(100.0, text.width);
  f = gfx::Rect(w - textWidth - 40 - 5, f.y(), textWidth + 40, f.height());
  labelBtn_->setFrame(f);
  if (atBtn_) atBtn_->setFrame(gfx::Rect(f.x() - 82, f.y(), 75, f.height()));
}

void ShowMainPageController::layoutBtnsViews(const std::vector<ui::View*>& views, const gfx::EdgeInsets& edge) {
  if (views.empty()) return;
  const double available = scrollWidth() - edge.left - edge.right;
  double sum = 0;
  for (auto* v : views) sum += v->frame().width();
  // Shares the spare width equally between neighbours. With 290 available and buttons of 80, 75
  // and 100, 35 are left over and each of the two gaps is 17.5. A single view has no gap and stays
  // at the left edge.
  const double gap = views.size() > 1 ? (available - sum) / static_cast<double>(views.size() - 1) : 0;
  double x = edge.left;
  for (auto* v : views) {
    v->setFrame(gfx::Rect(x, edge.top, v->frame().width(), v->frame().height()));
    x += v->frame().width() + gap;
  }
}

// Rebuilds the friend buttons, then stacks what lies below them and sets the scroll height. It is
// the last word on vertical positions, so it also serves alone when just the mentions have
// changed.
void ShowMainPageController::refreshAtView() {
  if (!bgScrollView_) return;
  double y = 0;
  auto self = selfPtr();
  if (atView_) {
    // Works on a copy of the list, because removing a view changes the one the area keeps.
    const auto subviews = atView_->subviews();
    for (const auto& v : subviews)
      if (!dynamic_cast<ui::Label*>(v.get())) v->removeFromSuperview();
    const std::string host = CampusSingleton::convertNeedPath("");
    for (std::size_t i = 0; i < atFrindsArr.size(); ++i) {
      const auto& f = atFrindsArr[i];
      // Six to a row, 45 points apart each way. The friend at index 7 is second in the second row:
      // x = 1 * 45 + 10 = 55 and y = 1 * 45 + 21 = 66.
      auto b = ui::Button::create(ui::ButtonType::Custom,
                                  gfx::Rect(static_cast<double>(i % 6) * 45 + 10, static_cast<double>(i / 6) * 45 + 21, 40, 40));
      ButtonImageLoader::setImageWithURL(*b, f && !f->avatar.empty() ? CampusSingleton::convertNeedPath(f->avatar) : "",
                                         gfx::Image::named("defaultAvatar"));
      // The tag carries the friend's index, and removeFriend subtracts the same base to get it
      // back. That holds because all buttons are made anew after each change to the list.
      b->setTag(kFriendButtonTag + static_cast<int>(i));
      b->addTarget(self, [this](ui::Control& c) { removeFriend(c.tag()); }, ui::kControlEventTouchUpInside);
      atView_->addSubview(b);
    }
    gfx::Rect frame = atView_->frame();
    const double height = mentionAreaHeight(atFrindsArr.size());
    frame.size.height = (height);
    atView_->setFrame(frame);
    atView_->setHidden(atFrindsArr.empty());
    y = std::floor(frame.maxY() + 10);
  } else if (line_) {
    y = std::floor(line_->frame().y() + 10);
  }
  // In a text post the text box sits at the top, above the mentions, so it must not be moved here.
  if (showMainPageType != kText && titleView_) {
    gfx::Rect f = titleView_->frame();
    f.origin.y = (y - 10);
    titleView_->setFrame(f);
    y += f.height();
  }
  y += 10;
  if (btn_) {
    gfx::Rect f = btn_->frame();
    f.origin.y = (y);
    btn_->setFrame(f);
    y += f.height() + 10;
  } else {
    y += 10;
  }
  bgScrollView_->setContentSize(gfx::Size(scrollWidth(), y));
  // Reads the content size set just above, so the order matters.
  if (showMainPageType == kText) fitPanelToText();
}

void ShowMainPageController::showTag() {
  endEditing();
  // A new view is made on each call, built from the current tagType. For a type other than 0 and 1
  // it gets neither title nor names.
  tagView_ = MainPageTagView::create(view()->frame());
  std::vector<std::string> names;
  if (tagType == 0 || tagType == 1) {
    tagView_->setTitle(tagType == 0 ? "打个标签" : "我的奥运");
    for (const auto& t : tagsFor(tagType)) names.emplace_back(t.name);
  }
  tagView_->setTagArr(std::move(names));
  tagView_->setMainPageDelegate(std::weak_ptr<MainPageTagViewDelegate>(selfPtr()));
  bgScrollView_->addSubview(tagView_);
  tagView_->show();
}

void ShowMainPageController::didSelected(int index, MainPageTagView&) {
  const auto& tags = tagsFor(tagType);
  // The index comes from outside and is used on the list directly, so it is checked against the
  // list for the current tagType; a bad one leaves tag and title unchanged.
  if (index < 0 || static_cast<std::size_t>(index) >= tags.size()) {
    TLOG_ERROR("Error! didSelected ----> index is error!");
    return;
  }
  const TagEntry& t = tags[static_cast<std::size_t>(index)];
  // A campaign tag also decides the message type: index 1 gives tag 730 and type 6201. Ordinary
  // tags change tagId and leave MType alone.
  if (tagType == 1) MType = t.messageType;
  if (tagType == 0 || tagType == 1) tagId = std::to_string(t.id);
  calculatelabelBtnFrameAndSetTiltle(t.name);
  // The call above has resized the tag button and moved the mention button next to it. In a text
  // post the two share a row with the paper button, so the row is spread again.
  if (showMainPageType == kText && xinZiBtn_) {
    std::vector<ui::View*> row = {xinZiBtn_.get(), atBtn_.get()};
    if (labelBtn_) row.push_back(labelBtn_.get());
    layoutBtnsViews(row, gfx::EdgeInsets(xinZiBtn_->frame().minY(), 5, 0, 5));
  }
}

// ---- publishing ----

std::string ShowMainPageController::text() const { return titleView_ ? titleView_->text() : std::string(); }

// Once the strip exists it is the one source of pictures, in its own order, and entries that hold
// no FileData are skipped. A video post has no strip: there the result is the chosen cover, or
// nothing.
std::vector<std::shared_ptr<FileData>> ShowMainPageController::photoList() const {
  std::vector<std::shared_ptr<FileData>> out;
  if (scanView_) {
    const base::Value all = scanView_->getAllDataWithArr(base::Value::array());
    for (std::size_t i = 0; i < all.count(); ++i)
      if (auto f = all[i].objectAs<FileData>()) out.push_back(f);
  } else if (file) {
    out.push_back(file);
  }
  return out;
}

// Stops at the first rule that fails, after telling the user which one it was. For a text post the
// text alone decides; music and voice posts need at least one picture besides their sound.
bool ShowMainPageController::checkKind(const std::string& t, const std::vector<std::shared_ptr<FileData>>& photos) {
  if (showMainPageType == kText) {
    if (isBlank(t)) {
      ResourceHandler::showToast("文字帖内容不能为空~", true);
      return false;
    }
    // Counts UTF-16 units, not bytes: a common Chinese character is one unit though three bytes in
    // UTF-8, while most emoji count as two.
    if (base::utf16Length(t) < 10) {
      ResourceHandler::showToast("文字帖内容不能少于10个字~", true);
      return false;
    }
    return true;
  }
  if (showMainPageType != kVideo && photos.empty()) {
    ResourceHandler::showToast("请添加至少一张图片");
    return false;
  }
  if (showMainPageType == kVoice && !fileContent) {
    ResourceHandler::showToast("请说点什么吧，亲~~");
    return false;
  }
  if (showMainPageType == kVideo && !fileContent) {
    ResourceHandler::showToast("您还没有添加视频，亲~~");
    return false;
  }
  // musicPath is filled as soon as a copy starts, so this doesn't prove that the song is there.
  // The disabled publish button covers the time until the copy ends.
  if (showMainPageType == kMusic && musicPath.empty()) {
    ResourceHandler::showToast("您还没有添加音乐，亲~~");
    return false;
  }
  return true;
}

std::string ShowMainPageController::activityURL() const { return ApiURL::user("/campus/myspace/%@", {activity_groupId}); }

// The routes are tried in a fixed order: theatre video, major activity, duel, home page. Each one
// that sends also closes the screen; where something is lacking, the user gets a message and the
// screen keeps its contents.
void ShowMainPageController::publishSpace() {
  TLOG_TRACE("show to main page");
  const std::string t = text();
  const auto photos = photoList();
  if (!checkKind(t, photos)) return;
  if (uploadPlace == kTheater && !isMajorActiv) {
    if (showMainPageType != kVideo) {
      ResourceHandler::showToast(kNoRouteText);
      return;
    }
    auto video = base::make<DMVideo>();
    // The upload's outbox job and stored row are keyed by this id; without one the video is lost.
    video->video_id = base::Crypto::uuidString();
    video->descrip = video->file_name = video->name = t;
    // checkKind has refused a video post without fileContent, so it can be read here without
    // another test.
    video->local_path = fileContent->itemURL;
    video->user_id = CampusSingleton::signedInUserID();
    sendMessage(kTaskMsgUploadVideo, base::Value(video));
    closeScreen();
    return;
  }
  // The opener's own check. It runs after checkKind, so it sees content that is complete for its
  // kind, but a theatre video has already been sent by then and isn't put to it. A false answer
  // ends the attempt without a message from here.
  if (limitValidateBlock && !limitValidateBlock(t, photos)) return;
  if (isMajorActiv) {
    // A post with no group to go to keeps the screen and everything entered.
    if (activity_groupId.empty()) {
      ResourceHandler::showToast(kNoRouteText);
      return;
    }
    auto post = generatePersonalSpaceWithContentMessage(t, photos);
    // Kept so that schoolDone can send this very post if the user must confirm the school first.
    mspace_ = post;
    auto student = DMStudent::currentStudent();
    // A missing student counts as unconfirmed. The screen stays open and passes itself along with
    // the message; the post then waits in mspace_.
    if (isNeedFillStudentInfo && (!student || student->verifyState != "2")) {
      Global::sendMessageToControllers(kTaskMsgConfirmSchool, 0, base::Value(std::static_pointer_cast<base::Object>(selfPtr())));
      return;
    }
    sendMessage(kTaskMsgPersonalPostAtURL266, base::Value::array({base::Value(activityURL()), base::Value(post)}));
    closeScreen();
    return;
  }
  if (uploadPlace == kDuel) {
    auto post = generatePersonalSpaceWithContentMessage(t, photos);
    const std::string bet = std::to_string(betScore);
    // With an id the post joins that duel under its address; without one it goes out as a new post
    // that carries the bet.
    if (!pk_message_id.empty()) {
      sendMessage(kTaskMsgPersonalPostAtURL,
                  base::Value::array({base::Value(ApiURL::user("/pk/%@/enter?bet_score=%@", {pk_message_id, bet})), base::Value(post)}));
    } else {
      sendMessage(kTaskMsgHomePageShowPosted,
                  base::Value::array({base::Value(ApiURL::user("/myspace/page?bet_score=%@", {bet})), base::Value(post)}));
    }
    closeScreen();
    return;
  }
  if (uploadPlace == kHomePage) {
    if (isBlank(tagId)) {
      // A passing word alone leaves the user looking for the tags: the picker opens with it.
      ResourceHandler::showToast("请选择标签！");
      // tagView_ still points to the last picker after it has closed, so its superview is what
      // tells whether one is on screen. This keeps a second picker from opening over the first.
      if (!tagView_ || !tagView_->superview()) showTag();
      return;
    }
    auto post = generatePersonalSpaceWithContentMessage(t, photos);
    int type = kTaskMsgHomePageShowPosted;
    if (showMainPageType == kText) {
      auto info = CampusSingleton::sharedInstance()->appSenseInfo();
      // Picture, music, voice and video posts keep the type set above. A text post takes one of
      // two others, depending on whether an admin check is called for; a missing appSenseInfo
      // counts as no check.
      const bool review = (info && info->needAdminCheck()) || isOlympicActivity;
      type = review ? kTaskMsgDuelPosted : kTaskMsgPostShownInOwnSpace;
    }
    sendMessage(type, base::Value(post));
    closeScreen();
    return;
  }
  // Nowhere to go: say so and keep everything.
  ResourceHandler::showToast(kNoRouteText);
}

void ShowMainPageController::schoolDone() {
  // Without a waiting post there is nothing to do. As mspace_ is cleared after sending, a second
  // call doesn't send the post twice.
  if (!mspace_) return;
  sendMessage(kTaskMsgPersonalPostAtURL266, base::Value::array({base::Value(activityURL()), base::Value(mspace_)}));
  mspace_.reset();
  closeScreen();
}

void ShowMainPageController::closeScreen() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

std::shared_ptr<DMSpace> ShowMainPageController::generatePersonalSpaceWithContentMessage(
    const std::string& t, const std::vector<std::shared_ptr<FileData>>& files) {
  // A duel fixes both types, whatever the opener or a tag had set. This writes to the fields
  // themselves, so the values remain after the call.
  if (uploadPlace == kDuel) {
    MType = kDuelMessageType;
    SType = 0;
  }
  base::Value items = base::Value::array();
  if (!atFrindsArr.empty()) {
    base::Value ids = base::Value::array();
    for (const auto& f : atFrindsArr) ids.append(base::Value(f ? f->serverId : std::string()));
    items.append(base::Value(ContentInfo::generateContentWithAtUserIdArr(ids)));
  }
  std::string message;
  // The text gets a leading space and each mention follows as name and id. The text "hi" with a
  // friend 小明 of id 12 becomes " hi@小明(12)".
  if (!t.empty()) message = " " + t;
  for (const auto& f : atFrindsArr)
    if (f) message += base::format("@%s(%s)", f->name.c_str(), f->serverId.c_str());
  // Text of nothing but spaces, with no mention to follow it, adds no message item; the post then
  // consists of its other parts.
  if (!isBlank(message)) items.append(base::Value(ContentInfo::generateContentWithMessage(message)));
  if (showMainPageType == kText && letterPagerName)
    items.append(base::Value(ContentInfo::generateContentWitLetterPaper(*letterPagerName)));
  if (!isBlank(tagId)) items.append(base::Value(ContentInfo::generateContentWithTag(tagId)));
  for (const auto& f : files) {
    if (!f) continue;
    items.append(base::Value(ContentInfo::generateContentWithItem(f->fileId, f->fileUrl, "", "", std::to_string(f->fileType))));
  }
  if (!musicPath.empty())
    items.append(base::Value(ContentInfo::generateContentWithItem("", musicPath, "", base::format("%d", duration), "4")));
  // Holds either the recorded clip or the video, since both use this one field; the kind written
  // into the item when it was made tells them apart.
  if (fileContent) items.append(base::Value(fileContent));
  return DMSpace::generateSpacewithContentArray(items, MType, SType, CampusSingleton::signedInUserID());
}

// The same pairs of tag id and message type as in the campaign list of tagsFor, so a new campaign
// tag has to be entered in both places. An unknown id leaves MType as it is.
void ShowMainPageController::convertMTypeByTagId(int id) {
  switch (id) {
    case 730: MType = 6201; break;
    case 740: MType = 6202; break;
    case 750: MType = 6203; break;
    case 760: MType = 6204; break;
    case 770: MType = 6205; break;
    default: break;
  }
}

// ---- photos and video ----

void ShowMainPageController::showAlertIfNeccessary() {
  if (showMainPageType == kPicture) showPhotoPickAlertWithTag(kPhotoSheet);
  else if (showMainPageType == kVideo) showVideoPickAlertWithTag(kVideoSheet);
}

// This method and showPhotoPickAlertWithTag call each other. They test onlyTakePhoto with opposite
// outcomes, so at most one hop is made: to the camera when it is true, to the sheet when it is
// false.
void ShowMainPageController::openCameral() {
  if (!onlyTakePhoto) {
    showPhotoPickAlertWithTag(kPhotoSheet);
    return;
  }
  auto picker = DLCImagePickerController::create("image", "");
  // A ratio of 0 means that none was asked for, and the picker keeps its own.
  if (sizeRatio != 0) picker->setWhRatio(sizeRatio);
  picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(selfPtr()));
  picker->showFromController(*this);
}

void ShowMainPageController::showPhotoPickAlertWithTag(int tag) {
  if (onlyTakePhoto) {
    openCameral();
    return;
  }
  showAlertWithTitles({"从相册选取", "拍照片"}, tag);
}

void ShowMainPageController::showVideoPickAlertWithTag(int tag) { showAlertWithTitles({"从视频库选取", "拍摄视频"}, tag); }

void ShowMainPageController::showAlertWithTitles(const std::vector<std::string>& titles, int tag) {
  // The block below tells photo from video by the tag, so any other tag is refused before a sheet
  // is made.
  if (tag != kPhotoSheet && tag != kVideoSheet) return;
  auto sheet = MenuAlertView::create(view()->frame());
  sheet->setTitle("Show帖");
  sheet->setMenuTitles(titles);
  sheet->setTag(tag);
  std::weak_ptr<ShowMainPageController> weakSelf = selfPtr();
  sheet->setSelectedAtIndex([weakSelf, tag](int index) {
    auto self = weakSelf.lock();
    if (!self) return;
    // The row is the sheet and the column the chosen entry: index 0 of the photo sheet opens
    // "localPic", index 1 of the video sheet opens "movie".
    static const char* const kinds[2][2] = {{"localPic", "image"}, {"localMov", "movie"}};
    if (index < 0 || index > 1) return;
    auto picker = DLCImagePickerController::create(kinds[tag == kPhotoSheet ? 0 : 1][index], "");
    if (tag == kPhotoSheet) {
      // Several pictures at once are offered only from the album and only when no ratio is set.
      if (self->sizeRatio != 0) picker->setWhRatio(self->sizeRatio);
      else if (index == 0) picker->setMultiPick(true);
    }
    picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(self));
    picker->showFromController(*self);
  });
  view()->addSubview(sheet);
  sheet->show();
}

std::shared_ptr<gfx::Image> ShowMainPageController::makeThumb(const std::string& path) {
  // Reads the small picture stored beside the original under the same path with "_thumbnail"
  // added. If it or the frame picture is missing, the result is null and callers add no tile.
  auto picture = gfx::Image::fromFile(path + "_thumbnail");
  auto frame = gfx::Image::named("main_pic_bg");
  if (!picture || !frame) return nullptr;
  // The 8 is the 4 point border on both sides, matching the insets used when the picture is laid
  // into the frame.
  const gfx::Size inner(frame->size().width - 8, frame->size().height - 8);
  auto scaled = ImageAdditions::imageByScalingAndCroppingForSize(*picture, inner);
  if (!scaled) return nullptr;
  return ImageAdditions::addImage(*scaled, *frame, gfx::EdgeInsets(4, 4, 4, 4));
}

void ShowMainPageController::addToStrip(std::shared_ptr<FileData> data) {
  if (!scanView_ || !data) return;
  auto thumb = makeThumb(data->fileUrl);
  if (!thumb) return;
  scanView_->thumbView()->insertThumbItemWiththumbImg(thumb, base::Value(data));
}

void ShowMainPageController::passSyncFile(const std::string& path, int type, float seconds) {
  auto data = FileData::create(type, path, seconds);
  // In a video post a picked image is the cover and anything else the video. Each has its own
  // field, so replacing one leaves the other in place.
  if (showMainPageType == kVideo) {
    if (type == FileData::kImage) {
      file = data;
    } else {
      fileContent = ContentInfo::generateContentWithItem("", path, "", base::format("%g", static_cast<double>(seconds)),
                                                         std::to_string(type));
    }
    updateVideoCover();
    return;
  }
  addToStrip(std::move(data));
}

void ShowMainPageController::passPickedPhotoList(const std::vector<std::string>& paths) {
  for (const auto& p : paths) addToStrip(FileData::create(FileData::kImage, p, 0));
}

void ShowMainPageController::actionAddVideoCover() {
  if (fileContent) showPhotoPickAlertWithTag(kPhotoSheet);
  else ResourceHandler::showToast("请先添加视频");
}

void ShowMainPageController::updateVideoCover() {
  if (videoCoverLabel_) {
    const bool withVideo = fileContent != nullptr;
    videoCoverLabel_->imageView()->setImage(gfx::Image::named(withVideo ? "show_main_change_cover" : "show_main_add_cover"));
    videoCoverLabel_->textLabel()->setText(withVideo ? "重新选择视频封面" : "添加视频封面");
    videoCoverLabel_->setNeedsLayout();
  }
  if (!videoCoverView_) return;
  // A chosen cover wins over the video's own thumbnail; with neither, the empty path clears the
  // view.
  if (file) videoCoverView_->setVideoCoverPath(file->fileUrl);
  else if (fileContent) videoCoverView_->setVideoCoverPath(fileContent->itemURL + "_thumbnail");
  else videoCoverView_->setVideoCoverPath("");
}

void ShowMainPageController::addVideoForView(VideoCoverView&) { showVideoPickAlertWithTag(kVideoSheet); }

void ShowMainPageController::playVideoForView(VideoCoverView&) {
  if (!fileContent) return;
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, base::Value::array({base::Value(fileContent)}));
}

// ---- music ----

void ShowMainPageController::presentMusicPickerFromOpener(BaseViewController& presenter,
                                                          const std::shared_ptr<ShowMainPageController>& composer) {
  // Lets an opener show the song picker before the composer itself is on screen.
  // audioLibraryPresented stays false on this way in, which mediaPickerDidCancel relies on.
  const std::string folder = media::MusicLibrary::folder();
  if (!composer || folder.empty() || !base::FileUtil::isDirectory(folder)) {
    ui::AlertView::create(kMusicErrorTitle, kMusicErrorText, {}, "确定")->show();
    return;
  }
  auto picker = base::make<MusicPickerController>();
  // The picker is given a weak pointer, so the caller has to keep the composer alive until a song
  // is chosen.
  picker->setPickerDelegate(std::weak_ptr<MusicPickerControllerDelegate>(
      std::static_pointer_cast<MusicPickerControllerDelegate>(composer)));
  presenter.presentViewController(picker, true);
}

void ShowMainPageController::addMusic() {
  auto picker = base::make<MusicPickerController>();
  picker->setPickerDelegate(std::weak_ptr<MusicPickerControllerDelegate>(selfPtr()));
  presentViewController(picker, true);
  // Notes that the picker was opened from the composer, so giving up the choice leads back to it.
  audioLibraryPresented = true;
}

void ShowMainPageController::didPickMediaItems(MusicPickerController&, const std::vector<media::MusicLibrary::Item>& items) {
  if (items.empty()) return;
  // A post carries one song, so the last one picked is used.
  exportMusic(items.back());
  dismissViewControllerAnimated(true);
}

void ShowMainPageController::mediaPickerDidCancel(MusicPickerController&) {
  dismissViewControllerAnimated(true);
  // The picker came up before the composer had asked for it, so without a song the composer is
  // closed as well.
  if (!audioLibraryPresented) closeScreen();
}

// Takes a song into the app's own folder, from where the post refers to it. musicPath and duration
// are set before the copy starts; they are meant for a finished file, and the slot's state shows
// how far it has come.
void ShowMainPageController::exportMusic(const media::MusicLibrary::Item& item) {
  // The file is named by the library's id, never by the title, which is display text.
  const std::string ext = extensionOf(item.assetPath);
  const std::string name = base::AppFolders::safeFileName(item.persistentID) + (ext.empty() ? "" : "." + ext);
  const std::string folder = PersistentDirectory::persistentDirectory(kExportFolder);
  if (folder.empty() || name.empty()) {
    showMusicViewInRect(musicView_ ? musicView_->frame() : gfx::Rect(), kSlotAddMusic);
    return;
  }
  musicPath = folder + "/" + name;
  // Whole seconds, cut off and not rounded: 201.8 becomes 201.
  duration = static_cast<int>(item.playbackDuration);
  const gfx::Rect slot = musicView_ ? musicView_->frame() : gfx::Rect();
  // The same song leads to the same name, so a file already there is taken for an earlier finished
  // copy and used at once. This relies on broken-off copies leaving no file behind.
  if (base::FileUtil::exists(musicPath)) {
    showMusicViewInRect(slot, kSlotMusicReady);
    return;
  }
  // checkKind goes by musicPath, which is already set, so the button must stay off until
  // musicExportDidEnd or actionDeleteMusic turns it on again.
  setEnabled(false);
  cancelExport();
  auto job = media::MusicExportSession::create(item.assetPath, musicPath);
  // Stored before the copy starts, because musicExportDidEnd compares the job that reports with
  // this one.
  exporter_ = job;
  std::weak_ptr<ShowMainPageController> weakSelf = selfPtr();
  // The block is handed to the job itself; holding the job strongly in it would keep the two alive
  // through each other.
  std::weak_ptr<media::MusicExportSession> weakJob = job;
  job->exportAsynchronously([weakSelf, weakJob] {
    auto self = weakSelf.lock();
    auto ended = weakJob.lock();
    if (self && ended) self->musicExportDidEnd(ended);
  });
  showMusicViewInRect(slot, kSlotExporting);
  stopTimer();
  timer_ = base::Timer::scheduled(kExportProgressInterval, true, [weakSelf] {
    if (auto self = weakSelf.lock()) self->showExportProgress();
  }, weak_from_this());
}

void ShowMainPageController::showExportProgress() {
  auto* control = dynamic_cast<MusicExportControl*>(musicView_.get());
  // A tick may still arrive after the slot has changed, so the job, the control's type and the
  // state are all checked before progress is shown.
  if (!exporter_ || !control || showAudioState != kSlotExporting) return;
  control->setProgress(exporter_->progress());
}

void ShowMainPageController::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void ShowMainPageController::musicExportDidEnd(const std::shared_ptr<media::MusicExportSession>& job) {
  // A job let go of (deleted song, a newer pick) reports to nobody.
  if (job != exporter_) return;
  stopTimer();
  // job is a reference to the caller's own pointer and not to exporter_, so it can still be asked
  // for its status after this.
  exporter_.reset();
  const gfx::Rect slot = musicView_ ? musicView_->frame() : gfx::Rect();
  if (job->status() == media::MusicExportSession::Status::Completed) {
    TLOG_DEBUG("AVAssetExportSessionStatusCompleted");
    showMusicViewInRect(slot, kSlotMusicReady);
  } else {
    TLOG_DEBUG("AVAssetExportSessionStatusFailed");
    showMusicViewInRect(slot, kSlotAddMusic);
    // Without the path checkKind asks for music again, so a failed copy cannot be published as a
    // song.
    musicPath.clear();
  }
  setEnabled(true);
}

void ShowMainPageController::cancelExport() {
  stopTimer();
  if (!exporter_) return;
  exporter_->cancelExport();
  // Letting go of the job is also what silences it: should its end still be reported, it no longer
  // matches exporter_ and is ignored. The path and the publish button are left to the caller.
  exporter_.reset();
}

void ShowMainPageController::actionDeleteMusic() {
  // The control is the player's data source, so playing has to stop before the slot is rebuilt and
  // the control goes.
  if (auto control = std::dynamic_pointer_cast<MusicControl>(musicView_)) {
    if (auto player = control->audioPlayerManager()) player->stopPlayingAudioDataSource(*control);
  }
  musicPath.clear();
  // Tested before the slot is rebuilt, which overwrites the state. A cancelled job never gets as
  // far as the line in musicExportDidEnd that enables the button, so it is done here.
  if (showAudioState == kSlotExporting) {
    cancelExport();
    setEnabled(true);
  }
  showMusicViewInRect(musicView_ ? musicView_->frame() : gfx::Rect(), kSlotAddMusic);
}

void ShowMainPageController::setEnabled(bool enabled) {
  if (btn_) btn_->setEnabled(enabled);
}

// ---- voice, bet, friends, letter paper ----

void ShowMainPageController::didRecordFinish(const std::string& path, float seconds) {
  // A new recording takes the place of the earlier one. The layout pass after it finds fileContent
  // set and builds the voice control.
  fileContent = ContentInfo::generateContentWithItem("", path, "", base::format("%g", static_cast<double>(seconds)), "6");
  updateScorollContent();
}

void ShowMainPageController::actionDeleteVoice() {
  if (auto control = std::dynamic_pointer_cast<VoiceControl>(musicView_)) control->stopPlayingIfNeeded();
  // Cleared before the layout pass, which removes the slot in picture, voice and text posts
  // because it finds no clip.
  fileContent.reset();
  if (recordBox_) recordBox_->reset();
  updateScorollContent();
}

void ShowMainPageController::showBetAlert() {
  endEditing();
  auto alert = PKBetAlertView::create(view()->bounds(), true);
  alert->setTitle("立即下注");
  alert->setDelegate(std::weak_ptr<MaskViewDelegate>(selfPtr()));
  alert->setShouldBetOnWhich(false);
  view()->addSubview(alert);
  alert->show();
}

void ShowMainPageController::okClick(const base::Value& data, MaskView&) {
  const base::Value score = data[PKBetAlertView::kScoreKey];
  // An answer without a score leaves the bet as it was, 1000 unless changed.
  if (!score.isPresent()) return;
  betScore = static_cast<int>(score.intValue());
  calculatelabelBtnFrameAndSetTiltle(std::to_string(betScore));
}

void ShowMainPageController::addAtFriends() {
  auto picker = SelectAtFriendListController::mentionPicker(atFrindsArr, std::weak_ptr<InviteFriendDelegate>(selfPtr()));
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void ShowMainPageController::confirmInviteFriend(const base::Value& dic) {
  // The answer replaces the list and is not added to it. The picker was opened with the current
  // friends ticked, so those the user unticked drop out here.
  atFrindsArr = SelectAtFriendListController::chosenFriends(dic);
  refreshAtView();
}

void ShowMainPageController::removeFriend(int tag) {
  const int index = tag - kFriendButtonTag;
  if (index < 0 || static_cast<std::size_t>(index) >= atFrindsArr.size()) return;
  atFrindsArr.erase(atFrindsArr.begin() + index);
  // When the last friend goes, the whole layout is run again; otherwise the buttons and what lies
  // below them are enough.
  if (!atFrindsArr.empty()) refreshAtView();
  else updateScorollContent();
}

void ShowMainPageController::selectXinZi() {
  endEditing();
  if (!mpaperview_ || !xinZiBtn_) return;
  // Opens the chooser if it was hidden and closes it if not. The record box is hidden while it is
  // open, since both lie at the bottom of the screen, and the button's title says what the next
  // tap does.
  const bool open = mpaperview_->isHidden();
  mpaperview_->setHidden(!open);
  if (open) view()->bringSubviewToFront(mpaperview_.get());
  if (recordBox_) recordBox_->setHidden(open);
  xinZiBtn_->setTitle(open ? "确认信纸" : "选择信纸", ui::kControlStateNormal);
}

void ShowMainPageController::selectPaper(DMLetterPager& paper) {
  // A copy of its own keeps the post's paper from changing if the chooser later alters the object
  // it passed. The layout pass then hands the copy to the background and fits font, colour and
  // line positions to it.
  auto copy = base::make<DMLetterPager>();
  copy->name = paper.name;
  copy->fontsize = paper.fontsize;
  copy->colorvalue = paper.colorvalue;
  letterPagerName = copy;
  updateScorollContent();
}
