// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/promo/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <stdexcept>

namespace {

// Accepts connections on a loopback port from a background thread, reads one request from each,
// records it and answers with what the handler returns. The constructors bind and listen before
// they start the thread, so a client may connect as soon as the object exists. The thread runs the
// accept loop and serves clients one after the other, which means a slow client delays the next.
// The list of recorded exchanges is shared with the test's thread and guarded by the mutex. The
// destructor raises a flag and joins the thread before it releases the socket and the TLS context.
int BindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so tests running side by side do not collide. The
    // number is read back below.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, so the character goes through unsigned char first.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler h) : handler(std::move(h)) {
    listenFd = BindLoopback(port);
    if (::listen(listenFd, 8) != 0) throw std::runtime_error("listen failed");
    // Started last: the thread reads listenFd and the handler, which must be set by then.
    thread = std::thread([this] { Run(); });
}

LoopbackHttpServer::LoopbackHttpServer(Handler h, const std::string& certificateFile,
                                       const std::string& keyFile)
    : handler(std::move(h)) {
    // A client that refuses the certificate hangs up mid-handshake; writing then must not kill
    // the test process.
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("cannot load the test certificate " + certificateFile);
    // Set before the thread starts, because Serve and BaseUrl take a non-null pointer as the sign
    // to use TLS.
    tls = ctx;
    listenFd = BindLoopback(port);
    if (::listen(listenFd, 8) != 0) throw std::runtime_error("listen failed");
    thread = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Run sees the flag after at most one 20 ms poll, or once the client being served is finished.
    // The socket and the context are still in use until the join returns, so they are released
    // after it.
    stopping = true;
    if (thread.joinable()) thread.join();
    ::close(listenFd);
    if (tls) SSL_CTX_free(static_cast<SSL_CTX*>(tls));
}

std::string LoopbackHttpServer::BaseUrl() const {
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
}

std::vector<LoopbackHttpServer::Exchange> LoopbackHttpServer::Received() const {
    // Returns a copy made under the lock, since the server thread may append at the same moment.
    std::lock_guard lock(mutex);
    return received;
}

int LoopbackHttpServer::UnusedPort() {
    int port = 0;
    const int fd = BindLoopback(port);
    ::close(fd);  // bound, never listened on, now closed: nothing accepts on it
    return port;
}

void LoopbackHttpServer::Run() {
    while (!stopping) {
        pollfd p{listenFd, POLLIN, 0};
        // The short time-out brings the loop back to the stopping flag even when no client
        // connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept(listenFd, nullptr, nullptr);
        if (client < 0) continue;
        Serve(client);
        ::close(client);
    }
}

void LoopbackHttpServer::Serve(int client) {
    // A client that connects and then stays silent gives up its turn after two seconds without
    // data. Otherwise it would block the loop, and with it the join in the destructor.
    timeval timeout{2, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    SSL* ssl = nullptr;
    if (tls) {
        ssl = SSL_new(static_cast<SSL_CTX*>(tls));
        SSL_set_fd(ssl, client);
        if (SSL_accept(ssl) != 1) {  // e.g. the client refused the certificate
            SSL_free(ssl);
            return;
        }
    }
    auto receive = [&](char* buf, int size) -> long {
        return ssl ? SSL_read(ssl, buf, size)
                   : ::recv(client, buf, static_cast<std::size_t>(size), 0);
    };
    auto sendAll = [&](const std::string& out) {
        std::size_t sent = 0;
        // A single call may take only part of the data, so the rest is sent from where it stopped.
        // An error ends the reply silently.
        while (sent < out.size()) {
            const long n =
                ssl ? SSL_write(ssl, out.data() + sent, static_cast<int>(out.size() - sent))
                    : ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    };
    // Ends the TLS session on every return below. It runs before Run closes the descriptor, which
    // the shutdown message still needs.
    struct Closer {
        SSL* ssl;
        ~Closer() {
            if (ssl) {
                SSL_shutdown(ssl);
                SSL_free(ssl);
            }
        }
    } closer{ssl};

    std::string data;
    char buf[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    for (;;) {
        const long n = receive(buf, sizeof buf);
        // Zero means the client closed the connection, a negative value an error or a time-out.
        // Either way the unfinished request is dropped and not recorded.
        if (n <= 0) return;
        data.append(buf, static_cast<std::size_t>(n));
        // The header is parsed once, when its closing blank line has arrived; later rounds only
        // wait for the body.
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd == std::string::npos) continue;
            const std::string head = Lower(data.substr(0, headerEnd));
            const auto cl = head.find("content-length:");
            // 15 is the length of "content-length:", and stoul skips the space after it. Without
            // this header the length stays 0 and the request ends with the blank line.
            if (cl != std::string::npos) contentLength = std::stoul(head.substr(cl + 15));
        }
        // The 4 bytes are the blank line. With headerEnd at 60 and a body of 5, reading goes on
        // until 69 bytes are there.
        if (data.size() >= headerEnd + 4 + contentLength) break;
    }
    Exchange ex;
    const std::string head = data.substr(0, headerEnd);
    const auto sp1 = head.find(' ');
    const auto sp2 = head.find(' ', sp1 + 1);
    ex.method = head.substr(0, sp1);
    // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, so 3 characters are taken from position 4:
    // "/ok".
    ex.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string lower = Lower(head);
    if (const auto ct = lower.find("content-type:"); ct != std::string::npos) {
        // Lower-casing keeps the length, so the position found in the lower-cased copy also fits
        // the original, whose case is kept in the value. If this is the last header, no line end
        // is found and substr stops at the end of the text.
        auto value = head.substr(ct + 13, head.find("\r\n", ct) - ct - 13);
        while (!value.empty() && value.front() == ' ') value.erase(value.begin());
        ex.contentType = value;
    }
    ex.body = data.substr(headerEnd + 4, contentLength);
    {
        // Recorded before the reply goes out, so a client that has its answer can rely on
        // Received(). The lock is released before the handler runs.
        std::lock_guard lock(mutex);
        received.push_back(ex);
    }
    const Reply reply = handler(ex);
    // Content-Length and "Connection: close" tell the client where the body ends and that the
    // connection will not be reused.
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                      " X\r\nContent-Type: text/plain\r\n" +
                      "Content-Length: " + std::to_string(reply.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + reply.body;
    sendAll(out);
}
