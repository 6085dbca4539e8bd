// The writes a screen has sent and not yet seen answered, counted by message type.
//
// Writes go through the outbox, which runs no request hook, so the base screen's pending list
// knows only its plain GETs. A result that names its item (a group, an activity in its address)
// is matched by that item; one that names none (a failure before an address was known, a
// credits action, a store's answer) is only the result of a screen that still waits for one of
// that type. Every detail screen on the stack gets every result, so without this count each of
// them would take the one screen's answer as its own.
#pragma once

#include <map>

class SentRequests {
 public:
  // A request of the type went out.
  void sent(int type) { ++counts_[type]; }
  // True while a request of the type waits for its result.
  bool awaits(int type) const { return counts_.count(type) != 0; }
  // A result of the type came: forgets one request of it; true when one was waiting.
  bool answered(int type) {
    auto found = counts_.find(type);
    if (found == counts_.end()) return false;
    if (--found->second == 0) counts_.erase(found);
    return true;
  }

 private:
  std::map<int, int> counts_;
};
