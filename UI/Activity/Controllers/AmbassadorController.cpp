/*
 * Runs the page of one contest entrant: it sends requests, turns their answers into view state and
 * draws that state as a header strip, photo sections and comments. The entry comes in through
 * initWithParent or initWithJS, and updateView starts the loading once the entry is known well
 * enough. Answers come back through handleMessage, which routes them to helpers that rebuild
 * spaceArr_ and commentArr_ or adjust the counters on parentAmbassador_. Both arrays feed uiDes_,
 * which plans the sections, and the table callbacks read the same arrays. State changes end in
 * reloadTable, which does nothing until viewDidLoad has registered the table.
 */
#include "UI/Activity/Controllers/AmbassadorController.h"

#include <algorithm>
#include <map>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/Constellation.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Activity/Models/ContestEntrantPage.h"
#include "UI/Activity/Views/AmbassadorSpacePhotoCell.h"
#include "UI/Activity/Views/AmbassadorSpaceTextContetnCell.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/Main/Controller/ShowMainPageController.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/SpaceCommentCell.h"

BASE_REGISTER_CLASS(AmbassadorController, TabrinContainerController)

namespace {

constexpr int kActivitySpaceType = 4;
constexpr double kStripTop = 5;
constexpr double kStripHeight = 60;
constexpr double kAvatarSide = 47;
constexpr double kNameMaxWidth = 170;
constexpr double kSchoolMaxWidth = 120;
const gfx::Color kStripBorder = gfx::Color::fromRGB255(214, 216, 205);

std::string text(const base::Value& value) { return record_fields::textOf(value); }

// "true" as the server's text, or a JSON true.
bool flagIsTrue(const base::Value& value) { return value.isTrueText() || (value.isBool() && value.boolValue()); }

// The font size passed here has to match the one set on the label that shows the text, or the
// measured frame will not fit it.
double textWidth(const std::string& s, double fontSize) {
  return gfx::TextMeasurer::current().sizeOfText(s, gfx::Font::systemFont(fontSize)).width;
}

}  // namespace

AmbassadorController::AmbassadorController() = default;
AmbassadorController::~AmbassadorController() = default;

// ---- creation ---------------------------------------------------------------------------------

void AmbassadorController::initWithParent(std::shared_ptr<DMPersonalSpace> entry, std::shared_ptr<DMActivity> activity,
                                          bool isVoted) {
  spaceArr_.clear();
  parentAmbassador_ = std::move(entry);
  activity_ = std::move(activity);
  commentArr_.clear();
  uiDes_ = AmbassadorUIDescriptor();
  // A snapshot for the vote button only. The add-photo action asks the activity again instead of
  // reading this field.
  canVote_ = activity_ && activity_->isCanVote();
  isVoted_ = isVoted;
  // Runs only for a page opened by bare ids, so initWithJS must set shouldRequestDetail_ and
  // usableIds_ before it calls this method. A page opened with a full entry skips the request, and
  // viewDidLoad starts its loading.
  if (shouldRequestDetail_ && usableIds_ && parentAmbassador_) {
    sendMessage(kSpaceMsgEntryInfo,
                base::Value(ApiURL::user("/campus/myspace/1712/%@/%@/info", {groupId(), parentAmbassador_->publisher})));
  }
}

void AmbassadorController::initWithJS(const base::Value& argument) {
  // An entry object decides the route: when there is one, the id fields are not looked at and the
  // activity may be null. Without one, the argument is read as a script's.
  if (auto entry = argument["entry"].objectAs<DMPersonalSpace>()) {
    initWithParent(entry, argument["activity"].objectAs<DMActivity>(), argument["isVoted"].boolValue());
    return;
  }
  // A web page's script: its ids are taken only when they are plain ids.
  shouldRequestDetail_ = true;
  const std::string publisher = text(argument["publisher"]);
  const std::string message = text(argument["message"]);
  const std::string group = text(argument["group_id"]);
  // One bad id discards all three. The entry and activity then stay blank, and updateView,
  // refreshComment and the load-more trigger return early on usableIds_.
  usableIds_ = PersistentDirectory::isPlainId(publisher) && PersistentDirectory::isPlainId(message) &&
               PersistentDirectory::isPlainId(group);
  auto entry = base::make<DMAmbassador>();
  auto activity = base::make<DMActivity>();
  if (usableIds_) {
    entry->publisher = publisher;
    entry->messageId = message;
    activity->groupId = base::Value(group);
  }
  // No voting period: the page's vote button stays inactive.
  initWithParent(entry, activity, false);
}

