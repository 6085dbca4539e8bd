#include "UI/RiceDumpling/Views/ScissorsRiceView.h"

#include "App/RootViewController.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

BASE_REGISTER_CLASS(ScissorsRiceView, RiceActivityView)

namespace {

// The item's icon on the picture, its frame reaching 4 points past it, and the count badge
// overlapping its top right corner.
const gfx::Rect kScissorsIcon(227, 40, 35, 35);
constexpr double kScissorsFrameOverhang = 4;
constexpr double kScissorsBadgeSide = 20;

}  // namespace

ScissorsRiceView::Info ScissorsRiceView::readInfo(const base::Value& reply) {
  const base::Value info = reply["scissorsInfo"];
  Info out;
  out.bgImg = info["bgImg"].stringValue();
  out.img = info["img"].stringValue();
  out.sum = info["sum"].intValue();
  out.hasDesc = info["desc"].isPresent() && !info["desc"].isNull();
  out.desc = info["desc"].stringValue();
  return out;
}

std::string ScissorsRiceView::htmlText(const Info& info, const base::Value& item) {
  std::string text = info.desc;
  if (!info.hasDesc) {
    auto good = item.objectAs<CreditsItem>();
    text = good ? base::format(kDefaultText, good->selfPrice) : "";
  }
  return "      " + text;
}

std::string ScissorsRiceView::openURL(const base::Value& item) {
  if (auto good = item.objectAs<CreditsItem>()) {
    return ApiURL::user("/commodity/%@/open?credit=%@&message_id=%@",
                        {good->Id, std::to_string(good->selfPrice), "0"});
  }
  if (auto gift = item.objectAs<DMGift>()) {
    return ApiURL::user("/commodity/%@/open?credit=%@&message_id=%@", {gift->giftId, "0", gift->msgId});
  }
  return {};
}

ScissorsRiceView::ScissorsRiceView() = default;
ScissorsRiceView::ScissorsRiceView(const gfx::Rect& frame, base::Value reply)
    : RiceActivityView(frame), reply_(std::move(reply)) {}
ScissorsRiceView::~ScissorsRiceView() = default;

std::shared_ptr<ScissorsRiceView> ScissorsRiceView::create(const gfx::Rect& frame, const base::Value& reply) {
  return base::make<ScissorsRiceView>(frame, reply);
}

void ScissorsRiceView::didInit() {
  RiceActivityView::didInit();
  info_ = readInfo(reply_);
  ButtonImageLoader::setImageWithURL(*bgImageView_, convertUrladdActivity(info_.bgImg), nullptr);

  icon_ = ui::ImageView::create(kScissorsIcon);
  ButtonImageLoader::setImageWithURL(*icon_, convertUrladdActivity(info_.img), nullptr);
  bgImageView_->addSubview(icon_);
  iconFrame_ = ui::ImageView::create(gfx::Image::named("rice_corpBg"));
  iconFrame_->setFrame(gfx::Rect(-kScissorsFrameOverhang, -kScissorsFrameOverhang,
                                 kScissorsIcon.width() + 2 * kScissorsFrameOverhang,
                                 kScissorsIcon.height() + 2 * kScissorsFrameOverhang));
  icon_->addSubview(iconFrame_);

  badge_ = ui::ImageView::create(gfx::Image::named("rice_type"));
  badge_->setFrame(gfx::Rect(kScissorsIcon.maxX() - 9, kScissorsIcon.minY() - 16, kScissorsBadgeSide, kScissorsBadgeSide));
  bgImageView_->addSubview(badge_);
  badgeLabel_ = ui::Label::create(gfx::Rect(0, 1, kScissorsBadgeSide, 16));
  badgeLabel_->setText(base::format("%d", info_.sum));
  badgeLabel_->setTextColor(gfx::Color::white());
  badgeLabel_->setFont(gfx::Font::systemFont(10));
  badgeLabel_->setTextAlignment(gfx::TextAlignment::Center);
  badgeLabel_->setBackgroundColor(gfx::Color::clear());
  badge_->addSubview(badgeLabel_);

  const base::Value item = CampusSingleton::sharedInstance()->modeSynData();
  const bool opens = info_.sum > 0;
  icon_->setAlpha(opens ? 1 : 0.5);
  const std::string action = !opens ? "" : item.objectAs<CreditsItem>() ? "购买" : "打开";
  buildTextPanel(0, htmlText(info_, item), action, opens ? "取消" : "确定");
  onLeft(&ScissorsRiceView::buyRiceDumpling);
  onRight(&ScissorsRiceView::cancel);
}

void ScissorsRiceView::buyRiceDumpling() {
  TLOG_DEBUG("<TRACE>(%d): buy rice dumpling !", __LINE__);
  auto session = CampusSingleton::sharedInstance();
  const std::string url = openURL(session->modeSynData());
  if (url.empty()) {
    ResourceHandler::showToast(kNoItemToast);
  } else {
    auto action = base::make<CreditsAction>();
    action->initWithUrl(url, "POST");
    Global::sendMessage(kTaskMsgOpenFestivalItem, base::Value(std::static_pointer_cast<base::Object>(action)));
  }
  session->setModeSynData(base::Value());
  dismissView();
}

namespace {

std::shared_ptr<BaseAlertView> scissorsPresent(const base::Value& reply) {
  const gfx::Rect screen = gfx::Screen::bounds();
  auto popup = ScissorsRiceView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20), reply);
  popup->show();
  return popup;
}

}  // namespace

void ScissorsRiceView::installPresenter() { RootViewController::setPopupPresenter("ScissorsRiceView", scissorsPresent); }

namespace {
BASE_REGISTER_AT_START((ScissorsRiceView::installPresenter(), true));
}  // namespace
