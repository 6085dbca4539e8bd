/*
 * Runs a table form whose working values live outside the cells: the name and description in a
 * label and a text view kept for the life of the screen, the cover path in avararURL_. The picker
 * and the field screens report back through delegate calls that update those values, and the
 * finish button reads them into a fresh record and sends it. Whether channel_ is null decides the
 * title, the message sent and which answer is accepted. The user's channel object is written only
 * after a successful answer, so a failed edit leaves it as it was. requestPending_ and finished_
 * together guard sending, answering and closing.
 */
#include "UI/Theater/Controllers/CreateMyChannelController.h"

#include <algorithm>

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/StringExtends.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/RoundRectCell/TabrinRoundRectCell.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/GPUImage/DLCImagePickerController.h"

BASE_REGISTER_CLASS(CreateMyChannelController, TabrinContainerController)

namespace {

constexpr const char* kChannelEditorCell = "CreateMyChannelCell";
// Indexed as [section][row]. The second section has a single row, so its last entry just fills the
// array.
constexpr const char* kChannelEditorRowTitles[2][2] = {{"频道头像", "频道名称"}, {"频道描述", ""}};
// Floor for the height of the description area, so an empty or one-line description still leaves a
// row that can be tapped.
constexpr double kChannelEditorMinDeclarationHeight = 34;

}  // namespace

CreateMyChannelController::CreateMyChannelController() = default;
CreateMyChannelController::~CreateMyChannelController() = default;

// Call this before the screen is set up, because the title and the starting values are read from
// channel_ then. The object is shared with the caller, who therefore sees the new name,
// description and cover once an update succeeds.
void CreateMyChannelController::initWithMyChannelData(std::shared_ptr<DMChannel> channel) {
  channel_ = std::move(channel);
}

void CreateMyChannelController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(channel_ ? "编辑频道" : "创建频道");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

// The order matters: the table comes first because the footer takes its width from it, and the
// content views are built before the table joins the screen, since its cells insert them.
void CreateMyChannelController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // Starting from the stored cover lets an edit pass the missing-cover check without a new
  // picture. coverPicked_ stays false, which later tells this path from a freshly picked one.
  avararURL_ = channel_ ? channel_->cover : std::string();
  auto me = std::static_pointer_cast<CreateMyChannelController>(shared_from_this());
  channelInfoTable_ = ui::TableView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  channelInfoTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  channelInfoTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  channelInfoTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  auto background = ui::View::create();
  background->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  channelInfoTable_->setBackgroundView(background);
  channelInfoTable_->setTableFooterView(createFootView());
  initContentView();
  contentView()->addSubview(channelInfoTable_);
}

std::shared_ptr<ui::View> CreateMyChannelController::createFootView() {
  // Needs channelInfoTable_ to exist. With a table 320 wide the button is 320 - 40 = 280 wide,
  // leaving 20 on each side.
  const double w = channelInfoTable_->bounds().width();
  auto foot = ui::View::create(gfx::Rect(0, 0, w, 80));
  foot->setBackgroundColor(gfx::Color::clear());
  createBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(20, 20, w - 40, 35));
  createBtn_->setTitle("完成", ui::kControlStateNormal);
  createBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  createBtn_->titleLabel()->setFont(gfx::Font::fontWithName("Arial", 16));
  createBtn_->setBackgroundImage(gfx::Image::named("find_friend_search"), ui::kControlStateNormal);
  createBtn_->setBackgroundImage(gfx::Image::named("find_friend_search_focus"), ui::kControlStateHighlighted);
  createBtn_->setExclusiveTouch(true);
  // The controller owns the button and the button keeps the handler, so a strong pointer captured
  // here would form a cycle and keep both alive.
  std::weak_ptr<CreateMyChannelController> weak = std::static_pointer_cast<CreateMyChannelController>(shared_from_this());
  createBtn_->addTarget(
      weak,
      [weak](ui::Control&) {
        if (auto me = weak.lock()) me->actionToDoneCreate();
      },
      ui::kControlEventTouchUpInside);
  foot->addSubview(createBtn_);
  return foot;
}

