// Certificates for the demo server, made at run time: a throw-away certificate authority and
// a server certificate for 127.0.0.1 and localhost signed by it. Nothing here is ever
// committed; the private keys stay in memory (only the certificates are written to disk, for
// clients that must trust the authority).
#pragma once

#include <string>

namespace demo {

struct CertificateSet {
  std::string caCertPem;      // the authority's certificate (what a client trusts)
  std::string serverCertPem;  // the server's leaf certificate, signed by the authority
  std::string serverKeyPem;   // the server's private key; kept in memory only
};

// A self-signed certificate (DER) over an RSA key, and that key (PEM, kept in memory only).
struct RsaCertificate {
  std::string certificateDer;
  std::string privateKeyPem;
};

class TestCertificates {
 public:
  TestCertificates() = delete;

  // A fresh authority named `caName` and a server certificate for 127.0.0.1/localhost.
  // False (and `error` set) when OpenSSL fails.
  static bool generate(const std::string& caName, CertificateSet* out, std::string* error);

  // A fresh RSA key of `bits` and a self-signed certificate named `commonName` over it.
  static bool generateRsa(const std::string& commonName, int bits, RsaCertificate* out, std::string* error);

  // Writes "<dir>/ca.pem" and "<dir>/server.pem" (certificates only), creating `dir`.
  static bool writeCertificates(const CertificateSet& set, const std::string& dir,
                                std::string* error);
};

}  // namespace demo
