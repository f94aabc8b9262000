// One command's arguments: options ("--name VALUE" or "--name=VALUE", flags without a value)
// and the positional arguments; "--" ends the options.
#pragma once

#include <optional>
#include <vector>

#include "editions/Edition.h"

struct OptionRule {
    const wchar_t* name;  // without the leading "--"
    bool takesValue;
};

// Thrown for arguments the command cannot take: the message, then the usage. Exit status 2.
struct UsageError {
    Text message;
};

class Arguments {
public:
    // Throws UsageError for an unknown option, a missing value or an option given twice.
    static Arguments parse(const std::vector<Text>& args, const std::vector<OptionRule>& options);

    const std::vector<Text>& positional() const { return m_positional; }
    bool flag(const Char* name) const { return find(name) != nullptr; }
    std::optional<Text> value(const Char* name) const;

private:
    // The value given for option `name`; null when it is not given.
    const Text* find(const Char* name) const;

    std::vector<std::pair<Text, Text>> m_options;
    std::vector<Text> m_positional;
};
