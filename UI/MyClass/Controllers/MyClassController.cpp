/*
 * Draws the page from three sources: the profile entry picked at init, the stored post, and a
 * group search on the server. viewDidLoad starts the search and builds the views; viewDidAppear
 * builds the footer. classGroupId_ is the hinge: it stays empty until handleMessage finds a group,
 * and the buttons, the store lookup, the post request and both onward screens depend on it. New
 * posts reach the table through getDataFromDB, which replaces the one post held. For the second
 * row heightForRowAtIndexPath must run before cellForRowAtIndexPath, since cellHeight_ passes from
 * one to the other.
 */
#include "UI/MyClass/Controllers/MyClassController.h"

#include <cmath>

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/CampusSpace/View/CampusSpaceCell.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/MyClass/Controllers/ClassGroupController.h"
#include "UI/MyClass/Controllers/MembersListController.h"
#include "UI/MyClass/Views/LatestClassSpaceCell.h"

BASE_REGISTER_CLASS(MyClassController, BaseViewController)

namespace {

// Names the delayed close check in the main loop; scheduling and cancelling must use the same key,
// or a page that has gone off screen keeps its check pending.
constexpr const char* kCheckPopOutKey = "checkPopOut";
// The two plain cells need separate identifiers: the bar's cell is emptied on each use, while the
// empty-state cell keeps the panel it was built with.
constexpr const char* kNaviCell = "MyClassNaviCell";
constexpr const char* kEmptyCell = "MyClassEmptyCell";
// The status band lies over the page's top: the back button rests below it, and the header's
// right column drops as far as the class icon under it leaves room.
constexpr double kBackTop = BaseViewController::kStatusBarHeight;
constexpr double kHeadColumnDrop = 12;

// A content panel over the cell's content view, inset by 5 points, with both connectors.
std::shared_ptr<TabrinContentView> panelFor(ui::View& content) {
  // The frame is taken from the content view's present bounds, so the caller sizes the content
  // view first. After that the flexible width and height keep the 5-point inset when the cell is
  // resized.
  auto panel = TabrinContentView::create(content.bounds().insetBy(5, 5));
  panel->setShowUpLink(true);
  panel->setShowDownLink(true);
  panel->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  panel->setBackgroundColor(gfx::Color::clear());
  return panel;
}

// Right-aligned for the profile column; the caption, which reads from the left, changes the
// alignment after the call.
std::shared_ptr<ui::Label> headLabel(const gfx::Rect& frame, const std::string& text, const gfx::Color& color,
                                     const gfx::Font& font) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setTextAlignment(gfx::TextAlignment::Right);
  label->setTextColor(color);
  label->setFont(font);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

MyClassController::MyClassController() = default;
MyClassController::~MyClassController() = default;

// Takes the last entry of "sdatas" as the class to show. A missing, empty or non-array list gives
// an empty value, for which labelsOf returns no labels. The entry is read once here, so a profile
// that changes later does not reach an open page.
void MyClassController::didInit() {
  BaseViewController::didInit();
  classNewsArr_.clear();
  const base::Value entries = CampusSingleton::sharedInstance()->basicInfoDic()["sdatas"];
  classInfoDic_ = entries.isArray() && entries.count() > 0 ? entries[entries.count() - 1] : base::Value();
  labelArray_ = labelsOf(classInfoDic_);
  tempHeight_ = 0;
  cellHeight_ = 0;
}

// The break makes the order of the keys matter: an entry with "school_name" and "year" but no
// "depart_name" yields the school alone, because the loop ends before it gets to the year.
std::vector<std::string> MyClassController::labelsOf(const base::Value& classInfo) {
  std::vector<std::string> labels;
  if (!classInfo.isDictionary()) return labels;
  for (const char* key : {"school_name", "depart_name", "year"}) {
    const base::Value v = classInfo[key];
    if (!v.isPresent()) break;
    labels.push_back(v.stringValue());
  }
  return labels;
}

// The walk cannot be stopped early, so once an id is found the guard skips the remaining groups. A
// matching group with an empty id leaves the result empty, and the search goes on to the next one.
std::string MyClassController::classGroupIn(const base::Value& reply) {
  std::string found;
  reply["groups"]["groups"].forEachItem([&](const base::Value& group) {
    if (!found.empty() || group["type"].stringValue() != kClassGroupType) return;
    // Servers send the flag as a boolean or as its text.
    const base::Value disabled = group["disabled"];
    // Counts as enabled just for a boolean false or the exact text "false"; any other value, such
    // as the number 0 or the text "False", leaves the group out.
    const bool enabled = disabled.isBool() ? !disabled.boolValue() : disabled.stringValue() == "false";
    if (enabled) found = group["id"].stringValue();
  });
  return found;
}

// ---- screen ----

void MyClassController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto self = std::static_pointer_cast<MyClassController>(shared_from_this());
  ui::View& page = *view();
  page.setBackgroundColor(gfx::Color::patternImage(gfx::Image::named("main_page_bg_view")));
  // Starts the search that ends in handleMessage. The reply may find the page at any stage, which
  // is why refreshEnabled and getDataFromDB test the views they touch.
  requestNormalGroup();
  page.setClipsToBounds(true);
  imageView_ = ui::ImageView::create(gfx::Image::named("my_class_head_bgVeiw"));
  // 500 points wide from -90, the picture spans -90 to 410 and so is centred at 160, the middle of
  // a 320-point page. Its top lies above the page, which leaves spare picture to show when the
  // table is pulled down.
  imageView_->setFrame(gfx::Rect(-90, kImageY, 500, 375));
  imageView_->setBackgroundColor(gfx::Color::clear());
  imageView_->setUserInteractionEnabled(true);
  page.addSubview(imageView_);

