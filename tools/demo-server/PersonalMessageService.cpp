/*
 * Keeps private messages and friendships in memory and serves them over HTTP. A message between
 * two accounts is stored as one copy per side and a friendship as two mirrored entries, so a
 * request works on the rows its user owns and the mirror is brought into line. mutex_ guards this
 * state; writes under it queue pushes, which flushPushes() sends once it is released. Times from
 * nextTime() only grow, and clients use them as cursors for paging and syncing. After each request
 * other than a GET, keep() hands the state to the keeper; restore() reads it back.
 */
#include "tools/demo-server/PersonalMessageService.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "tools/demo-server/CloudStorageService.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

namespace personal_message_service {
namespace {

using Params = DemoServer::Params;

// Content kinds of the friendship notices a write leaves in the other's messages.
constexpr int kFriendRequestContent = 4;
// The notices are stored as system messages (type 1) but pushed as plain ones.
// afterStatesChanged() picks 5 when the friendship is new and 37 when the close friendship is.
constexpr int kFriendAcceptedContent = 5;
constexpr int kCloseFriendAcceptedContent = 37;
constexpr int kFileContent = 7;
constexpr int kRecommendCardContent = 52;
constexpr long long kMinute = 60000;
// The mark of a kept state whose replies name people's avatars by their paths on the download host.
constexpr const char* kPicturesByPath = "paths";
// Seven days, 604800000 ms, counted from an entry's taskStart by progress().
constexpr long long kTaskLength = 7LL * 24 * 60 * kMinute;

long long realNow() { return wallClockMillis(); }

// An empty text is not digits, so callers that allow a missing parameter test for empty first.
bool isDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A friendship side as written: "0" or "2"; anything else is no state.
bool isState(const std::string& s) { return s == "0" || s == "2"; }

base::Value textItem(int kind, const std::string& text) {
  return base::Value::dictionary({{"type", kind}, {"message", base::Value(text)}});
}

}  // namespace
}  // namespace personal_message_service

PersonalMessageService::PersonalMessageService(const std::string& seedFile, ProfileOf profileOf,
                                               DownloadBase downloadBase, long long nowMillis)
    : profileOf_(std::move(profileOf)), downloadBase_(std::move(downloadBase)), start_(nowMillis) {
  // The samples are dated back from start_, so new times have to come after it even if the clock
  // reads earlier.
  lastTime_ = start_;
  // An unreadable seed file leaves the service empty but working.
  const auto text = base::FileUtil::readText(seedFile);
  if (text) loadSeed(base::Json::parse(*text));
}

void PersonalMessageService::loadSeed(const base::Value& seed) {
  long long seq = 0;  // a millisecond apart, so no two samples share a time
  // An item of ten minutes ago that is stamped third gets start_ - 600000 + 3. Each call raises
  // seq, so rows that are to share a time must take it from one call.
  auto timeOf = [&](const base::Value& item) { return start_ - item["minutes"].longLongValue() * personal_message_service::kMinute + ++seq; };
  if (auto tips = seed["task_tips"].dictionaryRef()) {
    for (const auto& [percent, tip] : tips->entries()) tips_[percent] = tip.copy();
  }
  if (auto list = seed["friendships"].arrayRef()) {
    for (const auto& f : list->items()) {
      const base::Value users = f["users"];
      if (users.count() != 2) continue;
      const long long time = timeOf(f);
      // Each side's entry holds its own states as ustate and usmsstate and the other's as fstate
      // and fsmsstate. With states ["2", "0"] the first user's entry has ustate "2" and fstate
      // "0", the second's the reverse: a request that waits for an answer.
      for (int side = 0; side < 2; ++side) {
        Friend entry;
        entry.id = f["id"].stringValue();
        entry.owner = users[side].stringValue();
        entry.user = users[1 - side].stringValue();
        entry.ustate = f["states"][side].stringValue();
        entry.fstate = f["states"][1 - side].stringValue();
        entry.usmsstate = f["sms"][side].stringValue();
        entry.fsmsstate = f["sms"][1 - side].stringValue();
        entry.pmflag = f["pmflag"].intValue();
        entry.update = time;
        // The seven-day task starts at the friendship's sample time, so one seeded 2880 minutes
        // back has about five days left at start_.
        entry.taskStart = time;
        friends_.push_back(std::move(entry));
      }
    }
  }
  // A seed message's content: its text, then its file.
  auto contentOf = [](const base::Value& m) {
    base::Value content = base::Value::array();
    if (m["text"].isString()) content.append(personal_message_service::textItem(0, m["text"].stringValue()));
    const base::Value file = m["file"];
    if (file.isDictionary()) {
      // The copy leaves the parsed seed alone when "meta_data" is replaced. That value becomes
      // JSON text inside object_data, itself JSON text, so it is encoded twice.
      base::Value data = file.deepCopy();
      if (data["meta_data"].isDictionary()) data.set("meta_data", base::Json::write(data["meta_data"]));
      content.append(base::Value::dictionary({{"type", personal_message_service::kFileContent}, {"object_data", base::Json::write(data)}}));
    }
    return content;
  };
  auto add = [&](Message m) {
    messages_.push_back(std::move(m));
  };
  if (auto list = seed["conversations"].arrayRef()) {
    for (const auto& c : list->items()) {
      const base::Value users = c["users"];
      if (users.count() != 2) continue;
      if (auto items = c["messages"].arrayRef()) {
        for (const auto& m : items->items()) {
          // Anything but 1 counts as the first user, so the value is a valid side whatever the
          // seed holds.
          const int from = m["from"].intValue() == 1 ? 1 : 0;
          Message sent;
          // The id and the time are set once, before the copies are made, so both sides' rows
          // share them.
          sent.id = "pm" + std::to_string(nextId_++);
          sent.time = timeOf(m);
          sent.content = contentOf(m);
          sent.flag = m["flag"].intValue();
          for (int side = 0; side < 2; ++side) {
            Message copy = sent;
            copy.content = sent.content.deepCopy();
            copy.owner = users[side].stringValue();
            copy.other = users[1 - side].stringValue();
            copy.dir = side == from;
            // The sender's own copy is read from the start; the seed's "unread" mark concerns the
            // receiver's copy alone.
            copy.read = copy.dir || !m["unread"].boolValue();
            add(std::move(copy));
          }
        }
      }
    }
  }
  if (auto list = seed["phone_conversations"].arrayRef()) {
    for (const auto& c : list->items()) {
      if (auto items = c["messages"].arrayRef()) {
        for (const auto& m : items->items()) {
          Message copy;
          copy.id = "pm" + std::to_string(nextId_++);
          copy.owner = c["owner"].stringValue();
          // A phone conversation has no second account: there is one row for the owner, with "0"
          // as the other side. The number and name stay in the row, where messageValue() finds
          // them.
          copy.other = "0";
          copy.mobile = c["mobile"].stringValue();
          copy.name = c["name"].stringValue();
          copy.dir = m["from"].intValue() == 0;
          copy.read = true;
          copy.time = timeOf(m);
          copy.content = contentOf(m);
          add(std::move(copy));
        }
      }
    }
  }
  if (auto list = seed["system"].arrayRef()) {
    for (const auto& s : list->items()) {
      Message copy;
      copy.id = "pm" + std::to_string(nextId_++);
      copy.owner = s["owner"].stringValue();
      copy.other = s["other"].stringValue();
      // Type 1 keeps the row out of the conversation lists, which ask for type 0; the "/pm/type"
      // route serves it.
      copy.messageType = 1;
      copy.read = s["read"].boolValue();
      copy.time = timeOf(s);
      if (s["content"].isArray()) {
        copy.content = s["content"].deepCopy();
      } else if (s["kind"].intValue() == 4) {
        // A phone contact: a plain system message without a card, the contact's number as "mobile".
        copy.mobile = s["mobile"].stringValue();
        copy.content = base::Value::array({personal_message_service::textItem(0, s["text"].stringValue())});
      } else {
        // A recommendation: its kind travels as "mobile", the card names the one recommended.
        copy.mobile = std::to_string(s["kind"].intValue());
        copy.content = base::Value::array(
            {base::Value::dictionary({{"type", personal_message_service::kRecommendCardContent}, {"object_data", base::Json::write(s["card"])}}),
             personal_message_service::textItem(0, s["text"].stringValue())});
      }
      add(std::move(copy));
    }
  }
}

