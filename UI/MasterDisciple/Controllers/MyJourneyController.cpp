/*
 * Shows the tasks of one of three statuses at a time, in a single table under a header with three
 * tabs. Requests go out as messages; the replies supply counts and a paging cursor, while the rows
 * come from synchronous reads of the store once a message says they are stored.
 * currentJourneyType_ selects the tab, and beforeTimes_ and serverCounts_ are kept per status, so
 * a reply for a tab that is not on screen lands in its own slot. On a tab switch
 * refreshDisplayView rebuilds journeyArr_ first, because getLatestPMFromDB attaches messages to
 * the rows it finds there.
 */
#include "UI/MasterDisciple/Controllers/MyJourneyController.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/RecordTypeButton.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/FindFriend/Controllers/FriendRequestMessage.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/Main/View/PullViewScrollRelay.h"
#include "UI/MasterDisciple/MasterDiscipleExtension.h"
#include "UI/MasterDisciple/Models/DMTaskUserInfo.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(MyJourneyController, BaseTabrinController)

namespace {

// The three tabs, in header order.
struct JourneyTab {
  const char* title;
  int type;
  int status;
  const char* tips;  // null: the tips line keeps its text
};
// Position, status and button order agree: entry 1 is status 1 and the middle button. actionSwitch
// uses a button's position as index here, and the per-status arrays are indexed by status, so the
// statuses must stay 0 to kStatusCount - 1 in this order.
constexpr JourneyTab kJourneyTabs[MyJourneyController::kStatusCount] = {
    {"攻坚战", GrabPersonCell::kTypeCritical, 0, "还没抓到,要继续努力哦~"},
    {"抢夺中", GrabPersonCell::kTypeWorking, 1, "48小时没完成任务Ta们就逃跑了哦~"},
    {"已俘虏", GrabPersonCell::kTypeCaptured, 2, nullptr},
};

constexpr const char* kJourneyChatScreen = "ChatRoomContainerController";
constexpr const char* kJourneySpaceScreen = "SpaceContainerController";
constexpr int kJourneyPageLimit = 20;

// Header geometry.
constexpr double kJourneyHeadPictureRatio = 271.0 / 606.0;
constexpr double kJourneyTabHeight = 50;
// Inside a tab the title covers y 5 to 25; the count starts 4 higher than the title ends, at 21,
// and runs to 37 of the tab's 50.
constexpr double kJourneyTabTitleY = 5, kJourneyTabTitleHeight = 20, kJourneyTabCountOverlap = 4, kJourneyTabCountHeight = 16;
// The tips strip starts 4 above the tabs' lower edge, so it adds 26 to the header and not its full
// 30.
constexpr double kJourneyTipsOverlap = 4, kJourneyTipsHeight = 30;
constexpr double kJourneyTipsIconX = 20, kJourneyTipsIconWidth = 10, kJourneyTipsIconHeight = 20, kJourneyTipsGap = 15;
constexpr double kJourneyTableOutset = 12;

gfx::Color journeyGrey(int v) { return gfx::Color::fromRGB255(v, v, v); }

const JourneyTab* journeyTabOfType(int type) {
  for (const auto& tab : kJourneyTabs)
    if (tab.type == type) return &tab;
  return nullptr;
}

std::string journeyStatusText(int status) { return std::to_string(status); }

// The first page is asked for with after=1, later pages with before and a cursor. Status 2 fills
// the pattern as /task/1/personalmsg?status=2&after=1&limit=20.
std::string journeyFirstPageURL(int status) {
  return ApiURL::user("/task/%@/personalmsg?status=%@&after=1&limit=%@",
                      {"1", journeyStatusText(status), std::to_string(kJourneyPageLimit)});
}

}  // namespace

MyJourneyController::MyJourneyController() = default;
MyJourneyController::~MyJourneyController() {
  // The popup is also a subview of the page's view, so letting go of inviteView_ would not by
  // itself take it off the screen.
  if (inviteView_) inviteView_->removeFromSuperview();
}

// Turns a tab's type into the status used in URLs, store reads and array indexes. An unknown type
// gives -1, which has to be tested before it is used as an index.
int MyJourneyController::statusOfType(int type) {
  const JourneyTab* tab = journeyTabOfType(type);
  return tab ? tab->status : -1;
}

