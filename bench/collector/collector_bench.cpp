// The collector's two costs: ingesting a 1,000-event batch on one thread (parse, check, one
// transaction to a real file), and a whole upload of such a batch through platform/net to a
// collector on loopback, from send to the answer on the main thread.
// Run: collector_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <filesystem>
#include <thread>

#include "platform/core/temp_folder.h"
#include "platform/net/http_client.h"
#include "tools/collector/collector_server.h"

namespace {

constexpr int kEvents = 1000;
constexpr const char* kIdDigits = "0000000000";

// A batch like a long offline session's: level events and menu taps, with a fixed-width id
// that each iteration overwrites so no batch is a duplicate.
class BatchBody {
  public:
    BatchBody() {
        text_ = std::string(R"({"batch":"b)") + kIdDigits + R"(","events":[)";
        for (int i = 0; i < kEvents; ++i) {
            const int level = 1 + i % 30;
            const char* names[] = {"City_Level_Start_", "city_Level_Failed_", "city_Level_Complete_"};
            text_ += std::string(i ? "," : "") + R"({"name":")" + names[i % 3] + std::to_string(level) +
                     R"(","session":"5f1c2a9e-7b44-4d1a","seq":)" + std::to_string(i) + R"(,"time":)" +
                     std::to_string(1766620800000 + i * 750) + R"(,"params":{"car":3}})";
        }
        text_ += "]}";
    }
    const std::string& next() {
        std::string digits = std::to_string(++count_);
        text_.replace(11 + 10 - digits.size(), digits.size(), digits);
        return text_;
    }

  private:
    std::string text_;
    long count_ = 0;
};

std::unique_ptr<collector::EventStore> openStore(const platform::TempFolder& folder) {
    std::string error;
    auto store = collector::EventStore::open(folder / "events.db", error);
    if (!store) std::abort();
    return store;
}

void BM_IngestOneCore(benchmark::State& state) {
    platform::TempFolder folder("carpark-collector-bench");
    auto store = openStore(folder);
    collector::CollectorServer server(*store, 8u << 20, nullptr);
    BatchBody body;
    for (auto _ : state) {
        const auto answer = server.ingest(body.next(), "bench");
        if (answer.status != 200) state.SkipWithError(answer.body.c_str());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_IngestOneCore)->Unit(benchmark::kMillisecond);

void BM_Upload1000Events(benchmark::State& state) {
    platform::TempFolder folder("carpark-collector-bench");
    auto store = openStore(folder);
    collector::CollectorServer server(*store, 8u << 20, nullptr);
    const int port = server.bind("127.0.0.1", 0);
    std::thread serving([&] { server.run(); });
    platform::MainThreadQueue queue;
    platform::Log log(false);
    platform::HttpClient client(queue, log);
    BatchBody body;
    for (auto _ : state) {
        platform::HttpRequest request;
        request.method = platform::HttpMethod::Post;
        request.url = "http://127.0.0.1:" + std::to_string(port) + "/v1/batches";
        request.body = body.next();
        bool done = false;
        client.send(std::move(request), [&](const platform::HttpResponse& r) {
            if (r.status != 200) state.SkipWithError("upload refused");
            done = true;
        });
        // The frame loop's part: drain the queue until the answer has been handed over.
        while (!done) {
            queue.drain();
            std::this_thread::yield();
        }
    }
    server.stop();
    serving.join();
}
BENCHMARK(BM_Upload1000Events)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
