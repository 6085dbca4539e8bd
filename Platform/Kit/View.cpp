/*
 * Keeps the view tree in order, passes geometry and appearance on to each view's layer, and
 * gathers layout requests into one posted pass. Setters write to the layer; its change callbacks
 * then autoresize the subviews, mark layout and display, and call frameDidChange. Insertions go
 * through attachSubview, and together with removeFromSuperview it keeps superview_ and the
 * parent's subviews_ in agreement while running the move hooks in a fixed order. Point and rect
 * conversions climb from one view to its root and descend to the other. The layout queue is
 * process-wide and has no lock, so calls that may request layout belong on the main thread.
 * Animation helpers open a ViewAnimation block, make their changes and commit it.
 */
#include "Platform/Kit/View.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ViewAnimation.h"
#include "Platform/Kit/Window.h"

namespace ui {

namespace {

// Views waiting for the coalesced layout pass, and whether the pass is queued.
// A pass that the loop drops unrun (a test's loop unbinding) resets the queue, so later
// requests schedule a new pass.
struct LayoutQueue {
  // Weak, so a queued view can be destroyed before the pass; runLayoutPass skips the expired
  // entries.
  std::vector<std::weak_ptr<base::Object>> views;
  bool scheduled = false;
  // Starts at 1 because a new view's layoutQueuedGeneration_ is 0, so a view that was never queued
  // cannot look queued.
  std::uint64_t generation = 1;

