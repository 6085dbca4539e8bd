/*
 * Runs the form on which a topic is written (title, text, pictures, an anonymous check) and
 * publishes it in two stages. Sending first checks the fields and asks for the cover's shape; the
 * first picture in the strip then goes to the picker to be cut. Cut cover and ordinary attachments
 * both come back through passSyncFile, and isTakeCover_ alone tells them apart: while it is set,
 * the next file becomes the cover and the post goes out. Each way out of cover taking must
 * therefore clear that flag. The inherited toolbar, strip and text view fields are filled here, so
 * the base class's methods work on this form.
 */
#include "UI/Space/Controllers/WriteTopicController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/Phiz/PhizInputPictures.h"
#include "UI/Common/Views/PreviewThumbToolBar.h"
#include "UI/Common/Views/SpaceMessageToolBarView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/GPUImage/DLCImagePickerController.h"

BASE_REGISTER_CLASS(WriteTopicController, WriteSpaceController)

namespace {

class ReviewBarItem : public TabrinBarActionItem {
 public:
  static std::shared_ptr<ReviewBarItem> create() {
    auto item = tabrinBarWithStyle<ReviewBarItem>(kStyleAction);
    item->setTitle(WriteTopicController::kSendTitle);
    return item;
  }
};

// Gives null when the picture is missing. Subtracting 1 before halving keeps at least one point
// between the caps: a picture 180 wide gets side caps of 89, which leaves 2 to stretch, while one
// 200 wide gets the full 89.5.
std::shared_ptr<gfx::Image> inputBox() {
  auto picture = gfx::Image::named("pm_inputBox");
  if (!picture) return nullptr;
  // Caps of 15 and 89.5 points, within what the picture has (the stretched middle stays).
  const double side = std::min(89.5, std::floor((picture->size().width - 1) / 2));
  const double top = std::min(15.0, std::floor((picture->size().height - 1) / 2));
  return picture->resizable(gfx::EdgeInsets(top, side, top, side), gfx::ImageResizingMode::Stretch);
}

}  // namespace

WriteTopicController::WriteTopicController() : WriteSpaceController(kPersonalSpace, {}) {}
WriteTopicController::~WriteTopicController() = default;

void WriteTopicController::setUpTabrinContainer() {
  WriteSpaceController::setUpTabrinContainer();
  // Set after the base class's own setup, so that nothing done there can replace the send item.
  tabrinNavigationItem()->setRightBarItems({ReviewBarItem::create()});
}

// The item is not looked at: whichever one is tapped, the topic is submitted.
bool WriteTopicController::handleTabrinBarActionNormalItem(TabrinBarActionItem&) {
  publishSpace();
  return true;
}

