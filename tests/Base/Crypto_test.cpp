#include "Platform/Base/Crypto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace base {
namespace crypto_test {
namespace {

Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }
std::string textOf(const Bytes& b) { return std::string(b.begin(), b.end()); }

// ---- digests -----------------------------------------------------------------------------

TEST(CryptoDigestTest, Md5MatchesRfc1321) {
  struct Case {
    const char* input;
    const char* hex;
  };
  const Case cases[] = {
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Crypto::md5Hex(c.input), c.hex) << c.input;
    EXPECT_EQ(Crypto::md5Hex(bytesOf(c.input)), c.hex) << c.input;
  }
}

TEST(CryptoDigestTest, Md5OfEmptyTextIsNoHash) {
  EXPECT_EQ(Crypto::md5Hex(std::string_view()), "");
  EXPECT_EQ(Crypto::md5Hex(Bytes()), "");
  EXPECT_EQ(Crypto::hex(Crypto::md5("")), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(CryptoDigestTest, Md5HashesUtf8Bytes) {
  // "中文" in UTF-8 is e4 b8 ad e6 96 87.
  EXPECT_EQ(Crypto::md5Hex("中文"), Crypto::md5Hex(Bytes{0xe4, 0xb8, 0xad, 0xe6, 0x96, 0x87}));
}

TEST(CryptoDigestTest, Md5OfFileReadsInChunksAndFailsCleanly) {
  char dir[] = "/tmp/crypto_test_XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/big.bin";
  std::string content;
  for (int i = 0; i < 100000; ++i) content.push_back(static_cast<char>(i * 31));  // several chunks
  std::ofstream(path, std::ios::binary) << content;

  EXPECT_EQ(Crypto::md5OfFile(path), Crypto::md5Hex(content));
  EXPECT_EQ(Crypto::md5OfFile(std::string(dir) + "/missing"), std::nullopt);
  EXPECT_EQ(Crypto::md5OfFile(dir), std::nullopt) << "a folder cannot be read as a file";

  const std::string empty = std::string(dir) + "/empty";
  std::ofstream(empty).close();
  EXPECT_EQ(Crypto::md5OfFile(empty), "d41d8cd98f00b204e9800998ecf8427e");

  std::remove(path.c_str());
  std::remove(empty.c_str());
  ::rmdir(dir);
}

TEST(CryptoDigestTest, Sha1MatchesFips180) {
  EXPECT_EQ(Crypto::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Crypto::sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  EXPECT_EQ(Crypto::sha1(bytesOf("abc")).size(), 20u);
}

TEST(CryptoDigestTest, HmacSha1MatchesRfc2202) {
  EXPECT_EQ(Crypto::hmacSha1Hex(std::string(20, '\x0b'), "Hi There"),
            "b617318655057264e28bc0b6fb378c8ef146be00");
  EXPECT_EQ(Crypto::hmacSha1Hex("Jefe", "what do ya want for nothing?"),
            "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
  EXPECT_EQ(Crypto::hex(Crypto::hmacSha1(bytesOf("Jefe"), bytesOf("what do ya want for nothing?"))),
            "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
  EXPECT_EQ(Crypto::hmacSha1("", "").size(), 20u) << "empty key and data are valid";
}

// ---- Base64 ------------------------------------------------------------------------------

TEST(CryptoBase64Test, EncodesAndDecodesRfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Crypto::base64Encode(std::string_view(plain)), encoded);
    std::optional<Bytes> decoded = Crypto::base64Decode(encoded);
    ASSERT_TRUE(decoded.has_value()) << encoded;
    EXPECT_EQ(textOf(*decoded), plain);
  }
}

TEST(CryptoBase64Test, RoundTripsEveryByteWithoutLineBreaks) {
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(255 - i));
  const std::string encoded = Crypto::base64Encode(all);
  EXPECT_EQ(encoded.find('\n'), std::string::npos);
  EXPECT_NE(encoded.find('+'), std::string::npos);
  EXPECT_NE(encoded.find('/'), std::string::npos);
  EXPECT_EQ(Crypto::base64Decode(encoded), all);
}

TEST(CryptoBase64Test, ToleratesMissingPaddingAndLineBreaks) {
  EXPECT_EQ(Crypto::base64Decode("Zg"), bytesOf("f"));
  EXPECT_EQ(Crypto::base64Decode("Zm9vYmE"), bytesOf("fooba"));
  EXPECT_EQ(Crypto::base64Decode("Zm9v\r\nYmFy\n"), bytesOf("foobar"));
}

TEST(CryptoBase64Test, RejectsInvalidInput) {
  const char* cases[] = {
      "Z",          // a lone trailing character
      "Zm9vY",      // same after whole quanta
      "Zm9v!",      // outside the alphabet
      "Zm 9v",      // spaces
      "Zm-_",       // URL-safe alphabet
      "Zg=Zg==",    // data after padding
      "Zg===",      // too much padding
      "Zm9v=",      // padding after a whole quantum
      "Zg=",        // incomplete padding
      "=",
  };
  for (const char* c : cases) EXPECT_EQ(Crypto::base64Decode(c), std::nullopt) << c;
}

// ---- random and identifiers --------------------------------------------------------------

TEST(CryptoRandomTest, BytesAreFreshEachCall) {
  EXPECT_EQ(Crypto::randomBytes(0).size(), 0u);
  const Bytes a = Crypto::randomBytes(32);
  const Bytes b = Crypto::randomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
}

// The kernel hands out at most 32 MiB per call: a larger request must still be filled to its
// last byte, not left with a zeroed tail.
TEST(CryptoRandomTest, ALargeRequestIsFilledToTheEnd) {
  const std::size_t size = (std::size_t{1} << 25) + 4096;
  const Bytes big = Crypto::randomBytes(size);
  ASSERT_EQ(big.size(), size);
  const std::size_t tailZeros = static_cast<std::size_t>(
      std::count(big.end() - 4096, big.end(), std::uint8_t{0}));
  EXPECT_LT(tailZeros, 100u);  // about 16 expected among 4096 random bytes
}

TEST(CryptoRandomTest, RandomBelowStaysInRangeAndReachesEveryValue) {
  EXPECT_EQ(Crypto::randomBelow(0), 0u);
  EXPECT_EQ(Crypto::randomBelow(1), 0u);
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::uint32_t r = Crypto::randomBelow(7);
    ASSERT_LT(r, 7u);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 7u);
  for (int i = 0; i < 100; ++i) ASSERT_LT(Crypto::randomBelow(0x80000000u), 0x80000000u);
  for (int i = 0; i < 100; ++i) {
    const double u = Crypto::randomUnit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

TEST(CryptoRandomTest, SignedValuesCoverBothSigns) {
  bool negative = false, positive = false;
  for (int i = 0; i < 200 && !(negative && positive); ++i) {
    const std::int32_t v = Crypto::randomInt32();
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(CryptoUuidTest, IsUpperCaseVersion4AndUnique) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string id = Crypto::uuidString();
    ASSERT_THAT(id, ::testing::MatchesRegex(
                        "[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}"));
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 50u);
}

// ---- RSA ---------------------------------------------------------------------------------

// A fresh RSA key and a self-signed certificate for it, made with OpenSSL.
class CryptoRsaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    key_ = EVP_RSA_gen(2048);
    ASSERT_NE(key_, nullptr);
    X509* cert = X509_new();
    ASSERT_NE(cert, nullptr);
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key_);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("test"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    ASSERT_GT(X509_sign(cert, key_, EVP_sha256()), 0);

    certPem_ = writeBio([cert](BIO* bio) { return PEM_write_bio_X509(bio, cert); });
    certDer_ = writeBio([cert](BIO* bio) { return i2d_X509_bio(bio, cert); });
    publicPem_ = writeBio([](BIO* bio) { return PEM_write_bio_PUBKEY(bio, key_); });
    X509_free(cert);
  }
  static void TearDownTestSuite() {
    EVP_PKEY_free(key_);
    key_ = nullptr;
  }

  template <class F>
  static Bytes writeBio(F write) {
    BIO* bio = BIO_new(BIO_s_mem());
    EXPECT_EQ(write(bio), 1);
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    Bytes out(data, data + len);
    BIO_free(bio);
    return out;
  }

  // Decrypts PKCS#1 v1.5 blocks of the key size with the private key.
  static std::optional<Bytes> decrypt(const Bytes& cipher) {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key_, nullptr);
    EVP_PKEY_decrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    const std::size_t block = static_cast<std::size_t>(EVP_PKEY_get_size(key_));
    Bytes plain;
    bool ok = cipher.size() % block == 0;
    for (std::size_t off = 0; ok && off < cipher.size(); off += block) {
      Bytes out(block);
      std::size_t len = out.size();
      ok = EVP_PKEY_decrypt(ctx, out.data(), &len, cipher.data() + off, block) == 1;
      plain.insert(plain.end(), out.begin(), out.begin() + static_cast<long>(len));
    }
    EVP_PKEY_CTX_free(ctx);
    if (!ok) return std::nullopt;
    return plain;
  }

  static EVP_PKEY* key_;
  static Bytes certPem_, certDer_, publicPem_;
};