  // The button and the tips picture are made before the table, because cellForRowAtIndexPath uses
  // both without a null test. Neither is added to the page here; the cell for the second row takes
  // them in.
  joinDiscussion_ = makeButton(gfx::Rect(92, 110, 130, 40), &MyClassController::joinToDiscussion);
  joinDiscussion_->setTitle("参与讨论", ui::kControlStateNormal);
  joinDiscussion_->titleLabel()->setFont(gfx::Font::boldSystemFont(16));
  joinDiscussion_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  joinDiscussion_->setBackgroundImage(gfx::Image::named("common_btn_cyan"), ui::kControlStateNormal);
  tipsImage_ = ui::ImageView::create(gfx::Image::named("my_class_the_tips"));
  tipsImage_->setFrame(gfx::Rect(60, 25, 200, 51));

  // Read before the table exists, so the post is already in place for the table's first layout and
  // no reload is needed.
  getDataFromDB();
  createHeadView();

  myClassTable_ = ui::TableView::create(page.bounds(), ui::TableViewStyle::Plain);
  myClassTable_->setBackgroundColor(gfx::Color::clear());
  ViewAdditions::setBgViewColor(*myClassTable_, gfx::Color::clear());
  myClassTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myClassTable_->setClipsToBounds(false);
  myClassTable_->setShowsVerticalScrollIndicator(false);
  myClassTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  myClassTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // An empty, clear header: it holds the rows 170 points down so that the picture behind the table
  // shows through. The words over the picture are in headDataView_, which is not part of the table
  // and is moved by scrollViewDidScroll.
  auto header = ui::View::create(gfx::Rect(0, 0, page.bounds().width(), kHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  myClassTable_->setTableHeaderView(header);
  // The order of adding is the drawing order: picture, then table, then the header's words, then
  // the back button on top, where the rows cannot cover it.
  page.addSubview(myClassTable_);
  page.addSubview(headDataView_);

  // Below the status band, which would hide its upper half.
  backTomainBtn_ = makeButton(gfx::Rect(15, kBackTop, 34, 42), nullptr);
  backTomainBtn_->setBackgroundImage(gfx::Image::named("my_class_back_to_main"), ui::kControlStateNormal);
  backTomainBtn_->setBackgroundImage(gfx::Image::named("my_class_back_to_main_focus"), ui::kControlStateHighlighted);
  // The handler keeps a weak reference, since the page owns the button and a strong one would form
  // a cycle that keeps both alive.
  std::weak_ptr<MyClassController> weakSelf = self;
  backTomainBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        auto me = weakSelf.lock();
        if (auto nav = me ? me->navigationController() : nullptr) nav->popViewControllerAnimated(true);
      },
      ui::kControlEventTouchUpInside);
  page.addSubview(backTomainBtn_);
  page.bringSubviewToFront(backTomainBtn_.get());
  // Puts the discussion button into its starting state: disabled while no group id is known.
  refreshEnabled();
}