// Builds each of the three value views once and fills it from channel_, or leaves it blank when
// creating. The null checks make a second call harmless: it would not overwrite what the user has
// already entered.
void CreateMyChannelController::initContentView() {
  if (!channelAvatar_) {
    channelAvatar_ = ui::ImageView::create(gfx::Rect(230, 7.5, 35, 35));
    channelAvatar_->setBackgroundColor(gfx::Color::white());
    channelAvatar_->layer().setCornerRadius(2);
    channelAvatar_->setClipsToBounds(true);
    channelAvatar_->setContentMode(ui::ContentMode::ScaleAspectFill);
    if (channel_ && !channel_->cover.empty()) {
      ButtonImageLoader::setImageWithURL(*channelAvatar_, CampusSingleton::convertNeedPath(channel_->cover),
                                         gfx::Image::named("default_image"));
    }
  }
  if (!channelName_) {
    channelName_ = ui::Label::create(gfx::Rect(130, 9, 130, 30));
    channelName_->setTextAlignment(gfx::TextAlignment::Right);
    channelName_->setFont(gfx::Font::boldSystemFont(15));
    channelName_->setTextColor(gfx::Color::darkGray());
    channelName_->setBackgroundColor(gfx::Color::clear());
    channelName_->setText(channel_ ? channel_->channel_name : std::string());
  }
  if (!channelDeclaration_) {
    channelDeclaration_ = ui::TextView::create(gfx::Rect(0, 0, kDeclarationWidth, kChannelEditorMinDeclarationHeight));
    channelDeclaration_->setTextAlignment(gfx::TextAlignment::Left);
    channelDeclaration_->setFont(gfx::Font::systemFont(14));
    channelDeclaration_->setTextColor(gfx::Color::fromRGB255(103, 103, 103));
    channelDeclaration_->setBackgroundColor(gfx::Color::clear());
    // The text view only displays here. With editing, scrolling and touches off, a tap on the text
    // counts as a tap on the row, which opens the field screen.
    channelDeclaration_->setEditable(false);
    channelDeclaration_->setScrollEnabled(false);
    channelDeclaration_->setUserInteractionEnabled(false);
    // Must come after channelDeclaration_ is assigned, because updateDeclaration uses it without a
    // null check.
    updateDeclaration(channel_ ? channel_->channel_description : std::string());
  }
}

// Sets the text, measures it at the fixed width and stores the result as the view's frame, from
// which heightForRowAtIndexPath derives the row height. The whole table is reloaded because a new
// text can change that height. The origin is reset to zero here and put right when the cell is
// next built.
void CreateMyChannelController::updateDeclaration(const std::string& text) {
  channelDeclaration_->setText(text);
  const gfx::Size fitted = channelDeclaration_->sizeThatFits(gfx::Size(kDeclarationWidth, 1000));
  channelDeclaration_->setFrame(gfx::Rect(0, 0, kDeclarationWidth, std::min(fitted.height, 1000.0)));
  if (channelInfoTable_) channelInfoTable_->reloadData();
}

// ---- table -----------------------------------------------------------------------------------

std::size_t CreateMyChannelController::numberOfSectionsInTableView(ui::TableView&) { return 2; }

std::size_t CreateMyChannelController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  return section == 0 ? 2 : 1;
}

// The name and cover rows are fixed at 50; the description row grows with its text. The 42 is the
// space above the text, matching the y offset used in cellForRowAtIndexPath, so change both
// together. A text 60 high gives 42 + 60 = 102, and one 20 high gives 42 + 34 = 76.
double CreateMyChannelController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) return 50;
  if (indexPath.section == 1 && indexPath.row == 0) {
    return 42 + std::max(channelDeclaration_ ? channelDeclaration_->frame().height() : 0.0, kChannelEditorMinDeclarationHeight);
  }
  return 10;
}

double CreateMyChannelController::heightForFooterInSection(ui::TableView&, std::size_t) { return 6; }

std::shared_ptr<ui::View> CreateMyChannelController::viewForFooterInSection(ui::TableView& tableView, std::size_t) {
  auto footer = ui::View::create(gfx::Rect(0, 0, tableView.bounds().width(), 6));
  footer->setBackgroundColor(gfx::Color::clear());
  return footer;
}