void PersonalMessageService::setPushHook(PushHook hook) {
  // Requests read the hooks under mutex_ too, so one can be set while the server is running.
  std::lock_guard<std::mutex> lock(mutex_);
  hook_ = std::move(hook);
}

void PersonalMessageService::setShareHook(ShareHook hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  shareHook_ = std::move(hook);
}

void PersonalMessageService::setFileItems(FileItems fileItems) {
  std::lock_guard<std::mutex> lock(mutex_);
  fileItems_ = std::move(fileItems);
}

void PersonalMessageService::setKeeper(Keeper keeper) {
  std::lock_guard<std::mutex> lock(mutex_);
  keeper_ = std::move(keeper);
}

namespace personal_message_service {
namespace {

base::Value textsOf(const std::set<std::string>& texts) {
  base::Value list = base::Value::array();
  for (const auto& text : texts) list.append(base::Value(text));
  return list;
}

}  // namespace
}  // namespace personal_message_service

void PersonalMessageService::keep() {
  // keepMutex_ is held from the snapshot until the keeper returns. Without it two writes could
  // hand over their states in reverse order, and the older one would be kept last.
  std::lock_guard<std::mutex> order(keepMutex_);
  Keeper keeper;
  std::string state;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!keeper_) return;
    // The keeper is copied here and called after mutex_ is released, so slow storage does not hold
    // up other requests. It must not lead back into keep(), which would wait for itself.
    keeper = keeper_;
    // Pushes still waiting in pending_ and the tips from the seed are not part of the state.
    base::Value messages = base::Value::array();
    for (const Message& m : messages_) {
      messages.append(base::Value::dictionary(
          {{"id", base::Value(m.id)}, {"owner", base::Value(m.owner)}, {"other", base::Value(m.other)},
           {"mobile", base::Value(m.mobile)}, {"name", base::Value(m.name)}, {"dir", m.dir}, {"read", m.read},
           {"message_type", m.messageType}, {"status", m.status}, {"flag", m.flag}, {"time", base::Value(m.time)},
           {"content", m.content}}));
    }
    base::Value friends = base::Value::array();
    for (const Friend& f : friends_) {
      friends.append(base::Value::dictionary(
          {{"id", base::Value(f.id)}, {"owner", base::Value(f.owner)}, {"user", base::Value(f.user)},
           {"mobile", base::Value(f.mobile)}, {"fstate", base::Value(f.fstate)}, {"ustate", base::Value(f.ustate)},
           {"fsmsstate", base::Value(f.fsmsstate)}, {"usmsstate", base::Value(f.usmsstate)}, {"pmflag", f.pmflag},
           {"alias", base::Value(f.alias)}, {"update", base::Value(f.update)},
           {"task_start", base::Value(f.taskStart)}}));
    }
    base::Value contacts = base::Value::dictionary();
    for (const auto& [user, book] : contacts_) {
      base::Value names = base::Value::dictionary();
      for (const auto& [mobile, name] : book) names.set(mobile, base::Value(name));
      contacts.set(user, names);
    }
    base::Value invited = base::Value::dictionary();
    for (const auto& [user, numbers] : invitedNumbers_) invited.set(user, personal_message_service::textsOf(numbers));
    // nextId_ and lastTime_ travel with the rows, so a later run goes on numbering and stamping
    // behind them.
    state = base::Json::write(base::Value::dictionary({{"messages", messages},
                                                       {"friends", friends},
                                                       {"contacts", contacts},
                                                       {"invited", invited},
                                                       {"next_id", base::Value(nextId_)},
                                                       {"last_time", base::Value(lastTime_)},
                                                       {"pictures", personal_message_service::kPicturesByPath}}));
  }
  keeper(state);
}

