#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

namespace varnel::test {

// A self-signed certificate for 127.0.0.1, made afresh for each test run, valid from an
// hour ago for a day, so that no key is kept in the repository and no clock is wrong.
class TestCertificate {
  public:
    TestCertificate();
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    X509* certificate() const { return certificate_; }
    EVP_PKEY* privateKey() const { return key_; }
    // The certificate in PEM form, for a client that is to trust it.
    std::string pem() const;

  private:
    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
};

}  // namespace varnel::test
