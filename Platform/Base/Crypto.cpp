/*
 * Computes digests and HMACs, converts to hex and Base64, draws random values and encrypts with
 * RSA public keys, with OpenSSL doing the cryptography. In-memory digests share digest(), while
 * file hashing streams its input. The random methods draw from fillRandom(), which fills the whole
 * buffer or ends the process, so they have no failure result. Both RSA encryption methods parse
 * their key in their own way and then meet in rsaEncrypt(). Other failures come back as empty
 * bytes or nullopt, which callers must check. Nothing here keeps state between calls.
 */
#include "Platform/Base/Crypto.h"

#include <openssl/bio.h>
#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "Platform/Base/Logging.h"

namespace base {

namespace {

// The deleters below let unique_ptr own C handles, so early returns on error paths release them.
struct EvpMdCtxFree {
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};
struct EvpPkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct EvpPkeyCtxFree {
  void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};
struct X509Free {
  void operator()(X509* p) const { X509_free(p); }
};
struct BioFree {
  void operator()(BIO* p) const { BIO_free(p); }
};
struct DecoderCtxFree {
  void operator()(OSSL_DECODER_CTX* p) const { OSSL_DECODER_CTX_free(p); }
};
struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

using PkeyPtr = std::unique_ptr<EVP_PKEY, EvpPkeyFree>;

// The oldest OpenSSL error, for a log line; the queue is cleared.
std::string opensslError() {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "unknown error";
  char buf[256];
  ERR_error_string_n(code, buf, sizeof buf);
  return buf;
}

// The buffer is sized from the algorithm, then cut to the length OpenSSL reports. An empty result
// means failure, since a digest of empty data still has its full length.
Bytes digest(const EVP_MD* md, std::string_view data) {
  Bytes out(static_cast<std::size_t>(EVP_MD_get_size(md)));
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), out.data(), &len, md, nullptr) != 1) {
    TLOG_ERROR("digest failed: %@", opensslError());
    return {};
  }
  out.resize(len);
  return out;
}

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64Alphabet: 'A' gives 0, 'a' 26, '0' 52. Returns -1 for other characters,
// including '='.
int base64Index(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// The kernel's generator, asked directly: it is what OpenSSL seeds from, and asking OpenSSL
// instead would set up its whole generator (a few milliseconds) the first time a launch needs
// an identifier. getrandom may hand out fewer bytes than asked for large requests, so it is
// asked until the buffer is full.
void fillRandom(std::uint8_t* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::getrandom(out + done, count - done, 0);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    // A signal interrupted the call before it delivered bytes, so it is simply repeated. Other
    // errors leave the loop for the fallback.
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  if (done == count) return;
  // A kernel without getrandom: OpenSSL finds another source rather than hand out
  // predictable bytes.
  TLOG_WARN("getrandom failed (%d), falling back to OpenSSL", errno);
  // Continues at `done`, keeping the bytes the kernel already delivered.
  while (done < count) {
    // RAND_bytes takes an int; feed it in pieces for very large requests.
    const std::size_t piece = std::min<std::size_t>(count - done, 1u << 20);
    if (RAND_bytes(out + done, static_cast<int>(piece)) != 1) {
      TLOG_FATAL("no random source available: %@", opensslError());
      // Returning would hand callers a buffer that is not random, and they have no way to notice.
      std::abort();
    }
    done += piece;
  }
}

// Accepts a certificate as PEM text or, failing that, as DER bytes. Returns null for empty or
// unreadable input.
PkeyPtr publicKeyFromCertificate(const Bytes& certificate) {
  if (certificate.empty()) return nullptr;
  std::unique_ptr<BIO, BioFree> bio(
      BIO_new_mem_buf(certificate.data(), static_cast<int>(certificate.size())));
  if (!bio) return nullptr;
  std::unique_ptr<X509, X509Free> cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
  if (!cert) {
    // The failed PEM attempt left errors in the queue. opensslError() reports the oldest, so
    // without this a later log line would describe the PEM attempt instead of the DER one.
    ERR_clear_error();
    // d2i_X509 advances the pointer it is given, so it gets a local copy.
    const unsigned char* p = certificate.data();
    cert.reset(d2i_X509(nullptr, &p, static_cast<long>(certificate.size())));
  }
  if (!cert) {
    TLOG_ERROR("rsa: unreadable certificate: %@", opensslError());
    return nullptr;
  }
  // X509_get_pubkey returns a reference of its own, so the key remains valid after the certificate
  // is freed on return.
  PkeyPtr key(X509_get_pubkey(cert.get()));
  if (!key) TLOG_ERROR("rsa: certificate without a usable public key: %@", opensslError());
  return key;
}

PkeyPtr publicKeyFromBytes(const Bytes& publicKey) {
  if (publicKey.empty()) return nullptr;
  EVP_PKEY* raw = nullptr;
  // The null format and structure let the decoder work out the encoding itself, so PEM and DER are
  // both taken. The key type is limited to RSA and the selection to the public part.
  std::unique_ptr<OSSL_DECODER_CTX, DecoderCtxFree> ctx(OSSL_DECODER_CTX_new_for_pkey(
      &raw, nullptr, nullptr, "RSA", EVP_PKEY_PUBLIC_KEY, nullptr, nullptr));
  if (!ctx) {
    TLOG_ERROR("rsa: no decoder: %@", opensslError());
    return nullptr;
  }
  const unsigned char* p = publicKey.data();
  std::size_t len = publicKey.size();
  // The decoder writes the key through `raw`, which was registered when the context was made.
  // Until it is wrapped in the PkeyPtr below, it has to be freed by hand.
  if (OSSL_DECODER_from_data(ctx.get(), &p, &len) != 1 || !raw) {
    TLOG_ERROR("rsa: unreadable public key: %@", opensslError());
    EVP_PKEY_free(raw);
    return nullptr;
  }
  return PkeyPtr(raw);
}

// Encrypts input of any length by cutting it into blocks and joining the results. The key is
// borrowed, not freed. Empty input is refused, since the loop would otherwise return empty bytes
// as a success.
std::optional<Bytes> rsaEncrypt(const Bytes& plain, EVP_PKEY* key) {
  if (!key) return std::nullopt;
  if (plain.empty()) {
    TLOG_ERROR("rsa: nothing to encrypt");
    return std::nullopt;
  }
  if (!EVP_PKEY_is_a(key, "RSA")) {
    TLOG_ERROR("rsa: the key is not an RSA key");
    return std::nullopt;
  }
  const int keySize = EVP_PKEY_get_size(key);
  // Keeps the subtraction below from giving zero or wrapping round; a block of zero would never
  // advance the loop.
  if (keySize <= 11) return std::nullopt;
  const std::size_t block = static_cast<std::size_t>(keySize) - 11;  // PKCS#1 v1.5 overhead

  std::unique_ptr<EVP_PKEY_CTX, EvpPkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) {
    TLOG_ERROR("rsa: cannot set up encryption: %@", opensslError());
    return std::nullopt;
  }
  Bytes out;
  // With a 2048-bit key keySize is 256 and block is 245, so 300 bytes are encrypted as 245 + 55
  // and give 512 bytes. A failure in a later block discards the earlier output too.
  for (std::size_t offset = 0; offset < plain.size(); offset += block) {
    const std::size_t n = std::min(block, plain.size() - offset);
    std::size_t outLen = 0;
    // With a null output pointer this only asks for the room needed. The second call encrypts and
    // sets outLen to the length written, to which `out` is then trimmed.
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &outLen, plain.data() + offset, n) != 1) {
      TLOG_ERROR("rsa: encryption failed: %@", opensslError());
      return std::nullopt;
    }
    const std::size_t at = out.size();
    out.resize(at + outLen);
    if (EVP_PKEY_encrypt(ctx.get(), out.data() + at, &outLen, plain.data() + offset, n) != 1) {
      TLOG_ERROR("rsa: encryption failed: %@", opensslError());
      return std::nullopt;
    }
    out.resize(at + outLen);
  }
  return out;
}

}  // namespace