bool PersonalMessageService::restore(const std::string& text) {
  const base::Value state = base::Json::parse(text);
  // Other text is refused before a member is touched, so a false result leaves the current state
  // as it was.
  if (!state.isDictionary() || !state["messages"].isArray() || !state["friends"].isArray()) return false;
  // Both lists are built in locals, outside the lock, and then replace the members, seed rows
  // included.
  std::deque<Message> messages;
  for (const auto& m : state["messages"].arrayRef()->items()) {
    Message kept;
    kept.id = m["id"].stringValue();
    kept.owner = m["owner"].stringValue();
    kept.other = m["other"].stringValue();
    kept.mobile = m["mobile"].stringValue();
    kept.name = m["name"].stringValue();
    kept.dir = m["dir"].boolValue();
    kept.read = m["read"].boolValue();
    kept.messageType = m["message_type"].intValue();
    kept.status = m["status"].intValue();
    kept.flag = m["flag"].intValue();
    kept.time = m["time"].longLongValue();
    kept.content = m["content"].isArray() ? m["content"].deepCopy() : base::Value::array();
    // Requests find a message by owner and id, so a row that lacks either is dropped.
    if (!kept.id.empty() && !kept.owner.empty()) messages.push_back(std::move(kept));
  }
  std::deque<Friend> friends;
  for (const auto& f : state["friends"].arrayRef()->items()) {
    Friend kept;
    kept.id = f["id"].stringValue();
    kept.owner = f["owner"].stringValue();
    kept.user = f["user"].stringValue();
    kept.mobile = f["mobile"].stringValue();
    kept.fstate = f["fstate"].stringValue();
    kept.ustate = f["ustate"].stringValue();
    kept.fsmsstate = f["fsmsstate"].stringValue();
    kept.usmsstate = f["usmsstate"].stringValue();
    kept.pmflag = f["pmflag"].intValue();
    kept.alias = f["alias"].stringValue();
    kept.update = f["update"].longLongValue();
    kept.taskStart = f["task_start"].longLongValue();
    if (!kept.owner.empty() && !kept.user.empty()) friends.push_back(std::move(kept));
  }
  std::lock_guard<std::mutex> lock(mutex_);
  messages_ = std::move(messages);
  friends_ = std::move(friends);
  // This has to precede the stamping below: nextTime() counts on from lastTime_, and only updates
  // later than the kept ones pass the "after" of a client's next sync.
  lastTime_ = std::max(lastTime_, state["last_time"].longLongValue());
  // A state kept before the avatars were named by their paths: its friend entries gave them
  // whole addresses on the download port of their run, which a later run need not
  // listen on. Each entry counts as changed now, so every client's next sync takes it again
  // with its path and replaces the address it stored.
  if (state["pictures"].stringValue() != personal_message_service::kPicturesByPath)
    for (Friend& f : friends_) f.update = nextTime();
  contacts_.clear();
  if (auto saved = state["contacts"].dictionaryRef()) {
    for (const auto& [user, book] : saved->entries()) {
      if (auto names = book.dictionaryRef()) {
        for (const auto& [mobile, name] : names->entries()) contacts_[user][mobile] = name.stringValue();
      }
    }
  }
  invitedNumbers_.clear();
  if (auto saved = state["invited"].dictionaryRef()) {
    for (const auto& [user, numbers] : saved->entries()) {
      if (auto list = numbers.arrayRef()) {
        for (const auto& number : list->items()) invitedNumbers_[user].insert(number.stringValue());
      }
    }
  }
  // The counter does not go back: with 45 after the seed and 120 in the kept state, the next
  // number is 120, so the ids of kept rows are not given out again.
  nextId_ = std::max(nextId_, state["next_id"].longLongValue());
  return true;
}

void PersonalMessageService::install(const Route& addRoute) {
  // Every write is kept (with a keeper) before its reply goes out.
  const Route route = [this, addRoute](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    // The test is on the method, not on the outcome, so a refused write is followed by keep() as
    // well. keep() takes mutex_, so a handler must have released it by the time it returns.
    if (method != "GET") {
      handler = [this, handler = std::move(handler)](const RecordedRequest& r, const DemoServer::Params& p) {
        DemoReply reply = handler(r, p);
        keep();
        return reply;
      };
    }
    addRoute(std::move(method), pattern, std::move(handler));
  };
  // Wraps a handler so that a path under another user's id is answered "403" before the handler
  // runs; the handlers below can thus take r.user as the owner of the rows.
  auto mine = [](auto handler) {
    return [handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return p.at("uid") == r.user ? handler(r, p) : DemoReply::statusOnly("403");
    };
  };
  // Status 0 leaves out the messages held back by a shield; the "status" route below lists those
  // by their code.
  route("GET", "/{uid}/pm/enterprise/1/all", mine([this](const RecordedRequest& r, const DemoServer::Params&) {
    return list(r, [](const Message& m) { return m.messageType == 0 && m.status == 0; });
  }));
  route("GET", "/{uid}/pm/enterprise/1/status", mine([this](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string wanted = r.queryValue("status");
    if (!personal_message_service::isDigits(wanted)) return DemoReply::statusOnly("6");
    const int code = base::Value(wanted).intValue();
    return list(r, [code](const Message& m) { return m.messageType == 0 && m.status == code; });
  }));
  route("GET", "/{uid}/pm/enterprise/1/friend/{other}", mine([this](const RecordedRequest& r, const DemoServer::Params& p) {
    const std::string other = p.at("other");
    return list(r, [other](const Message& m) { return m.messageType == 0 && m.status == 0 && m.other == other; });
  }));
  route("GET", "/{uid}/pm/type", mine([this](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string wanted = r.queryValue("message_type");
    if (!personal_message_service::isDigits(wanted)) return DemoReply::statusOnly("6");
    const int type = base::Value(wanted).intValue();
    return list(r, [type](const Message& m) { return m.messageType == type; });
  }));
  route("POST", "/{uid}/pm", mine([this](const RecordedRequest& r, const DemoServer::Params&) { return send(r); }));
  route("PUT", "/{uid}/pm", mine([this](const RecordedRequest& r, const DemoServer::Params&) { return markRead(r); }));
  route("PUT", "/{uid}/pm/type", mine([this](const RecordedRequest& r, const DemoServer::Params&) { return markSystemRead(r); }));
  route("DELETE", "/{uid}/pm/{other}/delete", mine([this](const RecordedRequest& r, const DemoServer::Params& p) {
    return deleteConversation(r, p.at("other"));
  }));
  route("DELETE", "/{uid}/pm/{message}", mine([this](const RecordedRequest& r, const DemoServer::Params& p) {
    return deleteMessage(r, p.at("message"));
  }));
  route("GET", "/{uid}/friend", mine([this](const RecordedRequest& r, const DemoServer::Params&) { return friends(r); }));
  route("POST", "/{uid}/friend/campus/{user}", mine([this](const RecordedRequest& r, const DemoServer::Params& p) {
    return friendRequest(r, p.at("user"));
  }));
  route("PUT", "/{uid}/friend/shield/{user}", mine([this](const RecordedRequest& r, const DemoServer::Params& p) {
    return shield(r, p.at("user"));
  }));
  route("PUT", "/{uid}/friend/alias/{id}/{user}", mine([this](const RecordedRequest& r, const DemoServer::Params& p) {
    return alias(r, p.at("id"), p.at("user"));
  }));
  route("PUT", "/{uid}/friend/{id}", mine([this](const RecordedRequest& r, const DemoServer::Params& p) {
    return writeStates(r, p.at("id"));
  }));
  // The id in the path must belong to that friend. The check has its own block because
  // writeStates() locks mutex_ again, and a std::mutex cannot be locked twice by one thread.
  route("PUT", "/{uid}/sms/{id}/{user}", mine([this](const RecordedRequest& r, const DemoServer::Params& p) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const Friend* f = friendOf(r.user, p.at("user"));
      if (!f || f->id != p.at("id")) return DemoReply::statusOnly("404");
    }
    return writeStates(r, p.at("id"));
  }));
  route("DELETE", "/{uid}/friend/{id}", mine([this](const RecordedRequest& r, const DemoServer::Params& p) {
    return endFriendship(r, p.at("id"));
  }));
  route("POST", "/{uid}/invite/address_book", mine([this](const RecordedRequest& r, const DemoServer::Params&) {
    return uploadContacts(r);
  }));
  route("GET", "/{uid}/task/1/{friend}/progress", mine([this](const RecordedRequest& r, const DemoServer::Params& p) {
    return progress(r, p.at("friend"));
  }));
  route("POST", "/{uid}/sms/request", mine([this](const RecordedRequest& r, const DemoServer::Params&) {
    return closeFriendInvitation(r);
  }));
}

