// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/HttpClient.h"

namespace engine {

class Log;

// HttpClient over libcurl. One worker thread runs the requests in order; the frame never
// waits for the network. Certificates and host names are always verified; only http and
// https are spoken and redirects are not followed (a redirect is a reply like any other).
// The worker never writes to the log: it posts a warning for a failed exchange, which the main
// thread writes at its next frame step.
class CurlHttpClient : public HttpClient {
public:
    struct Options {
        long connectTimeoutSeconds = 10;
        long timeoutSeconds = 30;            // whole exchange
        std::size_t maxBodyBytes = 1 << 20;  // a longer reply is an error
        std::string extraCaFile;             // a PEM bundle trusted instead of the system's (tests)
        Log* log = nullptr;                  // where failed exchanges are posted; must outlive this
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    // Gives up the requests still waiting or running (they finish with an error) and joins
    // the worker.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> PostForm(std::string url, FormFields fields) override;
    std::shared_ptr<HttpRequest> Get(std::string url) override;

private:
    struct Job {
        std::shared_ptr<HttpRequest> request;
        std::string url;
        bool post = false;
        std::string body;
    };

    std::shared_ptr<HttpRequest> Queue(Job job);
    void Run();
    void Perform(Job& job);

    Options options;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::atomic<bool> abortAll{false};  // read by running transfers without the lock
    std::thread worker;
};

}  // namespace engine
