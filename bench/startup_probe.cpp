// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program that reports its first paint (src/widgets/first_paint.h), waits for the
// report, reads the program's peak resident memory and ends it. Prints one line:
//
//   paint_ms=<start to first paint, ms> peak_kib=<VmHWM at that moment, KiB> cpu_ms=<CPU time>
//
// The start is taken in the child just before exec, on the same CLOCK_MONOTONIC the
// program reports. The program stops itself right after its report, so that the memory
// and the CPU time are read as they were at the paint, not after work that follows it.
// The CPU time (user and system) is less disturbed by other work on the machine than the
// wall-clock time. Used by tools/startup_bench.sh; no Qt, so it costs the measured
// program nothing.
//
//   startup_probe [--timeout SECONDS] [--quiet] PROGRAM [ARGUMENTS...]
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

double monotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

long peakKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Ends the program; returns the CPU time it used, in ms.
double end(pid_t pid) {
  kill(pid, SIGKILL);
  rusage usage{};
  wait4(pid, nullptr, 0, &usage);
  auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

int main(int argc, char *argv[]) {
  int timeoutMs = 30000;
  bool quiet = false;
  int first = 1;
  for (; first < argc && argv[first][0] == '-'; ++first) {
    if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc) timeoutMs = std::atoi(argv[++first]) * 1000;
    else if (std::strcmp(argv[first], "--quiet") == 0) quiet = true;
    else break;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: %s [--timeout SECONDS] [--quiet] PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }

  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    std::perror("pipe");
    return 2;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return 2;
  }
  if (pid == 0) {
    close(pipeFds[0]);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[1]);
    setenv("VELMO_REPORT_FIRST_PAINT", "stop", 1);
    char start[64];
    const int n = std::snprintf(start, sizeof start, "VELMO_START %.3f\n", monotonicMs());
    if (write(STDERR_FILENO, start, size_t(n)) != n) _exit(127);
    execvp(argv[first], argv + first);
    std::fprintf(stderr, "cannot start %s: %s\n", argv[first], std::strerror(errno));
    _exit(127);
  }
  close(pipeFds[1]);

  // Reads the child's stderr line by line until the paint is reported.
  double started = -1;
  double painted = -1;
  std::string pending;
  const double deadline = monotonicMs() + timeoutMs;
  while (painted < 0) {
    const int left = int(deadline - monotonicMs());
    pollfd p{pipeFds[0], POLLIN, 0};
    if (left <= 0 || poll(&p, 1, left) <= 0) {
      std::fprintf(stderr, "%s: no first paint within %d s\n", argv[first], timeoutMs / 1000);
      end(pid);
      return 1;
    }
    char buffer[4096];
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got <= 0) {
      std::fprintf(stderr, "%s ended before its first paint\n", argv[first]);
      end(pid);
      return 1;
    }
    pending.append(buffer, size_t(got));
    for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
      const std::string line = pending.substr(0, nl);
      if (line.rfind("VELMO_START ", 0) == 0) started = std::strtod(line.c_str() + 12, nullptr);
      else if (line.rfind("VELMO_FIRST_PAINT ", 0) == 0) painted = std::strtod(line.c_str() + 18, nullptr);
      else if (!quiet) std::fprintf(stderr, "%s\n", line.c_str());
    }
  }
  // Waits (briefly: an older build of the lesson does not stop) until the program has stopped.
  for (int waited = 0; waited < 200; ++waited) {
    int status = 0;
    if (waitpid(pid, &status, WUNTRACED | WNOHANG) == pid && WIFSTOPPED(status)) break;
    usleep(500);
  }
  const long peak = peakKib(pid);
  const double cpu = end(pid);
  if (started < 0) {
    std::fprintf(stderr, "no start time recorded\n");
    return 1;
  }
  std::printf("paint_ms=%.3f peak_kib=%ld cpu_ms=%.1f\n", painted - started, peak, cpu);
  return 0;
}
