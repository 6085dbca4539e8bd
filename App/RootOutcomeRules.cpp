// The root tells the user how an action ended when the screen that started it is gone: groups,
// invitations, shares to the campus hall, posts, comments and duels, videos, reports,
// subscriptions, remark names, gifts and purchases, and the festival items. Every toast here is
// queued.
#include <initializer_list>
#include <string>
#include <utility>

#include "App/RootRules.h"
#include "App/RootViewController.h"
#include "Platform/Base/NotificationCenter.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "Platform/Graphics/Screen.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "UI/Credits/Views/SendGiftView.h"
#include "UI/Credits/Views/ReceiveGiftView.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "UI/Space/Models/UserInfo.h"

namespace {

using Ending = RootRules::Ending;
using R = RootViewController;

// A result code and its toast; the row without a code (kOther) takes every other code.
constexpr int kOther = -1000000;
struct Outcome {
  int code;
  const char* toast;
};

void toastFor(int result, std::initializer_list<Outcome> outcomes) {
  for (const Outcome& o : outcomes) {
    if (o.code == result || o.code == kOther) {
      if (o.toast) R::toast(o.toast);
      return;
    }
  }
}

// One type whose outcome is only a toast per code.
RootRules::Row toasts(int type, std::initializer_list<Outcome> outcomes) {
  std::vector<Outcome> table(outcomes);
  return RootRules::rule(type, [table](R&, int, int result, const base::Value&) {
    for (const Outcome& o : table) {
      if (o.code == result || o.code == kOther) {
        if (o.toast) R::toast(o.toast);
        break;
      }
    }
    return Ending::Tail;
  });
}

bool groupUnderReview(const base::Value& arg) { return arg.valueForKeyPath("group.verify").intValue() != 0; }

Ending groupCreated(int result, const base::Value& arg) {
  switch (result) {
    case 0: R::toast(groupUnderReview(arg) ? "社团创建成功，请等待审核!" : "创建成功"); break;
    case 102: R::toast("一个人最多创建5个小组"); break;
    case 109: R::toast("创建失败，您的等级不够"); break;
    case 1002: R::toast("抱歉，创建失败，系统检测到非法字符\"" + arg["response"].stringValue() + "\""); break;
    default: R::toast("创建失败"); break;
  }
  return Ending::Tail;
}

Ending groupChanged(int result, const base::Value& arg) {
  switch (result) {
    case 0: R::toast(groupUnderReview(arg) ? "修改已经提交审核" : "修改保存成功！"); break;
    case 480: R::toast("正在审核中，请稍后再试"); break;
    default: R::toast("修改保存失败！"); break;
  }
  return Ending::Tail;
}

Ending sharedToCampusHall(int result) {
  toastFor(result, {{0, "已经成功分享"},
                    {62, "不能分享自己发表的空间信息到校园大厅"},
                    {63, "该空间信息的分享在校园大厅内已存在"},
                    {kOther, "分享到校园大厅失败"}});
  return Ending::True;
}

Ending duelAnswered(R& root, int result, const base::Value& arg) {
  if (result == 0) {
    root.sendMessage(kTaskMsgStoreDuelPost, arg);
    root.handlePKCredit(arg);
    R::toast("发帖成功");
  } else if (result == 96) {
    R::toast("积分不够，应战失败");
  } else {
    R::toast("应战失败");
  }
  return Ending::Tail;
}

// A gift sent or an item bought: the reply's own "status" decides, whatever the result code.
Ending giftOrPurchase(R& root, const base::Value& arg) {
  base::Value status = arg["status"];
  const int code = status.isPresent() ? status.intValue() : -1;
  const char* message = "赠送礼物失败";
  switch (code) {
    case 96: message = "您当前积分不足，赶紧发帖赚积分吧！"; break;
    case 254: message = "物品已不存在"; break;
    case 255: message = "您已拥有此物品"; break;
    case 98: message = "购买失败"; break;
    case 257: message = "条件不足"; break;
    case 259: message = "送礼次数超过限制"; break;
    case 68: message = "活动不在投票期，无法送礼!"; break;
    case 666: message = "该选手已被淘汰，无法送礼!"; break;
    case 0: message = "赠送成功"; break;
    default: break;
  }
  if (code == 0) {
    if (auto credits = std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo())) {
      credits->setCurrentCredits(arg["response"].intValue());
    }
    if (auto popup = root.alertView()) popup->dismissView();
  }
  root.setAlertView(nullptr);
  // A pop-up waiting for this send may offer it again after a failure.
  base::NotificationCenter::defaultCenter().post(SendGiftView::kGiftSendEndedNotification, nullptr,
                                                 base::Value::dictionary({{"status", base::Value(code)}}));
  R::toast(message);
  return Ending::True;
}