// ---- digests -----------------------------------------------------------------------------

std::string Crypto::hex(const Bytes& data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(data.size() * 2);
  for (std::uint8_t b : data) {
    // High half first, and two digits per byte even for small values: 10 becomes "0a".
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0f]);
  }
  return out;
}

Bytes Crypto::md5(std::string_view data) { return digest(EVP_md5(), data); }

std::string Crypto::md5Hex(std::string_view text) {
  // Empty text gives an empty string, not the digest of zero bytes. The Bytes overload passes
  // through here and does the same, whereas md5OfFile() returns a 32-character digest for an empty
  // file.
  if (text.empty()) return std::string();
  return hex(md5(text));
}

std::string Crypto::md5Hex(const Bytes& data) { return md5Hex(asText(data)); }

// Hashes in pieces of 16 KiB, so memory use does not grow with the file.
std::optional<std::string> Crypto::md5OfFile(const std::string& path) {
  std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    TLOG_WARN("md5OfFile: cannot open %@", path);
    return std::nullopt;
  }
  std::unique_ptr<EVP_MD_CTX, EvpMdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
    TLOG_ERROR("md5OfFile: %@", opensslError());
    return std::nullopt;
  }
  std::uint8_t buffer[16384];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    if (n > 0 && EVP_DigestUpdate(ctx.get(), buffer, n) != 1) {
      TLOG_ERROR("md5OfFile: %@", opensslError());
      return std::nullopt;
    }
    // A short read means the end of the file or an error. Without the ferror() check a file that
    // failed halfway would yield the digest of its first part.
    if (n < sizeof buffer) {
      if (std::ferror(file.get())) {
        TLOG_WARN("md5OfFile: read error in %@", path);
        return std::nullopt;
      }
      break;
    }
  }
  // Sized for the largest digest OpenSSL has, then cut to the 16 bytes of MD5.
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1) {
    TLOG_ERROR("md5OfFile: %@", opensslError());
    return std::nullopt;
  }
  out.resize(len);
  return hex(out);
}

