/*
 * Shows one duel as two sides over a list of comments. It starts from a full post or from a small
 * preview; the detail reply then rewrites the post in place, settles who stands on which side,
 * groups the attachments by type and lays the header out again. One post object, pkSpace_, feeds
 * the users, the attachment sets and the duel's kind, so a new detail rebuilds all three. Server
 * replies arrive through handleMessage and are matched to this duel by their request path.
 * Comments are shown from stored rows after a save, not from the reply itself.
 */
#include "UI/PK/Controllers/PhotoPKViewController.h"

#include <algorithm>
#include <filesystem>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/PK/Controllers/TwoSidedDetail.h"
#include "UI/PK/Models/PKPreviewInfo.h"
#include "UI/PK/Views/PKCompareView.h"
#include "UI/PK/Views/PKDescriptionView.h"
#include "UI/PK/Views/PKUsersView.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/SpaceCommentCell.h"

BASE_REGISTER_CLASS(PhotoPKViewController, TabrinContainerController)

namespace {

constexpr const char* kDuelCommentCellID = "SpaceCommentCell";
constexpr const char* kDuelPageDefaultTitle = "玩家擂台";
constexpr double kDuelLoadMoreRefusedDelay = 1.0;
constexpr double kDuelSideOutset = 12;
constexpr double kDuelStripGap = 10;
constexpr double kDuelDescriptionMaxHeight = 480;
// Status bar, navigation bar and the users strip stay visible under the tallest picture band.
constexpr double kDuelBandScreenReserve = 20 + 44 + 60;
const gfx::Color kDuelStripLine(234 / 255.0, 230 / 255.0, 234 / 255.0);
const gfx::Color kDuelStripBackground(255 / 255.0, 251 / 255.0, 255 / 255.0);

// Empty stays empty, so callers can still test for a missing path after the conversion.
std::string duelAbsolute(const std::string& path) {
  return path.empty() ? std::string() : CampusSingleton::convertNeedPath(path);
}

double duelMeta(const base::Value& meta, const char* key) { return meta.isDictionary() ? meta[key].doubleValue() : 0; }

const char* duelTitleForKind(int kind) {
  switch (kind) {
    case PhotoPKViewController::kPhotoDuel:
      return "图片PK";
    case PhotoPKViewController::kMusicDuel:
      return "音乐PK";
    case PhotoPKViewController::kVoiceDuel:
      return "语音PK";
    case PhotoPKViewController::kVideoDuel:
      return "视频PK";
    default:
      return kDuelPageDefaultTitle;
  }
}

// The item type whose thumbnail stands for a duel of a kind that has no picture.
int duelThumbnailType(int kind) {
  switch (kind) {
    case PhotoPKViewController::kMusicDuel:
      return ContentInfo::kMusic;
    case PhotoPKViewController::kVoiceDuel:
      return ContentInfo::kVoice;
    case PhotoPKViewController::kVideoDuel:
      return ContentInfo::kVideo;
    default:
      return 0;
  }
}

}  // namespace

PhotoPKViewController::PhotoPKViewController() = default;

PhotoPKViewController::~PhotoPKViewController() {
  stopTimer();
  clearAttachmentSet(ownerAttachmentSet_);
  clearAttachmentSet(challengerAttachmentSet_);
}

// ---- creation ---------------------------------------------------------------------------------

void PhotoPKViewController::init() {
  canBetFlag_ = true;
  canVoteFlag_ = true;
  // All three initWith methods pass through here, so a title is present before any post is known.
  setPageTitle(kDuelPageDefaultTitle);
}

// The post is shared with the caller, not copied, so changes the page makes to it reach the duel
// list row that opened it. A null post leaves an empty page with the default title and sends
// nothing.
void PhotoPKViewController::initWithData(std::shared_ptr<DMPKSpace> space) {
  init();
  pkSpace_ = std::move(space);
  if (!pkSpace_) return;
  constructAttachmentSets();
  // A post of this user that the server has not confirmed yet has no detail to ask for.
  if (!pkSpace_->status.empty() && pkSpace_->status != "0") {
    // The owner side is filled from the session, because no detail is requested that could fill
    // it; the challenger side stays unset.
    const auto session = CampusSingleton::sharedInstance();
    const base::Value student = session->student();
    ownerInfo_ = UserInfo::userInfoWithUserID(session->currentUserID(), record_fields::textOf(student["name"]),
                                              record_fields::textOf(student["avatar"]));
    return;
  }
  // The users already in the post show at once; updateDetailData chooses again when the detail
  // arrives.
  chooseUsers();
  requestDetailWithMessage_id(pkSpace_->messageId);
  requestCommentsWithMessage_id(pkSpace_->messageId, pkSpace_->pk_owner);
}