Ending festivalItemOpened(R& root, int result, const base::Value& arg) {
  switch (result) {
    case 0: root.showOpenRiceReward(arg["reward"]); break;
    case 431: break;
    case 96: R::toast("积分不够"); break;
    default: R::toast("sorry,i am wrong!"); break;
  }
  return Ending::Tail;
}

Ending riceAndScissors(R& root, int result, const base::Value& arg) {
  base::NotificationCenter::defaultCenter().post("RemoveAlertViewAndStartHanldEvets");
  if (result == 0) {
    root.showRiceAndScissorsViewwithDic(arg);
  } else {
    CampusSingleton::sharedInstance()->setModeSynData(base::Value());
  }
  return Ending::Tail;
}

BASE_REGISTER_AT_START(RootRules::add({
    // ---- groups and organisations ----
    RootRules::rule(kTaskMsgCreateGroup, [](R&, int, int result, const base::Value& arg) {
      return groupCreated(result, arg);
    }),
    toasts(kTaskMsgPostRequest, {{0, "加入成功"},
                                 {104, "您已经是成员了！"},
                                 {107, "该小组人员已满，请联系组长"},
                                 {kOther, "申请加入失败"}}),
    toasts(kTaskMsgRequestEnterGroup, {{0, "申请已经发送成功！"},
                                    {104, "您已经是小组成员了！"},
                                    {107, "该小组人员已满，请联系组长"},
                                    {kOther, "申请加入失败"}}),
    RootRules::rule(kTaskMsgModifyGroup, [](R&, int, int result, const base::Value& arg) {
      return groupChanged(result, arg);
    }),
    toasts(kTaskMsgInviteGroupMembers, {{0, "邀请发送成功！"}, {4, "sorry,权限不够！"}, {kOther, "邀请发送失败！"}}),

    // ---- sharing to the campus hall ----
    RootRules::rule(kTaskMsgShareNewsToPersonalSpace, [](R&, int, int result, const base::Value&) {
      return sharedToCampusHall(result);
    }),
    RootRules::rule(kTaskMsgShareNewsToCampusSpace, [](R&, int, int result, const base::Value&) {
      return sharedToCampusHall(result);
    }),
    RootRules::rule(kTaskMsgShareToCampusSpace, [](R&, int, int result, const base::Value&) {
      return sharedToCampusHall(result);
    }),
    RootRules::rule(kTaskMsgShareToPersonalSpace, [](R&, int, int result, const base::Value&) {
      return sharedToCampusHall(result);
    }),

    // ---- posts, comments and duels ----
    toasts(kTaskMsgPostShownInOwnSpace, {{0, "帖子成功show到个人空间"}}),
    // A post or a comment leaves through the outbox after its screen has closed; its arrival is
    // told in a word, as a post into one's own space is. A failed one stays in the outbox.
    toasts(kTaskMsgPublishCampusPost, {{0, "发帖成功"}}),
    toasts(kTaskMsgPublishGroupPost, {{0, "发帖成功"}}),
    toasts(kSpaceMsgPublishToOtherSpace, {{0, "留言成功"}}),
    toasts(kTaskMsgPublishSpaceComment, {{0, "评论成功"}}),
    toasts(kTaskMsgPublishComment, {{0, "评论成功"}}),
    toasts(kTaskMsgPublishTestComment, {{0, "评论成功"}}),
    RootRules::rule(kTaskMsgPersonalPostAtURL, [](R& root, int, int result, const base::Value& arg) {
      return duelAnswered(root, result, arg);
    }),
    RootRules::rule(kTaskMsgHomePageShowPosted, [](R& root, int, int result, const base::Value& arg) {
      if (result == 0) root.handlePKCredit(arg);
      return Ending::Tail;
    }),
    RootRules::rule(kTaskMsgDuelPosted, [](R& root, int, int result, const base::Value& arg) {
      if (result == 0) root.handlePKCredit(arg);
      return Ending::Tail;
    }),
    RootRules::rule(kTaskMsgDuelBet, [](R& root, int, int result, const base::Value& arg) {
      if (result == 0) root.handlePKCredit(arg);
      return Ending::Tail;
    }),

    // ---- videos and programmes ----
    toasts(kTaskMsgUploadVideo, {{0, "上传视频成功"}, {kOther, "上传视频失败"}}),
    RootRules::rule(kTaskMsgVideoScheduled, [](R& root, int, int result, const base::Value& arg) {
      if (result == 0) root.sendMessage(kTaskMsgScheduleReply, arg);
      toastFor(result, {{413, "视频不存在或者已删除"}, {416, "计划的起始时间太低"}, {417, "设定的该时间段已被占用"}});
      return Ending::Tail;
    }),

    // ---- other single outcomes ----
    RootRules::rule(kTaskMsgReportPost, [](R&, int, int result, const base::Value& arg) {
      // A report counts as made only when the server accepted it; a refused one says nothing.
      if (result == 0 && !arg[UpLoadResource::kKeyNetworkError].isPresent()) R::toast("举报成功");
      return Ending::Tail;
    }),
    toasts(kTaskMsgNewsAction, {{0, "订阅成功!"}, {kOther, "订阅失败!"}}),
    toasts(kTaskMsgFriendAlias, {{0, nullptr}, {kOther, "备注名修改失败~~"}}),
    toasts(kTaskMsgNewInviteRecord, {{0, "邀请已经发送成功"}}),

    // ---- gifts and purchases, the send-gift popup ----
    RootRules::rule(kTaskMsgSendGiftForCredits, [](R& root, int, int, const base::Value& arg) {
      return giftOrPurchase(root, arg);
    }),
    RootRules::rule(kTaskMsgSendFreeGift, [](R& root, int, int, const base::Value& arg) {
      return giftOrPurchase(root, arg);
    }),
    RootRules::rule(kTaskMsgSendGiftWithCount, [](R& root, int, int, const base::Value& arg) {
      return giftOrPurchase(root, arg);
    }),
    RootRules::rule(kTaskMsgSendGiftPopup, [](R& root, int, int, const base::Value& arg) {
      // The pop-up keeps itself alive while it shows; the root only points at it.
      root.setAlertView(root.showPopup("SendGiftView", arg));
      return Ending::Tail;
    }),

    // ---- festival items paid with credits ----
    RootRules::rule(kTaskMsgRiceAndScissors, [](R& root, int, int result, const base::Value& arg) {
      return riceAndScissors(root, result, arg);
    }),
    RootRules::rule(kTaskMsgOpenFestivalItem, [](R& root, int, int result, const base::Value& arg) {
      return festivalItemOpened(root, result, arg);
    }),
    RootRules::rule(kTaskMsgOpenChest, [](R&, int, int result, const base::Value&) {
      base::NotificationCenter::defaultCenter().post(
          "OpenChestNotify", nullptr, base::Value::dictionary({{"status", base::Value(result)}}));
      return Ending::Tail;
    }),
}));

}  // namespace

// The root's send-gift pop-up of 700608: a fixed gift for a fixed friend.
void RootViewController::installGiftPopup() {
  setPopupPresenter("SendGiftView", [](const base::Value& data) -> std::shared_ptr<BaseAlertView> {
    auto gift = data[0].objectAs<CreditsItem>();
    auto afriend = data[1].objectAs<UserInfo>();
    if (!gift || !afriend) return nullptr;
    gfx::Rect frame = gfx::Screen::bounds();
    frame = gfx::Rect(frame.minX(), frame.minY(), frame.width(), frame.height() - 20);
    auto popup = SendGiftView::create(frame, true, "发送给好友", "", gift, afriend);
    popup->show();
    return popup;
  });
}

void RootViewController::installReceivedGiftPresenter() {
  XMPPConnetHandle::sharedInstance()->setGiftPresenter(
      [](const std::shared_ptr<DMGift>& gift) { ReceiveGiftView::showGift(gift); });
}

namespace {
BASE_REGISTER_AT_START((RootViewController::installGiftPopup(), true));
}  // namespace
