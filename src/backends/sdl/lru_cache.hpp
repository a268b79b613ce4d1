#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sdl {

// Appends a color's part of a cache key ("#rrggbb") to a key.
inline void append_color_key(std::string& key, SDL_Color c) {
    char part[16];
    const int n = std::snprintf(part, sizeof part, "#%02x%02x%02x", c.r, c.g, c.b);
    key.append(part, std::size_t(n));
}

// Values by text key, bounded by a byte budget and an entry count; the least recently used goes
// first. `on_drop` releases what a value holds (textures) when it leaves.
template <class V>
class lru_cache {
public:
    using dropper = std::function<void(V&)>;
    lru_cache(std::size_t max_bytes, std::size_t max_entries, dropper on_drop = {})
        : max_bytes_(max_bytes), max_entries_(max_entries < 1 ? 1 : max_entries), drop_(std::move(on_drop)) {}
    ~lru_cache() { clear(); }
    lru_cache(const lru_cache&) = delete;
    lru_cache& operator=(const lru_cache&) = delete;

    // The value, now the most recently used; null when absent.
    V* find(std::string_view key) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        list_.splice(list_.begin(), list_, it->second);
        return &it->second->value;
    }
    // Adds a value as the most recent; it stays even when it alone is over the budget.
    V& insert(std::string key, V value, std::size_t bytes) {
        list_.push_front({std::move(key), std::move(value), bytes});
        map_.emplace(list_.front().key, list_.begin());
        bytes_ += bytes;
        while (list_.size() > 1 && (list_.size() > max_entries_ || bytes_ > max_bytes_)) pop_back();
        return list_.front().value;
    }
    void clear() {
        while (!list_.empty()) pop_back();
    }
    // Moves every entry of `other` in (kept ones first, other's more recent than this one's
    // own), and leaves `other` empty; the budget then applies as it does for an insert.
    void absorb(lru_cache& other) {
        for (auto it = other.list_.rbegin(); it != other.list_.rend(); ++it) {
            if (find(it->key)) {
                if (other.drop_) other.drop_(it->value);
                continue;
            }
            insert(std::move(it->key), std::move(it->value), it->bytes);
        }
        other.map_.clear();
        other.list_.clear();
        other.bytes_ = 0;
    }
    std::size_t size() const { return list_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct node {
        std::string key;
        V value;
        std::size_t bytes;
    };
    void pop_back() {
        node& n = list_.back();
        if (drop_) drop_(n.value);
        bytes_ -= n.bytes;
        map_.erase(n.key);
        list_.pop_back();
    }

    std::size_t max_bytes_, max_entries_;
    dropper drop_;
    std::list<node> list_;  // most recent first
    std::unordered_map<std::string_view, typename std::list<node>::iterator> map_;
    std::size_t bytes_ = 0;
};

}  // namespace sdl
