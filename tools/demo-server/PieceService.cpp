#include "tools/demo-server/PieceService.h"

#include <algorithm>
#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

PieceService::PieceService(const std::string& seedFile) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  seed["graphs"].forEachItem([this](const base::Value& g) {
    graphOrder_.push_back(g["graph_id"].stringValue());
    graphs_[graphOrder_.back()] = g;
  });
  if (auto owners = seed["holdings"].dictionaryRef()) {
    for (const auto& [owner, list] : owners->entries()) {
      auto& kept = holdings_[owner];
      list.forEachItem([&kept](const base::Value& h) {
        kept.push_back({h["graph_id"].stringValue(), h["time"].longLongValue(), h["pieces"], base::Value::array()});
      });
      std::stable_sort(kept.begin(), kept.end(), [](const Holding& a, const Holding& b) { return a.time > b.time; });
    }
  }
}

std::shared_ptr<PieceService> PieceService::installNew(const std::string& seedFile, const Route& route) {
  auto service = std::make_shared<PieceService>(seedFile);
  route("GET", "/{uid}/campus/piece/{owner}", [service](const RecordedRequest& r, const DemoServer::Params& p) {
    return p.at("uid") == r.user ? service->pieces(r, p.at("owner")) : DemoReply::statusOnly("403");
  });
  return service;
}

base::Value PieceService::grant(const std::string& owner) {
  if (owner.empty() || graphOrder_.empty()) return {};
  base::Value push;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    push = grantLocked(owner);
    if (push.isNil()) return {};
    granted_.insert(owner);
    keeper_.changed();
  }
  keeper_.keep([this] { return state(); });
  return push;
}

base::Value PieceService::grantLocked(const std::string& owner) {
  auto& held = holdings_[owner];
  const auto placesOf = [this](const Holding& h) {
    const base::Value& g = graphs_.at(h.graphId);
    return g["row"].intValue() * g["col"].intValue();
  };
  const auto missing = [](const Holding& h, int places) {
    for (int position = 1; position <= places; ++position) {
      bool has = false;
      h.pieces.forEachItem([&](const base::Value& p) { has = has || p["position"].intValue() == position; });
      if (!has) return position;
    }
    return 0;
  };
  Holding* target = nullptr;
  int position = 0;
  for (auto& h : held) {
    if (!graphs_.count(h.graphId)) continue;
    if ((position = missing(h, placesOf(h))) > 0) {
      target = &h;
      break;
    }
  }
  if (!target) {
    // A picture not begun yet, else one more copy of the newest picture's first piece.
    for (const std::string& id : graphOrder_) {
      if (std::none_of(held.begin(), held.end(), [&](const Holding& h) { return h.graphId == id; })) {
        held.push_back({id, 0, base::Value::array(), base::Value::array()});
        target = &held.back();
        position = 1;
        break;
      }
    }
  }
  if (!target) {
    for (auto& h : held) {
      if (!graphs_.count(h.graphId)) continue;
      target = &h;
      position = 1;
      break;
    }
  }
  if (!target) return {};
  bool counted = false;
  base::Value pieces = base::Value::array();
  target->pieces.forEachItem([&](const base::Value& p) {
    base::Value piece = p.deepCopy();
    if (piece["position"].intValue() == position) {
      piece.set("count", base::Value(piece["count"].intValue() + 1));
      counted = true;
    }
    pieces.append(piece);
  });
  if (!counted) pieces.append(base::Value::dictionary({{"position", base::Value(position)}, {"count", base::Value(1)}}));
  target->pieces = pieces;
  // The picture that just grew is the newest, at the time of the grant (later than every
  // picture's mark, as the pages are cut by those marks).
  long long newest = 0;
  for (const Holding& h : held) newest = std::max(newest, h.time);
  Holding grown = *target;
  grown.time = std::max(wallClockMillis(), newest + 1);
  grown.grants.append(base::Value::dictionary({{"position", base::Value(position)}, {"time", base::Value(grown.time)}}));
  std::erase_if(held, [&](const Holding& h) { return h.graphId == grown.graphId; });
  held.insert(held.begin(), grown);
  return pushOf(grown.graphId, position);
}

base::Value PieceService::pushOf(const std::string& graphId, int position) const {
  return pushPayload(graphId, position, graphs_.at(graphId)["name"].stringValue(), base::format("第%d块", position));
}

base::Value PieceService::state() const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value out = base::Value::dictionary();
  for (const std::string& owner : granted_) {
    auto it = holdings_.find(owner);
    if (it == holdings_.end()) continue;
    base::Value list = base::Value::array();
    for (const Holding& h : it->second) {
      list.append(base::Value::dictionary({{"graph_id", base::Value(h.graphId)},
                                           {"time", base::Value(h.time)},
                                           {"pieces", h.pieces.deepCopy()},
                                           {"grants", h.grants.deepCopy()}}));
    }
    out.set(owner, list);
  }
  return out;
}