// A null action gives a button without a target, as the footer's labels use it; the back button is
// made that way too and gets its own handler. With an action the controller must already be owned
// by a shared_ptr, so this cannot be called from the constructor. A tap after the page is gone
// does nothing.
std::shared_ptr<ui::Button> MyClassController::makeButton(const gfx::Rect& frame, void (MyClassController::*action)()) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setBackgroundColor(gfx::Color::clear());
  if (action) {
    std::weak_ptr<MyClassController> weakSelf = std::static_pointer_cast<MyClassController>(shared_from_this());
    button->addTarget(
        weakSelf,
        [weakSelf, action](ui::Control&) {
          if (auto me = weakSelf.lock()) ((*me).*action)();
        },
        ui::kControlEventTouchUpInside);
  }
  return button;
}

// Reads classInfoDic_ once, so didInit must have run. Missing values leave their labels blank
// rather than moving the others up. On a 320-point page the first two labels run from 160 to 300,
// that is, they end 20 points before the right edge.
void MyClassController::createHeadView() {
  const double w = view()->bounds().width();
  headDataView_ = ui::View::create(gfx::Rect(0, 0, w, 160));
  headDataView_->setBackgroundColor(gfx::Color::clear());
  headDataView_->setUserInteractionEnabled(true);
  const base::Value year = classInfoDic_["year"];
  const base::Value school = classInfoDic_["school_name"];
  const base::Value depart = classInfoDic_["depart_name"];
  // The column of year, school and faculty starts below the status band that lies over the
  // page's top (its first line was cut by the band), above the class icon.
  headDataView_->addSubview(headLabel(gfx::Rect(w / 2, 10 + kHeadColumnDrop, w / 2 - 20, 35),
                                      year.isPresent() ? year.stringValue() + "级" : std::string(),
                                      gfx::Color::fromRGB255(71, 113, 146), gfx::Font::systemFont(22)));
  headDataView_->addSubview(headLabel(gfx::Rect(w / 2, 40 + kHeadColumnDrop, w / 2 - 20, 25),
                                      school.isPresent() ? school.stringValue() : std::string(), gfx::Color::white(),
                                      gfx::Font::boldSystemFont(15)));
  // Starts 40 points further left than the lines above but ends at the same edge, to give a long
  // name more room: at 320 points, 120 + 180 = 300, the same as 160 + 140.
  headDataView_->addSubview(headLabel(gfx::Rect(w / 2 - 40, 65 + kHeadColumnDrop, w / 2 + 20, 25),
                                      depart.isPresent() ? depart.stringValue() : std::string(), gfx::Color::white(),
                                      gfx::Font::boldSystemFont(15)));
  auto icon = ui::ImageView::create(gfx::Image::named("my_class_head_type"));
  icon->setFrame(gfx::Rect(255, 100, 45, 45));
  headDataView_->addSubview(icon);
  // The class's own caption beside its icon (it once read 趣味测试, another screen's title).
  auto fixed = headLabel(gfx::Rect(30, 100, 140, 30), kHeadCaption, gfx::Color::darkGray(), gfx::Font::boldSystemFont(18));
  fixed->setTextAlignment(gfx::TextAlignment::Left);
  headDataView_->addSubview(fixed);
}

