// carpark-collector: receives the game's analytics batches, keeps them in SQLite and serves the
// dashboard. Listens on loopback unless told otherwise; stops cleanly on SIGINT or SIGTERM.

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "tools/collector/collector_server.h"

namespace {

constexpr const char* kUsage =
    "usage: carpark-collector [--db PATH] [--port N] [--host ADDR] [--max-batch-bytes N]\n"
    "  --db PATH            SQLite file for the events (default collector.db)\n"
    "  --port N             TCP port, 0 = any free one (default 8787)\n"
    "  --host ADDR          address to listen on (default 127.0.0.1, loopback only)\n"
    "  --max-batch-bytes N  largest batch body accepted (default 4194304)\n";

// The defaults are repeated in the text of kUsage, so change both together; 4 << 20 is the 4194304
// shown there.
struct Options {
    std::string db = "collector.db";
    std::string host = "127.0.0.1";
    int port = 8787;
    long long maxBatchBytes = 4 << 20;
};

// stoll stops at the first character it cannot use, so "80x" leaves used at 2 of 3 and is refused.
// Text without digits or beyond long long throws, which also gives false. out may be changed even
// then, so use it only after true.
bool parseNumber(const std::string& text, long long low, long long high, long long& out) {
    try {
        std::size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size() && out >= low && out <= high;
    } catch (const std::exception&) {
        return false;
    }
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Each flag needs a value, so a flag in last place is an error. If a flag is repeated, the
        // last value wins.
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        long long number = 0;
        if (flag == "--db")
            options.db = value;
        else if (flag == "--host")
            options.host = value;
        else if (flag == "--port" && parseNumber(value, 0, 65535, number))
            options.port = int(number);
        else if (flag == "--max-batch-bytes" && parseNumber(value, 1024, 1ll << 30, number))
            options.maxBatchBytes = number;
        else
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }
    // Signals are taken by one thread that stops the server; every other thread blocks them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, so this has to come before the
    // server or the stopper starts one.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::string error;
    auto store = collector::EventStore::open(options.db, error);
    if (!store) {
        std::cerr << "carpark-collector: cannot open " << options.db << ": " << error << "\n";
        return 1;
    }
    // Declared after the store, the server is destroyed before it, as its reference to the store
    // requires.
    collector::CollectorServer server(
        *store, std::size_t(options.maxBatchBytes),
        [](const std::string& line) { std::cerr << "carpark-collector: " << line << std::endl; });
    const int port = server.bind(options.host, options.port);
    // Binding comes before the stopper starts, so this return leaves no thread unjoined.
    if (port < 0) return 1;
    std::cout << "carpark-collector: listening on http://" << options.host << ":" << port << "/ (events in "
              << options.db << ")" << std::endl;

    std::thread stopper([&server, signals] {
        int received = 0;
        // sigwait takes a pending signal as a normal return value, so stop() runs in ordinary
        // thread context, where locks and sleeping are allowed.
        sigwait(&signals, &received);
        server.stop();
    });
    server.run();
    // run() also returns when listening fails; wake the stopper then.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // If run() ended by itself, the stopper still calls stop(), whose wait ends at once because
    // the run is marked as over. The join keeps server alive until that call is done.
    stopper.join();
    std::cout << "carpark-collector: stopped" << std::endl;
    return 0;
}
