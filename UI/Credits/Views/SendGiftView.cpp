/*
 * Lets the user send a gift from a pop-up, in one of three modes: the friend is fixed, the friend
 * is to be chosen, or the gift is to be chosen for a given friend. Creation stores the mode and
 * the goods before fill() sets up the content from them. Pickers are pushed beneath the pop-up,
 * which slides aside and returns with the answer held in friends_ or item_. buttonSend() checks
 * those, packs them into one argument and hands it to the delegate or broadcasts it. A sending
 * flag blocks repeats until a failed result clears it.
 */
#include "UI/Credits/Views/SendGiftView.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ViewController.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Credits/Controllers/SelectFrindForGiftViewController.h"
#include "UI/Credits/Controllers/SelectGiftController.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(SendGiftView, MaskView)

namespace {

// The gift name, the select button and the message box share this width, which keeps their edges
// in line.
constexpr double kBoxWidth = 244;
constexpr double kSelectHeight = 36.5;
constexpr double kMessageHeight = 61;
constexpr double kSlideDuration = 0.35;
constexpr double kKeyboardDuration = 0.2;
// The space-message type of a gift post.
constexpr int kGiftPostType = 8;

gfx::Color lightGrey() { return gfx::Color::fromRGB255(210, 210, 210); }
gfx::Color grey() { return gfx::Color::fromRGB255(108, 108, 108); }

std::string pictureURL(const std::string& icon) {
  return CampusSingleton::convertNeedPath(icon);
}

}  // namespace

SendGiftView::SendGiftView() = default;
SendGiftView::SendGiftView(const gfx::Rect& frame) : MaskView(frame, true) {}
SendGiftView::~SendGiftView() = default;

// Works only once a shared pointer owns the view, so it must not be called from a constructor.
std::shared_ptr<SendGiftView> SendGiftView::self() {
  return std::static_pointer_cast<SendGiftView>(shared_from_this());
}

std::shared_ptr<SendGiftView> SendGiftView::create(const gfx::Rect& frame, bool withActionButton,
                                                   const std::string& title, const std::string& content,
                                                   const std::shared_ptr<CreditsItem>& item,
                                                   const std::shared_ptr<UserInfo>& afriend) {
  // The single good becomes a list of one, and the mode follows from whether a friend is known. A
  // null good gives a list holding null, which leaves item_ null and makes sendArgument() return
  // nil.
  return create(frame, withActionButton, title, content, {item}, afriend, "0",
                afriend ? kFixedFriend : kChooseFriend);
}

std::shared_ptr<SendGiftView> SendGiftView::create(const gfx::Rect& frame, bool withActionButton,
                                                   const std::string& title, const std::string& content,
                                                   std::vector<std::shared_ptr<CreditsItem>> items,
                                                   const std::shared_ptr<UserInfo>& afriend,
                                                   const std::string& activityId, int funcType) {
  (void)withActionButton;  // the pop-up always has its buttons: confirm is the send
  auto view = base::make<SendGiftView>(frame);
  // Mode and goods must be set before fill(), which branches on the one and takes its first gift
  // from the other.
  view->funcType_ = funcType;
  // No activity is sent as "0", so the last element of the send argument is never an empty string.
  view->activityId_ = activityId.empty() ? "0" : activityId;
  view->itemArr_ = std::move(items);
  view->setTitle(title);
  if (!content.empty()) view->setContent(content);
  view->fill(afriend);
  return view;
}

void SendGiftView::setUpRightTitle(ui::ImageView& headBackGround) {
  // The label ends 10 points short of the right edge: in a head 300 wide it covers x = 190 to 290.
  // setPrice() writes to it without a check, so this hook must run before a price is set.
  priceLabel_ = ui::Label::create(gfx::Rect(headBackGround.bounds().width() - 110, 12, 100, 20));
  priceLabel_->setTextAlignment(gfx::TextAlignment::Right);
  priceLabel_->setFont(gfx::Font::boldSystemFont(16));
  priceLabel_->setTextColor(gfx::Color::white());
  priceLabel_->setBackgroundColor(gfx::Color::clear());
  headBackGround.addSubview(priceLabel_);
  rightTitle_ = priceLabel_;
}

void SendGiftView::LayOutHeadView(ui::ImageView& headBackGround) {
  (void)headBackGround;
  leftImage_->setImage(gfx::Image::named("gift_send_icon"));
}

