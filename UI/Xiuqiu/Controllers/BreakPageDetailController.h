// BreakPageDetailController: the page of one hand-holding post, "牵手详情". From top to bottom
// the two photos edge to edge with a heart on their lower edge, the users strip (avatars,
// names, sexes, star signs), the two voice clips when the partner has one, the two messages
// side by side, the like / comment / share bar and the comments.
//
// Opened by name with {"data": DMBreakSpace} (a caller holding the post) or {"messageID",
// "owner", "owner_pic", "other_pic"} (a caller knowing only the ids). The page reads the
// stored row of the post (1600008), asks for the detail (1600006, stored by the ball-toss
// plug-in and announced as 1600007) and the comments (200013, 200014, 200017). Results are the
// page's only when their "VxUploadModule_url" names this post; the stored-row notice names no
// post, so the page re-reads its own row and applies it only when it changed, and a second
// detail page on the stack is left alone.
//
// The file is split by concern: BreakPageDetailController.cpp (creation, loading, layout,
// comments), BreakPageDetailControllerActions.cpp (like, comment, reply, share, photos).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/PK/Controllers/TwoSidedDetail.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"
#include "UI/Xiuqiu/Views/BreakPhotosViewDelegate.h"

class BreakPhotosView;
class BreakPreviewInfo;
class BreakUserView;
class ContentInfo;
class DMBreakSpace;
class DMSpaceComments;
class PKCompareView;
class SocialFunctionView;
class UserInfo;
class VoiceControl;
namespace ui {
class ImageView;
class TextView;
class View;
}  // namespace ui

