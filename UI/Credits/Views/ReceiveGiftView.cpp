/*
 * Shows one received gift in a pop-up and, on confirm, leads the user to a gift store for the
 * giver. create() builds the view and fill() then copies the gift into the labels and picture, so
 * the content hooks must already have made those views. Layout stacks them from top to bottom and
 * reports the height they need. A store pushed from here is marked with the recipient's user id,
 * and that mark is what later tells buttonSend() that the right store is already on screen.
 */
#include "UI/Credits/Views/ReceiveGiftView.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ViewController.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(ReceiveGiftView, MaskView)

namespace {

constexpr double kGap = 6;
constexpr double kNameHeight = 22;
constexpr double kMessageInset = 20;   // the message is sized within the content width less this
constexpr double kMessageMaxHeight = 100;
constexpr double kMessageTitleHeight = 24;

// Makes a picture stretchable by fixing almost half of it on each side. A 40 x 30 picture gets
// caps of 19 and 14, so only the 2 x 2 points in the middle stretch. The lower bound of 0 keeps a
// picture 1 point wide or high from getting negative caps. A missing picture gives null.
std::shared_ptr<gfx::Image> stretched(const char* name) {
  auto picture = gfx::Image::named(name);
  if (!picture) return nullptr;
  const double h = std::max(0.0, picture->size().height / 2 - 1);
  const double w = std::max(0.0, picture->size().width / 2 - 1);
  return picture->resizable(gfx::EdgeInsets{h, w, h, w});
}

}  // namespace

ReceiveGiftView::ReceiveGiftView() = default;
ReceiveGiftView::ReceiveGiftView(const gfx::Rect& frame, bool withActionButton) : MaskView(frame, withActionButton) {}
ReceiveGiftView::~ReceiveGiftView() = default;

std::shared_ptr<ReceiveGiftView> ReceiveGiftView::create(const gfx::Rect& frame, bool withActionButton,
                                                         const std::string& title, const std::string& content,
                                                         const std::shared_ptr<DMGift>& gift) {
  auto view = base::make<ReceiveGiftView>(frame, withActionButton);
  view->setTitle(title);
  if (!content.empty()) view->setContent(content);
  // Runs last because it writes straight into the name line, labels and picture without checking
  // that they exist.
  view->fill(gift);
  return view;
}

std::shared_ptr<ReceiveGiftView> ReceiveGiftView::showGift(const std::shared_ptr<DMGift>& gift) {
  // The null check comes before any view is made, so a caller can pass on a failed lookup as it
  // is.
  if (!gift) return nullptr;
  const gfx::Rect screen = gfx::Screen::bounds();
  // The height is reduced by 20 points: a screen 568 high gives a pop-up frame 548 high.
  auto popup = create(gfx::Rect(screen.minX(), screen.minY(), screen.width(), screen.height() - 20), true, kTitle,
                      "", gift);
  popup->setConfirmButton(kGiveBackTitle);
  // The result of show() is not looked at, so a non-null return means that a gift was given, not
  // that the pop-up is visible.
  popup->show();
  return popup;
}

void ReceiveGiftView::fill(const std::shared_ptr<DMGift>& gift) {
  gift_ = gift;
  // Without a gift the placeholder picture and empty labels stay, and buttonSend() then just
  // closes the pop-up.
  if (gift_) {
    nameLable_->setUser(gift_->student);
    giftName_->setText(gift_->name);
    // A gift that came without words shows the record's own (the stored rows already do).
    messageLable_->setText(gift_->message.empty() ? DMGift::kNoWords : gift_->message);
    ButtonImageLoader::setImageWithURL(*giftView_, CampusSingleton::convertNeedPath(gift_->src),
                                       gfx::Image::named("default_gift"));
  }
  if (cancelButton_) cancelButton_->setTitle(kCloseTitle, ui::kControlStateNormal);
  // Without clipping, the square corners of the background pieces would stick out past the rounded
  // corners set on the next line.
  contentView_->setClipsToBounds(true);
  contentView_->layer().setCornerRadius(4);
  // The texts decide the heights of the message box and of the whole content, so the layout has to
  // run again after they change.
  setNeedsLayout();
}

