/*
 * Shows one post with both partners' photos, messages and voice clips above its comments. It
 * starts either from a full post in breakSpace_ or from an id and picture addresses in
 * previewInfo_, and in both cases looks for the stored row, asks for the detail and then for the
 * comments. Replies mostly serve as signals: the notices that rows were stored make the page read
 * the database again and redraw. Data can arrive before viewDidLoad has made the views, so the
 * drawing methods return early without them, and viewDidLoad draws whatever is known by then.
 */
#include "UI/Xiuqiu/Controllers/BreakPageDetailController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/PK/Controllers/TwoSidedDetail.h"
#include "UI/PK/Views/PKCompareView.h"
#include "UI/PK/Views/PKUsersView.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/SpaceCommentCell.h"
#include "UI/Xiuqiu/Models/BreakPreviewInfo.h"
#include "UI/Xiuqiu/Views/BreakPhotosView.h"
#include "UI/Xiuqiu/Views/BreakUserView.h"

BASE_REGISTER_CLASS(BreakPageDetailController, TabrinContainerController)

namespace {

constexpr const char* kBreakCommentCellID = "SpaceCommentCell";
constexpr double kBreakLoadMoreRefusedDelay = 1.0;
constexpr double kBreakMessageMaxHeight = 480;
constexpr double kBreakHeartWidth = 35;
constexpr double kBreakHeartHeight = 30;
const gfx::Color kBreakVoiceLine = gfx::Color::fromRGB255(231, 227, 231);

std::string breakAbsolute(const std::string& path) {
  // An empty path stays empty instead of becoming the bare base address, so checks for an empty
  // address still work on the result.
  return path.empty() ? std::string() : CampusSingleton::convertNeedPath(path);
}

// The first item of a slot of an attachment set, or null when the slot is empty.
std::shared_ptr<ContentInfo> anyBreakContentInfo(const BreakPageDetailController::AttachmentSet& set, int itemType) {
  return twoSidedFirstOf(set, itemType);
}

// Whether the image cache keeps a file on disk for the address.
bool thumbImageExist(const std::string& url) {
  if (url.empty()) return false;
  // The overload with an error code does not throw; a path that cannot be examined counts as not
  // cached.
  std::error_code error;
  return std::filesystem::exists(net::ImageCache::shared()->cachePathForKey(url), error);
}

// A size from a picture's meta data: a whole positive number, else 0.
int breakMetaSize(const base::Value& meta, const char* key) {
  if (!meta.isDictionary()) return 0;
  const double value = meta[key].doubleValue();
  // The finite check comes before the conversion, since turning infinity or NaN into an int is
  // undefined. A value of 640.7 gives 640, while 0.5 and negative values give 0, which
  // computePKViewHeight takes as unknown.
  return std::isfinite(value) && value >= 1 ? static_cast<int>(value) : 0;
}

// Both partners' message boxes come from here and so look alike. They start with an empty frame,
// since updateHeader measures their text and places them; scrolling is off because the box is made
// as high as its text.
std::shared_ptr<ui::TextView> breakMessageView() {
  auto view = base::make<ui::TextView>(gfx::Rect());
  view->setFont(gfx::Font::systemFont(12));
  view->setEditable(false);
  view->setScrollEnabled(false);
  view->layer().setCornerRadius(3);
  view->layer().setBorderWidth(1);
  view->layer().setBorderColor(gfx::Color(180 / 255.0, 180 / 255.0, 180 / 255.0, 0.8));
  view->setBackgroundColor(gfx::Color::white());
  view->setTextColor(gfx::Color(50 / 255.0, 50 / 255.0, 50 / 255.0));
  return view;
}

}  // namespace

BreakPageDetailController::BreakPageDetailController() = default;

BreakPageDetailController::~BreakPageDetailController() {
  clearAttachmentSet(ownerAttachmentSet_);
  clearAttachmentSet(challengerAttachmentSet_);
}

// ---- creation ---------------------------------------------------------------------------------

void BreakPageDetailController::init() { tabrinNavigationItem()->setTitle(kTitle); }