// Builds a new footer on each call and points membersButton_, labelButtons_ and tempHeight_ at it,
// so those members describe the latest footer. The view starts 80 points high and is stretched at
// the end, when the height of its contents is known; the panel follows through its autoresizing
// mask.
std::shared_ptr<ui::View> MyClassController::createTableFootView() {
  const double width = myClassTable_ ? myClassTable_->bounds().width() : view()->bounds().width();
  auto footer = ui::View::create(gfx::Rect(0, 0, width, 80));
  footer->setBackgroundColor(gfx::Color::clear());
  auto panel = TabrinContentView::create(footer->bounds().insetBy(5, 5));
  panel->setShowUpLink(true);
  panel->setLinkerHeight(32);
  panel->setBackgroundColor(gfx::Color::clear());
  panel->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  footer->addSubview(panel);

  auto title = ui::Label::create(gfx::Rect(20, 15, 100, 30));
  title->setText("班级标签");
  title->setTextAlignment(gfx::TextAlignment::Left);
  title->setTextColor(gfx::Color::darkGray());
  title->setFont(gfx::Font::systemFont(14));
  title->setBackgroundColor(gfx::Color::clear());
  footer->addSubview(title);
  auto line = ui::ImageView::create(gfx::Image::named("singleItemLineSeparate"));
  line->setFrame(gfx::Rect(85, 30, 210, 1));
  footer->addSubview(line);

  // Grounds deep enough for the white names written on them.
  static const gfx::Color kLabelColors[] = {gfx::Color::fromRGB255(65, 133, 32), gfx::Color::fromRGB255(211, 44, 160),
                                            gfx::Color::fromRGB255(29, 125, 180)};
  // Drops the buttons of the footer built before, which would otherwise pile up with each
  // appearance of the page.
  labelButtons_.clear();
  tempHeight_ = 0;
  for (std::size_t i = 0; i < labelArray_.size(); ++i) {
    // Two columns, at x 22 and 164, with rows 45 points apart from y 45. The third label (i = 2)
    // starts the second row at x 22, y 90. The right column ends at 164 + 134 = 298, where the
    // members button below ends too.
    auto button = makeButton(gfx::Rect(static_cast<double>(i % 2) * 142 + 22, static_cast<double>(i / 2) * 45 + 45, 134, 40),
                             nullptr);
    button->setTitle(labelArray_[i], ui::kControlStateNormal);
    button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::boldSystemFont(14));
    button->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
    button->titleLabel()->setNumberOfLines(0);
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    // labelsOf gives at most three labels, so no colour comes up twice in a footer.
    button->setBackgroundColor(kLabelColors[i % 3]);
    // Fixes the distance from the top, so the button neither moves nor stretches when the footer's
    // frame grows below.
    button->setAutoresizingMask(ui::kAutoresizingFlexibleBottomMargin);
    footer->addSubview(button);
    labelButtons_.push_back(button);
    // Ends up as the lower edge of the last label, from which the members button is placed.
    tempHeight_ = button->frame().maxY();
  }

  // With three labels the last one ends at 90 + 40 = 130, so this button runs from 150 to 200 and
  // the footer becomes 210 high.
  membersButton_ = makeButton(gfx::Rect(22, tempHeight_ + 20, 276, 50), &MyClassController::displayClassMembers);
  membersButton_->setTitle("班级成员列表", ui::kControlStateNormal);
  membersButton_->setTitleEdgeInsets(gfx::EdgeInsets(0, 35, 8, 90));
  membersButton_->titleLabel()->setFont(gfx::Font::boldSystemFont(16));
  membersButton_->setTitleColor(gfx::Color::darkGray(), ui::kControlStateNormal);
  membersButton_->setBackgroundImage(gfx::Image::named("my_class_member_list_btn"), ui::kControlStateNormal);
  membersButton_->setBackgroundImage(gfx::Image::named("my_class_member_list_btn_focus"), ui::kControlStateHighlighted);
  membersButton_->setAutoresizingMask(ui::kAutoresizingFlexibleBottomMargin);
  auto gays = ui::ImageView::create(gfx::Image::named("my_class_gays_list"));
  gays->setFrame(gfx::Rect(10, 7, 39, 30));
  membersButton_->addSubview(gays);
  footer->addSubview(membersButton_);

  // The height is set before the footer is returned, so the table receives it at its final size.
  gfx::Rect frame = footer->frame();
  frame.size.height = membersButton_->frame().maxY() + 10;
  footer->setFrame(frame);
  // The members button was just made and knows nothing of the search so far; without this call it
  // would be enabled before a group is found.
  refreshEnabled();
  return footer;
}