void ReceiveGiftView::setContentBackGround() {
  defalutContentHeight_ = 47;
  contentView_->setImage(stretched("receive_alertView_background"));
  leftContentBackImage_ = ui::ImageView::create(gfx::Image::named("receive_left"));
  middleContentBackImage_ = ui::ImageView::create(stretched("receive_middle"));
  rightContentBackImage_ = ui::ImageView::create(gfx::Image::named("receive_right"));
  // These pieces must be added before the gift's picture and labels, or they would cover them.
  // They take no touches, being decoration.
  for (const auto& piece : {leftContentBackImage_, middleContentBackImage_, rightContentBackImage_}) {
    piece->setUserInteractionEnabled(false);
    contentView_->addSubview(piece);
  }
}

void ReceiveGiftView::initContentView() {
  giftView_ = ui::ImageView::create(gfx::Image::named("default_gift"));
  giftView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView_->addSubview(giftView_);

  giftName_ = ui::Label::create();
  giftName_->setFont(gfx::Font::boldSystemFont(17.5));
  giftName_->setTextColor(gfx::Color::fromRGB255(194, 67, 48));
  giftName_->setTextAlignment(gfx::TextAlignment::Center);
  giftName_->setBackgroundColor(gfx::Color::clear());
  contentView_->addSubview(giftName_);

  nameLable_ = TabrinNameLabel::create();
  if (auto text = nameLable_->textLabel()) {
    text->setFont(gfx::Font::boldSystemFont(14));
    text->setTextColor(gfx::Color::fromRGB255(70, 70, 70));
    text->setTextAlignment(gfx::TextAlignment::Center);
  }
  nameLable_->setBackgroundColor(gfx::Color::clear());
  contentView_->addSubview(nameLable_);

  textBackGround_ = ui::ImageView::create(stretched("receive_title_Background"));
  contentView_->addSubview(textBackGround_);
  textTitle_ = ui::ImageView::create(gfx::Image::named("receive_text_title"));
  // The heading picture keeps its own size in the middle of a strip as wide as the box, instead of
  // being stretched over it.
  textTitle_->setContentMode(ui::ContentMode::Center);
  textBackGround_->addSubview(textTitle_);

  messageLable_ = ui::Label::create();
  messageLable_->setFont(gfx::Font::systemFont(12));
  messageLable_->setTextColor(gfx::Color::fromRGB255(100, 100, 100));
  messageLable_->setBackgroundColor(gfx::Color::clear());
  messageLable_->setNumberOfLines(3);
  messageLable_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
  // The message is a child of the text box, so its frame in the layout is relative to the box and
  // not to the content view.
  textBackGround_->addSubview(messageLable_);
}

void ReceiveGiftView::LayOutHeadView(ui::ImageView& headBackGround) {
  (void)headBackGround;
  leftImage_->setImage(gfx::Image::named("gift_send_icon"));
}

// Places the content from top to bottom, each part starting from the frame of the one above, and
// returns the height needed. With a width of 280, a 66 x 66 placeholder and a message 30 high:
// picture 10 to 76, gift name 82 to 104, giver 104 to 126, text box 132 to 198, so the result is
// 208.
double ReceiveGiftView::LayOutContentView(ui::ImageView& contentView) {
  const double width = contentView.bounds().width();
  // The picture keeps the placeholder's size, whatever size the downloaded one has.
  auto placeholder = gfx::Image::named("default_gift");
  const gfx::Size picture = placeholder ? placeholder->size() : gfx::Size(66, 66);
  giftView_->setFrame(gfx::Rect((width - picture.width) / 2, 10, picture.width, picture.height));
  giftName_->setFrame(gfx::Rect(10, giftView_->frame().maxY() + kGap, width - 20, kNameHeight));
  // The name line (badge and name) sits in the middle, as wide as it needs.
  const double nameWidth = std::min(width - 20, nameLable_->sizeThatFits(gfx::Size(width - 20, kNameHeight)).width);
  nameLable_->setFrame(gfx::Rect((width - nameWidth) / 2, giftName_->frame().maxY(), nameWidth, kNameHeight));

  const double textWidth = width - kMessageInset;
  // The text is measured at the same width the label gets below, textWidth - 20. If the two
  // differed, the lines would wrap differently from what was measured and the height would be
  // wrong.
  gfx::Size message = messageLable_->sizeThatFits(gfx::Size(textWidth - 20, kMessageMaxHeight));
  message.height = std::min(message.height, kMessageMaxHeight);
  // The 12 points are the 4 above the message, added again in its frame below, and 8 beneath it.
  const double boxHeight = kMessageTitleHeight + message.height + 12;
  textBackGround_->setFrame(gfx::Rect(kMessageInset / 2, nameLable_->frame().maxY() + kGap, textWidth, boxHeight));
  textTitle_->setFrame(gfx::Rect(0, 0, textWidth, kMessageTitleHeight));
  messageLable_->setFrame(gfx::Rect(10, kMessageTitleHeight + 4, textWidth - 20, message.height));

  const double height = textBackGround_->frame().maxY() + 10;
  // The three background pieces run under the whole content: the ends keep their width.
  const double left = leftContentBackImage_->image() ? leftContentBackImage_->image()->size().width : 0;
  // A missing end picture counts as width 0, so the middle piece then reaches that edge.
  const double right = rightContentBackImage_->image() ? rightContentBackImage_->image()->size().width : 0;
  leftContentBackImage_->setFrame(gfx::Rect(0, 0, left, height));
  rightContentBackImage_->setFrame(gfx::Rect(width - right, 0, right, height));
  // With ends 12 wide and a width of 280 the middle runs from 12 and is 256 wide. The bound of 0
  // covers a view narrower than its two ends.
  middleContentBackImage_->setFrame(gfx::Rect(left, 0, std::max(0.0, width - left - right), height));
  return height;
}