namespace personal_message_service {
namespace {

// The numbers the close-friend SMS goes to: China Telecom mobiles.
bool isTelecomMobile(const std::string& m) {
  // The numbers accepted begin with 133, 153, 180, 189 or 1349. The last needs its own test:
  // "1349..." has the head "34", which is not in the list.
  if (m.size() != 11 || !isDigits(m) || m[0] != '1') return false;
  const std::string head = m.substr(1, 2);
  return head == "33" || head == "53" || head == "80" || head == "89" || m.compare(1, 3, "349") == 0;
}

}  // namespace
}  // namespace personal_message_service

// Type "0" records a phone number; type "1" takes a user id in "mobile" and asks an existing
// friend. That request leaves its mark on the caller's entry alone and queues no push.
DemoReply PersonalMessageService::closeFriendInvitation(const RecordedRequest& r) {
  const base::Value body = base::Json::parse(r.sentBody());
  if (!body.isDictionary()) return DemoReply::statusOnly("6");
  const std::string type = body["type"].stringValue();
  const std::string mobile = body["mobile"].stringValue();
  if (type == "0") {
    // A phone contact: the server texts the number; only telecom numbers can be reached.
    if (!personal_message_service::isTelecomMobile(mobile)) return DemoReply::statusOnly("6");
    std::lock_guard<std::mutex> lock(mutex_);
    // The numbers form a set, so inviting one twice leaves a single record.
    invitedNumbers_[r.user].insert(mobile);
    return DemoReply::statusOnly("0");
  }
  if (type != "1" || mobile.empty() || mobile == r.user) return DemoReply::statusOnly("6");
  base::Value entry;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Friend* mine = friendOf(r.user, mobile);
    // friendOf() may return null and the lines below use the pointer, so this relies on mutual()
    // answering false for null.
    if (!mutual(mine)) return DemoReply::statusOnly("404");
    if (!mine->mobile.empty() && !personal_message_service::isTelecomMobile(mine->mobile)) return DemoReply::statusOnly("6");
    // Already close friends: nothing to ask.
    if (!(mine->usmsstate == "2" && mine->fsmsstate == "2")) {
      // A client cannot write "1" through writeStates(), as isState() refuses it. The next
      // afterStatesChanged() for the pair replaces it with the other side's own usmsstate.
      mine->fsmsstate = "1";
      mine->update = nextTime();
    }
    entry = friendValue(*mine);
  }
  return DemoReply::ok(base::Value::dictionary({{"friend", entry}}));
}

std::set<std::string> PersonalMessageService::invitedNumbers(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The result is a copy, so the caller can use it after the lock is released; an unknown user
  // gets an empty set.
  auto it = invitedNumbers_.find(userId);
  return it == invitedNumbers_.end() ? std::set<std::string>() : it->second;
}

DemoReply PersonalMessageService::uploadContacts(const RecordedRequest& r) {
  const base::Value body = base::Json::parse(r.sentBody());
  const std::string change = r.queryValue("change");
  if (!body["addressBook"].isArray() || (change != "0" && change != "1")) return DemoReply::statusOnly("6");
  std::lock_guard<std::mutex> lock(mutex_);
  auto& book = contacts_[r.user];
  // "1" replaces the whole book and "0" merges into it. A number sent again takes the new name,
  // and people without a number are skipped.
  if (change == "1") book.clear();
  for (const auto& person : *body["addressBook"].arrayRef()) {
    const std::string mobile = person["mobile"].stringValue();
    if (!mobile.empty()) book[mobile] = person["name"].stringValue();
  }
  return DemoReply::statusOnly("0");
}

std::vector<base::Value> PersonalMessageService::messagesOf(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The pointers stay valid because mutex_ is held until the values are made. Messages of every
  // type and status are included, newest first.
  std::vector<const Message*> mine;
  for (const auto& m : messages_)
    if (m.owner == userId) mine.push_back(&m);
  std::sort(mine.begin(), mine.end(), [](const Message* a, const Message* b) { return a->time > b->time; });
  std::vector<base::Value> out;
  for (const Message* m : mine) out.push_back(messageValue(*m));
  return out;
}

// ---- lists ----

