#include "UI/SingerCompetition/Controllers/SignUpSingerWorksController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/Extensions/SingerCompetitionExtension.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/ResourceProgress.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/LimitedTextView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinButton.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/SingerCompetition/Controllers/SignUpSingerInformationController.h"
#include "UI/SingerCompetition/Models/DMSingerEnrollInfo.h"
#include "UI/Weibo/Controllers/WeiboShareController.h"
#include "UI/SingerCompetition/Views/SignUpFormTap.h"

BASE_REGISTER_CLASS(SignUpSingerWorksController, TabrinContainerController)

namespace {

using base::Value;

constexpr double kWorksMargin = 10;
constexpr double kWorksKeyboardAnimation = 0.25;
constexpr const char* kWorksRecordTitle = "点击上传参赛歌曲";

}  // namespace

SignUpSingerWorksController::SignUpSingerWorksController() = default;
SignUpSingerWorksController::~SignUpSingerWorksController() = default;

void SignUpSingerWorksController::initWithData(std::shared_ptr<DMSingerEnrollInfo> enrollInfo,
                                               const std::string& activityTempate) {
  enrollIfo_ = enrollInfo ? std::move(enrollInfo) : base::make<DMSingerEnrollInfo>();
  activityTempate_ = activityTempate;
  activityCapbility_ = SingerCompetitionExtension::activityCapbilityForTemplate(
      activityTempate.empty() ? Value() : Value(activityTempate));
  auto self = std::static_pointer_cast<SignUpSingerWorksController>(shared_from_this());
  singerRecordUploadController_ = base::make<SingerRecordUploadController>();
  singerRecordUploadController_->initwithData(enrollIfo_);
  singerRecordUploadController_->setDelegate(std::weak_ptr<SingerRecordUploadControllerDelegage>(self));
  addChildViewController(singerRecordUploadController_);
  singerRecordUploadController_->setSpaceMessageType(
      enrollIfo_->activityType == SingerCompetitionExtension::kSingerActivityType ? 201 : 211);
  shareC_ = WeiboShareController::initWithShareText("");
  addChildViewController(shareC_);
}

void SignUpSingerWorksController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  if (!enrollIfo_) initWithData(nullptr, "");
  auto item = tabrinNavigationItem();
  item->setTitle("我要报名");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SignUpSingerWorksController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  std::weak_ptr<SignUpSingerWorksController> weak = std::static_pointer_cast<SignUpSingerWorksController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  const double width = area.width();
  contentScroollView_ = ui::ScrollView::create(area);
  contentScroollView_->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(contentScroollView_);
  formTap_ = SignUpFormTap::install(
      *contentScroollView_,
      [weak] {
        if (auto self = weak.lock()) self->view()->endEditing(true);
      },
      std::weak_ptr<base::Object>(weak));

  // The declaration box.
  double y = kWorksMargin;
  auto frame = ui::ImageView::create(SignUpSingerInformationController::fieldBackground());
  frame->setFrame(gfx::Rect(kWorksMargin, y, width - 2 * kWorksMargin, 120));
  frame->setUserInteractionEnabled(true);
  contentScroollView_->addSubview(frame);
  announceTextView_ = LimitedTextView::create(gfx::Rect(2, 3, frame->frame().width() - 4, 113));
  announceTextView_->setBackgroundColor(gfx::Color::clear());
  announceTextView_->textView()->setPlaceholder("发表一下参赛宣言吧,最多90个字哦~");
  announceTextView_->textView()->setFont(gfx::Font::systemFont(14));
  announceTextView_->textView()->setBackgroundColor(gfx::Color::clear());
  announceTextView_->setMaxLength(kDeclarationLimit);
  frame->addSubview(announceTextView_);
  y = frame->frame().maxY() + kWorksMargin;

  // The song button, when the template takes a song.
  if (activityCapbility_ & SingerCompetitionExtension::kSignUpSong) {
    recordBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(kWorksMargin, y, width - 2 * kWorksMargin, 30));
    recordBtn_->setBackgroundImage(SignUpSingerInformationController::fieldBackground(), ui::kControlStateNormal);
    recordBtn_->setTitle(kWorksRecordTitle, ui::kControlStateNormal);
    recordBtn_->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
    recordBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
    recordBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    recordBtn_->setTitleEdgeInsets(gfx::EdgeInsets(0, 35, 0, 0));
    auto music = ui::ImageView::create(gfx::Image::named("send_space_music"));
    music->setFrame(gfx::Rect(10, 7, 16, 16));
    recordBtn_->addSubview(music);
    auto plus = ui::ImageView::create(gfx::Image::named("singer_add_icon"));
    plus->setFrame(gfx::Rect(recordBtn_->frame().width() - 26, 7, 16, 16));
    recordBtn_->addSubview(plus);
    recordBtn_->addTarget(weak, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->tapRecordBtn();
    }, ui::kControlEventTouchUpInside);
    contentScroollView_->addSubview(recordBtn_);
    y = recordBtn_->frame().maxY() + kWorksMargin;
  }

  // The share chooser.
  auto shareView = shareC_->view();
  shareView->setFrame(gfx::Rect(0, y, width, WeiboShareController::kViewHeight));
  contentScroollView_->addSubview(shareView);
  y += WeiboShareController::kViewHeight + kWorksMargin;

  backUpBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(16, y, 120, 40), "上一步",
                                                          ControlAdditions::kBtnOrangeBgImageName);
  backUpBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->backUp();
  }, ui::kControlEventTouchUpInside);
  contentScroollView_->addSubview(backUpBtn_);
  signUpBtn_ = TabrinButton::tabrinStdButtonWithFrame(gfx::Rect(backUpBtn_->frame().maxX() + 15, y, 120, 40), "发布",
                                                      ControlAdditions::kBtnCyanBgImageName);
  signUpBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->signUp();
  }, ui::kControlEventTouchUpInside);
  contentScroollView_->addSubview(signUpBtn_);
  contentScroollView_->setContentSize(gfx::Size(width, signUpBtn_->frame().maxY() + 20));

  progress_ = ui::ProgressHUD::create(contentView());
  progress_->setLabelText("正在提交...");
  contentView()->addSubview(progress_);
  view()->setIgnoreGlobalPanGesture(true);
}

