#include "UI/ZaZaQuery/Network/ZaZaUploadResource.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <mutex>
#include <utility>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/ZaZaQuery/Models/DMZaZaWebService.h"

namespace {

constexpr const char* kSoapEnvelopeNS = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kSchemaNS = "http://www.w3.org/2001/XMLSchema";

std::string_view localName(const xmlNode* node) {
  return node && node->name ? std::string_view(reinterpret_cast<const char*>(node->name)) : std::string_view();
}

// Pretty-printed replies hold blank text between elements: only elements count.
const xmlNode* firstElement(const xmlNode* node) {
  for (const xmlNode* child = node ? node->children : nullptr; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) return child;
  return nullptr;
}

const xmlNode* nextElement(const xmlNode* node) {
  for (const xmlNode* next = node ? node->next : nullptr; next; next = next->next)
    if (next->type == XML_ELEMENT_NODE) return next;
  return nullptr;
}

// The text of an element: its text and CDATA children (entities are not substituted).
std::string textOf(const xmlNode* node) {
  std::string text;
  for (const xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
      text += reinterpret_cast<const char*>(child->content);
  }
  return text;
}

void appendBean(std::string& out, std::string_view key, std::string_view value) {
  out += "<ns2:MyBean><ns2:key>";
  out += base::escapeHtml(key);
  out += "</ns2:key><ns2:value>";
  out += base::escapeHtml(value);
  out += "</ns2:value></ns2:MyBean>";
}

}  // namespace

ZaZaUploadResource::ZaZaUploadResource() : client_(std::make_unique<net::HttpClient>()) {}
ZaZaUploadResource::~ZaZaUploadResource() = default;

std::shared_ptr<ZaZaUploadResource> ZaZaUploadResource::shareInstance() {
  static std::once_flag once;
  static std::shared_ptr<ZaZaUploadResource>* instance = nullptr;
  std::call_once(once, [] { instance = new std::shared_ptr<ZaZaUploadResource>(base::make<ZaZaUploadResource>()); });
  return *instance;
}

std::string ZaZaUploadResource::generatePostDataWithkeyCode(const std::string& code, const base::Value& params) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  out += "<S:Envelope xmlns:S=\"";
  out += kSoapEnvelopeNS;
  out += "\">  <S:Body>  <getRecord xmlns=\"";
  out += base::escapeHtml(base::Settings::getString("zaza_operation_ns"));
  out += "\" xmlns:ns2=\"";
  out += base::escapeHtml(base::Settings::getString("zaza_bean_ns"));
  out += "\" xmlns:xs=\"";
  out += kSchemaNS;
  out += "\">  <code>";
  out += base::escapeHtml(code);
  out += "</code>  <param>  ";
  appendBean(out, "custId", base::Settings::getString("zaza_cust_id"));
  if (auto entries = params.dictionaryRef()) {
    for (const auto& [key, value] : entries->entries()) appendBean(out, key, value.stringValue());
  }
  out += "  </param>  </getRecord>  </S:Body></S:Envelope>";
  return out;
}

std::shared_ptr<DMZaZaWebService> ZaZaUploadResource::readReply(std::string_view body) {
  if (body.empty() || body.size() > kMaxReplyBytes) return nullptr;
  // No network, no DTD loading, no entity substitution; libxml2's own depth limit applies.
  xmlDoc* doc = xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return nullptr;
  std::shared_ptr<DMZaZaWebService> record;
  const xmlNode* envelope = xmlDocGetRootElement(doc);
  const xmlNode* soapBody = firstElement(envelope);
  const xmlNode* response = firstElement(soapBody);
  const xmlNode* list = firstElement(response);
  // A document type could declare entities: a service reply never has one.
  const bool plain = doc->intSubset == nullptr && doc->extSubset == nullptr;
  if (plain && localName(envelope) == "Envelope" && localName(soapBody) == "Body" && list &&
      localName(response) != "Fault") {
    record = base::make<DMZaZaWebService>();
    for (const xmlNode* entry = firstElement(list); entry; entry = nextElement(entry)) {
      const xmlNode* keyNode = firstElement(entry);
      const xmlNode* valueNode = nextElement(keyNode);
      if (!keyNode) continue;
      const std::string key = textOf(keyNode);
      std::string value = textOf(valueNode);
      if (key == "message") {
        record->message = std::move(value);
      } else if (key == "result") {
        record->result = std::move(value);
      } else if (key == "data") {
        record->data = std::move(value);
      }
    }
  }
  xmlFreeDoc(doc);
  if (record && !record->data.empty()) {
    base::Value parsed = base::Json::parse(record->data);
    if (parsed.isArray() || parsed.isDictionary()) record->dataArr = std::move(parsed);
  }
  return record;
}

void ZaZaUploadResource::loadData(std::string body, int type) {
  auto request = net::HttpRequest::create(base::Settings::getString("zaza_service_url"));
  request->setMethod("POST");
  request->setHeader("Content-Type", "text/xml");
  request->setBody(std::move(body));
  request->setUserInfo(base::Value(type));
  long long sequence = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sequence = ++sent_;
  }
  std::weak_ptr<ZaZaUploadResource> weak = std::static_pointer_cast<ZaZaUploadResource>(shared_from_this());
  net::HttpRequest::Callbacks callbacks;
  callbacks.finished = [weak, type, sequence](net::HttpRequest& r) {
    if (auto self = weak.lock()) self->loadingFinished(r, type, sequence);
  };
  callbacks.failed = [weak, type](net::HttpRequest& r) {
    if (auto self = weak.lock()) self->loadingFailed(r, type);
  };
  request->setCallbacks(std::move(callbacks));
  client_->start(request);
}

void ZaZaUploadResource::loadingFinished(net::HttpRequest& request, int type, long long sequence) {
  {
    // Replies are handed over on the client's one network thread, in the order they arrive.
    std::lock_guard<std::mutex> lock(mutex_);
    long long& newest = answered_[type];
    if (sequence < newest) {
      TLOG_INFO("campus card: reply %d of an earlier query dropped", type);
      return;
    }
    newest = sequence;
  }
  const std::string body = request.responseData();
  auto record = readReply(body);
  int result = kFailedReply;
  if (record) result = record->resultCode() == 0 ? 0 : kFailedReply;
  TLOG_INFO("campus card: reply %d of %d bytes (HTTP %d), result %d", type, static_cast<int>(body.size()),
            request.responseStatusCode(), record ? record->resultCode() : kFailedReply);
  Global::sendMessageToControllers(type, result, record ? base::Value(record) : base::Value());
}

void ZaZaUploadResource::loadingFailed(net::HttpRequest&, int type) {
  // No answer: nothing is broadcast, so the screens keep their lists and footers.
  TLOG_INFO("campus card: request %d got no answer", type);
}