// ---- screen hooks -----------------------------------------------------------------------------

std::string AmbassadorController::entryMessageId() const {
  // An empty string stands for "no entry", and callers test for it before they send a request or
  // read rows.
  return parentAmbassador_ ? parentAmbassador_->messageId : std::string();
}

std::string AmbassadorController::groupId() const { return activity_ ? text(activity_->groupId) : std::string(); }

bool AmbassadorController::isOwnPage() const {
  // The empty check matters: without it, an entry with no publisher would count as the user's own
  // page whenever the current user id was empty too.
  return parentAmbassador_ && !parentAmbassador_->publisher.empty() &&
         parentAmbassador_->publisher == CampusSingleton::sharedInstance()->currentUserID();
}

void AmbassadorController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  if (isOwnPage()) {
    item->setTitle(kOwnTitle);
    auto add = TabrinBarItem::tabrinBarWithStyle<TabrinBarActionItem>(TabrinBarItem::kStyleAction);
    add->setImage(gfx::Image::named("ambassador_add_pic"));
    add->setHighlightedImage(gfx::Image::named("ambassador_add_pic_touch"));
    item->setRightBarItems({add});
  } else {
    // An entry without a name gets an empty title, not the title pattern with a gap where the name
    // belongs.
    const std::string name = parentAmbassador_ ? parentAmbassador_->name : std::string();
    item->setTitle(name.empty() ? std::string() : base::format(kOtherTitle, name));
  }
}

void AmbassadorController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = std::static_pointer_cast<AmbassadorController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  table->setUpAsPageList(me);
  contentView()->addSubview(table);
  // Must come before updateView and reloadTable: both reach the table through loadMoreTableView()
  // and would skip the header and footer if it were still unset.
  setLoadMoreTableView(table);
  // While the detail request is open there is only a bare entry to show, so takeDetail calls
  // updateView later. If the detail arrived before the view loaded, the flag is already false and
  // the fetched entry is drawn here.
  if (!shouldRequestDetail_) updateView();
  reloadTable();
}

bool AmbassadorController::handleTabrinBarActionNormalItem(TabrinBarActionItem&) {
  // Asked now: the voting period may have opened since the page was made.
  if (activity_ && activity_->isCanVote()) {
    TabrinToast::show(kVotingOpenToast);
  } else {
    showComposer();
  }
  return true;
}

// Accepts 1 to 6 photos: 0 and 7 are both refused, each with its own toast. It is static so that
// the composer's check can call it without holding this page.
bool AmbassadorController::acceptsPhotoCount(std::size_t count) {
  if (count == 0) {
    TabrinToast::show(kNoPhotoToast);
    return false;
  }
  if (count > static_cast<std::size_t>(kMaxPhotos)) {
    TabrinToast::show(kTooManyPhotosToast);
    return false;
  }
  return true;
}

void AmbassadorController::showComposer() {
  auto composer = base::make<ShowMainPageController>();
  composer->initWithFile(nullptr, kContestMessageType, kActivitySpaceType, true);
  composer->activity_groupId = groupId();
  composer->placeHolderStr = "越多介绍，越受欢迎，越有爱哦！";
  composer->tagType = 0;
  composer->showMainPageType = 0;
  composer->screenTitle = "分享照片";
  composer->onlyTakePhoto = true;
  composer->sizeRatio = 1.0F;
  composer->isNotShowVoicieBtn = true;
  composer->isNOtShowAtFriends = true;
  composer->isNotShowTag = true;
  // Captures nothing, so the composer neither keeps this controller alive nor depends on it still
  // existing when the check runs.
  composer->limitValidateBlock = [](const std::string&, const std::vector<std::shared_ptr<FileData>>& photos) {
    return acceptsPhotoCount(photos.size());
  };
  // The app's own navigation controller is pushed through systemPushViewController; with any other
  // container, or none, the page falls back to its inherited push.
  if (auto nav = std::dynamic_pointer_cast<TabrinNavigationController>(navigationController())) {
    nav->systemPushViewController(composer, true);
  } else {
    pushViewController(composer, true);
  }
}