// Returns a reference, so the answer for a status out of range is a static string that outlives
// the call. An empty text means that no next page is known.
const std::string& MyJourneyController::beforeTime(int status) const {
  static const std::string kNone;
  if (status < 0 || status >= kStatusCount) return kNone;
  return beforeTimes_[status];
}

// Null until setLoadMoreTableView has been given a table, so callers must expect it.
LoadMoreTableFooterView* MyJourneyController::footer() const {
  const auto& table = loadMoreTableView();
  return table ? table->loadMoreFooter().get() : nullptr;
}

// ---- requests ------------------------------------------------------------------------------

void MyJourneyController::requestFirstPage(int status) {
  sendMessage(kTaskMsgJourneyFirst, base::Value(journeyFirstPageURL(status)));
}

void MyJourneyController::requestCounts() {
  sendMessage(kTaskMsgJourneyCount, base::Value(ApiURL::user("/task/%@/count", {"1"})));
}

// ---- set-up --------------------------------------------------------------------------------

void MyJourneyController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  // A second call would add another table to the view and repeat the four opening requests.
  if (setUp_) return;
  setUp_ = true;
  maxSize_ = size;
  loadViewIfNeeded();

  // Fills just journeyArr_: the labels and the table do not exist yet and are skipped by their
  // null checks. The rows are then ready when the table first asks for them.
  refreshDisplayView();
  requestCounts();
  // The tabs that are not shown are asked for as well, so their lists and counts do not wait for a
  // first tap.
  for (const auto& tab : kJourneyTabs) requestFirstPage(tab.status);

  auto me = std::static_pointer_cast<MyJourneyController>(shared_from_this());
  // The frame starts 12 left of and above the page and is 24 wider. It is 12 higher, so its lower
  // edge meets that of the page: -12 + (400 + 12) = 400.
  auto table = LoadMoreFooteredView::create(
      gfx::Rect(-kJourneyTableOutset, -kJourneyTableOutset, size.width + 2 * kJourneyTableOutset, size.height + kJourneyTableOutset),
      ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  table->setClipsToBounds(true);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->layer().setCornerRadius(6);
  table->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  view()->addSubview(table);
  // Must come before createHeaderView, which takes the header's width from loadMoreTableView().
  setLoadMoreTableView(table);

  createHeaderView();
  table->setTableHeaderView(headerView_);
  ViewAdditions::setBgViewColor(*table, gfx::Color::clear());

  if (!refreshHeaderView_) {
    const double h = table->bounds().height();
    // Placed one table height above the content, from y -h to 0, so it comes into view when the
    // list is pulled down.
    refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -h, size.width, h));
    // The qualified name calls the version of ui::View, even if the header class declares a
    // setBackgroundColor of its own.
    refreshHeaderView_->ui::View::setBackgroundColor(gfx::Color::clear());
    refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(me));
    table->addSubview(refreshHeaderView_);
    refreshHeaderView_->refreshLastUpdatedDate();
  }

  // These two reads need what was built above: the first writes into the header's count labels,
  // the second attaches messages to the rows in journeyArr_.
  getDataFromDB();
  getLatestPMFromDB();
}

void MyJourneyController::viewWillAppear(bool animated) {
  BaseTabrinController::viewWillAppear(animated);
  // The store may have changed while another screen was in front, so the current tab is read
  // again.
  refreshDisplayView();
}

// ---- the header ------------------------------------------------------------------------------

double MyJourneyController::headerHeight(double width, bool captured) {
  // Example for a width of 320: the picture is about 143.1 high and the tabs end at 193.1, so the
  // captured tab gets 194 and the others 220 (193.1 - 4 + 30, rounded up), unless the class's
  // minimum is larger.
  const double tabsEnd = width * kJourneyHeadPictureRatio + kJourneyTabHeight;
  // The captured tab has no tips text, so its height leaves out the strip's room. The header clips
  // to its bounds, which keeps the strip from showing over the rows.
  if (captured) return std::max(kCapturedHeaderHeight, std::ceil(tabsEnd));
  return std::max(kHeaderHeight, std::ceil(tabsEnd - kJourneyTipsOverlap + kJourneyTipsHeight));
}