DemoReply PersonalMessageService::list(const RecordedRequest& r, const std::function<bool(const Message&)>& keep) const {
  const std::string afterText = r.queryValue("after");
  const std::string beforeText = r.queryValue("before");
  if ((!afterText.empty() && !personal_message_service::isDigits(afterText)) || (!beforeText.empty() && !personal_message_service::isDigits(beforeText)) ||
      (!r.queryValue("limit").empty() && !personal_message_service::isDigits(r.queryValue("limit"))))
    return DemoReply::statusOnly("6");
  int limit = kDefaultLimit;
  // A limit out of range is corrected rather than refused: limit=0 gives one message, and a huge
  // one gives kMaxLimit.
  if (!r.queryValue("limit").empty()) limit = std::clamp(base::Value(r.queryValue("limit")).intValue(), 1, kMaxLimit);
  // "before" wins when both cursors are given.
  const bool older = !beforeText.empty();
  const long long bound = base::Value(older ? beforeText : afterText).longLongValue();

  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Message*> found;
  for (const auto& m : messages_) {
    if (m.owner != r.user || !keep(m)) continue;
    // The bounds are strict, so the message a cursor names is not sent again.
    if (older ? m.time >= bound : m.time <= bound) continue;
    found.push_back(&m);
  }
  std::sort(found.begin(), found.end(), [](const Message* a, const Message* b) { return a->time > b->time; });
  // The page is cut at the old end in both directions. With times 20, 30, 40 and 50, after=20 and
  // limit=2 it holds 50 and 40 and "all" is false; the client reaches 30 by asking before=40.
  const bool more = static_cast<int>(found.size()) > limit;
  if (more) found.resize(limit);
  base::Value messages = base::Value::array();
  for (const Message* m : found) messages.append(messageValue(*m));
  base::Value page = base::Value::dictionary({{"messages", messages}, {"all", !more}});
  // An empty page carries no cursors, as there is no message to take them from.
  if (!found.empty()) {
    page.set("after", std::to_string(found.front()->time));
    page.set("before", std::to_string(found.back()->time));
  }
  base::Value reply = base::Value::dictionary({{"pmessages", page}});
  if (r.path.find("/pm/type") != std::string::npos) reply.set("all", !more);
  return DemoReply::ok(reply);
}

// Runs with mutex_ held and calls profileOf_, so that function must not call back into a method
// that locks. Names and avatars are looked up for each reply, so a changed profile shows on old
// messages too.
base::Value PersonalMessageService::messageValue(const Message& m) const {
  // Phone conversations, and users without a profile, get the name stored in the row and an empty
  // avatar.
  base::Value entity = base::Value::dictionary({{"name", base::Value(m.name)}, {"avatar", ""}});
  if (m.other != "0") {
    const base::Value profile = profileOf_ ? profileOf_(m.other) : base::Value();
    if (profile.isDictionary()) entity = base::Value::dictionary({{"name", profile["name"]}, {"avatar", base::Value(profile["avatar"].stringValue())}});
  }
  return base::Value::dictionary({{"message", base::Value(m.id)},
                                  {"enterprise_id", "1"},
                                  {"other", base::Value(m.other)},
                                  {"mobile", base::Value(m.mobile)},
                                  {"dir", m.dir},
                                  {"read", m.read},
                                  {"delete", false},
                                  {"message_type", m.messageType},
                                  {"time", std::to_string(m.time)},
                                  {"content", contentWithHost(m.content)},
                                  {"entity", entity}});
}

// File items and recommendation cards keep host-less paths; a reply names the download host.
base::Value PersonalMessageService::contentWithHost(const base::Value& content) const {
  base::Value out = base::Value::array();
  if (auto items = content.arrayRef()) {
    for (const auto& item : items->items()) {
      const int kind = item["type"].intValue();
      if ((kind != personal_message_service::kFileContent && kind != personal_message_service::kRecommendCardContent) || !downloadBase_) {
        out.append(item.deepCopy());
        continue;
      }
      base::Value data = base::Json::parse(item["object_data"].stringValue());
      if (!data.isDictionary()) {
        out.append(item.deepCopy());
        continue;
      }
      // Just the values that start with "/" get the host, so a whole address passes unchanged. The
      // stored item keeps its bare path and stays usable when a later run has another host.
      for (const char* key : {"uri", "sub_uri", "avatar"}) {
        const std::string path = data[key].stringValue();
        if (!path.empty() && path[0] == '/') data.set(key, base::Value(downloadBase_() + path));
      }
      base::Value full = item.deepCopy();
      full.set("object_data", base::Value(base::Json::write(data)));
      out.append(full);
    }
  }
  return out;
}

// ---- writes of messages ----

long long PersonalMessageService::nextTime() {
  // Strictly growing: after 1000 the next time is 1001 when the clock still reads 1000 or has gone
  // back to 900, and 5000 when it reads 5000. Lists compare strictly with a cursor, so rows of
  // equal time could be skipped between two pages. Needs mutex_ held.
  lastTime_ = std::max(personal_message_service::realNow(), lastTime_ + 1);
  return lastTime_;
}

std::string PersonalMessageService::nextId() { return "pm" + std::to_string(nextId_++); }

// Call it with mutex_ held, and flushPushes() once that is released. Both copies get one id and
// one time. The returned reference points into messages_, so it has to be read before the lock is
// given up.
PersonalMessageService::Message& PersonalMessageService::deliver(const std::string& from, const std::string& to,
                                                                 const base::Value& content, int messageType,
                                                                 int flag) {
  Message sent;
  sent.id = nextId();
  sent.time = nextTime();
  sent.flag = flag;
  sent.messageType = messageType;
  sent.owner = from;
  sent.other = to;
  sent.dir = true;
  sent.read = true;
  sent.content = content.deepCopy();
  Message received = sent;
  received.content = content.deepCopy();
  received.owner = to;
  received.other = from;
  received.dir = false;
  received.read = false;
  // The receiver's entry about the sender decides. The sender's copy is left unmarked and send()
  // still answers delivered, so a shield does not show to the sender.
  const Friend* blocks = friendOf(to, from);
  if (blocks && blocks->pmflag == kShielded) received.status = kHeld;
  // A notice of the friendship is the receiver's only: the sender has the write itself.
  if (messageType == 0) messages_.push_back(std::move(sent));
  messages_.push_back(std::move(received));
  Message& kept = messages_.back();
  if (kept.status == 0) {
    base::Value pushed = messageValue(kept);
    // The push of a friendship notice is a plain "pm" (the app files it by its content kind
    // and shows its status-bar notice); the lists carry it among the system messages.
    pushed.set("message_type", 0);
    pending_.push_back({from, to, "pm", pushed});
  }
  return kept;
}

