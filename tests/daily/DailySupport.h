#pragma once
// A loopback time server for the daily challenge's tests: it answers every path with the Date
// header it is given (or a 503 when told to fail), and the network clock is pointed at it.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "app/AppConfig.h"
#include "app/TimeManager.h"
#include "engine/net/WebClient.h"

namespace vantile::testsupport {

class TimeServer {
public:
    explicit TimeServer(std::string date = "Fri, 15 Mar 2024 12:00:00 GMT") : date_(std::move(date)) {
        server_.Get(R"(/.*)", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.set_header("Date", date_);
            if (fail_) res.status = 503;
            res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AppConfig::Override("CheckTimeUrl", Url() + "," + Url() + "," + Url());
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    ~TimeServer() {
        vt::WebClient::Instance().Shutdown();
        server_.stop();
        thread_.join();
        AppConfig::ResetOverrides();
    }
    void SetDate(const std::string& date) {
        std::lock_guard lock(mutex_);
        date_ = date;
    }
    void SetFailing(bool fail) {
        std::lock_guard lock(mutex_);
        fail_ = fail;
    }
    // Starts a check and steps frames until its first attempt has finished.
    template <typename StepFrame>
    bool Synchronise(StepFrame frame) {
        TimeManager& clock = TimeManager::Create();
        clock.StartToCheckTime();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!clock.SyncComplete && std::chrono::steady_clock::now() < until) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return clock.Sync();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::string date_;
    bool fail_ = false;
};

}  // namespace vantile::testsupport
