#include "UI/Game/Controllers/GameDetailController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/DMGame.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Game/Controllers/GameTestShareController.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(GameDetailController, TabrinContainerController)

GameDetailController::GameDetailController() = default;
GameDetailController::~GameDetailController() = default;

void GameDetailController::initWithGame(std::shared_ptr<DMGame> game) { game_ = std::move(game); }

void GameDetailController::initWithJS(const base::Value& argument) {
  initWithGame(argument["game"].objectAs<DMGame>());
}

void GameDetailController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void GameDetailController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  contentView_ = TabrinWebView::create(contentView()->bounds());
  contentView()->addSubview(contentView_);
  contentView_->setDelegate(std::static_pointer_cast<GameDetailController>(shared_from_this()));
  const std::string url = game_ ? game_->url : std::string();
  // The page's address as the server gave it; without a usable one the page stays blank and
  // the screen still answers the bridge.
  if (net::Url::parse(url)) {
    contentView_->loadRequest(url);
  } else {
    TLOG_WARN("fun test without a usable page address");
    contentView_->loadHTMLString("", "");
  }
}

std::shared_ptr<ui::WebView> GameDetailController::currentWebView() const { return contentView_; }

void GameDetailController::handleJSClickEvent(const std::shared_ptr<ui::WebView>&, const std::string& command,
                                              const std::shared_ptr<BaseViewController>&) {
  // A page that sends the same answer again while its conclusion is on the way neither asks
  // twice nor moves the home on twice.
  if (!pendingConclusion_.empty() && conclusionURL(command) == pendingConclusion_) return;
  answer_ = command;
  getGameTestResult();
  Global::sendMessageToControllers(kTaskMsgFunTestAnswered, 0, base::Value());
}

std::string GameDetailController::conclusionURL(const std::string& answer) const {
  // The answer is the page's text: one query value, escaped as such.
  return ApiURL::user("/test/%@/conclusion?answer=%@", {game_ ? game_->gameId : std::string(), answer});
}

void GameDetailController::getGameTestResult() {
  pendingConclusion_ = conclusionURL(answer_);
  sendMessage(kTaskMsgFunTestConclusion, base::Value(pendingConclusion_));
}

bool GameDetailController::handleMessage(int type, int result, base::Value arg) {
  if (type != kTaskMsgFunTestConclusion) return TabrinContainerController::handleMessage(type, result, std::move(arg));
  // Only the conclusion this page asked for: an older page on the stack sees the reply too.
  const base::Value url = arg["VxUploadModule_requestUrl"];
  if (pendingConclusion_.empty() || (url.isPresent() && url.stringValue() != pendingConclusion_)) return false;
  pendingConclusion_.clear();
  if (result != 0) return false;
  auto conclusion = base::make<DMPersonalSpace>();
  conclusion->convertFromServerDictionary(arg["spacemessage"]);
  auto share = base::make<GameTestShareController>();
  share->initWithGameTest(game_);
  share->setAnswer(answer_);
  share->setTestResult(conclusion);
  pushViewController(share, true);
  return false;
}