void WriteTopicController::viewDidLoad() {
  WriteSpaceController::viewDidLoad();
  auto content = contentView();
  // The form's scroll view clips the form; the panel itself leaves its linkers whole.
  auto self = std::static_pointer_cast<WriteTopicController>(shared_from_this());
  const double width = content->bounds().width();

  // The form is stacked from each view's lower edge, so a changed height moves everything beneath
  // it: title 10 to 40, caption 45 to 65, text 65 to 155, tip 160 to 200, check 200 to 230, strip
  // 235 to 275.
  scroll_ = ui::ScrollView::create(content->bounds());
  scroll_->setBackgroundColor(gfx::Color::clear());
  scroll_->setClipsToBounds(true);
  content->addSubview(scroll_);
  const double x = 10;
  const double w = width - 20;

  titleView_ = ui::TextField::create(gfx::Rect(x, 10, w, 30));
  titleView_->setPlaceholder("输入标题");
  titleView_->setFont(gfx::Font::systemFont(12));
  titleView_->setTextAlignment(gfx::TextAlignment::Center);
  titleView_->layer().setBorderWidth(1);
  titleView_->layer().setBorderColor(gfx::Color::lightGray());
  titleView_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  titleView_->setReturnKeyType(ui::ReturnKeyType::Done);
  titleView_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
  scroll_->addSubview(titleView_);

  auto caption = ui::Label::create(gfx::Rect(x, titleView_->frame().maxY() + 5, 100, 20));
  caption->setText("话题内容：");
  caption->setFont(gfx::Font::systemFont(12));
  caption->setBackgroundColor(gfx::Color::clear());
  scroll_->addSubview(caption);

  const gfx::Rect box(x, caption->frame().maxY(), w, 90);
  textBox_ = ui::ImageView::create(inputBox());
  textBox_->setFrame(box);
  scroll_->addSubview(textBox_);
  // Shares the frame of the box picture and is added after it, so the text lies on top; the clear
  // background lets the box show through.
  spaceTextContentTextView_ = ui::TextView::create(box);
  spaceTextContentTextView_->setBackgroundColor(gfx::Color::clear());
  spaceTextContentTextView_->setFont(gfx::Font::systemFont(14));
  spaceTextContentTextView_->setDelegate(std::weak_ptr<ui::TextViewDelegate>(self));
  phiz_input::showPictures(*spaceTextContentTextView_);
  scroll_->addSubview(spaceTextContentTextView_);

  tipLB_ = ui::Label::create(gfx::Rect(x, box.maxY() + 5, w, 40));
  tipLB_->setFont(gfx::Font::systemFont(14));
  tipLB_->setTextAlignment(gfx::TextAlignment::Center);
  tipLB_->setNumberOfLines(0);
  tipLB_->setBackgroundColor(gfx::Color::clear());
  tipLB_->setText(kCoverTip);
  scroll_->addSubview(tipLB_);

  anonymousBtn_ = TabrinHorizontalButton::create(gfx::Rect(scroll_->bounds().width() - 100, tipLB_->frame().maxY(), 90, 30));
  anonymousBtn_->setTitle("匿名发送", ui::kControlStateNormal);
  anonymousBtn_->setTitleColor(gfx::Color::black(), ui::kControlStateNormal);
  if (auto* label = anonymousBtn_->titleLabel()) label->setFont(gfx::Font::systemFont(15));
  anonymousBtn_->setTextFirst(true);
  anonymousBtn_->setTextAreaWidth(65);
  anonymousBtn_->setImage(gfx::Image::named("activity_info_unselect"), ui::kControlStateNormal);
  anonymousBtn_->setImage(gfx::Image::named("activity_info_select"), ui::kControlStateSelected);
  // The button belongs to this controller's own view, so a strong reference in its action would
  // keep the controller alive for good.
  std::weak_ptr<WriteTopicController> weakSelf = self;
  anonymousBtn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto me = weakSelf.lock()) me->actionAnonymous();
  }, ui::kControlEventTouchUpInside);
  scroll_->addSubview(anonymousBtn_);

  thumbToolBar_ = PreviewThumbToolBar::create(gfx::Rect(0, anonymousBtn_->frame().maxY() + 5, width, kStripHeight));
  // The strip holds its place in the form from the start but stays invisible until
  // putThumToBarWithImg adds a file.
  thumbToolBar_->setAlpha(0);
  thumbToolBar_->setDelegate(std::weak_ptr<PreviewThumbToolBarDelegate>(self));
  scroll_->addSubview(thumbToolBar_);

  toolBar_ = SpaceMessageToolBarView::create(gfx::Rect(0, 0, width, kToolBarHeight));
  toolBar_->setDelegate(std::weak_ptr<SpaceMessageToolBarViewDelegate>(self));
  // Added to the content view and not to the scroll view, so the toolbar stays put while the form
  // scrolls. Its y of 0 only lasts until the layout call below.
  content->addSubview(toolBar_);

  // The layout without a keyboard has to come before the title takes the focus; done afterwards,
  // it could overwrite a layout already made for the keyboard.
  calculateAllViewPosition(0);
  titleView_->becomeFirstResponder();
}

void WriteTopicController::calculateAllViewPosition(double keyboardHeight) {
  // Stored ahead of the guard, so the height is remembered even if the call comes before
  // viewDidLoad has built the views.
  keyboardHeight_ = keyboardHeight;
  if (!toolBar_ || !scroll_) return;
  const double a = bottomLine(keyboardHeight);
  const gfx::Rect bar = toolBar_->frame();
  // With a bottom line of 400 the toolbar starts at 330 and the form is 330 high. A bottom line
  // under 70 would make the form's height negative, which the max below turns into 0.
  toolBar_->setFrame(gfx::Rect(bar.x(), a - kToolBarHeight, bar.width(), bar.height()));
  // The form ends at the tool bar's top: reaching 10 points into it put the strip's lower
  // edge, with its first thumbnail, under the bar's "文件" tab.
  const gfx::Rect frame = scroll_->frame();
  scroll_->setFrame(gfx::Rect(frame.x(), frame.y(), frame.width(), std::max(0.0, a - kToolBarHeight)));
  updateContentSize();
}

