#pragma once
// A static web host for the theme content on 127.0.0.1: GET of a path below the served folder
// answers the file (the query string is ignored), every answer carries a Date header, and each
// request is logged as one line. Paths that would leave the folder are refused (403). Runs on
// threads of its own; Start and Stop are called from one thread.
#include <functional>
#include <memory>
#include <string>

namespace vantile {

class ContentServer {
public:
    // How a path is to be answered wrongly (tests of the downloads).
    enum class Fault { None, NotFound, ServerError, CloseMidBody, HalfFile };

    ContentServer();
    ~ContentServer();  // Stop()
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Serves `dir` on the port (0: any free one); false (logged) when it cannot listen.
    bool Start(const std::string& dir, int port = 0);
    void Stop();
    int Port() const;
    std::string Url() const;  // "http://127.0.0.1:PORT"

    // Every request path containing `part` is answered with the fault (None clears them all).
    void SetFault(const std::string& part, Fault fault);
    // Receives each log line; stdout when unset.
    void SetLogger(std::function<void(const std::string&)> logger);
    // Requests answered and body bytes sent so far.
    long Requests() const;
    long long BytesSent() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace vantile
