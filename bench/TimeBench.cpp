// A frame of an empty headless scene while the network clock's request waits on a server that
// never answers, beside the same frame with nothing pending.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "app/AppConfig.h"
#include "app/TimeManager.h"
#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "engine/net/WebClient.h"

namespace {

void BM_FrameWithTimeCheckPending(benchmark::State& state) {
    const bool pending = state.range(0) != 0;
    vt::EngineOptions o;
    o.headless = true;
    o.assetsDir = VANTILE_TEST_ASSETS;
    auto engine = std::make_unique<vt::Engine>(o);
    engine->Start();
    engine->GetWorld().Scenes().Register("B", [](vt::Scene&) {});
    engine->GetWorld().Scenes().Load("B");
    // Listens but never accepts: the connection is made and no answer ever comes.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
    ::listen(fd, 4);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    vantile::AppConfig::Override("CheckTimeUrl", url + "," + url + "," + url);
    auto& clock = vantile::TimeManager::Create();
    clock.timeoutSeconds = 3600;
    if (pending) clock.StartToCheckTime();
    engine->Step(5);
    for (auto _ : state) engine->Step(1);
    state.counters["pending"] = static_cast<double>(vt::WebClient::Instance().PendingCount());
    vt::WebClient::Instance().Shutdown();
    engine.reset();
    vantile::AppConfig::ResetOverrides();
    ::close(fd);
}
BENCHMARK(BM_FrameWithTimeCheckPending)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
