/*
 * Rebuilds a picture's grid as child views of the background image. loadData only stores the
 * picture, starts the background image and asks for a layout; layoutSubviews then has the picture
 * compute its rectangles for the current size and creates a PieceItemView for each place and each
 * held piece. Since the children are thrown away at every layout, changes made to them from
 * outside do not last.
 */
#include "UI/PieceGraph/Views/GraphView.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGraph.h"
#include "TabrinData/DataModel/DMPiece.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/PieceGraph/Views/CountCircleBgView.h"
#include "UI/PieceGraph/Views/PieceItemView.h"

BASE_REGISTER_CLASS(GraphView, ui::View)

GraphView::GraphView() = default;
GraphView::GraphView(const gfx::Rect& frame) : ui::View(frame) {}
GraphView::~GraphView() = default;

std::shared_ptr<GraphView> GraphView::create(const gfx::Rect& frame) { return base::make<GraphView>(frame); }

void GraphView::didInit() {
  ui::View::didInit();
  bgView_ = ui::ImageView::create(bounds());
  bgView_->setContentMode(ui::ContentMode::ScaleToFill);
  addSubview(bgView_);
}

void GraphView::loadData(const std::shared_ptr<DMGraph>& graph) {
  graph_ = graph;
  const std::string path = graph ? "/" + graph->bg_url : std::string();
  ButtonImageLoader::setImageWithURL(*bgView_, graph ? CampusSingleton::convertNeedPath(path) : std::string(),
                                     nullptr);
  setNeedsLayout();
}

void GraphView::layoutSubviews() {
  ui::View::layoutSubviews();
  bgView_->setFrame(bounds());
  // Iterates over a copy, because removeFromSuperview changes the list of subviews during the
  // loop.
  for (const auto& child : std::vector<std::shared_ptr<ui::View>>(bgView_->subviews())) child->removeFromSuperview();
  // The old places are already removed here, so a null picture leaves an empty background.
  if (!graph_) return;
  // Must come before rectArr is read below, since the rectangles depend on the current bounds.
  graph_->caculteEveryPieceRect(bounds().size, kCap, gfx::EdgeInsets());
  // The picture's layout gives no places to a grid it refuses (none, negative or too many).
  const std::size_t places = graph_->rectArr.size();
  for (std::size_t k = 0; k < places; ++k) {
    // Positions count from 1 while k counts from 0: k = 0 asks for position 1 and shows "1".
    auto place = PieceItemView::create(graph_->getPositionRect(static_cast<int>(k) + 1));
    place->numberLB()->setText(base::format("%d", static_cast<int>(k) + 1));
    // A numbered place has no held count, so its circle is made invisible.
    place->countView()->setAlpha(0);
    bgView_->addSubview(place);
  }
  // Held pieces lie above the numbered places; a piece outside the grid has no place.
  for (const auto& piece : graph_->pieceArr) {
    if (!piece || piece->rect.isEmpty()) continue;
    auto item = PieceItemView::create(piece->rect);
    item->loadData(*piece);
    bgView_->addSubview(item);
  }
}