// Looks for the sender's copy of an equal earlier send, compared without file objects. Content for
// which namesUploadOf() answers false is never matched, so sending it twice makes two messages.
// Once the sender has deleted that copy there is nothing to match, and a repeat is delivered anew.
const PersonalMessageService::Message* PersonalMessageService::heldSend(const std::string& from, const std::string& to,
                                                                        const base::Value& content, int flag) const {
  if (!CloudStorageService::namesUploadOf(from, content)) return nullptr;
  const base::Value sent = CloudStorageService::withoutFileObjects(content);
  for (const Message& m : messages_) {
    if (m.owner == from && m.other == to && m.dir && m.messageType == 0 && m.flag == flag &&
        CloudStorageService::withoutFileObjects(m.content) == sent)
      return &m;
  }
  return nullptr;
}

DemoReply PersonalMessageService::send(const RecordedRequest& r) {
  const base::Value body = base::Json::parse(r.sentBody());
  if (!body["content"].isArray() || !body["receivers"].isArray() || body["receivers"].count() == 0)
    return DemoReply::statusOnly("6");
  const std::string flagText = r.queryValue("flag");
  if (!flagText.empty() && !personal_message_service::isDigits(flagText)) return DemoReply::statusOnly("6");
  const int flag = flagText.empty() ? 0 : base::Value(flagText).intValue();
  // The list gets exactly one entry per receiver, in the order of the request, whichever branch
  // below is taken, so answers can be matched by position.
  base::Value idList = base::Value::array();
  std::vector<std::string> reached;
  ShareHook share;
  FileItems fileItems;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The hooks are copied under the lock and called without it, so they may take their time or
    // call methods that lock mutex_.
    share = shareHook_;
    fileItems = fileItems_;
  }
  // The content takes its final form once, before heldSend() compares it with what earlier sends
  // stored.
  const base::Value content = fileItems ? fileItems(r.user, body["content"]) : body["content"];
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& receiver : body["receivers"].arrayRef()->items()) {
      const std::string to = receiver.stringValue();
      const bool known = to != r.user && profileOf_ && profileOf_(to).isDictionary();
      if (!known) {
        // A number no account answers to gets the text as an SMS; nobody else is reached.
        const bool phone = to.size() >= 11 && personal_message_service::isDigits(to);
        idList.append(base::Value::dictionary({{"status", phone ? kSentAsSms : kNotFriends}}));
        continue;
      }
      // The same send again (a client that lost the answer resends it at its next start): the
      // message it made answers it, delivered once on both sides.
      if (const Message* held = heldSend(r.user, to, content, flag)) {
        idList.append(base::Value::dictionary(
            {{"status", kDelivered}, {"server", base::Value(held->id)}, {"time", std::to_string(held->time)}}));
        continue;
      }
      const Friend* f = friendOf(r.user, to);
      // Task partners may exchange flagged messages without being friends; with flag 0 the
      // friendship is required. progress() accepts the same two pmflag values.
      const bool partners = flag > 0 && f && (f->pmflag == 1 || f->pmflag == 3);
      if (!mutual(f) && !partners) {
        idList.append(base::Value::dictionary({{"status", kNotFriends}}));
        continue;
      }
      const Message& kept = deliver(r.user, to, content, 0, flag);
      idList.append(base::Value::dictionary(
          {{"status", kDelivered}, {"server", base::Value(kept.id)}, {"time", std::to_string(kept.time)}}));
      // Repeats and refused receivers do not get here, so files are shared just for messages
      // delivered by this request.
      reached.push_back(to);
    }
  }
  // The receivers may fetch the message's files before they hear of it.
  if (share) {
    for (const auto& to : reached) share(r.user, to, content);
  }
  flushPushes();
  return DemoReply::ok(base::Value::dictionary({{"recordidlist", base::Value::dictionary({{"idList", idList}})}}));
}

DemoReply PersonalMessageService::markRead(const RecordedRequest& r) {
  const base::Value body = base::Json::parse(r.sentBody());
  if (!body["idList"].isArray()) return DemoReply::statusOnly("6");
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& item : body["idList"].arrayRef()->items()) {
    const std::string id = item["server"].stringValue();
    // Both sides' rows share the id, so the owner test is what keeps the other side's copy as it
    // is. Unknown ids are passed over and the answer is still "0".
    for (auto& m : messages_)
      if (m.owner == r.user && m.id == id) m.read = true;
  }
  return DemoReply::statusOnly("0");
}

DemoReply PersonalMessageService::markSystemRead(const RecordedRequest& r) {
  if (r.queryValue("message_type") != "1") return DemoReply::statusOnly("6");
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& m : messages_)
    if (m.owner == r.user && m.messageType == 1) m.read = true;
  return DemoReply::statusOnly("0");
}

DemoReply PersonalMessageService::deleteMessage(const RecordedRequest& r, const std::string& id) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the caller's copy goes; the other side keeps the message.
  auto it = std::find_if(messages_.begin(), messages_.end(),
                         [&](const Message& m) { return m.owner == r.user && m.id == id; });
  if (it == messages_.end()) return DemoReply::statusOnly("404");
  messages_.erase(it);
  return DemoReply::statusOnly("0");
}

DemoReply PersonalMessageService::deleteConversation(const RecordedRequest& r, const std::string& other) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The type is not tested, so system messages about that user go as well. Phone conversations all
  // have "0" as the other side, so "0" removes them together. Finding nothing to delete is still a
  // success.
  messages_.erase(std::remove_if(messages_.begin(), messages_.end(),
                                 [&](const Message& m) { return m.owner == r.user && m.other == other; }),
                  messages_.end());
  return DemoReply::statusOnly("0");
}

// ---- friends ----

PersonalMessageService::Friend* PersonalMessageService::friendOf(const std::string& owner, const std::string& user) {
  // The direction matters: friendOf(a, b) is a's view of b, and b's view of a is a separate entry
  // that may be absent.
  for (auto& f : friends_)
    if (f.owner == owner && f.user == user) return &f;
  return nullptr;
}

const PersonalMessageService::Friend* PersonalMessageService::friendOf(const std::string& owner,
                                                                       const std::string& user) const {
  for (const auto& f : friends_)
    if (f.owner == owner && f.user == user) return &f;
  return nullptr;
}

PersonalMessageService::Friend& PersonalMessageService::entryOf(const std::string& owner, const std::string& user,
                                                                const std::string& id) {
  // An existing entry keeps its own id; the one given is used just for a new entry. Adding to the
  // deque leaves references to other entries valid but not iterators.
  if (Friend* f = friendOf(owner, user)) return *f;
  Friend entry;
  entry.id = id;
  entry.owner = owner;
  entry.user = user;
  friends_.push_back(std::move(entry));
  return friends_.back();
}

