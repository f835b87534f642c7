/*
 * Runs HTTP GETs on one libcurl multi handle that State owns. Start puts a request in `running`,
 * Collect moves ended transfers to `finished`, and Poll calls their completions from there. A
 * handle holds only a weak pointer to State and an id, so it may outlive the client. Nothing here
 * takes a lock: starting, cancelling and polling belong on one thread.
 */
#include "engine/net/WebClient.h"

#include <curl/curl.h>

#include <cctype>
#include <exception>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"

namespace vt {

struct WebClient::State {
    // libcurl keeps raw pointers to a Transfer (body target, error buffer, private pointer), so
    // its address must not change while it runs; hence the unique_ptr in `running`. It has no
    // destructor that closes `easy`: call Release before dropping one.
    struct Transfer {
        uint64_t id = 0;
        CURL* easy = nullptr;
        Completion done;
        size_t maxBody = 0;
        bool tooLarge = false;
        std::vector<uint8_t> body;
        char error[CURL_ERROR_SIZE] = {};
    };
    struct Finished {
        uint64_t id;
        Completion done;
        WebResponse response;
        // Also set once the completion has been taken for calling, so it means "nothing left to
        // deliver".
        bool cancelled = false;
    };

    CURLM* multi = nullptr;
    // Starts at 1, so the id 0 of an empty handle matches no request.
    uint64_t nextId = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> running;
    // Requests that ended (or could not start) but whose completion has not been called yet.
    std::vector<Finished> finished;
    // True while Poll calls completions. A nested Poll then returns at once, and Stop leaves
    // `finished` in place.
    bool polling = false;

    ~State() { Stop(); }

    // Creates the multi handle on first use and again after Stop. The global initialisation is
    // tried once per process and its result kept, so a failure there is final, while a failed
    // curl_multi_init is tried again by the next request.
    bool EnsureMulti() {
        if (multi) return true;
        static const bool globalReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!globalReady) return false;
        multi = curl_multi_init();
        return multi != nullptr;
    }

    void Release(Transfer& t) {
        if (!t.easy) return;
        // An easy handle must leave the multi handle before it is cleaned up.
        if (multi) curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    // Easy handles go first, then the multi handle they were attached to. Setting `multi` to null
    // lets EnsureMulti build a new one later.
    void Stop() {
        for (auto& [id, t] : running) Release(*t);
        running.clear();
        for (auto& f : finished) f.cancelled = true;
        // Inside Poll the entries are only marked. Clearing them would put a failure queued later
        // by the same completion at index 0, behind Poll's loop index, and it would never be
        // delivered.
        if (!polling) finished.clear();
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
    }

    // A running transfer is stopped and dropped with its completion; an ended one is only marked,
    // since Poll may be walking the list. False when the id is unknown, already delivered or
    // already cancelled.
    bool Cancel(uint64_t id) {
        auto it = running.find(id);
        if (it != running.end()) {
            Release(*it->second);
            running.erase(it);
            return true;
        }
        for (auto& f : finished) {
            if (f.id == id && !f.cancelled) {
                f.cancelled = true;
                return true;
            }
        }
        return false;
    }

    bool Pending(uint64_t id) const {
        if (running.count(id)) return true;
        for (auto& f : finished)
            if (f.id == id && !f.cancelled) return true;
        return false;
    }

    // Queues the failure instead of calling `done` here, so even a request that never started
    // reports through Poll and can still be cancelled by its id.
    void FailLater(uint64_t id, Completion done, std::string error) {
        WebResponse r;
        r.error = std::move(error);
        finished.push_back({id, std::move(done), std::move(r)});
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // The limit itself is allowed: with maxBody 100 and 90 bytes stored, a chunk of 10 fits
        // and one of 11 aborts. `tooLarge` lets Result tell this from other write errors.
        if (t->body.size() + n > t->maxBody) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->body.insert(t->body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
        return n;
    }

    // Always returns a fresh id. Each failure on the way goes to FailLater; only a transfer
    // accepted by the multi handle enters `running`.
    uint64_t Start(WebRequest request, Completion done) {
        const uint64_t id = nextId++;
        if (!EnsureMulti()) {
            FailLater(id, std::move(done), "the web client could not start");
            return id;
        }
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->done = std::move(done);
        t->maxBody = request.maxBodyBytes;
        t->easy = curl_easy_init();
        if (!t->easy) {
            FailLater(id, std::move(t->done), "the web client could not start a request");
            return id;
        }
        CURL* e = t->easy;
        bool ok = curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        // Signals would interrupt the game's own threads; the threaded resolver needs none.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Both the first address and redirect targets are limited to HTTP and HTTPS, so a redirect
        // cannot lead to another scheme such as file.
        ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Vantile/1.0");
        // Rounded to the nearest millisecond: 2.5 seconds gives 2500. With 0 no option is set and
        // the transfer has no overall limit.
        if (request.timeoutSeconds > 0)
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000 + 0.5));
        if (request.stallSeconds > 0) {
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.stallSeconds + 0.5));
        }
