// A content server over HTTPS with a certificate nobody vouches for: the transport
// must refuse it rather than take its bytes.
#include "engine/net/WebRequest.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Writes a fresh self-signed certificate for 127.0.0.1 and its key as PEM files.
void WriteSelfSignedCertificate(const fs::path& certFile, const fs::path& keyFile) {
    // P-256 keeps key generation quick, so each test can have a fresh pair. The two unique_ptrs
    // own the OpenSSL objects and free them on the throwing paths too.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) throw std::runtime_error("cannot make a key");
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions
    // such as the one added below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from a minute ago until an hour from now, so the dates give a client no reason to
    // refuse it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, and the certificate is signed with its own key below:
    // no chain leads to a trusted root.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // The address is listed as a subject alternative name, so it matches the host in the URL and
    // the missing trust is what remains to object to. X509_add_ext stores a copy, which is why the
    // extension is freed here.
    if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
        X509_add_ext(cert.get(), san, -1);
        X509_EXTENSION_free(san);
    }
    // Signing comes last because the signature covers every field set above; a later change would
    // invalidate it. Zero means failure, otherwise the result is the signature's size.
    if (!X509_sign(cert.get(), key.get(), EVP_sha256())) throw std::runtime_error("cannot sign");
    // Both files are closed, and so flushed, when the function returns, before SetUp lets the
    // server read them.
    std::unique_ptr<FILE, decltype(&fclose)> c(fopen(certFile.c_str(), "wb"), fclose);
    std::unique_ptr<FILE, decltype(&fclose)> k(fopen(keyFile.c_str(), "wb"), fclose);
    if (!c || !k || !PEM_write_X509(c.get(), cert.get()) || !PEM_write_PrivateKey(k.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr))
        throw std::runtime_error("cannot write the certificate");
}

class HttpsVerificationTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        WriteSelfSignedCertificate(keys.Path() / "cert.pem", keys.Path() / "key.pem");
        server = std::make_unique<httplib::SSLServer>((keys.Path() / "cert.pem").c_str(), (keys.Path() / "key.pem").c_str());
        ASSERT_TRUE(server->is_valid());
        server->Get("/MasterManifest", [](const httplib::Request&, httplib::Response& res) { res.set_content("forged manifest", "text/plain"); });
        // Binding happens here rather than on the thread, so the port is known before any request
        // is built. The loop below then waits until the server is running.
        port = server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // stop() makes listen_after_bind return; without it join would wait forever.
        server->stop();
        thread.join();
        PlayerFixture::TearDown();
    }
    // Gives the request up to 10 seconds. The outcome of the wait is dropped, so a request that is
    // still running is returned as it is and the caller has to look at IsDone.
    std::shared_ptr<Engine::WebRequest> Fetch(const std::string& file = "") {
        auto r = Engine::WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/MasterManifest");
        if (!file.empty()) r->SetDownloadFile(file, false);
        r->SendWebRequest();
        StepInRealTime([&] { return r->IsDone(); }, 10);
        return r;
    }

    QXTest::TempDir keys;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
};

TEST_F(HttpsVerificationTest, AnUntrustedCertificateIsRefusedAndNothingIsTaken) {
    // The server itself speaks TLS: a client that does not check gets the body.
    httplib::SSLClient unchecked("127.0.0.1", port);
    unchecked.enable_server_certificate_verification(false);
    auto direct = unchecked.Get("/MasterManifest");
    ASSERT_TRUE(direct);
    ASSERT_EQ(direct->body, "forged manifest");

    auto r = Fetch();
    ASSERT_TRUE(r->IsDone());
    EXPECT_FALSE(r->IsSuccess());
    // The error has to mention the certificate, so a failure of another kind, such as a refused
    // connection, does not pass for a refusal.
    EXPECT_NE(r->GetError().find("certificate"), std::string::npos) << r->GetError();
    EXPECT_EQ(r->GetText(), "");

    // A download into a file leaves the file as it was.
    const fs::path kept = keys.Path() / "MasterManifest";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the fetch starts.
    std::ofstream(kept, std::ios::binary) << "the manifest we had";
    auto toFile = Fetch(kept.string());
    EXPECT_FALSE(toFile->IsSuccess());
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the manifest we had");
}

}  // namespace
