/*
 * Plays a carrier's self-service web hall whose links carry encrypted parameters. A request passes
 * through decrypt, parseParameters and pageFor in that order, and a failure to decrypt or to find
 * a page ends in one shared 400 page. The key pair is made in the constructor, so the certificate
 * a client encrypts with must come from the same object that later decrypts. The route captures
 * this object, which must outlive it.
 */
#include "tools/demo-server/CarrierHallService.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cctype>
#include <ctime>
#include <memory>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "tools/demo-server/OpenSslHandles.h"

namespace demo {

namespace carrier_hall_service {
namespace {

std::string masked(const std::string& number) {
  // Below seven characters the first three and last four would overlap, so the number is returned
  // whole. "13812345678" becomes "138****5678"; the number of stars does not follow the length.
  if (number.size() < 7) return number;
  return number.substr(0, 3) + "****" + number.substr(number.size() - 4);
}

// Fits element text and double-quoted attributes. The single quote passes unchanged, so do not put
// the result into a single-quoted attribute.
std::string htmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Title and body are inserted as they stand; callers must escape whatever came from a request
// before passing it in.
std::string page(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
         "<title>" + title + "</title><style>body{font-family:sans-serif;margin:0;background:#f2f4f7;color:#333}"
         "header{background:#1d6fd0;color:#fff;padding:14px 16px;font-size:18px}"
         "section{background:#fff;margin:10px;padding:12px 16px;border-radius:6px}"
         "table{width:100%;border-collapse:collapse}td{padding:6px 0;border-bottom:1px solid #eee}"
         "td.v{text-align:right;color:#1d6fd0}</style></head><body><header>" + title + "</header>" + body + "</body></html>";
}

// A query value as a link carries it: every byte but the unreserved ones percent-encoded.
std::string queryEscaped(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The byte must be unsigned: a negative char is not a valid argument for isalnum, and its shift
  // would index kHex below zero. Of the Base64 signs, '+' becomes "%2B", '/' "%2F" and '=' "%3D".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Keys and values are not escaped, so pass only fixed or locally built text.
std::string rows(std::initializer_list<std::pair<const char*, const char*>> entries) {
  std::string out = "<table>";
  for (const auto& [k, v] : entries) out += std::string("<tr><td>") + k + "</td><td class=\"v\">" + v + "</td></tr>";
  return out + "</table>";
}

}  // namespace
}  // namespace carrier_hall_service

CarrierHallService::CarrierHallService() {
  std::string error;
  if (!TestCertificates::generateRsa("Demo Carrier Hall", kKeyBits, &keys_, &error)) {
    TLOG_ERROR("demo-server: carrier hall key: %@", error);
    // Emptying the keys makes ready() false, which writeCertificate and decrypt check before they
    // use them.
    keys_ = {};
  }
}

bool CarrierHallService::writeCertificate(const std::string& path) const {
  return ready() && base::FileUtil::writeFile(path, keys_.certificateDer);
}

std::optional<std::string> CarrierHallService::decrypt(const std::string& para) const {
  if (!ready()) return std::nullopt;
  const auto cipher = base::Crypto::base64Decode(para);
  if (!cipher || cipher->empty()) return std::nullopt;
  // The BIO reads straight from the string in keys_ without copying it, so keys_ must not change
  // while the key is being parsed.
  BioPtr bio(BIO_new_mem_buf(keys_.privateKeyPem.data(), static_cast<int>(keys_.privateKeyPem.size())));
  KeyPtr key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!key) return std::nullopt;
  // RSA output comes in blocks of the key's size: 1024 bits give 128 bytes, so 256 bytes are two
  // blocks and 200 bytes are refused. The test for zero comes first because it guards the
  // remainder.
  const std::size_t block = static_cast<std::size_t>(EVP_PKEY_get_size(key.get()));
  if (block == 0 || cipher->size() % block != 0) return std::nullopt;
  KeyContextPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
  // The padding can be set only after the context has been initialised for decryption, and it must
  // be set before the first block.
  if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
    return std::nullopt;
  std::string plain;
  for (std::size_t at = 0; at < cipher->size(); at += block) {
    std::string out(block, '\0');
    // On entry length is the room in the buffer, on return the number of bytes written, so it is
    // set afresh for each block. With 128-byte blocks this padding leaves at most 117 bytes of
    // text.
    std::size_t length = out.size();
    if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length, cipher->data() + at, block) != 1) {
      // OpenSSL queues errors per thread; left there, this one could be taken for the failure of a
      // later, unrelated call. One bad block discards the whole text.
      ERR_clear_error();
      return std::nullopt;
    }
    plain.append(out.data(), length);
  }
  return plain;
}

std::map<std::string, std::string> CarrierHallService::parseParameters(const std::string& text) {
  std::map<std::string, std::string> out;
  std::size_t start = 0;
  // The bound includes text.size() so that a trailing '&' yields an empty last pair, which is
  // skipped, and then start passes the end. "a=1&=x&b=2=3" gives a="1" and b="2=3": a pair without
  // a key is dropped, and only the first '=' splits. Values are not percent-decoded.
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    if (eq != std::string::npos && eq > 0) out[pair.substr(0, eq)] = pair.substr(eq + 1);
    start = end + 1;
  }
  return out;
}

