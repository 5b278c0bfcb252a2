// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/CurlHttpClient.h"

#include <curl/curl.h>

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Calls put jobs on a queue, and one worker thread takes them off, runs each as a blocking libcurl
// transfer and hands the outcome over through HttpRequest::Finish. The mutex guards the queue and
// the stopping flag. The callbacks run inside the transfer and work on the Transfer that Perform
// keeps on its stack; cancelling and shutdown reach them through atomics. On shutdown the worker
// is joined first, and the jobs it never took are then finished with an error.
struct Transfer {
    HttpRequest* request;
    const std::atomic<bool>* stopping;
    std::size_t maxBytes;
    std::string body;
    bool tooLarge = false;
};

// The test comes before the append, so the body never outgrows the limit: with maxBytes 1048576
// and 1048000 bytes held, a chunk of 576 still fits and one of 577 ends the transfer.
std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

// A nonzero result makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK; this is how Cancel
// and the destructor stop an exchange already under way.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return (t->request->CancelRequested() || t->stopping->load()) ? 1 : 0;
}

bool SchemeAllowed(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options opts) : options(std::move(opts)) {
    static std::once_flag once;
    // Must happen before the first easy handle is made, and once for the process however many
    // clients there are.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The worker uses the mutex, queue and flags at once; they are declared before it, so they
    // exist by now.
    worker = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex);
        // Set under the lock, or the worker could test its wait condition, miss the notification
        // and sleep on, and the join would hang.
        stopping = true;
    }
    // Without this the join would wait for a running transfer to end by itself, up to its
    // time-out.
    abortAll.store(true);
    wake.notify_all();
    if (worker.joinable()) worker.join();
    // The worker has ended, so the queue needs no lock here.
    for (auto& job : jobs) job.request->Finish(0, {}, "cancelled: the HTTP client was shut down");
    jobs.clear();
}

std::shared_ptr<HttpRequest> CurlHttpClient::PostForm(std::string url, FormFields fields) {
    return Queue(Job{std::make_shared<HttpRequest>(), std::move(url), true, EncodeForm(fields)});
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(std::string url) {
    return Queue(Job{std::make_shared<HttpRequest>(), std::move(url), false, {}});
}

std::shared_ptr<HttpRequest> CurlHttpClient::Queue(Job job) {
    auto request = job.request;
    if (!SchemeAllowed(job.url)) {
        request->Finish(0, {}, "unsupported URL (only http and https)");
        return request;
    }
    {
        std::lock_guard lock(mutex);
        if (stopping) {
            request->Finish(0, {}, "cancelled: the HTTP client was shut down");
            return request;
        }
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
    return request;
}

void CurlHttpClient::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            // Stopping goes before waiting jobs; the destructor finishes those.
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // Runs with the lock released, so that callers can queue more while this thread waits for
        // the network.
        Perform(job);
    }
}

void CurlHttpClient::Perform(Job& job) {
    HttpRequest& request = *job.request;
    // A request cancelled while still queued never opens a connection.
    if (request.CancelRequested()) {
        request.Finish(0, {}, "cancelled");
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        request.Finish(0, {}, "could not start an HTTP transfer");
        return;
    }
    Transfer transfer{&request, &abortAll, options.maxBodyBytes, {}};
    // Stays empty when curl gives no detail; the general text for the result code is used then.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.extraCaFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, options.extraCaFile.c_str());
    // Keeps curl from using signals for its time-outs, which does not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl calls the progress function only when this is off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    if (job.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // Curl keeps this pointer without copying the text, so job.body must stay unchanged until
        // the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
    }
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // Concerns the exchange alone: a 404 or 302 reply also lands here, with its status and body.
    if (rc == CURLE_OK) {
        request.Finish(static_cast<int>(status), std::move(transfer.body), {});
        return;
    }
    std::string error;
    // Tested first, because the result code alone would show only a write error.
    if (transfer.tooLarge)
        error = "reply longer than " + std::to_string(options.maxBodyBytes) + " bytes";
    else if (rc == CURLE_ABORTED_BY_CALLBACK)
        error = "cancelled";
    else
        error = errorBuffer[0] ? std::string(errorBuffer) : curl_easy_strerror(rc);
    // Posted before the request turns done, so whoever sees it done finds the line queued.
    if (options.log && rc != CURLE_ABORTED_BY_CALLBACK)
        options.log->Post(LogLevel::Warning, std::string("http: ") + (job.post ? "POST " : "GET ") +
                                                 job.url + ": " + error);
    request.Finish(0, {}, std::move(error));
}

}  // namespace engine
