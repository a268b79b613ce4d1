#include "engine/preferences_owner.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {
namespace {

class lock_file_claim : public store_claim {
public:
    explicit lock_file_claim(int fd) : fd_(fd) {}
    ~lock_file_claim() override { ::close(fd_); }  // closing releases the lock
    lock_file_claim(const lock_file_claim&) = delete;
    lock_file_claim& operator=(const lock_file_claim&) = delete;

private:
    int fd_;
};

// The process id an owner wrote into the lock file, or "" when there is none to read.
std::string owner_pid(int fd) {
    char buf[24] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string pid;
    for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) pid += buf[i];
    return pid;
}

}  // namespace

claim_result claim_with_lock_file(const std::filesystem::path& store) {
    std::filesystem::path lock = store;
    lock += ".lock";
    // Never through a link: the lock file is ours, beside the store.
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    claim_result r;
    if (fd < 0) {
        r.why = "no other game can be kept from writing to it (" + lock.string() + ": " + std::strerror(errno) + ")";
        return r;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const std::string pid = owner_pid(fd);
            r.result = claim_result::outcome::in_use;
            r.why = "another game" + (pid.empty() ? std::string() : " (process " + pid + ")") + " has it open";
        } else {
            r.why = "no other game can be kept from writing to it (" + lock.string() + ": " + std::strerror(err) + ")";
        }
        ::close(fd);
        return r;
    }
    // Best effort: a lock file that cannot hold the id still locks.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    r.result = claim_result::outcome::owned;
    r.claim = std::make_unique<lock_file_claim>(fd);
    return r;
}

}  // namespace engine