std::shared_ptr<ui::TableViewCell> CreateMyChannelController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                   const ui::IndexPath& indexPath) {
  // The cast yields null both when no cell can be reused and when the reused one is of another
  // class; either way a new cell is made.
  auto cell = std::dynamic_pointer_cast<TabrinRoundRectCell>(tableView.dequeueReusableCellWithIdentifier(kChannelEditorCell));
  if (!cell) {
    cell = base::make<TabrinRoundRectCell>(ui::TableViewCellStyle::Default, kChannelEditorCell);
    auto selected = ui::ImageView::create();
    selected->setImage(gfx::Image::named("setting_cell_bg"));
    cell->setSelectedBackgroundView(selected);
  }
  cell->configureWithTableView(tableView, indexPath);
  ui::View& content = cell->contentView();
  // A reused cell still holds the arrow, title and value view of the row it showed before. Without
  // this they would pile up under the new ones.
  ViewAdditions::removeSubviews(content);
  // Clamping keeps both indices inside the 2 by 2 title array: section 3 would read as 1.
  const std::size_t s = std::min<std::size_t>(indexPath.section, 1);
  const std::size_t r = std::min<std::size_t>(indexPath.row, 1);

  auto arrow = ui::ImageView::create(gfx::Rect(12, 15, 12.6, 18));
  arrow->setImage(gfx::Image::named("setting_arrow_image"));
  content.addSubview(arrow);
  auto title = ui::Label::create(gfx::Rect(35, 9, 120, 30));
  title->setFont(gfx::Font::boldSystemFont(16));
  title->setTextColor(gfx::Color::fromRGB255(94, 94, 94, 0.9));
  title->setTextAlignment(gfx::TextAlignment::Left);
  title->setBackgroundColor(gfx::Color::clear());
  title->setText(kChannelEditorRowTitles[s][r]);
  content.addSubview(title);

  if (s == 0 && r == 0) {
    content.addSubview(channelAvatar_);
  } else if (s == 0) {
    content.addSubview(channelName_);
  } else {
    auto separator = ui::ImageView::create(gfx::Rect(12, 41, tableView.bounds().width() - 40, 2));
    separator->setImage(gfx::Image::named("find_frend_lineSep"));
    content.addSubview(separator);
    // Keeps the size measured by updateDeclaration and moves only the origin, placing the text
    // just below the separator, which starts at 41.
    const gfx::Rect text = channelDeclaration_->frame();
    channelDeclaration_->setFrame(gfx::Rect(28, 42, text.width(), text.height()));
    content.addSubview(channelDeclaration_);
  }
  return cell;
}

// The cover row opens a sheet offering camera or album; the name and description rows open a field
// screen holding the current text.
void CreateMyChannelController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section == 0 && indexPath.row == 0) {
    auto me = std::static_pointer_cast<CreateMyChannelController>(shared_from_this());
    coverSheet_ = ui::ActionSheet::create("", std::weak_ptr<ui::ActionSheetDelegate>(me), "取消", "",
                                          {"拍照", "从相册获取"});
    coverSheet_->showInView(view().get());
  } else if (indexPath.section == 0) {
    pushFieldInput(channelName_->text(), "频道名称", kNameLimit, kNameTag);
  } else if (indexPath.section == 1 && indexPath.row == 0) {
    pushFieldInput(channelDeclaration_->text(), "频道描述", kDescriptionLimit, kDescriptionTag);
  }
}

// One screen class serves both fields, so the tag is what lets the delegate methods below tell a
// name from a description when the screen reports back.
void CreateMyChannelController::pushFieldInput(const std::string& value, const char* title, int limit, int tag) {
  auto field = base::make<FieldInputController>();
  field->setFieldValue(value);
  field->setTitle(title);
  field->setMaxLength(static_cast<std::uint32_t>(limit));
  field->setTag(tag);
  field->setDelegate(std::weak_ptr<FieldInputDelegate>(std::static_pointer_cast<CreateMyChannelController>(shared_from_this())));
  pushViewController(field, true);
}

// ---- cover, name, description ----------------------------------------------------------------

void CreateMyChannelController::clickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) {
  if (buttonIndex < 0 || buttonIndex == sheet.cancelButtonIndex()) return;
  // The source is chosen by the button's text, not its index. The camera label must stay identical
  // to the one given to the sheet in didSelectRowAtIndexPath, as any other text selects the album.
  const std::string choice = sheet.buttonTitleAtIndex(buttonIndex);
  auto picker = DLCImagePickerController::create(choice == "拍照" ? "image" : "localPic");
  picker->setWhRatio(1.0);
  picker->setTargetImgSize(CampusSingleton::getAvatarSize());
  picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(std::static_pointer_cast<CreateMyChannelController>(shared_from_this())));
  picker->showFromController(*this);
}

// An empty path changes nothing, so the earlier cover stays. Otherwise the path is kept for
// sending, coverPicked_ marks it as new, and the picture is shown at once from the local file. The
// file type and duration are not used.
void CreateMyChannelController::passSyncFile(const std::string& path, int, float) {
  if (path.empty()) return;
  avararURL_ = path;
  coverPicked_ = true;
  // A change made while a request is under way must not enable the button early, hence the test
  // instead of a plain true.
  if (createBtn_) createBtn_->setEnabled(!requestPending_);
  if (channelAvatar_) channelAvatar_->setImage(gfx::Image::fromFile(path));
  if (channelInfoTable_) channelInfoTable_->reloadRowsAtIndexPaths({ui::IndexPath(0, 0)}, ui::TableViewRowAnimation::Automatic);
}