// The first call builds the header. Later calls, made on a tab switch, just animate its height, so
// the labels keep their texts and the buttons their selection.
void MyJourneyController::createHeaderView() {
  if (headerView_) {
    const double height =
        headerHeight(headerView_->frame().width(), currentJourneyType_ == GrabPersonCell::kTypeCaptured);
    ui::AnimationOptions options;
    options.beginFromCurrentState = true;
    // The animation block holds its own shared pointer to the header and so does not need this
    // controller.
    auto header = headerView_;
    ui::View::animate(0.1, 0, options, [header, height] {
      gfx::Rect frame = header->frame();
      frame.size.height = height;
      header->setFrame(frame);
    });
    return;
  }
  const auto& table = loadMoreTableView();
  // Without a table this is the width the table would have: the page's plus 12 on either side.
  const double width = table ? table->bounds().width() : maxSize_.width + 2 * kJourneyTableOutset;
  headerView_ = ui::View::create(gfx::Rect(0, 0, width, headerHeight(width, false)));
  headerView_->setClipsToBounds(true);

  const double pictureHeight = width * kJourneyHeadPictureRatio;
  auto picture = ui::ImageView::create(gfx::Rect(0, 0, width, pictureHeight));
  picture->setImage(gfx::Image::named("grab_disciple_zhengTu_head.jpg"));
  picture->setBackgroundColor(gfx::Color::white());
  headerView_->addSubview(picture);

  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  const double tabWidth = width / kStatusCount;
  // Addresses of the member pointers, in the order of kJourneyTabs, so that one loop can build
  // each tab and store it in its own field.
  std::shared_ptr<RecordTypeButton>* buttons[kStatusCount] = {&criticalBtn_, &workingBtn_, &captureBtn_};
  std::shared_ptr<ui::Label>* counts[kStatusCount] = {&criticalNum_, &workingNum_, &captureNum_};
  for (int i = 0; i < kStatusCount; ++i) {
    auto button = RecordTypeButton::create(gfx::Rect(tabWidth * i, pictureHeight, tabWidth, kJourneyTabHeight));
    button->setTag(0);
    button->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          // Once the page is gone lock() gives null, the cast passes the null on and the test
          // below drops the tap.
          auto self = std::static_pointer_cast<MyJourneyController>(weakSelf.lock());
          if (auto* tapped = dynamic_cast<RecordTypeButton*>(&control); self && tapped) self->actionSwitch(*tapped);
        },
        ui::kControlEventTouchUpInside);
    auto title = ui::Label::create(gfx::Rect(0, kJourneyTabTitleY, tabWidth, kJourneyTabTitleHeight));
    title->setFont(gfx::Font::systemFont(14));
    title->setTextColor(gfx::Color::black());
    title->setTextAlignment(gfx::TextAlignment::Center);
    title->setBackgroundColor(gfx::Color::clear());
    // The label lies on top of the button. If it took touches itself, a tap on the text would not
    // reach the button's handler.
    title->setUserInteractionEnabled(false);
    title->setText(kJourneyTabs[i].title);
    button->addSubview(title);
    auto count = ui::Label::create(
        gfx::Rect(0, kJourneyTabTitleY + kJourneyTabTitleHeight - kJourneyTabCountOverlap, tabWidth, kJourneyTabCountHeight));
    count->setFont(gfx::Font::systemFont(12));
    count->setTextColor(journeyGrey(102));
    count->setTextAlignment(gfx::TextAlignment::Center);
    count->setBackgroundColor(gfx::Color::clear());
    count->setUserInteractionEnabled(false);
    // Stands until a store read or a server count replaces it.
    count->setText("0人");
    button->addSubview(count);
    headerView_->addSubview(button);
    *buttons[i] = button;
    *counts[i] = count;
  }
  // Shown selected, but with tag 0: its first tap still runs a full switch.
  criticalBtn_->setSwitchSelected(true);

  // Added after the buttons, the strip covers the lowest 4 of them.
  const double stripY = pictureHeight + kJourneyTabHeight - kJourneyTipsOverlap;
  auto strip = ui::View::create(gfx::Rect(0, stripY, width, kJourneyTipsHeight));
  strip->setBackgroundColor(journeyGrey(235));
  auto icon = ui::ImageView::create(
      gfx::Rect(kJourneyTipsIconX, (kJourneyTipsHeight - kJourneyTipsIconHeight) / 2, kJourneyTipsIconWidth, kJourneyTipsIconHeight));
  icon->setImage(gfx::Image::named("grab_disciple_zhengTu_tips_image"));
  strip->addSubview(icon);
  // 20 + 10 + 15 = 45; the label takes the rest of the width.
  const double tipsX = kJourneyTipsIconX + kJourneyTipsIconWidth + kJourneyTipsGap;
  tipsLabel_ = ui::Label::create(gfx::Rect(tipsX, 0, width - tipsX, kJourneyTipsHeight));
  tipsLabel_->setFont(gfx::Font::systemFont(12));
  tipsLabel_->setTextColor(journeyGrey(102));
  tipsLabel_->setBackgroundColor(gfx::Color::clear());
  if (const JourneyTab* tab = journeyTabOfType(currentJourneyType_); tab && tab->tips) tipsLabel_->setText(tab->tips);
  strip->addSubview(tipsLabel_);
  headerView_->addSubview(strip);
}

