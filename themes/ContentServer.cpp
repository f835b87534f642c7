/*
 * Serves the files of one folder over HTTP on the loopback address and can spoil chosen answers on
 * request. Start resolves the folder, registers the handlers and binds the port before the
 * listening thread begins; Stop ends the loop and joins that thread. A GET passes through Resolve,
 * then FaultFor, then the handler's branches, and leaves one log line. The caller and the server's
 * threads share State: the mutex guards the fault map and the logger, and the two counters are
 * atomic.
 */
#include "themes/ContentServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace vantile {

namespace fs = std::filesystem;

// The handlers hold a reference to this object, so it must outlive them. The destructor's Stop
// joins the thread before the members go; destroying a std::thread that is still joinable would
// end the program.
struct ContentServer::State {
    httplib::Server server;
    std::thread thread;
    fs::path root;
    int port = 0;
    std::mutex lock;
    std::map<std::string, Fault> faults;
    std::function<void(const std::string&)> logger;
    std::atomic<long> requests{0};
    std::atomic<long long> bytes{0};

    void LogLine(const std::string& line) {
        std::function<void(const std::string&)> to;
        {
            // The logger is copied under the lock and called outside it, so a logger may itself
            // call SetLogger or SetFault without a deadlock, and a slow one does not hold up
            // FaultFor.
            std::lock_guard hold(lock);
            to = logger;
        }
        if (to) {
            to(line);
        } else {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
    }

    Fault FaultFor(const std::string& path) {
        std::lock_guard hold(lock);
        // The map is walked in key order and the first part found in the path wins: with faults on
        // "bg" and "bg/a", the path "/bg/a.jpg" gets the one of "bg".
        for (const auto& [part, fault] : faults)
            if (path.find(part) != std::string::npos) return fault;
        return Fault::None;
    }

    // The file under the root that the request path names, or empty when it names none or would
    // leave the root.
    fs::path Resolve(const std::string& path, bool& refused) const {
        refused = false;
        if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos ||
            path.find('\\') != std::string::npos) {
            refused = true;
            return {};
        }
        const fs::path relative = fs::path(path.substr(1)).lexically_normal();
        for (const auto& part : relative)
            if (part == "..") {
                refused = true;
                return {};
            }
        std::error_code ec;
        // Links are resolved here, so one that leads out of the root is caught by the comparison
        // below, as is an absolute remainder such as "/etc/x" from "//etc/x". Comparing part by
        // part also keeps "/srv/theme2" from passing as inside "/srv/theme", which a plain text
        // prefix would allow.
        const fs::path full = fs::weakly_canonical(root / relative, ec);
        if (ec) return {};
        const auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
        if (rootEnd != root.end()) {
            refused = true;
            return {};
        }
        (void)fullIt;
        return fs::is_regular_file(full, ec) ? full : fs::path();
    }
};

namespace {

std::string HttpDate() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return buf;
}

std::string ContentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".png") return "image/png";
    return "application/octet-stream";
}

}  // namespace

ContentServer::ContentServer() : state_(std::make_unique<State>()) {}

ContentServer::~ContentServer() { Stop(); }

bool ContentServer::Start(const std::string& dir, int port) {
    State& s = *state_;
    std::error_code ec;
    s.root = fs::weakly_canonical(fs::path(dir), ec);
    if (ec || !fs::is_directory(s.root, ec)) {
        vt::Log::Error("serve: " + dir + " is not a folder");
        return false;
    }
    s.server.set_pre_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", HttpDate());
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.server.Get(R"(.*)", [&s](const httplib::Request& req, httplib::Response& res) {
        ++s.requests;
        bool refused = false;
        const fs::path file = s.Resolve(req.path, refused);
        const Fault fault = s.FaultFor(req.path);
        auto line = [&](int status, long long size) {
            s.LogLine("GET " + req.path + " " + std::to_string(status) + " " + std::to_string(size));
        };
        // A refused path gives 403 and a missing file 404 whatever fault is set; the other faults
        // apply to files that exist.
        if (refused) {
            res.status = 403;
            line(403, 0);
            return;
        }
        if (file.empty() || fault == Fault::NotFound) {
            res.status = 404;
            line(404, 0);
            return;
        }
        if (fault == Fault::ServerError) {
            res.status = 500;
            line(500, 0);
            return;
        }
        std::ifstream in(file, std::ios::binary);
        auto body = std::make_shared<std::string>((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>());
        // The cut comes before the length is known to the server, so the client gets a well-formed
        // 200 whose content is short, unlike CloseMidBody, where the transfer itself breaks off.
        if (fault == Fault::HalfFile) body->resize(body->size() / 2);
        if (fault == Fault::CloseMidBody) {
            // The length of the whole file is promised, half is sent, then the connection closes.
            const size_t whole = body->size();
            // The provider runs after this handler has returned, so it shares ownership of the
            // body. For 1001 bytes, the call at offset 0 sends 500 and the next, at offset 500,
            // returns false, which drops the connection with 501 bytes owed.
            res.set_content_provider(whole, ContentType(file),
                                     [body, &s](size_t offset, size_t, httplib::DataSink& sink) {
                                         const size_t half = body->size() / 2;
                                         if (offset >= half) return false;
                                         sink.write(body->data() + offset, half - offset);
                                         s.bytes += static_cast<long long>(half - offset);
                                         return true;
                                     });
            line(200, static_cast<long long>(whole / 2));
            return;
        }
        s.bytes += static_cast<long long>(body->size());
        line(200, static_cast<long long>(body->size()));
        res.set_content(std::move(*body), ContentType(file));
    });
    if (port == 0) {
        s.port = s.server.bind_to_any_port("127.0.0.1");
    } else {
        s.port = s.server.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (s.port <= 0) {
        vt::Log::Error("serve: cannot listen on 127.0.0.1:" + std::to_string(port));
        return false;
    }
    // listen_after_bind blocks until the server stops, hence the thread. The wait below matters to
    // Stop: called before the server runs, it would skip stop() and then join a thread that does
    // not end.
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    while (!s.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void ContentServer::Stop() {
    State& s = *state_;
    // Both checks make a second Stop, or one after a failed Start, do nothing.
    if (s.server.is_running()) s.server.stop();
    if (s.thread.joinable()) s.thread.join();
}

int ContentServer::Port() const { return state_->port; }

std::string ContentServer::Url() const { return "http://127.0.0.1:" + std::to_string(state_->port); }

void ContentServer::SetFault(const std::string& part, Fault fault) {
    std::lock_guard hold(state_->lock);
    if (fault == Fault::None)
        state_->faults.clear();
    else
        state_->faults[part] = fault;
}

void ContentServer::SetLogger(std::function<void(const std::string&)> logger) {
    std::lock_guard hold(state_->lock);
    state_->logger = std::move(logger);
}

long ContentServer::Requests() const { return state_->requests; }

long long ContentServer::BytesSent() const { return state_->bytes; }

}  // namespace vantile
