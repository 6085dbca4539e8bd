/*
 * Supplies the shared behaviour of the two ball-post editors: a table form built from view slots,
 * plus friend mentions, a voice clip, text checks and assembly of the finished post. The table
 * answers read only viewArray_, so a part of the form appears when addView fills its slot and goes
 * when removeViewAtIndex empties it. Picked friends and the recorded clip live in atFrindsArr and
 * voiceContent; the rows are redrawn from those, and makePost reads the same two fields. A derived
 * editor must call buildTable first, since it sizes the slots and gives the other parts their
 * width.
 */
#include "UI/Xiuqiu/Controllers/XiuqiuEditorBase.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/Touch.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/LimitedTextView.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Main/Controller/SelectAtFriendListController.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/Xiuqiu/Views/AddAtView.h"

BASE_REGISTER_ABSTRACT_CLASS(XiuqiuEditorBase, TabrinContainerController)

namespace {

// An empty string counts as blank too, because all_of is true over no characters. The test is per
// byte, so a multi-byte space such as the full-width one is not treated as blank.
bool xiuqiuEditorIsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
}

gfx::Color xiuqiuEditorGrey(int v) { return gfx::Color::fromRGB255(v, v, v); }

}  // namespace

XiuqiuEditorBase::XiuqiuEditorBase() = default;

XiuqiuEditorBase::~XiuqiuEditorBase() {
  atFrindsArr.clear();
  voiceContent.reset();
}

// Relies on the screen already being held by a shared_ptr, so nothing that calls it, the build
// methods included, can run from the constructor.
std::shared_ptr<XiuqiuEditorBase> XiuqiuEditorBase::selfPtr() {
  return std::static_pointer_cast<XiuqiuEditorBase>(shared_from_this());
}

// ---- building ----

void XiuqiuEditorBase::buildTable(double bottomInset) {
  // Sizes the slots from the derived editor's slotCount(). Until this has run the vector is empty
  // and addView drops whatever it is given.
  viewArray_.assign(slotCount(), nullptr);
  auto content = contentView();
  gfx::Rect area = content->contentArea();
  area.size.height = area.height() - bottomInset;
  editTable_ = ui::TableView::create(area, ui::TableViewStyle::Plain);
  editTable_->setBackgroundColor(gfx::Color::clear());
  editTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  auto self = selfPtr();
  // The table is owned by this screen, so it gets only weak references back; strong ones would
  // form a cycle and keep both alive.
  editTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(std::static_pointer_cast<ui::TableViewDelegate>(self)));
  editTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(std::static_pointer_cast<ui::TableViewDataSource>(self)));
  editTable_->setTableFooterView(ui::View::create(gfx::Rect()));
  content->addSubview(editTable_);

  std::weak_ptr<XiuqiuEditorBase> weakSelf = self;
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer&) {
        if (auto me = weakSelf.lock()) me->actionTap();
      },
      weakSelf);
  // Makes the recogniser ask shouldReceiveTouch before it takes a touch, which keeps buttons and
  // the text view usable inside the table.
  tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(std::static_pointer_cast<ui::GestureRecognizerDelegate>(self)));
  editTable_->addGestureRecognizer(tap);
  // The binder may be absent, here and in the appear and disappear methods, so each use checks it.
  if (auto binder = mainKeyboardBinder()) binder->setScrollView(editTable_);
}

void XiuqiuEditorBase::buildRecordBox(const std::string& publishTitle) {
  const double h = RecordBox::viewHeight();
  // Under the status bar, the view starts at the screen's top: the box ends on the screen's bottom.
  const double top = gfx::Screen::bounds().height() - 20 + 20 - h;
  recordBox_ = RecordBox::create(gfx::Rect(0, top, view()->bounds().width(), h));
  recordBox_->setDelegate(std::weak_ptr<RecordBoxDelegate>(std::static_pointer_cast<RecordBoxDelegate>(selfPtr())));
  recordBox_->publishBtn()->setTitle(publishTitle, ui::kControlStateNormal);
  view()->addSubview(recordBox_);
}