void BreakPageDetailController::initWithData(std::shared_ptr<DMBreakSpace> space) {
  init();
  breakSpace_ = std::move(space);
  if (!breakSpace_) return;
  // The attachments are sorted from the post as handed over, so they are there even if no stored
  // row is found. A row found by the next line replaces them through updateDetailData.
  constructAttachmentSets();
  getBreakSpaceInfoFromDB();
  // A post of this user still in the outbox (or failed) has no detail on the server yet.
  if (!breakSpace_->status.empty() && breakSpace_->status != "0") {
    const auto session = CampusSingleton::sharedInstance();
    const base::Value student = session->student();
    ownerInfo_ = UserInfo::userInfoWithUserID(session->currentUserID(), record_fields::textOf(student["name"]),
                                              record_fields::textOf(student["avatar"]));
    return;
  }
  // Needed again here because the database step returns without choosing the users when it finds
  // no row.
  chooseUsers();
  requestDetailWithMessage_id(breakSpace_->messageId);
  // A post made from a stored row has no duel owner: its comments were asked for with the row.
  requestCommentsWithMessage_id(breakSpace_->messageId, breakSpace_->pk_owner);
}

void BreakPageDetailController::initWithMessageID(const std::string& messageID, const std::string& owner,
                                                  const std::string& ownerPic, const std::string& otherPic) {
  init();
  // The preview has to be filled before the database step, which takes the post's id and owner
  // from it as long as breakSpace_ is null.
  previewInfo_ = base::make<BreakPreviewInfo>();
  previewInfo_->message_id = messageID;
  previewInfo_->owner = owner;
  previewInfo_->owner_pic = ownerPic;
  previewInfo_->other_pic = otherPic;
  getBreakSpaceInfoFromDB();
  requestDetailWithMessage_id(messageID);
  // Does nothing if the stored row was found above, since updateDetailData has then already asked
  // for the first page and set firstPageAsked_.
  requestCommentsWithMessage_id(messageID, owner);
}

void BreakPageDetailController::initWithJS(const base::Value& argument) {
  // A whole post under "data" wins over the single fields. Without it a message id is the least
  // the page needs; lacking that too, it stays an empty page with only its title.
  if (auto space = argument["data"].objectAs<DMBreakSpace>()) {
    initWithData(std::move(space));
    return;
  }
  const std::string id = record_fields::textOf(argument["messageID"]);
  if (id.empty()) {
    TLOG_WARN("<WARN>(%d): a hand-holding detail without a post", __LINE__);
    init();
    return;
  }
  initWithMessageID(id, record_fields::textOf(argument["owner"]), record_fields::textOf(argument["owner_pic"]),
                    record_fields::textOf(argument["other_pic"]));
}

void BreakPageDetailController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void BreakPageDetailController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  const auto self = std::static_pointer_cast<BreakPageDetailController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  const double width = area.width();

  // The panel is wider than the content area by the photos' overhang and taller by its rounded
  // lower corners, which so stay below the screen's edge.
  containerView_ = ui::View::create(
      gfx::Rect(area.minX() - kSideOutset, area.minY(), width + 2 * kSideOutset, area.height() + kSideOutset));
  containerView_->setBackgroundColor(gfx::Color::clear());
  // The panel does the clipping and the table does not: the photos and the users strip reach
  // kSideOutset beyond the table on both sides and would be cut off if the table clipped them.
  containerView_->setClipsToBounds(true);
  containerView_->layer().setCornerRadius(8);
  contentView()->addSubview(containerView_);
  auto table = LoadMoreFooteredView::create(gfx::Rect(kSideOutset, 0, width, area.height() + kSideOutset),
                                            ui::TableViewStyle::Plain);
  table->setClipsToBounds(false);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  // Nothing to load until a comment is held.
  table->loadMoreFooter()->setNoMoreData(true);
  setLoadMoreTableView(table);
  containerView_->addSubview(table);

  // The header starts with height 0 and gets its real height from updateHeader, once all its parts
  // exist.
  headerView_ = ui::View::create(gfx::Rect(0, 0, width, 0));
  headerView_->setBackgroundColor(gfx::Color::clear());
  table->setTableHeaderView(headerView_);
  const double band = computePKViewHeight();
  photosView_ = BreakPhotosView::create(gfx::Rect(-kSideOutset, 0, width + 2 * kSideOutset, band));
  photosView_->setDelegate(std::weak_ptr<BreakPhotosViewDelegate>(self));
  headerView_->addSubview(photosView_);
  // Added after the photos and before the users strip, so the heart lies over the photos and under
  // the strip where they overlap.
  loveImage_ = ui::ImageView::create(gfx::Rect(0, 0, kBreakHeartWidth, kBreakHeartHeight));
  loveImage_->setImage(gfx::Image::named("activity_break_love_image"));
  loveImage_->setContentMode(ui::ContentMode::ScaleAspectFit);
  loveImage_->setBackgroundColor(gfx::Color::clear());
  headerView_->addSubview(loveImage_);
  usersView_ = BreakUserView::create(gfx::Rect(-kSideOutset, band - kUsersViewBgTopMargin, width + 2 * kSideOutset,
                                               BreakUserView::viewHeight()));
  headerView_->addSubview(usersView_);

  // The order matters: displayBreakMessage creates the message boxes, the dividing line and the
  // button bar, and the layout in updateHeader uses these without checking for null. The voice row
  // comes first so that the first layout already leaves room for it.
  setupAdditionalViewsIfNeeded();
  displayBreakMessage();
  updateHeader(false);
  refreshComment();
}

