#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mw {

class GameObject;
class Resources;

// A data file that cannot be loaded; the message names the file, the object path and the field.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the loader is inside a data file, and how references are resolved there.
class LoadContext {
public:
    LoadContext(std::string file, Resources* resources) : file_(std::move(file)), resources_(resources) {}

    [[noreturn]] void Fail(const std::string& message) const;
    std::string Where() const;

    void PushObject(std::string name) { objects_.push_back(std::move(name)); }
    void PopObject() { objects_.pop_back(); }
    void PushField(std::string name) { fields_.push_back(std::move(name)); }
    void PopField() { fields_.pop_back(); }

    Resources* resources() const { return resources_; }
    // Finds an object of the file being loaded by its path; set by the loader.
    std::function<GameObject*(const std::string& path)> resolveObject;

private:
    std::string file_;
    Resources* resources_;
    std::vector<std::string> objects_;
    std::vector<std::string> fields_;
};

// Marks a field name as current while a value is read.
class FieldScope {
public:
    FieldScope(LoadContext& context, std::string name) : context_(context) { context_.PushField(std::move(name)); }
    ~FieldScope() { context_.PopField(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    LoadContext& context_;
};

}  // namespace mw