// ---- requests ---------------------------------------------------------------------------------

void AmbassadorController::updateView() {
  if (!parentAmbassador_ || !usableIds_) return;
  // Draws the header at once, with the entry itself as the source of gender and birthday.
  // regroupPosts draws it again from the stored posts when they have been read.
  createPersonalInfoView(parentAmbassador_.get());
  const std::string message = entryMessageId();
  const std::string group = groupId();
  sendMessage(kSpaceMsgEntries,
              base::Value(ApiURL::user("/campus/myspace/1712/%@/%@/info?parentId=%@", {group, parentAmbassador_->publisher, message})));
  // Reads what is already stored without waiting for the request above. When that answer has been
  // saved, kSpaceMsgEntriesStored triggers the same read again, so the page can fill twice.
  sendMessage(kSpaceMsgReadEntries, base::Value(message));
  sendMessage(kSpaceMsgCommentsFirst,
              base::Value(ApiURL::user("/campus/myspace/%@/%@/comment?after=1&limit=20", {group, message})));
  // Shows the comments stored so far; the saved answer to the request above brings another refresh
  // through handleMessage.
  refreshComment();
}

void AmbassadorController::takeDetail(const base::Value& arg) {
  const base::Value messages = arg.valueForKeyPath("myspace.messages");
  // The empty case has to stop here, since the code below takes the element at count - 1. With 3
  // messages that is index 2, the last one.
  if (!messages.isArray() || messages.count() == 0 || !parentAmbassador_) return;
  auto fetched = base::make<DMAmbassador>();
  fetched->convertFromServerDictionary(messages[messages.count() - 1]);
  // An answer about another publisher is dropped with shouldRequestDetail_ still set, so a later
  // matching answer can still be taken.
  if (fetched->publisher != parentAmbassador_->publisher) return;
  parentAmbassador_ = fetched;
  // Ends the waiting state: handleMessage ignores further kSpaceMsgEntryInfo results, and a
  // viewDidLoad that comes later calls updateView itself.
  shouldRequestDetail_ = false;
  updateView();
  reloadTable();
}

bool AmbassadorController::namesEntry(const base::Value& arg) const {
  // Comment results are matched by the entry's message id, so an answer to a request for another
  // entry changes neither the counters nor the footer here.
  return requestPathNamesItem(arg, entryMessageId());
}

// ---- results ----------------------------------------------------------------------------------

bool AmbassadorController::handleMessage(int type, int result, base::Value arg) {
  // The method returns false on every path, including the default one, where the base class
  // handles the message but its return value is dropped.
  switch (type) {
    case kSpaceMsgReadEntries:
      regroupPosts(arg);
      return false;
    case kSpaceMsgEntriesStored:
      // The stored notice carries no rows that are used here; it only prompts a new read, whose
      // answer arrives as kSpaceMsgReadEntries.
      if (!entryMessageId().empty()) sendMessage(kSpaceMsgReadEntries, base::Value(entryMessageId()));
      return false;
    case kSpaceMsgSaveCommentsFirst:
    case kSpaceMsgSaveCommentsOlder:
    case kSpaceMsgCommentsChanged:
    case kTaskMsgReloadPostComments:
      // These four messages all mean that the stored comments may differ from commentArr_, so the
      // list is read again in full instead of being patched.
      refreshComment();
      return false;
    case kTaskMsgPublishSpaceComment:
      // Only a published comment counts.
      if (result == 0 && namesEntry(arg)) changeCommentCount(1);
      return false;
    case kSpaceMsgDeleteComment:
      if (result == 0 && requestDeletesCommentOf(arg, entryMessageId())) changeCommentCount(-1);
      return false;
    case kSpaceMsgCommentsFirst:
      if (namesEntry(arg)) firstCommentsAnswered(result, arg);
      return false;
    case kSpaceMsgCommentsOlder:
      if (namesEntry(arg)) olderCommentsAnswered(result, arg);
      return false;
    case kTaskMsgCreditsAction270:
      // The result is not examined here. The reload builds a new vote button from canVote_ and
      // isVoted_, so a button that voteHandle disabled becomes active again if the vote was not
      // recorded through refreshVoteButtonIsVoted.
      reloadTable();
      return false;
    case kSpaceMsgEntryInfo:
      if (result == 0 && shouldRequestDetail_) takeDetail(arg);
      return false;
    default:
      TabrinContainerController::handleMessage(type, result, std::move(arg));
      return false;
  }
}