// Gives null for an unknown status and also for a known one while the header has not been built,
// so callers test the pointer.
ui::Label* MyJourneyController::countLabelOfStatus(int status) const {
  switch (status) {
    case 0: return criticalNum_.get();
    case 1: return workingNum_.get();
    case 2: return captureNum_.get();
    default: return nullptr;
  }
}

// ---- store reads -----------------------------------------------------------------------------

void MyJourneyController::refreshDisplayView() {
  const JourneyTab* tab = journeyTabOfType(currentJourneyType_);
  // An unknown type leaves the old rows and the table as they are.
  if (!tab) return;
  // The list is rebuilt, not merged, so row numbers taken earlier may no longer fit. Until the
  // reload at the end the table may still ask by its old row count, which is why the callbacks
  // compare the row with the list's size.
  journeyArr_.clear();
  sendMessageSync(kTaskMsgReadJourneyTasks, base::Value(journeyStatusText(tab->status))).forEachItem([&](const base::Value& v) {
    if (auto task = v.objectAs<DMTaskUserInfo>()) journeyArr_.push_back(std::move(task));
  });
  if (auto* label = countLabelOfStatus(tab->status)) {
    // A count from the server wins over the number of rows read, since the store may hold just the
    // pages fetched so far: 20 rows with a server count of 57 show 57.
    const auto& counted = serverCounts_[tab->status];
    label->setText(counted ? base::format("%@人", *counted)
                           : base::format("%d人", static_cast<int>(journeyArr_.size())));
  }
  if (tipsLabel_ && tab->tips) tipsLabel_->setText(tab->tips);
  if (const auto& table = loadMoreTableView()) table->reloadData();
}

void MyJourneyController::getDataFromDB() {
  const base::Value working = sendMessageSync(kTaskMsgReadJourneyTasks, base::Value("1"));
  // An empty read leaves the label's text alone, as does a header that is not built yet.
  if (working.count() > 0 && workingNum_) {
    // Three stored tasks show as "3/5人".
    workingNum_->setText(base::format("%d/5人", static_cast<int>(working.count())));
  }
  const base::Value captured = sendMessageSync(kTaskMsgReadJourneyTasks, base::Value("2"));
  if (captured.count() > 0 && captureNum_) {
    captureNum_->setText(base::format("%d人", static_cast<int>(captured.count())));
  }
}

void MyJourneyController::getLatestPMFromDB() {
  const int status = statusOfType(currentJourneyType_);
  if (status < 0) return;
  // Each partner's first row, found at once: a tab may hold thousands of tasks.
  std::unordered_map<std::string, DMTaskUserInfo*> rowOfPartner;
  rowOfPartner.reserve(journeyArr_.size());
  // try_emplace keeps the first entry for a partner and ignores later ones. The plain pointers
  // stay valid because journeyArr_ owns the tasks and this method does not change the list.
  for (const auto& task : journeyArr_) rowOfPartner.try_emplace(task->obj_id, task.get());
  sendMessageSync(kTaskMsgReadJourneyLatestPM, base::Value(journeyStatusText(status))).forEachItem([&](const base::Value& v) {
    auto pm = v.objectAs<DMPM>();
    if (!pm) return;
    // A message whose partner has no row is dropped. With several messages for one partner the
    // last one read stays, so the order of the read decides.
    if (auto row = rowOfPartner.find(pm->other); row != rowOfPartner.end()) row->second->simplePM = std::move(pm);
  });
  if (const auto& table = loadMoreTableView()) table->reloadData();
}

