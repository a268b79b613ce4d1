#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Thrown by a lookup that must succeed. The dispatcher that runs the current handler (a start, an
// update, a pointer event, a click, a delayed call, a routine step) catches it, logs a warning and
// goes on with the next event: the handler ends at the step that found nothing.
class missing_object : public std::runtime_error {
public:
    explicit missing_object(std::string what_missing)
        : std::runtime_error("missing object: " + what_missing), name_(std::move(what_missing)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// Raised by the engine when game code changes the object tree in a way it cannot honour right now;
// the message names the call to use instead.
class tree_locked : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace engine

namespace engine {

// Level content that cannot be used. Names the file, the level and the field, so a broken level
// file is fixed in one look; the app turns it into one message and a non-zero exit.
class content_error : public std::runtime_error {
public:
    content_error(const std::string& file, const std::string& level, const std::string& field, const std::string& what)
        : std::runtime_error(file + ": " + (level.empty() ? "" : "level " + level + ": ") +
                             (field.empty() ? "" : "field '" + field + "': ") + what) {}
};

}  // namespace engine
