// Cold start: from starting the process to its first frame on screen, for the game (the loading
// screen on a fresh data folder) and for a bare SDL + GL program with the same window, taken in
// turns in one run. Each program writes a mark on stderr once its first frame is presented; the
// time is taken when the mark arrives. Needs an X display (scripts/bench.sh starts Xvfb).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kMark = "first frame on screen";

/// Seconds from spawning `argv` to the mark on its stderr; nullopt if it exits or takes 60 s
/// without one. The program is stopped either way.
std::optional<double> secondsToFirstFrame(std::vector<std::string> argv) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::optional<double> seconds;
    std::string seen;
    while (spawned == 0) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0) break;
        char buf[4096];
        const ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, size_t(n));
        if (seen.find(kMark) != std::string::npos) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            break;
        }
    }
    close(pipeFds[0]);
    if (spawned == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return seconds;
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

/// Argument 0: a start on the saves of an earlier run (the usual start); 1: the first start ever,
/// on an empty data folder (the save store is created, which waits for the disk).
void ColdStartFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display (run it under xvfb-run)");
        return;
    }
    // Both draw through X, whatever the caller's video driver; the game plays no sound here.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool fresh = state.range(0) == 1;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("carpark-cold-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    if (!fresh) secondsToFirstFrame({CARPARK_GAME, "--data-dir", dir.string()});  // the earlier run
    std::vector<double> bare, game;
    for (auto _ : state) {
        if (fresh) std::filesystem::remove_all(dir);
        const auto b = secondsToFirstFrame({CARPARK_BARE});
        const auto g = secondsToFirstFrame({CARPARK_GAME, "--data-dir", dir.string()});
        if (!b || !g) {
            state.SkipWithError("a program showed no first frame");
            break;
        }
        bare.push_back(*b);
        game.push_back(*g);
    }
    std::filesystem::remove_all(dir);
    if (game.empty()) return;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["game_ms"] = median(game) * 1e3;
    state.counters["ratio"] = median(game) / median(bare);
}
BENCHMARK(ColdStartFirstFrame)->Arg(0)->Arg(1)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