  // Raising the generation makes the marks stored in the views stale at once, without visiting the
  // views.
  void reset() {
    scheduled = false;
    ++generation;
    views.clear();
  }
};

// Never destroyed, so a PassToken that dies during process exit can still reach the queue.
LayoutQueue& layoutQueue() {
  static LayoutQueue* queue = new LayoutQueue();  // lives for the process
  return *queue;
}

// Held by the posted closure through a shared pointer, so however often the closure is copied, the
// destructor runs once, after the last copy is gone.
struct PassToken {
  bool ran = false;
  ~PassToken() {
    if (!ran) layoutQueue().reset();
  }
};

}  // namespace

// Takes the list and resets the queue before any layout runs. A setNeedsLayout() made from inside
// layoutSubviews() therefore joins a fresh generation and posts another pass.
void View::runLayoutPass() {
  auto& queue = layoutQueue();
  auto views = std::move(queue.views);
  queue.reset();
  for (auto& weak : views) {
    auto object = weak.lock();
    if (!object) continue;
    // The cast holds because scheduleLayoutPass is the one place that fills the list, and it adds
    // the calling view itself.
    auto* view = static_cast<View*>(object.get());
    // Lay out from the topmost ancestor that still needs it, so parents go first.
    View* top = view;
    // The walk goes on past clean ancestors. With A > B > C where A and C need layout and B does
    // not, top ends as A, and A's recursion reaches C through B.
    for (View* v = view->superview(); v; v = v->superview()) {
      if (v->needsLayout()) top = v;
    }
    top->layoutIfNeeded();
    // Usually finds the flag already cleared. It matters when an ancestor's layoutSubviews() moved
    // this view out of top's tree, where the first call no longer reaches it.
    view->layoutIfNeeded();
  }
}

BASE_REGISTER_CLASS(View, Responder)

View::View() : View(gfx::Rect()) {}

// No shared pointer owns the view yet, so scheduleLayoutPass returns early here, and virtual calls
// made during construction reach View's own versions, not a subclass's.
View::View(const gfx::Rect& frame) : layer_(base::make<Layer>()) {
  layer_->view_ = this;
  layer_->setFrame(frame);
  // Set directly so that even a view with an empty frame gets its first layoutSubviews();
  // attachSubview queues the pass later.
  needsLayout_ = true;
}

// Subviews and the layer are shared and may outlive this view, so their plain back pointers are
// cleared. No move or removal hooks run on this path.
View::~View() {
  for (auto& sub : subviews_) sub->superview_ = nullptr;
  if (layer_) layer_->view_ = nullptr;
}

// Shared ownership is needed: layout scheduling and superviewRef() work through weak_from_this(),
// which is empty for a view that no shared pointer owns.
std::shared_ptr<View> View::create(const gfx::Rect& frame) { return base::make<View>(frame); }

// Also null when the superview exists but is not owned by a shared pointer.
std::shared_ptr<View> View::superviewRef() const {
  if (!superview_) return nullptr;
  return std::static_pointer_cast<View>(superview_->weak_from_this().lock());
}

// ---- Geometry ----------------------------------------------------------------------------

gfx::Rect View::frame() const { return layer_->frame(); }
void View::setFrame(const gfx::Rect& frame) { layer_->setFrame(frame); }
gfx::Rect View::bounds() const { return layer_->bounds(); }
void View::setBounds(const gfx::Rect& bounds) { layer_->setBounds(bounds); }
gfx::Point View::center() const { return layer_->position(); }
void View::setCenter(const gfx::Point& center) { layer_->setPosition(center); }
gfx::AffineTransform View::transform() const { return layer_->transform(); }
void View::setTransform(const gfx::AffineTransform& transform) {
  layer_->setTransform(transform);
}

// Autoresizing runs at once from the old size, while layoutSubviews() comes later and so has the
// last word on subview frames. If size and origin change together, the size branch covers both. A
// pure scroll, such as the origin going from (0, 0) to (0, 20), requests layout but neither
// redraws nor calls frameDidChange().
void View::layerBoundsDidChange(const gfx::Rect& oldBounds) {
  gfx::Rect now = layer_->bounds();
  if (!(now.size == oldBounds.size)) {
    autoresizeSubviews(oldBounds.size);
    setNeedsLayout();
    setNeedsDisplay();
    frameDidChange();
  } else if (!(now.origin == oldBounds.origin)) {
    // A scroll-offset change lays the view out again (lists realise rows there).
    setNeedsLayout();
  }
}

// Subviews are placed in bounds coordinates, so a move alone needs no layout.
void View::layerPositionDidChange() { frameDidChange(); }

// ---- Appearance --------------------------------------------------------------------------

double View::alpha() const { return layer_->opacity(); }
void View::setAlpha(double alpha) { layer_->setOpacity(alpha); }
bool View::isHidden() const { return layer_->isHidden(); }
void View::setHidden(bool hidden) { layer_->setHidden(hidden); }
bool View::clipsToBounds() const { return layer_->masksToBounds(); }
void View::setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }
gfx::Color View::backgroundColor() const { return layer_->backgroundColor(); }
void View::setBackgroundColor(const gfx::Color& color) { layer_->setBackgroundColor(color); }

void View::setContentMode(ContentMode mode) {
  if (contentMode_ == mode) return;
  contentMode_ = mode;
  setNeedsDisplay();
}

bool View::ignoresGlobalPanGestureInChain() const {
  for (const View* v = this; v; v = v->superview_) {
    if (v->ignoreGlobalPanGesture_) return true;
  }
  return false;
}

// ---- Tree --------------------------------------------------------------------------------

Window* View::window() const { return dynamic_cast<Window*>(rootView()); }

View* View::rootView() const {
  const View* v = this;
  while (v->superview_) v = v->superview_;
  return const_cast<View*>(v);
}

// Runs twice for each window change: with before = true while the old superview links still stand,
// so window() gives the old window, and with before = false once the new links are in place. Each
// view is told before its subviews.
void View::notifyWindowChange(Window* newWindow, bool before) {
  if (before) {
    // An input leaving its window gives up focus first: otherwise the keyboard stays up over
    // whatever screen took its place, with nothing left on it that could close it. An input
    // whose delegate refuses to end editing keeps focus, as it does for endEditing.
    // (Focus taken before the input first joins a window is kept.)
    if (isFirstResponder() && window()) resignFirstResponder();
    willMoveToWindow(newWindow);
  } else {
    didMoveToWindow();
  }
  // The controller hears of the change after the view's own hook, in both phases.
  if (auto controller = controller_.lock()) controller->controlledViewWindowChange(*this, newWindow, before);
  // Copy: a hook may change the subview list.
  auto subs = subviews_;
  // A subview that a hook removes stays alive in the copy and is still notified.
  for (auto& sub : subs) sub->notifyWindowChange(newWindow, before);
}

