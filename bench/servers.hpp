#pragma once
// Servers of a benchmark's own, started and stopped with it: an X display (Xvfb) and a sound
// server. Their clients find them through DISPLAY and PULSE_SERVER, which start() sets in this
// process's environment, so that the programs it starts inherit them.
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "process.hpp"

namespace bench {

// An Xvfb display as large as two portrait windows side by side.
class x_server {
public:
    x_server() = default;
    ~x_server() { stop(); }
    x_server(const x_server&) = delete;
    x_server& operator=(const x_server&) = delete;

    // False when Xvfb is not installed or does not start.
    bool start() {
        int ready[2];
        if (pipe(ready) != 0) return false;
        // Xvfb writes its display number to the descriptor once it accepts clients.
        pid_ = spawn(
            {"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x2048x24", "-nolisten", "tcp"}, {});
        close(ready[1]);
        std::string number;
        pollfd p{ready[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&p, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty()) {
            stop();
            return false;
        }
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        return true;
    }
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    pid_t pid() const { return pid_; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A PulseAudio server playing into a null sink, on a socket in a folder of its own: the sound goes
// nowhere, but through the same client library and server a desktop has.
class sound_server {
public:
    sound_server() = default;
    ~sound_server() { stop(); }
    sound_server(const sound_server&) = delete;
    sound_server& operator=(const sound_server&) = delete;

    // False when pulseaudio is not installed or does not start.
    bool start() {
        char dir[] = "/tmp/huroof_sound_XXXXXX";
        if (!mkdtemp(dir)) return false;
        dir_ = dir;
        const std::string socket = dir_ + "/native";
        std::vector<std::string> args{"pulseaudio",
                                      "-n",
                                      "--daemonize=no",
                                      "--exit-idle-time=-1",
                                      "--use-pid-file=no",
                                      "--load=module-null-sink",
                                      "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket};
        pid_ = spawn(args, {"HOME=" + dir_, "XDG_RUNTIME_DIR=" + dir_, "PULSE_RUNTIME_PATH=" + dir_});
        for (int i = 0; pid_ > 0 && i < 500; ++i) {
            struct stat st {};
            if (::stat(socket.c_str(), &st) == 0) {
                setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        stop();
        return false;
    }

    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            unsetenv("PULSE_SERVER");
        }
        pid_ = -1;
        if (!dir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
            dir_.clear();
        }
    }

private:
    pid_t pid_ = -1;
    std::string dir_;
};

}  // namespace bench
