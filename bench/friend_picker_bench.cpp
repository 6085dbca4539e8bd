// The friend picker figure: one keystroke of the invitation picker's search over 2,000 friends
// (the typed text folded, every row's folded name and its mobile number tried, the matching
// rows collected, as the picker does on each change of the text) against the bare work: ICU's
// case folding of the typed text and one substring loop over the same names folded once. CPU
// time, median of the repetitions, on one CPU.
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Group/InviteFriendViewController.h"
#include "bench/BenchFigure.h"

namespace {

constexpr int kFriends = 2000;
// What the user has typed when the keystroke lands: a name's beginning, with an accent.
constexpr std::string_view kTyped = "Lé";

std::vector<base::Value> g_rows;
std::vector<std::string> g_folded;

void makeFriends() {
  const char* first[] = {"Élodie", "Léa", "Zoë", "Noël", "André", "Chloé", "Hélène", "José",
                         "Björn", "Søren", "Łukasz", "Max", "Anna", "Paul", "Mark", "Iris"};
  const char* last[] = {"Müller", "Lefèvre", "García", "Dvořák", "Straße", "O'Brien", "Nguyễn", "Kovač",
                        "Smith", "Brown", "Leroy", "Lindqvist", "Moreau", "Rossi", "Silva", "Wong"};
  for (int i = 0; i < kFriends; ++i) {
    std::string name = base::format("%s %s %d", first[i % 16], last[(i / 16) % 16], i);
    g_folded.push_back(base::foldCaseAndDiacritics(name));
    g_rows.push_back(base::Value::dictionary({{"_friends_friend", base::Value(base::format("%d", 100000 + i))},
                                              {"_friends_name", base::Value(name)},
                                              {"_friends_mobile", base::Value(base::format("139%08d", i))}}));
  }
}

// The store's friend read, answered from memory.
class FriendRows : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value, TaskHook) override {
    if (type != kTaskMsgReadFriends) return {};
    return base::Value::array(g_rows);
  }
};

void BM_PickerKeystroke(benchmark::State& state) {
  // The session installs the app's dispatcher when it is first made; the rows go in after.
  (void)CampusSingleton::sharedInstance();
  auto rows = std::make_shared<FriendRows>();
  Global::registerMessageHandle(rows);
  auto picker = base::make<InviteFriendViewController>();
  picker->reloadFriends();
  std::size_t found = 0;
  for (auto _ : state) {
    picker->searchFriends(std::string(kTyped));
    found = picker->friends().size();
    benchmark::DoNotOptimize(found);
  }
  Global::resetForTesting();
  if (found == 0) state.SkipWithError("nothing found");
}
BENCHMARK(BM_PickerKeystroke)->Unit(benchmark::kMicrosecond)->Repetitions(bench::kRepetitions);

// The typed text decomposed, without its marks, case-folded and composed, by ICU itself.
std::string icuFold(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  const icu::UnicodeString decomposed = nfd->normalize(
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))), status);
  icu::UnicodeString bare;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) bare.append(c);
    i += U16_LENGTH(c);
  }
  std::string out;
  nfc->normalize(bare.foldCase(), status).toUTF8String(out);
  return out;
}

void BM_BareFoldedLoop(benchmark::State& state) {
  std::size_t found = 0;
  for (auto _ : state) {
    const std::string needle = icuFold(kTyped);
    std::vector<std::size_t> hits;
    for (std::size_t i = 0; i < g_folded.size(); ++i) {
      if (g_folded[i].find(needle) != std::string::npos) hits.push_back(i);
    }
    found = hits.size();
    benchmark::DoNotOptimize(found);
  }
  if (found == 0) state.SkipWithError("nothing found");
}
BENCHMARK(BM_BareFoldedLoop)->Unit(benchmark::kMicrosecond)->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The picker reads the friend store on the main thread, as the app does.
  base::MainLoop::current().bindToCurrentThread();
  makeFriends();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bench::printFigure("friend picker search keystroke (2,000 friends)", reporter.median("BM_PickerKeystroke"),
                     reporter.median("BM_BareFoldedLoop"), "us", 1.5);
  return 0;
}