void PhotoPKViewController::initWithMessageID(const std::string& messageID, const std::string& owner,
                                              const std::string& ownerPic, const std::string& otherPic) {
  init();
  // No post exists yet: duelID() reads the id from this preview, and its pictures show until the
  // detail reply creates pkSpace_.
  previewInfo_ = base::make<PKPreviewInfo>();
  previewInfo_->message_id = messageID;
  previewInfo_->owner = owner;
  previewInfo_->owner_pic = ownerPic;
  previewInfo_->other_pic = otherPic;
  requestDetailWithMessage_id(messageID);
  requestCommentsWithMessage_id(messageID, owner);
}

void PhotoPKViewController::initWithJS(const base::Value& argument) {
  // A whole post wins over a bare id, as it can be shown before any reply.
  if (auto space = argument["data"].objectAs<DMPKSpace>()) {
    initWithData(std::move(space));
    return;
  }
  const std::string id = record_fields::textOf(argument["messageID"]);
  if (id.empty()) {
    TLOG_WARN("<WARN>(%d): a duel page without a duel", __LINE__);
    init();
    return;
  }
  initWithMessageID(id, record_fields::textOf(argument["owner"]), record_fields::textOf(argument["owner_pic"]),
                    record_fields::textOf(argument["other_pic"]));
}

void PhotoPKViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  // An initWith call may already have set the title from the kind of duel; it must not be
  // overwritten here.
  if (item->title().empty()) item->setTitle(duelTitleForKind(-1));
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void PhotoPKViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  const auto self = std::static_pointer_cast<PhotoPKViewController>(shared_from_this());
  const std::weak_ptr<PhotoPKViewController> weak = self;
  const gfx::Rect area = contentView()->contentArea();

  // The clip view has the full content width, while the table keeps the content area's width and
  // does not clip. The header's picture band can therefore stick out 12 points on both sides and
  // still be cut at the area's top and bottom.
  clipView_ = ui::View::create(gfx::Rect(0, area.minY(), contentView()->bounds().width(), area.height()));
  clipView_->setBackgroundColor(gfx::Color::clear());
  clipView_->setClipsToBounds(true);
  contentView()->addSubview(clipView_);
  auto table = LoadMoreFooteredView::create(gfx::Rect(area.minX(), 0, area.width(), area.height()),
                                            ui::TableViewStyle::Plain);
  table->setClipsToBounds(false);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  // Closed until updateData receives rows, so an empty comment list offers nothing to load.
  table->loadMoreFooter()->setNoMoreData(true);
  setLoadMoreTableView(table);
  clipView_->addSubview(table);

  const double width = area.width();
  // Zero height is only a start; updateHeader at the end of this method sets the real one.
  headerView_ = ui::View::create(gfx::Rect(0, 0, width, 0));
  headerView_->setBackgroundColor(gfx::Color::clear());
  const double band = computePKViewHeight();
  // With a content width of 300 the band starts at -12 and is 324 wide. The users strip below uses
  // the same outset and overlaps the band by kUsersViewBgTopMargin.
  photosView_ = PKPhotosView::create(gfx::Rect(-kDuelSideOutset, 0, width + 2 * kDuelSideOutset, band));
  photosView_->setDelegate(std::weak_ptr<PKPhotosViewDelegate>(self));
  photosView_->setUsedForVideo(showMainPageType_ == kVideoDuel);
  headerView_->addSubview(photosView_);
  usersView_ = PKUsersView::create(gfx::Rect(-kDuelSideOutset, band - kUsersViewBgTopMargin,
                                             width + 2 * kDuelSideOutset, PKUsersView::viewHeight()));
  headerView_->addSubview(usersView_);
  configureActionView();
  setupAdditionalViewsIfNeeded();

  statusView_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, 140, 21));
  // A button used as a label: it is kept disabled, hence the title colour is set for the disabled
  // state and not the normal one.
  statusView_->setEnabled(false);
  if (auto bg = gfx::Image::named("pk_status_bg")) {
    statusView_->setBackgroundImage(bg->resizable(gfx::EdgeInsets(0, 10, 0, 10)), ui::kControlStateNormal);
  }
  statusView_->titleLabel()->setFont(gfx::Font::systemFont(14));
  statusView_->setTitleColor(gfx::Color::white(), ui::kControlStateDisabled);
  headerView_->addSubview(statusView_);

  if (const auto& bar = tabrinNavigationBar()) {
    totalScoreLabel_ = TabrinImagedLabel::create();
    totalScoreLabel_->setBackgroundColor(gfx::Color::clear());
    const std::string noPot = "0";
    totalScoreLabel_->setImage(gfx::Image::named("pk_total_score"), noPot, false);
    // The pot stands on the title bar's blue, as the bar's title does.
    totalScoreLabel_->textLabel()->setTextColor(gfx::Color::white());
    totalScoreLabel_->setHidden(true);
    bar->addSubview(totalScoreLabel_);

    auto normal = gfx::Image::named("moreBtn");
    const gfx::Size size = normal ? normal->size() : gfx::Size(44, 30);
    moreButton_ = ui::Button::create(ui::ButtonType::Custom,
                                     gfx::Rect(bar->bounds().width() - 15 - size.width,
                                               (bar->bounds().height() - size.height) / 2, size.width, size.height));
    moreButton_->setImage(normal, ui::kControlStateNormal);
    moreButton_->setImage(gfx::Image::named("moreBtnClick"), ui::kControlStateHighlighted);
    moreButton_->addTarget(weak, [weak](ui::Control&) {
      if (auto page = weak.lock()) page->moreAction();
    }, ui::kControlEventTouchUpInside);
    bar->addSubview(moreButton_);
  }

  // Both need the table and header built above; a page opened with a full post draws it now,
  // without waiting for a reply.
  refreshComment();
  updateHeader(false);
}