// Returning true claims a message, which happens here for a failed detail of this post and for an
// answered like. The other cases handled here return false, so the same message can still be
// stored or counted elsewhere.
bool BreakPageDetailController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgBreakInfo:
      // Another post's detail, even a failed one, is that page's.
      if (!requestPathNamesItemAfter(arg, "myspace", breakID())) return false;
      if (result != 0) {
        ResourceHandler::showToast("获取牵手详情失败,请稍后再试!", false);
        return true;
      }
      // A successful detail is not drawn from the reply; the page waits for the notice that it was
      // stored and then reads the row.
      detailRequested_ = true;
      return false;
    // commentsRequested_ is set only after the row has been applied. Applying it calls
    // requestCommentsWithMessage_id, which would refuse if the flag were already up.
    case kTaskMsgBreakInfoStored:
      // The notice names no post: only a changed row of this post makes it this page's.
      if (getBreakSpaceInfoFromDB()) commentsRequested_ = true;
      return false;
    case kSpaceMsgCommentsFirst:
      if (answersThisPost(arg)) commentsAnswered(result, arg);
      return false;
    case kSpaceMsgCommentsOlder:
      if (answersThisPost(arg)) {
        twoSidedOlderCommentsAnswered(*this, result, arg);
      }
      return false;
    // These notices are not checked for the post, because refreshComment reads only this post's
    // rows; a notice meant for another page costs one extra read.
    case kSpaceMsgSaveCommentsFirst:
    case kSpaceMsgSaveCommentsOlder:
    case kSpaceMsgCommentsChanged:
      if (result == 0) refreshComment();
      return false;
    case kSpaceMsgDeleteComment:
      if (result == 0 && requestDeletesCommentOf(arg, breakID())) changeCommentCount(-1);
      return false;
    case kTaskMsgPublishSpaceComment:
      // Only a published comment counts: a refused one never reaches the list.
      if (result == 0 && answersThisPost(arg)) changeCommentCount(1);
      return false;
    case kTaskMsgPraiseNewsAgain:
      if (!requestPathNamesItemAfter(arg, "space_message", breakID())) return false;
      // Takes the result as it is, so likeAnswered also hears of a failed like.
      likeAnswered(result);
      return true;
    // Each of the three messages adds one share when it succeeds and names this post.
    case kTaskMsgShareToCampusSpace:
    case kTaskMsgShareToPersonalSpace:
    case kTaskMsgShareReported:
      if (result == 0 && answersThisPost(arg)) addShare();
      return false;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

// ---- loading ----------------------------------------------------------------------------------

void BreakPageDetailController::requestDetailWithMessage_id(const std::string& messageID) {
  if (messageID.empty()) return;
  sendMessage(kTaskMsgBreakInfo, base::Value(ApiURL::user("/myspace/%@/breakinfo", {messageID})));
}

