/*
 * Builds the hub page of one activity: a head with cover, owner block, item buttons and bottom
 * bar, laid on top of a waterfall of posts. An activity that arrives with a name is shown at once
 * and then brought up to date; one without a name is first asked for from the server, and its
 * reply builds the page. Replies enter through handleMessage, change activity_ and the support and
 * contest flags, and then either rebuild the head (refreshActivityView) or just renew the item
 * titles (refreshMajorActivityMenuView). Item buttons carry a tag that selects both their look and
 * their action. Paging, cells and scrolling belong to wall_, which works on the same quiltView_
 * and updateImage_ as the controller, so both must be handed over whenever wall_ is replaced.
 */
#include "UI/Activity/Controllers/ActiveDetailNewController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "Toolkit/StringExtends.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/Animation.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Activity/Controllers/ActivityHubActions.h"
#include "UI/Activity/Controllers/ActivityWallCache.h"
#include "UI/Activity/Controllers/ActivityWallPost.h"
#include "UI/Activity/Models/ActivityResultURL.h"
#include "UI/Main/Controller/HomeFeedItemOpener.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/PullViewScrollRelay.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"
#include "UI/Activity/Views/ActivityAttrItem.h"
#include "UI/Activity/Views/MajorActivityQuiltView.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/PanMenuItem.h"
#include "UI/Common/Views/PanMenuItemContainer.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Controller/ShowMainPageController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/DigPost/Models/DetailResultMatch.h"

BASE_REGISTER_CLASS(ActiveDetailNewController, TabrinContainerController)

namespace {

// One level from 0 to 255 used for all three channels, so a larger number is a lighter grey.
gfx::Color hubGrey(double level) { return gfx::Color::fromRGB255(level, level, level); }

// The background is clear because some labels overlap: the address starts inside the frame of its
// caption, and an opaque label would cover it.
std::shared_ptr<ui::Label> hubLabel(const gfx::Rect& frame, const gfx::Font& font, const gfx::Color& ink,
                                    const std::string& text) {
  auto label = ui::Label::create(frame);
  label->setBackgroundColor(gfx::Color::clear());
  label->setFont(font);
  label->setTextColor(ink);
  label->setText(text);
  return label;
}

// The frame is set after creation, so it replaces whatever size the image gave the view. Views
// that outlive a rebuild are made with an empty frame and placed by the code that adds them.
std::shared_ptr<ui::ImageView> hubPicture(const gfx::Rect& frame, const char* name) {
  auto view = ui::ImageView::create(gfx::Image::named(name));
  view->setFrame(frame);
  return view;
}

using HubItemLook = ActiveDetailNewController::ItemLook;

// Titles and pictures by item kind; the sign-up, support, lottery and photo sign-up titles
// follow the user's state and are set apart. Each action has a picture of its own: items that
// come in pairs on one page (the players and the sign-ups, a dating activity's guide beside an
// activity's detail) must not look alike.
constexpr HubItemLook kHubItemLooks[] = {
    {0, "活动详情", "major_activity_menu_detail"},
    {1, "评论活动", "major_activity_menu_comments"},
    {2, "支持活动", "major_activity_menu_support"},
    {3, "参与抽奖", "major_activity_menu_lottery"},
    {4, "我要报名", "major_activity_menu_sign_up"},
    {5, "选手列表", "major_activity_menu_look_player"},
    {6, "报名列表", "major_activity_menu_sign_up_list"},
    {7, "查询结果", "major_activity_menu_find_result"},
    {8, "我要抢票", "major_activity_menu_grab_ticket"},
    {9, "演讲视频", "major_activity_menu_speech_video"},
    {10, "脱光攻略", "major_activity_menu_guide"},
    {11, "去牵Ta手", "major_activity_menu_hold_hand"},
    {12, "告白墙", "major_activity_menu_confession_wall"},
    {13, "排行榜", "major_activity_menu_ranking"},
    {14, "", "major_activity_menu_beauty"},
    {15, "参赛选手", "major_activity_menu_contestants"},
    {16, "开始游戏", "major_activity_menu_start_game"},
};

// Returns a pointer into the constant table, which stays valid for the whole run, or null for a
// tag without a row; updateItem then leaves the item as it is.
const HubItemLook* hubLookOf(int tag) {
  for (const HubItemLook& look : kHubItemLooks)
    if (look.tag == tag) return &look;
  return nullptr;
}

// The official video channel the speech-video item opens (settings of the build).
constexpr const char* kHubChannelId = "13";
constexpr const char* kHubChannelGroupId = "209852";
constexpr const char* kHubChannelName = "官方频道";
constexpr const char* kHubChannelPath = "/channels/6d7ce420-2885-4f2f-9681-2af72b1d5a27";
// The app component of the real-name form.
constexpr std::uint16_t kHubRealNameComponent = 23;

}  // namespace

// The span looks into a constant table of static lifetime, so callers may keep it.
std::span<const ActiveDetailNewController::ItemLook> ActiveDetailNewController::itemLooks() {
  return kHubItemLooks;
}

ActiveDetailNewController::ActiveDetailNewController() = default;
ActiveDetailNewController::~ActiveDetailNewController() = default;

void ActiveDetailNewController::didInit() {
  TabrinContainerController::didInit();
  // The wall needs a shared pointer to this controller, which a constructor cannot give yet, so it
  // is made here. The waterfall callbacks further down use wall_ without a null test and rely on
  // this step.
  wall_ = base::make<ActivityWallFeed>(std::static_pointer_cast<BaseViewController>(shared_from_this()));
  StandInScreen::registerStandIns();
}

// Works only while a shared_ptr owns the controller; shared_from_this throws otherwise, as it
// would inside the constructor.
std::shared_ptr<ActiveDetailNewController> ActiveDetailNewController::self() {
  return std::static_pointer_cast<ActiveDetailNewController>(shared_from_this());
}

// Starts the controller over for an activity. Null becomes an empty DMActivity, so the code after
// this call may dereference activity_; the empty name then makes viewDidLoad ask the server for
// the information.
void ActiveDetailNewController::initWithActivity(std::shared_ptr<DMActivity> activity) {
  hasSupport_ = false;
  showMessageFlag_ = 0;
  activity_ = activity ? std::move(activity) : base::make<DMActivity>();
  itemArray_.clear();
  // A new wall drops the posts and paging of the activity before. It is given the waterfall and
  // the refresh picture already on screen; both are still null on a first call, and
  // refreshActivityView and buildBottomBar hand them over once they exist.
  wall_ = base::make<ActivityWallFeed>(std::static_pointer_cast<BaseViewController>(shared_from_this()));
  wall_->setQuiltView(quiltView_);
  wall_->setUpdateImage(updateImage_);
}

// Accepts two shapes: a DMActivity under "activity", which wins, or the activity's own server
// fields as the dictionary itself. Any other argument ends in an empty activity.
void ActiveDetailNewController::initWithJS(const base::Value& argument) {
  if (auto activity = argument["activity"].objectAs<DMActivity>()) {
    initWithActivity(activity);
    return;
  }
  auto activity = base::make<DMActivity>();
  if (argument.isDictionary()) activity->convertFromServerDictionary(argument);
  initWithActivity(activity);
}