void SendGiftView::initContentView() {
  // The handlers and observers below hold the pop-up weakly. Those stored in its own button would
  // otherwise form a cycle, and those in the notification centre would keep a closed pop-up alive.
  std::weak_ptr<SendGiftView> weak = self();
  giftImage_ = ui::ImageView::create(gfx::Image::named("default_gift"));
  giftImage_->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView_->addSubview(giftImage_);

  giftName_ = ui::Label::create();
  giftName_->setFont(gfx::Font::boldSystemFont(17.5));
  giftName_->setTextAlignment(gfx::TextAlignment::Center);
  giftName_->setBackgroundColor(gfx::Color::clear());
  contentView_->addSubview(giftName_);

  selectFriend_ = ui::Button::create(ui::ButtonType::Custom);
  selectFriend_->setBackgroundColor(gfx::Color::white());
  selectFriend_->layer().setBorderWidth(1);
  selectFriend_->layer().setBorderColor(lightGrey());
  selectFriend_->layer().setCornerRadius(4);
  // The icon keeps to the left edge while the title (a name, or names) stays centred.
  selectIcon_ = ui::ImageView::create(gfx::Image::named("gift_selectFriend"));
  selectIcon_->setUserInteractionEnabled(false);
  selectFriend_->addSubview(selectIcon_);
  selectFriend_->setTitleColor(grey(), ui::kControlStateNormal);
  selectFriend_->titleLabel()->setFont(gfx::Font::boldSystemFont(13.5));
  selectFriend_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->selectFriendOrGift();
  }, ui::kControlEventTouchUpInside);
  contentView_->addSubview(selectFriend_);

  textField_ = ui::TextView::create();
  textField_->setBackgroundColor(gfx::Color::fromRGB255(240, 240, 240));
  textField_->layer().setBorderWidth(1);
  textField_->layer().setBorderColor(lightGrey());
  textField_->layer().setCornerRadius(4);
  textField_->setFont(gfx::Font::boldSystemFont(13.5));
  textField_->setTextColor(grey());
  // The delegate calls give this view the return key and the length limit, in
  // shouldChangeTextInRange() and textViewDidChange().
  textField_->setDelegate(weak);
  contentView_->addSubview(textField_);

  textLength_ = ui::Label::create();
  textLength_->setFont(gfx::Font::systemFont(10.5));
  textLength_->setTextAlignment(gfx::TextAlignment::Right);
  textLength_->setTextColor(grey());
  textLength_->setBackgroundColor(gfx::Color::clear());
  contentView_->addSubview(textLength_);

  auto& center = base::NotificationCenter::defaultCenter();
  // Listens without naming a sender, so the end of a gift sent from elsewhere arrives here too;
  // sendEnded() filters by the sending flag.
  endedToken_ = center.addObserver(weak, kGiftSendEndedNotification, nullptr, [weak](const base::Notification& n) {
    if (auto me = weak.lock()) me->sendEnded(n.userInfo["status"].intValue());
  });
  showToken_ = center.addObserver(weak, ui::kKeyboardWillShowNotification, nullptr,
                                  [weak](const base::Notification& n) {
                                    if (auto me = weak.lock()) me->keyboardMoved(true, n.userInfo);
                                  });
  hideToken_ = center.addObserver(weak, ui::kKeyboardWillHideNotification, nullptr,
                                  [weak](const base::Notification& n) {
                                    if (auto me = weak.lock()) me->keyboardMoved(false, n.userInfo);
                                  });
}

// Stacks the content and returns its height. With a width of 300 and an 80 x 80 placeholder, the
// column starts at x = 28: picture 10 to 90, name 90 to 120, button 120 to 156.5, message box
// 166.5 to 227.5, so the result is 237.5.
double SendGiftView::LayOutContentView(ui::ImageView& contentView) {
  const double width = contentView.bounds().width();
  const double left = (width - kBoxWidth) / 2;
  auto placeholder = gfx::Image::named("default_gift");
  const gfx::Size picture = placeholder ? placeholder->size() : gfx::Size(80, 80);
  giftImage_->setFrame(gfx::Rect((width - picture.width) / 2, 10, picture.width, picture.height));
  giftName_->setFrame(gfx::Rect(left, giftImage_->frame().maxY(), kBoxWidth, 30));
  selectFriend_->setFrame(gfx::Rect(left, giftName_->frame().maxY(), kBoxWidth, kSelectHeight));
  const gfx::Size icon = selectIcon_->image() ? selectIcon_->image()->size() : gfx::Size();
  selectIcon_->setFrame(gfx::Rect(10, (kSelectHeight - icon.height) / 2, icon.width, icon.height));
  textField_->setFrame(gfx::Rect(left, selectFriend_->frame().maxY() + 10, kBoxWidth, kMessageHeight));
  // The counter lies inside the bottom right corner of the message box, 5 points from its right
  // edge and 2 from its bottom.
  textLength_->setFrame(gfx::Rect(textField_->frame().maxX() - 60, textField_->frame().maxY() - 16, 55, 14));
  return textField_->frame().maxY() + 10;
}

