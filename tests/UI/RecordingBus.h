// RecordingBus: a message handle that keeps every task message a screen sends, for tests that
// check what went out without a core behind the bus.
#pragma once

#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"

namespace controls_test {

class RecordingBus : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return base::Value();
  }
  // The arguments of the messages of one type, in the order sent.
  std::vector<base::Value> of(int type) const {
    std::vector<base::Value> out;
    for (const auto& s : sent) {
      if (s.type == type) out.push_back(s.arg);
    }
    return out;
  }
  struct Sent {
    int type;
    base::Value arg;
  };
  std::vector<Sent> sent;
};

}  // namespace controls_test