// Common path of the insert methods. The index is clamped, so a value past the end means on top.
void View::attachSubview(const std::shared_ptr<View>& view, std::size_t index) {
  if (!view) return;
  // A view placed under its own descendant would close a loop of superviews, and rootView() would
  // never finish.
  if (view.get() == this || isDescendantOfView(view.get())) {
    TLOG_ERROR("addSubview refused: a view cannot contain itself or an ancestor");
    return;
  }
  if (view->superview_ == this) {
    // Reordering within this view: no move hooks, as on the phone.
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    std::size_t old = static_cast<std::size_t>(it - subviews_.begin());
    subviews_.erase(it);
    // The index refers to the list before the erase. Moving A to index 2 in [A, B, C] leaves [B,
    // C], the index drops to 1, and the result is [B, A, C], with A just below C as asked.
    if (index > old) --index;
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    setNeedsLayout();
    return;
  }
  std::shared_ptr<View> keep = view;  // survives removal from the old superview
  // Both windows are read before any link changes, because window() follows superview_.
  Window* oldWindow = view->window();
  Window* newWindow = window();
  view->willMoveToSuperview(this);
  if (oldWindow != newWindow) view->notifyWindowChange(newWindow, true);
  // Read after the hooks above, since one of them may already have changed the superview.
  if (View* old = view->superview_) {
    old->willRemoveSubview(view.get());
    // Detaching directly, not through removeFromSuperview(), gives the moved view one set of move
    // hooks and no passing step to a null superview.
    old->detachSubview(view.get());
  }
  // Clamped only now, because the hooks may have added or removed subviews here.
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->superview_ = this;
  view->didMoveToSuperview();
  // A move between two parents in the same window sends no window hooks.
  if (oldWindow != newWindow) view->notifyWindowChange(newWindow, false);
  didAddSubview(view.get());
  setNeedsLayout();
  view->setNeedsLayout();
}

// Only unlinks; the callers run the hooks. The back pointer is cleared before the erase because
// the erase may drop the last reference to the view.
void View::detachSubview(View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(),
                         [view](const std::shared_ptr<View>& s) { return s.get() == view; });
  if (it == subviews_.end()) return;
  view->superview_ = nullptr;
  subviews_.erase(it);
  setNeedsLayout();
}

// The end of the list is the front: hitTest searches from there.
void View::addSubview(const std::shared_ptr<View>& view) {
  attachSubview(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  attachSubview(view, index);
}

namespace {
// A null view gives -1 as well, since attachSubview never stores null.
std::ptrdiff_t indexOf(const std::vector<std::shared_ptr<View>>& list, const View* view) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == view) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}
}  // namespace

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling) {
  auto i = indexOf(subviews_, sibling);
  if (i < 0) {
    attachSubview(view, subviews_.size());
  } else {
    // For [A, B, C], inserting above A gives index 1. If the view is already in this list,
    // attachSubview corrects the index for its removal.
    attachSubview(view, static_cast<std::size_t>(i) + 1);
  }
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
  auto i = indexOf(subviews_, sibling);
  attachSubview(view, i < 0 ? 0 : static_cast<std::size_t>(i));
}

void View::bringSubviewToFront(const View* view) {
  auto i = indexOf(subviews_, view);
  if (i < 0) return;
  // Holds the view across the erase, which could otherwise destroy it. Only the order changes: no
  // hooks run and no layout is requested.
  auto keep = subviews_[static_cast<std::size_t>(i)];
  subviews_.erase(subviews_.begin() + i);
  subviews_.push_back(keep);
}

void View::sendSubviewToBack(const View* view) {
  auto i = indexOf(subviews_, view);
  if (i < 0) return;
  auto keep = subviews_[static_cast<std::size_t>(i)];
  subviews_.erase(subviews_.begin() + i);
  subviews_.insert(subviews_.begin(), keep);
}