// ---- tests on the activity ---------------------------------------------------------------------

std::string ActiveDetailNewController::activityText(const base::Value& field) const {
  // An absent field reads as empty text, so callers can test for emptiness without asking first
  // whether the server sent the field.
  return field.isPresent() ? field.stringValue() : std::string();
}

// The bits decide which items the head offers. Without an activity the mask is 0, which matches no
// bit and so gives no items.
std::int32_t ActiveDetailNewController::attributeMask() const {
  return activity_ ? static_cast<std::int32_t>(activity_->attribute.intValue()) : 0;
}

// Type 6 and types from 200 up are official: 199 is not, 200 and 205 are. The answer changes the
// page in several places: an official activity has no owner block, lets a user quit after signing
// up and opens a different player list.
bool ActiveDetailNewController::isOfficialActivity() const {
  if (!activity_) return false;
  const int type = activity_->type.intValue();
  return type == 6 || type >= 200;
}

bool ActiveDetailNewController::isBeautyPhotoActivity() const { return (attributeMask() & kAttrPhotoContest) != 0; }

// Type "205" also passes isOfficialActivity, since 205 >= 200, so this kind has no owner block
// either; on top of that it gets its own set of items and its own label on the bottom bar.
bool ActiveDetailNewController::isXiuQiuActivity() const {
  return activity_ && activityText(activity_->type) == "205";
}

// The label is first made in buildOwnerBlock, which is skipped for official activities; until it
// exists a changed count is kept in activity_->userSum and nothing is drawn.
void ActiveDetailNewController::showMemberCount() {
  if (memberCountLB_ && activity_) memberCountLB_->setText(base::format("已报名 %@人", memberCountText(activity_->userSum)));
}

std::string ActiveDetailNewController::memberCountText(const base::Value& userSum) {
  // A count the server lowered past zero (or sent as junk) is shown as nobody signed up.
  const long long n = userSum.isPresent() ? userSum.integerValue() : 0;
  // Clamped at zero: "12" stays "12", while "-1" and an absent count both become "0". The template
  // argument is spelled out because n and the literal 0 have different types.
  return std::to_string(std::max<long long>(n, 0));
}

// ---- set-up ------------------------------------------------------------------------------------

void ActiveDetailNewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  // The lines below read activity_, so a controller opened without any initialiser gets an empty
  // activity first.
  if (!activity_) initWithActivity(nullptr);
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  if (activity_->isCommunity()) {
    // The callback holds the controller weakly, so the bar item does not keep it alive, and a tap
    // after the controller is gone does nothing.
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    auto sponsor = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
      if (auto me = std::static_pointer_cast<ActiveDetailNewController>(weakSelf.lock())) me->gotoSponsor();
    });
    sponsor->setTitle(kSponsorTitle);
    item->setRightBarItems({sponsor});
  }
}

void ActiveDetailNewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  if (!activity_) initWithActivity(nullptr);
  // The wall exists from the start, so an activity that arrives later only fills it.
  if (!activityText(activity_->name).empty()) {
    refreshActivityView();
    // The page is already on screen with what the caller knew; this reply later corrects the count
    // and the sign-up, support and contest states and lays the head out again.
    requestMajorActivityRealTimeInfo();
    requestMajorActivityData();
  } else {
    // Without a name there is nothing to lay out yet. The information reply fills activity_,
    // builds the page and asks for the first page of the wall, in that order.
    requestMajorActivityInfo();
  }
}

// ---- the page ----------------------------------------------------------------------------------

double ActiveDetailNewController::buildHead(double w, double coverHeight) {
  // Lays out the whole head from top to bottom and returns its height; y is the running lower edge
  // that each block receives and hands on. It can run any number of times, as it empties the head
  // first. The height 320 is provisional and replaced at the end.
  headView_->setFrame(gfx::Rect(8, 0, w, 320));
  // Loops over a copy of the list, because removing a view changes the head's own list of subviews
  // during the loop.
  for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(headView_->subviews())) sub->removeFromSuperview();

  // The cover.
  if (!bgView_) {
    // The cover view is kept across rebuilds and merely placed again, while the labels, separators
    // and item buttons are made anew.
    bgView_ = ui::ImageView::create(gfx::Rect());
    bgView_->setBackgroundColor(gfx::Color::blue());
    // The cover fills its band (which gives up height on a short screen) cropped to the band's
    // shape, never squashed into it.
    bgView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    bgView_->setClipsToBounds(true);
  }
  const std::string logo = activityText(activity_->pageLogo);
  // An activity without a logo keeps an empty address rather than passing empty text through the
  // conversion. An address that comes out empty is treated like a missing logo by the next line.
  const std::string coverUrl = logo.empty() ? std::string() : CampusSingleton::convertNeedPath(logo);
  const bool hasCover = !coverUrl.empty();
  // Without a cover the band has an empty frame. Its height of 0 then makes the rest of the head
  // start at the top, and tells refreshActivityView that there is nothing to shrink.
  bgView_->setFrame(hasCover ? gfx::Rect(0, 0, w, coverHeight) : gfx::Rect());
  if (hasCover) ButtonImageLoader::setImageWithURL(*bgView_, coverUrl, nullptr);
  headView_->addSubview(bgView_);
  double y = bgView_->frame().height();

  headView_->addSubview(hubPicture(gfx::Rect(0, y, w, 6), "activity_detail_seperator_top"));
  y += 14;

  // The bottom separator closes the owner and information block: an official activity has no
  // such block, and the two separators alone would frame an empty card under its cover.
  if (!isOfficialActivity()) {
    y = buildOwnerBlock(y, w);
    if (hasCover) {
      headView_->addSubview(hubPicture(gfx::Rect(0, y, w, 10), "activity_detail_seperator_bottom"));
      y += 15;
    }
  }

  // The items from the attribute mask.
  itemArray_.clear();
  const std::int32_t a = attributeMask();
  if (isXiuQiuActivity()) {
    // All four items of this kind hang on the one detail bit: they appear together or not at all,
    // and the other bits of the mask are not looked at.
    for (int tag : {kTagBallGuide, kTagBallHub, kTagConfessionWall, kTagBallRanking})
      addItemWithAttr(a, kAttrDetail, tag);
  } else {
    addItemWithAttr(a, kAttrDetail, kTagDetail);
    addItemWithAttr(a, kAttrComments, kTagComments);
    // Lottery and support are the same request under two names (actionSupport), so one item stands
    // for both. With both bits set the lottery item is shown and the support item is left out.
    if (a & kAttrLottery) {
      addItemWithAttr(a, kAttrLottery, kTagLottery);
    } else {
      addItemWithAttr(a, kAttrSupport, kTagSupport);
    }
    // Three exclusive ways to sign up. The sign-up bit gives the button and, if its own bit is
    // set, the list. Without it, an ordinary activity can still show the button alone. A photo
    // contest shows its entry item once showMessageFlag_ is not 0, which is the case after a
    // live-state reply has said so; that reply rebuilds the head, and the item appears then.
    if (a & kAttrSignUp) {
      addItemWithAttr(a, kAttrSignUp, kTagSignUp);
      addItemWithAttr(a, kAttrSignUpList, kTagSignUpList);
    } else if (!isBeautyPhotoActivity()) {
      addItemWithAttr(a, kAttrSignUpNoList, kTagSignUp);
    } else if (showMessageFlag_ != 0) {
      addItemWithAttr(a, kAttrPhotoContest, kTagPhotoSignUp);
    }
    addItemWithAttr(a, kAttrPlayers, kTagPlayers);
    // Two bits joined: either one is enough for the result item, and viewActivityResult later
    // picks the screen by the ranking bit.
    addItemWithAttr(a, kAttrResultPage | kAttrResultRanking, kTagResult);
    addItemWithAttr(a, kAttrSpeechVideo, kTagSpeechVideo);
    addItemWithAttr(a, kAttrTicket, kTagTicket);
    addItemWithAttr(a, kAttrPhotoContest, kTagContestants);
    addItemWithAttr(a, kAttrGame, kTagGame);
  }
  // Places the items before their titles are set; the order of the two does not matter, but both
  // need itemArray_ complete. The bottom bar comes last, as it starts where the last row of items
  // ends.
  y = layoutItems(y, w);
  updateItems();
  y = buildBottomBar(y);
  headView_->setFrame(gfx::Rect(8, 0, w, y));
  return y;
}

