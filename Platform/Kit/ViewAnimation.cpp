/*
 * Keeps open animation blocks, committed groups and per-property entries in one process-wide
 * engine, and works out in-between values only when asked. begin() pushes a block, recordChange()
 * fills the innermost one, and commit() pops it, turns its changes into entries and posts a
 * completion to the main loop. presentationNumbers() then measures an entry against the clock on
 * every call. completeGroup() drops a group with its entries and tells the delegate and the
 * completion, whether its time ran out or later blocks took over its properties.
 */
#include "Platform/Kit/ViewAnimation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/Layer.h"

namespace ui {

namespace {

// One committed block: its timing and completion, and how many of its properties are still
// its own.
struct Group {
  ViewAnimation::BlockSettings settings;
  double start = 0;  // monotonic, after the delay
  // Entries still filed under this group; reaching zero through takeovers makes it complete early.
  int ownedEntries = 0;
  bool interrupted = false;
  // Makes completion run once: an overtaken group can have both its timed task and an early one
  // queued.
  bool done = false;
};

// One property of one view, animated by a group.
struct Entry {
  std::weak_ptr<base::Object> view;
  std::shared_ptr<Group> group;
  std::vector<double> from;
  std::vector<double> to;
};

// A change waiting in an open block. The raw pointer is compared and later becomes part of the map
// key; the weak one tells commit() whether the view still lives.
struct Change {
  std::weak_ptr<base::Object> view;
  const View* viewPtr = nullptr;
  std::string key;
  std::vector<double> from;
  std::vector<double> to;
};

struct OpenBlock {
  ViewAnimation::BlockSettings settings;
  std::vector<Change> changes;
};

struct Engine {
  std::vector<OpenBlock> open;
  // Keyed by address, which a new view can reuse after the old one dies, so lookups also compare
  // Entry::view.
  std::map<std::pair<const View*, std::string>, Entry> entries;
  std::vector<std::shared_ptr<Group>> groups;
  bool enabled = true;
};

Engine& engine() {
  static Engine* e = new Engine();  // lives for the process
  return *e;
}

// Only lookups are translated. recordChange() files its key as given, so callers there have to
// pass the layer names.
std::string normalizedKey(std::string_view key) {
  if (key == "alpha") return "opacity";
  if (key == "center") return "position";
  return std::string(key);
}

// The entries and the group go before the callbacks run, so a callback that asks isAnimating() or
// commits a new block does not meet this group.
void completeGroup(const std::shared_ptr<Group>& group, bool finished) {
  if (group->done) return;
  group->done = true;
  auto& e = engine();
  for (auto it = e.entries.begin(); it != e.entries.end();) {
    if (it->second.group == group) {
      it = e.entries.erase(it);
    } else {
      ++it;
    }
  }
  e.groups.erase(std::remove(e.groups.begin(), e.groups.end(), group), e.groups.end());
  // Copy what the callbacks need: they may start new animations.
  auto settings = group->settings;
  if (auto delegate = settings.delegate.lock()) {
    delegate->animationDidStop(settings.animationID, finished, settings.context);
  }
  if (settings.completion) settings.completion(finished);
}

void postCompletion(const std::shared_ptr<Group>& group, double delay) {
  // The flag is read when the task runs, so a takeover during the animation still turns finished
  // to false.
  auto run = [group] { completeGroup(group, !group->interrupted); };
  if (delay > 0) {
    base::MainLoop::current().postDelayed(delay, run);
  } else {
    base::MainLoop::current().post(run);
  }
}

}  // namespace

void ViewAnimation::begin(BlockSettings settings) {
  engine().open.push_back(OpenBlock{std::move(settings), {}});
}

// The pointer leads into the vector of open blocks: the next begin() or commit() can invalidate
// it.
ViewAnimation::BlockSettings* ViewAnimation::currentBlock() {
  auto& e = engine();
  return e.open.empty() ? nullptr : &e.open.back().settings;
}

bool ViewAnimation::isRecording() {
  auto& e = engine();
  return e.enabled && !e.open.empty();
}

void ViewAnimation::setEnabled(bool enabled) { engine().enabled = enabled; }
bool ViewAnimation::isEnabled() { return engine().enabled; }

void ViewAnimation::recordChange(View& view, const std::string& key, std::vector<double> from,
                                 std::vector<double> to) {
  auto& e = engine();
  // While disabled, changes go unrecorded, but the block itself still commits as an empty one and
  // its completion still runs.
  if (e.open.empty() || !e.enabled) return;
  auto& changes = e.open.back().changes;
  // Opacity set from 1 to 0.5 and then from 0.5 to 0 leaves one change, from 1 to 0.
  for (auto& c : changes) {
    if (c.viewPtr == &view && c.key == key) {
      c.to = std::move(to);  // set twice in one block: keep the first start, the last end
      return;
    }
  }
  Change change;
  change.view = view.weak_from_this();
  change.viewPtr = &view;
  change.key = key;
  // Beginning from the current state starts where the running animation shows the
  // property now, not from its model value.
  if (e.open.back().settings.options.beginFromCurrentState) {
    // An opacity running linearly from 1 to 0 shows 0.75 a quarter of the way through, so the new
    // change starts at 0.75 and not at the model's 0. When nothing runs, the empty result fails
    // the size test and the given start stays.
    auto shown = presentationNumbers(view, key);
    if (shown.size() == from.size()) from = std::move(shown);
  }
  change.from = std::move(from);
  change.to = std::move(to);
  changes.push_back(std::move(change));
}

void ViewAnimation::recordTransition(View& view, AnimationTransition transition) {
  auto& e = engine();
  if (e.open.empty()) return;
  e.open.back().settings.transitionView = &view;
  double kind = static_cast<double>(transition);
  // Start and end are equal because there is nothing to interpolate; the entry serves
  // isAnimating() and lets a later transition of this view interrupt this one.
  recordChange(view, "transition", {kind}, {kind});
}

void ViewAnimation::commit() {
  auto& e = engine();
  if (e.open.empty()) {
    TLOG_WARN("commitAnimations without beginAnimations");
    return;
  }
  // The block leaves the stack before the delegate is called, so animationWillStart() can open and
  // commit blocks of its own.
  OpenBlock block = std::move(e.open.back());
  e.open.pop_back();

  auto group = std::make_shared<Group>();
  group->settings = std::move(block.settings);
  const auto& s = group->settings;
  // A NaN or negative delay counts as 0. A NaN duration also becomes 0 and so takes the
  // nothing-to-animate path.
  double delay = std::max(0.0, std::isnan(s.delay) ? 0.0 : s.delay);
  double duration = std::isnan(s.duration) ? 0.0 : s.duration;
  group->start = base::Clock::monotonic() + delay;

  if (auto delegate = s.delegate.lock()) delegate->animationWillStart(s.animationID, s.context);

  if (block.changes.empty() || duration <= 0) {
    // Nothing to animate: the completion follows on a later turn (after the delay).
    e.groups.push_back(group);
    // An empty block of 0.2 s completes on the next turn whatever its delay; a block of duration 0
    // with a delay of 0.5 completes after 0.5 s.
    postCompletion(group, duration > 0 ? 0 : delay);
    return;
  }

  for (auto& change : block.changes) {
    // Also skips a view that no shared_ptr owns, since its weak pointer was empty from the start.
    if (change.view.expired()) continue;
    auto id = std::make_pair(change.viewPtr, change.key);
    auto found = e.entries.find(id);
    if (found != e.entries.end()) {
      auto previous = found->second.group;
      // False when the entry belonged to a dead view at the same address; its group then does not
      // count as interrupted.
      bool sameView = found->second.view.lock().get() == change.view.lock().get();
      e.entries.erase(found);
      if (sameView && previous && !previous->done) {
        previous->interrupted = true;
        // A group animating opacity and position drops to 1 when opacity is taken: it runs to its
        // end and reports finished = false. Losing position too brings it to 0 and completes it on
        // the next turn.
        if (--previous->ownedEntries <= 0) {
          // Everything it animated was taken over: it stops now, unfinished.
          base::MainLoop::current().post([previous] { completeGroup(previous, false); });
        }
      }
    }
    Entry entry;
    entry.view = change.view;
    entry.group = group;
    entry.from = std::move(change.from);
    entry.to = std::move(change.to);
    e.entries.emplace(id, std::move(entry));
    ++group->ownedEntries;
  }
  e.groups.push_back(group);
  postCompletion(group, delay + duration);
}

std::vector<double> ViewAnimation::presentationNumbers(const View& view, std::string_view key) {
  auto& e = engine();
  auto it = e.entries.find(std::make_pair(&view, normalizedKey(key)));
  if (it == e.entries.end()) return {};
  const Entry& entry = it->second;
  if (entry.view.lock().get() != &view) return {};
  const auto& s = entry.group->settings;
  double duration = s.duration;
  double elapsed = base::Clock::monotonic() - entry.group->start;
  // Elapsed time is negative during the delay and clamps to 0, so the start value shows until the
  // delay is over.
  double t = duration > 0 ? std::clamp(elapsed / duration, 0.0, 1.0) : 1.0;
  t = applyCurve(s.options.curve, t);
  std::vector<double> out(entry.to.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    // A component with no recorded start stays at its end value throughout.
    double from = i < entry.from.size() ? entry.from[i] : entry.to[i];
    out[i] = from + (entry.to[i] - from) * t;
  }
  return out;
}

bool ViewAnimation::isAnimating(const View& view, std::string_view key) {
  auto& e = engine();
  auto it = e.entries.find(std::make_pair(&view, normalizedKey(key)));
  // Stays true through the delay, and after the curve reaches 1 until the completion task removes
  // the entry.
  return it != e.entries.end() && it->second.view.lock().get() == &view;
}

std::size_t ViewAnimation::pendingBlockCount() { return engine().groups.size(); }

void ViewAnimation::resetForTesting() {
  auto& e = engine();
  // Completion tasks already queued on the main loop still hold their groups; the flag makes them
  // return without calling anyone.
  for (auto& g : e.groups) g->done = true;
  e.groups.clear();
  e.entries.clear();
  e.open.clear();
  e.enabled = true;
}

double ViewAnimation::applyCurve(AnimationCurve curve, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (curve) {
    case AnimationCurve::Linear:
      return t;
    case AnimationCurve::EaseIn:
      return t * t;
    case AnimationCurve::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case AnimationCurve::EaseInOut:
      // The halves meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
      return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

double presentationValue(const View& view, std::string_view key) {
  std::string_view k = key;
  // Dotted component names are translated here because normalizedKey() knows only whole
  // properties.
  if (k == "alpha") k = "opacity";
  if (k == "center.x") k = "position.x";
  if (k == "center.y") k = "position.y";
  return view.layer().presentationValue(k);
}

gfx::Rect presentationFrame(const View& view) {
  const Layer& layer = view.layer();
  auto position = ViewAnimation::presentationNumbers(view, "position");
  auto bounds = ViewAnimation::presentationNumbers(view, "bounds");
  auto transform = ViewAnimation::presentationNumbers(view, "transform");
  // Each part falls back to the model on its own, so a view animating only its position keeps its
  // model bounds and transform.
  gfx::Point p = position.size() == 2 ? gfx::Point(position[0], position[1]) : layer.position();
  gfx::Rect b = bounds.size() == 4 ? gfx::Rect(bounds[0], bounds[1], bounds[2], bounds[3])
                                   : layer.bounds();
  gfx::AffineTransform t = transform.size() == 6
                               ? gfx::AffineTransform(transform[0], transform[1], transform[2],
                                                      transform[3], transform[4], transform[5])
                               : layer.transform();
  gfx::Point anchor = layer.anchorPoint();
  // The anchor is a fraction of the bounds. For bounds (0, 0, 100, 50), anchor (0.5, 0.5),
  // position (200, 100) and no transform, the anchor lies at (50, 25) and the frame's origin comes
  // out at (150, 75).
  gfx::Point anchorInBounds(b.origin.x + anchor.x * b.size.width,
                            b.origin.y + anchor.y * b.size.height);
  auto toSuper = gfx::AffineTransform::makeTranslation(-anchorInBounds.x, -anchorInBounds.y)
                     .concat(t)
                     .concat(gfx::AffineTransform::makeTranslation(p.x, p.y));
  return toSuper.apply(b);
}

}  // namespace ui