// Has to run after each change to the strip's visibility or the form's height. With the positions
// set in viewDidLoad the content is 230 high without the strip and 275 with it.
void WriteTopicController::updateContentSize() {
  if (!scroll_ || !anonymousBtn_) return;
  // The strip lies 5 points below the check: the form reaches down to the strip's own bottom.
  const double bottom = stripVisible() && thumbToolBar_ ? thumbToolBar_->frame().maxY() : anonymousBtn_->frame().maxY();
  scroll_->setContentSize(gfx::Size(scroll_->bounds().width(), bottom));
}

// ---- editing focus ----

bool WriteTopicController::textFieldShouldBeginEditing(ui::TextField& field) {
  // Remembered for aPhizMeaning, which must know which field was edited last; the reference is
  // weak, so it does not own the field.
  activeField_ = std::static_pointer_cast<ui::Responder>(field.shared_from_this());
  return true;
}

bool WriteTopicController::textViewShouldBeginEditing(ui::TextView& view) {
  activeField_ = std::static_pointer_cast<ui::Responder>(view.shared_from_this());
  if (scroll_ && textBox_) scroll_->scrollRectToVisible(textBox_->frame(), true);
  return true;
}

void WriteTopicController::showkeyBordByCode() {
  // The title holds the focus from the moment it takes it (the keyboard's notice comes before
  // its editing has begun).
  if (titleView_ && (titleView_->isEditing() || titleView_->isFirstResponder())) return;
  // Reached only when the title lacks the focus; otherwise bringing up the keyboard would pull the
  // user out of the title.
  if (spaceTextContentTextView_) spaceTextContentTextView_->becomeFirstResponder();
}

void WriteTopicController::removeKeyBordByCode() {
  if (titleView_) titleView_->resignFirstResponder();
  if (spaceTextContentTextView_) spaceTextContentTextView_->resignFirstResponder();
}

void WriteTopicController::showAlert(const std::string& message, const std::string& button) {
  ui::AlertView::create("", message, {}, button)->show();
}

void WriteTopicController::aPhizMeaning(PhizsViews&, const std::string& meaning) {
  auto active = activeField_.lock();
  // activeField_ is not cleared when editing ends, so an emoji is still refused for the title
  // after the keyboard has gone. With no field recorded yet, the emoji goes to the end of the
  // text.
  if (active && active == std::static_pointer_cast<ui::Responder>(titleView_)) {
    showAlert(kNoEmojiInTitle, "ok");
    return;
  }
  if (spaceTextContentTextView_) spaceTextContentTextView_->setText(spaceTextContentTextView_->text() + meaning);
}

// ---- attachments ----

void WriteTopicController::putThumToBarWithImg(std::shared_ptr<gfx::Image> image, std::shared_ptr<FileData> data) {
  if (!thumbToolBar_ || !data) return;
  // The image may be null, as passSyncFile passes none when a file has no thumbnail; null data
  // adds nothing.
  thumbToolBar_->addThumbItemWiththumbImg(std::move(image), base::Value(std::move(data)));
  // Made visible before the content size is worked out, since that size counts the strip only
  // while it is visible, and the delayed scroll needs the room.
  thumbToolBar_->setAlpha(1);
  if (toolBar_) toolBar_->resetView(false);
  updateContentSize();
  base::MainLoop::current().performAfterDelay(weak_from_this(), 0.1, [this] { scrollViewPerform(); });
}

void WriteTopicController::scrollViewPerform() {
  if (scroll_ && thumbToolBar_) scroll_->scrollRectToVisible(thumbToolBar_->frame(), true);
}

void WriteTopicController::cleanThumbListener() {
  if (toolBar_) toolBar_->resetView(false);
  updateContentSize();
}

void WriteTopicController::actionAnonymous() {
  isAnonymous_ = !isAnonymous_;
  if (anonymousBtn_) anonymousBtn_->setSelected(isAnonymous_);
}

// Null entries are skipped, and an empty list gives false.
bool WriteTopicController::haveImag(const std::vector<std::shared_ptr<FileData>>& files) {
  return std::any_of(files.begin(), files.end(), [](const auto& f) { return f && f->fileType == FileData::kImage; });
}

// ---- submitting ----