// Either button may still be missing: the discussion button comes with viewDidLoad, the members
// button with the first footer. Call it again whenever classGroupId_ changes or one of the buttons
// is made anew.
void MyClassController::refreshEnabled() {
  const bool known = !classGroupId_.empty();
  if (joinDiscussion_) joinDiscussion_->setEnabled(known);
  if (membersButton_) membersButton_->setEnabled(known);
}

// Runs again on each return from a pushed screen, so the stored post is read afresh. appeared_ is
// set before the check is scheduled, as checkPopOut refuses to act without it. This check also
// closes a page whose search failed before it was shown or while another screen covered it.
void MyClassController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  if (myClassTable_) myClassTable_->setTableFooterView(createTableFootView());
  getDataFromDB();
  appeared_ = true;
  scheduleCheckPopOut();
}

// Cancels the waiting check, but shouldPopOut_ stays set, so the next viewDidAppear takes the
// closing up again.
void MyClassController::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), kCheckPopOutKey);
}

// Called both on a failed search and on each appearance. A check that runs twice does no harm,
// because checkPopOut tests the page's state anew each time.
void MyClassController::scheduleCheckPopOut() {
  base::MainLoop::current().performAfterDelay(weak_from_this(), kPopOutDelay, [this] { checkPopOut(); },
                                              kCheckPopOutKey);
}

// ---- requests and results ----

void MyClassController::requestNormalGroup() {
  // Asks for the first page with "after"; handleMessage asks for the following ones with "before"
  // under the same message type, so both kinds of reply take the same path.
  sendMessage(kTaskMsgClassGroupList, base::Value(ApiURL::user("/enterprise/1/group?after=1&limit=30")));
}

// Needs classGroupId_, which fills the %@ in the path. The 2004 there is the value of
// kPostMessageType written out. handleMessage has no case for this reply; the page rereads the
// store when a saved or refreshed message arrives.
void MyClassController::requestMyClassData() {
  sendMessage(kTaskMsgClassGroupPosts,
              base::Value(ApiURL::user("/enterprise/1/group/%@/spacemessage/2004?after=1&limit=20", {classGroupId_})));
}

// Returns false for all messages, including those it acts on. The two post messages lead to a
// reread whatever their result.
bool MyClassController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgSaveClassGroupPosts:
    case kTaskMsgGroupPostsRefreshed:
      getDataFromDB();
      break;
    case kTaskMsgClassGroupList: {
      // Drops failed replies and those that come after the search has ended either way. A failed
      // reply therefore brings no toast and no closing: the page stays open with its buttons
      // disabled.
      if (result != 0 || !classGroupId_.empty() || shouldPopOut_) break;
      const std::string found = classGroupIn(arg);
      if (!found.empty()) {
        // The id is stored first, because the three calls after it all read it: the buttons'
        // state, the store lookup and the request path.
        classGroupId_ = found;
        refreshEnabled();
        getDataFromDB();
        requestMyClassData();
        break;
      }
      // The next page goes on after the cursor; a page without one, or without groups, is the
      // end, and so is a cursor already followed (a server repeating it would be asked for
      // ever).
      const std::string before = arg["groups"]["before"].stringValue();
      // The insert stands last so that a cursor is recorded just when it is about to be followed.
      // If "57" comes back twice, the first insert succeeds and asks for the next page, the second
      // fails and the search ends as not found.
      if (!before.empty() && arg["groups"]["groups"].count() > 0 && followedCursors_.insert(before).second) {
        sendMessage(kTaskMsgClassGroupList,
                    base::Value(ApiURL::user("/enterprise/1/group?before=%@&limit=30", {before})));
      } else {
        reportNotFound();
      }
      break;
    }
    default:
      break;
  }
  return false;
}