void AmbassadorController::regroupPosts(const base::Value& rows) {
  // Only this entrant's rows: another entrant page's read is left to that page.
  base::Value own = base::Value::array();
  const std::string parent = entryMessageId();
  rows.forEachItem([&](const base::Value& row) {
    if (text(row["_space_ambassador_parentId"]) == parent) own.append(row);
  });
  // Rows that all belong to other entries leave the page as it is. A read with no rows at all goes
  // on and clears the sections.
  if (own.count() == 0 && rows.isArray() && rows.count() > 0) return;
  ambassadorArr_ = DMAmbassador::convertFromSpaceDBDicArr(own);
  spaceArr_.clear();
  // Maps a round to the same object that sits in spaceArr_, so appending through the map also
  // changes the section.
  std::map<std::string, std::shared_ptr<DMAmbassador>> byRound;
  for (const auto& post : ambassadorArr_) {
    // Written back to the stored post on purpose: the photo cell is later given ambassadorArr_
    // together with the merged post's round, and both sides need the same key.
    if (post->round.empty()) post->round = "0";
    auto found = byRound.find(post->round);
    if (found == byRound.end()) {
      auto merged = post->copyAs<DMAmbassador>();
      if (!merged) continue;
      // The merged post gathers the round's photos in a list of its own, so the stored posts
      // keep exactly their own photos.
      base::Value photos = base::Value::array();
      post->contentArray.forEachItem([&photos](const base::Value& item) { photos.append(item); });
      merged->contentArray = photos;
      byRound.emplace(post->round, merged);
      spaceArr_.push_back(merged);
      continue;
    }
    auto& merged = found->second;
    // Example: a first post of round 2 with photos p1, p2 and a second with p3 give one section
    // with p1, p2, p3. If the second post has no text, the text already on the merged post stays.
    post->contentArray.forEachItem([&merged](const base::Value& item) { merged->contentArray.append(item); });
    if (!post->content().empty()) merged->setContent(post->content());
  }
  std::stable_sort(spaceArr_.begin(), spaceArr_.end(), [](const auto& a, const auto& b) {
    // Compares rounds as numbers, because as text "9" would sort above "10". Rounds 2, 10, 1
    // become 10, 2, 1.
    return base::Value(a->round).intValue() > base::Value(b->round).intValue();
  });
  uiDes_.loadDataWithSpaceArr(spaceArr_, commentArr_);
  // After the sort the last element is the lowest round, and its post supplies gender and
  // birthday. With no posts the null argument drops only those two marks; name, school and avatar
  // still come from parentAmbassador_.
  createPersonalInfoView(spaceArr_.empty() ? nullptr : spaceArr_.back().get());
  reloadTable();
}

void AmbassadorController::refreshComment() {
  const std::string message = entryMessageId();
  if (message.empty() || !usableIds_) return;
  // A synchronous read: the rows are used on return, and the whole list is replaced. The section
  // plan is then rebuilt, since it is computed from the posts and the comments together.
  commentArr_ = DMSpaceComments::convertFromDBDicArr(sendMessageSync(kSpaceMsgReadCommentRows, base::Value(message)));
  uiDes_.loadDataWithSpaceArr(spaceArr_, commentArr_);
  reloadTable();
}