void XiuqiuEditorBase::buildTextView(const std::string& placeholder) {
  // Takes the table's width once there is one, otherwise the whole view's. Called before
  // buildTable, the text view would be sized to the view instead of the form.
  const double width = editTable_ ? editTable_->bounds().width() : view()->bounds().width();
  textView_ = LimitedTextView::create(gfx::Rect(0, 0, width, 60));
  textView_->textView()->setPlaceholder(placeholder);
  // Limits what is typed; the "@name(id)" parts that makePost appends come later and are not
  // counted here.
  textView_->setMaxLength(kMaxTextLength);
  textView_->setBackgroundColor(gfx::Color::clear());
  textView_->textView()->setBackgroundColor(gfx::Color::clear());
  textView_->layer().setCornerRadius(6);
  textView_->layer().setBorderWidth(1);
  textView_->layer().setBorderColor(xiuqiuEditorGrey(219));
}

void XiuqiuEditorBase::buildAddAtView(double height) {
  const double width = editTable_ ? editTable_->bounds().width() : view()->bounds().width();
  addAtView_ = base::make<AddAtView>(gfx::Rect(0, 0, width, height));
  std::weak_ptr<XiuqiuEditorBase> weakSelf = selfPtr();
  // The screen owns addAtView_, which owns the button, so the handler holds the screen weakly to
  // avoid a cycle.
  addAtView_->addAtBtn()->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto me = weakSelf.lock()) me->addAtFriends();
  }, ui::kControlEventTouchUpInside);
}

std::shared_ptr<ui::View> XiuqiuEditorBase::textSlotView() const { return textView_; }
std::shared_ptr<ui::View> XiuqiuEditorBase::addAtSlotView() const { return addAtView_; }

void XiuqiuEditorBase::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  // Paired with the call in viewDidDisappear, so the binder's scrolling is on only between this
  // screen's appearing and its disappearing.
  if (auto binder = mainKeyboardBinder()) binder->setBoardScrollable(true);
}

void XiuqiuEditorBase::viewDidDisappear(bool animated) {
  TabrinContainerController::viewDidDisappear(animated);
  if (auto binder = mainKeyboardBinder()) binder->setBoardScrollable(false);
}

// ---- the slot table ----

void XiuqiuEditorBase::addView(const std::shared_ptr<ui::View>& view, std::size_t index) {
  if (!view || index >= viewArray_.size()) return;
  // A slot is a section, so its index goes in the section place and the row is 0 whenever the slot
  // has one.
  const ui::IndexPath path(index, 0);
  if (!viewArray_[index]) {
    // The slot is filled before the row is inserted, because numberOfRowsInSection must already
    // answer 1 when the table compares its counts around the update.
    viewArray_[index] = view;
    if (!editTable_) return;
    editTable_->beginUpdates();
    editTable_->insertRowsAtIndexPaths({path}, ui::TableViewRowAnimation::Fade);
    editTable_->endUpdates();
    editTable_->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::None, true);
    return;
  }
  // The slot keeps the view it already holds; the argument is not stored. Callers pass the same
  // view again after changing it, and the reload makes the table ask for its height anew.
  if (editTable_) editTable_->reloadRowsAtIndexPaths({path}, ui::TableViewRowAnimation::None);
}

void XiuqiuEditorBase::removeViewAtIndex(std::size_t index) {
  if (index >= viewArray_.size() || !viewArray_[index]) return;
  // Emptied before the row is deleted, for the same reason as in addView: the table must find 0
  // rows in the section afterwards. The section itself stays, so the other slots keep their
  // indexes.
  viewArray_[index].reset();
  if (!editTable_) return;
  editTable_->beginUpdates();
  editTable_->deleteRowsAtIndexPaths({ui::IndexPath(index, 0)}, ui::TableViewRowAnimation::Fade);
  editTable_->endUpdates();
}

std::size_t XiuqiuEditorBase::numberOfSectionsInTableView(ui::TableView&) { return viewArray_.size(); }

std::size_t XiuqiuEditorBase::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  return section < viewArray_.size() && viewArray_[section] ? 1 : 0;
}

std::shared_ptr<ui::TableViewCell> XiuqiuEditorBase::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                           const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setBackgroundColor(gfx::Color::clear());
  // All slots share one cell identifier, so a reused cell may still carry another slot's view. The
  // list is copied first because removing views changes the one being walked.
  const auto subviews = cell->contentView().subviews();
  for (const auto& v : subviews) v->removeFromSuperview();
  const std::size_t section = indexPath.section;
  if (section < viewArray_.size() && viewArray_[section]) cell->contentView().addSubview(viewArray_[section]);
  return cell;
}

