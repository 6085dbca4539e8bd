#include "UI/Settings/RealnameViewController.h"

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/Window.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/ColorAdditions.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/PersistentDirectory.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Settings/SearchSchoolController.h"

BASE_REGISTER_CLASS(RealnameViewController, BaseViewController)

namespace {

constexpr double kRowHeight = 38;
constexpr double kRowGap = 6;
constexpr double kToolbarHeight = 44;
constexpr int kNameTag = 1;

gfx::Color grey(int level) { return gfx::Color::fromRGB255(level, level, level); }

template <class T>
std::function<void(ui::Control&)> call(const std::weak_ptr<base::Object>& weakSelf, T action) {
  return [weakSelf, action](ui::Control& control) {
    if (auto self = std::static_pointer_cast<RealnameViewController>(weakSelf.lock())) action(*self, control);
  };
}

}  // namespace

RealnameViewController::RealnameViewController(bool flag) : mflag_(flag) {}
RealnameViewController::~RealnameViewController() = default;

std::shared_ptr<ui::Button> RealnameViewController::makeRow(double y, void (RealnameViewController::*action)(),
                                                            std::shared_ptr<ui::Label>& label, int textGrey) {
  const double width = view()->bounds().width() - 65;
  auto row = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(UPLOAD_BTN_X, y, width, kRowHeight));
  row->addTarget(weak_from_this(), call(weak_from_this(), [action](RealnameViewController& me, ui::Control&) {
                   (me.*action)();
                 }),
                 ui::kControlEventTouchUpInside);
  label = ui::Label::create(gfx::Rect(92, 2, width - 97, kRowHeight - 4));
  label->setTextAlignment(gfx::TextAlignment::Right);
  label->setFont(gfx::Font::systemFont(14));
  label->setBackgroundColor(grey(246));
  label->setTextColor(grey(textGrey));
  label->setUserInteractionEnabled(false);
  row->addSubview(label);
  scroll_->addSubview(row);
  return row;
}

std::shared_ptr<ui::Button> RealnameViewController::makeSlot(double y, const char* prompt) {
  auto slot = ui::Button::create(ui::ButtonType::Custom,
                                 gfx::Rect(UPLOAD_BTN_X, y, view()->bounds().width() - 67, UPLOAD_BTN_H));
  ControlAdditions::setBackgroundColor(*slot, ColorAdditions::hexChangeFloat("f1fcff"), 0);
  ControlAdditions::setBackgroundColor(*slot, ColorAdditions::hexChangeFloat("cfe4eb"), 1);
  slot->setImage(gfx::Image::named(prompt), ui::kControlStateNormal);
  slot->setImageEdgeInsets(gfx::EdgeInsets(UPLOAD_IMG_TOP, 0, UPLOAD_IMG_TOP, 0));
  if (slot->imageView()) slot->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
  slot->layer().setCornerRadius(4);
  slot->layer().setMasksToBounds(true);
  slot->addTarget(weak_from_this(), call(weak_from_this(), [](RealnameViewController& me, ui::Control& control) {
                    me.uploadRealnamePic(static_cast<ui::Button&>(control));
                  }),
                  ui::kControlEventTouchUpInside);
  scroll_->addSubview(slot);
  return slot;
}

std::shared_ptr<ui::Button> RealnameViewController::makeRemoveButton(const ui::Button& slot) {
  auto remove = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(slot.frame().maxX(), slot.frame().y(), 30, 30));
  remove->setImage(gfx::Image::named("main_dele_pic"), ui::kControlStateNormal);
  remove->setImage(gfx::Image::named("main_dele_pic_highlight"), ui::kControlStateHighlighted);
  remove->setHidden(true);
  remove->addTarget(weak_from_this(), call(weak_from_this(), [](RealnameViewController& me, ui::Control& control) {
                      me.removePic(static_cast<ui::Button&>(control));
                    }),
                    ui::kControlEventTouchUpInside);
  scroll_->addSubview(remove);
  return remove;
}

void RealnameViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  const gfx::Rect bounds = view()->bounds();
  const double width = bounds.width();
  scroll_ = ui::ScrollView::create(bounds);
  scroll_->setBackgroundColor(gfx::Color::fromRGB255(245, 250, 254));
  view()->addSubview(scroll_);

  auto background = ui::ImageView::create();
  background->setImage(gfx::Image::named("realname_new_bg.jpg"));
  if (background->image()) background->setFrame(gfx::Rect(gfx::Point(0, 0), background->image()->size()));
  background->setUserInteractionEnabled(true);
  scroll_->addSubview(background);

  auto back = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(16, 20, 35, 31));
  back->setBackgroundImage(gfx::Image::named("navibar_back"), ui::kControlStateNormal);
  back->setBackgroundImage(gfx::Image::named("navibar_back_touch"), ui::kControlStateHighlighted);
  back->addTarget(weak_from_this(), call(weak_from_this(), [](RealnameViewController& me, ui::Control&) { me.Cancle(); }),
                  ui::kControlEventTouchUpInside);
  scroll_->addSubview(back);

  double y = 176;
  // The fields' greys read at 4.5:1 on their pale ground.
  nameRow_ = makeRow(y, &RealnameViewController::selectNameItem, nameLabel_, 104);
  y += kRowHeight + kRowGap;
  schoolRow_ = makeRow(y, &RealnameViewController::selectSchoolItem, schoolLabel_, 104);
  y += kRowHeight + kRowGap;
  birthdayRow_ = makeRow(y, &RealnameViewController::selectBirthdayItem, birthdayLabel_, 110);
  nameLabel_->setHidden(true);
  schoolLabel_->setHidden(true);
  birthdayLabel_->setText("填写可获得生日礼物");

  muploadBtn_ = makeSlot(UPLOAD_BTN_Y, "realname_upload");
  muploadBtn2_ = makeSlot(muploadBtn_->frame().maxY() + 20, "realname_upload2");
  mremoveBtn_ = makeRemoveButton(*muploadBtn_);
  mremoveBtn2_ = makeRemoveButton(*muploadBtn2_);

  auto formButton = [&](double x, const char* title, const char* picture, void (RealnameViewController::*action)()) {
    // The standard button: white title on the stretched picture, "<picture>_touch" pressed.
    auto button = ControlAdditions::tabrinStdButtonWithFrame(
        gfx::Rect(x, muploadBtn2_->frame().maxY() + 70, BTN_W, BTN_H), title, picture);
    button->titleLabel()->setFont(gfx::Font::systemFont(14));
    button->setContentEdgeInsets(gfx::EdgeInsets(15, 10, 15, 10));
    button->setBackgroundColor(gfx::Color::clear());
    button->addTarget(weak_from_this(), call(weak_from_this(), [action](RealnameViewController& me, ui::Control&) {
                        (me.*action)();
                      }),
                      ui::kControlEventTouchUpInside);
    scroll_->addSubview(button);
    return button;
  };
  mdetermineBtn_ = formButton(40, "确定", "common_btn_orange", &RealnameViewController::Determine);
  mdetermineBtn_->setEnabled(false);
  cancelBtn_ = formButton(180, "取消", "common_btn_cyan", &RealnameViewController::Cancle);

  auto foot = ui::ImageView::create(gfx::Rect(0, mdetermineBtn_->frame().maxY() + 40, width, FOOT_HEIGHT));
  foot->setImage(gfx::Image::named("realname_foot.jpg"));
  scroll_->addSubview(foot);
  scroll_->setContentSize(gfx::Size(width, foot->frame().maxY()));
}

void RealnameViewController::selectNameItem() {
  auto input = base::make<FieldInputController>();
  input->setTitle("我的姓名");
  auto self = std::static_pointer_cast<RealnameViewController>(shared_from_this());
  input->setDelegate(std::weak_ptr<FieldInputDelegate>(std::shared_ptr<FieldInputDelegate>(self, this)));
  input->setTag(kNameTag);
  if (auto nav = navigationController()) nav->pushViewController(input, true);
}

bool RealnameViewController::fieldInputShouldEndInputting(FieldInputController&) { return true; }

