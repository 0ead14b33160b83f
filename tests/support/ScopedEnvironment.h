// Environment variables changed for a scope. Each set or unset remembers the variable's
// earlier value and the destructor puts them all back, last change first, so a test hands
// the next one the environment its program started with (the scratch world CMake's test
// environment names) instead of a hole where a variable was.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() { restore(); }

    void set(const char* name, const std::string& value) {
        remember(name);
        ::setenv(name, value.c_str(), 1);
    }
    // Null unsets the variable.
    void set(const char* name, const char* value) {
        if (value)
            set(name, std::string(value));
        else
            unset(name);
    }
    void unset(const char* name) {
        remember(name);
        ::unsetenv(name);
    }

    void restore() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
        m_saved.clear();
    }

private:
    void remember(const char* name) {
        const char* value = std::getenv(name);
        m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