void SendGiftView::fill(const std::shared_ptr<UserInfo>& afriend) {
  // The first good is the starting gift in every mode. When the gift is to be chosen it only
  // supplies the picture, since buttonSend() refuses until the picker has set isSelectedGift_.
  item_ = itemArr_.empty() ? nullptr : itemArr_.front();
  loadGiftPicture();
  // A default that the branches below replace: with the gift prompt, or with the friend's name
  // through confirmInviteFriend().
  selectFriend_->setTitle("选择好友", ui::kControlStateNormal);
  if (funcType_ == kChooseGift) {
    giftName_->setText("送个礼物给你喜欢的选手加油吧~");
    textField_->setText("送礼物给选手会给Ta拉来更多的票数哦~");
    selectFriend_->setTitle("选择礼物", ui::kControlStateNormal);
    if (afriend) {
      // Stored directly rather than through confirmInviteFriend(), which would write the friend's
      // name on the button that has to ask for a gift.
      friends_ = base::Value::dictionary(
          {{afriend->user_id, base::Value::dictionary({{"_friends_name", base::Value(afriend->name)}})}});
    }
  } else {
    if (afriend) {
      // The known friend is put in the same form as the picker's answer, user id to row, so both
      // go through one path.
      confirmInviteFriend(base::Value::dictionary(
          {{afriend->user_id, base::Value::dictionary({{"_friends_name", base::Value(afriend->name)}})}}));
      selectFriend_->setUserInteractionEnabled(false);
    }
    if (item_) {
      textField_->setText(item_->default_desc);
      giftName_->setText(item_->title);
      // The price is shown as a deduction: 30 becomes "-30".
      setPrice(base::format("-%d", item_->price));
    }
  }
  // The fixed friend's button only names the friend (a contest player's opens the gift picker).
  if (funcType_ == kFixedFriend) selectFriend_->setEnabled(false);
  // Must follow the texts set above, as the counter is computed from what the message box holds
  // now.
  updateCounter();
  setNeedsLayout();
}

void SendGiftView::loadGiftPicture() {
  // With no gift the placeholder from initContentView() stays.
  if (!item_) return;
  ButtonImageLoader::setImageWithURL(*giftImage_, pictureURL(item_->icon), gfx::Image::named("default_gift"));
}

void SendGiftView::setPrice(const std::string& price) { priceLabel_->setText(price); }

void SendGiftView::updateCounter() {
  // Lengths are counted in UTF-16 units, the same measure as the cut and the check before sending.
  // An emoji made of a surrogate pair counts as 2.
  const std::size_t length = base::utf16Length(textField_->text());
  // Both sides become signed before the subtraction. A text 3 units over the limit shows -3, where
  // unsigned arithmetic would wrap to a huge number.
  const int left = static_cast<int>(kMaxMessageLength) - static_cast<int>(length);
  textLength_->setText(base::format("%d", left));
  // Turns red as soon as the limit is reached, when the counter shows 0, not only beyond it.
  textLength_->setTextColor(length >= kMaxMessageLength ? gfx::Color::red() : grey());
}

bool SendGiftView::shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range,
                                           const std::string& replacement) {
  (void)view;
  (void)range;
  // The return key sends the gift and is kept out of the text. Only a replacement that is exactly
  // one line break counts, so pasted text such as "a\nb" goes in unchanged.
  if (replacement == "\n") {
    buttonSend();
    return false;
  }
  return true;
}

void SendGiftView::textViewDidChange(ui::TextView& view) {
  // The cut ends on a character boundary: a pair of surrogates (an emoji) is kept or dropped
  // whole, never left half in the message.
  if (base::utf16Length(view.text()) > kMaxMessageLength) {
    view.setText(base::cutToUtf16Limit(view.text(), kMaxMessageLength));
  }
  // Comes after the cut, so the counter shows the text that was kept.
  updateCounter();
}