void SignUpSingerWorksController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  const std::weak_ptr<SignUpSingerWorksController> self = std::static_pointer_cast<SignUpSingerWorksController>(shared_from_this());
  observeSignUpKeyboard(self, showToken_, hideToken_);
}

void SignUpSingerWorksController::viewWillDisappear(bool animated) {
  TabrinContainerController::viewWillDisappear(animated);
  showToken_.reset();
  hideToken_.reset();
}

void SignUpSingerWorksController::keyboardWillShow(const base::Notification& note) {
  if (!contentScroollView_) return;
  const double keyboard = ui::Keyboard::frameFromValue(note.userInfo[ui::kKeyboardFrameEndUserInfoKey]).height();
  const gfx::Rect area = contentView()->contentArea();
  const gfx::Rect frame(area.minX(), area.minY(), area.width(), contentView()->bounds().height() - keyboard);
  auto scroll = contentScroollView_;
  ui::View::animate(kWorksKeyboardAnimation, [scroll, frame] { scroll->setFrame(frame); });
}

void SignUpSingerWorksController::keyboardWillHide() {
  if (!contentScroollView_) return;
  const gfx::Rect area = contentView()->contentArea();
  auto scroll = contentScroollView_;
  ui::View::animate(kWorksKeyboardAnimation, [scroll, area] { scroll->setFrame(area); });
}

// ---- the song ----

void SignUpSingerWorksController::tapRecordBtn() {
  view()->endEditing(true);
  std::weak_ptr<ui::ActionSheetDelegate> weak = std::static_pointer_cast<SignUpSingerWorksController>(shared_from_this());
  auto sheet = ui::ActionSheet::create("", weak, "取消", "", {"上传音乐", "上传录音"});
  sheet->showInView(view().get());
}

void SignUpSingerWorksController::didDismissWithButtonIndex(ui::ActionSheet& sheet, int buttonIndex) {
  const int first = sheet.firstOtherButtonIndex();
  const int choice = buttonIndex - first;
  if (first < 0 || (choice != SingerRecordUploadController::kTypeUploadMusic &&
                    choice != SingerRecordUploadController::kTypeRecordSong))
    return;
  // The sheet's window still stands while it tells of its dismissal, and a pop-up shown now
  // would go onto it and vanish with it: the song's pop-up comes on the next turn.
  std::weak_ptr<SignUpSingerWorksController> weak = std::static_pointer_cast<SignUpSingerWorksController>(shared_from_this());
  base::MainLoop::current().post([weak, choice] {
    auto self = weak.lock();
    if (self && self->contentView()) self->singerRecordUploadController_->showRecordView(*self->contentView(), choice);
  });
}

