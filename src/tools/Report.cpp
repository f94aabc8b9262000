#include "tools/Report.h"

#include "editions/TextFormat.h"
#include "tools/Joined.h"

void Report::add(const Char* key, const Char* label, const Text& value) {
    m_fields.push_back({key, label, value, {}, {}, Field::Value});
}

void Report::addList(const Char* key, const Char* label, const std::vector<Text>& values) {
    m_fields.push_back({key, label, Text(), values, {}, Field::List});
}

void Report::addPairs(const Char* key, const Char* label, const Pairs& values) {
    m_fields.push_back({key, label, Text(), {}, values, Field::Pairs});
}

void Report::addFindings(const std::vector<Finding>& findings) {
    m_listsFindings = true;
    for (const Finding& f : findings) {
        m_findings.push_back(f);
        if (f.severity == Finding::Severity::Error) m_foundError = true;
    }
}

Text Report::text() const {
    Text out = joined(m_file, TXT(": "), m_outcome, TXT('\n'));
    for (const Field& f : m_fields) {
        append(out, TXT("  "), f.label, TXT(':'));
        if (f.kind == Field::Value) {
            append(out, TXT(' '), f.value);
        } else if (f.kind == Field::List) {
            for (std::size_t i = 0; i < f.list.size(); ++i) append(out, i ? TXT(", ") : TXT(" "), f.list[i]);
        } else {
            for (const auto& p : f.pairs) append(out, TXT("\n    "), p.first, TXT(": "), p.second);
        }
        out += TXT('\n');
    }
    for (const Finding& f : m_findings) {
        out += TXT("  ");
        if (f.line) append(out, TXT("line "), decimalText(f.line), TXT(": "));
        append(out, Finding::severityName(f.severity), TXT(": "), f.message, TXT('\n'));
    }
    return out;
}

Text Report::errorText() const {
    return joined(TXT("launcher-tool "), m_command, TXT(": "), m_refusal.file, TXT(": "), m_refusal.reason, TXT('\n'));
}

void Report::appendJson(Text& out, const Text& text) {
    out += TXT('"');
    for (wchar_t c : text) {
        switch (c) {
        case L'"': out += TXT("\\\""); break;
        case L'\\': out += TXT("\\\\"); break;
        case L'\n': out += TXT("\\n"); break;
        case L'\r': out += TXT("\\r"); break;
        case L'\t': out += TXT("\\t"); break;
        default:
            if (c < 0x20) {
                const wchar_t* hex = L"0123456789abcdef";
                append(out, TXT("\\u00"), hex[c >> 4], hex[c & 15]);
            } else {
                out += c;
            }
        }
    }
    out += TXT('"');
}

Text Report::json() const {
    Text out = TXT("{\"command\": ");
    appendJson(out, m_command);
    out += TXT(", \"file\": ");
    appendJson(out, m_file);
    append(out, TXT(", \"ok\": "), ok() ? TXT("true") : TXT("false"));
    if (m_refused) {
        out += TXT(", \"error\": {\"file\": ");
        appendJson(out, m_refusal.file);
        out += TXT(", \"reason\": ");
        appendJson(out, m_refusal.reason);
        out += TXT('}');
    }
    for (const Field& f : m_fields) {
        out += TXT(", ");
        append(out, TXT("\""), f.key, TXT("\""));
        out += TXT(": ");
        if (f.kind == Field::Value) {
            appendJson(out, f.value);
        } else if (f.kind == Field::List) {
            out += TXT('[');
            for (std::size_t i = 0; i < f.list.size(); ++i) {
                if (i) out += TXT(", ");
                appendJson(out, f.list[i]);
            }
            out += TXT(']');
        } else {
            out += TXT('{');
            for (std::size_t i = 0; i < f.pairs.size(); ++i) {
                if (i) out += TXT(", ");
                appendJson(out, f.pairs[i].first);
                out += TXT(": ");
                appendJson(out, f.pairs[i].second);
            }
            out += TXT('}');
        }
    }
    if (m_listsFindings) {
        out += TXT(", \"findings\": [");
        for (std::size_t i = 0; i < m_findings.size(); ++i) {
            const Finding& f = m_findings[i];
            append(out, i ? TXT(", ") : TXT(""), TXT("{\"line\": "), decimalText(f.line), TXT(", \"severity\": \""),
                   Finding::severityName(f.severity), TXT("\", \"kind\": \""), f.kind, TXT("\", \"message\": "));
            appendJson(out, f.message);
            if (!f.suggestion.empty()) {
                out += TXT(", \"suggestion\": ");
                appendJson(out, f.suggestion);
            }
            out += TXT('}');
        }
        out += TXT(']');
    }
    out += TXT("}\n");
    return out;
}