std::optional<std::string> CarrierHallService::pageFor(const std::map<std::string, std::string>& params,
                                                       const std::string& para) {
  // A missing parameter reads as an empty one, so the checks below treat both alike.
  auto value = [&params](const char* key) {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
  };
  const std::string account = value("accNbr");
  if (account.empty() || value("areaCode").empty() || value("proId") != kProductId) return std::nullopt;
  const std::string type = value("type");
  // The number is masked before it is escaped; the other way round, the cut could fall inside an
  // entity such as "&amp;".
  const std::string who = "<section>尊敬的用户 " + carrier_hall_service::htmlEscaped(carrier_hall_service::masked(account)) + "（" + carrier_hall_service::htmlEscaped(value("areaCode")) +
                          "）</section>";
  if (type == "18")
    return carrier_hall_service::page("实时话费", who + "<section>" + carrier_hall_service::rows({{"账户余额", "¥56.30"}, {"本月已用话费", "¥23.70"}, {"信用额度", "¥100.00"}}) + "</section>");
  if (type == "9")
    return carrier_hall_service::page("流量查询", who + "<section>" + carrier_hall_service::rows({{"套餐内流量", "2048 MB"}, {"已用流量", "1316 MB"}, {"剩余流量", "732 MB"}}) + "</section>");
  if (type == "20")
    return carrier_hall_service::page("套餐查询", who + "<section>" + carrier_hall_service::rows({{"当前套餐", "校园畅聊 39 元"}, {"通话", "300 分钟"}, {"流量", "2 GB"}, {"短信", "100 条"}}) + "</section>");
  if (type == "22")
    return carrier_hall_service::page("上月账单", who + "<section>" + carrier_hall_service::rows({{"套餐月费", "¥39.00"}, {"语音通信费", "¥6.40"}, {"增值业务费", "¥2.00"}, {"合计", "¥47.40"}}) + "</section>");
  if (type == "27") {
    // Broadband is the one service that also needs a familyId, and any value but "2" gets the
    // error page.
    if (value("familyId") != "2") return std::nullopt;
    // A line in service runs to the end of the school year after this one's.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0, so 6 is July: in June 2025 this gives 2025-07-31, from 1 July 2025 on
    // 2026-07-31.
    const std::string until = base::format("%d-07-31", local.tm_year + 1900 + (local.tm_mon >= 6 ? 1 : 0));
    // rows takes plain pointers; until is a named local so that its text is still alive when the
    // table is built.
    return carrier_hall_service::page("校园宽带", who + "<section>" + carrier_hall_service::rows({{"宽带账号", "校园宽带 20M"}, {"到期时间", until.c_str()}, {"状态", "正常"}}) + "</section>");
  }
  if (type == "business1") {
    // Each 办理 orders its business: the same page again with the order's number, which says
    // what was done (the hall charges nothing here).
    static const char* const kBusiness[] = {"流量加油包", "来电提醒", "宽带续费"};
    // A link that starts with '?' keeps the page's path and replaces its query. After the
    // percent-encoding no quote or '&' is left in para, so it can go into the href as it is.
    const std::string self = "?para=" + carrier_hall_service::queryEscaped(para);
    const std::string order = value("order");
    if (!order.empty()) {
      // Only the single digits 0 to 2 name a business; anything else, such as "12" or "x", becomes
      // 3 and is refused.
      const std::size_t n = order.size() == 1 && order[0] >= '0' && order[0] <= '2' ? static_cast<std::size_t>(order[0] - '0') : 3;
      if (n >= 3) return std::nullopt;
      return carrier_hall_service::page("业务办理", who + "<section>已为您办理「" + std::string(kBusiness[n]) +
                                                       "」，次月1日起生效，费用计入当月话费。</section><section><a href=\"" +
                                                       self + "\">返回业务办理</a></section>");
    }
    std::string table = "<table>";
    for (std::size_t i = 0; i < 3; ++i)
      table += std::string("<tr><td>") + kBusiness[i] + "</td><td class=\"v\"><a href=\"" + self + "&amp;order=" +
               std::to_string(i) + "\">办理</a></td></tr>";
    return carrier_hall_service::page("业务办理", who + "<section>" + table + "</table></section>");
  }
  return std::nullopt;
}

void CarrierHallService::install(const Route& download) {
  download("GET", "/outside/jszt/ztWxCz/servlet/ProvidePortServlet", [this](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string para = r.queryValue("para");
    const auto plain = decrypt(para);
    std::map<std::string, std::string> params = plain ? parseParameters(*plain) : std::map<std::string, std::string>();
    // The order of a business comes with the page's own link, beside the account's parameters.
    params.erase("order");
    if (const std::string order = r.queryValue("order"); !order.empty()) params["order"] = order;
    // para is handed on still encrypted, because the page's links must carry it back for the next
    // request to decrypt.
    const auto html = plain ? pageFor(params, para) : std::nullopt;
    DemoReply reply = DemoReply::text(html ? 200 : 400, html ? *html : carrier_hall_service::page("掌上营业厅", "<section>参数错误，请从客户端重新进入。</section>"));
    // The reply is made as text; without the HTML type a browser could show the markup instead of
    // the page.
    reply.contentType = "text/html; charset=utf-8";
    return reply;
  });
}

}  // namespace demo