void BreakPageDetailController::requestCommentsWithMessage_id(const std::string& messageID, const std::string& owner) {
  // Callers may try this whenever they learn more about the post. With an empty owner nothing is
  // sent and no flag is set, so a later call with the owner can still succeed; after one request
  // has gone out, further calls stop here.
  if (owner.empty() || messageID.empty() || commentsRequested_ || firstPageAsked_) return;
  firstPageAsked_ = true;
  sendMessage(kSpaceMsgCommentsFirst,
              base::Value(ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&after=1", {owner, messageID})));
}

void BreakPageDetailController::requestMoreCommentsWithMessage_id(const std::string& messageID,
                                                                  const std::string& owner,
                                                                  const std::string& lastTime) {
  // The engine keeps the paging position of this list address; the time is not part of it.
  (void)lastTime;
  // Unlike the first page, this request sets no flag, so each pull at the bottom can send another
  // one.
  if (owner.empty() || messageID.empty()) return;
  sendMessage(kSpaceMsgCommentsOlder,
              base::Value(ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&before=0", {owner, messageID})));
}

bool BreakPageDetailController::getBreakSpaceInfoFromDB() {
  // The full post is preferred over the preview. The read needs both the id and the owner, so a
  // preview that came without an owner finds nothing here.
  const std::string id = breakSpace_ ? breakSpace_->messageId : (previewInfo_ ? previewInfo_->message_id : "");
  const std::string owner = breakSpace_ ? breakSpace_->owner : (previewInfo_ ? previewInfo_->owner : "");
  if (id.empty() || owner.empty()) return false;
  const base::Value rows =
      sendMessageSync(kTaskMsgReadBreakSpace, base::Value::array({base::Value(id), base::Value(owner)}));
  if (!rows.isArray() || rows.count() == 0) return false;
  // When the read brings several rows, the last one is used.
  const base::Value row = rows[rows.count() - 1];
  // True is returned only for a row that differs from the one applied last. A second notice with
  // an unchanged row therefore causes no new layout and does not make handleMessage take the
  // notice as its own.
  if (!row.isDictionary() || row == appliedRow_) return false;
  appliedRow_ = row.copy();
  if (!breakSpace_) breakSpace_ = base::make<DMBreakSpace>();
  breakSpace_->convertFromBreakAreaDBDic(row);
  updateDetailData();
  return true;
}

void BreakPageDetailController::updateDetailData() {
  if (!breakSpace_) return;
  // Users and attachments are derived from the post before updateDetails, because the header drawn
  // there reads both.
  chooseUsers();
  constructAttachmentSets();
  detailRequested_ = true;
  updateDetails();
  requestCommentsWithMessage_id(breakSpace_->messageId, breakSpace_->owner);
}

void BreakPageDetailController::chooseUsers() {
  if (!breakSpace_) return;
  // ownerInfo_ always feeds the left side and challengerInfo_ the right. If the stored post is the
  // owner's, its publisher goes left; otherwise the publisher is the partner and goes right.
  if (breakSpace_->isOwnerBreakSpace()) {
    ownerInfo_ = breakSpace_->publisherInfo();
    challengerInfo_ = breakSpace_->otherUser;
  } else {
    ownerInfo_ = breakSpace_->otherUser;
    challengerInfo_ = breakSpace_->publisherInfo();
  }
}

void BreakPageDetailController::updateDetails() {
  // Before the views exist the preview is kept, and viewDidLoad draws later. Once drawn, the
  // preview is dropped after updateHeader and not before, since updateLeft can still fall back on
  // its picture when the post carries no content.
  if (!photosView_) return;
  setupAdditionalViewsIfNeeded();
  updateHeader(true);
  previewInfo_.reset();
}

void BreakPageDetailController::clearAttachmentSet(AttachmentSet& set) {
  for (auto& slot : set) slot.clear();
}

void BreakPageDetailController::constructAttachmentSet(AttachmentSet& set, const base::Value& contentArray) {
  // Content that is no array leaves the set as it was, while an empty array clears it.
  if (!contentArray.isArray()) return;
  clearAttachmentSet(set);
  contentArray.forEachItem([&set](const base::Value& item) {
    auto info = item.objectAs<ContentInfo>();
    if (!info) return;
    const int type = base::Value(info->itemType).intValue();
    // The item type is the slot's index, so the range check also keeps the access inside the set.
    // Items of other types are left out, and items of one type keep their order, which makes the
    // first one the one shown.
    if (type >= ContentInfo::kPicture && type <= ContentInfo::kVoice) set[type].push_back(std::move(info));
  });
}

void BreakPageDetailController::constructAttachmentSets() {
  if (!breakSpace_) return;
  constructAttachmentSet(ownerAttachmentSet_, breakSpace_->contentArray);
  constructAttachmentSet(challengerAttachmentSet_, breakSpace_->challenger_contentArray);
  // The challenger's clip is what asks for the voice row. The flag is only raised here, so a later
  // row without a clip does not take it back.
  if (!challengerAttachmentSet_[ContentInfo::kVoice].empty()) hasVoice_ = true;
}

// ---- layout -----------------------------------------------------------------------------------

double BreakPageDetailController::computePKViewHeight() const {
  const double width = contentView() ? contentView()->bounds().width() : gfx::Screen::width();
  const double half = width / 2;
  double height = 0;
  if (breakSpace_) {
    base::Value meta;
    if (breakSpace_->contentArray.isArray() && breakSpace_->contentArray.count() > 0) {
      if (auto first = breakSpace_->contentArray[0].objectAs<ContentInfo>()) meta = first->metaData;
    }
    int w = breakMetaSize(meta, "srcWidth");
    int h = breakMetaSize(meta, "srcHeight");
    // Width and height are replaced as a pair, so the proportion never mixes the source with the
    // thumbnail. If neither pair is complete the photo counts as square.
    if (w == 0 || h == 0) {
      w = breakMetaSize(meta, "thumbnailWidth");
      h = breakMetaSize(meta, "thumbnailHeight");
    }
    if (w == 0 || h == 0) w = h = 1;
    height = half * h / w;
  } else if (previewInfo_ && !previewInfo_->owner_pic.empty()) {
    // Only a picture already in the cache can give a height here; otherwise it stays 0 and the
    // lower limit at the end applies.
    auto image = ButtonImageLoader::cachedImageForURL(breakAbsolute(previewInfo_->owner_pic));
    if (image && image->size().width > 0) height = half * image->size().height / image->size().width;
  } else {
    // With neither a post nor a preview picture the band has no height at all, not even the
    // minimum.
    return 0;
  }
  return std::min(std::max(height, half * 2 / 3), gfx::Screen::height() - kPhotoScreenReserve);
}

gfx::Size BreakPageDetailController::computeTextViewSize() const {
  const double tableWidth = loadMoreTableView() ? loadMoreTableView()->bounds().width() : 0;
  // Two columns share the table's width with one gap between them. Both boxes get the height of
  // the longer message, so their lower edges line up.
  const double width = (tableWidth - kGap) / 2;
  double height = 0;
  for (const auto& view : {leftMessage_, rightMessage_}) {
    if (view) height = std::max(height, view->sizeThatFits(gfx::Size(width, kBreakMessageMaxHeight)).height);
  }
  return gfx::Size(width, height);
}

std::shared_ptr<VoiceControl> BreakPageDetailController::voiceControl() const {
  const double width = loadMoreTableView() ? loadMoreTableView()->bounds().width() : 0;
  return twoSidedVoiceControl((width - kGap) / 2, kBreakVoiceLine);
}

void BreakPageDetailController::setupAdditionalViewsIfNeeded() {
  // Builds the row at most once, and only when a clip is known and the header exists. It is tried
  // from viewDidLoad and again from updateDetails, because the clip may only become known with a
  // later stored row.
  if (!hasVoice_ || voiceView_ || !headerView_ || !loadMoreTableView()) return;
  const double width = loadMoreTableView()->bounds().width();
  voiceView_ = PKCompareView::create(gfx::Rect(0, 0, width, VoiceControl::viewHeight()));
  voiceView_->setShowSeperator(false);
  headerView_->insertSubview(voiceView_, 0);
  voiceView_->setupLeftView(voiceControl(), voiceControl());
}

void BreakPageDetailController::displayBreakMessage() {
  if (!headerView_) return;
  const double width = loadMoreTableView() ? loadMoreTableView()->bounds().width() : 0;
  // Each part is created only if it is missing, so a repeated call adds nothing twice and only
  // refreshes the button bar.
  if (!leftMessage_) {
    leftMessage_ = breakMessageView();
    headerView_->addSubview(leftMessage_);
  }
  if (!rightMessage_) {
    rightMessage_ = breakMessageView();
    headerView_->addSubview(rightMessage_);
  }
  if (!lineImage_) {
    lineImage_ = ui::View::create(gfx::Rect(0, 0, 1, 0));
    lineImage_->setBackgroundColor(gfx::Color(216 / 255.0, 216 / 255.0, 216 / 255.0));
    headerView_->addSubview(lineImage_);
  }
  if (!functionView_) {
    functionView_ = SocialFunctionView::create(gfx::Rect(0, 0, width, kBarHeight));
    const std::weak_ptr<BreakPageDetailController> weak =
        std::static_pointer_cast<BreakPageDetailController>(shared_from_this());
    // The three buttons differ only in the method they call, so one loop wires them all; a button
    // the bar does not have is skipped.
    const std::pair<ui::Button*, void (BreakPageDetailController::*)()> actions[] = {
        {functionView_->loveBtn(), &BreakPageDetailController::likeTheNews},
        {functionView_->commentBtn(), &BreakPageDetailController::actionComment},
        {functionView_->shareBtn(), &BreakPageDetailController::shareTheNews},
    };
    for (const auto& [button, action] : actions) {
      if (!button) continue;
      // The page owns the bar and so its buttons, hence the weak reference, locked for each tap.
      // The member pointer is copied by name because a structured binding cannot be captured
      // directly in C++17.
      button->addTarget(weak, [weak, action = action](ui::Control&) {
        if (auto page = weak.lock()) ((*page).*action)();
      }, ui::kControlEventTouchUpInside);
    }
    headerView_->addSubview(functionView_);
  }
  updateFunctionView();
}

void BreakPageDetailController::updateHeader(bool animated) {
  if (!headerView_ || !loadMoreTableView() || !photosView_) return;
  const double width = loadMoreTableView()->bounds().width();
  // The texts have to be set before computeTextViewSize, which measures what the boxes hold at
  // that moment.
  if (leftMessage_) leftMessage_->setText(breakSpace_ ? breakSpace_->content() : std::string());
  if (rightMessage_) rightMessage_->setText(breakSpace_ ? breakSpace_->challenger_message : std::string());
  const gfx::Size text = computeTextViewSize();

  // The width and the measured text size are fixed now and captured by value, while the band's
  // height is worked out when the layout runs. The same steps serve both the immediate and the
  // animated case.
  auto layout = [this, width, text] {
    const double band = computePKViewHeight();
    photosView_->setFrame(gfx::Rect(-kSideOutset, 0, width + 2 * kSideOutset, band));
    usersView_->setFrame(gfx::Rect(-kSideOutset, band - kUsersViewBgTopMargin, width + 2 * kSideOutset,
                                   BreakUserView::viewHeight()));
    // The heart's lower edge lies on the photos' lower edge, 20 points into the users strip.
    loveImage_->setFrame(gfx::Rect((width - kBreakHeartWidth) / 2, band - kBreakHeartHeight, kBreakHeartWidth,
                                   kBreakHeartHeight));
    // From here y runs down the header: users strip, voice row if there is one, messages, button
    // bar. The strip overlaps the photos by kUsersViewBgTopMargin, so that part is subtracted
    // once.
    double y = band + BreakUserView::viewHeight() - kUsersViewBgTopMargin + kGap;
    // The dividing line starts at the voice row if there is one, otherwise at the messages, and
    // ends at the messages' lower edge. With a voice row its height is the row's height plus kGap
    // plus the text height.
    double lineTop = y;
    if (voiceView_) {
      voiceView_->setFrame(gfx::Rect(0, y, width, VoiceControl::viewHeight()));
      y += VoiceControl::viewHeight() + kGap;
    }
    if (!voiceView_) lineTop = y;
    leftMessage_->setFrame(gfx::Rect(0, y, text.width, text.height));
    // Set flush with the right edge, which leaves exactly kGap between the two boxes.
    rightMessage_->setFrame(gfx::Rect(width - text.width, y, text.width, text.height));
    lineImage_->setFrame(gfx::Rect(width / 2 - 0.5, lineTop, 1, y + text.height - lineTop));
    y += text.height + kGap;
    functionView_->setFrame(gfx::Rect(0, y + 4, width, kBarHeight));
    y += kBarHeight + kGap;
    headerView_->setFrame(gfx::Rect(0, 0, width, y));
    // The header is handed to the table again after its height has changed, so that the comment
    // rows are placed below the new height.
    loadMoreTableView()->setTableHeaderView(headerView_);
  };
  updateFunctionView();
  if (animated) {
    ++animatedLayouts_;
    twoSidedAnimateHeader(*this, layout);
  } else {
    layout();
  }
  // Pictures, users and clips are filled in on every update, so new data shows even if no frame
  // has changed.
  updateLeft();
  updateRight();
  updateVoiceView();
}

std::string BreakPageDetailController::thumbURLForAttachmentSet(const AttachmentSet& set) {
  auto picture = anyBreakContentInfo(set, ContentInfo::kPicture);
  // The address of the first picture's smaller version, or an empty string when the set has no
  // picture.
  return picture ? breakAbsolute(picture->itemSubURL) : std::string();
}

void BreakPageDetailController::showSide(bool left, const AttachmentSet& set) {
  auto picture = anyBreakContentInfo(set, ContentInfo::kPicture);
  // A side without a picture item keeps the photo it already shows.
  if (!picture) return;
  // A thumbnail already on disk shows at once, before the full picture arrives.
  const std::string thumbnail = thumbURLForAttachmentSet(set);
  if (thumbImageExist(thumbnail)) {
    left ? photosView_->updateLeftWithURL(thumbnail, false) : photosView_->updateRightWithURL(thumbnail, false);
  }
  left ? photosView_->updateLeftWithContentInfo(*picture) : photosView_->updateRightWithContentInfo(*picture);
}

void BreakPageDetailController::updateLeft() {
  if (!photosView_) return;
  // The post's own content comes first, and the preview's picture serves only while the post has
  // none. The user needs both a chosen owner and the post, so with only a preview the left user is
  // not set.
  if (breakSpace_ && breakSpace_->contentArray.isArray() && breakSpace_->contentArray.count() > 0) {
    showSide(true, ownerAttachmentSet_);
  } else if (previewInfo_ && !previewInfo_->owner_pic.empty()) {
    photosView_->updateLeftWithURL(breakAbsolute(previewInfo_->owner_pic), false);
  }
  if (ownerInfo_ && breakSpace_ && usersView_) usersView_->updateLeftWithUser(ownerInfo_, *breakSpace_);
}

void BreakPageDetailController::updateRight() {
  if (!photosView_) return;
  // With only a preview there is no partner to name, so at most the picture is shown.
  if (!breakSpace_) {
    if (previewInfo_ && !previewInfo_->other_pic.empty()) {
      photosView_->updateRightWithURL(breakAbsolute(previewInfo_->other_pic), false);
    }
    return;
  }
  const base::Value& partner = breakSpace_->challenger_contentArray;
  // A post without partner content leaves the right photo unchanged, but the partner's user is
  // still shown if known.
  if (partner.isArray() && partner.count() > 0) showSide(false, challengerAttachmentSet_);
  if (challengerInfo_ && usersView_) usersView_->updateRightWithUser(challengerInfo_, *breakSpace_);
}

void BreakPageDetailController::updateVoiceView() {
  if (!voiceView_) return;
  // Both players belong to the same post, so the side's name is passed along with the id to tell
  // them apart.
  const std::string id = breakID();
  // A side without a clip keeps its player as it was.
  twoSidedShowVoice(dynamic_cast<VoiceControl*>(voiceView_->leftView().get()),
                    anyBreakContentInfo(ownerAttachmentSet_, ContentInfo::kVoice), id, "left");
  twoSidedShowVoice(dynamic_cast<VoiceControl*>(voiceView_->rightView().get()),
                    anyBreakContentInfo(challengerAttachmentSet_, ContentInfo::kVoice), id, "right");
}

// ---- comments ---------------------------------------------------------------------------------

void BreakPageDetailController::refreshComment() {
  // The list is filled from the stored rows and not from the replies, so every refresh reads the
  // whole set for this post again.
  const std::string id = breakID();
  if (id.empty()) return;
  updateData(sendMessageSync(kSpaceMsgReadCommentRows, base::Value(id)));
}

void BreakPageDetailController::updateData(const base::Value& rows) {
  // Rows that yield no list leave the present comments in place. One that holds comments opens the
  // footer for further pages; an empty list does not touch the footer's state.
  if (auto comments = twoSidedCommentsFromRows(rows)) {
    commentsArray_ = std::move(*comments);
    if (!commentsArray_.empty()) setNoMoreComments(false);
  }
  if (auto table = loadMoreTableView()) table->reloadData();
}

void BreakPageDetailController::setNoMoreComments(bool on) {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(on);
}

void BreakPageDetailController::commentsAnswered(int result, const base::Value& arg) {
  if (result != 0) {
    ResourceHandler::showToast("获取评论失败", false);
    return;
  }
  // Done before the live data is looked at, so paging opens after any successful first page, even
  // if the reply carries no flags. Until then loadMoreTableFooterDidTriggerLoadMore refuses to
  // page.
  setIsFirstRequest(false);
  const base::Value live = arg.valueForKeyPath("spacemessage.realtimeInfo");
  if (!functionView_ || !live.isDictionary()) return;
  // A flag missing from the reply leaves its button's title alone; when present, only the text
  // "true" counts as set.
  if (live["commendation_flag"].isPresent() && functionView_->loveBtn()) {
    const bool liked = record_fields::textOf(live["commendation_flag"]) == "true";
    functionView_->loveBtn()->setTitle(liked ? kLiked : kLike, ui::kControlStateNormal);
  }
  if (live["share_flag"].isPresent() && functionView_->shareBtn()) {
    const bool shared = record_fields::textOf(live["share_flag"]) == "true";
    functionView_->shareBtn()->setTitle(shared ? "已分享" : "分享", ui::kControlStateNormal);
  }
}

// ---- table, footer, scrolling -----------------------------------------------------------------

std::size_t BreakPageDetailController::numberOfRowsInSection(ui::TableView& tableView, std::size_t section) {
  (void)tableView;
  (void)section;
  return commentsArray_.size();
}

std::shared_ptr<ui::TableViewCell> BreakPageDetailController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<SpaceCommentCell>(tableView.dequeueReusableCellWithIdentifier(kBreakCommentCellID));
  if (!cell) cell = base::make<SpaceCommentCell>(ui::TableViewCellStyle::Default, std::string(kBreakCommentCellID));
  // A row past the end of the array gets a cell that is not filled with a comment.
  if (indexPath.row >= commentsArray_.size()) return cell;
  // The owner and the partner may both delete comments under their post.
  cell->setSpaceOwner(ownerInfo_ ? ownerInfo_->user_id : std::string());
  cell->setPublishId(challengerInfo_ ? challengerInfo_->user_id : std::string());
  cell->updateWithData(commentsArray_[indexPath.row]);
  return cell;
}

double BreakPageDetailController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.row >= commentsArray_.size()) return 0;
  return SpaceCommentCell::cellHeightForData(commentsArray_[indexPath.row], tableView.bounds().width());
}

void BreakPageDetailController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The inherited handling runs first and sees the offset as it came in; the correction follows.
  // If setting the offset calls this method again, y is 0 and nothing more happens.
  TabrinContainerController::scrollViewDidScroll(scrollView);
  // The page never pulls down past its top.
  if (scrollView.contentOffset().y < 0) scrollView.setContentOffset(gfx::Point(scrollView.contentOffset().x, 0));
}

