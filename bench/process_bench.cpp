// Whole processes side by side: runs command A and command B in turn, N times each after a
// warm-up, and prints the median wall time of each and the median of the ratios A/B taken
// pair by pair, so that a comparison holds while the machine's speed drifts.
// Usage: orvanta_process_bench N 'COMMAND A' 'COMMAND B'   (words split at blanks; output
// of the commands goes to /dev/null)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// One run's wall time in milliseconds, or a negative number when it could not run or failed.
double RunOnce(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& w : words)
        argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s N 'COMMAND A' 'COMMAND B'\n", argv[0]);
        return 2;
    }
    const int n = std::atoi(argv[1]);
    const std::vector<std::string> a = Words(argv[2]), b = Words(argv[3]);
    if (a.empty() || b.empty() || RunOnce(a) < 0 || RunOnce(b) < 0) {
        std::fprintf(stderr, "a command does not run or does not exit 0\n");
        return 1;
    }
    std::vector<double> ta, tb, ratio;
    for (int i = 0; i < n; ++i) {
        const double x = RunOnce(a), y = RunOnce(b);
        if (x < 0 || y < 0) return 1;
        ta.push_back(x);
        tb.push_back(y);
        ratio.push_back(x / y);
    }
    std::printf("A %.3f ms  B %.3f ms  A/B %.2f  (medians of %d runs each, in turn)\n", Median(ta),
                Median(tb), Median(ratio), n);
    return 0;
}