bool PhotoPKViewController::handleMessage(int type, int result, base::Value arg) {
  const std::string id = duelID();
  switch (type) {
    case kTaskMsgDuelPosts:
      // Another duel's detail, even a failed one, is that page's.
      if (!answersThisDuel(arg)) return false;
      if (result != 0) {
        ResourceHandler::showToast("获取PK详情失败", false);
        return true;
      }
      updateDetailData(arg, false);
      return false;
    // A new challenge post is read like a detail reply, so the page can take in the challenger
    // without another detail request.
    case kTaskMsgPersonalPostAtURL:
      if (!answersThisDuel(arg)) return false;
      if (result != 0) {
        ResourceHandler::showToast("创建挑战帖失败", false);
      } else {
        updateDetailData(arg, true);
      }
      return false;
    // A good first page only ends the first-request state, which lets the footer ask for older
    // comments; the rows themselves come with the save message below.
    case kSpaceMsgCommentsFirst:
      if (!requestPathNamesItem(arg, id)) return false;
      if (result != 0) {
        ResourceHandler::showToast("获取评论失败", false);
      } else {
        setIsFirstRequest(false);
      }
      return false;
    case kSpaceMsgCommentsOlder:
      if (requestPathNamesItem(arg, id)) olderCommentsAnswered(result, arg);
      return false;
    // These carry no check of the duel: refreshComment reads by this duel's own id, so a save for
    // another one just shows the same rows again.
    case kSpaceMsgSaveCommentsFirst:
    case kSpaceMsgSaveCommentsOlder:
    case kSpaceMsgCommentsChanged:
      if (result == 0) refreshComment();
      return false;
    // This case and the next adjust only the counts; the comment rows are read again by the
    // messages above.
    case kSpaceMsgDeleteComment:
      if (result == 0 && requestDeletesCommentOf(arg, id)) {
        changeCommentCount(-1);
        updatePKRealTime();
      }
      return false;
    case kTaskMsgPublishSpaceComment:
      if (result == 0 && requestPathNamesItem(arg, id)) {
        changeCommentCount(1);
        updatePKRealTime();
      }
      return false;
    case kTaskMsgDuelBet:
    case kTaskMsgDuelVote:
      if (!answersThisDuel(arg)) return false;
      return handleBetOrVote(type, result, arg);
    case kSpaceMsgReadPostsOfPublisher:
      return true;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

// ---- loading ----------------------------------------------------------------------------------

void PhotoPKViewController::requestDetailWithMessage_id(const std::string& messageID) {
  // The id follows "pk" in the address, which is where answersThisDuel looks for it when the reply
  // comes back.
  if (messageID.empty()) return;
  sendMessage(kTaskMsgDuelPosts, base::Value(ApiURL::user("/pk/%@", {messageID})));
}

void PhotoPKViewController::requestCommentsWithMessage_id(const std::string& messageID, const std::string& owner) {
  // The address needs both parts. Without the owner no comments are asked for now, and
  // updateDetailData asks again once the detail is there.
  if (owner.empty() || messageID.empty()) return;
  sendMessage(kSpaceMsgCommentsFirst,
              base::Value(ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&after=1", {owner, messageID})));
}

void PhotoPKViewController::requestMoreCommentsWithMessage_id(const std::string& messageID, const std::string& owner,
                                                              const std::string& lastTime) {
  // The engine keeps the paging position of this list address; the time is not part of it.
  (void)lastTime;
  if (owner.empty() || messageID.empty()) return;
  sendMessage(kSpaceMsgCommentsOlder,
              base::Value(ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&before=0", {owner, messageID})));
}

bool PhotoPKViewController::isUsableDuelPost(const base::Value& post) const {
  if (!post.isDictionary()) return false;
  const std::string id = record_fields::textOf(post["message"]);
  if (id.empty()) return false;
  // A page that has no id yet takes any post with one; otherwise the ids must be equal.
  const std::string mine = duelID();
  return mine.empty() || mine == id;
}

void PhotoPKViewController::updateDetailData(const base::Value& reply, bool challenged) {
  (void)challenged;
  const base::Value post = reply["competeInfo"];
  // A reply without a post of this duel leaves the page as it was.
  if (!isUsableDuelPost(post)) {
    TLOG_WARN("<WARN>(%d): a duel reply without its post", __LINE__);
    return;
  }
  // An existing object is refilled rather than replaced, since the duel list's row may hold the
  // same one.
  if (!pkSpace_) pkSpace_ = base::make<DMPKSpace>();
  pkSpace_->convertFromServerDictionary(post);
  // Order matters: users and attachment sets are derived from the post just converted, and
  // updateDetails draws from both.
  chooseUsers();
  constructAttachmentSets();
  detailRequested_ = true;
  updateDetails();
  // Asked with the owner from the detail, as a page opened from a preview without one could not
  // ask before.
  requestCommentsWithMessage_id(pkSpace_->messageId, pkSpace_->owner);
}

void PhotoPKViewController::chooseUsers() {
  if (!pkSpace_) return;
  // If the post is the owner's, its publisher is the left side and otherUser the challenger. If it
  // is the challenger's, the two swap, so the owner stays on the left whichever post was opened.
  if (pkSpace_->isOwnerPKSpace()) {
    ownerInfo_ = pkSpace_->publisherInfo();
    challengerInfo_ = pkSpace_->otherUser;
  } else {
    ownerInfo_ = pkSpace_->otherUser;
    challengerInfo_ = pkSpace_->publisherInfo();
  }
}

void PhotoPKViewController::updateDetails() {
  // A reply can come before the view is loaded; nothing is drawn then, and viewDidLoad lays out
  // from the stored post.
  if (!photosView_) return;
  setupAdditionalViewsIfNeeded();
  updateHeader(true);
  // Dropped only after the header is drawn, because updateLeft falls back on the preview's picture
  // when the post has no content.
  previewInfo_.reset();
}

void PhotoPKViewController::clearAttachmentSet(AttachmentSet& set) {
  // The lists are emptied but their slots stay, as other code indexes the set by item type.
  for (auto& list : set) list.clear();
}

void PhotoPKViewController::constructAttachmentSet(AttachmentSet& set, const base::Value& contentArray) {
  // Cleared before the array test, so a post without content leaves no items of an earlier one.
  clearAttachmentSet(set);
  if (!contentArray.isArray()) return;
  contentArray.forEachItem([&set](const base::Value& item) {
    auto info = item.objectAs<ContentInfo>();
    if (!info) return;
    const int type = base::Value(info->itemType).intValue();
    // The type is the index into the set, so values outside the known range are dropped before
    // they can reach past it.
    if (type >= ContentInfo::kPicture && type <= ContentInfo::kVoice) set[type].push_back(std::move(info));
  });
}

void PhotoPKViewController::constructAttachmentSets() {
  if (!pkSpace_) return;
  constructAttachmentSet(ownerAttachmentSet_, pkSpace_->contentArray);
  constructAttachmentSet(challengerAttachmentSet_, pkSpace_->challenger_contentArray);
  // Only the owner's entry decides, in the order voice, video, music; pictures are the fallback.
  // An entry with one picture and one song is therefore a music duel, with the picture still shown
  // in the band.
  int kind = kPhotoDuel;
  if (!ownerAttachmentSet_[ContentInfo::kVoice].empty()) {
    kind = kVoiceDuel;
  } else if (!ownerAttachmentSet_[ContentInfo::kVideo].empty()) {
    kind = kVideoDuel;
  } else if (!ownerAttachmentSet_[ContentInfo::kMusic].empty()) {
    kind = kMusicDuel;
  }
  setShowMainPageType(kind);
}

void PhotoPKViewController::setShowMainPageType(int type) {
  showMainPageType_ = type;
  updateTitle();
}

void PhotoPKViewController::updateTitle() { setPageTitle(duelTitleForKind(showMainPageType_)); }

void PhotoPKViewController::setPageTitle(const std::string& title) {
  // The item keeps the title in any case; a bar that already exists has its label changed directly
  // as well.
  tabrinNavigationItem()->setTitle(title);
  if (const auto& bar = tabrinNavigationBar()) {
    if (auto label = bar->titleLabel()) label->setText(title);
  }
}

std::shared_ptr<ContentInfo> PhotoPKViewController::firstOf(const AttachmentSet& set, int itemType) {
  return twoSidedFirstOf(set, itemType);
}

std::string PhotoPKViewController::ownerUserID() const {
  if (pkSpace_ && !pkSpace_->pk_owner.empty()) return pkSpace_->pk_owner;
  if (ownerInfo_) return ownerInfo_->user_id;
  return previewInfo_ ? previewInfo_->owner : std::string();
}

// ---- layout -----------------------------------------------------------------------------------

void PhotoPKViewController::setupAdditionalViewsIfNeeded() {
  // Called from viewDidLoad and again with each detail, as the kind may be known only then. Each
  // strip is made once and kept; its frame here is provisional, since updateHeader places it.
  if (!headerView_) return;
  const double width = headerView_->bounds().width();
  const auto self = std::static_pointer_cast<PhotoPKViewController>(shared_from_this());
  if (showMainPageType_ == kMusicDuel && !musicView_) {
    musicView_ = PKCompareView::create(gfx::Rect(0, 0, width, TabrinMusicControl::viewHeight()));
    std::shared_ptr<TabrinMusicControl> sides[2];
    // The tags tell musicName, musicURL and musicMetaData which side a player is asking for.
    const int tags[2] = {kOwnerMusicTag, kChallengerMusicTag};
    for (int i = 0; i < 2; ++i) {
      sides[i] = base::make<TabrinMusicControl>();
      sides[i]->setTag(tags[i]);
      sides[i]->setDataSource(std::static_pointer_cast<TabrinMusicDataSource>(self));
      sides[i]->setHideRateLabel(true);
      sides[i]->setLineColor(kDuelStripLine);
      sides[i]->setBorderColor(kDuelStripLine);
      sides[i]->setBackgroundColor(kDuelStripBackground);
    }
    musicView_->setupLeftView(sides[0], sides[1]);
    headerView_->addSubview(musicView_);
  }
  if (showMainPageType_ == kVoiceDuel && !voiceView_) {
    voiceView_ = PKCompareView::create(gfx::Rect(0, 0, width, VoiceControl::viewHeight()));
    voiceView_->setupLeftView(twoSidedVoiceControl(100, kDuelStripLine), twoSidedVoiceControl(100, kDuelStripLine));
    headerView_->addSubview(voiceView_);
  }
  if (showMainPageType_ == kVideoDuel && photosView_) photosView_->setUsedForVideo(true);
  // Made only when one side has a text, so a duel without texts takes no gap for it in the header.
  if (!descriptionView_ && (!ownerDescription().empty() || !challengerDescription().empty())) {
    descriptionView_ = PKDescriptionView::create(gfx::Rect(0, 0, width, 0));
    headerView_->addSubview(descriptionView_);
  }
}

// Each side gets half the width, and the band takes the height at which the owner's first item
// fits that half, within limits. At width 300 a half is 150 and the least height 100: a 600 by 800
// picture gives 150 * 800 / 600 = 200, while a 1000 by 200 one gives 30 and is raised to 100. On a
// screen 480 high the cap is 480 - 124 = 356.
double PhotoPKViewController::computePKViewHeight() const {
  const double width = contentView() ? contentView()->contentArea().width() : gfx::Screen::width();
  const double half = width / 2;
  const double lower = half * 2 / 3;
  const double upper = gfx::Screen::height() - kDuelBandScreenReserve;
  double height = 0;
  if (pkSpace_) {
    base::Value meta;
    if (pkSpace_->contentArray.isArray() && pkSpace_->contentArray.count() > 0) {
      if (auto first = pkSpace_->contentArray[0].objectAs<ContentInfo>()) meta = first->metaData;
    }
    double w = duelMeta(meta, "srcWidth");
    double h = duelMeta(meta, "srcHeight");
    // Source size first, then thumbnail size, then a square; setting both to 1 also rules out a
    // division by zero below.
    if (w <= 0 || h <= 0) {
      w = duelMeta(meta, "thumbnailWidth");
      h = duelMeta(meta, "thumbnailHeight");
    }
    if (w <= 0 || h <= 0) w = h = 1;
    height = half * h / w;
  } else {
    // No post and no preview picture gives a band of 0, below the usual least height.
    if (!previewInfo_ || previewInfo_->owner_pic.empty()) return 0;
    const std::string key = duelAbsolute(previewInfo_->owner_pic);
    // Only the cache is asked, so layout does not wait for a download; an uncached picture leaves
    // 0, which the least height replaces.
    if (const net::ImageData data = net::ImageCache::shared()->query(key)) {
      auto image = gfx::Image::fromData(reinterpret_cast<const std::uint8_t*>(data->data()), data->size());
      if (image && image->size().width > 0) height = half * image->size().height / image->size().width;
    }
  }
  return std::min(std::max(height, lower), upper);
}

void PhotoPKViewController::updateHeader(bool animated) {
  if (!headerView_ || !loadMoreTableView()) return;
  const double width = loadMoreTableView()->bounds().width();
  if (statusView_) statusView_->setCenter(gfx::Point(width / 2, 30));
  // Texts go in before sizeThatFits below measures them.
  updateDescriptionsData();
  updatePKRealTime();
  updateEnables();
  const double descriptionHeight =
      descriptionView_ ? descriptionView_->sizeThatFits(gfx::Size(width, kDuelDescriptionMaxHeight)).height : 0;

  auto layout = [this, width, descriptionHeight] {
    const double band = computePKViewHeight();
    photosView_->setFrame(gfx::Rect(-kDuelSideOutset, 0, width + 2 * kDuelSideOutset, band));
    usersView_->setFrame(gfx::Rect(-kDuelSideOutset, band - kUsersViewBgTopMargin, width + 2 * kDuelSideOutset,
                                   PKUsersView::viewHeight()));
    // The strips stack below the users strip with a gap of 10. A strip that was not made is
    // skipped and leaves no gap, so in a photo duel the description starts right here. A strip 60
    // high at y = 250 puts the next at 320.
    double y = band + PKUsersView::viewHeight() - kUsersViewBgTopMargin + kDuelStripGap;
    // The description must stay last: updateDescriptions takes its bottom edge as the end of the
    // header.
    const std::pair<ui::View*, double> strips[] = {
        {musicView_.get(), TabrinMusicControl::viewHeight()},
        {voiceView_.get(), VoiceControl::viewHeight()},
        {descriptionView_.get(), descriptionHeight},
    };
    for (const auto& [strip, height] : strips) {
      if (!strip) continue;
      strip->setFrame(gfx::Rect(0, y, width, height));
      y += height + kDuelStripGap;
    }
    headerView_->setFrame(gfx::Rect(0, 0, width, y));
    loadMoreTableView()->setTableHeaderView(headerView_);
  };
  if (animated) {
    animateHeader(layout);
  } else {
    layout();
  }
  updateStatus();
  updateVoiceView();
  updateLeft();
  updateRight();
  updateMusicView();
}

void PhotoPKViewController::showEntry(bool left, const AttachmentSet& set) {
  if (!photosView_) return;
  if (auto picture = firstOf(set, ContentInfo::kPicture)) {
    const int count = static_cast<int>(set[ContentInfo::kPicture].size());
    const std::string thumbnail = duelAbsolute(picture->itemSubURL);
    std::error_code error;
    // A thumbnail already on disk shows at once, before the full picture arrives.
    if (!thumbnail.empty() && std::filesystem::exists(net::ImageCache::shared()->cachePathForKey(thumbnail), error)) {
      left ? photosView_->updateLeftWithURL(thumbnail, 1, false) : photosView_->updateRightWithURL(thumbnail, 1, false);
    }
    left ? photosView_->updateLeftWithContentInfo(*picture, count)
         : photosView_->updateRightWithContentInfo(*picture, count);
    return;
  }
  if (auto item = firstOf(set, duelThumbnailType(showMainPageType_))) {
    const std::string thumbnail = duelAbsolute(item->itemSubURL);
    left ? photosView_->updateLeftWithURL(thumbnail, 1, true) : photosView_->updateRightWithURL(thumbnail, 1, true);
  }
}

void PhotoPKViewController::updateLeft() {
  if (!photosView_) return;
  // The post's own content wins; the preview picture shows only while there is none.
  if (pkSpace_ && pkSpace_->contentArray.isArray() && pkSpace_->contentArray.count() > 0) {
    showEntry(true, ownerAttachmentSet_);
  } else if (previewInfo_ && !previewInfo_->owner_pic.empty()) {
    photosView_->updateLeftWithURL(duelAbsolute(previewInfo_->owner_pic), 1, true);
  }
  if (ownerInfo_ && usersView_) usersView_->updateLeftWithUser(ownerInfo_);
}

void PhotoPKViewController::updateRight() {
  if (!photosView_ || !usersView_) return;
  // Without a post the status is unknown, so only the preview picture can be shown.
  if (!pkSpace_) {
    if (previewInfo_ && !previewInfo_->other_pic.empty()) {
      photosView_->updateRightWithURL(duelAbsolute(previewInfo_->other_pic), 1, true);
    }
    return;
  }
  // The argument tells the two empty cases apart: false while the duel still waits for a
  // challenger, true when it ended without one.
  if (pkSpace_->pk_status == kWaiting) {
    photosView_->updateRightWithNoChallenger(false);
    usersView_->updateRightWithNoChallenger(false);
    return;
  }
  const bool ended = pkSpace_->pk_status == kEnded;
  const base::Value& entry = pkSpace_->challenger_contentArray;
  // Entry and user are settled separately. While a duel is neither waiting nor ended, a missing
  // one leaves its view as it was.
  if (entry.isArray() && entry.count() > 0) {
    showEntry(false, challengerAttachmentSet_);
  } else if (ended) {
    photosView_->updateRightWithNoChallenger(true);
  }
  if (challengerInfo_) {
    usersView_->updateRightWithUser(challengerInfo_);
  } else if (ended) {
    usersView_->updateRightWithNoChallenger(true);
  }
}

void PhotoPKViewController::updateMusicView() {
  if (!musicView_) return;
  const std::string id = duelID();
  if (auto left = std::dynamic_pointer_cast<TabrinMusicControl>(musicView_->leftView())) {
    // Duel 57 gives 57_left_4 here and 57_right_4 below, so the two players do not share an
    // identifier. It is set before reloadData makes the player read its data again.
    if (firstOf(ownerAttachmentSet_, ContentInfo::kMusic)) left->setIdentifier(base::format("%@_left_%d", id, 4));
    left->reloadData();
  }
  if (auto right = std::dynamic_pointer_cast<TabrinMusicControl>(musicView_->rightView())) {
    // Without a challenger's song the identifier is left alone, but the reload still lets
    // musicName supply the no-challenger text.
    if (firstOf(challengerAttachmentSet_, ContentInfo::kMusic)) right->setIdentifier(base::format("%@_right_%d", id, 4));
    right->reloadData();
  }
}

void PhotoPKViewController::updateVoiceView() {
  if (!voiceView_) return;
  const std::string id = duelID();
  const auto configure = [&id](VoiceControl* control, const std::shared_ptr<ContentInfo>& voice, const char* side) {
    return twoSidedShowVoice(control, voice, id, side);
  };
  auto* left = dynamic_cast<VoiceControl*>(voiceView_->leftView().get());
  auto* right = dynamic_cast<VoiceControl*>(voiceView_->rightView().get());
  configure(left, firstOf(ownerAttachmentSet_, ContentInfo::kVoice), "left");
  if (!configure(right, firstOf(challengerAttachmentSet_, ContentInfo::kVoice), "right") && right &&
      right->titleLabel()) {
    right->titleLabel()->setText(audioNameWithNoChallenger());
  }
}

std::string PhotoPKViewController::ownerDescription() const {
  // Empty unless both the text and the user are there. updateDescriptionsData relies on this when
  // it calls displayName() on ownerInfo_ after testing only the text; challengerDescription keeps
  // the same rule.
  if (!pkSpace_ || !ownerInfo_ || pkSpace_->content().empty()) return {};
  return CampusSingleton::removeBeginAtStr(pkSpace_->content(), 0xffff);
}

std::string PhotoPKViewController::challengerDescription() const {
  if (!pkSpace_ || !challengerInfo_ || pkSpace_->challenger_message.empty()) return {};
  return CampusSingleton::removeBeginAtStr(pkSpace_->challenger_message, 0xffff);
}

void PhotoPKViewController::updateDescriptionsData() {
  if (!descriptionView_) return;
  const std::string owner = ownerDescription();
  if (!owner.empty()) descriptionView_->updateWithOwner(ownerInfo_->displayName(), owner);
  const std::string challenger = challengerDescription();
  if (!challenger.empty()) descriptionView_->updateWithChallenger(challengerInfo_->displayName(), challenger);
}

void PhotoPKViewController::updateDescriptions() {
  updateDescriptionsData();
  if (!descriptionView_ || !headerView_) return;
  animateHeader([this] {
    const double width = headerView_->bounds().width();
    gfx::Rect frame = descriptionView_->frame();
    frame.size.height = descriptionView_->sizeThatFits(gfx::Size(width, kDuelDescriptionMaxHeight)).height;
    descriptionView_->setFrame(frame);
    // Only the description's height changes here, so the header can end at its bottom plus the
    // gap: a bottom at 400 gives 410.
    headerView_->setFrame(gfx::Rect(0, 0, width, frame.maxY() + kDuelStripGap));
    if (loadMoreTableView()) loadMoreTableView()->setTableHeaderView(headerView_);
  });
}

// ---- comments ---------------------------------------------------------------------------------

void PhotoPKViewController::refreshComment() {
  const std::string id = duelID();
  if (id.empty()) return;
  updateData(sendMessageSync(kSpaceMsgReadCommentRows, base::Value(id)));
}

void PhotoPKViewController::updateData(const base::Value& rows) {
  // When no list comes back, the comments already shown stay; an empty list replaces them but
  // leaves the footer as it is.
  if (auto comments = twoSidedCommentsFromRows(rows)) {
    commentsArray_ = std::move(*comments);
    if (!commentsArray_.empty()) setNoMoreComments(false);
  }
  if (auto table = loadMoreTableView()) table->reloadData();
}

void PhotoPKViewController::changeCommentCount(int step) {
  if (!pkSpace_) return;
  // The live counts are copied, changed and set back whole, so a holder of the old object sees no
  // change. A post without live counts starts from a new record.
  auto live = pkSpace_->realtimeInfo() ? pkSpace_->realtimeInfo()->copy() : base::make<RealTimeInfo>();
  // Both counts stop at 0: 3 with a step of 1 becomes 4, 0 with a step of -1 stays 0.
  const int count = std::max(0, base::Value(live->comment_count).intValue() + step);
  live->comment_count = base::format("%d", count);
  pkSpace_->setRealtimeInfo(live);
  pkSpace_->commentCount = std::max(0, pkSpace_->commentCount + step);
}

void PhotoPKViewController::setNoMoreComments(bool on) {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(on);
}

void PhotoPKViewController::olderCommentsAnswered(int result, const base::Value& arg) {
  twoSidedOlderCommentsAnswered(*this, result, arg);
}

// ---- table, footer, scrolling -----------------------------------------------------------------

std::size_t PhotoPKViewController::numberOfRowsInSection(ui::TableView& tableView, std::size_t section) {
  (void)tableView;
  (void)section;
  return commentsArray_.size();
}

std::shared_ptr<ui::TableViewCell> PhotoPKViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SpaceCommentCell>(tableView.dequeueReusableCellWithIdentifier(kDuelCommentCellID));
  if (!cell) cell = base::make<SpaceCommentCell>(ui::TableViewCellStyle::Default, std::string(kDuelCommentCellID));
  if (indexPath.row >= commentsArray_.size()) return cell;
  cell->setSpaceOwner(ownerUserID());
  cell->updateWithData(commentsArray_[indexPath.row]);
  return cell;
}

double PhotoPKViewController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.row >= commentsArray_.size()) return 0;
  return SpaceCommentCell::cellHeightForData(commentsArray_[indexPath.row], tableView.bounds().width());
}

void PhotoPKViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The header never bounces down from the top.
  if (scrollView.contentOffset().y < 0) scrollView.setContentOffset(gfx::Point(scrollView.contentOffset().x, 0));
  // The base class runs after the correction, so it sees the clamped offset.
  TabrinContainerController::scrollViewDidScroll(scrollView);
}

bool PhotoPKViewController::LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) {
  (void)footer;
  return !commentsArray_.empty();
}

void PhotoPKViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) {
  (void)footer;
  // Older comments need the post's id and owner, so a page still on its preview asks for nothing
  // and only stops the footer after a second.
  if (commentsArray_.empty() || isFirstRequest() || !pkSpace_) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kDuelLoadMoreRefusedDelay, [this] { stopLoading(); });
    return;
  }
  requestMoreCommentsWithMessage_id(pkSpace_->messageId, pkSpace_->owner, commentsArray_.back()->time());
}