void AmbassadorController::changeCommentCount(int delta) {
  if (!parentAmbassador_) return;
  // The change is made on a copy, or on a new object when there is none, which then replaces the
  // old one.
  auto live = parentAmbassador_->realtimeInfo() ? parentAmbassador_->realtimeInfo()->copy() : base::make<RealTimeInfo>();
  // The live counter is text, so it is parsed, changed and formatted again: "12" with delta 1
  // becomes "13". The integer commentCount moves by the same delta, because the comment button's
  // title is built from that one.
  live->comment_count = base::format("%d", base::Value(live->comment_count).intValue() + delta);
  parentAmbassador_->setRealtimeInfo(live);
  parentAmbassador_->commentCount += delta;
  reloadTable();
}

void AmbassadorController::firstCommentsAnswered(int result, const base::Value& arg) {
  const base::Value message = arg["spacemessage"];
  if (result == 0 && message["realtimeInfo"].isDictionary() && parentAmbassador_) {
    const base::Value info = message["realtimeInfo"];
    auto live = base::make<RealTimeInfo>();
    live->commendation_count = text(info["commendation_count"]);
    live->commendation_flag = text(info["commendation_flag"]);
    live->comment_count = text(info["comment_count"]);
    live->share_count = text(info["share_count"]);
    live->share_flag = text(info["share_flag"]);
    parentAmbassador_->commentCount = info["comment_count"].intValue();
    parentAmbassador_->commendationCount = info["commendation_count"].intValue();
    parentAmbassador_->shareCount = info["share_count"].intValue();
    // The live counters are attached only if the answer's own message id equals the entry's.
    if (parentAmbassador_->messageId == text(message["message"])) parentAmbassador_->setRealtimeInfo(live);
  }
  // Here the result code itself is compared with 2. Such an answer is not a success, so the
  // counter block above is skipped and only the space type is taken over.
  if (result == kSpaceTypeReply && parentAmbassador_) parentAmbassador_->spaceType = message["space_type"].intValue();
  auto table = loadMoreTableView();
  if (message.isDictionary() && flagIsTrue(message["all"]) && table && table->loadMoreFooter())
    table->loadMoreFooter()->setNoMoreData(true);
  reloadTable();
}

void AmbassadorController::olderCommentsAnswered(int result, const base::Value& arg) {
  auto table = loadMoreTableView();
  if (result == 0) {
    const base::Value comments = arg.valueForKeyPath("spacemessage.comments");
    // An answer with one comment or none ends the paging. A failed request does not reach this
    // test, so the footer is not marked as finished and loading can be tried again.
    if (!comments.isArray() || comments.count() <= 1) {
      if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(true);
      TLOG_TRACE("<TRACE>(%d): 数据请求完毕", __LINE__);
    }
  } else {
    TLOG_TRACE("<TRACE>(%d): 数据请求失败！", __LINE__);
  }
  // Runs after success and failure alike, so the footer is told that loading has ended in both
  // cases.
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  reloadTable();
}

// ---- voting and comments ----------------------------------------------------------------------

void AmbassadorController::refreshVoteButtonIsVoted(bool voted) {
  // Stored before the button is looked up: if there is no bar yet, the next one built by
  // creatCommentHeaderView picks the value up.
  isVoted_ = voted;
  auto button = voteButtton_.lock();
  if (!button) return;
  button->setTitle(voted ? kVoted : kVote, ui::kControlStateNormal);
  button->setEnabled(canVote_ && !voted);
  // Without a contest record there is nothing to vote on, so the button is made invisible;
  // voteHandle stops on the same condition.
  const bool hasRecord = parentAmbassador_ && ContestEntrantPage::recordIdOf(*parentAmbassador_).isPresent();
  button->setAlpha(hasRecord ? 1 : 0);
}

void AmbassadorController::voteHandle() {
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  if (!parentAmbassador_ || !activity_) return;
  const base::Value record = ContestEntrantPage::recordIdOf(*parentAmbassador_);
  if (!record.isPresent()) return;
  sendMessage(kTaskMsgCreditsAction270, base::Value(ContestEntrantPage::voteAction(*activity_, record)));
  // Stops a second tap while the vote is on its way. isVoted_ stays unchanged, because sending the
  // request does not mean the vote was accepted.
  if (auto button = voteButtton_.lock()) button->setEnabled(false);
}