Bytes Crypto::sha1(std::string_view data) { return digest(EVP_sha1(), data); }

std::string Crypto::sha1Hex(std::string_view data) { return hex(sha1(data)); }

Bytes Crypto::hmacSha1(std::string_view key, std::string_view data) {
  // An empty string_view may hold a null data pointer. Pointing at this byte with length 0 gives
  // OpenSSL a valid address, and the byte is never read.
  static const unsigned char kEmpty = 0;
  const unsigned char* k =
      key.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(key.data());
  const unsigned char* d =
      data.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(data.data());
  Bytes out(EVP_MAX_MD_SIZE);
  std::size_t len = 0;
  if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA1", nullptr, k, key.size(), d, data.size(),
                 out.data(), out.size(), &len)) {
    TLOG_ERROR("hmacSha1 failed: %@", opensslError());
    return {};
  }
  out.resize(len);
  return out;
}

std::string Crypto::hmacSha1Hex(std::string_view key, std::string_view data) {
  // A failed HMAC is empty, so its hex text is empty too.
  return hex(hmacSha1(key, data));
}

// ---- Base64 ------------------------------------------------------------------------------

std::string Crypto::base64Encode(const Bytes& data) { return base64Encode(asText(data)); }

std::string Crypto::base64Encode(std::string_view data) {
  std::string out;
  // Rounds up to whole groups of three, each giving four characters: 4 bytes need (4 + 2) / 3 * 4
  // = 8.
  out.reserve((data.size() + 2) / 3 * 4);
  const auto* p = reinterpret_cast<const std::uint8_t*>(data.data());
  std::size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    // Three bytes form 24 bits, read off as four 6-bit indexes: "Man" becomes "TWFu".
    const std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
    out.push_back(kBase64Alphabet[(v >> 18) & 63]);
    out.push_back(kBase64Alphabet[(v >> 12) & 63]);
    out.push_back(kBase64Alphabet[(v >> 6) & 63]);
    out.push_back(kBase64Alphabet[v & 63]);
  }
  const std::size_t rest = data.size() - i;
  // One byte left over fills two characters, the second padded with zero bits: "M" becomes "TQ==".
  if (rest == 1) {
    const std::uint32_t v = p[i] << 16;
    out.push_back(kBase64Alphabet[(v >> 18) & 63]);
    out.push_back(kBase64Alphabet[(v >> 12) & 63]);
    out.append("==");
  } else if (rest == 2) {
    const std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8);
    out.push_back(kBase64Alphabet[(v >> 18) & 63]);
    out.push_back(kBase64Alphabet[(v >> 12) & 63]);
    out.push_back(kBase64Alphabet[(v >> 6) & 63]);
    out.push_back('=');
  }
  return out;
}