void SignUpSingerWorksController::selectedTheEnrollInfo(const std::shared_ptr<DMSingerEnrollInfo>& enrollInfo) {
  if (recordBtn_ && enrollInfo) recordBtn_->setTitle(enrollInfo->music_name, ui::kControlStateNormal);
}

// ---- "发布" ----

void SignUpSingerWorksController::signUp() {
  view()->endEditing(true);
  if (announceTextView_->textView()->text().empty()) {
    ResourceHandler::showToast("请填写参赛宣言！");
    return;
  }
  if ((activityCapbility_ & SingerCompetitionExtension::kSignUpSong) && !enrollIfo_->musicSpace) {
    ResourceHandler::showToast("请上传音乐！");
    return;
  }
  uploading_ = true;
  uploadingTaskID_.clear();
  progress_->setLabelText("正在提交...");
  progress_->show(true);
  signUpBtn_->setEnabled(false);
  if (shareKnown_) {
    doSignUp();
    return;
  }
  sendMessage(kTaskMsgContestTexts,
              Value(ApiURL::user("/telecom/message/%@?flag=%@",
                                 {base::format("%d", enrollIfo_->activityType), base::format("%d", kShareFlag)})));
}

void SignUpSingerWorksController::doSignUp() {
  enrollIfo_->declaration = announceTextView_->textView()->text();
  enrollIfo_->outboxTaskId.clear();
  // On the main thread the enrol handler runs before the send returns and names its task.
  sendMessage(kTaskMsgContestEnrol, Value(enrollIfo_));
  uploadingTaskID_ = enrollIfo_->outboxTaskId;
}

void SignUpSingerWorksController::endSubmitting() {
  progress_->hide(true);
  signUpBtn_->setEnabled(true);
  uploading_ = false;
}

void SignUpSingerWorksController::goDetail() {
  Global::sendMessageToControllers(
      kTaskMsgOpenContestHub, 0,
      Value::dictionary({{"activity_type", Value(base::format("%d", enrollIfo_->activityType))},
                         {"template", Value(activityTempate_)}}));
}

bool SignUpSingerWorksController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case ResourceProgress::kUploadProgressType:
      // Only the progress of this enrolment's own task.
      if (uploading_ && !uploadingTaskID_.empty() && arg["_job_task_id"].stringValue() == uploadingTaskID_)
        progress_->setLabelText(base::format(kProgressFormat, result));
      return false;
    case kTaskMsgContestTexts:
      if (!uploading_ || !SingerCompetitionExtension::checkTelecomMessageArg(arg, enrollIfo_->activityType, kShareFlag))
        break;
      if (result == 0) {
        shareMessage_ = SingerCompetitionExtension::telecomMessageFromArg(arg);
        shareKnown_ = true;
      }
      doSignUp();
      return true;
    case kTaskMsgContestEnrol:
      if (!uploading_) return false;
      endSubmitting();
      if (result == 0 || result == 654) {
        // The hub that opens next does not say it: the user hears that the enrolment is in.
        ResourceHandler::showToast(kEnrolledToast);
        // The share goes out only once the server took the enrolment.
        if (!shareMessage_.empty()) {
          shareC_->setShareText(shareMessage_);
          shareC_->shareDone();
        }
        goDetail();
      }
      return false;
    case kTaskMsgOutsideAuthorized:
      if (result < 0) ResourceHandler::showToast("授权失败！");
      return true;
    default:
      break;
  }
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}

// ---- leaving ----

bool SignUpSingerWorksController::handleTabrinBarActionItem(TabrinBarActionItem& item) {
  if (item.tabrinBarActionType() == TabrinBarActionItem::kActionBack && uploading_) {
    std::weak_ptr<ui::AlertViewDelegate> weak = std::static_pointer_cast<SignUpSingerWorksController>(shared_from_this());
    cancelAlert_ = ui::AlertView::create("退出", "您确定要取消报名吗？", weak, "继续等待", {"取消报名"});
    cancelAlert_->show();
    return true;
  }
  return TabrinContainerController::handleTabrinBarActionItem(item);
}

void SignUpSingerWorksController::didDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) {
  cancelAlert_.reset();
  if (buttonIndex != alert.firstOtherButtonIndex()) return;
  if (!uploadingTaskID_.empty()) OutboxRunner::sharedInstance()->cancelUploadJob(uploadingTaskID_);
  uploading_ = false;
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void SignUpSingerWorksController::backUp() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
