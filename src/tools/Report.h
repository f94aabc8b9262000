// What a command found or did, for people (plain text) or for scripts (JSON, --json). Both show
// the same findings.
#pragma once

#include <utility>
#include <vector>

#include "tools/Refusal.h"

class Report {
public:
    using Pairs = std::vector<std::pair<Text, Text>>;

    Report(Text command, Text file) : m_command(std::move(command)), m_file(std::move(file)) {}

    // The first line for people: "<file>: <outcome>".
    void setOutcome(const Text& outcome) { m_outcome = outcome; }
    // `key` names the finding in JSON, `label` for people.
    void add(const Text& key, const Text& label, const Text& value);
    void addList(const Text& key, const Text& label, const std::vector<Text>& values);
    void addPairs(const Text& key, const Text& label, const Pairs& values);
    void refuse(const Refusal& refusal) { m_refusal = refusal; m_refused = true; }

    bool ok() const { return !m_refused; }
    // The findings for standard output.
    Text text() const;
    // "launcher-tool <command>: <file>: <reason>" for standard error.
    Text errorText() const;
    Text json() const;

    static Text jsonString(const Text& text);

private:
    struct Field {
        Text key, label;
        Text value;
        std::vector<Text> list;
        Pairs pairs;
        enum { Value, List, Pairs } kind;
    };

    Text m_command, m_file, m_outcome;
    std::vector<Field> m_fields;
    Refusal m_refusal;
    bool m_refused = false;
};
