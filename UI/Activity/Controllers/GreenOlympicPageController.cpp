/*
 * Shows one campaign topic's posts on the inherited paged waterfall. initWithType turns the topic
 * into a homepage number, and the request URLs, the reply tag and the cache folder are all derived
 * from that number. Page replies pass through handleMessage to the base and the resulting items
 * are then marked as campaign items. A post the user publishes comes back as its own message, is
 * parsed into a tile and is inserted without a new fetch.
 */
#include "UI/Activity/Controllers/GreenOlympicPageController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Activity/Controllers/ActivityWallPost.h"
#include "UI/Activity/Controllers/CampaignPostMenu.h"
#include "UI/Activity/Models/CampaignTopic.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Model/News.h"

BASE_REGISTER_CLASS(GreenOlympicPageController, NovelNewsPageController)

namespace {

constexpr int kGreenPartFile = 7;
constexpr int kGreenObjectPicture = 3;
constexpr int kGreenObjectMusic = 4;
constexpr int kGreenObjectVideo = 5;
constexpr int kGreenObjectVoice = 6;

}  // namespace

GreenOlympicPageController::GreenOlympicPageController() = default;
GreenOlympicPageController::~GreenOlympicPageController() = default;

void GreenOlympicPageController::initWithType(int topic) {
  tagType_ = topic;
  type = kPageFamily;
  // A topic that CampaignTopic::at does not know leaves page 0, for which folderPath() gives no
  // folder.
  mainPageType_ = 0;
  if (const CampaignTopic* t = CampaignTopic::at(topic)) {
    setTitle(t->title);
    mainPageType_ = t->page;
  }
  // shared_from_this() needs a shared_ptr that already owns the controller, so this cannot run
  // from the constructor.
  postMenu_ = std::make_shared<CampaignPostMenu>(
      std::static_pointer_cast<BaseViewController>(shared_from_this()),
      CampaignPostMenu::Options{topic, /*fixedTag=*/true, /*tracksEvents=*/false});
  // Comes last because the request URL is built from mainPageType_.
  requestLatestData();
}

void GreenOlympicPageController::initWithJS(const base::Value& argument) { initWithType(argument["type"].intValue()); }

std::shared_ptr<ShowMainPageController> GreenOlympicPageController::willShowCtr() const {
  return postMenu_ ? postMenu_->willShowCtr() : nullptr;
}

int GreenOlympicPageController::convertTypeToMessageType(int page) { return CampaignTopic::messageTypeOfPage(page); }

// ---- hooks -----------------------------------------------------------------------------------

std::string GreenOlympicPageController::pagePath() const {
  // Both request URLs and checkTag() use this fragment, so requests and reply matching change
  // together. Page 21 gives "campus/myspace/homepage/21".
  return base::format("campus/myspace/homepage/%d", mainPageType_);
}

void GreenOlympicPageController::doRequestLatestData() {
  sendMessage(kTaskMsgCampaignLatestPage,
              base::Value(ApiURL::user("/" + pagePath() + base::format("?after=1&v=2&limit=%d", kPageLimit))));
}

void GreenOlympicPageController::doRequestMoreData() {
  // "%@" is left for ApiURL::user to fill with beforeTime(). It stays outside base::format, which
  // also understands "%@" and would look for an argument of its own.
  sendMessage(kTaskMsgCampaignMorePage,
              base::Value(ApiURL::user("/" + pagePath() + "?before=%@" + base::format("&v=2&limit=%d", kPageLimit),
                                               {beforeTime()})));
}

std::string GreenOlympicPageController::checkTag() const { return pagePath(); }

std::string GreenOlympicPageController::folderPath() const {
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  // The user id becomes a path component, so an id that is not plain gives an empty path. User 42
  // on page 21 gives "/Caches/green_olympic/42/0/21".
  if (!PersistentDirectory::isPlainId(user) || mainPageType_ == 0) return "";
  return base::format("/Caches/%@/%@/%d/%d", std::string(kFolder), user, kPageFamily, mainPageType_);
}

void GreenOlympicPageController::createUpdateButton() {
  auto bar = tabrinNavigationBar();
  // Without a bar no button is made and showBtn_ stays null.
  if (!bar) return;
  showBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(230, 10, 70, 32));
  showBtn_->setBackgroundColor(gfx::Color::clear());
  showBtn_->setExclusiveTouch(true);
  showBtn_->setImage(gfx::Image::named(kShowPicture), ui::kControlStateNormal);
  showBtn_->setImage(gfx::Image::named(kShowPressedPicture), ui::kControlStateHighlighted);
  // The controller owns the button, so a strong reference in the handler would keep both alive for
  // good.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  showBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = std::static_pointer_cast<GreenOlympicPageController>(weakSelf.lock())) me->clickShowBtn();
      },
      ui::kControlEventTouchUpInside);
  bar->addSubview(showBtn_);
}

