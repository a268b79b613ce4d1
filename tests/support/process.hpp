#pragma once
// Runs a program with arguments and standard input, no shell, and collects its output; or starts
// one to run beside the test.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace test {

// This process's environment with `overrides` ("NAME=VALUE") put in place of their names.
class environment {
public:
    explicit environment(const std::vector<std::string>& overrides = {}) : entries_(overrides) {
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            const std::string name = entry.substr(0, entry.find('=') + 1);  // with its "="
            bool replaced = false;
            if (name.empty()) {
                entries_.push_back(entry);
                continue;
            }
            for (const auto& o : overrides) replaced = replaced || o.compare(0, name.size(), name) == 0;
            if (!replaced) entries_.push_back(entry);
        }
        for (auto& e : entries_) pointers_.push_back(e.data());
        pointers_.push_back(nullptr);
    }
    environment(const environment&) = delete;
    environment& operator=(const environment&) = delete;
    char** get() { return pointers_.data(); }

private:
    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
};

inline std::vector<char*> arg_pointers(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}

struct process_result {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

inline process_result run_process(const std::vector<std::string>& argv, const std::string& input = {},
                                  const std::vector<std::string>& env = {}) {
    int in[2], out[2], err[2];
    if (::pipe(in) || ::pipe(out) || ::pipe(err)) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&fa, fd);
    auto args = arg_pointers(argv);
    environment child_env(env);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), child_env.get());
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    process_result r;
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        r.err = "cannot start " + argv[0];
        return r;
    }
    // Feed stdin and drain both outputs together so no pipe fills up.
    std::size_t written = 0;
    if (input.empty()) ::close(in[1]);
    bool in_open = !input.empty(), out_open = true, err_open = true;
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    while (out_open || err_open) {
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in_open ? in[1] : -1, POLLOUT, 0}};
        if (::poll(fds, 3, 60000) <= 0) break;
        char buf[4096];
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                (i == 0 ? out_open : err_open) = false;
            } else {
                (i == 0 ? r.out : r.err).append(buf, std::size_t(n));
            }
        }
        if (in_open && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(in[1], input.data() + written, input.size() - written);
            if (n > 0) written += std::size_t(n);
            if (n < 0 || written == input.size()) {
                ::close(in[1]);
                in_open = false;
            }
        }
    }
    if (in_open) ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A program running beside the test, its output discarded; stopped with SIGTERM when the test is
// done with it. `fd3`, when given, is the child's descriptor 3.
class background_process {
public:
    background_process(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}, int fd3 = -1) {
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        if (fd3 >= 0) posix_spawn_file_actions_adddup2(&fa, fd3, 3);
        auto args = arg_pointers(argv);
        environment child_env(env);
        if (posix_spawn(&pid_, args[0], &fa, nullptr, args.data(), child_env.get()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~background_process() { stop(); }
    background_process(const background_process&) = delete;
    background_process& operator=(const background_process&) = delete;

    bool started() const { return pid_ > 0; }
    // Asks it to end and waits up to `seconds`, then kills it: its exit status, or -1 when it did
    // not exit normally in time.
    int stop(double seconds = 30) {
        if (pid_ <= 0) return status_;
        ::kill(pid_, SIGTERM);
        int status = 0;
        bool ended = false;
        for (int waited_ms = 0; !ended && waited_ms < seconds * 1000; waited_ms += 20) {
            ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
            if (!ended) ::usleep(20000);
        }
        if (!ended) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        status_ = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// A program that reads its input as the test writes it, so the test can act between lines: wait
// for a line of its output, then kill it where it stands, as a phone does to a game in the
// background.
class conversation {
public:
    explicit conversation(const std::vector<std::string>& argv) {
        int in[2], out[2];
        if (::pipe(in) || ::pipe(out)) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&fa, fd);
        auto args = arg_pointers(argv);
        environment child_env;
        if (posix_spawn(&pid_, args[0], &fa, nullptr, args.data(), child_env.get()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~conversation() {
        kill();
        if (to_ >= 0) ::close(to_);
        if (from_ >= 0) ::close(from_);
    }
    conversation(const conversation&) = delete;
    conversation& operator=(const conversation&) = delete;

    bool started() const { return pid_ > 0; }
    void send(const std::string& text) {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(to_, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += std::size_t(n);
        }
    }
    // Reads until `line` is a whole line of the output, for up to `seconds`: whether it came.
    bool wait_for_line(const std::string& line, double seconds = 60) {
        for (int waited_ms = 0; waited_ms < seconds * 1000;) {
            if (("\n" + out_).find("\n" + line + "\n") != std::string::npos) return true;
            pollfd fd{from_, POLLIN, 0};
            if (::poll(&fd, 1, 50) <= 0) {
                waited_ms += 50;
                continue;
            }
            char buf[4096];
            const ssize_t n = ::read(from_, buf, sizeof buf);
            if (n <= 0) return false;
            out_.append(buf, std::size_t(n));
        }
        return false;
    }
    const std::string& output() const { return out_; }
    // SIGKILL: no handler runs, nothing is saved on the way out.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    std::string out_;
};

}  // namespace test
