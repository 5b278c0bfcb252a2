// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// What a fetch carries until it ends: the request to finish, and what was sent.
struct Exchange {
    std::shared_ptr<HttpRequest> request;
    // The fetch is given a pointer into this string, not a copy of it, so the text must stay in
    // place and unchanged until the fetch ends.
    std::string body;
    std::string url;
    Log* log = nullptr;
};

// Both callbacks end here, and this frees the Exchange, so it may run only once for a fetch. The
// status and the body are copied out before emscripten_fetch_close, which releases the fetch and
// its data.
void Ended(emscripten_fetch_t* fetch, bool replied) {
    auto* exchange = static_cast<Exchange*>(fetch->userData);
    const int status = fetch->status;
    std::string body(fetch->data ? fetch->data : "", fetch->data ? fetch->numBytes : 0);
    emscripten_fetch_close(fetch);
    if (exchange->request->CancelRequested()) {
        // A cancel wins over a reply that came anyway: a 200 is then finished with status 0 and no
        // body.
        exchange->request->Finish(0, {}, "cancelled");
    } else if (replied || status != 0) {
        // An HTTP error comes through onerror yet still has a status: a 404 finishes as a reply,
        // with its body. Only status 0 without success counts as no reply.
        exchange->request->Finish(status, std::move(body), {});
    } else {
        exchange->log->Warning("http: no reply from " + exchange->url);
        exchange->request->Finish(0, {}, "no reply (network, time-out or refused by the page)");
    }
    delete exchange;
}

}  // namespace

std::shared_ptr<HttpRequest> WebHttpClient::PostForm(std::string url, FormFields fields) {
    return Start(url, "POST", EncodeForm(fields));
}

std::shared_ptr<HttpRequest> WebHttpClient::Get(std::string url) {
    return Start(url, "GET", {});
}

std::shared_ptr<HttpRequest> WebHttpClient::Start(const std::string& url, const char* method,
                                                  std::string body) {
    auto request = std::make_shared<HttpRequest>();
    // The C callbacks carry just a plain pointer, so the Exchange is owned by hand from here until
    // Ended deletes it.
    auto* exchange = new Exchange{request, std::move(body), url, &log};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The init call zeroed the field, so leaving its last byte alone keeps the text terminated.
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = timeout;
    attr.userData = exchange;
    attr.onsuccess = [](emscripten_fetch_t* f) { Ended(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { Ended(f, false); };
    static const char* const formHeaders[] = {"Content-Type", "application/x-www-form-urlencoded",
                                              nullptr};
    if (std::strcmp(method, "POST") == 0) {
        attr.requestHeaders = formHeaders;
        attr.requestData = exchange->body.data();
        attr.requestDataSize = exchange->body.size();
    }
    emscripten_fetch(&attr, url.c_str());
    return request;
}

}  // namespace engine