void GreenOlympicPageController::viewDidLoad() {
  NovelNewsPageController::viewDidLoad();
  // Marks whatever items the base has listed by the time its own loading returns.
  markCampaignItems();
}

void GreenOlympicPageController::markCampaignItems() {
  // Goes over the whole list each time; setting the mark again changes nothing, so callers need
  // not know which items are new.
  for (const auto& item : newsArray()) item->isQingAoZone = true;
}

void GreenOlympicPageController::pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) {
  NovelNewsPageController::pullPsCollectionViewDidTriggerLoadMore(quiltView);
  markCampaignItems();
}

bool GreenOlympicPageController::handleMessage(int messageType, int result, base::Value arg) {
  switch (messageType) {
    case kTaskMsgCampaignLatestPage:
    case kTaskMsgCampaignMorePage: {
      // Only "homePage" is a page of the campaign: a reply without it moves the counters and
      // shows nothing.
      base::Value reply = arg;
      if (arg.isDictionary() && !arg["homePage"].isDictionary()) {
        // The key is removed from a copy, so arg itself keeps its "myspace" entry.
        reply = arg.copy();
        reply.removeKey("myspace");
      }
      handleReceivedData(reply, messageType, result);
      // Must follow handleReceivedData, since items it adds do not carry the mark yet.
      markCampaignItems();
      return false;
    }
    case kTaskMsgMySpaceWord:
      if (postMenu_) postMenu_->handleWordAnswer(result, arg);
      return true;
    case kTaskMsgHomePageShowPosted:
    case kTaskMsgDuelPosted:
      // Result 0 adds the tile and -1 shows the network failure toast; other results are passed
      // over silently.
      if (result == 0) {
        auto news = parsePersonSpaceData(arg["spacemessage"]);
        auto account = DMAccount::currentAccount();
        // An account flag of 1 is used up by one post: it drops to 0 here, and this post's
        // newerFlag becomes "1" over any value the parser read.
        if (account && account->flag == 1) {
          account->flag = 0;
          news->newerFlag = "1";
        }
        // Only a post of this wall's topic is inserted. Page 21 expects type 6202, so a post of
        // type 6203 is not shown here.
        if (News::intOf(news->message_type) == convertTypeToMessageType(mainPageType_)) insertNews(news);
      } else if (result == -1) {
        TabrinToast::show(kNetworkFailure);
      }
      return false;
    default:
      return false;
  }
}

std::shared_ptr<News> GreenOlympicPageController::parsePersonSpaceData(const base::Value& post) {
  auto news = ActivityWallPost::parsePersonSpaceData(post);
  news->isQingAoZone = true;
  const base::Value state = post["messageInfo"]["1"];
  // Written only when the reply carries a state; otherwise the value from ActivityWallPost's
  // parser stays. The newer flag below follows the same rule.
  if (state.isPresent()) news->pk_status = state.intValue();
  const base::Value body = post["content"];
  if (body["flag"].isPresent()) news->newerFlag = body["flag"].stringValue();
  // The tile's picture is the first picture or video; the attachment mark is the last sound
  // or video.
  std::string picture;
  bool pictureFound = false;
  // A body whose content is not an array skips the loop, leaving picture and attachment type as
  // the first parser set them.
  if (auto parts = body["content"].arrayRef()) {
    for (const auto& part : parts->items()) {
      if (part["type"].intValue() != kGreenPartFile) continue;
      const base::Value object = ActivityWallPost::objectOf(part["object_data"]);
      const int objectType = object["type"].intValue();
      // For a video, a picture and a voice part in that order, the picture comes from the video,
      // while attachmentType is first "5" and ends as "6".
      if (!pictureFound && (objectType == kGreenObjectPicture || objectType == kGreenObjectVideo)) {
        picture = object["sub_uri"].stringValue();
        pictureFound = true;
      }
      if (objectType == kGreenObjectMusic || objectType == kGreenObjectVideo || objectType == kGreenObjectVoice)
        news->attachmentType = std::to_string(objectType);
    }
  }
  // sub_uri is relative to the download host, so the host is put in front, and only when a part
  // supplied a picture.
  if (pictureFound) news->imageURL = base::Settings::getString("download_host") + picture;
  return news;
}

// ---- posting ---------------------------------------------------------------------------------

void GreenOlympicPageController::clickShowBtn() {
  uploadPlace_ = 0;
  if (postMenu_) postMenu_->open();
}

void GreenOlympicPageController::handleShowMainPageWithIndex(int choice) {
  uploadPlace_ = 0;
  // The menu exists only after initWithType; before that a choice just resets the upload place.
  if (postMenu_) postMenu_->handleShowMainPageWithIndex(choice);
}