// Packs the gift for sending, or returns nil while the gift or the friend is missing. It changes
// no state, so it can be called before the pop-up is locked.
base::Value SendGiftView::sendArgument() const {
  if (!item_ || !friends_.isDictionary() || friends_.count() == 0) return {};
  std::string recipient;
  // Each entry overwrites the one before, so one recipient goes out: the last key visited.
  friends_.forEachEntry([&](std::string_view key, const base::Value&) { recipient = std::string(key); });
  const std::string owner = CampusSingleton::sharedInstance()->currentUserID();
  // An emptied message is replaced by the gift's title, so a post with an untitled text arises
  // only if the title is empty too.
  const std::string text = textField_->text().empty() ? item_->title : textField_->text();
  auto content = ContentInfo::generateContentWithMessage(text);
  auto post = DMSpace::generateSpacewithContentArray(base::Value::array({base::Value(content)}),
                                                     kGiftPostType, 0, owner);
  // The receiver reads these by position: recipient, good, price, post, activity. Reordering them
  // would break whoever handles the argument, the delegate included.
  return base::Value::array({base::Value(recipient), base::Value(item_->Id), base::Value(item_->price),
                             base::Value(post), base::Value(activityId_)});
}

void SendGiftView::buttonSend() {
  // Keeps the pop-up alive through this method, since the delegate or dismissView() may release
  // its last other owner.
  auto keep = self();
  // The return key reaches this method as well as the button, so disabling the button alone would
  // not stop a second send.
  if (sending_) return;
  // item_ already holds the first good in this mode, so without this check a gift the user never
  // picked would go out.
  if (funcType_ == kChooseGift && !isSelectedGift_) {
    ResourceHandler::showToast("请选择礼物", true);
    return;
  }
  // A gift needs someone to go to: said, rather than a confirm that does nothing.
  if (!friends_.isDictionary() || friends_.count() == 0) {
    ResourceHandler::showToast(kChooseFriendToast, true);
    return;
  }
  // Checked again because the text may be the gift's own description, which fill() puts in without
  // cutting it.
  if (base::utf16Length(textField_->text()) > kMaxMessageLength) return;
  base::Value argument = sendArgument();
  // Must come before setSending(true): leaving after that point would lock the button with no send
  // under way whose failure could unlock it.
  if (argument.isNil()) return;
  setDataDic(argument);
  setSending(true);
  if (auto d = delegate()) {
    // The delegate sends the gift and closes the pop-up.
    d->okClick(argument, *this);
    // Returns so that the same gift is not also broadcast below.
    return;
  }
  if (isFree_) {
    Global::sendMessage(kTaskMsgSendFreeGift, argument);
    // A free gift closes the pop-up at once, without waiting for the result.
    dismissView();
    return;
  }
  Global::sendMessage(kTaskMsgSendGiftForCredits, argument);
  // Only the mode that chooses a gift closes here. In the other two the pop-up stays up and
  // locked, so that sendEnded() can offer another try after a failure.
  if (funcType_ == kChooseGift) dismissView();
}

void SendGiftView::setSending(bool sending) {
  sending_ = sending;
  // The flag is set even when there is no confirm button, because buttonSend() relies on the flag.
  if (confirmbutton_) confirmbutton_->setEnabled(!sending);
}

void SendGiftView::sendEnded(int status) {
  // Ignores results that arrive while this pop-up is not sending.
  if (!sending_) return;
  // A gift that went through stays given: only a failure offers the send again.
  if (status != 0) setSending(false);
}

void SendGiftView::cancelView(ui::GestureRecognizer& recognizer) {
  // Puts the keyboard away first, while the message box is still part of a visible pop-up.
  textField_->resignFirstResponder();
  MaskView::cancelView(recognizer);
}

// Moves the backdrop sideways and keeps its y and size. Without a backdrop it does nothing, so it
// can be called before the pop-up is shown.
void SendGiftView::slideBackdrop(double x) {
  auto backdrop = background();
  if (!backdrop) return;
  std::weak_ptr<ui::View> weak = std::static_pointer_cast<ui::View>(backdrop->shared_from_this());
  ui::View::animate(kSlideDuration, [weak, x] {
    if (auto view = weak.lock()) {
      gfx::Rect frame = view->frame();
      view->setFrame(gfx::Rect(x, frame.minY(), frame.width(), frame.height()));
    }
  });
}

