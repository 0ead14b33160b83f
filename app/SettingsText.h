// Text values of the settings file hold single bytes of the code page, as an existing
// installation's do: every stored byte reads as its character, and a text goes back as
// the same bytes, so a value the program did not change is written back unchanged.
#pragma once

#include "platform/Registry.h"

#include <QString>
#include <functional>
#include <optional>
#include <string>

// The text of a stored string value (none when it is absent or not a string).
std::optional<QString> settingsText(const std::optional<std::string>& bytes);

// The bytes of a text, or none when a character has no byte in the code page.
std::optional<std::string> settingsBytes(const QString& text);

// Told of a text that was not written: the value's name and why (a character without a
// byte).
using SettingsRefusal = std::function<void(const std::string& name, const QString& problem)>;

// Writes text as the string value name of key. A text the code page cannot hold is not
// written, so the value keeps what it holds, and refused hears of it. 0, or -1 when the
// write itself fails.
int writeSettingsText(const platform::RegistryKey& key, const std::string& name,
                      const QString& text, const SettingsRefusal& refused);