// Reads synchronously, so the result is there when the call returns. While the group is unknown
// the lookup uses "0". Without a stored row the post already shown stays; otherwise it is
// replaced, which keeps classNewsArr_ at one item or none.
void MyClassController::getDataFromDB() {
  const base::Value row = sendMessageSync(kTaskMsgReadLatestGroupPost, base::Value(classGroupId_.empty() ? "0" : classGroupId_));
  if (!row.isDictionary()) return;
  classNewsArr_.clear();
  auto post = base::make<DMGroupSpace>();
  post->convertFromGroupDBDic(row);
  classNewsArr_.push_back(std::move(post));
  if (myClassTable_) myClassTable_->reloadData();
}

// If the page has not appeared yet, the check scheduled here finds appeared_ false and does
// nothing; viewDidAppear then schedules another, so the closing is not lost.
void MyClassController::reportNotFound() {
  ResourceHandler::showToast(kNotFoundToast, true);
  shouldPopOut_ = true;
  scheduleCheckPopOut();
}

// The state is tested when the delay is over, not when the check was scheduled, since the user may
// have left the page or opened another screen in between.
void MyClassController::checkPopOut() {
  if (!shouldPopOut_ || !appeared_) return;
  auto nav = navigationController();
  // Only the page on top closes itself: a screen pushed over it stays where the user is.
  if (!nav || nav->topViewController().get() != this) return;
  nav->popViewControllerAnimated(true);
}

// Tests the id itself because a tap on the post's row comes here as well, past the button's
// disabled state. The hall receives the posts held here, an array of one item or none, together
// with the group id.
void MyClassController::joinToDiscussion() {
  if (classGroupId_.empty()) return;
  auto hall = base::make<ClassGroupController>();
  base::Value posts = base::Value::array();
  for (const auto& post : classNewsArr_) posts.append(base::Value(post));
  hall->initWithClassData(posts, classGroupId_);
  if (auto nav = navigationController()) nav->pushViewController(hall, true);
}

// The group is handed over before the push, so the list knows its group by the time it is shown.
void MyClassController::displayClassMembers() {
  if (classGroupId_.empty()) return;
  auto members = base::make<MembersListController>();
  members->initWithGroup(classGroupId_);
  if (auto nav = navigationController()) nav->pushViewController(members, true);
}

// ---- table ----

std::size_t MyClassController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 2; }

