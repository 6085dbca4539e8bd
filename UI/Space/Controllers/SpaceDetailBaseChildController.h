// The base of the child pages that show one space post above its comments. It owns what does
// not depend on how the post is drawn: the post and its publisher (fetched again when the page
// opens), the comments (read whole from the local store, newest first, after every store
// change; the first page asked for once the post detail has arrived, older pages by pulling the
// table up), the report button on the header, the like, comment, share and media actions, the
// ball-toss extras (the ball mark and lucky number, "抢绣球", the caught-ball pop-up), the share
// pad's data source, and the result handler that keeps the post's counters, its live counters
// and the like/comment/share bar in step with the server's answers.
//
// Subclasses supply the header (createHeader), build the bar into it and wire its buttons to
// actionCommendate, actionComment and actionShare, and create the dig button.
//
// A result belongs to the page only when one whole segment of its request path is the post's
// id (requestPathNamesItem); the post detail also when its "spacemessage.message" is the id.
// Results of other posts change nothing and go on to older screens.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/DigPost/Controllers/DetailBaseChildController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"
#include "UI/Xiuqiu/Views/BollGettedViewDelegate.h"

class BollGettedView;
class ContentInfo;
class DMPersonalSpace;
class DMSpaceComments;
class RealTimeInfo;
class ShareObject;
class SocialFunctionView;
class UserInfo;
namespace ui {
class Button;
class ProgressHUD;
class View;
}  // namespace ui