// ---- tabs ------------------------------------------------------------------------------------

void MyJourneyController::actionSwitch(RecordTypeButton& button) {
  // The buttons stand in header order, as the tabs do.
  const std::vector<std::shared_ptr<RecordTypeButton>> group = {criticalBtn_, workingBtn_, captureBtn_};
  const auto touched = std::find_if(group.begin(), group.end(), [&](const auto& b) { return b.get() == &button; });
  // A button outside the group, or a tap that switchInGroup reports as no change, ends here before
  // the list is touched or a request is sent.
  if (touched == group.end() || !RecordTypeButton::switchInGroup(button, group)) return;
  const int chosen = static_cast<int>(touched - group.begin());
  // Has to be set before the calls below: the header's height, the rows read and the messages
  // attached all depend on it.
  currentJourneyType_ = kJourneyTabs[chosen].type;
  createHeaderView();
  // It is the same view as before, handed over again because its height may have changed.
  if (const auto& table = loadMoreTableView()) table->setTableHeaderView(headerView_);
  // Stored rows are shown at once, without waiting for the page requested next. getLatestPMFromDB
  // comes after this call because it needs the new rows.
  refreshDisplayView();
  requestFirstPage(kJourneyTabs[chosen].status);
  requestCounts();
  getLatestPMFromDB();
}

// ---- results ---------------------------------------------------------------------------------

int MyJourneyController::statusOfReply(const base::Value& arg) {
  const std::string status = MasterDiscipleExtension::stateOfJourneyReply(arg);
  // Accepts exactly one digit below kStatusCount: "2" gives 2, while an empty text, "3" and "10"
  // give -1. Any other result can therefore serve directly as an array index.
  if (status.size() != 1 || status[0] < '0' || status[0] >= '0' + kStatusCount) return -1;
  return status[0] - '0';
}

