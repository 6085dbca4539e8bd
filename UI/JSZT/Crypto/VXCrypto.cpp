#include "UI/JSZT/Crypto/VXCrypto.h"

#include <algorithm>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"

BASE_REGISTER_CLASS(VXCrypto, base::Object)

VXCrypto::VXCrypto() = default;
VXCrypto::~VXCrypto() = default;

void VXCrypto::extractPublicKeyFromCertificateFile(const std::string& path) {
  if (path.empty()) return;
  const auto file = base::FileUtil::readFile(path);
  if (!file || file->empty()) {
    TLOG_WARN("carrier hall: no certificate to read");
    return;
  }
  base::Bytes bytes(file->begin(), file->end());
  const auto size = base::Crypto::rsaCertificateKeySize(bytes);
  if (!size || *size <= kChunkReserve) return;
  auto key = std::make_shared<PublicKey>();
  key->certificate = std::move(bytes);
  key->blockSize = *size;
  publicKey_ = std::move(key);
}

std::optional<base::Bytes> VXCrypto::encryptTextWithPublicKey(const std::string& text) const {
  return encryptDataWithPublicKey(base::Bytes(text.begin(), text.end()));
}

std::optional<base::Bytes> VXCrypto::encryptDataWithPublicKey(const base::Bytes& data) const {
  if (!publicKey_) return std::nullopt;
  const std::size_t chunk = publicKey_->blockSize - kChunkReserve;
  base::Bytes out;
  for (std::size_t offset = 0; offset < data.size(); offset += chunk) {
    const auto first = data.begin() + static_cast<std::ptrdiff_t>(offset);
    const base::Bytes piece(first, first + static_cast<std::ptrdiff_t>(std::min(chunk, data.size() - offset)));
    // A chunk fits one block, so each call gives exactly one cipher block.
    auto cipher = base::Crypto::rsaEncryptWithCertificate(piece, publicKey_->certificate);
    if (!cipher || cipher->size() != publicKey_->blockSize) return std::nullopt;
    out.insert(out.end(), cipher->begin(), cipher->end());
  }
  return out;
}