// Checks the whole text before decoding, so no partial result is returned. Padding may be left
// out: "TQ" and "TQ==" both decode to "M", but "TQ=" is refused because 2 + 1 is not 4. Empty text
// decodes to empty bytes, which differs from nullopt.
std::optional<Bytes> Crypto::base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  std::size_t padding = 0;
  for (char c : text) {
    // Line breaks are skipped wherever they occur; spaces and tabs are refused as unknown
    // characters.
    if (c == '\r' || c == '\n') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    if (padding > 0) return std::nullopt;  // data after '='
    if (base64Index(c) < 0) return std::nullopt;
    clean.push_back(c);
  }
  if (padding > 2) return std::nullopt;
  const std::size_t tail = clean.size() % 4;
  // A single leftover character carries 6 bits, too few for a byte.
  if (tail == 1) return std::nullopt;
  // Padding, when present, must complete the last quantum exactly.
  if (padding > 0 && (tail == 0 || tail + padding != 4)) return std::nullopt;

  Bytes out;
  out.reserve(clean.size() / 4 * 3 + 2);
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : clean) {
    // Old bits shifted out of the top of acc have already been written. At most 12 bits are
    // pending here, and the 2 or 4 left at the end are filler and are dropped.
    acc = (acc << 6) | static_cast<std::uint32_t>(base64Index(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
    }
  }
  return out;
}

// ---- random ------------------------------------------------------------------------------

Bytes Crypto::randomBytes(std::size_t count) {
  Bytes out(count);
  fillRandom(out.data(), count);
  return out;
}

std::uint32_t Crypto::randomUInt32() {
  std::uint8_t b[4];
  fillRandom(b, sizeof b);
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
         std::uint32_t{b[3]};
}

std::int32_t Crypto::randomInt32() { return static_cast<std::int32_t>(randomUInt32()); }

std::uint32_t Crypto::randomBelow(std::uint32_t bound) {
  if (bound < 2) return 0;
  // Reject the values of the last incomplete run of `bound`, so every result is equally
  // likely: 2^32 mod bound values are thrown away.
  const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
  for (;;) {
    // For bound 10 the threshold is 6, so 0 to 5 are drawn again. The 4294967290 values that
    // remain divide evenly by 10, and fewer than half of all draws are rejected for any bound.
    const std::uint32_t r = randomUInt32();
    if (r >= threshold) return r % bound;
  }
}

// Dividing by 2^32 keeps the result in [0, 1): the largest draw, 4294967295, stays just below 1,
// and a double holds it exactly.
double Crypto::randomUnit() { return static_cast<double>(randomUInt32()) / 4294967296.0; }

std::string Crypto::uuidString() {
  std::uint8_t b[16];
  fillRandom(b, sizeof b);
  // The masks replace the fixed bits and keep the rest random: 0xA7 becomes 0x47 here, and 0xFF
  // becomes 0xBF in the next line.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    // Dashes before these bytes give groups of 8-4-4-4-12 digits, 36 characters in total.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kDigits[b[i] >> 4]);
    out.push_back(kDigits[b[i] & 0x0f]);
  }
  return out;
}

// ---- RSA ---------------------------------------------------------------------------------

std::optional<Bytes> Crypto::rsaEncryptWithCertificate(const Bytes& plain,
                                                       const Bytes& certificate) {
  PkeyPtr key = publicKeyFromCertificate(certificate);
  if (!key) return std::nullopt;
  return rsaEncrypt(plain, key.get());
}

// The size is in bytes, 256 for a 2048-bit key, and is also the length of each block rsaEncrypt()
// produces. A certificate holding another kind of key gives nullopt.
std::optional<std::size_t> Crypto::rsaCertificateKeySize(const Bytes& certificate) {
  PkeyPtr key = publicKeyFromCertificate(certificate);
  if (!key || !EVP_PKEY_is_a(key.get(), "RSA")) return std::nullopt;
  const int size = EVP_PKEY_get_size(key.get());
  if (size <= 0) return std::nullopt;
  return static_cast<std::size_t>(size);
}

std::optional<Bytes> Crypto::rsaEncryptWithPublicKey(const Bytes& plain, const Bytes& publicKey) {
  PkeyPtr key = publicKeyFromBytes(publicKey);
  // publicKeyFromBytes() has logged unreadable input by now; an empty key gets here without a log
  // line.
  if (!key) return std::nullopt;
  return rsaEncrypt(plain, key.get());
}

}  // namespace base
