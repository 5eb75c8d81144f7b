/*
 * Fetches one http or https address into memory with a curl handle made for that call. HttpGet
 * blocks in curl_easy_perform, which calls back into OnBody for data and OnProgress for
 * cancellation; both reach the response and options through a Transfer on HttpGet's stack. A
 * callback can end the transfer early, and the response then stays marked as not transferred.
 */
#include "platform/Http.h"

#include <curl/curl.h>

#include <mutex>

namespace plat {
namespace {

struct Transfer {
    HttpResponse* response;
    const HttpGetOptions* options;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A body of exactly maxBody bytes still passes. This check also covers replies that announce
    // no length.
    if (t->response->body.size() + n > t->options->maxBody) return 0;  // aborts the transfer
    t->response->body.insert(t->response->body.end(), data, data + n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A nonzero result makes curl abandon the transfer; without a cancel flag it always runs on.
    return t->options->cancel && t->options->cancel->load() ? 1 : 0;
}

void InitOnce() {
    // Threads that arrive together wait here until curl's global setup has finished.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse HttpGet(const std::string& url, const HttpGetOptions& options) {
    HttpResponse response;
    // curl would guess a scheme for an address without one
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return response;
    InitOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return response;
    Transfer transfer{&response, &options};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, options.agent);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name look-ups
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBody));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Curl leaves progress calls off by default, and OnProgress would never run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // no cached copy on the way either
    curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    if (curl_easy_perform(curl) == CURLE_OK) {
        // An error status such as 404 also arrives here, so callers must check status too.
        response.transferred = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        curl_off_t length = -1;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
            response.hasContentLength = true;
            response.contentLength = length;
        }
    } else {
        // Drops the part of the body that came before the failure.
        response.body.clear();
    }
    // Curl keeps only a pointer to this list, so it must outlive the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace plat