void View::exchangeSubviewAtIndex(std::size_t index1, std::size_t index2) {
  if (index1 >= subviews_.size() || index2 >= subviews_.size()) return;
  std::swap(subviews_[index1], subviews_[index2]);
}

void View::removeFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  // The parent's list may hold the last other reference; this one keeps the view alive for the
  // hooks that run after the detach.
  auto keep = std::static_pointer_cast<View>(weak_from_this().lock());
  Window* oldWindow = window();
  willMoveToSuperview(nullptr);
  // Sent while still attached, because notifyWindowChange gives up focus only if window() is not
  // null.
  if (oldWindow) notifyWindowChange(nullptr, true);
  parent->willRemoveSubview(this);
  parent->detachSubview(this);
  didMoveToSuperview();
  if (oldWindow) notifyWindowChange(nullptr, false);
}

View* View::viewWithTag(int tag) const {
  // Tags default to 0, so searching for 0 returns the starting view itself unless its tag was set
  // to something else.
  if (tag_ == tag) return const_cast<View*>(this);
  for (const auto& sub : subviews_) {
    if (View* found = sub->viewWithTag(tag)) return found;
  }
  return nullptr;
}

bool View::isDescendantOfView(const View* view) const {
  if (!view) return false;
  for (const View* v = this; v; v = v->superview_) {
    if (v == view) return true;
  }
  return false;
}

// ---- Layout and display ------------------------------------------------------------------

void View::scheduleLayoutPass() {
  auto& queue = layoutQueue();
  // The generation mark lets a view enter the list once per pass: ten setNeedsLayout() calls in a
  // turn add one entry.
  if (queue.scheduled && layoutQueuedGeneration_ == queue.generation) return;
  auto self = weak_from_this();
  if (self.expired()) return;  // not shared yet (inside a constructor): asked again later
  layoutQueuedGeneration_ = queue.generation;
  queue.views.push_back(self);
  // The first view to ask posts the pass; later ones only join the list.
  if (queue.scheduled) return;
  queue.scheduled = true;
  auto token = std::make_shared<PassToken>();
  base::MainLoop::current().post([token] {
    // Marked before the pass runs. Layout may already have queued views for the next pass, and a
    // token with ran still false would wipe them when destroyed.
    token->ran = true;
    runLayoutPass();
  });
}

// The flag is set even when the view cannot be queued yet, so a later layoutIfNeeded() still sees
// the request.
void View::setNeedsLayout() {
  needsLayout_ = true;
  scheduleLayoutPass();
}

void View::layoutIfNeeded() {
  // inLayout_ stops a layoutSubviews() that calls layoutIfNeeded() on its own view from entering
  // itself again; the subviews are still visited.
  if (needsLayout_ && !inLayout_) {
    // Cleared before the call, so a request made during layoutSubviews() survives for the next
    // pass.
    needsLayout_ = false;
    inLayout_ = true;
    auto keep = weak_from_this().lock();
    layoutSubviews();
    inLayout_ = false;
  }
  // Runs even if this view was clean, because a view deeper down may need layout. Copied after
  // layoutSubviews(), so subviews added there are included.
  auto subs = subviews_;
  for (auto& sub : subs) sub->layoutIfNeeded();
}

void View::setNeedsDisplay() {
  needsDisplay_ = true;
  layer_->setNeedsRedraw();
}

void View::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)context;
  (void)rect;
}

gfx::Size View::sizeThatFits(const gfx::Size& size) const {
  (void)size;
  return bounds().size;
}

void View::sizeToFit() {
  gfx::Size fitted = sizeThatFits(bounds().size);
  gfx::Rect f = frame();
  setFrame(gfx::Rect(f.origin, fitted));
}

