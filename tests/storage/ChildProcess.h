#pragma once
// Runs a piece of a test in a forked child: to survive code that would hang for ever, and to
// read files as a user without root's right to read anything.
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace storage_test {

// The child's exit code, or -1 when it did not end by itself within `seconds` (it is then
// killed). `body` answers the exit code.
inline int RunInChild(const std::function<int()>& body, int seconds = 10) {
  const pid_t pid = ::fork();
  if (pid < 0) return -2;
  if (pid == 0) ::_exit(body());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
    if (std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

// The user that the unprivileged children run as, when the tests run as root.
constexpr uid_t kNobody = 65534;

// As RunInChild, but the child first gives up root, so that file permissions bind it. Exit
// code 99: the child could not drop its rights.
inline int RunUnprivileged(const std::function<int()>& body, int seconds = 10) {
  return RunInChild(
      [&body] {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
          return 99;
        return body();
      },
      seconds);
}

}  // namespace storage_test
