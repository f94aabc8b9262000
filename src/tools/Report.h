// What a command found or did, for people (plain text) or for scripts (JSON, --json). Both show
// the same findings.
#pragma once

#include <utility>
#include <vector>

#include "tools/Finding.h"
#include "tools/Refusal.h"

class Report {
public:
    using Pairs = std::vector<std::pair<Text, Text>>;

    Report(Text command, Text file) : m_command(std::move(command)), m_file(std::move(file)) {}

    // The first line for people: "<file>: <outcome>".
    void setOutcome(const Text& outcome) { m_outcome = outcome; }
    // `key` names the finding in JSON (a plain identifier, written as it is), `label` for people.
    void add(const Char* key, const Char* label, const Text& value);
    void addList(const Char* key, const Char* label, const std::vector<Text>& values);
    void addPairs(const Char* key, const Char* label, const Pairs& values);
    // Findings, one a line after the fields; a command that adds them (even none) lists them in
    // the JSON. An error among them fails the command.
    void addFindings(const std::vector<Finding>& findings);
    void refuse(const Refusal& refusal) { m_refusal = refusal; m_refused = true; }

    bool refused() const { return m_refused; }
    bool ok() const { return !m_refused && !m_foundError; }
    // The findings for standard output.
    Text text() const;
    // "launcher-tool <command>: <file>: <reason>" for standard error.
    Text errorText() const;
    Text json() const;

    // Appends `text` as a JSON string.
    static void appendJson(Text& out, const Text& text);

private:
    struct Field {
        const Char* key;
        const Char* label;
        Text value;
        std::vector<Text> list;
        Pairs pairs;
        enum { Value, List, Pairs } kind;
    };

    Text m_command, m_file, m_outcome;
    std::vector<Field> m_fields;
    std::vector<Finding> m_findings;
    bool m_listsFindings = false;
    bool m_foundError = false;
    Refusal m_refusal;
    bool m_refused = false;
};
