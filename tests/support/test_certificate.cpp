/*
 * Builds a P-256 key and a certificate signed with that same key, in memory, through OpenSSL. The
 * constructor fills in the fields and extensions first and signs last; the object then owns both
 * until its destructor frees them.
 */
#include "support/test_certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace varnel::test {

namespace {

void require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("making the test certificate failed at ") + what);
    }
}

void addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate, since it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension =
        X509V3_EXT_conf_nid(nullptr, &context, nid, const_cast<char*>(value));
    require(extension != nullptr, "an extension");
    // Position -1 appends. The certificate takes its own copy, so the extension is freed here.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

}  // namespace

TestCertificate::TestCertificate() {
    key_ = EVP_EC_gen("P-256");
    require(key_ != nullptr, "the key");
    certificate_ = X509_new();
    require(certificate_ != nullptr, "the certificate");
    // Versions count from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(certificate_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 3600);
    X509_set_pubkey(certificate_, key_);
    X509_NAME* name = X509_get_subject_name(certificate_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate_, name);
    addExtension(certificate_, NID_subject_alt_name, "IP:127.0.0.1");
    addExtension(certificate_, NID_basic_constraints, "critical,CA:TRUE");
    // The signature covers every field set above, so a later change would invalidate it. X509_sign
    // returns the signature's size, or 0 on failure.
    require(X509_sign(certificate_, key_, EVP_sha256()) > 0, "the signature");
}

TestCertificate::~TestCertificate() {
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

std::string TestCertificate::pem() const {
    BIO* memory = BIO_new(BIO_s_mem());
    require(memory != nullptr && PEM_write_bio_X509(memory, certificate_) == 1, "the PEM text");
    char* data = nullptr;
    // `data` points into the BIO's own buffer, so the bytes are copied before the BIO is freed.
    const long size = BIO_get_mem_data(memory, &data);
    std::string text(data, static_cast<std::size_t>(size));
    BIO_free(memory);
    return text;
}

}  // namespace varnel::test