void RealnameViewController::fieldInputDidEndInputting(FieldInputController& screen) {
  if (screen.tag() != kNameTag) return;
  nameLabel_->setHidden(false);
  nameLabel_->setText(screen.fieldValue());
}

void RealnameViewController::selectSchoolItem() {
  auto search = SearchSchoolController::create();
  search->setTitle("选择学校");
  if (auto nav = navigationController()) nav->pushViewController(search, true);
}

void RealnameViewController::setDateValue(double secondsSince1970) {
  if (dateValue_ && *dateValue_ == secondsSince1970) return;
  dateValue_ = secondsSince1970;
  birthdayLabel_->setText(base::DateFormatter::cached("yyyy-MM-dd")->stringFromDate(secondsSince1970));
}

void RealnameViewController::selectBirthdayItem() {
  // Every opening starts again at the current date, shown at once.
  setDateValue(base::Clock::now());
  closeDateSheet();
  auto window = ui::Application::sharedApplication().windows().back();
  const gfx::Rect area = window->bounds();
  datePicker_ = ui::DatePicker::create();
  const gfx::Size size = datePicker_->sizeThatFits(area.size);
  datePicker_->setDate(*dateValue_);
  datePicker_->setFrame(gfx::Rect(0, kToolbarHeight, area.width(), size.height));
  datePicker_->addTarget(weak_from_this(), call(weak_from_this(), [](RealnameViewController& me, ui::Control&) {
                           if (me.datePicker_) me.setDateValue(me.datePicker_->date());
                         }),
                         ui::kControlEventValueChanged);
  // The sheet: a tool bar with Cancel and Done over the picker, at the bottom of the window.
  const double height = kToolbarHeight + size.height;
  dateSheet_ = ui::View::create(gfx::Rect(0, area.height() - height, area.width(), height));
  auto toolbar = ui::View::create(gfx::Rect(0, 0, area.width(), kToolbarHeight));
  toolbar->setBackgroundColor(gfx::Color::black().withAlpha(0.8));
  auto barButton = [&](double x, const char* title, void (RealnameViewController::*action)()) {
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x, 0, 80, kToolbarHeight));
    button->setTitle(title, ui::kControlStateNormal);
    button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    button->addTarget(weak_from_this(), call(weak_from_this(), [action](RealnameViewController& me, ui::Control&) {
                        (me.*action)();
                      }),
                      ui::kControlEventTouchUpInside);
    toolbar->addSubview(button);
    return button;
  };
  sheetCancel_ = barButton(0, "Cancel", &RealnameViewController::cancelSelectTime);
  sheetDone_ = barButton(area.width() - 80, "Done", &RealnameViewController::done);
  dateSheet_->addSubview(toolbar);
  dateSheet_->addSubview(datePicker_);
  window->addSubview(dateSheet_);
}

void RealnameViewController::closeDateSheet() {
  if (dateSheet_) dateSheet_->removeFromSuperview();
  dateSheet_.reset();
}

void RealnameViewController::cancelSelectTime() { closeDateSheet(); }

void RealnameViewController::done() {
  closeDateSheet();
  if (dateValue_) birthdayLabel_->setText(base::DateFormatter::cached("yyyy-MM-dd")->stringFromDate(*dateValue_));
}

void RealnameViewController::uploadRealnamePic(ui::Button& slot) {
  mcurrentdetermineBtn_ = &slot;
  mcurrentremoveBtn_ = &slot == muploadBtn_.get() ? mremoveBtn_.get() : mremoveBtn2_.get();
  auto self = std::static_pointer_cast<RealnameViewController>(shared_from_this());
  photoSheet_ = ui::ActionSheet::create("", std::weak_ptr<ui::ActionSheetDelegate>(
                                                std::shared_ptr<ui::ActionSheetDelegate>(self, this)),
                                        "取消", "", {"拍照"});
  photoSheet_->showInView(view().get());
}