void ActiveDetailNewController::refreshActivityView() {
  const double viewWidth = view()->bounds().width();
  // Leaves 8 points on both sides, matching the head's x of 8: a view 320 wide gives a head of
  // 304, the fixed width of the bottom bar.
  const double w = viewWidth - 16;
  if (!headView_) {
    headView_ = TabrinContentView::create();
    headView_->setBackgroundColor(gfx::Color::clear());
  }
  // The head is laid out with the whole cover; when its bottom bar would then start in sight
  // and run off the screen's bottom (a sliver of a button at rest), the cover gives up the
  // height it needs, down to kMinCoverHeight, and the head is laid out again.
  double y = buildHead(w, kCoverHeight);
  // The part of the view below the navigation bar, which is what the user sees of the head before
  // scrolling.
  const double inSight = view()->bounds().height() - wallTop();
  const double over = y + kBottomBarMargin - inSight;
  // Shrinks when three things hold: there is a cover, the bottom bar starts within sight, and it
  // does not fit. A bar that starts further down is reached by scrolling, so the cover stays
  // whole. If 30 points are missing the cover loses 30, or fewer when kMinCoverHeight stops it
  // first.
  if (bgView_->frame().height() > 0 && y - kBottomBarHeight < inSight && over > 0)
    y = buildHead(w, std::max(kMinCoverHeight, kCoverHeight - over));

  const double top = wallTop();
  // The waterfall is made once and kept; later refreshes adjust its frame and header, so the
  // user's wall is not torn down by a live-state reply.
  if (!quiltView_) {
    quiltView_ = MajorActivityQuiltView::create(
        gfx::Rect(0, top, viewWidth, std::max(0.0, view()->bounds().height() - top)));
    ActivityWallFeed::dressQuiltView(*quiltView_);
    // The wall was created before this view existed and received null then, so it has to be told
    // now, before the first reload asks it for cells.
    wall_->setQuiltView(quiltView_);
    auto me = self();
    // The controller owns the waterfall, so the waterfall refers back to it weakly; strong
    // pointers would keep both alive for good.
    quiltView_->setDataSource(std::weak_ptr<TMQuiltViewDataSource>(me));
    quiltView_->setDelegate(std::weak_ptr<TMQuiltViewDelegate>(me));
    quiltView_->setM_delegate(std::weak_ptr<TMQuiltViewDelegate>(me));
    view()->addSubview(quiltView_);
    // The wall scrolls under the bar in front of the page's panel: the linkers between bar and
    // panel hang from the bar in front of it, whole, instead of half under the cover.
    if (contentView()) hangLinkersFromBar(*contentView());
  }
  // The head is a child of the waterfall and scrolls with the posts. It is added once, since
  // buildHead reuses the same view and changes just its content and frame.
  if (headView_->superview() != quiltView_.get()) quiltView_->addSubview(headView_);
  quiltView_->setFrame(gfx::Rect(0, top, viewWidth, std::max(0.0, view()->bounds().height() - top)));
  // The posts begin 10 points below the head: a head 400 high reserves 410. This has to follow
  // every buildHead, or the first posts would lie under a grown head or leave a gap below a
  // shrunken one.
  quiltView_->setContentHeaderHeight(y + 10);
  quiltView_->setContentBgViewStartY(y + 10);
  quiltView_->reloadData();
  // Set after the reload, so that the size read here belongs to the current posts. With few or no
  // posts it is raised to the head's height, which lets the user scroll to the bottom bar even
  // over an empty wall.
  quiltView_->setContentSize(gfx::Size(viewWidth, std::max(quiltView_->contentSize().height, y + 10)));
  refreshMajorActivityMenuView();
}

double ActiveDetailNewController::wallTop() {
  // The wall starts under the navigation bar, wherever the container put the bar.
  const auto& bar = tabrinNavigationBar();
  // Before the container has made its bar, its nominal height stands in.
  if (!bar) return kBarHeight;
  // The bar can sit inside other views, so its bounds are converted to this view's coordinates;
  // its own frame would be relative to its parent.
  return bar->convertRectToView(bar->bounds(), view().get()).maxY();
}