// Row 0 is the bar, row 1 either the empty state or the post. One discussion button and one tips
// picture serve both forms of row 1: adding a view to a cell takes it out of the cell it was in.
std::shared_ptr<ui::TableViewCell> MyClassController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
  if (indexPath.row == 0) {
    // A reused cell is stripped before the bar goes in, so bars do not pile up on it.
    auto cell = tableView.dequeueReusableCellWithIdentifier(kNaviCell);
    if (!cell) cell = base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kNaviCell);
    cell->setBackgroundColor(gfx::Color::clear());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    while (!cell->contentView().subviews().empty()) cell->contentView().subviews().back()->removeFromSuperview();
    auto bar = ui::ImageView::create(gfx::Image::named("my_class_navi_bar_view"));
    bar->setFrame(gfx::Rect(0, 22, 320, 48));
    cell->contentView().addSubview(bar);
    return cell;
  }
  if (classNewsArr_.empty()) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kEmptyCell);
    if (!cell) {
      cell = base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kEmptyCell);
      // Cell and content view get their size before panelFor, which measures the content view.
      // cellHeight_ is 170 here, set by heightForRowAtIndexPath.
      cell->setFrame(gfx::Rect(0, 0, tableView.bounds().width(), cellHeight_));
      cell->contentView().setFrame(cell->bounds());
      cell->contentView().addSubview(panelFor(cell->contentView()));
    }
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(gfx::Color::clear());
    // The post's branch hides this picture, so it has to be shown again here.
    tipsImage_->setHidden(false);
    cell->contentView().addSubview(tipsImage_);
    // 60 points above the row's lower edge: 170 - 60 = 110, the place the button was given in
    // viewDidLoad.
    joinDiscussion_->setFrame(gfx::Rect(92, cellHeight_ - 60, 130, 40));
    cell->contentView().addSubview(joinDiscussion_);
    return cell;
  }
  // The cast gives null both when there is no cell to reuse and when it is of another type; a new
  // cell is made in either case. The panel is added to new cells only, so a reused one keeps its
  // single panel.
  auto cell = std::dynamic_pointer_cast<LatestClassSpaceCell>(
      tableView.dequeueReusableCellWithIdentifier(LatestClassSpaceCell::kReuseIdentifier));
  if (!cell) {
    cell = base::make<LatestClassSpaceCell>(ui::TableViewCellStyle::Default, LatestClassSpaceCell::kReuseIdentifier);
    cell->contentView().setFrame(gfx::Rect(0, 0, tableView.bounds().width(), cellHeight_ + 20));
    auto panel = panelFor(cell->contentView());
    // Index 0 puts the panel beneath the cell's own views, which would otherwise be covered by it.
    cell->contentView().insertSubview(panel, 0);
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setBackgroundColor(gfx::Color::clear());
  cell->setCellWidth(tableView.bounds().width());
  cell->updateWithData(classNewsArr_.front());
  tipsImage_->setHidden(true);
  // Taken out and added again after the update, so that the button lies above the cell's other
  // views and receives the taps.
  joinDiscussion_->removeFromSuperview();
  joinDiscussion_->setFrame(gfx::Rect(92, cellHeight_ - 60, 130, 40));
  cell->contentView().addSubview(joinDiscussion_);
  // Set after updateWithData so that this value holds whatever the update may set.
  cell->setCanNotBeDeleted(true);
  return cell;
}

// Also stores the height for cellForRowAtIndexPath, which places the discussion button by it. The
// 70 points added to a post make room for that button: a post of 163.7 gives 233.7, cut to 233,
// and the button then runs from 173 to 213. Row 0 needs 70 for its bar, 22 + 48.
double MyClassController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row == 0) return 70;
  if (classNewsArr_.empty()) {
    cellHeight_ = 170;
  } else {
    cellHeight_ = std::trunc(CampusSpaceCell::cellHeightForData(classNewsArr_.front(), kPostMaxWidth) + 70);
  }
  return cellHeight_;
}

// The bar's row and the empty state do nothing when tapped; with a post, the whole row acts like
// the discussion button.
void MyClassController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, false);
  if (indexPath.row == 1 && !classNewsArr_.empty()) joinToDiscussion();
}

// Sets positions from the constants and the current offset, not from the last frame, so repeated
// calls add up no error. Pulled down by 40 (y = -40) the shift is 20 and the picture's top goes
// from -102.5 to -82.5; scrolled up by 30 it is -30 and the top is -132.5. The resting places must
// agree with the frames set in viewDidLoad and createHeadView.
void MyClassController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (&scrollView != myClassTable_.get()) return;
  const double y = scrollView.contentOffset().y;
  auto moveTo = [](ui::View* v, double top) {
    if (!v) return;
    gfx::Rect f = v->frame();
    f.origin.y = top;
    v->setFrame(f);
  };
  // The header's words and the back button lie on the picture and keep their place on it: a
  // pull takes them down with it at half the distance, a scroll up with the rows. Moving them
  // up by the pull instead slid the class's year and the back button under the status band.
  const double pictureShift = y < 0 ? -y / 2 : -y;
  moveTo(imageView_.get(), kImageY + pictureShift);
  moveTo(headDataView_.get(), pictureShift);
  moveTo(backTomainBtn_.get(), kBackTop + pictureShift);
}
