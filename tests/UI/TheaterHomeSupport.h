// Channel lists in the server's shapes for the theater home's tests, and routes of the test
// server that answer the home's list requests with them. Include from test files only.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Common/Views/TabrinRadioGroup.h"
#include "UI/Theater/Controllers/TheaterChannelListController.h"
#include "UI/Theater/Controllers/TheaterMainController.h"
#include "tools/demo-server/DemoServer.h"

namespace theater_home_support {

// The theater home once "微电影" has opened it and its lists' screens are loaded, or null.
inline std::shared_ptr<TheaterMainController> loadedHome() {
  auto home = std::dynamic_pointer_cast<TheaterMainController>(Global::getController(TheaterMainController::staticClass()));
  return home && home->hotController() && home->isViewLoaded() ? home : nullptr;
}
// Selects the home's tab `index` as a tap on it does; false when there is no such tab.
inline bool selectTab(TheaterMainController& home, int index) {
  auto* box = dynamic_cast<TabrinRadioBox*>(home.tabrinNavigationBar()->viewWithTag(TabrinNavigationBar::kItemTagBase + index));
  if (!box) return false;
  box->radioGroup()->selectRadio(box);
  return true;
}
// The ids of a list's channels, in its order.
inline std::vector<std::string> ids(const TheaterChannelListController& list) {
  std::vector<std::string> out;
  for (const auto& c : list.channels()) out.push_back(c->channel_id);
  return out;
}

inline std::string ms(double seconds) { return base::format("%lld", static_cast<long long>(seconds * 1000)); }

// A programme of `minutes` starting `startIn` seconds from now, with its video.
inline base::Value programme(const std::string& id, double startIn, double minutes, const std::string& title,
                             const std::string& cover = "/files/f1.jpg", const std::string& durationMs = "3909000") {
  const double now = base::Clock::now();
  return base::Value::dictionary({
      {"id", id},
      {"start_time", ms(now + startIn)},
      {"end_time", ms(now + startIn + minutes * 60)},
      {"video", base::Value::dictionary({{"id", "v" + id},
                                         {"user_id", "20001"},
                                         {"name", title},
                                         {"cover", cover},
                                         {"duration", durationMs},
                                         {"description", title + "，校园里拍的短片"}})},
  });
}

inline base::Value channel(const std::string& id, const std::string& name, const std::string& cover,
                           const std::string& ownerId, base::Value programmes, int popular = 1,
                           const std::string& updateTime = "1700000000000") {
  return base::Value::dictionary({
      {"id", id},
      {"group_id", "g" + id},
      {"channel_name", name},
      {"cover", cover},
      {"description", name + "的频道介绍"},
      {"member_count", popular * 3},
      {"popular", popular},
      {"channel_url", "/channels/" + id},
      {"update_time", updateTime},
      {"owner", base::Value::dictionary({{"id", ownerId}, {"name", "主播" + ownerId}, {"avatar", "/files/avatar_20001.jpg"}})},
      {"schedule_list", programmes},
  });
}

// A page of channels with the paging marks of its newest and oldest entry ("after" 1 for an
// empty page, as the server echoes the asked mark then); `before` is the hot list's own mark.
inline base::Value listReply(base::Value list, bool all, const std::string& before = "") {
  const bool empty = !list.isArray() || list.count() == 0;
  return base::Value::dictionary({
      {"channelList", base::Value::dictionary({{"list", list},
                                               {"all", all},
                                               {"after", empty ? "1" : "1700000000900"},
                                               {"before", before.empty() && !empty ? "1700000000100" : before}})},
  });
}

// Answers "/<uid>/movie/channel/<kind>" from a queue of replies per kind: the first page
// (after=1) takes `first`, each later request the next of `more` (an empty page when none is
// left). A reply set to a status only ("9") fails.
class ListRoutes {
 public:
  struct Kind {
    base::Value first = listReply(base::Value::array(), true);
    std::vector<base::Value> more;
  };
  void install(demo::DemoServer& server) {
    auto self = state_;
    server.addRoute(
        demo::DemoServer::Host::Api, "GET", "/{uid}/movie/channel/{kind}",
        [self](const demo::RecordedRequest& r, const demo::DemoServer::Params& params) {
          std::lock_guard<std::mutex> lock(self->mutex);
          Kind* kind = params.at("kind") == "hot" ? &self->hot : params.at("kind") == "all" ? &self->all
                       : params.at("kind") == "my" ? &self->my : nullptr;
          if (!kind) return demo::DemoReply::decline();
          base::Value reply;
          if (r.queryValue("after") == "1") {
            reply = kind->first;
          } else if (!kind->more.empty()) {
            reply = kind->more.front();
            kind->more.erase(kind->more.begin());
          } else {
            reply = listReply(base::Value::array(), true);
          }
          if (reply.isString()) return demo::DemoReply::statusOnly(reply.stringValue());
          return demo::DemoReply::ok(reply);
        },
        false);
  }
  // Changed under the lock: the server answers on its own thread.
  template <class F>
  void change(F&& f) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    f(state_->hot, state_->all, state_->my);
  }

 private:
  struct State {
    std::mutex mutex;
    Kind hot, all, my;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace theater_home_support
