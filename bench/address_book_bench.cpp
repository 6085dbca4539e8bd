// The contacts table figure: the address-book manager rebuilding its table from a book of 10,000
// contacts (read the file, parse it into the book's people, normalise every phone value to its
// last 11 digits, one person object per number, the table swapped in) against the bare work: the
// same file read and parsed with simdjson, the same normalisation, and a std::map from number
// to the name built from the same parts. CPU time, median of the repetitions, both sides on one
// CPU.
#include <simdjson.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "UI/PersonalMessage/Models/AddressBookManager.h"
#include "bench/BenchFigure.h"

namespace {

constexpr int kContacts = 10000;
std::string g_bookPath;

void writeBook(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "[";
  for (int i = 0; i < kContacts; ++i) {
    if (i) out << ",";
    // Two numbers a contact, one of them written with a country prefix and dashes.
    out << base::format(
        R"({"name":"联系人%d","first":"名%d","middle":"","last":"姓","modified":%d,"phones":["139%08d","+86 138-%04d-%04d"]})",
        i, i, 1400000000 - i, i, i / 10000, i % 10000);
  }
  out << "]";
}

std::string lastElevenDigits(std::string_view value) {
  char buffer[11];
  int placed = 0;
  for (auto it = value.rbegin(); it != value.rend() && placed < 11; ++it) {
    if (*it >= '0' && *it <= '9') buffer[10 - placed++] = *it;
  }
  return placed == 11 ? std::string(buffer, 11) : std::string();
}

void BM_ManagerRebuild(benchmark::State& state) {
  auto manager = base::make<AddressBookManager>();
  for (auto _ : state) {
    manager->reloadFromSystemAddressBook();
    benchmark::DoNotOptimize(manager->personDict()->size());
  }
  if (!manager->personDict() || manager->personDict()->size() != 2u * kContacts) {
    state.SkipWithError("the table lacks contacts");
  }
}
BENCHMARK(BM_ManagerRebuild)->Unit(benchmark::kMillisecond)->Repetitions(bench::kRepetitions);

void BM_BareParseAndMap(benchmark::State& state) {
  simdjson::dom::parser parser;
  std::size_t size = 0;
  for (auto _ : state) {
    std::ifstream in(g_bookPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const simdjson::padded_string padded(text);
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("parse failed");
      break;
    }
    std::map<std::string, std::string> table;
    for (simdjson::dom::element person : root.get_array()) {
      // A part the record lacks stays empty.
      std::string_view first, middle, last;
      if (person["first"].get(first) != simdjson::SUCCESS) first = {};
      if (person["middle"].get(middle) != simdjson::SUCCESS) middle = {};
      if (person["last"].get(last) != simdjson::SUCCESS) last = {};
      std::string name = std::string(middle) + std::string(last) + std::string(first);
      for (simdjson::dom::element phone : person["phones"].get_array()) {
        std::string_view value;
        if (phone.get(value) != simdjson::SUCCESS) continue;
        std::string mobile = lastElevenDigits(value);
        if (!mobile.empty()) table[std::move(mobile)] = name;
      }
    }
    size = table.size();
    benchmark::DoNotOptimize(size);
  }
  if (size != 2u * kContacts) state.SkipWithError("the map lacks contacts");
}
BENCHMARK(BM_BareParseAndMap)->Unit(benchmark::kMillisecond)->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const auto dir = std::filesystem::temp_directory_path() / "address_book_bench";
  std::filesystem::create_directories(dir);
  g_bookPath = (dir / "contacts.json").string();
  writeBook(g_bookPath);
  base::Settings::set(base::AddressBook::kSettingName, base::Value(g_bookPath));
  base::Settings::set(base::AddressBook::kAccessSettingName, base::Value("granted"));
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bench::printFigure("contacts table (10,000 contacts) rebuilt", reporter.median("BM_ManagerRebuild"),
                     reporter.median("BM_BareParseAndMap"), "ms", 1.5);
  std::filesystem::remove_all(dir);
  return 0;
}