// Applies one size change to each subview that has a mask, each axis on its own. Say the width
// grows from 100 to 200 and a subview has x = 20 and width = 60 with both margins and the width
// flexible: the 100 extra points split 20/60/20, giving x = 40 and width = 120.
void View::autoresizeSubviews(const gfx::Size& oldSize) {
  if (!autoresizesSubviews_) return;
  gfx::Size newSize = bounds().size;
  double dw = newSize.width - oldSize.width;
  double dh = newSize.height - oldSize.height;
  // Shares a change among the flexible lengths in proportion to them (equally when they
  // are all zero), the phone's arithmetic.
  auto share = [](double delta, bool flexA, double a, bool flexB, double b, bool flexC, double c,
                  double* outA, double* outB, double* outC) {
    *outA = *outB = *outC = 0;
    int count = int(flexA) + int(flexB) + int(flexC);
    // With nothing flexible the outputs stay 0, so the subview keeps its origin and size on that
    // axis.
    if (count == 0 || delta == 0) return;
    double total = (flexA ? a : 0) + (flexB ? b : 0) + (flexC ? c : 0);
    // Avoids dividing by zero. A subview as wide as its parent, with only the side margins
    // flexible, has two zero margins: growth of 40 gives 20 to each and keeps it centred.
    if (total == 0) {
      if (flexA) *outA = delta / count;
      if (flexB) *outB = delta / count;
      if (flexC) *outC = delta / count;
      return;
    }
    if (flexA) *outA = delta * a / total;
    if (flexB) *outB = delta * b / total;
    if (flexC) *outC = delta * c / total;
  };
  // Copied because setFrame can run hooks that change the subview list.
  auto subs = subviews_;
  for (auto& sub : subs) {
    unsigned m = sub->autoresizingMask_;
    if (m == kAutoresizingNone) continue;
    gfx::Rect f = sub->frame();
    double left, width, right, top, height, bottom;
    // The far margin is passed in so that it takes its part of the change; its own result is
    // dropped, as the frame is kept as origin and size.
    share(dw, m & kAutoresizingFlexibleLeftMargin, f.minX(), m & kAutoresizingFlexibleWidth,
          f.width(), m & kAutoresizingFlexibleRightMargin, oldSize.width - f.maxX(), &left,
          &width, &right);
    share(dh, m & kAutoresizingFlexibleTopMargin, f.minY(), m & kAutoresizingFlexibleHeight,
          f.height(), m & kAutoresizingFlexibleBottomMargin, oldSize.height - f.maxY(), &top,
          &height, &bottom);
    (void)right;
    (void)bottom;
    // Shrinking can exceed the length: a flexible width of 10 with a change of -50 would become
    // -40, and is held at 0.
    gfx::Rect nf(f.minX() + left, f.minY() + top, std::max(0.0, f.width() + width),
                 std::max(0.0, f.height() + height));
    if (!(nf == f)) sub->setFrame(nf);
  }
}

// ---- Hit testing -------------------------------------------------------------------------

bool View::pointInside(const gfx::Point& point) const { return bounds().contains(point); }

View* View::hitTest(const gfx::Point& point) {
  if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01) return nullptr;
  if (!pointInside(point)) return nullptr;
  // Goes from front to back, so where subviews overlap the one added on top wins. The point is
  // converted into each subview's own space before asking it.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    View* sub = it->get();
    if (View* hit = sub->hitTest(sub->convertPointFromSuperview(point))) return hit;
  }
  return this;
}

// ---- Coordinate conversion ---------------------------------------------------------------

gfx::Point View::convertPointToSuperview(const gfx::Point& point) const {
  return layer_->transformToSuperlayer().apply(point);
}

gfx::Point View::convertPointFromSuperview(const gfx::Point& point) const {
  return layer_->transformToSuperlayer().inverted().apply(point);
}

// Stops in the root's own bounds space; the root's step to its superlayer is not applied.
gfx::Point View::pointToRootSpace(gfx::Point point, const View** root) const {
  const View* v = this;
  while (v->superview_) {
    point = v->convertPointToSuperview(point);
    v = v->superview_;
  }
  *root = v;
  return point;
}

