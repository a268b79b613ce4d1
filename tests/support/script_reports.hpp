#pragma once
// Reading what an automation script printed: after each level the end-to-end tests dump the end
// panel, the coin label and the store, and these split that output into one report per level.
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace test {

struct level_report {
    std::string coins_label;
    std::map<std::string, std::string> prefs;
    bool end_panel_shown = false;
};

// One report per "object=end_panel" dump, with the "Text_coins" text and the "pref" lines that
// follow it.
inline std::vector<level_report> reports_of(const std::string& out) {
    std::vector<level_report> reports;
    std::istringstream in(out);
    std::string current_object;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("object=", 0) == 0) {
            current_object = line.substr(7);
            if (current_object == "end_panel") reports.emplace_back();
            continue;
        }
        if (reports.empty()) continue;
        auto& r = reports.back();
        if (current_object == "end_panel" && line == "active=1") r.end_panel_shown = true;
        if (current_object == "Text_coins" && line.rfind("text=", 0) == 0) r.coins_label = line.substr(5);
        if (line.rfind("pref ", 0) == 0) {
            const auto eq = line.find('=');
            r.prefs[line.substr(5, eq - 5)] = line.substr(eq + 1);
        }
    }
    return reports;
}

// The lines a script adds after a level to make its report.
inline const char* const level_report_lines = "dump object end_panel\ndump object Text_coins\ndump prefs\n";

}  // namespace test