std::shared_ptr<ui::ViewController> ReceiveGiftView::visibleScreen() {
  std::shared_ptr<ui::NavigationController> navigation;
  if (auto home = Global::getController(base::Class::named("HomePageViewController"))) {
    navigation = home->navigationController();
  }
  // The app delegate's navigation is used both when there is no home page and when the home page
  // sits in no navigation. With neither, the result is null and callers must check it.
  if (!navigation) {
    auto app = std::dynamic_pointer_cast<TabrinAppDelegate>(ui::Application::sharedApplication().delegate());
    if (app) navigation = app->navigationController();
  }
  return navigation ? navigation->visibleViewController() : nullptr;
}

// Recognises a store by its class and by the user id that pushGiftStore() attached to it. An empty
// id matches no store, and neither does a store pushed without a recipient, since it was given no
// such value.
bool ReceiveGiftView::isGiftStoreFor(const ui::ViewController* screen, const std::string& userId) {
  if (!screen || userId.empty()) return false;
  const base::Class* store = base::Class::named(kGiftStore);
  if (!store || !screen->isMemberOfClass(store)) return false;
  const base::Value recipient = screen->associatedValue(kStoreRecipientKey);
  return recipient.isString() && recipient.stringValue() == userId;
}

std::shared_ptr<BaseViewController> ReceiveGiftView::pushGiftStore(ui::NavigationController* navigation,
                                                                   const std::shared_ptr<UserInfo>& recipient) {
  const base::Class* cls = base::Class::named(kGiftStore);
  // The class is looked up by name at run time, so it is checked to be a screen of the base type
  // before an instance is made. Each failure returns null before anything is pushed.
  if (!navigation || !cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) return nullptr;
  auto store = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!store) return nullptr;
  base::Value argument = base::Value::dictionary({{"title", base::Value(kGiftStoreTitle)}});
  if (recipient) {
    argument.set("afriend", base::Value(std::static_pointer_cast<base::Object>(recipient)));
    // The recipient is recorded twice: the argument tells the store whom the gift is for, and the
    // attached id lets isGiftStoreFor() recognise this store later. Dropping the second would open
    // another store on each give-back.
    store->setAssociatedValue(kStoreRecipientKey, base::Value(recipient->user_id));
  }
  // The argument goes in before the push, so the store knows its title and recipient by the time
  // it is shown.
  store->initWithJS(argument);
  navigation->pushViewController(store, true);
  return store;
}

void ReceiveGiftView::buttonSend() {
  // Keeps the pop-up alive to the end of this method, even if dismissing it releases its last
  // other owner.
  auto hold = std::static_pointer_cast<ReceiveGiftView>(shared_from_this());
  auto sender = gift_ ? gift_->student : nullptr;
  auto screen = visibleScreen();
  // Already choosing a gift for this giver: nothing more to open.
  if (sender && !isGiftStoreFor(screen.get(), sender->user_id) && screen) {
    // A screen outside any navigation passes null here, which pushGiftStore() answers by opening
    // nothing.
    pushGiftStore(screen->navigationController().get(), sender);
  }
  // Reached on every path, so the pop-up also closes when there is no giver, no screen, or the
  // store is already open.
  dismissView();
}