class BreakPageDetailController : public TabrinContainerController,
                                  public LoadMoreTableFooterDelegate,
                                  public WeiboDataSource,
                                  public BreakPhotosViewDelegate {
  BASE_DECLARE_CLASS(BreakPageDetailController)

 public:
  static constexpr std::size_t kAttachmentSlots = 7;
  static constexpr const char* kTitle = "牵手详情";
  static constexpr const char* kLiked = "已喜欢";
  static constexpr const char* kLike = "喜欢";
  // The photos never grow past the screen less the status bar, the navigation bar and 60
  // points, so the users strip stays in sight.
  static constexpr double kPhotoScreenReserve = 20 + 44 + 60;
  static constexpr double kSideOutset = 12;
  static constexpr double kGap = 10;
  static constexpr double kBarHeight = 36;

  using AttachmentSet = TwoSidedAttachmentSet;

  BreakPageDetailController();
  ~BreakPageDetailController() override;

  // ---- creation (BreakPageDetailController.cpp) ----
  void init();
  void initWithData(std::shared_ptr<DMBreakSpace> space);
  void initWithMessageID(const std::string& messageID, const std::string& owner, const std::string& ownerPic,
                         const std::string& otherPic);
  void initWithJS(const base::Value& argument) override;
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- loading ----
  void requestDetailWithMessage_id(const std::string& messageID);
  void requestCommentsWithMessage_id(const std::string& messageID, const std::string& owner);
  void requestMoreCommentsWithMessage_id(const std::string& messageID, const std::string& owner,
                                         const std::string& lastTime);
  // Reads the post's stored row and applies it when it differs from the one applied last;
  // true when it was applied.
  bool getBreakSpaceInfoFromDB();
  void updateDetailData();
  void updateDetails();
  void constructAttachmentSets();
  // A nil array keeps the set as it is.
  static void constructAttachmentSet(AttachmentSet& set, const base::Value& contentArray);
  static void clearAttachmentSet(AttachmentSet& set);

  // ---- layout ----
  double computePKViewHeight() const;
  gfx::Size computeTextViewSize() const;
  void setupAdditionalViewsIfNeeded();
  void displayBreakMessage();
  void updateHeader(bool animated);
  void updateLeft();
  void updateRight();
  void updateVoiceView();
  // The first picture's thumbnail address of a set, made absolute ("" when it has none).
  static std::string thumbURLForAttachmentSet(const AttachmentSet& set);

  // ---- comments ----
  void refreshComment();
  void updateData(const base::Value& rows);

  // ---- table, footer, scrolling ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- actions (BreakPageDetailControllerActions.cpp) ----
  void likeTheNews();
  void actionComment();
  void shareTheNews();
  std::string getImageFilePath();
  void actionTappedLeft(bool left) override;
  // The counters: each change goes to the bar, the post's field and its live counters.
  void changeCommentCount(int step);
  void addShare();
  void likeAnswered(int result);
  // The bar's like title and counts from the post.
  void updateFunctionView();
  // WeiboDataSource
  std::shared_ptr<ShareObject> shareObject() override;
  bool isEnabledShareType(int shareType) override;
  void shareToPersonalSpace() override;
  void shareToCampusSpace() override;

  // ---- what the parts share ----
  // The post's id: the post's, else the preview's.
  std::string breakID() const;
  // Whether a result's request address names this post as a whole path segment.
  bool answersThisPost(const base::Value& arg) const;

  const std::shared_ptr<DMBreakSpace>& breakSpace() const { return breakSpace_; }
  const std::shared_ptr<UserInfo>& ownerInfo() const { return ownerInfo_; }
  const std::shared_ptr<UserInfo>& challengerInfo() const { return challengerInfo_; }
  const std::shared_ptr<BreakPreviewInfo>& previewInfo() const { return previewInfo_; }
  const std::vector<std::shared_ptr<DMSpaceComments>>& commentsArray() const { return commentsArray_; }
  const AttachmentSet& ownerAttachmentSet() const { return ownerAttachmentSet_; }
  const AttachmentSet& challengerAttachmentSet() const { return challengerAttachmentSet_; }
  bool hasVoice() const { return hasVoice_; }
  bool detailRequested() const { return detailRequested_; }
  bool commentsRequested() const { return commentsRequested_; }
  const std::string& cropImagePath() const { return cropImagePath_; }
  // How often the header was laid out with animation (a post applied after the page was built).
  int animatedLayouts() const { return animatedLayouts_; }
  BreakPhotosView* photosView() const { return photosView_.get(); }
  BreakUserView* usersView() const { return usersView_.get(); }
  PKCompareView* voiceView() const { return voiceView_.get(); }
  ui::ImageView* loveImage() const { return loveImage_.get(); }
  ui::View* lineImage() const { return lineImage_.get(); }
  ui::TextView* leftMessage() const { return leftMessage_.get(); }
  ui::TextView* rightMessage() const { return rightMessage_.get(); }
  SocialFunctionView* functionView() const { return functionView_.get(); }
  ui::View* headerView() const { return headerView_.get(); }

 private:
  void chooseUsers();
  void showSide(bool left, const AttachmentSet& set);
  std::shared_ptr<VoiceControl> voiceControl() const;
  void setNoMoreComments(bool on);
  void commentsAnswered(int result, const base::Value& arg);
  bool promptGuestLogin();

  std::shared_ptr<BreakPhotosView> photosView_;
  std::shared_ptr<BreakUserView> usersView_;
  std::shared_ptr<PKCompareView> voiceView_;
  std::shared_ptr<ui::ImageView> loveImage_;
  std::shared_ptr<ui::View> lineImage_;
  std::shared_ptr<ui::TextView> leftMessage_;
  std::shared_ptr<ui::TextView> rightMessage_;
  std::shared_ptr<SocialFunctionView> functionView_;
  std::shared_ptr<ui::View> headerView_;
  std::shared_ptr<ui::View> containerView_;
  std::vector<std::shared_ptr<DMSpaceComments>> commentsArray_;
  AttachmentSet ownerAttachmentSet_;
  AttachmentSet challengerAttachmentSet_;
  bool hasVoice_ = false;
  bool detailRequested_ = false;
  bool commentsRequested_ = false;
  // The first comment page goes out once per page, whichever opener or stored row asks first.
  bool firstPageAsked_ = false;
  int animatedLayouts_ = 0;
  // The stored row applied last: a stored-row notice that leaves it unchanged is another post's.
  base::Value appliedRow_;
  std::shared_ptr<DMBreakSpace> breakSpace_;
  std::shared_ptr<UserInfo> ownerInfo_;
  std::shared_ptr<UserInfo> challengerInfo_;
  std::shared_ptr<BreakPreviewInfo> previewInfo_;
  std::string cropImagePath_;
};
