#include "engine/net/http.h"

#include <chrono>
#include <list>

#include <curl/curl.h>

#include "engine/core/error.h"
#include "engine/core/shared.h"
#include "engine/core/system.h"
#include "engine/core/text.h"
#include "engine/net/address.h"
#include "engine/net/limits.h"

namespace engine {
namespace {

constexpr long kMostRedirects = 5;
constexpr long kFirstFailedStatus = 400;
constexpr std::size_t kHeaderLimit = 256 << 10;
constexpr long kReadSize = 512 << 10;

/// One transfer as the library sees it. The library points into it, so it never moves.
class Job {
public:
    Job(CURLM* multi, HttpRequest request, const std::shared_ptr<HttpTransfer>& transfer)
        : multi_(multi), request_(std::move(request)), transfer_(transfer) {
        if (!easy_) throw Error("cannot start an HTTP request");
        SetRoute();
        SetContent();
        curl_multi_add_handle(multi_, easy_);
    }
    // The handle leaves the multi handle before it is destroyed, and the header list goes last,
    // since the handle refers to it until then.
    ~Job() {
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headerLines_);
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    bool Is(const CURL* easy) const { return easy_ == easy; }
    // True once the caller has dropped the transfer, and also after `Finish`, which empties the
    // weak pointer. Either way the client removes the job.
    bool IsOver() const { return transfer_.expired(); }

    /// The library's own speed limit looks only at the last few seconds, so a peer that sends a little now and then
    /// would never meet it. The deadline counts from the request, so a connect that hangs meets it too.
    bool IsOverdue(NetworkLimits::Time now) {
        curl_off_t sent = 0;
        curl_easy_getinfo(easy_, CURLINFO_SIZE_UPLOAD_T, &sent);
        // If the sum was 10000 a frame ago and is 14096 now, 4096 bytes are new, which at 2048
        // bytes a second earn two seconds. A sum that has fallen earns nothing, as the unsigned
        // difference would wrap.
        const std::size_t moved = static_cast<std::size_t>(sent) + headerBytes_ + body_.size();
        // A redirection starts the library's count of what was sent again.
        if (moved > moved_) deadline_.Brought(moved - std::exchange(moved_, moved), now);
        return now > deadline_.At();
    }

    void ReportProgress() const {
        curl_off_t size = 0;
        curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
        const std::shared_ptr<HttpTransfer> transfer = transfer_.lock();
        if (transfer && size > 0) transfer->progress = static_cast<float>(body_.size()) / static_cast<float>(size);
    }

    void Finish(CURLcode result) {
        // Emptying the pointer makes `IsOver` true, so the job is finished at most once and
        // removed in the same frame.
        const std::shared_ptr<HttpTransfer> transfer = std::exchange(transfer_, {}).lock();
        if (!transfer) return;
        const char* finalUrl = nullptr;
        curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &finalUrl);
        if (finalUrl) transfer->finalUrl = finalUrl;
        transfer->error = Describe(result);
        // A reply cut short hands over no body, while a complete one with status 404 has both its
        // body and an error.
        if (result == CURLE_OK) transfer->body = std::move(body_);
        transfer->headers = std::move(headers_);
        transfer->progress = 1;
        transfer->done = true;
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(easy_, option, value);
    }