double ActiveDetailNewController::buildOwnerBlock(double y, double w) {
  // Draws the avatar, name, start time, sign-up count, title, optional address and description,
  // and returns the y below them. The left and right columns share a band, so y moves on by 30 and
  // 30 instead of by the height of each label.
  auto avatar = TabrinAvatarButton::create(gfx::Rect(15, y, 45, 45));
  headView_->addSubview(avatar);
  avatar->setUser(UserInfo::userInfoWithUserID(activityText(activity_->owerId), activityText(activity_->owerName),
                                               activityText(activity_->avatar)));
  const double nameX = 15 + 45 + 5;
  headView_->addSubview(hubLabel(gfx::Rect(nameX, y + 2, 200, 25), gfx::Font::boldSystemFont(16), hubGrey(102),
                                 activityText(activity_->owerName)));
  // A start still ahead (an activity just organised starts on a later day) is told by its day
  // and hour: the relative text would call it "just now".
  const double start = activity_->startTime.doubleValue() / 1000.0;
  const double now = base::Clock::now();
  std::string when;
  if (activity_->startTime.isPresent())
    when = start > now ? DateExtends::parseDateWithFormat(start, kStartAheadFormat)
                       : DateExtends::prettyDateWithReference(start, now);
  headView_->addSubview(
      hubLabel(gfx::Rect(nameX, y + 2 + 25 + 4, 113, 20), gfx::Font::systemFont(14), hubGrey(102), when));
  y += 30;

  // Kept as a member because a join or quit changes the number without a rebuild. The frame is set
  // on each build instead of here.
  if (!memberCountLB_) {
    memberCountLB_ = hubLabel(gfx::Rect(), gfx::Font::systemFont(12), hubGrey(102), "");
    memberCountLB_->setTextAlignment(gfx::TextAlignment::Right);
  }
  memberCountLB_->setFrame(gfx::Rect(w - 130, y, 100, 20));
  showMemberCount();
  headView_->addSubview(memberCountLB_);
  if (!loveView_) loveView_ = hubPicture(gfx::Rect(), "activity_love_blue");
  // The heart lies inside the label's frame: with w = 304 the label spans 174 to 274 and the heart
  // 194 to 209. The right-aligned text keeps clear of it as long as the count is short.
  loveView_->setFrame(gfx::Rect(w - 110, y + 4, 15, 15));
  headView_->addSubview(loveView_);
  y += 30;

  auto line = ui::View::create(gfx::Rect(15, y, w - 30, 1));
  line->setBackgroundColor(hubGrey(197));
  headView_->addSubview(line);
  y += 3;

  const gfx::Font text = gfx::Font::systemFont(14);
  const gfx::Color ink = hubGrey(90);
  headView_->addSubview(hubLabel(gfx::Rect(15, y, w - 30, 30), text, ink, activityText(activity_->name)));
  y += 30;
  // The place is optional when an activity is organised: without one there is no place row,
  // rather than a caption over nothing.
  const std::string address = activityText(activity_->address);
  if (!StringExtends::isEmpty(address)) {
    headView_->addSubview(hubLabel(gfx::Rect(15, y, 80, 25), text, ink, "地址:"));
    // Starts at 51, inside the caption's frame of 15 to 95, directly after the short caption text;
    // the clear label backgrounds let both be read.
    headView_->addSubview(hubLabel(gfx::Rect(51, y, w - 100, 25), text, ink, address));
    y += 30;
  }
  headView_->addSubview(hubLabel(gfx::Rect(15, y, 160, 25), text, ink, "活动详情:"));
  y += 30;
  auto des = hubLabel(gfx::Rect(15, y, w - 30, 0), text, ink, activityText(activity_->des));
  // Zero lines means no limit; with the default of one line the measured height below would be
  // that of a single line.
  des->setNumberOfLines(0);
  const gfx::Size fit = des->sizeThatFits(gfx::Size(w - 30, 480));
  // The height follows the text up to 480 points: a text needing 120 gets 120, one needing 600 is
  // cut at 480, so a long description cannot push the items and the bar away without end.
  des->setFrame(gfx::Rect(15, y, w - 30, std::min(fit.height, 480.0)));
  headView_->addSubview(des);
  y += des->frame().height() + 5;
  return y;
}

double ActiveDetailNewController::layoutItems(double y, double w) {
  // Rows of four, as many as the items need: one long second row would run past the screen's
  // edge, where its items can be neither seen nor tapped.
  const std::size_t count = itemArray_.size();
  std::size_t next = 0;
  while (next < count) {
    // Six items give a row of four and a row of two. The loop runs only while items are left, so n
    // is at least 1 and n - 1 below cannot wrap around; with no items y comes back unchanged.
    const std::size_t n = std::min<std::size_t>(count - next, 4);
    const gfx::Rect row(40, y, w - 90, 60);
    // Width of the row's items with the gaps between them, one gap fewer than items, so that a
    // short row is centred like a full one.
    const double total = static_cast<double>(n) * kItemSide + static_cast<double>(n - 1) * kItemGap;
    double x = row.minX() + (row.width() - total) / 2;
    // Centred by kItemSide, while the item's frame is kHeight high; a change of either constant
    // should be checked against the 70 points given to a row.
    const double top = row.minY() + (row.height() - kItemSide) / 2;
    for (std::size_t i = 0; i < n; ++i, ++next) {
      itemArray_[next]->setFrame(gfx::Rect(x, top, kItemSide, ActivityAttrItem::kHeight));
      headView_->addSubview(itemArray_[next]);
      x += kItemSide + kItemGap;
    }
    y += 70;
  }
  return y;
}

double ActiveDetailNewController::buildBottomBar(double y) {
  auto bar = hubPicture(gfx::Rect(0, y, 304, kBottomBarHeight), "activity_detail_second_bottom_bg");
  // The bar is a picture view that carries two buttons, so touches are switched on for it; picture
  // views commonly ignore them, and their children with them.
  bar->setUserInteractionEnabled(true);
  headView_->addSubview(bar);
  bar->addSubview(hubLabel(gfx::Rect(52, 6, 100, 30), gfx::Font::boldSystemFont(14), gfx::Color::white(),
                           isXiuQiuActivity() ? "我要\"脱光\"" : "分享照片视频"));
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // A button without title or picture of its own, laid over the label and the drawn background, so
  // the whole left part of the bar can be tapped. The callback is weak because the controller
  // holds the head, and through it this button.
  auto share = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(10, 6, 130, 32));
  share->setTag(kShareButtonTag);
  share->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = std::static_pointer_cast<ActiveDetailNewController>(weakSelf.lock())) me->showPanMenu();
      },
      ui::kControlEventTouchUpInside);
  bar->addSubview(share);
  // Kept across rebuilds because the wall works on this very view. It is handed over again each
  // time, which also covers a wall that was replaced in between.
  if (!updateImage_) updateImage_ = hubPicture(gfx::Rect(), "mainViewUpdate");
  wall_->setUpdateImage(updateImage_);
  updateImage_->setFrame(gfx::Rect(250, 9, 27, 27));
  bar->addSubview(updateImage_);
  // The touch area spans 240 to 290 around a picture of 250 to 277, so it is easier to hit than
  // the picture itself.
  auto refresh = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(240, 0, 50, 40));
  refresh->setTag(kRefreshButtonTag);
  refresh->setExclusiveTouch(true);
  refresh->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = std::static_pointer_cast<ActiveDetailNewController>(weakSelf.lock())) me->clickRefreshBtn();
      },
      ui::kControlEventTouchUpInside);
  bar->addSubview(refresh);
  return y + kBottomBarHeight;
}

void ActiveDetailNewController::addItemWithAttr(std::int32_t attribute, std::int32_t mask, int tag) {
  // One common bit is enough, so a mask of two joined bits means "either of them".
  if ((attribute & mask) != 0) addItemWithTag(tag);
}

// The tag ties the parts together: updateItem finds the title and picture by it and
// actionAttrItemBtn the action. A new kind of item needs a row in kHubItemLooks and a case in the
// action switch. The position given here is provisional; layoutItems sets the real one.
void ActiveDetailNewController::addItemWithTag(int tag) {
  auto item = ActivityAttrItem::create(gfx::Rect(0, 0, kItemSide, ActivityAttrItem::kHeight));
  item->setItemTag(tag);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  item->attrBtn()->addTarget(
      weakSelf,
      [weakSelf](ui::Control& control) {
        auto me = std::static_pointer_cast<ActiveDetailNewController>(weakSelf.lock());
        // The handler receives a general control; the cast gives the button whose tag is read, and
        // a control of another type is ignored.
        if (auto* button = dynamic_cast<ui::Button*>(&control); me && button) me->actionAttrItemBtn(*button);
      },
      ui::kControlEventTouchUpInside);
  itemArray_.push_back(item);
}

void ActiveDetailNewController::updateItems() {
  for (const auto& item : itemArray_) updateItem(*item);
}

// Renews titles and pictures in place, without layout. It cannot add or remove items, so a change
// that affects which items exist needs refreshActivityView. Before the page is built the list is
// empty and nothing happens.
void ActiveDetailNewController::refreshMajorActivityMenuView() { updateItems(); }

