#pragma once
// Starting the programs a benchmark times.
#include <fcntl.h>
#include <spawn.h>

#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Starts `args` (found on PATH) with `extra_env` before this process's environment (the first of
// two equal names is the one getenv finds). Standard output goes to `out_fd`, or nowhere; standard
// error to the file `errors`, or nowhere. -1 when it cannot start.
inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env = {},
                   int out_fd = -1, const std::string& errors = "/dev/null") {
    std::vector<std::string> args_store(args), env_store(extra_env);
    for (char** e = environ; *e; ++e) env_store.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (auto& a : args_store) argv.push_back(a.data());
    for (auto& e : env_store) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (out_fd >= 0)
        posix_spawn_file_actions_adddup2(&fa, out_fd, 1);
    else
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

}  // namespace bench