void AmbassadorController::addComment() {
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  if (!parentAmbassador_) return;
  // Built from the entry alone, this comments on the post; didSelectRowAtIndexPath also passes a
  // comment, which makes it a reply.
  auto composer = base::make<WriteCommentController>(parentAmbassador_);
  composer->setTitle("发表评论");
  pushViewController(composer, true);
}

// ---- header and bars --------------------------------------------------------------------------

void AmbassadorController::createPersonalInfoView(const DMPersonalSpace* marks) {
  auto table = loadMoreTableView();
  // Nothing is drawn before the table exists. Otherwise each call builds a complete new header and
  // replaces the old one, so no label needs updating in place.
  if (!table || !parentAmbassador_) return;
  const double width = table->bounds().width();
  auto header = ui::View::create(gfx::Rect(0, 0, width, kStripTop + kStripHeight));
  header->setBackgroundColor(gfx::Color::clear());
  auto strip = ui::ImageView::create(gfx::Rect(0, kStripTop, width, kStripHeight));
  if (auto bg = gfx::Image::named("space_news_detail_info_bg")) strip->setImage(bg->resizable(gfx::EdgeInsets(8, 8, 8, 8)));
  strip->layer().setBorderWidth(1);
  strip->layer().setBorderColor(kStripBorder);
  // The avatar button lies inside this image view, so the view has to let touches through to it.
  strip->setUserInteractionEnabled(true);
  header->addSubview(strip);

  const auto& entry = *parentAmbassador_;
  auto user = UserInfo::userInfoWithUserID(entry.publisher, entry.name, entry.avatar);
  auto avatar = TabrinAvatarButton::create(gfx::Rect(10, 5, kAvatarSide, kAvatarSide));
  strip->addSubview(avatar);
  avatar->custominit();
  avatar->setUser(user);

  // 10 + 47 + 10 = 67: the left margin, the avatar and a gap. Name and school both start there.
  const double textX = 10 + kAvatarSide + 10;
  // A name measuring 100 gets 120; one measuring 300 is capped at 170 and gets 190. The gender
  // mark follows 10 further on, at x 197 or 267.
  const double nameWidth = std::min(textWidth(entry.name, 16), kNameMaxWidth) + 20;
  auto name = TabrinNameLabel::create(gfx::Rect(textX, 1, nameWidth, 25));
  name->setBackgroundColor(gfx::Color::clear());
  // The width is measured in this font: the label shows the name in it.
  name->textLabel()->setFont(gfx::Font::systemFont(16));
  name->setUser(user);
  strip->addSubview(name);

  const int gender = marks ? marks->messageInfoForType(kGenderInfoType).intValue() : 0;
  if (gender == 1 || gender == 2) {
    auto mark = ui::ImageView::create(gfx::Rect(textX + nameWidth + 10, 9, 15, 15));
    mark->setImage(gfx::Image::named(gender == 1 ? "common_male_clear" : "common_female_clear"));
    strip->addSubview(mark);
  }

  double schoolWidth = std::min(textWidth(entry.publisherSchoolName, 14), kSchoolMaxWidth);
  // Short or missing names get a fixed slot: 10 becomes 40, while 35 stays 35 and 200 is capped at
  // 120. The constellation is placed from this width, so it does not crowd the text start.
  if (schoolWidth < 30) schoolWidth = 40;
  auto school = ui::Label::create(gfx::Rect(textX, 30, schoolWidth, 25));
  school->setFont(gfx::Font::systemFont(14));
  school->setBackgroundColor(gfx::Color::clear());
  school->setText(entry.publisherSchoolName);
  strip->addSubview(school);

  const base::Value birthday = marks ? marks->messageInfoForType(kBirthdayInfoType) : base::Value();
  const std::string day = birthday.isString() ? birthday.string() : std::string();
  if (const Constellation* sign = day.empty() ? nullptr : constellationFromDateStringAndType(day, std::string())) {
    const double signX = textX + schoolWidth + 6;
    auto image = ui::ImageView::create(gfx::Rect(signX, 33, 16, 16));
    image->setImage(gfx::Image::named(base::format("constellation_%d", sign->type)));
    strip->addSubview(image);
    auto label = ui::Label::create(gfx::Rect(signX + 16, 28, 80, 25));
    label->setFont(gfx::Font::systemFont(14));
    label->setBackgroundColor(gfx::Color::clear());
    label->setText(sign->name);
    strip->addSubview(label);
  }
  table->setTableHeaderView(header);
}