gfx::Point View::pointFromRootSpace(gfx::Point point, const View* root) const {
  std::vector<const View*> chain;
  // Gathers the views from this one up to, but not including, root, then converts from the top
  // down. The root must be an ancestor or this view itself; for this view the chain is empty and
  // the point comes back unchanged.
  for (const View* v = this; v != root && v; v = v->superview_) chain.push_back(v);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    point = (*it)->convertPointFromSuperview(point);
  }
  return point;
}

// Goes up to the shared root and down again. With unscrolled, untransformed views at (10, 20) and
// (50, 50) under one root, (5, 5) in the first is (15, 25) in the root and (-35, -25) in the
// second.
gfx::Point View::convertPointToView(const gfx::Point& point, const View* view) const {
  const View* myRoot = nullptr;
  gfx::Point p = pointToRootSpace(point, &myRoot);
  if (!view) return p;  // the window's (or root's) space
  const View* theirRoot = view->rootView();
  if (theirRoot != myRoot) {
    // Different trees: go through screen space, where each root sits at its own frame.
    p = myRoot->convertPointToSuperview(p);
    p = theirRoot->convertPointFromSuperview(p);
  }
  return view->pointFromRootSpace(p, theirRoot);
}

gfx::Point View::convertPointFromView(const gfx::Point& point, const View* view) const {
  if (!view) {
    const View* root = rootView();
    return pointFromRootSpace(point, root);
  }
  // The same conversion with the roles swapped: out of view's space into this view's.
  return view->convertPointToView(point, this);
}

namespace {
gfx::Rect boundingBox(const gfx::Point pts[4]) {
  // Seeded from the first corner, not from zero, so a box that lies away from the origin does not
  // stretch to include it.
  double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, pts[i].x);
    maxX = std::max(maxX, pts[i].x);
    minY = std::min(minY, pts[i].y);
    maxY = std::max(maxY, pts[i].y);
  }
  return gfx::Rect(minX, minY, maxX - minX, maxY - minY);
}
}  // namespace

// All four corners are converted because a rotation can make any of them the extreme one. A 100 by
// 20 rect turned by 90 degrees comes out as 20 by 100.
gfx::Rect View::convertRectToView(const gfx::Rect& rect, const View* view) const {
  gfx::Rect r = rect.standardized();
  gfx::Point pts[4] = {convertPointToView({r.minX(), r.minY()}, view),
                       convertPointToView({r.maxX(), r.minY()}, view),
                       convertPointToView({r.minX(), r.maxY()}, view),
                       convertPointToView({r.maxX(), r.maxY()}, view)};
  return boundingBox(pts);
}

gfx::Rect View::convertRectFromView(const gfx::Rect& rect, const View* view) const {
  gfx::Rect r = rect.standardized();
  gfx::Point pts[4] = {convertPointFromView({r.minX(), r.minY()}, view),
                       convertPointFromView({r.maxX(), r.minY()}, view),
                       convertPointFromView({r.minX(), r.maxY()}, view),
                       convertPointFromView({r.maxX(), r.maxY()}, view)};
  return boundingBox(pts);
}

// ---- Responder ---------------------------------------------------------------------------

Responder* View::nextResponder() const {
  // A controller that has been destroyed counts as none, so the chain goes on to the superview.
  if (auto controller = controller_.lock()) return controller.get();
  return superview_;
}

// Returns true without touching focus when there is no first responder, when it is not a view, or
// when it lies outside this subtree.
bool View::endEditing(bool force) {
  Responder* current = Responder::currentFirstResponder();
  auto* view = dynamic_cast<View*>(current);
  if (!view || !view->isDescendantOfView(this)) return true;
  if (view->resignFirstResponder()) return true;
  (void)force;  // a refusing field keeps focus; forcing is the keyboard layer's business
  return false;
}

// ---- Animation entry points --------------------------------------------------------------

void View::animate(double duration, double delay, const AnimationOptions& options,
                   const std::function<void()>& animations, std::function<void(bool)> completion) {
  ViewAnimation::BlockSettings settings;
  settings.duration = duration;
  settings.delay = delay;
  settings.options = options;
  settings.completion = std::move(completion);
  ViewAnimation::begin(std::move(settings));
  // An empty function is allowed; the block is still opened and committed, so begin and commit
  // stay paired.
  if (animations) animations();
  ViewAnimation::commit();
}

