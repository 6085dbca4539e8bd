// Owners: weak references to the object a queued call, an observation or an observer belongs to
// (anything held by shared_ptr; weak_from_this() converts). They compare by the object they
// watch (owner_before), which still holds once that object is gone.
#pragma once

#include <memory>

namespace base {

using Owner = std::weak_ptr<const void>;

inline bool sameOwner(const Owner& a, const Owner& b) { return !a.owner_before(b) && !b.owner_before(a); }

// No owner was given: nothing to outlive.
inline bool isEmptyOwner(const Owner& owner) { return sameOwner(owner, Owner()); }

}  // namespace base
