/*
 * Runs WebClient against a real HTTP server on the loopback address. The server answers on its own
 * threads, while completions are delivered on the test's thread when it calls Poll, so tests drive
 * progress through PollOnce, PollUntil or Fetch. A request lives as long as its handle: cancelling
 * or dropping the handle ends it without a callback, which is why tests keep handles in variables
 * they do not otherwise use. The file ends with the parsing of HTTP dates.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <random>
#include <thread>

#include "engine/net/WebClient.h"

using namespace vt;
using Clock = std::chrono::steady_clock;

namespace {

// All 256 byte values, zero included, followed by 1 MiB of noise: 1,048,832 bytes in total. The
// fixed seed makes the content the same on every run.
std::string BinaryBody() {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    std::mt19937 rng(7);
    for (int i = 0; i < (1 << 20); ++i) s += static_cast<char>(rng() & 0xff);
    return s;
}

// A real server on 127.0.0.1 with the answers the game meets: a time server, a busy one, a slow
// one, binary files.
struct WebClientTest : ::testing::Test {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable release;
    // Guarded by mutex: server threads read it while waiting, and the destructor sets it.
    bool releaseSlow = false;
    WebClient client;
    // True only while PollOnce is inside Poll, so a callback can tell whether it was delivered
    // from there.
    bool inPoll = false;
    const std::string binary = BinaryBody();

    WebClientTest() {
        server.Get("/date", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Date", "Tue, 15 Nov 1994 08:12:31 GMT");
            res.set_content("hello " + req.get_param_value("t"), "text/plain");
        });
        server.Get("/busy", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_header("Date", "Tue, 15 Nov 1994 08:12:31 GMT");
            res.set_content("busy", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // Holds the answer until the fixture is torn down, or for 10 s at most. The wait gives
            // up the lock, so several slow requests can wait together.
            release.wait_for(lock, std::chrono::seconds(10), [this] { return releaseSlow; });
            res.set_content("late", "text/plain");
        });
        server.Get("/bytes", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(binary, "application/octet-stream");
        });
        server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            res.set_content(req.get_param_value("n"), "text/plain");
        });
        server.Get("/redirect",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/date"); });
        // Binding before the thread starts means the free port the system picked is known as soon
        // as the constructor goes on.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters. The client drops its requests first, then the slow handlers are woken,
    // and only then is the server stopped and joined; without the wake-up the join could wait up
    // to 10 s for them.
    ~WebClientTest() override {
        client.Shutdown();
        {
            // Changing the flag under the lock keeps a handler from checking it, missing the
            // notification and then sleeping on.
            std::lock_guard lock(mutex);
            releaseSlow = true;
        }
        release.notify_all();
        server.stop();
        thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    void PollOnce() {
        inPoll = true;
        client.Poll();
        inPoll = false;
    }
    // Frames until the condition holds (or a generous limit passes).
    template <typename Pred>
    bool PollUntil(Pred done, double seconds = 10) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            // The condition is tested before the deadline, so one that already holds succeeds
            // without a single poll.
            if (Clock::now() > end) return false;
            PollOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // One request to its end.
    WebResponse Fetch(WebRequest request) {
        std::optional<WebResponse> result;
        // The handle is declared after result and so destroyed before it. If the wait runs out,
        // the request is cancelled while the variable its callback writes to still exists.
        auto handle = client.Get(std::move(request), [&](const WebResponse& r) { result = r; });
        EXPECT_TRUE(PollUntil([&] { return result.has_value(); }));
        // After a failed wait this is a default response, so the caller's own checks still have
        // something to read.
        return result.value_or(WebResponse{});
    }
    WebResponse Fetch(const std::string& url, double timeout = 5) {
        WebRequest r;
        r.url = url;
        r.timeoutSeconds = timeout;
        return Fetch(r);
    }
};

// Binding to port 0 lets the system choose a free port, and getsockname reads which one it was.
// Once the socket is closed nothing listens there, so connecting is refused.
int UnusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace

TEST_F(WebClientTest, SuccessCarriesStatusHeadersAndBody) {
    for (const std::string path : {"/date?t=42", "/redirect"}) {
        SCOPED_TRACE(path);
        WebResponse r = Fetch(Url(path));
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(r.error.empty());
        // Must stop the test when the header is absent, since the next line dereferences it.
        ASSERT_TRUE(r.Header("date").has_value());
        // Written as "date" above and "DATE" here: header names are matched without regard to
        // case.
        EXPECT_EQ(ParseHttpDate(*r.Header("DATE")), 784887151);
        EXPECT_EQ(r.Header("Content-Type").value_or(""), "text/plain");
        EXPECT_FALSE(r.Header("X-Not-There").has_value());
        // The redirect is followed to /date without a t parameter, so nothing comes after "hello
        // ".
        EXPECT_EQ(r.Text(), path == "/redirect" ? "hello " : "hello 42");
    }
}

TEST_F(WebClientTest, FailuresAreReportedWithAReason) {
    struct Case {
        const char* name;
        std::string url;
        // 0 stands for no HTTP answer at all: refused, unresolved or malformed.
        long status;
    };
    const Case cases[] = {
        {"server busy, Date header present", Url("/busy"), 503},
        {"not found", Url("/missing"), 404},
        {"connection refused", "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/", 0},
        {"name does not resolve", "http://no-such-host.invalid/", 0},
        {"not a web address", "ftp://127.0.0.1/file", 0},
        {"malformed address", "http://[::1/", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebResponse r = Fetch(c.url);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.error.empty());
    }
    // The busy server's answer is still readable, but it is a failure.
    WebResponse busy = Fetch(Url("/busy"));
    EXPECT_EQ(busy.Text(), "busy");
    EXPECT_TRUE(busy.Header("Date").has_value());
}

TEST_F(WebClientTest, TimeOutFailsWithinItsLimitWhileFramesGoOn) {
    const auto start = Clock::now();
    int frames = 0;
    std::optional<WebResponse> result;
    auto handle = client.Get(Url("/slow"), 0.3, [&](const WebResponse& r) { result = r; });
    ASSERT_TRUE(PollUntil([&] {
        ++frames;
        return result.has_value();
    }));
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(result->ok);
    // Leaves out the first letter so that both "Timeout" and "timeout" match.
    EXPECT_NE(result->error.find("imeout"), std::string::npos) << result->error;
    // The server holds the answer for 10 s; the request gave up long before.
    EXPECT_LT(elapsed, 5.0);
    // Polling has to return promptly while the request is pending; a blocking Get or Poll would
    // leave only a few frames in the 0.3 s.
    EXPECT_GT(frames, 10);
}

TEST_F(WebClientTest, BinaryBodyIsByteExact) {
    WebResponse r = Fetch(Url("/bytes"));
    ASSERT_TRUE(r.ok) << r.error;
    // The sizes must agree before the comparison below reads binary.size() bytes from the body.
    ASSERT_EQ(r.body.size(), binary.size());
    EXPECT_EQ(std::memcmp(r.body.data(), binary.data(), binary.size()), 0);
    EXPECT_EQ(r.Text(), binary);
}

TEST_F(WebClientTest, OversizedBodyFails) {
    WebRequest request;
    request.url = Url("/bytes");
    // Far below the 1,048,832 bytes served, so the request fails even though the server answers
    // normally.
    request.maxBodyBytes = 1000;
    WebResponse r = Fetch(request);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("larger"), std::string::npos) << r.error;
}

TEST_F(WebClientTest, ManyRequestsCompleteOnTheMainThreadInsidePoll) {
    const auto mainThread = std::this_thread::get_id();
    std::map<int, std::string> bodies;
    int outsidePoll = 0, otherThread = 0;
    std::vector<WebRequestHandle> handles;
    // Five: the test server's listen backlog is five, and a larger burst of connections waits a
    // second for a SYN retransmit.
    for (int n = 0; n < 5; ++n) {
        // n is captured by value because the loop variable moves on before any callback runs; the
        // counters and the map are shared by reference.
        handles.push_back(client.Get(Url("/echo?n=" + std::to_string(n)), 5, [&, n](const WebResponse& r) {
            outsidePoll += !inPoll;
            otherThread += std::this_thread::get_id() != mainThread;
            bodies[n] = r.ok ? r.Text() : "failed: " + r.error;
        }));
    }
    // Nothing is delivered without a frame, however long the caller waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(bodies.empty());
    // Requests count as pending until their callback is delivered, even if the answer has already
    // arrived.
    EXPECT_EQ(client.PendingCount(), 5u);
    ASSERT_TRUE(PollUntil([&] { return bodies.size() == 5; }));
    for (int n = 0; n < 5; ++n) EXPECT_EQ(bodies[n], std::to_string(n));
    EXPECT_EQ(outsidePoll, 0);
    EXPECT_EQ(otherThread, 0);
    EXPECT_EQ(client.PendingCount(), 0u);
    for (auto& h : handles) EXPECT_FALSE(h.Pending());
}

TEST_F(WebClientTest, CancelledRequestsNeverCallBack) {
    int calls = 0;
    auto cancelled = client.Get(Url("/slow"), 0, [&](const WebResponse&) { ++calls; });
    {
        // Going out of scope cancels this request just as an explicit Cancel would.
        auto dropped = client.Get(Url("/slow"), 0, [&](const WebResponse&) { ++calls; });
        EXPECT_TRUE(dropped.Pending());
    }
    // A completion may cancel a request that finished in the same frame.
    WebRequestHandle second;
    auto first = client.Get(Url("/date"), 5, [&](const WebResponse&) {
        ++calls;
        second.Cancel();
    });
    second = client.Get(Url("/date"), 5, [&](const WebResponse&) { ++calls; });
    PollOnce();
    EXPECT_TRUE(cancelled.Pending());
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.Pending());

    // Both /date answers arrive, whichever comes first cancels or has cancelled the other.
    std::optional<WebResponse> marker;
    auto last = client.Get(Url("/echo?n=1"), 5, [&](const WebResponse& r) { marker = r; });
    ASSERT_TRUE(PollUntil([&] { return marker.has_value(); }));
    ASSERT_TRUE(PollUntil([&] { return client.PendingCount() == 0; }));
    // One call if first is delivered before second and cancels it, two if second was already
    // delivered and the Cancel comes too late. A callback from a /slow request could push the
    // count higher.
    EXPECT_LE(calls, 2);
    EXPECT_GE(calls, 1);
}

TEST_F(WebClientTest, ShutdownCancelsEverythingAndTheClientStillWorks) {
    int calls = 0;
    std::vector<WebRequestHandle> handles;
    for (int i = 0; i < 3; ++i)
        handles.push_back(client.Get(Url("/slow"), 0, [&](const WebResponse&) { ++calls; }));
    handles.push_back(client.Get(Url("/date"), 5, [&](const WebResponse&) { ++calls; }));
    PollOnce();
    client.Shutdown();
    EXPECT_EQ(client.PendingCount(), 0u);
    for (auto& h : handles) EXPECT_FALSE(h.Pending());
    // Gives any leftover completion fifty chances to be delivered wrongly.
    for (int i = 0; i < 50; ++i) PollOnce();
    EXPECT_EQ(calls, 0);

    EXPECT_TRUE(Fetch(Url("/date")).ok);
}

TEST_F(WebClientTest, CompletionMayStartTheNextRequest) {
    // The pattern of a retrying clock or a queue of downloads.
    std::vector<std::string> seen;
    // Both handle and next live outside the callbacks that use them. Each callback assigns a new
    // request to handle while its own is still completing, so the client has to accept a new
    // request, and the loss of the old handle, from inside a completion.
    WebRequestHandle handle;
    std::function<void(int)> next = [&](int n) {
        handle = client.Get(Url("/echo?n=" + std::to_string(n)), 5, [&, n](const WebResponse& r) {
            seen.push_back(r.Text());
            // Starts with 0 and stops after 3, which makes four requests, each sent only when the
            // previous one has been answered.
            if (n < 3) next(n + 1);
        });
    };
    next(0);
    ASSERT_TRUE(PollUntil([&] { return seen.size() == 4; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(HttpDate, ParsesTheStandardFormsAndRejectsTheRest) {
    // The second and third rows are one moment in two notations, so both give 784111777; the
    // two-digit year 94 is read as 1994. Rejected text gives nullopt rather than 0, because 0 is
    // itself a valid time.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"Tue, 15 Nov 1994 08:12:31 GMT", 784887151},
        {"Sunday, 06-Nov-94 08:49:37 GMT", 784111777},
        {"Sun Nov  6 08:49:37 1994", 784111777},
        {"Mon, 01 Jan 2024 00:00:00 GMT", 1704067200},
        {"", std::nullopt},
        {"not a date", std::nullopt},
    };
    for (auto& [text, expected] : cases) EXPECT_EQ(ParseHttpDate(text), expected) << text;
}