// Only the name is checked; a description may be left empty.
bool CreateMyChannelController::fieldInputShouldEndInputting(FieldInputController& screen) {
  if (screen.tag() == kNameTag && StringExtends::isEmpty(screen.fieldValue())) {
    refuse(kBlankName);
    return false;
  }
  return true;
}

// Writes the text to the visible view alone; channel_ is not touched until the server accepts the
// change. The name's row has a fixed height, so reloading that one row is enough, while a
// description goes through updateDeclaration to be measured again.
void CreateMyChannelController::fieldInputDidEndInputting(FieldInputController& screen) {
  if (screen.tag() == kNameTag) {
    channelName_->setText(screen.fieldValue());
    if (channelInfoTable_) channelInfoTable_->reloadRowsAtIndexPaths({ui::IndexPath(0, 1)}, ui::TableViewRowAnimation::Automatic);
  } else if (screen.tag() == kDescriptionTag) {
    updateDeclaration(screen.fieldValue());
  }
  if (createBtn_) createBtn_->setEnabled(!requestPending_);
}

void CreateMyChannelController::refuse(const std::string& message) {
  ui::AlertView::create(kAlertTitle, message, {}, kAlertButton)->show();
}

// ---- done ------------------------------------------------------------------------------------

void CreateMyChannelController::actionToDoneCreate() {
  // The refusals below return before requestPending_ is set, so the user can correct the form and
  // press again.
  if (requestPending_ || finished_) return;
  if (avararURL_.empty()) {
    refuse(kNoCover);
    return;
  }
  const std::string name = channelName_ ? channelName_->text() : std::string();
  if (StringExtends::isEmpty(name)) {
    refuse(kNoName);
    return;
  }
  // A separate record is filled so that channel_ keeps its old values if the request fails.
  auto record = base::make<DMChannel>();
  record->channel_name = name;
  record->channel_description = channelDeclaration_ ? channelDeclaration_->text() : std::string();
  // Only a picture picked here travels (as the request's file part); an edit that kept its
  // cover names none, and the channel keeps the one it has.
  if (!channel_ || coverPicked_) record->cover = avararURL_;
  // Set before sending, since takeAnswer drops any answer that arrives while this is false.
  // modifiedChannel_ is likewise stored before its message goes out.
  requestPending_ = true;
  if (createBtn_) createBtn_->setEnabled(false);
  if (channel_) {
    // The id is copied from the channel being edited; a new channel is sent without one being set
    // here.
    record->channel_id = channel_->channel_id;
    modifiedChannel_ = record;
    sendMessage(kTaskMsgUpdateChannel, base::Value(record));
  } else {
    sendMessage(kTaskMsgCreateChannel, base::Value(record));
  }
}

// Passes on just the result code of the two channel messages; the answer's payload is not read.
// False is returned for every message, including these two.
bool CreateMyChannelController::handleMessage(int type, int result, base::Value) {
  if (type == kTaskMsgCreateChannel || type == kTaskMsgUpdateChannel) takeAnswer(type, result);
  return false;
}

void CreateMyChannelController::takeAnswer(int type, int result) {
  // Only the answer to the request under way counts, and only once.
  if (!requestPending_ || finished_) return;
  const bool creating = !channel_;
  // Drops an answer of the other kind. While editing, creating is false, so a create answer gives
  // true != false and is ignored, and requestPending_ stays set for the update's own answer.
  if ((type == kTaskMsgCreateChannel) != creating) return;
  // Cleared for success and failure alike. After a failure this permits a retry; after a success
  // finished_ takes over and blocks presses during the delay before closing.
  requestPending_ = false;
  if (result != 0) {
    TabrinToast::show(creating ? kCreateFailed : kUpdateFailed, true);
    if (createBtn_) createBtn_->setEnabled(true);
    return;
  }
  finished_ = true;
  TabrinToast::show(creating ? kCreated : kUpdated, true);
  // Brings the shared channel object up to date with what was sent. An empty cover in the record
  // means no new picture was chosen, so the existing cover must not be overwritten with it.
  if (!creating && modifiedChannel_) {
    channel_->channel_name = modifiedChannel_->channel_name;
    channel_->channel_description = modifiedChannel_->channel_description;
    if (!modifiedChannel_->cover.empty()) channel_->cover = modifiedChannel_->cover;
  }
  // The lambda captures a bare this, so it depends on the weak handle passed beside it to cover
  // the screen going away during the delay.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kCloseDelay, [this] { popSelfController(); });
}

// Pops only when this screen is on top. If the user has already gone back, or has opened a field
// screen during the delay, popping would remove the wrong screen, so nothing happens.
void CreateMyChannelController::popSelfController() {
  auto nav = navigationController();
  if (nav && nav->topViewController() == shared_from_this()) nav->popViewControllerAnimated(true);
}
