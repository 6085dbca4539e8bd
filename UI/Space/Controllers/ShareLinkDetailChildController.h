// ShareLinkDetailChildController: the post browser's page for a post that shares a web link
// (its "extendInfo" holds "shareLink"). The linked page fills the area; the like, comment and
// share bar sits over its bottom edge, slides away while the reader scrolls down and comes back
// when the reader scrolls up. The page asks for the post afresh, follows its counters, opens the
// comment list and the share pad, and leaves when the post turns out to be gone.
//
// Only http and https links are loaded: any other link shows the post without the page and a
// "无法打开" note. This web view is never handed the app's script bridge: the page is its
// delegate and lets only web navigations through.
//
// A result is this post's when one path segment of its request address ("VxUploadModule_url")
// is the post's id.
#pragma once

#include <memory>
#include <string>

#include "UI/DigPost/Controllers/DetailBaseChildController.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"

class DMPersonalSpace;
class ShareObject;
class SocialFunctionView;
class TabrinWebView;
namespace ui {
class Label;
}

class ShareLinkDetailChildController : public DetailBaseChildController, public WeiboDataSource {
  BASE_DECLARE_CLASS(ShareLinkDetailChildController)

 public:
  static constexpr double kBarHeight = 40;
  static constexpr double kHideDistance = 60;
  static constexpr double kSlideDuration = 0.2;
  // A scroll of more than this many points either way moves the bar.
  static constexpr double kScrollThreshold = 5;
  static constexpr double kPopDelay = 1.0;
  static constexpr const char* kLiked = "已喜欢";
  static constexpr const char* kLike = "喜欢";
  static constexpr const char* kShared = "已分享";
  static constexpr const char* kShare = "分享";
  static constexpr const char* kGoneText = "该帖子不存在或者已被删除~~";
  static constexpr const char* kCannotOpenText = "无法打开";

  ShareLinkDetailChildController();
  // initWithSpaceMessage: keeps the post and its link and asks for the post afresh.
  explicit ShareLinkDetailChildController(std::shared_ptr<DMPersonalSpace> msg);
  ~ShareLinkDetailChildController() override;
  void didInit() override;
  // {"messageData": the post, "usedForType": integer, "isInSpecialArea": bool}
  void initWithJS(const base::Value& argument) override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void updateData();
  void actionCommendate();
  void actionComment();
  void actionShare();
  void parseSingleSpaceMessage(const base::Value& message);
  void reportNotExistMessage();
  void popBack();

  // What the share pad asks of its data source; the shared link is the share link.
  std::shared_ptr<ShareObject> shareObject() override;
  void shareToCampusSpace() override;
  void shareToPersonalSpace() override;
  bool canShareToCampusSpace() override { return true; }
  bool canShareToPersonalSpace() override { return true; }
  std::optional<std::string> shareHtmlURL() override { return shareLink_; }

  // The scroll of the linked page moves the bar.
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrolledTo(double y);

  // Only web navigations, never the bridge; the page is not marked as running in the app.
  bool shouldStartLoadWithRequest(ui::WebView& webView, const ui::WebRequest& request,
                                  ui::WebNavigationType navigationType) override;
  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;

  const std::shared_ptr<DMPersonalSpace>& msg() const { return msg_; }
  const std::string& shareLink() const { return shareLink_; }
  // Null when the link is not a web link.
  const std::shared_ptr<TabrinWebView>& sharedPageView() const { return sharedPageView_; }
  const std::shared_ptr<SocialFunctionView>& functionView() const { return functionView_; }
  // The "无法打开" note; null for a web link.
  const std::shared_ptr<ui::Label>& noteLabel() const { return noteLabel_; }
  double startY() const { return startY_; }
  bool hasHidden() const { return hasHidden_; }
  int usedForType() const { return usedForType_; }
  bool isInSpecialArea() const { return isInSpecialArea_; }

 private:
  void initWithSpaceMessage(std::shared_ptr<DMPersonalSpace> msg);
  bool isOwnResult(const base::Value& arg) const;
  // Whether the link is one the page loads (http or https).
  bool linkIsWebPage() const;
  void slideBar(bool hide);
  void addToCommentCount(int delta);

  std::shared_ptr<DMPersonalSpace> msg_;
  std::string shareLink_;
  std::shared_ptr<TabrinWebView> sharedPageView_;
  std::shared_ptr<SocialFunctionView> functionView_;
  std::shared_ptr<ui::Label> noteLabel_;
  double startY_ = 0;
  bool hasHidden_ = false;
  bool started_ = false;
  int usedForType_ = 0;
  bool isInSpecialArea_ = false;
};