base::Value PersonalMessageService::friendValue(const Friend& f) const {
  const base::Value profile = profileOf_ ? profileOf_(f.user) : base::Value();
  const std::string avatar = profile["avatar"].stringValue();
  return base::Value::dictionary({{"id", base::Value(f.id)},
                                  {"friend", base::Value(f.user)},
                                  {"name", profile["name"].isString() ? profile["name"] : base::Value("")},
                                  {"avatar", base::Value(avatar)},
                                  {"mobile", base::Value(f.mobile)},
                                  {"fstate", base::Value(f.fstate)},
                                  {"ustate", base::Value(f.ustate)},
                                  {"fsmsstate", base::Value(f.fsmsstate)},
                                  {"usmsstate", base::Value(f.usmsstate)},
                                  {"pmflag", f.pmflag},
                                  {"alias", base::Value(f.alias)},
                                  {"update", std::to_string(f.update)},
                                  {"verified", "0"},
                                  {"carrier", "0"}});
}

DemoReply PersonalMessageService::friends(const RecordedRequest& r) const {
  const std::string afterText = r.queryValue("after");
  if (!afterText.empty() && !personal_message_service::isDigits(afterText)) return DemoReply::statusOnly("6");
  const long long after = base::Value(afterText).longLongValue();
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value list = base::Value::array();
  // With after=100 and entries updated at 90, 120 and 150, the reply has two entries and "after"
  // is 150; with nothing new the client gets its own value back. Ended friendships are reported
  // this way too, as their entries stay with "0" states.
  long long newest = after;
  for (const auto& f : friends_) {
    if (f.owner != r.user || f.update <= after) continue;
    list.append(friendValue(f));
    newest = std::max(newest, f.update);
  }
  return DemoReply::ok(base::Value::dictionary(
      {{"friends", base::Value::dictionary({{"after", std::to_string(newest)}, {"friends", list}})}}));
}

// Completes a write of ustate or usmsstate that the caller has already made on mine. wasMutual and
// wasClose must be taken before that write, or the change that calls for a notice cannot be seen.
// Needs mutex_ held and a later flushPushes().
void PersonalMessageService::afterStatesChanged(Friend& mine, bool wasMutual, bool wasClose) {
  const std::string owner = mine.owner;
  const std::string user = mine.user;
  const std::string id = mine.id;
  Friend& theirs = entryOf(user, owner, id);
  Friend* me = friendOf(owner, user);  // entryOf may have moved the entries
  // Each side's fstate and fsmsstate are copies of the other's ustate and usmsstate. Both
  // directions are refreshed, so the entries agree even when theirs was just made.
  theirs.fstate = me->ustate;
  theirs.fsmsstate = me->usmsstate;
  me->fstate = theirs.ustate;
  me->fsmsstate = theirs.usmsstate;
  me->update = nextTime();
  theirs.update = nextTime();
  const bool close = mutual(me) && me->usmsstate == "2" && me->fsmsstate == "2";
  // At most one notice goes out: a write that makes the two friends and close friends at once
  // sends the friend notice. Other changes send none from here; the other side finds them through
  // the new update time at its next sync.
  if (!wasMutual && mutual(me)) {
    deliver(owner, user, base::Value::array({personal_message_service::textItem(personal_message_service::kFriendAcceptedContent, "我们已经是好友了")}), 1, 0);
    queueEntries(owner, user);
  } else if (!wasClose && close) {
    deliver(owner, user, base::Value::array({personal_message_service::textItem(personal_message_service::kCloseFriendAcceptedContent, "我们已经是密友了")}), 1, 0);
  }
}

void PersonalMessageService::queueEntries(const std::string& one, const std::string& other) {
  // The payload is the receiver's own view, so what goes to other is the entry other owns. Both
  // entries must exist, as the pointers are not tested.
  pending_.push_back({one, other, "fr", friendValue(*friendOf(other, one))});
  pending_.push_back({other, one, "fr", friendValue(*friendOf(one, other))});
}

DemoReply PersonalMessageService::friendRequest(const RecordedRequest& r, const std::string& userId) {
  if (userId == r.user) return DemoReply::statusOnly("6");
  if (!profileOf_ || !profileOf_(userId).isDictionary()) return DemoReply::statusOnly("404");
  const base::Value body = base::Json::parse(r.sentBody());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Friend* mine = friendOf(r.user, userId);
    if (mutual(mine)) return DemoReply::statusOnly("0");  // friends already
    if (mine && mine->fstate == "2") {
      // The one asked asks back: that is the answer.
      mine->ustate = "2";
      // mutual() was false just above, and being close needs it, so both flags are false.
      afterStatesChanged(*mine, false, false);
    } else {
      const Friend* theirs = friendOf(userId, r.user);
      // Both sides' entries are to share one id, so an id already held by either side is reused,
      // even an "s" id made by shield(). A new one is made just when neither has an entry.
      const std::string id = mine ? mine->id : theirs ? theirs->id : "f" + std::to_string(nextId_++);
      entryOf(r.user, userId, id).ustate = "2";
      Friend& asked = entryOf(userId, r.user, id);
      asked.fstate = "2";
      asked.update = nextTime();
      // mine is null on a first request, so the caller's entry is looked up again after entryOf()
      // has made it.
      friendOf(r.user, userId)->update = nextTime();
      // Each side's entry goes first: the asked one's lists show a request only from someone
      // whose entry says they asked, and the asker's show whom it waits for.
      queueEntries(r.user, userId);
      base::Value content = base::Value::array({personal_message_service::textItem(personal_message_service::kFriendRequestContent, "请求加你为好友")});
      // The note the asker left (a text, a voice clip) comes with the request.
      if (auto note = body["content"].arrayRef()) {
        for (const auto& item : note->items()) content.append(item.deepCopy());
      }
      deliver(r.user, userId, content, 1, 0);
    }
  }
  flushPushes();
  return DemoReply::statusOnly("0");
}

