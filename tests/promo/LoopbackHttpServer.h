// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests only: one connection
// at a time, one exchange per connection, plain or over TLS. Nothing leaves the machine.
class LoopbackHttpServer {
public:
    struct Exchange {
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
    };
    using Handler = std::function<Reply(const Exchange&)>;

    explicit LoopbackHttpServer(Handler handler);
    // HTTPS with the certificate chain and key of these PEM files.
    LoopbackHttpServer(Handler handler, const std::string& certificateFile,
                       const std::string& keyFile);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>" ("https://..." over TLS)
    std::string BaseUrl() const;
    std::vector<Exchange> Received() const;

    // A loopback port that nothing listens on (connections are refused).
    static int UnusedPort();

private:
    void Run();
    void Serve(int client);

    Handler handler;
    void* tls = nullptr;  // SSL_CTX, when serving HTTPS
    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::vector<Exchange> received;
    std::thread thread;
};