void WriteTopicController::publishSpace() {
  TLOG_TRACE("publishSpace");
  const auto files = attachedFiles();
  const std::string title = titleView_ ? titleView_->text() : std::string();
  const std::string text = spaceTextContentTextView_ ? spaceTextContentTextView_->text() : std::string();
  // Only the first failing check is reported: with both title and text empty, the user sees just
  // kNoTitle.
  const char* refusal = nullptr;
  if (StringExtends::isEmpty(title)) {
    refusal = kNoTitle;
  } else if (StringExtends::isEmpty(text)) {
    refusal = kNoText;
  } else if (!haveImag(files)) {
    refusal = kNoPicture;
  }
  if (refusal) {
    showAlert(refusal, "OK");
    return;
  }
  // Nothing is sent yet; the post is built in passSyncFile once the cover arrives.
  takeCover();
}

void WriteTopicController::takeCover() {
  auto self = std::static_pointer_cast<WriteTopicController>(shared_from_this());
  auto sheet = ui::ActionSheet::create(kCoverSheetTitle, std::weak_ptr<ui::ActionSheetDelegate>(self), "cancel", "",
                                       {kLandscape, kPortrait});
  sheet->showInView(view().get());
}

void WriteTopicController::clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) {
  if (buttonIndex == actionSheet.cancelButtonIndex()) return;
  const std::string choice = actionSheet.buttonTitleAtIndex(buttonIndex);
  float ratio = 0;
  // The choice is matched by the button's title, not its index, so the sheet in takeCover must use
  // these same constants.
  if (choice == kLandscape) ratio = kLandscapeRatio;
  else if (choice == kPortrait) ratio = kPortraitRatio;
  else return;
  std::shared_ptr<FileData> source;
  for (const auto& file : attachedFiles()) {
    if (file->fileType == FileData::kImage) {
      source = file;
      break;
    }
  }
  // Cleared before the early returns below, so that a cover attempt which stops there leaves later
  // files as plain attachments.
  isTakeCover_ = false;
  if (!source) return;
  // The cover is cut from a picture on the phone; a picture kept only in the cloud store is not.
  if (!source->fileId.empty() || !base::FileUtil::exists(source->fileUrl)) {
    ResourceHandler::showToast(kCoverNotOnPhone);
    return;
  }
  auto picker = DLCImagePickerController::create("existImg", source->fileUrl);
  if (!picker) return;
  picker->setWhRatio(ratio);
  picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(
      std::static_pointer_cast<WriteTopicController>(shared_from_this())));
  // Set only if the picker really opened. Were it set regardless, the next picture the user
  // attached would be taken for the cover and would publish the topic.
  isTakeCover_ = picker->showFromController(*this);
}

void WriteTopicController::passSyncFile(const std::string& path, std::int32_t type, float duration) {
  auto data = FileData::create(type, path, duration);
  if (!isTakeCover_) {
    // The thumbnail is looked for beside the file: for "a.jpg" it is "a.jpg_thumbnail".
    const std::string thumbnail = path + "_thumbnail";
    auto image = base::FileUtil::exists(thumbnail) ? gfx::Image::fromFile(thumbnail) : nullptr;
    putThumToBarWithImg(std::move(image), std::move(data));
    return;
  }
  // Cleared before the post is built, so the next file counts as an attachment even if no post
  // comes out.
  isTakeCover_ = false;
  coverFile_ = data;
  const std::string title = titleView_ ? titleView_->text() : std::string();
  const std::string text = spaceTextContentTextView_ ? spaceTextContentTextView_->text() : std::string();
  // Title, text and files are read afresh here, so the post carries what the form holds now, not
  // what publishSpace checked.
  auto topic = generatePersonalSpaceWithContentMessage(text, title, attachedFiles(), coverFile_);
  if (!topic) return;
  topic->messageType = kTopicMessage;
  // The handler's argument is positional: the post first, then the anonymous flag.
  sendMessage(kTaskMsgPublishTopic, base::Value::array({base::Value(topic), base::Value(isAnonymous_)}));
  view()->endEditing(true);
  // Leaving waits for the next turn of the loop, so the call that delivered the cover can finish
  // first.
  base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { pop(); });
}

// Giving up the cover keeps the form and strip as they are, so the user can submit again; a flag
// left set would turn the next attachment into a cover.
void WriteTopicController::cancelPicker() { isTakeCover_ = false; }

void WriteTopicController::pickerDidFail(int) { isTakeCover_ = false; }

void WriteTopicController::pop() { popView(); }