std::shared_ptr<ui::View> AmbassadorController::creatCommentHeaderView() {
  auto table = loadMoreTableView();
  const double width = table ? table->bounds().width() : 0;
  auto bar = ui::View::create(gfx::Rect(0, 0, width, kBarHeight));
  bar->setBackgroundColor(gfx::Color::clear());
  // On a 320 wide table each button is 115 wide: vote spans 25 to 140 and comment 180 to 295,
  // leaving margins of 25 and a gap of 40.
  const double buttonWidth = (width - 90) / 2;
  const double top = (kBarHeight - 30) / 2;
  // The button stores its action, so a strong pointer there could form a cycle from page to table
  // to bar and back.
  std::weak_ptr<AmbassadorController> weak = std::static_pointer_cast<AmbassadorController>(shared_from_this());
  const auto makeButton = [&](double x, const char* picture) {
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x, top, buttonWidth, 30));
    if (auto image = gfx::Image::named(picture))
      button->setBackgroundImage(image->stretchable(image->size().width / 2, image->size().height / 2),
                                 ui::kControlStateNormal);
    button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    if (auto* label = button->titleLabel()) label->setFont(gfx::Font::systemFont(15));
    bar->addSubview(button);
    return button;
  };
  auto vote = makeButton(25, "common_btn_orange");
  vote->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->voteHandle();
  }, ui::kControlEventTouchUpInside);
  // Only a weak reference is kept, as the bar owns its button. A newly built bar takes over the
  // reference, so later vote updates go to the newest button.
  voteButtton_ = vote;
  auto comment = makeButton(width / 2 + 20, "common_btn_cyan");
  comment->setTitle(base::format(kCommentTitle, parentAmbassador_ ? parentAmbassador_->commentCount : 0),
                    ui::kControlStateNormal);
  comment->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->addComment();
  }, ui::kControlEventTouchUpInside);
  commentButton_ = comment;
  // Has to follow the assignment of voteButtton_, through which it finds the button. It also gives
  // the vote button its title, which is not set above.
  refreshVoteButtonIsVoted(isVoted_);
  return bar;
}

// ---- table ------------------------------------------------------------------------------------

void AmbassadorController::reloadTable() {
  auto table = loadMoreTableView();
  // Answers may arrive before the view is loaded. Their data stays in the members, and viewDidLoad
  // shows it with its own reload.
  if (!table) return;
  // The comment bar is the footer while there are no comments, else the comment section's
  // head; setting the footer reloads the table.
  table->setTableFooterView(commentArr_.empty() ? creatCommentHeaderView() : nullptr);
}

std::size_t AmbassadorController::numberOfSectionsInTableView(ui::TableView&) {
  // With no merged post there are no sections, whatever the plan kept from earlier reads.
  return spaceArr_.empty() ? 0 : uiDes_.sectionCount();
}

std::size_t AmbassadorController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  return AmbassadorUIDescriptor::numberOfRowsInSection(section, spaceArr_, commentArr_);
}