// Starts from the title in the table and replaces it for the kinds that depend on the user's
// state. It reads activity_, hasSupport_ and showMessageFlag_, so these must be set before it is
// called.
void ActiveDetailNewController::updateItem(ActivityAttrItem& item) {
  const HubItemLook* look = hubLookOf(item.tag());
  if (!look) return;
  std::string title = look->title;
  switch (item.tag()) {
    case kTagSupport:
      if (hasSupport_) title = "已支持活动";
      break;
    case kTagLottery:
      if (hasSupport_) title = "已参与抽奖";
      break;
    case kTagSignUp: {
      // Three outcomes: not signed up offers signing up; signed up to an official activity offers
      // quitting; signed up to another one shows a plain statement with the button switched off,
      // matching enterActivity, which ignores a quit there.
      const bool entered = activity_->enterFlag.boolValue();
      if (!entered) {
        title = "我要报名";
      } else if (isOfficialActivity()) {
        title = "退出活动";
      } else {
        title = "已报名";
        item.attrBtn()->setEnabled(false);
      }
      break;
    }
    case kTagPhotoSignUp: {
      static constexpr const char* kFlagTitles[] = {"", "我要报名", "审核中", "加照片", "我的作品"};
      // The flag comes from the server and is used as an index, so it is checked against 1 to 4
      // first. Flag 3 gives "加照片"; 0, 5 or a negative number gives an empty title.
      title = showMessageFlag_ >= 1 && showMessageFlag_ <= 4 ? kFlagTitles[showMessageFlag_] : "";
      break;
    }
    default:
      break;
  }
  item.titleLabel()->setText(title);
  item.attrBtn()->setImage(gfx::Image::named(look->picture), ui::kControlStateNormal);
}

// ---- actions -----------------------------------------------------------------------------------

bool ActiveDetailNewController::refuseGuest() { return ActivityHubActions::refuseGuest(*this); }

void ActiveDetailNewController::pushNamed(const char* className, const base::Value& argument) {
  ActivityHubActions::pushNamed(*this, className, argument);
}

// The common argument of the screens that need both the activity and a title; screens that need
// just the activity build a smaller dictionary themselves.
base::Value ActiveDetailNewController::activityArgument() const {
  return base::Value::dictionary(
      {{"activity", base::Value(activity_)}, {"title", base::Value(activityText(activity_->name))}});
}

// The type does double duty: it labels the request and is the type under which the reply comes
// back to handleMessage, where handleOwnActivityResult has a case for it.
void ActiveDetailNewController::sendCreditsAction(int type, const std::string& url, const char* method) {
  ActivityHubActions::sendCreditsAction(*this, type, url, method);
}

// Dispatches a tap by the button's tag. Some cases refuse guests right here; sign-up, support and
// the photo entry do so inside the methods they call, and the ticket leaves it to the server. The
// cases that only show something let guests through.
void ActiveDetailNewController::actionAttrItemBtn(ui::Button& button) {
  switch (button.tag()) {
    case kTagDetail:
      pushNamed("MajorActivityDetailController", activityArgument());
      break;
    case kTagComments:
      if (refuseGuest()) return;
      pushNamed("MajorActivityCommentController", activityArgument());
      break;
    case kTagSupport:
    case kTagLottery:
      actionSupport();
      break;
    case kTagSignUp:
      enterActivity();
      break;
    case kTagPlayers:
      if (isOfficialActivity()) {
        pushNamed("ActivityPlayerListController", activityArgument());
      } else {
        // The same selection screen serves players and sign-ups: userType 1 here, 0 for the
        // sign-up list below. Selecting is off, so it is used as a plain list.
        pushNamed("ActivityUserSelectViewController",
                  base::Value::dictionary({{"activity", base::Value(activity_)},
                                           {"userType", base::Value(1)},
                                           {"selectMode", base::Value(false)}}));
      }
      break;
    case kTagSignUpList:
      pushNamed("ActivityUserSelectViewController",
                base::Value::dictionary({{"activity", base::Value(activity_)},
                                         {"userType", base::Value(0)},
                                         {"selectMode", base::Value(false)}}));
      break;
    case kTagResult:
      viewActivityResult();
      break;
    case kTagTicket:
      grabTicket();
      break;
    case kTagSpeechVideo: {
      auto channel = base::make<DMChannel>();
      channel->channel_id = kHubChannelId;
      channel->group_id = kHubChannelGroupId;
      channel->channel_name = kHubChannelName;
      channel->channel_url = kHubChannelPath;
      pushNamed("ChannelDetailController", base::Value::dictionary({{"channel", base::Value(channel)}}));
      break;
    }
    case kTagBallGuide: {
      auto page = base::make<HelpInfoWebContainer>();
      page->setTitleStr(base::format("%@秘籍", std::string(kTitle)));
      page->setUrlStr(base::Settings::getString("download_host") + "/rules/ball.html");
      if (auto nav = navigationController()) nav->pushViewController(page, true);
      break;
    }
    case kTagBallHub:
      pushNamed("XiuqiuMapController", base::Value());
      break;
    case kTagConfessionWall:
      if (refuseGuest()) return;
      // The confession wall is the comment screen under another title and with its own
      // commentType, which keeps the two kinds of comments apart.
      pushNamed("MajorActivityCommentController",
                base::Value::dictionary({{"activity", base::Value(activity_)},
                                         {"title", base::Value("告白墙")},
                                         {"commentType", base::Value(12)}}));
      break;
    case kTagBallRanking:
      pushNamed("CouplePostRankController", base::Value());
      break;
    case kTagPhotoSignUp:
      // Follows the titles set in updateItem: 1 opens the composer, 2 tells that the entry is
      // under review, 3 and 4 open the user's own entry. Any other value does nothing.
      if (showMessageFlag_ == 1) {
        clickSharePic();
      } else if (showMessageFlag_ == 2) {
        TabrinToast::show(kUnderReview);
      } else if (showMessageFlag_ == 3 || showMessageFlag_ == 4) {
        // The entry is put together from the session's user and the vote message id of the live
        // state, as no list has been loaded to take it from. Missing student fields become empty
        // text.
        auto entry = base::make<DMAmbassador>();
        auto session = CampusSingleton::sharedInstance();
        const base::Value student = session->student();
        entry->messageId = voteMessageId_;
        entry->publisher = session->currentUserID();
        entry->owner = activityText(activity_->groupId);
        entry->spaceType = kActivitySpaceType;
        entry->messageType = kContestMessageType;
        entry->name = student["name"].isPresent() ? student["name"].stringValue() : std::string();
        entry->avatar = student["avatar"].isPresent() ? student["avatar"].stringValue() : std::string();
        entry->publisherSchoolName =
            student["school_short_name"].isPresent() ? student["school_short_name"].stringValue() : std::string();
        pushNamed("AmbassadorController", base::Value::dictionary({{"entry", base::Value(entry)},
                                                                   {"activity", base::Value(activity_)},
                                                                   {"isVoted", base::Value(false)}}));
      }
      break;
    case kTagContestants:
      pushNamed("AmbassadorPlayerController", base::Value::dictionary({{"activity", base::Value(activity_)}}));
      break;
    case kTagGame:
      if (refuseGuest()) return;
      pushNamed("GameActivityController", activityArgument());
      break;
    default:
      break;
  }
}