void PieceService::restore(const base::Value& state) {
  auto owners = state.dictionaryRef();
  if (!owners) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [owner, list] : owners->entries()) {
      if (owner.empty() || !list.isArray()) continue;
      std::vector<Holding> kept;
      list.forEachItem([&](const base::Value& h) {
        const std::string graphId = h["graph_id"].stringValue();
        // A picture the sample data no longer has is left out, as its pieces have no images.
        if (!graphs_.count(graphId) || !h["pieces"].isArray()) return;
        base::Value pieces = base::Value::array();
        h["pieces"].forEachItem([&](const base::Value& p) {
          if (p["position"].intValue() > 0 && p["count"].intValue() > 0)
            pieces.append(base::Value::dictionary({{"position", base::Value(p["position"].intValue())},
                                                   {"count", base::Value(p["count"].intValue())}}));
        });
        // The grants' notices; a state kept before they were has none.
        base::Value grants = base::Value::array();
        h["grants"].forEachItem([&](const base::Value& g) {
          if (g["position"].intValue() > 0 && g["time"].longLongValue() > 0)
            grants.append(base::Value::dictionary({{"position", base::Value(g["position"].intValue())},
                                                   {"time", base::Value(g["time"].longLongValue())}}));
        });
        kept.push_back({graphId, h["time"].longLongValue(), pieces, grants});
      });
      std::stable_sort(kept.begin(), kept.end(), [](const Holding& a, const Holding& b) { return a.time > b.time; });
      holdings_[owner] = std::move(kept);
      granted_.insert(owner);
    }
  }
  keeper_.markKept();
}

std::vector<base::Value> PieceService::notices(const std::string& owner, const base::Value& sender) const {
  std::vector<base::Value> out;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = holdings_.find(owner);
  if (it == holdings_.end()) return out;
  for (const Holding& h : it->second) {
    if (!graphs_.count(h.graphId)) continue;
    h.grants.forEachItem([&](const base::Value& g) {
      const int position = g["position"].intValue();
      const std::string time = std::to_string(g["time"].longLongValue());
      // What the piece's push told, kept where the system reminders find it again; the
      // reminder row draws the piece's image of an object of kind 1.
      base::Value data = base::Json::parse(pushOf(h.graphId, position)["object_data"].stringValue());
      data.set("objType", base::Value(1));
      out.push_back(base::Value::dictionary({{"id", base::Value("piece-" + owner + "-" + h.graphId + "-" + time)},
                                             {"type", base::Value(kPushType)},
                                             {"user_id", sender["id"]},
                                             {"user_name", sender["name"]},
                                             {"avatar", sender["avatar"]},
                                             {"time", base::Value(time)},
                                             {"read", base::Value(0)},
                                             {"object_data", base::Value(base::Json::write(data))}}));
    });
  }
  return out;
}

base::Value PieceService::graphReply(const Holding& holding) const {
  auto it = graphs_.find(holding.graphId);
  if (it == graphs_.end()) return {};
  const base::Value& g = it->second;
  const std::string folder = g["folder"].stringValue();
  base::Value pieces = base::Value::array();
  holding.pieces.forEachItem([&](const base::Value& piece) {
    const std::string position = piece["position"].stringValue();
    pieces.append(base::Value::dictionary({{"piece_id", base::Value(holding.graphId + "-" + position)},
                                           {"graph_id", base::Value(holding.graphId)},
                                           {"position", piece["position"]},
                                           {"count", piece["count"]},
                                           {"img_url", base::Value("/" + folder + "/p" + position + ".jpg")}}));
  });
  return base::Value::dictionary({{"graph_id", base::Value(holding.graphId)},
                                  {"row", g["row"]},
                                  {"col", g["col"]},
                                  {"width", g["width"]},
                                  {"height", g["height"]},
                                  {"img_url", base::Value("/" + folder + "/whole.jpg")},
                                  {"bg_url", base::Value(folder + "/bg.jpg")},
                                  {"ad_url", base::Value(folder + "/whole.jpg")},
                                  {"html_url", base::Value("/" + folder)},
                                  {"update_time", g["update_time"]},
                                  {"pieces", pieces}});
}

DemoReply PieceService::pieces(const RecordedRequest& r, const std::string& owner) const {
  const std::string limitText = r.queryValue("limit");
  const long long limit = limitText.empty() ? kDefaultLimit : std::max(1LL, base::Value(limitText).longLongValue());
  const std::string graphId = r.queryValue("graph_id");
  const std::string beforeText = r.queryValue("before");
  const long long before = beforeText.empty() ? 0 : base::Value(beforeText).longLongValue();
  base::Value graphs = base::Value::array();
  long long newest = 0;
  long long oldest = 0;
  bool all = true;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = holdings_.find(owner);
  if (it != holdings_.end()) {
    long long taken = 0;
    for (const auto& holding : it->second) {
      if (!graphId.empty() && holding.graphId != graphId) continue;
      // An older page starts below the oldest mark read so far.
      if (!beforeText.empty() && before > 0 && holding.time >= before) continue;
      if (taken == limit) {
        all = false;
        break;
      }
      base::Value graph = graphReply(holding);
      if (!graph.isPresent()) continue;
      graphs.append(graph);
      if (newest == 0) newest = holding.time;
      oldest = holding.time;
      ++taken;
    }
  }
  return DemoReply::ok(base::Value::dictionary({{"completeGraphs", base::Value::dictionary({{"graphs", graphs},
                                                                                           {"after", base::Value(newest)},
                                                                                           {"before", base::Value(oldest)},
                                                                                           {"all", base::Value(all)}})}}));
}

base::Value PieceService::pushPayload(const std::string& graphId, int position, const std::string& pieceName,
                                      const std::string& pictureName) {
  const base::Value data = base::Value::dictionary(
      {{"graph_id", base::Value(graphId)},
       {"img_url", base::Value(base::format("/files/piece/g%@/p%d.jpg", graphId, position))},
       {"message", base::Value("你收集到了[" + pieceName + "]的[" + pictureName + "]碎片")}});
  return base::Value::dictionary({{"type", base::Value(kPushType)}, {"object_data", base::Value(base::Json::write(data))}});
}

}  // namespace demo
