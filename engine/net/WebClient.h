#pragma once
// Asynchronous HTTP GET. Requests run inside libcurl's multi interface, which the frame loop
// drives through Poll() once a frame; Poll never waits for the network. Completions are called on
// the main thread, inside Poll, never inside Get.
//
// A request fails when no connection was made, a name did not resolve, the time-out passed, TLS
// verification failed, or the server answered with an HTTP error status (400 and above, even when
// the answer carries headers such as Date). A cancelled request never calls its completion: that
// holds for WebRequestHandle::Cancel, a handle going out of scope, and Shutdown().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt {

struct WebRequest {
    std::string url;
    double timeoutSeconds = 0;  // whole request; 0 = none
    // A transfer that receives no byte for this long fails, so a request without a time-out cannot
    // hang forever on a dead connection; 0 = never.
    double stallSeconds = 60;
    bool followRedirects = true;
    size_t maxBodyBytes = 64u << 20;  // larger answers fail
};

struct WebResponse {
    bool ok = false;
    long status = 0;    // HTTP status of the final answer; 0 when none came
    std::string error;  // why it failed; empty when ok
    std::vector<uint8_t> body;
    std::vector<std::pair<std::string, std::string>> headers;  // of the final answer, in order

    std::string Text() const { return std::string(body.begin(), body.end()); }
    // The first header of that name (case-insensitive), or none.
    std::optional<std::string> Header(std::string_view name) const;
};

class WebRequestHandle;

class WebClient {
public:
    using Completion = std::function<void(const WebResponse&)>;

    static WebClient& Instance();

    WebClient();
    ~WebClient();  // Shutdown()
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    WebRequestHandle Get(WebRequest request, Completion done);
    WebRequestHandle Get(const std::string& url, double timeoutSeconds, Completion done);

    // Advances every transfer without blocking and calls the completions of those that ended.
    void Poll();
    // Waits until every transfer has ended (each by its own time-out at the latest), then calls
    // the completions, as Poll does.
    void PollUntilIdle();
    // Cancels every request (no completion is called); the client can be used again afterwards.
    void Shutdown();
    size_t PendingCount() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Owns a running request: Cancel() or destroying the handle stops it and its completion is not
// called. Detach() lets the request run on without an owner.
class [[nodiscard]] WebRequestHandle {
public:
    WebRequestHandle() = default;
    ~WebRequestHandle();
    WebRequestHandle(WebRequestHandle&& other) noexcept;
    WebRequestHandle& operator=(WebRequestHandle&& other) noexcept;
    WebRequestHandle(const WebRequestHandle&) = delete;
    WebRequestHandle& operator=(const WebRequestHandle&) = delete;

    void Cancel();
    void Detach();
    bool Pending() const;  // started and neither completed nor cancelled

private:
    friend class WebClient;
    WebRequestHandle(std::weak_ptr<WebClient::State> client, uint64_t id)
        : client_(std::move(client)), id_(id) {}
    std::weak_ptr<WebClient::State> client_;
    uint64_t id_ = 0;
};

// An HTTP date ("Tue, 15 Nov 1994 08:12:31 GMT" and the older forms) as seconds since
// 1970-01-01 UTC; none when it does not parse.
std::optional<int64_t> ParseHttpDate(std::string_view text);

}  // namespace vt