// One button for joining and quitting. Nothing is changed locally here: the flag, the count and
// the title wait for the reply, so a failed request leaves the page as it was.
void ActiveDetailNewController::enterActivity() {
  if (refuseGuest()) return;
  const std::string group = activityText(activity_->groupId);
  const std::string id = activityText(activity_->activityId);
  if (activity_->enterFlag.boolValue()) {
    // Quitting is offered for official activities only; for the others a tap after signing up ends
    // here without a request.
    if (!isOfficialActivity()) return;
    sendCreditsAction(kTaskMsgCreditsAction258, ApiURL::user("/campus/activity/%@/%@/quit", {group, id}), "DELETE");
    return;
  }
  sendCreditsAction(kTaskMsgCreditsAction257, ApiURL::user("/campus/activity/%@/%@", {group, id}), "POST");
}

void ActiveDetailNewController::actionSupport() {
  if (refuseGuest()) return;
  // Support can be given once. After that the same item opens the list of supporters instead of
  // sending the request again.
  if (hasSupport_) {
    pushNamed("SupportUsersController", base::Value::dictionary({{"activity", base::Value(activity_)}}));
    return;
  }
  sendCreditsAction(kTaskMsgCreditsAction255,
                    ApiURL::user("/campus/activity/praise/%@", {activityText(activity_->activityId)}), "POST");
}

void ActiveDetailNewController::viewActivityResult() {
  // With both result bits set, the ranking screen wins.
  if (attributeMask() & kAttrResultRanking) {
    pushNamed("ActivityResultViewController", base::Value::dictionary({{"activity", base::Value(activity_)}}));
  } else {
    pushNamed("MajorActivityResultController", activityArgument());
  }
}

void ActiveDetailNewController::grabTicket() {
  // No guest test: the server answers a guest's ticket request itself.
  sendCreditsAction(kTaskMsgCreditsAction268,
                    ApiURL::user("/campus/activity/grab/%@", {activityText(activity_->activityId)}), "POST");
}

void ActiveDetailNewController::gotoSponsor() {
  const std::string community = activityText(activity_->community_group_id);
  sendMessage(kTaskMsgGroupInformation, base::Value(ApiURL::user("/enterprise/1/group/%@/info", {community})));
  auto group = base::make<DMGroup>();
  // The activity knows just the id, name and verification of its sponsor, so the next screen opens
  // with these; the full information is requested by the message sent above.
  group->groupId = community;
  group->name = activityText(activity_->community_group_name);
  group->verify = activity_->community_group_verify.intValue();
  pushNamed("GroupDetailContainerController", base::Value::dictionary({{"group", base::Value(group)}}));
}

void ActiveDetailNewController::clickSharePic() {
  if (refuseGuest()) return;
  // A contest entry is not started while the wall is loading; the tap is dropped without a
  // message.
  if (wall_->isRefreshing() || wall_->isLoadingMore()) return;
  // Calls the overload for contest entries: no voice button, and photos must be taken with the
  // camera.
  showMainWithType(0, "拍照报名", "越多介绍，越受欢迎，越有爱哦！", 1.0F, false, true);
}

void ActiveDetailNewController::showPanMenu() {
  // Posting closes at this time in milliseconds; 0 or an absent field means it stays open. The
  // clock's seconds are scaled to match: at 1000.5 s now is 1000500, which closes an activity
  // ending at 1000500 but not one ending at 1000501.
  const long long end = activity_->interacting_end.isPresent() ? activity_->interacting_end.integerValue() : 0;
  const auto now = static_cast<long long>(std::trunc(base::Clock::now() * 1000.0));
  if (end != 0 && now >= end) {
    TabrinToast::show(kPostingClosed);
    return;
  }
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  panMenu_ = ActivityHubActions::showPostingMenu(
      {{"分享图片", "menu_item_photo", 0}, {"分享视频", "menu_item_video", 3}, {"分享音乐", "menu_item_music", 1},
       {"分享文字", "menu_item_text", 4}},
      [weakSelf](int type, const std::string& title) {
        if (auto me = std::static_pointer_cast<ActiveDetailNewController>(weakSelf.lock())) me->showMainWithType(type, title);
      });
}

// Composer for ordinary wall posts. It differs from the longer overload in the message type, which
// separates posts from contest entries, and in asking neither for student details nor for a
// minimum of content.
void ActiveDetailNewController::showMainWithType(int type, const std::string& title) {
  auto composer = base::make<ShowMainPageController>();
  composer->initWithFile(nullptr, kPostMessageType, kActivitySpaceType, true);
  composer->activity_groupId = activityText(activity_->groupId);
  composer->tagType = 0;
  composer->showMainPageType = type;
  composer->screenTitle = title;
  composer->onlyTakePhoto = isBeautyPhotoActivity();
  composer->isNotShowVoicieBtn = false;
  composer->isNOtShowAtFriends = true;
  composer->isNotShowTag = true;
  // Accepts whatever the composer holds; the contest overload puts its limits in this place.
  composer->limitValidateBlock = [](const std::string&, const std::vector<std::shared_ptr<FileData>>&) {
    return true;
  };
  if (auto nav = navigationController()) nav->pushViewController(composer, false);
}

// Composer for a contest entry. The message type marks it as an entry, and isNeedFillStudentInfo
// is set, which the ordinary overload leaves alone.
void ActiveDetailNewController::showMainWithType(int type, const std::string& title, const std::string& placeHolder,
                                                 float sizeRatio, bool showVoiceBtn, bool onlyTake) {
  auto composer = base::make<ShowMainPageController>();
  composer->initWithFile(nullptr, kContestMessageType, kActivitySpaceType, true);
  composer->activity_groupId = activityText(activity_->groupId);
  composer->placeHolderStr = placeHolder;
  composer->tagType = 0;
  composer->showMainPageType = type;
  composer->screenTitle = title;
  composer->onlyTakePhoto = onlyTake;
  composer->sizeRatio = sizeRatio;
  composer->isNOtShowAtFriends = true;
  composer->isNotShowTag = true;
  composer->isNeedFillStudentInfo = true;
  // The parameter says "show" and the field "do not show", hence the negation: the caller's false
  // hides the button.
  composer->isNotShowVoicieBtn = !showVoiceBtn;
  // The tests run in order and the first that fails shows its toast and stops the post: text, at
  // least one photo, at most six. Six photos pass, seven do not. The block captures nothing, so it
  // can outlive this controller.
  composer->limitValidateBlock = [](const std::string& text, const std::vector<std::shared_ptr<FileData>>& photos) {
    if (text.empty()) {
      TabrinToast::show("内容不能为空~");
      return false;
    }
    if (photos.empty()) {
      TabrinToast::show("请至少添加一张图片");
      return false;
    }
    if (photos.size() > 6) {
      TabrinToast::show("最多上传6张图片");
      return false;
    }
    return true;
  };
  if (auto nav = navigationController()) nav->pushViewController(composer, true);
}

// ---- results ----------------------------------------------------------------------------------

