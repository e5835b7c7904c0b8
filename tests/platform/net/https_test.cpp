// https against a loopback TLS server whose certificate nobody vouches for: the client must
// refuse the peer rather than talk to it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <optional>
#include <thread>

#include "loopback_server.h"
#include "platform/net/http_client.h"

namespace {

// A throw-away self-signed certificate for 127.0.0.1, valid for a day.
struct SelfSigned {
    // The signature covers the serial, dates, key and names, so signing comes last; a field
    // changed after it would make the certificate invalid.
    SelfSigned() {
        key = EVP_RSA_gen(2048);
        cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Both times are offsets in seconds from now: 0 and 86400, which is 24 * 3600.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name and the key signs itself, so no known authority
        // stands behind it.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    // Owns both objects. The certificate holds its own reference to the key, so the order of the
    // two calls doesn't matter.
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

TEST(Https, RefusesAPeerWhoseCertificateIsNotTrusted) {
    SelfSigned identity;
    httplib::SSLServer server(identity.cert, identity.key);
    server.Get("/secret", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("should not be read", "text/plain");
    });
    // Binding before the thread starts makes the port known for the address below.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    platform::MainThreadQueue queue;
    platform::Log log(false);
    std::optional<platform::HttpResponse> got;
    {
        // The inner block destroys the client before the server stops, while the queue and `got`
        // live on.
        platform::HttpClient client(queue, log);
        platform::HttpRequest request;
        request.url = "https://127.0.0.1:" + std::to_string(port) + "/secret";
        client.send(request, [&](const platform::HttpResponse& r) { got = r; });
        EXPECT_TRUE(nettest::drainUntil(queue, [&] { return got.has_value(); }));
    }
    server.stop();
    serving.join();
    // Asserted only after the join: a failed ASSERT leaves the test at once, and destroying a
    // thread that is still joinable ends the whole program.
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, platform::HttpError::Connection);
    EXPECT_TRUE(got->body.empty());
    // A server that was simply down would give Connection as well; the text in brackets ties the
    // failure to the certificate check.
    EXPECT_TRUE(log.contains("failed: connection (SSLServerVerification)"));
}

}  // namespace
