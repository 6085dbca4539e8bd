// Reading a campus-card reply of 5,000 spending records into rows: the client's reader (parse
// with network and entities off, the element walk Envelope / Body / response / list, the
// key/value entries, the records' JSON text into rows) against the bare library at its best
// on the same document: libxml2's DOM read with the same options, a direct walk to the one
// entry named "data", its text taken without copies, and the same JSON reading of that text,
// since the rows are what both must make. CPU time, median of the repetitions.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <string>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/ZaZaQuery/Models/DMZaZaWebService.h"
#include "UI/ZaZaQuery/Network/ZaZaUploadResource.h"
#include "bench/BenchFigure.h"

namespace {

constexpr int kRecords = 5000;

// The reply as the college's service writes it, pretty-printed.
std::string reply() {
  base::Value records = base::Value::array();
  for (int i = 0; i < kRecords; ++i) {
    const int day = 1 + i % 28;
    records.append(base::Value::dictionary({{"studentCode", "2011010101"},
                                            {"studentName", "演示同学甲"},
                                            {"className", "计科1101"},
                                            {"address", i % 5 == 0 ? "校园超市" : "第二食堂"},
                                            {"winNo", base::format("%d号窗", 1 + i % 8)},
                                            {"amount", base::format("%d.%d", 3 + i % 15, i % 2 * 5)},
                                            {"consumeType", i % 40 == 0 ? "0" : "1"},
                                            {"consumeTime", base::format("2014-03-%02d %02d:%02d:%02d", day, 7 + i % 12,
                                                                         i % 60, (i * 7) % 60)}}));
  }
  auto bean = [](const char* key, const std::string& value) {
    return std::string("        <ns2:MyBean xmlns:ns2=\"http://bean.fuisp.demo/xsd\">\n          <ns2:key>") + key +
           "</ns2:key>\n          <ns2:value>" + base::escapeHtml(value) + "</ns2:value>\n        </ns2:MyBean>\n";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n  <soap:Body>\n"
         "    <ns1:getRecordResponse xmlns:ns1=\"http://webservice.fuisp.demo/\">\n      <return>\n" +
         bean("result", "0") + bean("message", "查询成功") + bean("data", base::Json::write(records)) +
         "      </return>\n    </ns1:getRecordResponse>\n  </soap:Body>\n</soap:Envelope>\n";
}

const xmlNode* element(const xmlNode* node) {
  while (node && node->type != XML_ELEMENT_NODE) node = node->next;
  return node;
}

void BM_ClientReader(benchmark::State& state) {
  const std::string body = reply();
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto record = ZaZaUploadResource::readReply(body);
    benchmark::DoNotOptimize(record);
    rows = record ? record->dataArr.count() : 0;
  }
  // A run of no iterations (the interleaving's probe) reads nothing.
  if (state.iterations() > 0 && rows != static_cast<std::size_t>(kRecords)) state.SkipWithError("the reply was not read");
}

void BM_BareLibxml2(benchmark::State& state) {
  const std::string body = reply();
  std::size_t rows = 0;
  for (auto _ : state) {
    xmlDoc* doc = xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const xmlNode* list = element(element(element(xmlDocGetRootElement(doc)->children)->children)->children);
    base::Value records;
    for (const xmlNode* entry = element(list->children); entry; entry = element(entry->next)) {
      const xmlNode* key = element(entry->children);
      if (std::strcmp(reinterpret_cast<const char*>(key->children->content), "data") != 0) continue;
      const xmlNode* value = element(key->next);
      records = base::Json::parse(reinterpret_cast<const char*>(value->children->content));
    }
    benchmark::DoNotOptimize(records);
    rows = records.count();
    xmlFreeDoc(doc);
  }
  if (state.iterations() > 0 && rows != static_cast<std::size_t>(kRecords)) state.SkipWithError("the walk found no records");
}

BENCHMARK(BM_ClientReader)->Unit(benchmark::kMillisecond)->Repetitions(bench::kRepetitions);
BENCHMARK(BM_BareLibxml2)->Unit(benchmark::kMillisecond)->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("a campus-card reply of 5,000 records read into rows vs a bare libxml2 DOM walk",
                     reporter.median("BM_ClientReader"), reporter.median("BM_BareLibxml2"), "ms", 1.3);
  benchmark::Shutdown();
  return 0;
}