// ---- music players ----------------------------------------------------------------------------

std::string PhotoPKViewController::musicName(TabrinMusicControl& control) {
  // A missing owner song gives an empty name, a missing challenger song the no-challenger text.
  if (control.tag() == kOwnerMusicTag) {
    auto music = firstOf(ownerAttachmentSet_, ContentInfo::kMusic);
    return music ? music->name : std::string();
  }
  if (control.tag() == kChallengerMusicTag) {
    auto music = firstOf(challengerAttachmentSet_, ContentInfo::kMusic);
    return music ? music->name : audioNameWithNoChallenger();
  }
  return {};
}

std::string PhotoPKViewController::musicURL(TabrinMusicControl& control) {
  // A tag of neither side gives no set, so the address is empty; musicMetaData resolves its side
  // the same way.
  const AttachmentSet* set = control.tag() == kOwnerMusicTag        ? &ownerAttachmentSet_
                             : control.tag() == kChallengerMusicTag ? &challengerAttachmentSet_
                                                                    : nullptr;
  auto music = set ? firstOf(*set, ContentInfo::kMusic) : nullptr;
  return music ? ResourceItem::resourceProxyURLWithContentInfo(*music) : std::string();
}

base::Value PhotoPKViewController::musicMetaData(TabrinMusicControl& control) {
  const AttachmentSet* set = control.tag() == kOwnerMusicTag        ? &ownerAttachmentSet_
                             : control.tag() == kChallengerMusicTag ? &challengerAttachmentSet_
                                                                    : nullptr;
  auto music = set ? firstOf(*set, ContentInfo::kMusic) : nullptr;
  return music ? music->metaData : base::Value();
}

// ---- what the parts share ---------------------------------------------------------------------

std::string PhotoPKViewController::duelID() const {
  // The post's id goes first, as the preview is dropped once a detail is drawn. Empty means no
  // duel is known, which isUsableDuelPost reads as ready to accept one.
  if (pkSpace_ && !pkSpace_->messageId.empty()) return pkSpace_->messageId;
  return previewInfo_ ? previewInfo_->message_id : std::string();
}

bool PhotoPKViewController::answersThisDuel(const base::Value& arg) const {
  return requestPathNamesItemAfter(arg, "pk", duelID());
}

void PhotoPKViewController::animateHeader(const std::function<void()>& changes) {
  twoSidedAnimateHeader(*this, changes);
}
