/*
 * Fills a block of three areas with recommended items and reports taps on them. The builder at the
 * end of the file makes the views, hands them over through setItemOutlets and then calls
 * awakeFromNib, which puts a tap recognizer on each area it finds. updateWithDatas keeps the item
 * list and writes the labels; a tap later looks its item up in that same list by the index of its
 * area. The index 0, 1 or 2 therefore has to mean the same area in the outlets, the labels and the
 * tap methods.
 */
#include "UI/DigPost/Views/AdditionalEntertainmentView.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/DataModel/DMNews.h"
#include "Toolkit/DateExtends.h"
#include "UI/DigPost/Views/AdditionalEntertainmentDelegate.h"

BASE_REGISTER_CLASS(AdditionalEntertainmentView, ui::View)

AdditionalEntertainmentView::AdditionalEntertainmentView() = default;
AdditionalEntertainmentView::AdditionalEntertainmentView(const gfx::Rect& frame) : ui::View(frame) {}
AdditionalEntertainmentView::~AdditionalEntertainmentView() = default;

std::shared_ptr<AdditionalEntertainmentView> AdditionalEntertainmentView::loadFromLayout() {
  // The cast gives null when the root of the layout is of another class, so the result needs a
  // check.
  return std::dynamic_pointer_cast<AdditionalEntertainmentView>(ui::InterfaceRegistry::load(kLayout).root());
}

std::shared_ptr<ui::Label> AdditionalEntertainmentView::titleLabel(int index) const {
  // An index out of range gives null just as a label that is gone does, so callers need one check
  // for both.
  return index >= 0 && index < kMaxShown ? titles_[index].lock() : nullptr;
}
std::shared_ptr<ui::Label> AdditionalEntertainmentView::fromLabel(int index) const {
  return index >= 0 && index < kMaxShown ? froms_[index].lock() : nullptr;
}
std::shared_ptr<ui::Label> AdditionalEntertainmentView::timeLabel(int index) const {
  return index >= 0 && index < kMaxShown ? times_[index].lock() : nullptr;
}

void AdditionalEntertainmentView::setItemOutlets(int index, const std::shared_ptr<ui::View>& area,
                                                 const std::shared_ptr<ui::Label>& title,
                                                 const std::shared_ptr<ui::Label>& from,
                                                 const std::shared_ptr<ui::Label>& time) {
  // The outlet arrays hold kMaxShown entries; any other index is dropped instead of writing past
  // them.
  if (index < 0 || index >= kMaxShown) return;
  areas_[index] = area;
  titles_[index] = title;
  froms_[index] = from;
  times_[index] = time;
}

void AdditionalEntertainmentView::awakeFromNib() {
  // shared_from_this needs a view that is already owned by a shared_ptr, so this cannot run from a
  // constructor.
  auto self = std::static_pointer_cast<AdditionalEntertainmentView>(shared_from_this());
  const std::weak_ptr<base::Object> weak = self;
  const std::weak_ptr<ui::GestureRecognizerDelegate> asDelegate = std::shared_ptr<ui::GestureRecognizerDelegate>(self);
  using Tap = void (AdditionalEntertainmentView::*)(ui::GestureRecognizer&);
  // Listed in outlet order, top, left, right: entry i goes on areas_[i], and its method selects
  // item i.
  const Tap taps[kMaxShown] = {&AdditionalEntertainmentView::tapTop, &AdditionalEntertainmentView::tapleft,
                               &AdditionalEntertainmentView::tapright};
  for (int i = 0; i < kMaxShown; ++i) {
    auto area = areas_[i].lock();
    if (!area) continue;
    const Tap tap = taps[i];
    // The handler holds the view weakly. The area keeps the recognizer, and the view keeps the
    // area, so a strong pointer here would close a ring and the view would never be freed.
    auto recognizer = base::make<ui::TapGestureRecognizer>(
        [weak, tap](ui::GestureRecognizer& gesture) {
          if (auto view = std::static_pointer_cast<AdditionalEntertainmentView>(weak.lock())) ((*view).*tap)(gesture);
        },
        weak);
    recognizer->setDelegate(asDelegate);
    area->setUserInteractionEnabled(true);
    area->addGestureRecognizer(recognizer);
  }
}

// The whole list is kept, though at most its first three items reach the labels. A place in the
// list is a place on screen, so a null entry leaves its slot alone and does not move the others
// up: with {a, null, b} the top shows a and the right shows b.
void AdditionalEntertainmentView::updateWithDatas(const std::vector<std::shared_ptr<DMNews>>& items) {
  news_ = items;
  // The clock is read once, so the times of all the items are measured against the same moment.
  const double now = base::Clock::now();
  for (std::size_t i = 0; i < news_.size() && i < static_cast<std::size_t>(kMaxShown); ++i) {
    const auto& item = news_[i];
    if (!item) continue;
    const int index = static_cast<int>(i);
    if (auto title = titleLabel(index)) {
      title->setText(item->title);
      // The side titles may wrap to two lines; the top title stays as the layout made it, one line
      // high with the summary under it.
      if (index > 0) title->setNumberOfLines(2);
    }
    if (index == 0) {
      if (auto content = content0Label()) {
        content->setNumberOfLines(2);
        content->setText(item->summary);
      }
    }
    if (auto from = fromLabel(index)) from->setText(kSourceText);
    if (auto time = timeLabel(index)) {
      // Dividing by 1000 brings the item's time to the scale of the clock reading; as a double it
      // keeps its fraction, so 90500 becomes 90.5.
      time->setText(DateExtends::prettyDateWithReference(base::Value(item->time).doubleValue() / 1000, now));
    }
  }
}