namespace {

// A count as the labels show it: a text or a number, never empty.
std::optional<std::string> journeyCountText(const base::Value& v) {
  // Null, lists and dictionaries give no value, which the callers take as "nothing reported" and
  // so keep the count they have.
  if (!v.isString() && !v.isNumber()) return std::nullopt;
  std::string text = v.description();
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

MyJourneyController::ListReply MyJourneyController::readListReply(const base::Value& arg) {
  ListReply out;
  const base::Value infos = arg["taskUserInfos"];
  // Set before the type test: taskUserInfos of another type still counts as a reply, while status,
  // cursor and count keep their defaults.
  out.hasReply = infos.isPresent();
  if (!infos.isDictionary()) return out;
  out.status = statusOfReply(arg);
  if (auto before = journeyCountText(infos["before"])) out.before = *before;
  const base::Value counts = infos["statusCount"];
  if (counts.isDictionary()) {
    // The reply's own status names the entry; a list whose counts are not keyed by status
    // keeps its one count under "0".
    const std::string key = std::to_string(out.status >= 0 ? out.status : 0);
    out.count = journeyCountText(counts[key]);
    // For status 1, counts of {"1": 4, "0": 9} give 4, and {"0": 9} alone gives 9.
    if (!out.count) out.count = journeyCountText(counts["0"]);
  }
  return out;
}

// A status the reply does not name keeps an empty slot: {"0": 5, "2": 1} fills slots 0 and 2, and
// takeCountReply then leaves the middle tab as it was.
std::array<std::optional<std::string>, MyJourneyController::kStatusCount> MyJourneyController::readCountReply(
    const base::Value& arg) {
  std::array<std::optional<std::string>, kStatusCount> out;
  const base::Value counts = arg.valueForKeyPath("taskUserInfos.statusCount");
  if (!counts.isDictionary()) return out;
  for (int status = 0; status < kStatusCount; ++status) out[status] = journeyCountText(counts[journeyStatusText(status)]);
  return out;
}

// Takes over the cursor and the count of a first or next page, then ends the waiting state of the
// pull header or footer. The rows are not taken from the reply.
void MyJourneyController::takeListReply(int type, int result, const base::Value& arg) {
  const ListReply reply = readListReply(arg);
  if (result == 0 && reply.hasReply) {
    if (reply.status >= 0) {
      // A first page starts its status's paging again.
      if (type == kTaskMsgJourneyFirst) beforeTimes_[reply.status].clear();
      // If a first page brings no such value, the cursor stays empty, and the footer then sends no
      // request for a next page.
      if (reply.before) beforeTimes_[reply.status] = *reply.before;
    }
    // The count goes to the tab of the reply's own status, so the three first pages of the
    // set-up each label their own tab.
    const int labelStatus = reply.status >= 0 ? reply.status : statusOfType(currentJourneyType_);
    // The range test is needed because the fallback to the tab on screen can itself give -1. The
    // count is stored besides being shown, since refreshDisplayView would otherwise put the number
    // of local rows back.
    if (reply.count && labelStatus >= 0 && labelStatus < kStatusCount) serverCounts_[labelStatus] = reply.count;
    if (auto* label = countLabelOfStatus(labelStatus); label && reply.count) {
      label->setText(base::format("%@人", *reply.count));
    }
  }
  // Stands outside the success test, so a failed request also ends the pull-down state. The same
  // holds for the footer below.
  if (reloading_) endRefreshSoon();
  if (type == kTaskMsgJourneyMore) {
    setPullTableIsLoadingMore(false);
    // The plug-in's announcement that the next page is stored carries no reply.
    if (result == 0 && !reply.hasReply) refreshDisplayView();
  }
}

// A failed request changes nothing. Each reported count is stored even when its label does not
// exist yet, and refreshDisplayView uses it later.
void MyJourneyController::takeCountReply(int result, const base::Value& arg) {
  if (result != 0) return;
  const auto counts = readCountReply(arg);
  for (int status = 0; status < kStatusCount; ++status) {
    if (counts[status]) serverCounts_[status] = counts[status];
    if (auto* label = countLabelOfStatus(status); label && counts[status]) {
      label->setText(base::format("%@人", *counts[status]));
    }
  }
}

// Two result codes have texts of their own; any other result except 0 is shown as a timeout. On 0
// nothing is shown, and the list itself is read again on kTaskMsgJourneyTaskDeleted.
void MyJourneyController::takeDeleteAnswer(int result) {
  switch (result) {
    case 0: break;
    case 439: ResourceHandler::showToast(kTaskMissingText); break;
    case 440: ResourceHandler::showToast(kTaskEndedText); break;
    default: ResourceHandler::showToast(kTimeoutText); break;
  }
}

// Sorts the incoming messages: replies go to the take methods, while notices about stored data
// lead to a new read of the store, whatever their result. The return value is false in each case.
bool MyJourneyController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgJourneyFirst:
    case kTaskMsgJourneyMore:
      takeListReply(type, result, arg);
      break;
    case kTaskMsgJourneyCount:
      takeCountReply(result, arg);
      break;
    case kTaskMsgJourneyStored:
      // This is how the rows of a first page reach the table, as takeListReply leaves journeyArr_
      // alone for that type.
      refreshDisplayView();
      break;
    case kTaskMsgJourneyTaskDeleted:
      refreshDisplayView();
      // One task fewer on the server: its count follows.
      requestCounts();
      break;
    case kTaskMsgJourneyMessagesStored:
    case kTaskMsgSaveRequestedPM:
    case kTaskMsgSavePushPM:
    case kTaskMsgRefreshPM:
      // These four types concern messages and not tasks, so the rows stay and just their latest
      // message is attached again.
      getLatestPMFromDB();
      break;
    case kTaskMsgDiscipleTaskUserGone:
      takeDeleteAnswer(result);
      break;
    case kTaskMsgAddRecommendedFriend:
      hideAddFriendOfCurrentTask();
      break;
    case kTaskMsgGrabDisciple:
      // A junior just grabbed on the other tab is a new task under way: the tab asks its
      // first page and the counts again, so she is listed when the user comes here.
      if (result == 0) {
        requestCounts();
        requestFirstPage(kJourneyTabs[1].status);
      }
      break;
    default:
      break;
  }
  return false;
}