void View::animate(double duration, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
  animate(duration, 0, AnimationOptions(), animations, std::move(completion));
}

void View::transition(View& view, double duration, const AnimationOptions& options,
                      const std::function<void()>& animations,
                      std::function<void(bool)> completion) {
  ViewAnimation::BlockSettings settings;
  settings.duration = duration;
  settings.options = options;
  settings.completion = std::move(completion);
  ViewAnimation::begin(std::move(settings));
  ViewAnimation::recordTransition(view, options.transition);
  if (animations) animations();
  ViewAnimation::commit();
}

void View::transitionFromView(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to,
                              double duration, const AnimationOptions& options,
                              std::function<void(bool)> completion) {
  if (!from || !to) {
    TLOG_WARN("transitionFromView without both views");
    // Posted rather than called here, so the caller never gets its completion before this function
    // returns.
    if (completion) base::MainLoop::current().post([completion] { completion(true); });
    return;
  }
  // Read up front, because from loses its superview further down.
  View* container = from->superview();
  ViewAnimation::BlockSettings settings;
  settings.duration = duration;
  settings.options = options;
  settings.completion = std::move(completion);
  ViewAnimation::begin(std::move(settings));
  // Without a container the transition is recorded on to, and unless the show/hide option is set
  // the tree stays as it is.
  ViewAnimation::recordTransition(container ? *container : *to, options.transition);
  if (options.showHideTransitionViews) {
    from->setHidden(true);
    to->setHidden(false);
  } else if (container) {
    // Inserting before removing lets to inherit the place of from: [X, from, Y] becomes [X, from,
    // to, Y], then [X, to, Y]. With from already gone, to would land on top.
    container->insertSubviewAbove(to, from.get());
    from->removeFromSuperview();
  }
  ViewAnimation::commit();
}

// Leaves the block open until commitAnimations(); the setters below change it in the meantime.
void View::beginAnimations(const std::string& animationID, base::Value context) {
  ViewAnimation::BlockSettings settings;
  settings.animationID = animationID;
  settings.context = std::move(context);
  ViewAnimation::begin(std::move(settings));
}

void View::commitAnimations() { ViewAnimation::commit(); }

void View::setAnimationDuration(double duration) {
  // Without an open block the call does nothing, and the value is not kept for a later block. The
  // same holds for the other block setters.
  if (auto* b = ViewAnimation::currentBlock()) b->duration = duration;
}

void View::setAnimationDelay(double delay) {
  if (auto* b = ViewAnimation::currentBlock()) b->delay = delay;
}

void View::setAnimationCurve(AnimationCurve curve) {
  if (auto* b = ViewAnimation::currentBlock()) b->options.curve = curve;
}

void View::setAnimationBeginsFromCurrentState(bool on) {
  if (auto* b = ViewAnimation::currentBlock()) b->options.beginFromCurrentState = on;
}

void View::setAnimationDelegate(std::weak_ptr<ViewAnimationDelegate> delegate) {
  // Held weakly, so an open block does not keep its delegate alive.
  if (auto* b = ViewAnimation::currentBlock()) b->delegate = std::move(delegate);
}

void View::setAnimationTransition(AnimationTransition transition, View* view) {
  if (!view || !ViewAnimation::currentBlock()) return;
  ViewAnimation::recordTransition(*view, transition);
}

void View::setAnimationsEnabled(bool enabled) { ViewAnimation::setEnabled(enabled); }
bool View::areAnimationsEnabled() { return ViewAnimation::isEnabled(); }

std::string View::description() const {
  gfx::Rect f = frame();
  return base::format("<%@: %p; frame = (%g %g; %g %g); tag = %d>", className(),
                      static_cast<const void*>(this), f.x(), f.y(), f.width(), f.height(), tag_);
}

}  // namespace ui