double XiuqiuEditorBase::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const std::size_t section = indexPath.section;
  // Agrees with numberOfRowsInSection: an empty or out-of-range slot takes no space.
  if (section >= viewArray_.size() || !viewArray_[section]) return 0;
  // The 10 points leave a gap under each view. The height comes from the frame, so a view must be
  // resized before its row is inserted or reloaded.
  return viewArray_[section]->frame().height() + 10;
}

// Starting to scroll the form puts the keyboard away.
void XiuqiuEditorBase::scrollViewWillBeginDragging(ui::ScrollView&) { actionTap(); }

// ---- photo menu ----

void XiuqiuEditorBase::showPhotoMenu() {
  // Ends typing first, so the keyboard is not left up over the menu.
  actionTap();
  auto sheet = MenuAlertView::create(view()->bounds());
  sheet->setTitle(kPhotoMenuTitle);
  sheet->setMenuTitles({"从相册选取", "拍照片"});
  std::weak_ptr<XiuqiuEditorBase> weakSelf = selfPtr();
  // The sheet reports the chosen title's position, which openPicker reads as its row; the order of
  // the two titles therefore matters.
  sheet->setSelectedAtIndex([weakSelf](int index) {
    if (auto me = weakSelf.lock()) me->openPicker(index);
  });
  view()->addSubview(sheet);
  sheet->show();
}

void XiuqiuEditorBase::openPicker(int row) {
  // Any other index from the sheet opens nothing.
  if (row != 0 && row != 1) return;
  // Row 0 is the album entry of the menu and row 1 the camera entry. The picked file comes back
  // through the delegate method passSyncFile.
  auto picker = DLCImagePickerController::create(row == 0 ? "localPic" : "image", "");
  picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(std::static_pointer_cast<DLCImagePickerDelegate>(selfPtr())));
  picker->showFromController(*this);
}

// ---- friends ----

double XiuqiuEditorBase::atViewHeight(std::size_t friends) {
  // Needed besides giving the right height: friends is unsigned, so friends - 1 would wrap round
  // to a huge number for 0.
  if (friends == 0) return 0;
  // The division counts the full rows before the last one. Six friends give 0 * 45 + 21 + 45 = 66,
  // and a seventh starts a new row: 1 * 45 + 66 = 111.
  return static_cast<double>((friends - 1) / 6) * 45 + 21 + 45;
}

gfx::Rect XiuqiuEditorBase::friendAvatarFrame(std::size_t i) {
  // Friend 7 has column 7 % 6 = 1 and row 7 / 6 = 1, so it sits at x 55, y 66. The column count
  // and row step must match those in atViewHeight, or avatars would fall outside the area.
  return gfx::Rect(static_cast<double>(i % 6) * 45 + 10, static_cast<double>(i / 6) * 45 + 21, 40, 40);
}