void RealnameViewController::clickedButtonAtIndex(ui::ActionSheet&, int buttonIndex) {
  if (buttonIndex != 0) return;
  // Without a camera nothing opens; the slot stays as it was.
  if (!ui::ImagePickerController::isCameraAvailable()) {
    TLOG_INFO("real-name form: no camera");
    return;
  }
  auto picker = ui::ImagePickerController::create();
  auto self = std::static_pointer_cast<RealnameViewController>(shared_from_this());
  picker->setPickerDelegate(std::weak_ptr<ui::ImagePickerControllerDelegate>(
      std::shared_ptr<ui::ImagePickerControllerDelegate>(self, this)));
  presentViewController(picker, true);
}

void RealnameViewController::didFinishPickingImage(ui::ImagePickerController&, std::shared_ptr<gfx::Image> image) {
  dismissViewControllerAnimated(true);
  // Saved as a file of the app's picture folder, as the photo picker hands photos on.
  const std::string folder = PersistentDirectory::persistentDirectory(kPhotoFolder);
  const std::string path = base::format("%@/%@.jpg", folder, base::Crypto::uuidString());
  if (folder.empty() || !image || !image->writeJpeg(path, 0.8)) {
    TLOG_ERROR("real-name form: the photo could not be saved");
    return;
  }
  passSyncFile(path);
}

void RealnameViewController::imagePickerControllerDidCancel(ui::ImagePickerController&) {
  dismissViewControllerAnimated(true);
}

void RealnameViewController::passSyncFile(const std::string& path) {
  if (!mcurrentdetermineBtn_ || !mcurrentremoveBtn_) return;
  if (mcurrentremoveBtn_->isHidden()) ++mpicCount_;
  if (mpicCount_ == 2) mdetermineBtn_->setEnabled(true);
  mcurrentremoveBtn_->setHidden(false);
  mcurrentdetermineBtn_->setImageEdgeInsets(gfx::EdgeInsets());
  mcurrentdetermineBtn_->setImage(gfx::Image::fromFile(path), ui::kControlStateNormal);
  (mcurrentdetermineBtn_ == muploadBtn_.get() ? mfile_ : mfile2_) = path;
}

void RealnameViewController::restoreSlot(ui::Button& slot) {
  slot.setImageEdgeInsets(gfx::EdgeInsets(UPLOAD_IMG_TOP, 0, UPLOAD_IMG_TOP, 0));
  slot.setImage(gfx::Image::named(&slot == muploadBtn_.get() ? "realname_upload" : "realname_upload2"),
                ui::kControlStateNormal);
}

void RealnameViewController::removePic(ui::Button& removeButton) {
  if (removeButton.isHidden()) return;
  --mpicCount_;
  mdetermineBtn_->setEnabled(false);
  removeButton.setHidden(true);
  restoreSlot(&removeButton == mremoveBtn_.get() ? *muploadBtn_ : *muploadBtn2_);
}

void RealnameViewController::Determine() {
  if (nameLabel_->text().empty()) {
    ResourceHandler::showToast("亲,请填写姓名");
    return;
  }
  if (schoolLabel_->text().empty()) {
    ResourceHandler::showToast("亲,请填写学校信息");
    return;
  }
  const std::string birthday = dateValue_ ? base::format("%.0f", *dateValue_ * 1000) : std::string("0");
  sendMessage(kTaskMsgRealnameVerify,
              base::Value::array({base::Value(mfile_), base::Value(mfile2_),
                                  base::Value::dictionary({{"name", base::Value(nameLabel_->text())},
                                                           {"school", base::Value(schoolLabel_->text())},
                                                           {"birthday", base::Value(birthday)}})}));
  progressHUB_ = ui::ProgressHUD::create(view());
  progressHUB_->show(true);
}

void RealnameViewController::Cancle() {
  closeDateSheet();
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool RealnameViewController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgRealnameVerify) {
    if (result == 0) {
      if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    }
    if (progressHUB_) progressHUB_->hide(true);
  } else if (type == kTaskMsgSchoolSearchChosen && result == 0) {
    schoolLabel_->setHidden(false);
    schoolLabel_->setText(arg.stringValue());
    auto self = std::static_pointer_cast<ui::ViewController>(shared_from_this());
    if (auto nav = navigationController()) nav->popToViewController(self, true);
  }
  return BaseViewController::handleMessage(type, result, arg);
}