DemoReply PersonalMessageService::writeStates(const RecordedRequest& r, const std::string& id) {
  const base::Value body = base::Json::parse(r.sentBody());
  if (!body.isDictionary()) return DemoReply::statusOnly("6");
  const std::string ustate = body["ustate"].stringValue();
  const std::string usmsstate = body["usmsstate"].stringValue();
  if ((body["ustate"].isPresent() && !personal_message_service::isState(ustate)) || (body["usmsstate"].isPresent() && !personal_message_service::isState(usmsstate)) ||
      (!body["ustate"].isPresent() && !body["usmsstate"].isPresent()))
    return DemoReply::statusOnly("6");
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(friends_.begin(), friends_.end(),
                           [&](const Friend& f) { return f.owner == r.user && f.id == id; });
    if (it == friends_.end()) return DemoReply::statusOnly("404");
    const bool wasMutual = mutual(&*it);
    const bool wasClose = wasMutual && it->usmsstate == "2" && it->fsmsstate == "2";
    // Refusing a request ("fstate" "0" while the other side has asked and this one has not
    // answered) withdraws it on both sides; otherwise the other side is the other's to write.
    const bool refused = body["fstate"].stringValue() == "0" && it->fstate == "2" && it->ustate != "2" &&
                         (!body["ustate"].isPresent() || ustate == "0");
    if (body["ustate"].isPresent()) it->ustate = ustate;
    if (body["usmsstate"].isPresent()) it->usmsstate = usmsstate;
    if (refused) {
      // The user is copied and the entries are looked up afresh because entryOf() may add an
      // entry, and that invalidates the iterator.
      const std::string other = it->user;
      // If the asker's ustate stayed "2", afterStatesChanged() would copy it back into fstate and
      // the refused request would reappear. With "0" here both entries end at "0", and
      // queueEntries() tells both sides at once.
      entryOf(other, r.user, id).ustate = "0";
      afterStatesChanged(*friendOf(r.user, other), wasMutual, wasClose);
      queueEntries(r.user, other);
    } else {
      afterStatesChanged(*it, wasMutual, wasClose);
    }
  }
  flushPushes();
  return DemoReply::statusOnly("0");
}

DemoReply PersonalMessageService::alias(const RecordedRequest& r, const std::string& id, const std::string& userId) {
  const base::Value body = base::Json::parse(r.sentBody());
  std::lock_guard<std::mutex> lock(mutex_);
  Friend* f = friendOf(r.user, userId);
  // The id has to fit the friend named in the path. An alias is the caller's alone, so the mirror
  // entry is not touched; the new update time brings it into the caller's next sync.
  if (!f || f->id != id) return DemoReply::statusOnly("404");
  f->alias = base::trimAsciiSpace(body["alias"].stringValue());
  f->update = nextTime();
  return DemoReply::statusOnly("0");
}

DemoReply PersonalMessageService::endFriendship(const RecordedRequest& r, const std::string& idOrUser) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(friends_.begin(), friends_.end(), [&](const Friend& f) {
    return f.owner == r.user && (f.id == idOrUser || f.user == idOrUser);
  });
  if (it == friends_.end()) return DemoReply::statusOnly("404");
  const std::string user = it->user;
  // The entries are set to "0" rather than erased: an erased one would just be missing from
  // friends(), and a client would not learn of the end. The pmflag, the alias and the messages
  // stay.
  for (auto& f : friends_) {
    if ((f.owner == r.user && f.user == user) || (f.owner == user && f.user == r.user)) {
      f.fstate = f.ustate = f.fsmsstate = f.usmsstate = "0";
      f.update = nextTime();
    }
  }
  return DemoReply::statusOnly("0");
}

DemoReply PersonalMessageService::shield(const RecordedRequest& r, const std::string& userId) {
  const std::string wanted = r.queryValue("status");
  if (wanted != "0" && wanted != "1") return DemoReply::statusOnly("6");
  if (userId == r.user || !profileOf_ || !profileOf_(userId).isDictionary()) return DemoReply::statusOnly("404");
  std::lock_guard<std::mutex> lock(mutex_);
  const Friend* f = friendOf(r.user, userId);
  if (mutual(f)) return DemoReply::statusOnly("438");  // a friend's messages cannot be blocked
  // A shield needs no friendship, so an entry is made for it if there is none; deliver() reads the
  // shield from there.
  Friend& entry = entryOf(r.user, userId, f ? f->id : "s" + std::to_string(nextId_++));
  // The query value runs the other way round: status=0 shields and status=1 lifts it. Messages
  // held meanwhile keep their status.
  entry.pmflag = wanted == "0" ? kShielded : 0;
  entry.update = nextTime();
  return DemoReply::ok(base::Value::dictionary({{"response", entry.pmflag}}));
}

DemoReply PersonalMessageService::progress(const RecordedRequest& r, const std::string& friendId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Friend* f = friendOf(r.user, friendId);
  if (!f || (f->pmflag != 1 && f->pmflag != 3)) return DemoReply::statusOnly("404");
  int sent = 0, received = 0;
  for (const auto& m : messages_) {
    // These are the caller's own rows, so flagged messages the caller has deleted no longer count.
    if (m.owner != r.user || m.other != friendId || m.flag <= 0 || m.messageType != 0) continue;
    ++(m.dir ? sent : received);
  }
  // Each count is capped before adding, so a surplus on one side cannot stand in for the other:
  // with a quota of 10, 25 sent and 4 received give 14 of 20, not complete.
  const bool complete = std::min(sent, kTaskMessages) + std::min(received, kTaskMessages) >= 2 * kTaskMessages;
  base::Value tips = base::Value::dictionary();
  for (const auto& [percent, tip] : tips_) tips.set(percent, tip.copy());
  // Two days after the start 432000000 ms remain; after the seventh day it stays at zero.
  const long long remain = std::max(0LL, f->taskStart + personal_message_service::kTaskLength - personal_message_service::realNow());
  return DemoReply::ok(base::Value::dictionary({{"taskProgressInfo", base::Value::dictionary({{"messages", tips},
                                                                                    {"r_count", received},
                                                                                    {"u_count", sent},
                                                                                    {"r_count_sys", kTaskMessages},
                                                                                    {"u_count_sys", kTaskMessages},
                                                                                    {"remain_time", remain},
                                                                                    {"complete", complete}})}}));
}

// Call it without mutex_. flushMutex_ is held while the hook runs, so the pushes of two requests
// leave in the order they were queued. The hook may call methods that lock mutex_, but one that
// led back here would wait for itself.
void PersonalMessageService::flushPushes() {
  std::lock_guard<std::mutex> order(flushMutex_);
  std::vector<Push> pushes;
  PushHook hook;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pushes.swap(pending_);
    hook = hook_;
  }
  // Without a hook the pushes just taken are dropped, so the queue does not grow.
  if (!hook) return;
  for (const auto& p : pushes) hook(p.from, p.to, p.kind, p.payload);
}

}  // namespace demo