void XiuqiuEditorBase::addAtFriends() {
  actionTap();
  // Hands over the current friends along with this screen as delegate; the outcome arrives in
  // confirmInviteFriend.
  auto picker = SelectAtFriendListController::mentionPicker(
      atFrindsArr, std::weak_ptr<InviteFriendDelegate>(std::static_pointer_cast<InviteFriendDelegate>(selfPtr())));
  picker->setBtnTitle("完成");
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void XiuqiuEditorBase::confirmInviteFriend(const base::Value& dic) {
  // Replaces the list instead of adding to it, so a friend absent from the picker's answer is
  // dropped.
  atFrindsArr = SelectAtFriendListController::chosenFriends(dic);
  refreshAtView();
}

void XiuqiuEditorBase::refreshAtView() {
  const double width = editTable_ ? editTable_->bounds().width() : view()->bounds().width();
  // The area and its label are made once and reused. The height of 120 is provisional: each path
  // below sets the real one before the row is touched.
  if (!atView_) {
    atView_ = ui::ImageView::create(gfx::Rect(0, 0, width, 120));
    atView_->setUserInteractionEnabled(true);
    atView_->setBackgroundColor(gfx::Color::clear());
    if (auto bg = gfx::Image::named("main_page_atuser_bg")) atView_->setImage(bg->stretchable(190, 19));
    auto label = ui::Label::create(gfx::Rect(8, 0, 100, 16));
    label->setText("@好友");
    label->setTextColor(gfx::Color::gray());
    label->setBackgroundColor(gfx::Color::clear());
    label->setFont(gfx::Font::systemFont(12));
    atView_->addSubview(label);
  }
  const auto subviews = atView_->subviews();
  // Clears the old avatar buttons but spares the label, recognised by its type. Another label
  // added directly to atView_ would be spared as well.
  for (const auto& v : subviews)
    if (!dynamic_cast<ui::Label*>(v.get())) v->removeFromSuperview();
  if (atFrindsArr.empty()) {
    gfx::Rect frame = atView_->frame();
    frame.size.height = 0;
    // Collapsed to nothing while the slot is emptied; the next non-empty refresh sets the height
    // again.
    atView_->setFrame(frame);
    removeViewAtIndex(atSlot());
    return;
  }
  const std::string host = base::Settings::getString("download_host");
  std::weak_ptr<XiuqiuEditorBase> weakSelf = selfPtr();
  // The buttons are rebuilt from scratch each time, so every tag matches its friend's present
  // position in atFrindsArr.
  for (std::size_t i = 0; i < atFrindsArr.size(); ++i) {
    const auto& f = atFrindsArr[i];
    auto b = ui::Button::create(ui::ButtonType::Custom, friendAvatarFrame(i));
    // A null friend or one without an avatar gets an empty address along with the default picture,
    // and still takes a place so that positions and tags stay aligned.
    ButtonImageLoader::setImageWithURL(*b, f && !f->avatar.empty() ? host + f->avatar : std::string(),
                                       gfx::Image::named("defaultAvatar"));
    // The tag carries the index, shifted by kFriendTagBase: friend 2 gets 302, and removeFriend
    // takes the base off again.
    b->setTag(kFriendTagBase + static_cast<int>(i));
    b->addTarget(weakSelf, [weakSelf](ui::Control& c) {
      if (auto me = weakSelf.lock()) me->removeFriend(c.tag());
    }, ui::kControlEventTouchUpInside);
    atView_->addSubview(b);
  }
  gfx::Rect frame = atView_->frame();
  // Must precede addView, because heightForRowAtIndexPath reads this frame. Going from six friends
  // to seven lifts the row from 76 to 121, the gap of 10 included.
  frame.size.height = atViewHeight(atFrindsArr.size());
  atView_->setFrame(frame);
  addView(atView_, atSlot());
}

void XiuqiuEditorBase::removeFriend(int tag) {
  const int index = tag - kFriendTagBase;
  // Rejects tags below the base and indexes past the end before anything is erased.
  if (index < 0 || static_cast<std::size_t>(index) >= atFrindsArr.size()) return;
  atFrindsArr.erase(atFrindsArr.begin() + index);
  // The refresh also renumbers the buttons: after removing friend 1 of three, the former friend 2
  // becomes index 1 with tag 301.
  if (!atFrindsArr.empty()) refreshAtView();
  else removeViewAtIndex(atSlot());
}

// ---- voice ----

void XiuqiuEditorBase::didRecordFinish(const std::string& path, float duration) {
  // The duration is stored as text, 12.5 as "12.5" and 3.0 as "3", and showVoiceControl turns it
  // back into a number. A new recording replaces the previous clip.
  voiceContent = ContentInfo::generateContentWithItem("", path, "", base::format("%g", static_cast<double>(duration)), "6");
  showVoiceControl();
}

void XiuqiuEditorBase::showVoiceControl() {
  if (!voiceContent) return;
  // Built for the first clip and kept after a deletion, so later recordings only refill it.
  if (!voiceControl_) {
    const double width = editTable_ ? editTable_->bounds().width() : view()->bounds().width();
    std::weak_ptr<XiuqiuEditorBase> weakSelf = selfPtr();
    voiceControl_ = VoiceControl::createRecordedClip(gfx::Rect(0, 0, width, VoiceControl::viewHeight()), weakSelf,
                                                     [weakSelf] {
                                                       if (auto me = weakSelf.lock()) me->actionDeleteVoice();
                                                     });
    voiceControl_->setHidden(false);
    voiceControl_->layer().setCornerRadius(10);
    voiceControl_->layer().setBorderWidth(1);
    voiceControl_->layer().setBorderColor(gfx::Color::fromRGB255(231, 227, 231));
  }
  voiceControl_->configWithContentInfo(*voiceContent);
  const double seconds = base::Value(voiceContent->duration()).doubleValue();
  // Rounded up to whole seconds, so a clip of 3.2 seconds reads 4''. The exact value goes to
  // setVoiceDuration below.
  voiceControl_->titleLabel()->setText(base::format("%d''", static_cast<int>(std::ceil(seconds))));
  voiceControl_->setIdentifier(voiceContent->itemURL);
  voiceControl_->setVoiceDuration(static_cast<float>(seconds));
  // Inserts the row for a first clip; for a re-recorded one the slot is still filled and the row
  // is just reloaded.
  addView(voiceControl_, voiceSlot());
}

void XiuqiuEditorBase::actionDeleteVoice() {
  // Playback is stopped first, so the clip does not go on sounding once its row has gone.
  if (voiceControl_) voiceControl_->audioPlayerManager()->stopPlaying();
  voiceContent.reset();
  // Puts the record bar back as well, since otherwise it would still reflect the deleted clip.
  if (recordBox_) recordBox_->reset();
  removeViewAtIndex(voiceSlot());
}

// ---- typing ----

void XiuqiuEditorBase::actionTap() {
  if (editTable_) editTable_->endEditing(true);
}

// Climbs from the touched view towards the table, so a touch on an image inside a button is still
// recognised as the button's. Reaching the table or the top without meeting a control or text view
// leaves the tap to actionTap.
bool XiuqiuEditorBase::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  // Controls keep their taps, and so does the text: a tap on it must give it the keyboard, which
  // a recognised tap would cancel.
  for (ui::View* v = touch.view(); v && v != editTable_.get(); v = v->superview())
    if (dynamic_cast<ui::Control*>(v) || dynamic_cast<ui::TextView*>(v)) return false;
  return true;
}

