#include "ads/store_links.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/url_opener.hpp"

namespace ads {
namespace {

bool ascii_letter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool ascii_digit(char ch) { return ch >= '0' && ch <= '9'; }

template <class Link>
Link& attach_link(engine::game_object& button, void (Link::*open)()) {
    auto& link = button.add<Link>();
    auto* button_widget = button.get<engine::button>();
    if (!button_widget) button_widget = &button.add<engine::button>();
    engine::component_ref<Link> ref(&link);
    button_widget->on_click.push_back([ref, open] {
        if (auto* live = ref.get()) (live->*open)();
    });
    return link;
}

}  // namespace

bool is_package_name(std::string_view id) {
    int segments = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = id.find('.', start);
        const std::string_view seg = id.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (seg.empty() || !ascii_letter(seg.front())) return false;
        for (char c : seg)
            if (!ascii_letter(c) && !ascii_digit(c) && c != '_') return false;
        ++segments;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return segments >= 2;
}

std::string percent_encode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (ascii_letter(char(c)) || ascii_digit(char(c)) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> store_page_address(std::string_view store, std::string_view package_id) {
    if (!is_package_name(package_id)) return std::nullopt;
    while (!store.empty() && store.back() == '/') store.remove_suffix(1);
    return std::string(store) + "/store/apps/details?id=" + percent_encode(package_id);
}

void open_store_page(engine::runtime& rt, std::string_view store, std::string_view package_id) {
    const auto address = store_page_address(store, package_id);
    if (!address) {
        engine::log_error("store link: '" + percent_encode(package_id) + "' is not a package name; nothing opened");
        return;
    }
    rt.urls().open(*address);
}

bool is_placeholder_link(std::string_view store, std::string_view package_id) {
    std::string_view host = store;
    if (auto scheme = host.find("://"); scheme != std::string_view::npos) host.remove_prefix(scheme + 3);
    host = host.substr(0, host.find('/'));
    return host.empty() || host.ends_with(".invalid") || package_id.starts_with("com.example.");
}

namespace {

void hide_if_placeholder(engine::component& link, std::string_view store, std::string_view package_id) {
    if (!is_placeholder_link(store, package_id)) return;
    engine::log_info("store link on \"" + link.object().name() + "\" hidden: its address (" + percent_encode(store) +
                     ", " + percent_encode(package_id) +
                     ") is a placeholder; set HUROOF_STORE_URL and the package ids when building");
    link.object().set_active(false);
}

}  // namespace

own_store_link::own_store_link() : store(HUROOF_STORE_URL), package_id(HUROOF_PACKAGE_ID) {}
void own_store_link::start() { hide_if_placeholder(*this, store, package_id); }
void own_store_link::open() { open_store_page(rt(), store, package_id); }

other_game_link::other_game_link() : store(HUROOF_STORE_URL), package_id(HUROOF_OTHER_PACKAGE_ID) {}
void other_game_link::start() { hide_if_placeholder(*this, store, package_id); }
void other_game_link::open() { open_store_page(rt(), store, package_id); }

own_store_link& attach_own_store_link(engine::game_object& button) {
    return attach_link(button, &own_store_link::open);
}
other_game_link& attach_other_game_link(engine::game_object& button) {
    return attach_link(button, &other_game_link::open);
}

}  // namespace ads