namespace {

// Which published posts and results the hub looks at besides its own activity's replies.
constexpr int kHubDonationMessage = 700252;
constexpr int kHubPostingRefused = 6;
constexpr int kHubPostingLimit = 477;

// Keeps a locally changed count from going below zero: leaving an activity whose count was 0 gives
// "0", not "-1".
std::string hubCount(long long n) { return std::to_string(std::max<long long>(n, 0)); }

}  // namespace

// True ends the message here; false leaves it to other screens. Several activity screens can be
// alive at once, so replies are matched to this activity by the address of their request, and
// posts by their group, before anything on the page changes.
bool ActiveDetailNewController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgActivityRealtimeState:
    case kTaskMsgActivityInformation:
    case kTaskMsgCreditsAction255:
    case kTaskMsgCreditsAction257:
    case kTaskMsgCreditsAction258:
    case kTaskMsgCreditsAction268:
      // Another activity's reply (another hub's, the activity home's) is left to its screen.
      if (!ActivityResultURL::isFor(arg, activityText(activity_ ? activity_->activityId : base::Value()))) {
        return false;
      }
      return handleOwnActivityResult(type, result, arg);
    case kTaskMsgPostWallPage:
      // Pages are matched and merged by the wall, whose answer is passed on as it is.
      return wall_->handleWallPage(result, arg);
    case kTaskMsgPersonalPostAtURL266:
    case kTaskMsgDuelPosted:
      return handlePublished(type, result, arg);
    case kSpaceMsgDeleteCampusPost:
      handleDeleted(result, arg);
      // The argument is moved only after handleDeleted has read it; the base class still sees the
      // message.
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
    case kHubDonationMessage:
      // Only a donation to this hub's activity is told here.
      if (ActivityResultURL::isFor(arg, activityText(activity_ ? activity_->activityId : base::Value()))) {
        if (result == 0) TabrinToast::show("亲,捐赠成功,感谢你的支持!");
        if (result == -1) TabrinToast::show("亲,捐赠失败,请稍后再试!");
      }
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

// Reached only for replies that name this activity. The join result is consumed, all other results
// are declined after use.
bool ActiveDetailNewController::handleOwnActivityResult(int type, int result, const base::Value& arg) {
  switch (type) {
    case kTaskMsgActivityRealtimeState:
      if (result == 0) handleRealtime(arg);
      return false;
    case kTaskMsgActivityInformation:
      if (result == 0 && arg["info"].isDictionary()) {
        // The order matters: the fields are filled first, the page is built from them, and the
        // wall is requested last because it takes the group id from the activity.
        activity_->convertFromServerDictionary(arg["info"]);
        refreshActivityView();
        requestMajorActivityData();
      }
      return false;
    case kTaskMsgCreditsAction257:
      if (result == 0) {
        // Looks at the real-name state in the reply, which concerns just the activities that ask
        // for it.
        checkVerify(arg["response"]);
        // The count is raised locally instead of being asked for again: "5" becomes "6". The next
        // live-state reply overwrites it with the server's number.
        activity_->userSum = hubCount(activity_->userSum.integerValue() + 1);
        activity_->enterFlag = "true";
        showMemberCount();
        TabrinToast::show("亲,你已成功报名,赶紧参与到活动中去吧!", true);
        refreshMajorActivityMenuView();
      } else if (result == 3) {
        TabrinToast::show("亲,你已经报过名,赶紧参与到活动中去吧!", true);
        // The server already knew of this sign-up, so the flag is corrected but the count is left
        // alone; adding one would count the user twice.
        activity_->enterFlag = "true";
        refreshMajorActivityMenuView();
      } else if (result == 4) {
        TabrinToast::show("报名失败！");
      }
      return true;
    case kTaskMsgCreditsAction258:
      if (result == 0) {
        activity_->userSum = hubCount(activity_->userSum.integerValue() - 1);
        activity_->enterFlag = "false";
        showMemberCount();
        TabrinToast::show("亲,您已退出活动!", true);
        refreshMajorActivityMenuView();
      } else {
        TabrinToast::show("退出活动失败！");
      }
      return false;
    case kTaskMsgCreditsAction255:
      handleSupport(result, arg);
      return false;
    case kTaskMsgCreditsAction268: {
      static constexpr struct {
        int code;
        const char* text;
      } kTicketTexts[] = {{4, "亲,抢票失败,请稍后再试!"},
                          {59, "亲,活动不存在或者已被删除!"},
                          {72, "亲,抢票时间还没开始!"},
                          {73, "亲,抢票时间已经结束!"},
                          {446, "亲,你已经抢到票了!"}};
      // On success the server's own text is shown, if there is one. 0 is not in the table, so no
      // second toast follows; a code that is neither 0 nor in the table stays silent.
      if (result == 0) {
        const std::string response = arg["response"].isPresent() ? arg["response"].stringValue() : std::string();
        if (!response.empty()) TabrinToast::show(response);
      }
      for (const auto& t : kTicketTexts)
        if (t.code == result) TabrinToast::show(t.text);
      return false;
    }
    default:
      return false;
  }
}

// Takes over the live state. The flags for support, contest and vote keep their old value when the
// reply leaves them out, whereas the voting times, enter_flag and player_flag become empty.
void ActiveDetailNewController::handleRealtime(const base::Value& arg) {
  ActivityHubActions::countVisit(*activity_, CampusSingleton::sharedInstance()->currentUserID());
  const base::Value info = arg["realtimeInfo"];
  if (!info.isDictionary()) return;
  // Everything except the text "false" counts as supported.
  if (info["praise_flag"].isPresent()) hasSupport_ = info["praise_flag"].stringValue() != "false";
  if (info["show_message_flag"].isPresent()) showMessageFlag_ = info["show_message_flag"].intValue();
  if (info["vote_message_id"].isPresent()) voteMessageId_ = info["vote_message_id"].stringValue();
  const auto text = [&info](const char* key) { return base::Value(info[key].isPresent() ? info[key].stringValue() : ""); };
  activity_->voting_start = text("vote_start_time");
  activity_->voting_end = text("vote_end_time");
  activity_->enterFlag = text("enter_flag");
  activity_->player_flag = text("player_flag");
  // The live sign-up count: the one the page was opened with (a list read before, the store)
  // does not count the others who signed up since.
  if (info["user_sum"].isPresent()) activity_->userSum = base::Value(info["user_sum"].stringValue());
  // A full rebuild instead of new titles, because a changed showMessageFlag_ can add or remove the
  // photo sign-up item.
  refreshActivityView();
}

void ActiveDetailNewController::handleSupport(int result, const base::Value& arg) {
  // The wording depends on whether the activity runs a lottery, takes plain support or both; an
  // empty text means that there is nothing to tell.
  const std::string text = ActivityHubActions::supportToast(result, (attributeMask() & kAttrLottery) != 0,
                                                            (attributeMask() & kAttrSupport) != 0, arg["response"]);
  if (!text.empty()) TabrinToast::show(text, true);
  if (result == 0) {
    // Changes the item's title and also what the next tap does: from now on actionSupport opens
    // the supporters.
    hasSupport_ = true;
    refreshMajorActivityMenuView();
  }
}

