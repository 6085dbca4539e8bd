// The campus-card service's client: writes the SOAP 1.1 "getRecord" envelope of a query,
// posts it over plain HTTP to the college's service (the setting "zaza_service_url") on an
// HTTP client of its own, which never carries the app's credentials, and reads the reply into
// a DMZaZaWebService that is broadcast under the query's message type.
//
// Broadcasts: the service's result code (0 when the reply has none) with the record; -1 when
// the reply cannot be read (not XML, a DTD, a SOAP fault, not the envelope's nesting) or the
// service reports an error (result other than 0; the record is still the argument, so its
// message can be shown). A transport failure broadcasts nothing. Reply bodies are never
// logged, only their size and result.
//
// Several queries may be in flight. Of two queries of one type, a reply that comes after the
// later query's reply is dropped: the lists end with the records of the last query asked.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

namespace net {
class HttpClient;
class HttpRequest;
}  // namespace net
class DMZaZaWebService;

class ZaZaUploadResource : public base::Object {
 public:
  // The result broadcast for a reply that cannot be read or reports a service error.
  static constexpr int kFailedReply = -1;
  // Replies longer than this are not read.
  static constexpr std::size_t kMaxReplyBytes = 8u << 20;

  ZaZaUploadResource();
  ~ZaZaUploadResource() override;

  // The one instance, made on first use.
  static std::shared_ptr<ZaZaUploadResource> shareInstance();

  // The envelope of one query: the code, then one bean per parameter, "custId" (the setting
  // "zaza_cust_id") first and then the entries of `params` in their order. Keys, values and
  // the namespaces are XML-escaped.
  static std::string generatePostDataWithkeyCode(const std::string& code, const base::Value& params);

  // Reads a reply body: Envelope / Body / the response / its list, element children only,
  // each entry's first two elements a key and its value. Null when the body is no such reply.
  static std::shared_ptr<DMZaZaWebService> readReply(std::string_view body);

  // Posts the envelope; the reply is broadcast as `type`.
  void loadData(std::string body, int type);

 private:
  void loadingFinished(net::HttpRequest& request, int type, long long sequence);
  void loadingFailed(net::HttpRequest& request, int type);

  std::unique_ptr<net::HttpClient> client_;
  std::mutex mutex_;
  long long sent_ = 0;                     // queries started, numbering them
  std::map<int, long long> answered_;      // by type: the newest query whose reply was broadcast
};