class SpaceDetailBaseChildController : public DetailBaseChildController,
                                       public LoadMoreTableFooterDelegate,
                                       public BollGettedViewDelegate,
                                       public WeiboDataSource {
  BASE_DECLARE_CLASS(SpaceDetailBaseChildController)

 public:
  static constexpr int kBallMessageType = 14;
  static constexpr int kTopicMessageType = 15;
  static constexpr int kCatchRefusedResult = 472;
  static constexpr int kPostGoneResult = 19;
  static constexpr int kSpaceTypeResult = 2;
  static constexpr double kLoadMoreRefusedDelay = 1.0;
  static constexpr double kPopDelay = 1.0;
  static constexpr const char* kLiked = "已喜欢";
  static constexpr const char* kLike = "喜欢";
  static constexpr const char* kShared = "已分享";
  static constexpr const char* kShare = "分享";
  static constexpr const char* kCatchDoneToast = "你已经抢过这个绣球了！";
  static constexpr const char* kPostGoneToast = "该帖子不存在或者已被删除~~";

  SpaceDetailBaseChildController();
  // initWithSpaceMessage:withStudent:withGroupId: (post, publisher or null, group id or "").
  // The creation's reads and requests run once the page is on the bus (didInit).
  SpaceDetailBaseChildController(std::shared_ptr<DMPersonalSpace> msg, std::shared_ptr<UserInfo> student,
                                 std::string groupId = {});
  ~SpaceDetailBaseChildController() override;
  void didInit() override;
  // For pages made by name: takes the post and starts as the typed creation does. Once only.
  void initWithSpaceMessage(std::shared_ptr<DMPersonalSpace> msg, std::shared_ptr<UserInfo> student,
                            std::string groupId = {});

  // ---- the server paths of a post ----
  static std::string postURL(const DMPersonalSpace& post);
  // The first comment page by the post's space kind; "" for a kind that has none.
  static std::string firstCommentPageURL(const DMPersonalSpace& post);
  // An older comment page by the record's class; "" for a record of none of those classes.
  static std::string olderCommentPageURL(const DMPersonalSpace& post);

  // ---- comments ----
  // Rows of the store (or nil: the list stays) become the comment list; the table reloads.
  void updateData(const base::Value& rows);
  virtual void refreshComment();
  void resetComments();
  void requestClassGroupComments(const std::string& url);

  // ---- header ----
  void refreshHeader();
  void report() override;
  bool isTopicDetail() const;

  // ---- results ----
  bool handleMessage(int type, int result, base::Value arg) override;
  void parseSingleSpaceMessage(const base::Value& dic);
  // The reading behind the handler, on the records alone:
  // the post after a post detail's "spacemessage" filled it by its space kind (a personal
  // topic becomes a new DMTopic; the kind is kept); null when the kind takes no fill or the
  // reply is no dictionary.
  static std::shared_ptr<DMPersonalSpace> filledPost(const std::shared_ptr<DMPersonalSpace>& post,
                                                     const base::Value& dic);
  // A first comment page's "spacemessage" merged into the post: counts, like flag, message
  // info and, for the post's own page, its live counters. The live record read, or null when
  // the page carries no "realtimeInfo" dictionary (the post is then left alone).
  static std::shared_ptr<RealTimeInfo> mergeLiveCountersIntoPost(DMPersonalSpace& post, const base::Value& s);
  // A catching reply's lucky number (the floor of its last comment) and credits won; none
  // without a comment to take the floor from.
  struct BallCatch {
    int number = 0;
    int credits = 0;
  };
  static std::optional<BallCatch> ballCatchOf(const base::Value& s);
  void reportNotExistMessage();
  void popBack();

  // ---- actions ----
  void actionBrowseResource();
  void actionCommendate();
  void actionComment();
  void actionShare();
  void BollGetted() override;

  // ---- share pad ----
  std::shared_ptr<ShareObject> shareObject() override;
  void shareToPersonalSpace() override;
  void shareToCampusSpace() override;
  bool canShareToPersonalSpace() override { return true; }
  bool canShareToCampusSpace() override { return true; }
  // The share text's format ("%@" for the publisher's name) by the attachment's kind.
  static std::string shareFormatWithAttachment(const ContentInfo* attachment);
  // The post's server form with a share text and mentioned user ids (nil: no mention item).
  base::Value generateSpaceMessageData(const std::string& text, const base::Value& idList) const;
  base::Value generateSpaceMessageData() const;

  // ---- view ----
  void viewDidLoad() override;
  virtual void configClipView();
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;

  // ---- comment table ----
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- properties ----
  const std::shared_ptr<DMPersonalSpace>& msg() const { return msg_; }
  void setMsg(std::shared_ptr<DMPersonalSpace> msg) { msg_ = std::move(msg); }
  const std::shared_ptr<SocialFunctionView>& functionView() const { return functionView_; }
  void setFunctionView(std::shared_ptr<SocialFunctionView> view) { functionView_ = std::move(view); }
  const std::shared_ptr<UserInfo>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<UserInfo> info) { userInfo_ = std::move(info); }
  const std::shared_ptr<RealTimeInfo>& realTime() const { return realTime_; }
  std::int32_t usedForType() const { return usedForType_; }
  void setUsedForType(std::int32_t type) { usedForType_ = type; }
  const std::string& groupId() const { return groupId_; }
  void setGroupId(std::string id) { groupId_ = std::move(id); }
  const std::shared_ptr<ui::Button>& digBtn() const { return digBtn_; }
  void setDigBtn(std::shared_ptr<ui::Button> button) { digBtn_ = std::move(button); }
  const std::string& commentUrl() const { return commentUrl_; }
  void setCommentUrl(std::string url) { commentUrl_ = std::move(url); }

  bool spaceMessageCompleted() const { return spaceMessageCompleted_; }
  const std::vector<std::shared_ptr<DMSpaceComments>>& spaceCommentsArr() const { return spaceCommentsArr_; }
  bool hasCommentList() const { return hasCommentList_; }
  const std::shared_ptr<ui::View>& clipView() const { return clipView_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }
  // The caught-ball pop-up last shown, while it is on the page.
  std::shared_ptr<BollGettedView> bollGettedView() const { return bollGettedView_.lock(); }
  const std::shared_ptr<ui::Button>& reportButton() const { return reportButton_; }
  const std::shared_ptr<ui::View>& bollView() const { return bollView_; }

 protected:
  // The three header buttons a subclass may set; the base only re-titles shareBtn.
  std::shared_ptr<ui::Button> likeBtn;
  std::shared_ptr<ui::Button> commentBtn;
  std::shared_ptr<ui::Button> shareBtn;
  bool spaceMessageCompleted_ = false;

 private:
  std::shared_ptr<SpaceDetailBaseChildController> self();
  bool belongsToPost(const base::Value& arg) const;
  void mergeLiveCounters(const base::Value& s);
  void addComments(int delta);
  void likeAnswered(int result);
  void shareAnswered();
  void catchAnswered(int result, const base::Value& arg);
  void olderPageAnswered(int result, const base::Value& arg);
  void showBollGetted(const base::Value& s);
  void showTip(const std::string& text);
  void setNoMoreData(bool on);
  void push(const std::shared_ptr<ui::ViewController>& screen);
  void trackEvent(const char* category, const char* label) const;

  std::shared_ptr<DMPersonalSpace> msg_;
  std::vector<std::shared_ptr<DMSpaceComments>> spaceCommentsArr_;
  bool hasCommentList_ = false;
  std::shared_ptr<RealTimeInfo> realTime_;
  std::shared_ptr<ui::View> clipView_;
  std::int32_t usedForType_ = 0;
  std::shared_ptr<SocialFunctionView> functionView_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::shared_ptr<ui::Button> digBtn_;
  std::shared_ptr<UserInfo> userInfo_;
  std::string groupId_;
  std::string commentUrl_;
  std::shared_ptr<ui::Button> reportButton_;
  std::shared_ptr<ui::View> bollView_;
  std::weak_ptr<BollGettedView> bollGettedView_;
  bool created_ = false;
  // Row heights measured once per comment list and table width (-1: not yet).
  std::vector<double> rowHeights_;
  double rowHeightsWidth_ = 0;
};