void SendGiftView::selectFriendOrGift() {
  auto screen = controller();
  auto navigation = screen ? screen->navigationController() : nullptr;
  // A fixed friend leaves nothing to choose, and without a navigation there is nowhere to push a
  // picker. Returning here keeps the pop-up from sliding away with no picker behind it.
  if (funcType_ == kFixedFriend || !navigation) return;
  if (funcType_ == kChooseFriend) {
    auto picker = base::make<SelectFrindForGiftViewController>();
    // This pointer shares ownership with the pop-up but points to its delegate part. It is handed
    // over as a weak one, so the picker does not keep the pop-up alive.
    picker->setDelegate(std::weak_ptr<InviteFriendDelegate>(std::shared_ptr<InviteFriendDelegate>(self(), this)));
    navigation->pushViewController(picker, true);
  } else {
    auto picker = SelectGiftController::initwithData(itemArr_);
    std::weak_ptr<SendGiftView> weak = self();
    picker->setSelectGift([weak](int index) {
      auto me = weak.lock();
      if (!me) return;
      // An index outside the list, such as -1, chooses no gift: the pop-up slides back and the
      // earlier choice stands.
      if (index < 0 || static_cast<std::size_t>(index) >= me->itemArr_.size()) {
        me->willPopController();
        return;
      }
      auto gift = me->itemArr_[static_cast<std::size_t>(index)];
      me->confirmSelectGifg(gift);
      me->giftName_->setText(gift->title);
      me->setPrice(base::format("-%d", gift->price));
      // Opens the way for buttonSend(), which refuses in this mode until the flag is set.
      me->isSelectedGift_ = true;
    });
    navigation->pushViewController(picker, true);
  }
  textField_->resignFirstResponder();
  // Moves the pop-up out to the left by its own width, for instance to x = -320, so the pushed
  // picker can be seen and used. The pop-up is not closed, so its message and choices survive
  // until willPopController() brings it back.
  if (auto backdrop = background()) slideBackdrop(-backdrop->frame().width());
}

void SendGiftView::willPopController() { slideBackdrop(0); }

void SendGiftView::confirmInviteFriend(const base::Value& dic) {
  // An answer that is not a dictionary clears the choice, and buttonSend() then asks for a friend.
  friends_ = dic.isDictionary() ? dic : base::Value::dictionary();
  std::vector<std::string> names;
  friends_.forEachEntry([&](std::string_view, const base::Value& row) {
    names.push_back(row["_friends_name"].stringValue());
  });
  // Several names are joined on the button: "A" and "B" read "A,B". An empty answer leaves the
  // title empty.
  selectFriend_->setTitle(base::join(names, ","), ui::kControlStateNormal);
  willPopController();
}

void SendGiftView::confirmSelectGifg(const std::shared_ptr<CreditsItem>& gift) {
  // A null gift changes nothing, and the pop-up is not brought back either.
  if (!gift) return;
  item_ = gift;
  loadGiftPicture();
  selectFriend_->setTitle(gift->title, ui::kControlStateNormal);
  willPopController();
}

void SendGiftView::keyboardMoved(bool shown, const base::Value& info) {
  const double screenHeight = gfx::Screen::height() - 20;
  double y = 0;
  if (shown) {
    const double keyboard = info[ui::kKeyboardFrameEndUserInfoKey]["height"].doubleValue();
    const double panel = alert_ ? alert_->frame().height() : 0;
    // Moves up by the part of the panel the keyboard would cover, less 70 points. With a usable
    // height of 548, a panel 300 high and a keyboard of 216, the gap below the panel is 124, so y
    // = -(216 - 124 - 70) = -22.
    y = -(keyboard - (screenHeight - panel) / 2 - 70);
    // A short panel needs no move: at 200 high the formula gives +28, which would push the pop-up
    // down, so it becomes 0.
    if (y > 0) y = 0;
  }
  std::weak_ptr<SendGiftView> weak = self();
  ui::View::animate(kKeyboardDuration, [weak, y] {
    if (auto me = weak.lock()) {
      gfx::Rect frame = me->frame();
      // y is an absolute position, not a shift, so repeated keyboard notices do not add up, and
      // hiding the keyboard returns the pop-up to 0.
      me->setFrame(gfx::Rect(frame.minX(), y, frame.width(), frame.height()));
    }
  });
}
