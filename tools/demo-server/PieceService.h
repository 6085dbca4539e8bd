// demo::PieceService: the picture pieces users collect, from fixtures/pieces.json; with a keeper
// (setKeeper) the pieces granted outlive the run. Each picture is cut into row × col pieces whose images lie on the download host
// under the picture's folder ("<folder>/whole.jpg", "<folder>/bg.jpg", "<folder>/p<position>.jpg").
//
// Sample data: picture "301" (海边日落) is a 3 × 4 grid (480 × 360), picture "302" (湖光山色)
// a 2 × 3 grid (360 × 480). 20001 holds pieces 2 and 7 (three copies) of "301" and pieces 1, 5
// and 6 of "302"; 20002 holds piece 3 of "302". A piece granted while the server runs (grant,
// the demo's reward for opening the day's sign-in chest) joins the owner's pictures, stamped
// with the time of the grant, and leaves the owner a system notice of the piece (notices()),
// as a push alone is gone once it has been shown.
//
//   GET "/<uid>/campus/piece/<owner>?after=1&limit=N"            the owner's newest pictures
//   GET "/<uid>/campus/piece/<owner>?before=M&limit=N"           those older than mark M
//   ... "&graph_id=<id>"                                         only that picture
//
// The reply is {"completeGraphs": {"graphs": [...], "after", "before", "all"}}, each picture
// with "graph_id", "row", "col", "width", "height", "img_url", "bg_url", "ad_url", "html_url",
// "update_time" and "pieces" [{"piece_id", "graph_id", "position", "count", "img_url"}].
//
// The piece push (type 121): pushPayload() is the notice's JSON for a piece.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/StateKeeper.h"

namespace demo {

class PieceService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr long long kDefaultLimit = 20;
  static constexpr int kPushType = 121;

  explicit PieceService(const std::string& seedFile);
  static std::shared_ptr<PieceService> installNew(const std::string& seedFile, const Route& route);

  DemoReply pieces(const RecordedRequest& r, const std::string& owner) const;
  // A notice push of one piece: {"type": 121, "object_data": "<JSON text>"}; its message names
  // the piece and the picture in square brackets.
  static base::Value pushPayload(const std::string& graphId, int position, const std::string& pieceName,
                                 const std::string& pictureName);
  // Gives `owner` a piece it lacks of its newest picture not yet whole (the first sample
  // picture when it holds none; another copy of a piece when every picture is whole) and
  // answers the push that tells of it; nil for a user without a picture to collect.
  base::Value grant(const std::string& owner);

  // The system notices (type 121) of the pieces granted to `owner`, one per grant, at the
  // grant's time, each naming its picture ("graph_id") and the piece's image ("img_url") in
  // its "object_data"; `sender` gives "id", "name" and "avatar" of whom they come from.
  std::vector<base::Value> notices(const std::string& owner, const base::Value& sender) const;

  // Called with state() after each grant, outside the service's lock, before the reply.
  void setKeeper(StateKeeper::Keeper keeper) { keeper_.set(std::move(keeper)); }
  // The pictures of the owners a grant changed, and back a run later (writing nothing):
  // {"<owner>": [{"graph_id", "time", "pieces": [{"position", "count"}],
  //               "grants": [{"position", "time"}]}, ...newest first]}.
  base::Value state() const;
  void restore(const base::Value& state);

 private:
  struct Holding {
    std::string graphId;
    long long time = 0;
    base::Value pieces;  // [{"position", "count"}]
    base::Value grants = base::Value::array();  // [{"position", "time"}] of this run and those kept
  };
  base::Value graphReply(const Holding& holding) const;
  // The push of the piece at `position` of a picture of the sample data.
  base::Value pushOf(const std::string& graphId, int position) const;
  // Under `mutex_`: grant()'s work; nil when nothing was granted.
  base::Value grantLocked(const std::string& owner);

  std::vector<std::string> graphOrder_;                  // ids as the fixtures list them
  std::map<std::string, base::Value> graphs_;           // id -> fixture entry
  mutable std::mutex mutex_;                            // guards holdings_
  std::map<std::string, std::vector<Holding>> holdings_;  // owner -> newest first
  std::set<std::string> granted_;                        // owners a grant changed
  StateKeeper keeper_;
};

}  // namespace demo