bool BreakPageDetailController::LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) {
  (void)footer;
  // Without a comment there is nothing to page on from, so the pull does not begin.
  return !commentsArray_.empty();
}

void BreakPageDetailController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) {
  (void)footer;
  // The refused pull still shows the footer for a second before it settles. Paging needs a held
  // comment, an answered first page and the full post, whose owner is part of the address.
  if (commentsArray_.empty() || isFirstRequest() || !breakSpace_) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kBreakLoadMoreRefusedDelay, [this] { stopLoading(); });
    return;
  }
  // back() relies on the check for an empty list above.
  requestMoreCommentsWithMessage_id(breakSpace_->messageId, breakSpace_->owner, commentsArray_.back()->time());
}

// ---- what the parts share ---------------------------------------------------------------------

std::string BreakPageDetailController::breakID() const {
  // The post's id goes before the preview's, so the id stays the same when the preview is dropped.
  // Before either is known the result is empty, and refreshComment then reads nothing.
  if (breakSpace_ && !breakSpace_->messageId.empty()) return breakSpace_->messageId;
  return previewInfo_ ? previewInfo_->message_id : std::string();
}

bool BreakPageDetailController::answersThisPost(const base::Value& arg) const {
  // The shared test for replies about comments, publishing and sharing, so that another open
  // post's reply does not change this page's counts.
  return requestPathNamesItem(arg, breakID());
}
