#include "UI/Common/Views/Phiz/PhizsViews.h"

#include <cmath>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/PropertyList.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/PageControl.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/Phiz/Phiz.h"
#include "UI/Common/Views/Phiz/PhizView.h"
#include "UI/Common/Views/Phiz/PhizsViewsDelegate.h"

BASE_REGISTER_CLASS(PhizsViews, ui::View)

PhizsViews::PhizsViews() = default;
PhizsViews::PhizsViews(const gfx::Rect& frame) : ui::View(frame) {}
PhizsViews::~PhizsViews() = default;

std::shared_ptr<PhizsViews> PhizsViews::create(const gfx::Rect& frame) {
  return base::make<PhizsViews>(frame);
}

void PhizsViews::didInit() {
  ui::View::didInit();
  const double height = frame().height();
  auto self = std::static_pointer_cast<PhizsViews>(shared_from_this());
  std::weak_ptr<PhizsViews> weak = self;

  auto ground = ui::View::create(bounds());
  ground->setBackgroundColor(gfx::Color::fromRGB255(244, 246, 245, 1.0));
  addSubview(ground);

  // The pick list is an app resource: anything but a dictionary counts as empty.
  phizDic_ = base::Value::dictionary();
  if (auto path = base::Bundle::pathForResource("PhizPickList", "plist")) {
    base::Value list = base::PropertyList::readFile(*path);
    if (list.isDictionary()) phizDic_ = list.copy();
  }

  scrollView_ = ui::ScrollView::create(gfx::Rect(0, 0, 320, height));
  scrollView_->setBackgroundColor(gfx::Color::clear());
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setDelegate(self);
  addSubview(scrollView_);
  const double pageWidth = scrollView_->frame().width();

  pageControl_ = ui::PageControl::create(
      gfx::Rect(0, scrollView_->frame().height() - 20, pageWidth, 10));
  pageControl_->setTag(kPageControlTag);
  pageControl_->setCurrentPage(0);
  pageControl_->addTarget(
      weak, [weak](ui::Control& sender) {
        if (auto panel = weak.lock()) panel->pageAction(sender);
      },
      ui::kControlEventTouchUpInside);

  const base::Value gifts = Global::sendMessageSync(kTaskMsgAllEmoticons, base::Value());
  const int giftCount = gifts.isArray() ? static_cast<int>(gifts.count()) : 0;
  for (int i = 1; i <= giftCount + kEmojiCount; ++i) {
    const int position = i - 1;
    const int page = position / kCellsPerPage;
    const int slot = position % kCellsPerPage;
    const int column = slot % kColumns;
    const int row = slot / kColumns;
    const gfx::Rect cellFrame(column * kCellWidth + page * pageWidth + 10, row * kCellHeight,
                              kCellWidth, kCellHeight);
    std::shared_ptr<Phiz> phiz;
    if (i <= giftCount) {
      const base::Value gift = gifts[static_cast<std::size_t>(position)];
      phiz = Phiz::create(gift["_goods_src"].stringValue(),
                          base::format("[:%@]", gift["_goods_name"].stringValue()), Phiz::kGift, gift);
    } else {
      const std::string name = base::format("emo%03d", i - giftCount);
      const std::string code = phizDic_[name].stringValue();
      phiz = Phiz::create(name, base::Bundle::localizedString(code, code), Phiz::kEmoji);
    }
    auto cell = PhizView::create(cellFrame);
    cell->setDelegate(self);
    cell->setPhiz(phiz);
    scrollView_->addSubview(cell);
    cells_.push_back(cell);
  }

  const int emojiInList = static_cast<int>(phizDic_.count() / 2);
  const int items = giftCount + emojiInList;
  pages_ = items / kCellsPerPage + (items % kCellsPerPage ? 1 : 0);
  const int usedPages = (giftCount + kEmojiCount + kCellsPerPage - 1) / kCellsPerPage;
  for (int page = 0; page < usedPages; ++page) {
    auto send = ui::Button::create(ui::ButtonType::Custom,
                                   gfx::Rect(page * pageWidth + 260, 144, kCellWidth, kCellHeight));
    send->setImage(gfx::Image::named("phiz_send"), ui::kControlStateNormal);
    send->setImage(gfx::Image::named("phiz_send_highlight"), ui::kControlStateHighlighted);
    send->addTarget(
        weak, [weak](ui::Control& sender) {
          if (auto panel = weak.lock()) panel->sendButton(sender);
        },
        ui::kControlEventTouchUpInside);
    scrollView_->addSubview(send);
    sendButtons_.push_back(send);
  }
  scrollView_->setContentSize(gfx::Size(pages_ * 320.0, height));
  pageControl_->setNumberOfPages(pages_);
  addSubview(pageControl_);
}

void PhizsViews::followOffset() {
  const double width = frame().width();
  if (width <= 0) return;
  const double x = scrollView_->contentOffset().x;
  // The page nearest to the offset; exactly half a page counts as the next one.
  currentPageIndex_ = static_cast<int>(std::floor((x - width / 2) / width)) + 1;
  pageControl_->setCurrentPage(currentPageIndex_);
}

void PhizsViews::scrollViewDidScroll(ui::ScrollView& scrollView) {
  (void)scrollView;
  followOffset();
}

void PhizsViews::pageAction(ui::Control& sender) {
  (void)sender;
  followOffset();
}

void PhizsViews::sendButton(ui::Control& sender) {
  (void)sender;
  TLOG_DEBUG("send the message from the emoji panel");
  if (auto d = delegate()) d->sendMessage();
}

void PhizsViews::phizMeaning(PhizView& view, const std::string& meaning) {
  (void)view;
  if (auto d = delegate()) d->aPhizMeaning(*this, meaning);
}