    void SetRoute() {
        Set(CURLOPT_URL, ReplaceAll(request_.url, " ", "%20").c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // A request that began on https may not be redirected to plain http.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, HasScheme(request_.url, "https") ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMostRedirects);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_BUFFERSIZE, kReadSize);

        // The user's proxy could not reach a server on this machine.
        const std::optional<std::string> host = HostOf(request_.url);
        if (host == "localhost" || host == "127.0.0.1") Set(CURLOPT_PROXY, "");
    }

    void SetContent() {
        // A line without a value keeps the library from adding that header by itself.
        AddHeaderLine("Expect:");
        bool typed = false;
        for (const auto& [name, value] : request_.headers) {
            // A line break in a value would start another header line, so such a header is left
            // out.
            if (value.find_first_of("\r\n") == value.npos) AddHeaderLine(name + ": " + value);
            typed |= EqualsIgnoringCase(name, "Content-Type");
        }
        if (!typed) AddHeaderLine("Content-Type:");
        // The library keeps the pointers and copies neither this list nor the body below, so both
        // stay in the job.
        Set(CURLOPT_HTTPHEADER, headerLines_);

        // An empty string is still a body and makes a POST of length 0. The explicit size lets a
        // body contain zero bytes.
        if (request_.body) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body->size()));
            Set(CURLOPT_POSTFIELDS, request_.body->c_str());
        }
        Set(CURLOPT_WRITEFUNCTION, &Take<&Job::TakeBody>);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_HEADERFUNCTION, &Take<&Job::TakeHeader>);
        Set(CURLOPT_HEADERDATA, this);
    }

    void AddHeaderLine(const std::string& line) { headerLines_ = curl_slist_append(headerLines_, line.c_str()); }

    /// Taking no bytes makes the library end the transfer with a write error.
    template <bool (Job::*take)(std::string_view)>
    static std::size_t Take(char* bytes, std::size_t, std::size_t count, void* job) {
        return (static_cast<Job*>(job)->*take)({bytes, count}) ? count : 0;
    }

    bool TakeBody(std::string_view bytes) {
        // `body_` never exceeds the limit, so the subtraction cannot wrap. With a limit of 1000
        // and 900 bytes held, 100 more pass and 101 do not.
        if (bytes.size() > request_.replyLimit - body_.size()) return false;
        body_ += bytes;
        return true;
    }

    bool TakeHeader(std::string_view line) {
        if (line.starts_with("HTTP/")) {
            headers_.clear();  // those of a redirection
        } else if (const std::size_t colon = line.find(':'); colon != line.npos) {
            // Split at the first colon, so a value may contain more of them. A repeated header
            // keeps its last value.
            headers_[ToUpper(line.substr(0, colon))] = Trim(line.substr(colon + 1));
        }
        // Not set back with the headers, so all replies in a chain of redirections share the
        // limit.
        return (headerBytes_ += line.size()) <= kHeaderLimit;
    }

    std::string Describe(CURLcode result) const {
        if (result == CURLE_WRITE_ERROR) return "The reply is too large";
        if (result != CURLE_OK) return curl_easy_strerror(result);
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        return status >= kFirstFailedStatus ? fmt::format("HTTP status {}", status) : "";
    }

    CURLM* multi_;
    HttpRequest request_;
    std::weak_ptr<HttpTransfer> transfer_;
    CURL* easy_ = curl_easy_init();
    curl_slist* headerLines_ = nullptr;
    std::string body_;
    HttpHeaders headers_;
    std::size_t headerBytes_ = 0;
    std::size_t moved_ = 0;
    TransferDeadline deadline_{Shared<NetworkLimits>(), std::chrono::steady_clock::now()};
};

/// Moves every transfer on, once a frame, as far as it can without waiting.
class HttpClient : public System {
public:
    HttpClient() : System(SystemOrder::Platform) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    ~HttpClient() override {
        // Each job detaches itself from `multi_`, so the jobs go before it.
        jobs_.clear();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void Start(HttpRequest request, const std::shared_ptr<HttpTransfer>& transfer) {
        jobs_.emplace_back(multi_, std::move(request), transfer);
    }

private:
    void OnInput() override {
        if (jobs_.empty()) return;
        int remaining = 0;
        curl_multi_perform(multi_, &remaining);
        // Before the jobs are finished, because `Finish` sets the final progress and lets go of
        // the transfer.
        for (const Job& job : jobs_) job.ReportProgress();
        while (const CURLMsg* news = curl_multi_info_read(multi_, &remaining)) {
            for (Job& job : jobs_) {
                // The job stays in the list here, as removing its handle would invalidate `news`.
                if (news->msg == CURLMSG_DONE && job.Is(news->easy_handle)) job.Finish(news->data.result);
            }
        }
        // Checked after the finished ones, so a reply completed in this frame is not called late.
        const auto now = std::chrono::steady_clock::now();
        for (Job& job : jobs_) {
            if (!job.IsOver() && job.IsOverdue(now)) job.Finish(CURLE_OPERATION_TIMEDOUT);
        }
        jobs_.remove_if([](const Job& job) { return job.IsOver(); });
    }

    CURLM* multi_;
    // A list, because its elements keep their addresses, and a job can be neither copied nor
    // moved.
    std::list<Job> jobs_;
};

struct HttpStandInSetting {
    HttpStandIn answer;
};

}  // namespace

std::string HttpTransfer::Header(std::string_view name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

std::shared_ptr<const HttpTransfer> StartHttp(HttpRequest request) {
    const auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = request.url;
    // The library would take the start of a relative address for a host, and post a password to a stranger.
    if (const HttpStandIn& standIn = Shared<HttpStandInSetting>().answer; standIn && IsWebAddress(request.url)) {
        transfer->finalUrl = request.url;
        standIn(request, transfer);
    } else if (IsWebAddress(request.url)) {
        Shared<HttpClient>().Start(std::move(request), transfer);
    } else {
        transfer->error = "Not an http or https address";
        transfer->done = true;
    }
    return transfer;
}

void SetHttpStandIn(HttpStandIn standIn) {
    Shared<HttpStandInSetting>().answer = std::move(standIn);
}

Task Completion(std::shared_ptr<const HttpTransfer> transfer) {
    // Waits first, so even a transfer that failed at once takes a frame. The parameter by value
    // keeps the request from being abandoned meanwhile.
    do {
        co_await NextFrame();
    } while (!transfer->done);
}

}  // namespace engine
