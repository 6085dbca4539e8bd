// Hashes, Base64, random numbers, identifiers and RSA public-key encryption.
//
// Every function is a static member; none throws. Failures give an empty result (for texts
// where the system treats "" as "none") or std::nullopt, and log one line without the data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"  // base::Bytes

namespace base {

class Crypto {
 public:
  Crypto() = delete;

  // ---- digests ----
  // MD5 of the UTF-8 text as 32 lower-case hex digits. An empty text gives "" ("no hash").
  static std::string md5Hex(std::string_view text);
  // MD5 of raw bytes as 32 lower-case hex digits (empty data gives "" as well).
  static std::string md5Hex(const Bytes& data);
  // The 16 raw MD5 bytes (of any input, empty included).
  static Bytes md5(std::string_view data);
  // MD5 of a file's contents, read in chunks; std::nullopt when the file cannot be read.
  // An empty file hashes like any data (d41d8cd98f00b204e9800998ecf8427e).
  static std::optional<std::string> md5OfFile(const std::string& path);

  static Bytes sha1(std::string_view data);
  static Bytes sha1(const Bytes& data) { return sha1(asText(data)); }
  static std::string sha1Hex(std::string_view data);
  static std::string sha1Hex(const Bytes& data) { return sha1Hex(asText(data)); }

  static Bytes hmacSha1(std::string_view key, std::string_view data);
  static Bytes hmacSha1(const Bytes& key, const Bytes& data) {
    return hmacSha1(asText(key), asText(data));
  }
  static std::string hmacSha1Hex(std::string_view key, std::string_view data);

  // Lower-case hex of bytes.
  static std::string hex(const Bytes& data);

  // ---- Base64 (RFC 4648, standard alphabet) ----
  // Encodes with "=" padding and no line breaks.
  static std::string base64Encode(const Bytes& data);
  static std::string base64Encode(std::string_view data);
  // Decodes standard-alphabet text. Accepted: padded input, and input whose padding was
  // dropped (length % 4 of 2 or 3), which some servers send; CR and LF anywhere are skipped
  // (line-wrapped bodies). Rejected with std::nullopt: any other character (URL-safe '-'/'_'
  // and spaces included), '=' anywhere but the end, a lone trailing character
  // (length % 4 == 1), and more than two '='. Empty text decodes to empty data. Unused low
  // bits of the last character are not checked ("Zh==" decodes like "Zg==").
  static std::optional<Bytes> base64Decode(std::string_view text);

  // ---- random numbers (the kernel's generator, getrandom) ----
  static Bytes randomBytes(std::size_t count);
  static std::uint32_t randomUInt32();
  // A 32-bit random value read as signed, as "%d" prints it (may be negative).
  static std::int32_t randomInt32();
  // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
  static std::uint32_t randomBelow(std::uint32_t bound);
  // randomUInt32() / 2^32: uniform in [0, 1).
  static double randomUnit();

  // A random (version 4) UUID: 36 upper-case characters, 8-4-4-4-12.
  static std::string uuidString();

  // ---- RSA public-key encryption, PKCS#1 v1.5 padding ----
  // Encrypts with the public key of an X.509 certificate given as PEM or DER bytes.
  // Input longer than one block (key size - 11 bytes) is encrypted block by block and the
  // cipher blocks are concatenated. std::nullopt for empty input, an unreadable certificate,
  // a non-RSA key, or a failure inside OpenSSL.
  static std::optional<Bytes> rsaEncryptWithCertificate(const Bytes& plain,
                                                        const Bytes& certificate);
  // The size in bytes of the RSA modulus of an X.509 certificate's public key (PEM or DER): the
  // length of one cipher block. std::nullopt for an unreadable certificate or a non-RSA key.
  static std::optional<std::size_t> rsaCertificateKeySize(const Bytes& certificate);
  // The same with a public key in PEM or DER: SubjectPublicKeyInfo ("PUBLIC KEY") or
  // PKCS#1 ("RSA PUBLIC KEY").
  static std::optional<Bytes> rsaEncryptWithPublicKey(const Bytes& plain, const Bytes& publicKey);

 private:
  static std::string_view asText(const Bytes& data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
  }
};

}  // namespace base