// Before buildTextView has run this is an empty string, which the checks treat as blank.
std::string XiuqiuEditorBase::typedText() const {
  return textView_ && textView_->textView() ? textView_->textView()->text() : std::string();
}

// ---- publishing ----

bool XiuqiuEditorBase::checkTextAndPhoto(bool hasPhoto) const {
  // Length is counted in UTF-16 units: seven Chinese characters are refused and eight pass, while
  // a character outside the basic plane counts as two. Spaces count too once the text is not
  // wholly blank.
  const std::string text = typedText();
  const char* refusal = nullptr;
  if (xiuqiuEditorIsBlank(text)) refusal = kEmptyText;
  else if (base::utf16Length(text) < kMinTextLength) refusal = kShortText;
  else if (!hasPhoto) refusal = kNoPhoto;
  if (!refusal) return true;
  ResourceHandler::showToast(refusal);
  return false;
}

std::shared_ptr<ContentInfo> XiuqiuEditorBase::photoItem(const std::string& path) {
  return ContentInfo::generateContentWithItem("", path, "", "", "3");
}

std::shared_ptr<DMSpace> XiuqiuEditorBase::makePost(const std::shared_ptr<ContentInfo>& photo,
                                                    const std::shared_ptr<ContentInfo>& extra, int messageType) const {
  // The items are appended in a fixed order: photo, own clip, extra, mentions, text. Absent ones
  // are skipped and leave no gap.
  base::Value items = base::Value::array();
  if (photo) items.append(base::Value(photo));
  if (voiceContent) items.append(base::Value(voiceContent));
  if (extra) items.append(base::Value(extra));
  if (!atFrindsArr.empty()) {
    base::Value ids = base::Value::array();
    // A null friend contributes an empty id here but nothing to the message text below.
    for (const auto& f : atFrindsArr) ids.append(base::Value(f ? f->serverId : std::string()));
    items.append(base::Value(ContentInfo::generateContentWithAtUserIdArr(ids)));
  }
  // The mentions are appended to a copy, leaving the text view as typed. "Hi" with a friend Li of
  // id 42 becomes "Hi@Li(42)".
  std::string message = typedText();
  for (const auto& f : atFrindsArr)
    if (f) message += base::format("@%@(%@)", f->name, f->serverId);
  // Tested after the mentions are added, so a post with no typed text still gets a message item
  // when it mentions someone.
  if (!xiuqiuEditorIsBlank(message)) items.append(base::Value(ContentInfo::generateContentWithMessage(message)));
  return DMSpace::generateSpacewithContentArray(items, messageType, 0, CampusSingleton::signedInUserID());
}

void XiuqiuEditorBase::closeEditor() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