std::shared_ptr<ui::TableViewCell> AmbassadorController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  // Sections below spaceArr_.size() are rounds and the one after them holds the comments: with 3
  // rounds, 0 to 2 show posts and 3 shows comments.
  if (indexPath.section < spaceArr_.size()) {
    const auto& post = spaceArr_[indexPath.section];
    const bool hasText = !post->content().empty();
    // The text row exists only when the round has text. Without it the photos move up to row 0.
    if (hasText && indexPath.row == 0) {
      auto cell = base::make<AmbassadorSpaceTextContetnCell>(ui::TableViewCellStyle::Default,
                                                             std::string("AmbassadorSpaceTextContetnCell"));
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
      cell->loadData(post->content());
      return cell;
    }
    auto cell = base::make<AmbassadorSpacePhotoCell>(ui::TableViewCellStyle::Default,
                                                     std::string("AmbassadorSpacePhotoCell"));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->updateData(ambassadorArr_, post->round);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<SpaceCommentCell>(tableView.dequeueReusableCellWithIdentifier(kCommentCellIdentifier));
  if (!cell) cell = base::make<SpaceCommentCell>(ui::TableViewCellStyle::Default, std::string(kCommentCellIdentifier));
  if (indexPath.row < commentArr_.size()) cell->updateWithData(commentArr_[indexPath.row]);
  return cell;
}

double AmbassadorController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const double width = tableView.bounds().width();
  if (indexPath.section < spaceArr_.size()) {
    const auto& post = spaceArr_[indexPath.section];
    const bool hasText = !post->content().empty();
    // The choice of row type below mirrors cellForRowAtIndexPath; change both together, or a cell
    // gets the height of the other kind.
    const std::size_t rows = AmbassadorUIDescriptor::numberOfRowsInSection(indexPath.section, spaceArr_, commentArr_);
    if (indexPath.row >= rows) return ui::TableViewCell::kDefaultHeight;
    if (hasText && indexPath.row == 0) return AmbassadorSpaceTextContetnCell::GetCellHight(*post, width);
    return AmbassadorSpacePhotoCell::GetCellHight(post->contentArray, width);
  }
  if (indexPath.row >= commentArr_.size()) return 0;
  return SpaceCommentCell::cellHeightForData(commentArr_[indexPath.row], width);
}

double AmbassadorController::heightForHeaderInSection(ui::TableView&, std::size_t section) {
  // The first round needs no divider above it. The comment section is never section 0, because
  // numberOfSectionsInTableView reports no sections when there are no posts, so its bar always
  // gets the full 44.
  return section == 0 ? 0 : kHeaderSectionHeight;
}

std::shared_ptr<ui::View> AmbassadorController::viewForHeaderInSection(ui::TableView& tableView, std::size_t section) {
  if (section >= spaceArr_.size()) return creatCommentHeaderView();
  if (section == 0) return nullptr;
  const double width = tableView.bounds().width();
  auto header = ui::View::create(gfx::Rect(0, 0, width, kHeaderSectionHeight));
  header->setBackgroundColor(gfx::Color::clear());
  auto line = ui::ImageView::create(gfx::Rect(5, 21.5, width - 10, 1));  // inset alike at both ends
  if (auto image = gfx::Image::named("space_ambassador_line")) {
    const double w = image->size().width;
    line->setImage(image->resizable(gfx::EdgeInsets(1, w / 2 - 1, 1, w / 2 + 1), gfx::ImageResizingMode::Stretch));
  }
  header->addSubview(line);
  return header;
}

void AmbassadorController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Only comment rows react to a tap. The deselection comes first, so a tap on a post row also
  // loses its highlight.
  if (indexPath.section < spaceArr_.size() || indexPath.row >= commentArr_.size() || !parentAmbassador_) return;
  auto session = CampusSingleton::sharedInstance();
  const auto& comment = commentArr_[indexPath.row];
  // Guests and the comment's own writer get no reply composer, and unlike addComment this sends no
  // guest notice.
  if (session->isGuestUser() || comment->publisher == session->currentUserID()) return;
  auto composer = base::make<WriteCommentController>(parentAmbassador_, comment);
  composer->setTitle("回复评论");
  pushViewController(composer, true);
}

bool AmbassadorController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return true; }

void AmbassadorController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("<TRACE>(%d): load more space comment", __LINE__);
  if (!usableIds_ || entryMessageId().empty()) return;
  // The engine puts the list's kept paging mark in place of the 0.
  sendMessage(kSpaceMsgCommentsOlder,
              base::Value(ApiURL::user("/campus/myspace/%@/%@/comment?before=%@&limit=20",
                                       {groupId(), entryMessageId(), "0"})));
}
