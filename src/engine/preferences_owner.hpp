#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// One game owns a preference store at a time: it claims the store before reading it and holds the
// claim for as long as the store is open, so two games on one store can never write over each
// other's coins or progress. A second game is refused and says so.
class store_claim {
public:
    virtual ~store_claim() = default;
};

struct claim_result {
    enum class outcome {
        owned,     // this process owns the store until `claim` goes
        in_use,    // another game owns it
        unclaimed  // no claim can be made (a read-only folder): the store may be read, never written
    };
    outcome result = outcome::unclaimed;
    std::unique_ptr<store_claim> claim;
    std::string why;  // for in_use and unclaimed: one line for the log and the player
};

// How a platform claims a store, given the store's path. The desktop's is claim_with_lock_file;
// a platform without file locks (the browser) supplies its own (a lock held for a tab's life).
using store_owner_lock = std::function<claim_result(const std::filesystem::path& store)>;

// An advisory lock (flock) on "<store>.lock" beside the store, holding the owner's process id so a
// second game can say which one it is. The kernel releases it when the owner ends, however it ends,
// so a crashed game never leaves its store locked.
claim_result claim_with_lock_file(const std::filesystem::path& store);

// Thrown when the store is owned by another game: the app turns it into one line and an exit.
class store_in_use : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
