/*
 * Builds X.509 certificates in memory with OpenSSL and hands them out as PEM or DER text. One
 * builder makes the authority, the server certificate it signs and the self-signed RSA one; a null
 * issuer and the authority flag tell them apart. The authority has to exist first, because the
 * server certificate takes its issuer name and key identifier from it. Failures travel up as null
 * or empty results, and the public generators turn them into a message from OpenSSL's error queue.
 */
#include "tools/demo-server/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

#include "Platform/Base/FileUtil.h"
#include "tools/demo-server/OpenSslHandles.h"

namespace demo {

namespace {

// Reports the oldest queued error and clears the rest, so that a later failure is not described by
// a leftover.
std::string lastOpenSslError(const char* what) {
  char buf[256];
  unsigned long code = ERR_get_error();
  ERR_error_string_n(code, buf, sizeof(buf));
  ERR_clear_error();
  return std::string(what) + ": " + buf;
}

// The context names both certificates because values such as "hash" and "keyid" are computed from
// them. X509_add_ext stores a copy, so the extension is freed here whether or not adding worked.
bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// Sixteen random bytes with the top bit cleared: a serial of at most 127 bits. It is written into
// the certificate's own serial field, so only the BIGNUM needs freeing.
bool setRandomSerial(X509* cert) {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof(bytes)) != 1) return false;
  bytes[0] &= 0x7f;  // positive
  BIGNUM* bn = BN_bin2bn(bytes, sizeof(bytes), nullptr);
  if (!bn) return false;
  bool ok = BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert)) != nullptr;
  BN_free(bn);
  return ok;
}

// A null `issuer` makes the certificate its own issuer; `issuerKey` must then be the subject's
// key, or the signature will not verify.
CertPtr makeCertificate(EVP_PKEY* subjectKey, const char* commonName, X509* issuer,
                        EVP_PKEY* issuerKey, bool isAuthority) {
  CertPtr cert(X509_new());
  if (!cert) return nullptr;
  // The version field counts from 0, so 2 means version 3, which extensions require.
  if (X509_set_version(cert.get(), 2) != 1 || !setRandomSerial(cert.get())) return nullptr;
  // Valid from an hour ago, which tolerates a client clock that runs a little behind, until 30
  // days from now.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 30);
  if (X509_set_pubkey(cert.get(), subjectKey) != 1) return nullptr;
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Demo Server"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  // The subject must be complete by now: a self-signed certificate copies its issuer name from it.
  X509* issuerCert = issuer ? issuer : cert.get();
  if (X509_set_issuer_name(cert.get(), X509_get_subject_name(issuerCert)) != 1) return nullptr;

  // Hashes the public key, so the key must already be set. It comes before the authority key
  // identifier, which looks up this value in the issuer, here possibly the same certificate.
  bool ok = addExtension(cert.get(), issuerCert, NID_subject_key_identifier, "hash");
  if (isAuthority) {
    ok = ok && addExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:TRUE") &&
         addExtension(cert.get(), issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    ok = ok && addExtension(cert.get(), issuerCert, NID_basic_constraints, "CA:FALSE") &&
         addExtension(cert.get(), issuerCert, NID_authority_key_identifier, "keyid:always") &&
         addExtension(cert.get(), issuerCert, NID_key_usage,
                      "critical,digitalSignature,keyEncipherment") &&
         addExtension(cert.get(), issuerCert, NID_ext_key_usage, "serverAuth") &&
         addExtension(cert.get(), issuerCert, NID_subject_alt_name,
                      "IP:127.0.0.1,DNS:localhost");
  }
  if (!ok) return nullptr;
  // Signing comes last because the signature covers everything set above. X509_sign returns the
  // signature's size, hence the test against 0.
  if (X509_sign(cert.get(), issuerKey, EVP_sha256()) <= 0) return nullptr;
  return cert;
}

std::string certToPem(X509* cert) {
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1) return {};
  char* data = nullptr;
  // `data` points into the BIO's own buffer; the string copies it before the BIO is freed.
  long len = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(len));
}

std::string keyToPem(EVP_PKEY* key) {
  BioPtr bio(BIO_new(BIO_s_mem()));
  // No cipher is given, so the key is written unencrypted and loads without a passphrase.
  if (!bio ||
      PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
    return {};
  char* data = nullptr;
  long len = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(len));
}

}  // namespace

bool TestCertificates::generate(const std::string& caName, CertificateSet* out,
                                std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = lastOpenSslError(what);
    return false;
  };
  // The one failure that leaves `error` untouched.
  if (!out) return false;
  KeyPtr caKey(EVP_EC_gen("P-256"));
  if (!caKey) return fail("CA key");
  CertPtr ca = makeCertificate(caKey.get(), caName.c_str(), nullptr, caKey.get(), true);
  if (!ca) return fail("CA certificate");
  KeyPtr serverKey(EVP_EC_gen("P-256"));
  if (!serverKey) return fail("server key");
  CertPtr server = makeCertificate(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), false);
  if (!server) return fail("server certificate");
  // `out` is first written once both certificates exist; only an encoding failure can leave it
  // partly filled.
  out->caCertPem = certToPem(ca.get());
  out->serverCertPem = certToPem(server.get());
  out->serverKeyPem = keyToPem(serverKey.get());
  if (out->caCertPem.empty() || out->serverCertPem.empty() || out->serverKeyPem.empty())
    return fail("PEM encoding");
  return true;
}

bool TestCertificates::generateRsa(const std::string& commonName, int bits, RsaCertificate* out,
                                   std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = lastOpenSslError(what);
    return false;
  };
  if (!out) return false;
  KeyPtr key(EVP_RSA_gen(static_cast<unsigned>(bits)));
  if (!key) return fail("RSA key");
  // Built as a leaf, not an authority, so it also carries the server usage and the localhost
  // names.
  CertPtr cert = makeCertificate(key.get(), commonName.c_str(), nullptr, key.get(), false);
  if (!cert) return fail("RSA certificate");
  // Given a null pointer, i2d_X509 allocates the buffer itself, and OPENSSL_free must release it.
  unsigned char* der = nullptr;
  const int length = i2d_X509(cert.get(), &der);
  if (length <= 0) return fail("DER encoding");
  out->certificateDer.assign(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length));
  OPENSSL_free(der);
  out->privateKeyPem = keyToPem(key.get());
  if (out->privateKeyPem.empty()) return fail("PEM encoding");
  return true;
}

bool TestCertificates::writeCertificates(const CertificateSet& set, const std::string& dir,
                                         std::string* error) {
  if (!base::FileUtil::createDirectory(dir)) {
    if (error) *error = "cannot create " + dir;
    return false;
  }
  // The two files are written in turn: if the second fails, the first stays on disk.
  if (!base::FileUtil::writeFile(dir + "/ca.pem", set.caCertPem) ||
      !base::FileUtil::writeFile(dir + "/server.pem", set.serverCertPem)) {
    if (error) *error = "cannot write certificates into " + dir;
    return false;
  }
  return true;
}

}  // namespace demo
