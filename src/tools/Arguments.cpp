/*
 * Splits a command line into options, checked against the command's rules, and positional
 * arguments, both kept in the order given. One pass fills the result; flag and value then share
 * the lookup in find, so a flag is stored as an option with an empty value. A bad argument throws
 * at once, so the first one met is the one reported.
 */
#include "tools/Arguments.h"

#include "tools/Joined.h"

Arguments Arguments::parse(const std::vector<Text>& args, const std::vector<OptionRule>& options) {
    Arguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Text& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, TXT("--")) != 0) {
            parsed.m_positional.push_back(arg);
            continue;
        }
        if (arg == TXT("--")) {
            optionsEnded = true;
            continue;
        }
        // The text begins with "--" here, so a found equals sign is at 2 or later. For
        // --icon=a.ico it is at 6: the name is the 4 characters from index 2, and the value starts
        // at 7.
        std::size_t equals = arg.find(L'=');
        const Text name = arg.substr(2, equals == Text::npos ? Text::npos : equals - 2);
        const OptionRule* rule = nullptr;
        for (const OptionRule& o : options)
            if (name == o.name) rule = &o;
        if (!rule) throw UsageError{formatted(TXT("unknown option --%1"), {&name})};
        if (parsed.find(name.c_str())) throw UsageError{formatted(TXT("--%1 is given twice"), {&name})};
        Text value;
        if (!rule->takesValue) {
            if (equals != Text::npos) throw UsageError{formatted(TXT("--%1 takes no value"), {&name})};
        } else if (equals != Text::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Taken whatever it looks like, so --name --icon makes "--icon" the value. The
            // increment keeps it from being read again as an argument.
            value = args[++i];
        } else {
            throw UsageError{formatted(TXT("--%1 needs a value"), {&name})};
        }
        // From const texts, as the version strings are: one instantiation of the insertion for both.
        parsed.m_options.emplace_back(name, static_cast<const Text&>(value));
    }
    return parsed;
}

const Text* Arguments::find(const Char* name) const {
    for (const auto& o : m_options)
        if (o.first == name) return &o.second;
    return nullptr;
}

std::optional<Text> Arguments::value(const Char* name) const {
    const Text* found = find(name);
    return found ? std::optional<Text>(*found) : std::nullopt;
}
