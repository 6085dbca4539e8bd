// The carrier hall's RSA encryptor. Its public key comes from the carrier's X.509 certificate
// (DER); data is encrypted with PKCS #1 v1.5 padding in chunks of (key size - 12) bytes, and
// the cipher blocks are concatenated in chunk order.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"  // base::Bytes

class VXCrypto : public base::Object {
  BASE_DECLARE_CLASS(VXCrypto)

 public:
  // A certificate whose RSA key was read, with the key's block size in bytes.
  struct PublicKey {
    base::Bytes certificate;
    std::size_t blockSize = 0;
  };
  // Plain bytes per block: the padding would allow blockSize - 11; the hall expects 12 less.
  static constexpr std::size_t kChunkReserve = 12;

  VXCrypto();
  ~VXCrypto() override;

  // Reads the certificate file; when it holds a usable RSA key, that becomes the key. Any
  // failure keeps the key as it was.
  void extractPublicKeyFromCertificateFile(const std::string& path);
  // The UTF-8 bytes of the text, encrypted; nothing without a key or when a chunk fails.
  std::optional<base::Bytes> encryptTextWithPublicKey(const std::string& text) const;
  // Empty data gives empty data.
  std::optional<base::Bytes> encryptDataWithPublicKey(const base::Bytes& data) const;

  const std::shared_ptr<const PublicKey>& publicKey() const { return publicKey_; }
  void setPublicKey(std::shared_ptr<const PublicKey> key) { publicKey_ = std::move(key); }

 private:
  std::shared_ptr<const PublicKey> publicKey_;
};