EVP_PKEY* CryptoRsaTest::key_ = nullptr;
Bytes CryptoRsaTest::certPem_, CryptoRsaTest::certDer_, CryptoRsaTest::publicPem_;

TEST_F(CryptoRsaTest, EncryptsWithCertificateInPemOrDer) {
  const Bytes plain = bytesOf("card 6222 0000 pin 1234");
  for (const Bytes* cert : {&certPem_, &certDer_}) {
    std::optional<Bytes> cipher = Crypto::rsaEncryptWithCertificate(plain, *cert);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(cipher->size(), 256u);
    EXPECT_EQ(decrypt(*cipher), plain);
  }
  // PKCS#1 v1.5 padding is random: two encryptions differ.
  EXPECT_NE(Crypto::rsaEncryptWithCertificate(plain, certPem_),
            Crypto::rsaEncryptWithCertificate(plain, certPem_));
}

TEST_F(CryptoRsaTest, EncryptsWithPublicKeyAndSplitsLongInputIntoBlocks) {
  Bytes plain;
  for (int i = 0; i < 600; ++i) plain.push_back(static_cast<std::uint8_t>(i));
  std::optional<Bytes> cipher = Crypto::rsaEncryptWithPublicKey(plain, publicPem_);
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(cipher->size(), 3u * 256u) << "245 bytes per block";
  EXPECT_EQ(decrypt(*cipher), plain);
}

TEST_F(CryptoRsaTest, RefusesBadInput) {
  const Bytes plain = bytesOf("x");
  EXPECT_EQ(Crypto::rsaEncryptWithCertificate({}, certPem_), std::nullopt);
  EXPECT_EQ(Crypto::rsaEncryptWithCertificate(plain, {}), std::nullopt);
  EXPECT_EQ(Crypto::rsaEncryptWithCertificate(plain, bytesOf("not a certificate")), std::nullopt);
  EXPECT_EQ(Crypto::rsaEncryptWithCertificate(plain, publicPem_), std::nullopt)
      << "a bare key is not a certificate";
  EXPECT_EQ(Crypto::rsaEncryptWithPublicKey(plain, bytesOf("-----BEGIN PUBLIC KEY-----\nAAAA\n")),
            std::nullopt);
}

}  // namespace
}  // namespace crypto_test
}  // namespace base