void MyJourneyController::hideAddFriendOfCurrentTask() {
  // Without a popup opened earlier there is no partner to look for.
  if (!currTaskUser_) return;
  const auto& table = loadMoreTableView();
  if (!table) return;
  for (std::size_t row = 0; row < journeyArr_.size(); ++row) {
    // The list may have been re-read since the popup opened: the partner names the row.
    if (journeyArr_[row]->obj_id != currTaskUser_->obj_id) continue;
    // The cast gives null when the table has no cell of this class for the row; there is then no
    // button to hide.
    auto cell = std::dynamic_pointer_cast<GrabPersonCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, row)));
    if (cell && cell->addFriendBtn()) cell->addFriendBtn()->setHidden(true);
    return;
  }
}

// ---- friend requests -------------------------------------------------------------------------

void MyJourneyController::turnToControllerForAddFriend(int index) {
  // The negative case is tested before the cast, which would turn -1 into a huge unsigned number.
  // The upper bound matters because the list may have shrunk since the cell was filled.
  if (index < 0 || static_cast<std::size_t>(index) >= journeyArr_.size()) return;
  // Keeps the task itself and not its row number, so the partner is still known when the popup
  // answers after the list has been rebuilt.
  currTaskUser_ = journeyArr_[index];
  // A popup left from an earlier tap is taken away first, so two never lie over each other.
  if (inviteView_) inviteView_->removeFromSuperview();
  const gfx::Rect bounds = view()->bounds();
  inviteView_ = InviteFriendMaskView::create(gfx::Rect(0, 0, bounds.width(), bounds.height() - 20));
  inviteView_->setDelegate(
      std::weak_ptr<InviteFriendMaskViewDelegate>(std::static_pointer_cast<MyJourneyController>(shared_from_this())));
  view()->addSubview(inviteView_);
  // The popup is loaded with a student, so the task's picture, id and name are copied into one;
  // the task's obj_id becomes the user_id.
  auto student = base::make<DMStudent>();
  student->avatar = currTaskUser_->avatar;
  student->user_id = currTaskUser_->obj_id;
  student->name = currTaskUser_->name;
  inviteView_->loadData(student);
  inviteView_->show();
}

void MyJourneyController::sendInviteFriendData(const base::Value& data) {
  if (!currTaskUser_) return;
  if (auto file = data["file"].objectAs<FileData>()) TLOG_TRACE("friend request with the voice note %@", file->fileUrl);
  // Refers into currTaskUser_, so that pointer must not be replaced before the last use below.
  const std::string& friendId = currTaskUser_->obj_id;
  sendMessage(kTaskMsgAddRecommendedFriend,
              friendrequest::addFriendArgument(friendId, friendrequest::contentItems(data)));
  // Appears as soon as the request is handed over. The answer comes later, through handleMessage.
  ResourceHandler::showToast(kSendingRequestText, false);
  // The flag adds a text-message invitation for the same user; the friend request above is sent
  // either way.
  if (data["closedFriend"].boolValue()) {
    sendMessage(kTaskMsgSmsInviteRequest, friendrequest::closeFriendSmsArgument(friendId));
  }
}

// ---- table -----------------------------------------------------------------------------------

std::size_t MyJourneyController::numberOfRowsInSection(ui::TableView&, std::size_t) { return journeyArr_.size(); }

std::shared_ptr<ui::TableViewCell> MyJourneyController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GrabPersonCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    // The selected background is made once per new cell and stays with it through reuse. The
    // delegate and the data below are set for reused cells too.
    cell = base::make<GrabPersonCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    auto selected = ui::ImageView::create();
    selected->setImage(gfx::Image::named("setting_cell_bg"));
    selected->layer().setCornerRadius(4);
    cell->setSelectedBackgroundView(selected);
  }
  cell->setDelegate(
      std::weak_ptr<GrabPersonCellDelegate>(std::static_pointer_cast<MyJourneyController>(shared_from_this())));
  // If the list has shrunk and the table has not been reloaded, the cell is returned without new
  // data instead of reading past the end.
  if (indexPath.row < journeyArr_.size()) {
    cell->updatePersonWithData(base::Value(std::static_pointer_cast<base::Object>(journeyArr_[indexPath.row])),
                               static_cast<int>(indexPath.row), currentJourneyType_);
  }
  return cell;
}