void AdditionalEntertainmentView::selectItem(std::size_t index) {
  // The list may be shorter than the three areas or hold a null entry; either way the delegate is
  // not called.
  if (index >= news_.size() || !news_[index]) return;
  if (auto listener = delegate()) listener->tapView(news_[index]);
}

void AdditionalEntertainmentView::tapTop(ui::GestureRecognizer&) { selectItem(0); }
void AdditionalEntertainmentView::tapleft(ui::GestureRecognizer&) { selectItem(1); }
void AdditionalEntertainmentView::tapright(ui::GestureRecognizer&) { selectItem(2); }

namespace {

std::shared_ptr<ui::Label> makeLabel(const gfx::Rect& frame, double size, const gfx::Color& color,
                                     gfx::TextAlignment alignment = gfx::TextAlignment::Left) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::systemFont(size));
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  label->setBackgroundColor(gfx::Color::clear());
  // The label takes no touches itself, so that a tap on the text counts for the area, which has
  // the recognizer.
  label->setUserInteractionEnabled(false);
  return label;
}

// A 280 x 200 block: the top item across the width (title, two lines of summary, source and
// time), then the left and right items side by side (two lines of title, source and time).
ui::Interface buildAdditionalEntertainmentView() {
  auto block = base::make<AdditionalEntertainmentView>(gfx::Rect(0, 0, 280, 200));
  block->setBackgroundColor(gfx::Color::fromRGB255(230, 230, 230));
  const gfx::Color titleColor = gfx::Color::fromRGB255(51, 51, 51);
  const gfx::Color noteColor = gfx::Color::gray();
  ui::Interface layout;
  layout.topLevel.push_back(block);

  auto top = ui::View::create(gfx::Rect(0, 0, 280, 96));
  auto title0 = makeLabel(gfx::Rect(10, 8, 260, 18), 14, titleColor);
  title0->setFont(gfx::Font::boldSystemFont(14));
  auto content0 = makeLabel(gfx::Rect(10, 30, 260, 36), 12, gfx::Color::fromRGB255(102, 102, 102));
  content0->setNumberOfLines(2);
  auto from0 = makeLabel(gfx::Rect(10, 72, 100, 14), 10, noteColor);
  auto time0 = makeLabel(gfx::Rect(170, 72, 100, 14), 10, noteColor, gfx::TextAlignment::Right);
  for (const auto& label : {title0, content0, from0, time0}) top->addSubview(label);
  block->addSubview(top);
  block->setItemOutlets(0, top, title0, from0, time0);
  block->setContent0Label(content0);
  layout.outlets = {{"topBackgroundView", top}, {"title0Label", title0}, {"content0Label", content0},
                    {"from0Label", from0},      {"time0Label", time0}};

  // Row i belongs to outlet index i + 1. The columns are area, title, source and time, the order
  // in which they are read below.
  const char* names[2][4] = {{"leftBackGroundView", "title1Label", "from1Label", "time1Label"},
                             {"rightBackGroundView", "title2Label", "from2Label", "time2Label"}};
  for (int i = 0; i < 2; ++i) {
    // Two areas 139 wide at a step of 141 cover 0 to 139 and 141 to 280, which leaves a gap of 2
    // where the grey of the block shows. The gap under the top area is 4, from 96 to 100.
    auto area = ui::View::create(gfx::Rect(i * 141, 100, 139, 100));
    auto title = makeLabel(gfx::Rect(8, 8, 123, 36), 13, titleColor);
    title->setNumberOfLines(2);
    auto from = makeLabel(gfx::Rect(8, 76, 60, 14), 10, noteColor);
    auto time = makeLabel(gfx::Rect(60, 76, 71, 14), 10, noteColor, gfx::TextAlignment::Right);
    for (const auto& label : {title, from, time}) area->addSubview(label);
    block->addSubview(area);
    block->setItemOutlets(i + 1, area, title, from, time);
    layout.outlets[names[i][0]] = area;
    layout.outlets[names[i][1]] = title;
    layout.outlets[names[i][2]] = from;
    layout.outlets[names[i][3]] = time;
  }
  for (const auto& area : {block->topBackgroundView(), block->leftBackGroundView(), block->rightBackGroundView()}) {
    area->setBackgroundColor(gfx::Color::white());
  }
  // Comes after the outlets: an area set later would get no recognizer. It runs once for each
  // block, since another call would add a second recognizer to each area.
  block->awakeFromNib();
  return layout;
}

// The initializer does the work: it registers the builder under the layout name during static
// initialization, and loadFromLayout finds it by that name.
const bool kAdditionalEntertainmentViewRegistered =
    ui::InterfaceRegistry::registerInterface(AdditionalEntertainmentView::kLayout, buildAdditionalEntertainmentView);

}  // namespace
