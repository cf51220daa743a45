/*
 * Runs web requests through one libcurl multi handle, without threads of its own. Send and Refuse
 * only append to `transfers`; Poll, hooked to the input phase, moves the data along, takes what
 * has ended out of the list and calls the completions. An entry without a handle counts as ended,
 * so a refusal answers along the same path as a real transfer. DropAll, hooked to the reset phase,
 * ends whatever is left and calls nobody.
 */
#include "engine/net/http.h"

#include <list>
#include <memory>

#include <arpa/inet.h>
#include <curl/curl.h>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Brennik::Engine::Http {
namespace {

constexpr long TimeLimitMilliseconds = 5000;
constexpr size_t LargestAnswer = 1 << 20;

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* owned) { Free(owned); })>;

// libcurl keeps pointers to `response.body` and `headers`, so an entry must stay in place while
// its handle lives; a list grants that. Members are destroyed in reverse order, the handle before
// the headers it uses.
struct Transfer {
    Completion completion;
    Response response;
    Owned<curl_slist, curl_slist_free_all> headers;
    Owned<CURL, curl_easy_cleanup> handle;  // none once it has ended
};

Owned<CURLM, curl_multi_cleanup> multi;
std::list<Transfer> transfers;

// Taking fewer bytes than offered makes libcurl fail the transfer. With 1,048,000 bytes received
// and 1,000 more arriving, the sum exceeds 1,048,576 and the request ends with status 0.
size_t Receive(char* bytes, size_t, size_t count, void* body) {
    auto& received = *static_cast<std::string*>(body);
    if (received.size() + count > LargestAnswer) return 0;
    received.append(bytes, count);
    return count;
}

void Finish(Transfer& transfer, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(transfer.handle.get(), CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = int(status);
    // After a timeout, say, there may already be a status and half a body. Both are replaced, so
    // that a torn answer doesn't pass for a success.
    if (result != CURLE_OK) transfer.response = {0, curl_easy_strerror(result)};
    curl_multi_remove_handle(multi.get(), transfer.handle.get());
    transfer.handle.reset();
}

void Advance() {
    int count = 0;
    curl_multi_perform(multi.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
        for (Transfer& transfer : transfers) {
            // The message doesn't survive the removal of its handle in Finish, so the result is
            // passed by value and the loop is left at once.
            if (transfer.handle.get() != message->easy_handle) continue;
            Finish(transfer, message->data.result);
            break;
        }
    }
}

void Poll() {
    if (transfers.empty()) return;
    if (multi) Advance();
    // Ended entries move to a list of their own before any completion runs. A completion may
    // therefore call Send or Refuse, which change `transfers`, and a later Poll answers those.
    std::list<Transfer> ended;
    for (auto next = transfers.begin(); next != transfers.end();) {
        if (const auto transfer = next++; !transfer->handle) ended.splice(ended.end(), transfers, transfer);
    }
    for (const Transfer& transfer : ended) {
        Log::Guarded("the answer to a request", [&] { transfer.completion(transfer.response); });
    }
}

void DropAll() {
    for (Transfer& transfer : transfers) {
        if (transfer.handle) Finish(transfer, CURLE_ABORTED_BY_CALLBACK);
    }
    transfers.clear();
    multi.reset();
}

const PhaseHook poll{Phase::Input, Poll};
const PhaseHook reset{Phase::Reset, DropAll};

std::string PartOf(const std::string& url, CURLUPart part) {
    const Owned<CURLU, curl_url_cleanup> parsed(curl_url());
    char* text = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK)
        curl_url_get(parsed.get(), part, &text, 0);
    const Owned<char, curl_free> owned(text);
    return text ? text : "";
}

bool IsOnThisMachine(const std::string& url) {
    const std::string host = PartOf(url, CURLUPART_HOST);
    in_addr address{};
    return host == "localhost" || host == "[::1]" ||
           (inet_pton(AF_INET, host.c_str(), &address) == 1 && ntohl(address.s_addr) >> 24 == 127);
}

}  // namespace

void Send(const Request& request, Completion completion) {
    if (!request.bearerToken.empty() && !IsPrivate(request.url)) {
        return Refuse("a token goes only over https, or to this machine", std::move(completion));
    }
    if (!multi) multi.reset(curl_multi_init());
    Transfer& transfer = transfers.emplace_back(Transfer{std::move(completion)});
    const auto addHeader = [&](const std::string& line) {
        transfer.headers.reset(curl_slist_append(transfer.headers.release(), line.c_str()));
    };
    if (!request.contentType.empty()) addHeader("Content-Type: " + request.contentType);
    if (!request.bearerToken.empty()) addHeader("Authorization: Bearer " + request.bearerToken);

    transfer.handle.reset(curl_easy_init());
    CURL* handle = transfer.handle.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, transfer.headers.get());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, TimeLimitMilliseconds);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);  // a name look-up that hangs must not hold the frame
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer.response.body);
    // An empty proxy also overrides one set in the environment, which would carry the request off
    // this machine.
    if (IsOnThisMachine(request.url)) curl_easy_setopt(handle, CURLOPT_PROXY, "");
    // The body is copied because `request` may be gone before the transfer runs. This option alone
    // would make it a POST; the custom method above keeps the name.
    if (request.method != "GET") curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    curl_multi_add_handle(multi.get(), handle);
}

void Refuse(std::string reason, Completion completion) {
    transfers.push_back({std::move(completion), {0, std::move(reason)}});
}

int OpenRequestCount() { return int(transfers.size()); }

bool IsPrivate(const std::string& url) { return PartOf(url, CURLUPART_SCHEME) == "https" || IsOnThisMachine(url); }

std::string Escape(std::string_view text) {
    // For a length of 0 libcurl would measure the text itself, and an empty view needn't point at
    // a terminated string.
    if (text.empty()) return {};
    const Owned<char, curl_free> escaped(curl_easy_escape(nullptr, text.data(), int(text.size())));
    return escaped.get();
}

}  // namespace Brennik::Engine::Http
