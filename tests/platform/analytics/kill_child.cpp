// The app as the kill test sees it: an engine whose frames each log three events, with the
// analytics service delivering to a collector. It runs until it is killed, or, with "flush",
// delivers what its predecessors left and exits. After every frame whose commit went through it
// appends "SESSION LAST_SEQ" to marks.txt: those events are durable from then on.
//   analytics_kill_child DATA_DIR COLLECTOR_ADDRESS [flush]

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "platform/analytics/analytics_service.h"
#include "platform/analytics/http_backend.h"

using namespace platform;

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string dir = argv[1];
    const bool flushOnly = argc > 3 && std::string(argv[3]) == "flush";
    Log log(false);
    Engine engine(log);
    AnalyticsRecorder journal(log);
    AnalyticsTotals totals;
    std::random_device entropy;
    char session[17];
    snprintf(session, sizeof session, "%08x%08x", entropy(), entropy());
    AnalyticsEnvironment env{
        [] { return true; },
        [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        },
        session};
    AnalyticsSettings settings;
    settings.batchEvents = 10;
    settings.maxBatchEvents = 40;
    settings.firstRetrySeconds = 0.05;
    AnalyticsService service(
        AnalyticsQueue::open(dir + "/queue.db", log, settings.queueCap),
        std::make_unique<HttpBackend>(argv[2], std::make_shared<HttpClient>(engine.mainThread(), log, 1)),
        journal, totals, log, env, settings);
    engine.addModule(service);
    const int marks = ::open((dir + "/marks.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    int64_t seq = -1;
    for (long frame = 0;; ++frame) {
        if (flushOnly) {
            if (frame == 0) service.flush(0.0);
            if (service.queued() == 0 && !service.status(0.0).sending) break;
            if (frame > 20000) return 1;
        } else {
            for (int i = 0; i < 3; ++i)
                service.logEvent("City_Level_Start_" + std::to_string(++seq % 30 + 1));
        }
        engine.runFrame(1.0 / 60.0);
        if (!flushOnly && service.commit()) {  // nothing left uncommitted: the frame is durable
            const std::string line = std::string(session) + " " + std::to_string(seq) + "\n";
            (void)!::write(marks, line.data(), line.size());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return 0;
}