double MyJourneyController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return GrabPersonCell::cellHeight();
}

void MyJourneyController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= journeyArr_.size()) return;
  // Copies the shared pointer, so the task stays alive even if the list is rebuilt before the next
  // screen has been pushed.
  const auto task = journeyArr_[indexPath.row];
  // A captured disciple opens the space screen, which gets a "student"; the other two tabs open
  // the chat, which gets a "userInfo". The keys must match what those screens read.
  if (currentJourneyType_ == GrabPersonCell::kTypeCaptured) {
    auto student = base::make<DMStudent>();
    student->user_id = task->obj_id;
    student->name = task->name;
    student->avatar = task->avatar;
    pushScreenNamed(kJourneySpaceScreen,
                    base::Value::dictionary({{"student", base::Value(std::static_pointer_cast<base::Object>(student))}}));
    return;
  }
  auto user = UserInfo::userInfoWithUserID(task->obj_id, task->name, task->avatar);
  pushScreenNamed(kJourneyChatScreen,
                  base::Value::dictionary({{"userInfo", base::Value(std::static_pointer_cast<base::Object>(user))}}));
}

void MyJourneyController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The pull header and the footer are served by one call. Both pointers may be null while the
  // page is not fully set up.
  PullViewScrollRelay::didScroll(scrollView, refreshHeaderView_.get(), footer());
}

void MyJourneyController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  PullViewScrollRelay::didEndDragging(scrollView, refreshHeaderView_.get(), footer());
}

// ---- pull header and footer ------------------------------------------------------------------

void MyJourneyController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  // Set before the requests go out, because takeListReply ends the pull-down state just when it
  // finds this flag true.
  reloading_ = true;
  const int status = statusOfType(currentJourneyType_);
  if (status >= 0) requestFirstPage(status);
  requestCounts();
}

bool MyJourneyController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) { return reloading_; }

std::optional<double> MyJourneyController::egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView&) {
  // Without a recorded date the header is told the current time.
  return lastUpdateDate_ ? lastUpdateDate_ : std::optional<double>(base::Clock::now());
}

void MyJourneyController::endRefreshSoon() {
  // A delay of 0 moves the work out of the current message and into a later turn of the main loop.
  // The lambda captures a plain this and so relies on the weak pointer passed beside it for the
  // page's lifetime.
  base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] {
    // Cleared before the header is told, since the header can ask
    // egoRefreshTableHeaderDataSourceIsLoading, which returns this flag.
    reloading_ = false;
    const auto& table = loadMoreTableView();
    if (refreshHeaderView_ && table) refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  });
}

void MyJourneyController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  setPullTableIsLoadingMore(true);
  const int status = statusOfType(currentJourneyType_);
  const std::string& cursor = beforeTime(status);
  // An empty cursor means that no first page has named a next one; the request is then skipped.
  if (status >= 0 && !cursor.empty()) {
    // The first page's address with before in place of after: status 1 and a cursor of 1500 fill
    // it as /task/1/personalmsg?status=1&before=1500&limit=20. takeListReply ends the loading
    // state when the answer comes.
    sendMessage(kTaskMsgJourneyMore, base::Value(ApiURL::user("/task/%@/personalmsg?status=%@&before=%@&limit=%@",
                                                              {"1", journeyStatusText(status), cursor,
                                                               std::to_string(kJourneyPageLimit)})));
    return;
  }
  // With no request there will be no answer to end the loading state, so it is ended here, after
  // the footer's own callback has returned.
  base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] {
    if (const auto& table = loadMoreTableView()) table->reloadData();
    setPullTableIsLoadingMore(false);
  });
}

// Turning the state on just records it. Turning it off also tells the footer to finish, provided
// that the table and its footer exist.
void MyJourneyController::setPullTableIsLoadingMore(bool on) {
  pullTableIsLoadingMore_ = on;
  const auto& table = loadMoreTableView();
  auto* f = footer();
  if (!table || !f || on) return;
  f->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}