// Handles the outcome of a post from the composer. A foreign post goes to the base class; a failed
// one of this activity gets a toast and ends here; a successful one is put on the wall.
bool ActiveDetailNewController::handlePublished(int type, int result, const base::Value& arg) {
  if (result != 0) {
    // Only a post into this activity's group failed here; another screen's is told there.
    if (type == kTaskMsgPersonalPostAtURL266 &&
        !requestIsInSpace(arg, activityText(activity_ ? activity_->groupId : base::Value()))) {
      return TabrinContainerController::handleMessage(type, result, arg);
    }
    // Two refusals have a text of their own, all other failures share the general one.
    TabrinToast::show(result == kHubPostingRefused ? "您没有权限在该活动中发帖~~"
                      : result == kHubPostingLimit ? "亲，发帖已经达到上限了，不能再发布了哦！"
                                                   : "上传失败");
    return true;
  }
  // Only a post into this activity's group joins this wall; a post of another screen (a
  // personal one, another activity's) is that screen's.
  const base::Value post = arg["spacemessage"];
  if (!post.isDictionary() || post["owner"].stringValue() != activityText(activity_->groupId)) {
    return TabrinContainerController::handleMessage(type, result, arg);
  }
  requestMajorActivityRealTimeInfo();
  // The post is put in front straight from the reply, so the user sees it without loading the
  // first page again. The live state requested above brings the numbers up to date separately.
  wall_->insertFirst(ActivityWallPost::parsePersonSpaceData(post));
  auto info = CampusSingleton::sharedInstance()->appSenseInfo();
  // With the admin check on, success is announced and the message stops here. Otherwise it is
  // declined after use, and only a duel post gets a toast from this screen.
  if (info && info->needAdminCheck()) {
    TabrinToast::show("发帖成功");
    return true;
  }
  if (type == kTaskMsgDuelPosted) TabrinToast::show("发帖成功");
  return false;
}

void ActiveDetailNewController::handleDeleted(int result, const base::Value& arg) {
  if (result == 0) {
    // The post is known only by the address of the request, whose last part is its id: "/a/b/123"
    // gives "123". A text without a slash is taken as the id itself.
    const std::string url = arg[UpLoadResource::kKeyURL].stringValue();
    const auto slash = url.rfind('/');
    const std::string id = slash == std::string::npos ? url : url.substr(slash + 1);
    auto& records = wall_->dataArray();
    auto at = std::find_if(records.begin(), records.end(), [&id](const auto& record) {
      // The wall's list can hold records of other types; the cast gives null for those and they
      // are passed over.
      auto news = std::dynamic_pointer_cast<News>(record);
      return news && news->newsId == id;
    });
    // A post that is not on this wall, or not loaded yet, leaves the list as it is; erasing at
    // end() would be undefined.
    if (at != records.end()) records.erase(at);
    if (quiltView_) quiltView_->reloadData();
    requestMajorActivityRealTimeInfo();
  } else if (result == 478) {
    TabrinToast::show("已到投票时间，不能删除!");
  } else if (result == 479) {
    TabrinToast::show("审核通过，不能删除！");
  } else {
    TabrinToast::show("操作失败!");
  }
}

// Runs after a successful sign-up and matters only when this bit of the mask is set. State "2"
// needs no word, "1" tells that the check is still running, and any other state, an absent one
// included, asks for the real-name form and opens it.
void ActiveDetailNewController::checkVerify(const base::Value& response) {
  if ((attributeMask() & 0x20000) == 0) return;
  const std::string state = response.isPresent() ? response.stringValue() : std::string();
  if (state == "2") return;
  if (state == "1") {
    TabrinToast::show("报名成功，实名认证审核中...");
    return;
  }
  TabrinToast::show("报名成功，实名认证后才能成为活动选手！");
  AppComponentManager::launch(kHubRealNameComponent);
}

// ---- the wall's pages ---------------------------------------------------------------------------

void ActiveDetailNewController::requestMajorActivityData() {
  // A first page starts the wall's files over: the folder follows the group the activity has
  // now (an activity that arrived without one has it after its information).
  wall_->setGroupId(activityText(activity_->groupId));
  wall_->requestMajorActivityData();
}

void ActiveDetailNewController::requestMoreActivityData() { wall_->requestMoreActivityData(); }
void ActiveDetailNewController::loadMoreDataToTable() { wall_->loadMoreDataToTable(); }
void ActiveDetailNewController::clickRefreshBtn() { wall_->clickRefreshBtn(); }
void ActiveDetailNewController::AnimationMethod() { wall_->AnimationMethod(); }

// Sent on opening and again after a post is added or deleted. The activity id in the address is
// what handleMessage later uses to recognise the reply as its own.
void ActiveDetailNewController::requestMajorActivityRealTimeInfo() {
  sendMessage(kTaskMsgActivityRealtimeState,
              base::Value(ApiURL::user("/campus/activity/%@/%@/realtime_info",
                                       {activityText(activity_->groupId), activityText(activity_->activityId)})));
}

// Used when the activity came without a name. A good reply leads to refreshActivityView and the
// first page; a failed one leaves the page unbuilt.
void ActiveDetailNewController::requestMajorActivityInfo() {
  sendMessage(kTaskMsgActivityInformation,
              base::Value(ApiURL::user("/campus/activity/%@/%@/information",
                                       {activityText(activity_->groupId), activityText(activity_->activityId)})));
}

// ---- the wall (the hub stays the waterfall's data source and delegate) ---------------------------

std::int32_t ActiveDetailNewController::quiltViewNumberOfCells(TMQuiltView& quiltView) {
  // The waterfall talks to the controller, its registered data source and delegate, and each call
  // is handed on unchanged. The posts live in wall_, so counts, cells and heights must all come
  // from there to agree with each other.
  return wall_->quiltViewNumberOfCells(quiltView);
}

std::shared_ptr<TMQuiltViewCell> ActiveDetailNewController::cellAtIndexPath(TMQuiltView& quiltView,
                                                                            const ui::IndexPath& indexPath) {
  return wall_->cellAtIndexPath(quiltView, indexPath);
}

double ActiveDetailNewController::heightForCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  return wall_->heightForCellAtIndexPath(quiltView, indexPath);
}

void ActiveDetailNewController::willSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  wall_->willSelectCellAtIndexPath(quiltView, indexPath);
}

void ActiveDetailNewController::willSelectSpecialCellAtIndexPath(TMQuiltView& quiltView,
                                                                 const ui::IndexPath& indexPath) {
  wall_->willSelectSpecialCellAtIndexPath(quiltView, indexPath);
}

void ActiveDetailNewController::didSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  wall_->didSelectCellAtIndexPath(quiltView, indexPath);
}

void ActiveDetailNewController::didSelectSpecialCellAtIndexPath(TMQuiltView& quiltView,
                                                                const ui::IndexPath& indexPath) {
  wall_->didSelectSpecialCellAtIndexPath(quiltView, indexPath);
}

void ActiveDetailNewController::pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) {
  // The next page arrives as a wall page message, which handleMessage gives back to the same wall.
  wall_->pullPsCollectionViewDidTriggerLoadMore(quiltView);
}

// This and the end of dragging below are passed on as a pair, as the controller keeps no scroll
// state of its own.
void ActiveDetailNewController::scrollViewDidScroll(ui::ScrollView& scrollView) { wall_->scrollViewDidScroll(scrollView); }

void ActiveDetailNewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  wall_->scrollViewDidEndDragging(scrollView, willDecelerate);
}
