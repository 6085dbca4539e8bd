// A page of the photo contest's entrants as the server sends it (first line: the request URL
// the reply carries): never a crash; one entrant per message object at most; the reply is
// matched to a gender only by the query value of a ".../beauty" address, to a vote only by the
// whole segment after "vote".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "UI/Activity/Models/ContestEntrantPage.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  auto [url, reply] = fuzz::addressedReply(data, size);
  const ContestEntrantPage page = ContestEntrantPage::parse(reply);
  const base::Value messages = reply.isDictionary() ? reply.valueForKeyPath("myspace.messages") : base::Value();
  if (page.entrants.size() > (messages.isArray() ? messages.count() : 0)) std::abort();
  for (const auto& entrant : page.entrants) {
    if (!entrant) std::abort();
    (void)ContestEntrantPage::recordIdOf(*entrant).description();
    (void)ContestEntrantPage::voteCountOf(*entrant).description();
    ContestEntrantPage::setVoteCount(*entrant, base::Value("1"));
    if (ContestEntrantPage::voteCountOf(*entrant).stringValue() != "1") std::abort();
  }
  const bool girls = ContestEntrantPage::isListReplyFor(reply, ContestEntrantPage::kGirls);
  const bool boys = ContestEntrantPage::isListReplyFor(reply, ContestEntrantPage::kBoys);
  if (girls && boys) std::abort();
  if ((girls || boys) && url.find("beauty") == std::string::npos) std::abort();
  // The address's last two segments are "vote" and the record: empty segments do not count
  // ("vote//39" names record 39), and a relative address may start with "vote".
  std::string path;
  for (char c : url.substr(0, url.find('?')))
    if (c != '/' || path.empty() || path.back() != '/') path += c;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const bool namesVote = path.ends_with("vote/39") &&
                         (path.size() == 7 || path[path.size() - 8] == '/');
  if (ContestEntrantPage::isVoteReplyFor(reply, base::Value("39")) && !namesVote) std::abort();
  return 0;
}