#if LIBCURL_VERSION_NUM >= 0x075700
        // Cancelling during a name lookup must not wait for the resolver thread.
        curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &State::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        // The easy handle is not in the multi handle yet, here or when adding it fails, so a plain
        // cleanup is enough.
        if (!ok) {
            curl_easy_cleanup(e);
            FailLater(id, std::move(t->done), "bad request address: " + request.url);
            return id;
        }
        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            FailLater(id, std::move(t->done), "the web client could not queue the request");
            return id;
        }
        running.emplace(id, std::move(t));
        return id;
    }

    // Needs the easy handle still open, because status and headers are read from it. Moves the
    // body out of `t`. Any status from 1 to 399 counts as ok: with followRedirects off, a 302
    // answer is a success.
    WebResponse Result(Transfer& t, CURLcode code) {
        WebResponse r;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        for (curl_header* h = nullptr; (h = curl_easy_nextheader(t.easy, CURLH_HEADER, -1, h)) != nullptr;)
            r.headers.emplace_back(h->name, h->value);
        r.body = std::move(t.body);
        if (code != CURLE_OK) {
            if (t.tooLarge) {
                r.error = "answer larger than " + std::to_string(t.maxBody) + " bytes";
            } else {
                r.error = curl_easy_strerror(code);
                if (t.error[0]) r.error += std::string(": ") + t.error;
            }
        } else if (r.status >= 400) {
            r.error = "HTTP status " + std::to_string(r.status);
        } else if (r.status <= 0) {
            r.error = "no HTTP answer";
        } else {
            r.ok = true;
        }
        return r;
    }

    // Needs a non-null `multi`; both callers check. Lets libcurl do what it can without waiting,
    // then turns each ended transfer into a Finished entry. Calls no completions.
    void Collect() {
        int running_ = 0;
        curl_multi_perform(multi, &running_);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (!t) continue;
            // Read before Release: removing the easy handle from the multi handle invalidates
            // `msg`.
            const CURLcode code = msg->data.result;
            auto it = running.find(t->id);
            if (it == running.end()) continue;
            WebResponse response = Result(*t, code);
            finished.push_back({t->id, std::move(t->done), std::move(response)});
            Release(*t);
            running.erase(it);
        }
    }

    // Delivers in the order the entries were queued, including failures that a completion adds
    // during the loop.
    void Poll() {
        if (polling) return;
        if (multi && !running.empty()) Collect();
        if (finished.empty()) return;
        polling = true;
        // Completions may start, cancel or poll requests, so work on a list of our own; entries
        // a completion cancels are marked in `finished`, which stays visible to Cancel.
        for (size_t i = 0; i < finished.size(); ++i) {
            if (finished[i].cancelled || !finished[i].done) continue;
            // Moved out before the call: a completion that starts a request which fails at once
            // grows `finished`, and that may reallocate the entry under a running function.
            Completion done = std::move(finished[i].done);
            // Marked before the call, so inside its own completion the request is no longer
            // pending and Cancel finds nothing.
            finished[i].cancelled = true;
            WebResponse response = std::move(finished[i].response);
            // An exception must not escape, or `polling` would stay true and no later Poll would
            // deliver anything.
            try {
                done(response);
            } catch (const std::exception& ex) {
                Log::Error(std::string("web request completion failed: ") + ex.what());
            } catch (...) {
                Log::Error("web request completion failed");
            }
        }
        finished.clear();
        polling = false;
    }
};

std::optional<std::string> WebResponse::Header(std::string_view name) const {
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    for (auto& [k, v] : headers)
        if (same(k, name)) return v;
    return std::nullopt;
}

WebRequestHandle::~WebRequestHandle() { Cancel(); }

WebRequestHandle::WebRequestHandle(WebRequestHandle&& other) noexcept
    : client_(std::move(other.client_)), id_(other.id_) {
    other.client_.reset();
    other.id_ = 0;
}

WebRequestHandle& WebRequestHandle::operator=(WebRequestHandle&& other) noexcept {
    if (this != &other) {
        // The request held so far is cancelled before the new one is taken over, so assigning to a
        // handle in use drops its old completion.
        Cancel();
        client_ = std::move(other.client_);
        id_ = other.id_;
        other.client_.reset();
        other.id_ = 0;
    }
    return *this;
}

void WebRequestHandle::Cancel() {
    // Does nothing when the client is gone or the handle is empty.
    if (auto state = client_.lock()) state->Cancel(id_);
    Detach();
}

void WebRequestHandle::Detach() {
    client_.reset();
    id_ = 0;
}

bool WebRequestHandle::Pending() const {
    auto state = client_.lock();
    return state && state->Pending(id_);
}

namespace {
// Stops the requests but keeps the instance, so references to it stay valid and Get works again
// afterwards.
const ResetWith kReset([] { WebClient::Instance().Shutdown(); });
}  // namespace

WebClient& WebClient::Instance() {
    static WebClient client;
    return client;
}

WebClient::WebClient() : state_(std::make_shared<State>()) {}

WebClient::~WebClient() { Shutdown(); }

WebRequestHandle WebClient::Get(WebRequest request, Completion done) {
    const uint64_t id = state_->Start(std::move(request), std::move(done));
    return WebRequestHandle(state_, id);
}

WebRequestHandle WebClient::Get(const std::string& url, double timeoutSeconds, Completion done) {
    WebRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    return Get(std::move(request), std::move(done));
}

void WebClient::Poll() { state_->Poll(); }

// Collect only queues results, so completions run after the last transfer has ended; requests they
// start are left for later polls. Each wait lasts at most 20 ms, or less when a socket becomes
// active.
void WebClient::PollUntilIdle() {
    State& st = *state_;
    while (st.multi && !st.running.empty()) {
        st.Collect();
        if (!st.running.empty()) curl_multi_poll(st.multi, nullptr, 0, 20, nullptr);
    }
    st.Poll();
}

void WebClient::Shutdown() { state_->Stop(); }

size_t WebClient::PendingCount() const {
    size_t n = state_->running.size();
    // Counts ended requests whose completion is still due, not just running ones.
    for (auto& f : state_->finished) n += !f.cancelled;
    return n;
}

std::optional<int64_t> ParseHttpDate(std::string_view text) {
    // curl_getdate needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    const time_t t = curl_getdate(s.c_str(), nullptr);
    if (t == static_cast<time_t>(-1)) return std::nullopt;
    return static_cast<int64_t>(t);
}

}  // namespace vt
