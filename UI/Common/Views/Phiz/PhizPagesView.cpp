/*
 * Builds a paged picker once, in didInit, from the layout given at construction, the pick list and
 * the owned gifts. Taps on cells arrive through phizMeaning and taps on send buttons through
 * sendButton; both end in the virtual hooks chosen and sendTapped, which do nothing until a
 * subclass overrides them. Scrolling and page control taps both go through followOffset, which
 * derives the current page from the scroll offset.
 */
#include "UI/Common/Views/Phiz/PhizPagesView.h"

#include <algorithm>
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

BASE_REGISTER_CLASS(PhizPagesView, ui::View)

PhizPagesView::PhizPagesView() = default;
PhizPagesView::PhizPagesView(const gfx::Rect& frame, const Layout& layout) : ui::View(frame), layout_(layout) {}
PhizPagesView::~PhizPagesView() = default;

void PhizPagesView::didInit() {
  ui::View::didInit();
  const double height = frame().height();
  const double pageWidth = layout_.pageWidth;
  // Both values are divisors below, so a layout with zero or negative counts is raised to one cell
  // or one column.
  const int perPage = std::max(1, layout_.cellsPerPage);
  const int columns = std::max(1, layout_.columns);
  auto self = std::static_pointer_cast<PhizPagesView>(shared_from_this());
  // The button and page control handlers capture this weak pointer. The panel owns those controls,
  // so a strong capture would form a cycle and keep the panel alive.
  std::weak_ptr<PhizPagesView> weak = self;

  auto ground = ui::View::create(bounds());
  ground->setBackgroundColor(gfx::Color::fromRGB255(244, 246, 245, 1.0));
  addSubview(ground);

  // The pick list is an app resource, not outside input: anything but a dictionary is logged
  // and counts as empty.
  phizDic_ = base::Value::dictionary();
  if (auto path = base::Bundle::pathForResource("PhizPickList", "plist")) {
    base::Value list = base::PropertyList::readFile(*path);
    if (list.isDictionary()) {
      phizDic_ = list.copy();
    } else {
      TLOG_ERROR("the pick list is not a dictionary");
    }
  }

  scrollView_ = ui::ScrollView::create(gfx::Rect(0, 0, pageWidth, height));
  scrollView_->setBackgroundColor(gfx::Color::clear());
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setDelegate(self);
  addSubview(scrollView_);

  pageControl_ = ui::PageControl::create(
      gfx::Rect(0, scrollView_->frame().height() - 20, scrollView_->frame().width(), 10));
  pageControl_->setTag(kPageControlTag);
  pageControl_->setCurrentPage(0);
  pageControl_->addTarget(
      weak, [weak](ui::Control& sender) {
        if (auto panel = weak.lock()) panel->pageAction(sender);
      },
      ui::kControlEventTouchUpInside);

  const base::Value gifts = Global::sendMessageSync(kTaskMsgAllEmoticons, base::Value());
  // A reply that is not an array counts as no gifts, and the emoji are still built.
  const int giftCount = gifts.isArray() ? static_cast<int>(gifts.count()) : 0;
  const int itemCount = giftCount + kEmojiCount;
  for (int i = 1; i <= itemCount; ++i) {
    // Cells fill a page row by row. With 20 cells to a page and 7 columns, position 30 falls on
    // page 1, slot 10, which is column 3 of row 1: x = 150 + pageWidth + leftInset, y = 48.
    const int position = i - 1;
    const int page = position / perPage;
    const int slot = position % perPage;
    const gfx::Rect cellFrame((slot % columns) * kCellWidth + page * pageWidth + layout_.leftInset,
                              (slot / columns) * kCellHeight, kCellWidth, kCellHeight);
    std::shared_ptr<Phiz> phiz;
    if (i <= giftCount) {
      const base::Value gift = gifts[static_cast<std::size_t>(position)];
      phiz = Phiz::create(gift["_goods_src"].stringValue(),
                          base::format("[:%@]", gift["_goods_name"].stringValue()), Phiz::kGift, gift);
    } else {
      // Emoji numbers start at 1 after the gifts: with 3 gifts, i = 4 gives "emo001" and i = 61
      // gives "emo058".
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

  // Every page that holds an item gets its send button.
  const int lastPage = (itemCount - 1) / perPage;
  for (int page = 0; page <= lastPage; ++page) {
    auto send = ui::Button::create(
        ui::ButtonType::Custom,
        gfx::Rect(page * pageWidth + layout_.sendX, layout_.sendY, kCellWidth, kCellHeight));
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

  // The list holds two entries per emoji (picture to code and back).
  const int items = giftCount + static_cast<int>(phizDic_.count() / 2);
  // Rounds up: 61 items at 20 to a page make 4 pages. The cells above are counted with kEmojiCount
  // but this total with the pick list, so the two agree when the list holds 116 entries, two for
  // each of the 58 emoji. Changing one means changing the other.
  pages_ = items / perPage + (items % perPage ? 1 : 0);
  scrollView_->setContentSize(gfx::Size(pages_ * pageWidth, height));
  pageControl_->setNumberOfPages(pages_);
  // Added after the scroll view so that it lies in front of the cells.
  addSubview(pageControl_);
}

void PhizPagesView::followOffset() {
  const double width = frame().width();
  if (width <= 0) return;
  const double x = scrollView_->contentOffset().x;
  // The page nearest to the offset, in the picker's own width; exactly half a page counts as
  // the next one.
  currentPageIndex_ = static_cast<int>(std::floor((x - width / 2) / width)) + 1;
  pageControl_->setCurrentPage(currentPageIndex_);
}

void PhizPagesView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  (void)scrollView;
  followOffset();
}

void PhizPagesView::pageAction(ui::Control& sender) {
  (void)sender;
  // A tap on the page control does not scroll; the control is set back to the page that the offset
  // shows.
  followOffset();
}

void PhizPagesView::sendButton(ui::Control& sender) {
  (void)sender;
  TLOG_DEBUG("click send button");
  sendTapped();
}

void PhizPagesView::phizMeaning(PhizView& view, const std::string& meaning) {
  (void)view;
  chosen(meaning);
}
