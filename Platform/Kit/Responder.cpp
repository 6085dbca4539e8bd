#include "Platform/Kit/Responder.h"

namespace ui {

namespace {
// Only ever touched on the main thread; cleared by the holder's destructor.
Responder* g_firstResponder = nullptr;

Responder::FirstResponderObserver& observer() {
  static Responder::FirstResponderObserver o;
  return o;
}

// Depth of become calls that are resigning the previous holder.
int g_changingFocus = 0;
bool changingFocus() { return g_changingFocus > 0; }

void notifyChange(Responder* previous, Responder* current) {
  if (previous == current) return;
  auto o = observer();  // a copy: the observer may replace itself
  if (o) o(previous, current);
}
}  // namespace

BASE_REGISTER_CLASS(Responder, base::Object)

Responder::Responder() = default;

Responder::~Responder() {
  if (g_firstResponder == this) {
    g_firstResponder = nullptr;
    notifyChange(this, nullptr);  // observers only compare the pointer: it is dying
  }
}

Responder* Responder::currentFirstResponder() { return g_firstResponder; }

void Responder::setFirstResponderObserver(FirstResponderObserver o) { observer() = std::move(o); }

bool Responder::becomeFirstResponder() {
  if (isFirstResponder_) return true;
  if (!canBecomeFirstResponder()) return false;
  Responder* previous = g_firstResponder;
  if (previous && previous != this) {
    ++g_changingFocus;
    bool resigned = previous->resignFirstResponder();
    --g_changingFocus;
    if (!resigned) return false;
  }
  g_firstResponder = this;
  isFirstResponder_ = true;
  firstResponderStatusChanged(true);
  notifyChange(previous, this);
  return true;
}

bool Responder::resignFirstResponder() {
  if (!isFirstResponder_) return true;
  if (!canResignFirstResponder()) return false;
  isFirstResponder_ = false;
  bool wasCurrent = g_firstResponder == this;
  if (wasCurrent) g_firstResponder = nullptr;
  firstResponderStatusChanged(false);
  // Focus moving straight to another responder is reported once, by its become call.
  if (wasCurrent && !changingFocus()) notifyChange(this, nullptr);
  return true;
}

}  // namespace ui
