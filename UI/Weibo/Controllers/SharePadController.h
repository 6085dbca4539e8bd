// SharePadController: the panel that slides up from the bottom of a screen to share what the
// screen shows. The screen is its data source (WeiboDataSource) and opens it by broadcasting
// 700279 with itself as argument; the home screen answers with showSharePadInController().
//
// Targets (share types, the button tags), in the fixed display order 0, 5, 1, 6, 7, 4, 2, 3, 8:
// own space, friends and campus hall for members only; the two WeChat targets while the
// messaging app is installed (WechatConnector); Renren, QQ, Sina Weibo and copy link always; and
// each only while the data source enables it. The offered ones fill a 3 x 3 grid in that order.
//
// A tap asks the data source for its share object afresh. Outside services, WeChat and copy
// link need the item's web link: the data source's own (a screen that gives shareHtmlURL), or
// the server's answer to 700629, asked at most once while the pad lives; the share waits for
// that answer and then goes on. A failed answer leaves no link: copy link and WeChat then say
// "无法获取该帖子的链接" and the pad stays; outside posts go with the service's own link.
// An outside account that is not authorised is authorised first; when the pad shows again and
// the account is authorised then, or once the manager reports it authorised (700004) after
// that, the share is retried once (never authorising again).
// Shares to outside services and WeChat are reported for credits (ShareInfo, 700623) by the
// post task and by the session when the messaging app answers success.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "TabrinFoundation/BaseViewController.h"
#include "UI/PersonalMessage/Controllers/FriendPickerDelegate.h"
#include "UI/Weibo/Models/ShareObject.h"

namespace gfx {
class Image;
}
namespace ui {
class Button;
class ProgressHUD;
class View;
}  // namespace ui
class WeiboDataSource;
class WeiboManager;
class WeiboPostTask;

class SharePadController : public BaseViewController, public FriendPickerDelegate {
  BASE_DECLARE_CLASS(SharePadController)

 public:
  static constexpr int kOwnSpace = 0;
  static constexpr int kCampusHall = 1;
  static constexpr int kQQ = 2;
  static constexpr int kSina = 3;
  static constexpr int kRenren = 4;
  static constexpr int kFriends = 5;
  static constexpr int kWechatFriend = 6;
  static constexpr int kWechatMoments = 7;
  static constexpr int kCopyLink = 8;

  static constexpr double kPadHeight = 320;
  static constexpr double kGridInset = 20;
  static constexpr double kGridTop = 28;
  static constexpr double kGridHeight = 242;
  static constexpr double kLineTop = 270;
  static constexpr double kCancelTop = 277;
  static constexpr double kButtonSize = 50;
  static constexpr double kAnimation = 0.3;
  static constexpr double kBackdropAlpha = 0.5;
  static constexpr int kMaxFriends = 10;
  // A thumbnail whose width x height x 4 exceeds this is made 99 x 99.
  static constexpr double kThumbnailBytes = 32768;
  static constexpr double kThumbnailSide = 99;

  static constexpr const char* kNoLinkText = "无法获取该帖子的链接";
  static constexpr const char* kCopiedText = "已复制到粘贴板";
  static constexpr const char* kNoFriendText = "请选择需要分享的好友";
  static constexpr const char* kNoOwnSpaceText = "该类型的帖子不支持分享到个人空间";
  static constexpr const char* kNoCampusHallText = "该类型的帖子不支持分享到校园大厅";

  struct Target {
    int shareType;
    const char* title;
    const char* image;
    int weiboType;  // -1 for none
    int shareValue;
  };
  // In display order.
  static const std::array<Target, 9>& targets();
  static const Target* targetOf(int shareType);
  static int weiboTypeOf(int shareType);
  // The share types offered, in display order.
  static std::vector<int> offeredShareTypes(bool guest, bool wechatInstalled, WeiboDataSource* dataSource);
  // The image itself, or scaled and cropped to 99 x 99 when it is too large for a thumbnail.
  static std::shared_ptr<gfx::Image> wechatThumbnail(const std::shared_ptr<gfx::Image>& image);

  // Makes a pad and shows it inside the controller's host; the host keeps it as a child.
  static void showSharePadInController(const std::shared_ptr<ui::ViewController>& controller,
                                       const std::shared_ptr<WeiboDataSource>& dataSource);

  SharePadController();
  ~SharePadController() override;
  void didInit() override;
  void showInController(const std::shared_ptr<ui::ViewController>& controller,
                        const std::shared_ptr<WeiboDataSource>& dataSource);
  void dismiss();

  void viewWillAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;
  void friendPickerDidPickFriends(FriendPickerController& picker, const std::vector<base::Value>& friends) override;

  // A tap on the target of that share type.
  void actionShare(int shareType);
  // Pushes the comment composer for a share to the campus hall or an outside service on the
  // host's navigation (no target leads here).
  void composeShareMessageWithShareType(int shareType);

  // ---- what the pad shows and holds ----
  const std::shared_ptr<ui::View>& padView() const { return padView_; }
  const std::shared_ptr<ui::View>& backdrop() const { return backdrop_; }
  const std::vector<std::shared_ptr<ui::Button>>& targetButtons() const { return buttons_; }
  ui::Button* buttonOf(int shareType) const;
  const std::string& shareHtmlURL() const { return shareHtmlURL_; }
  bool shareHtmlURLRequested() const { return shareHtmlURLRequested_; }
  bool isAuthoring() const { return authoring_; }
  const ShareInfo& shareInfo() const { return shareInfo_; }
  // The last WeChat message's thumbnail, as sent (none when it went without one).
  const std::shared_ptr<gfx::Image>& lastThumbnail() const { return lastThumbnail_; }

 private:
  std::shared_ptr<SharePadController> self();
  void layoutPad();
  // True when the share must wait for the link's answer (the request is then out).
  bool needsLinkRequest();
  bool isOwnLinkAnswer(const base::Value& arg) const;
  void goOnWithShare(int shareType, bool authorisationAllowed);
  void shareToOutside(bool authorisationAllowed);
  void copyLink();
  void shareToWechat();
  void sendWechatMessage(const std::shared_ptr<gfx::Image>& image);
  void openFriendPicker();
  std::string thumbnailURL() const;
  void showProgress();
  void hideProgress();
  void showToast(const std::string& text);

  std::shared_ptr<ui::View> padView_;
  std::shared_ptr<ui::View> backdrop_;
  std::shared_ptr<ui::View> grid_;
  std::shared_ptr<ui::ProgressHUD> progress_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  bool laidOut_ = false;
  bool dismissing_ = false;

  int currentShareType_ = -1;
  std::shared_ptr<ShareObject> shareObject_;
  ShareInfo shareInfo_;
  std::string shareHtmlURL_;
  bool shareHtmlURLRequested_ = false;
  bool linkRequestOut_ = false;
  std::shared_ptr<WeiboManager> weiboManager_;
  std::shared_ptr<WeiboPostTask> postTask_;
  bool authoring_ = false;
  // Back from the authorisation page before the account was authorised.
  bool awaitingAuthorisation_ = false;
  std::string wechatImageURL_;
  bool loadingImage_ = false;
  std::shared_ptr<gfx::Image> lastThumbnail_;
  std::weak_ptr<WeiboDataSource> dataSource_;
  std::weak_ptr<ui::ViewController> host_;
};
