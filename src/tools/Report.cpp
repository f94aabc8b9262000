#include "tools/Report.h"

#include <cstdio>

void Report::add(const Text& key, const Text& label, const Text& value) {
    m_fields.push_back({key, label, value, {}, {}, Field::Value});
}

void Report::addList(const Text& key, const Text& label, const std::vector<Text>& values) {
    m_fields.push_back({key, label, Text(), values, {}, Field::List});
}

void Report::addPairs(const Text& key, const Text& label, const Pairs& values) {
    m_fields.push_back({key, label, Text(), {}, values, Field::Pairs});
}

Text Report::text() const {
    Text out = m_file + TXT(": ") + m_outcome + TXT("\n");
    for (const Field& f : m_fields) {
        out += TXT("  ") + f.label + TXT(":");
        if (f.kind == Field::Value) {
            out += TXT(" ") + f.value;
        } else if (f.kind == Field::List) {
            for (std::size_t i = 0; i < f.list.size(); ++i) out += (i ? TXT(", ") : TXT(" ")) + f.list[i];
        } else {
            for (const auto& p : f.pairs) out += TXT("\n    ") + p.first + TXT(": ") + p.second;
        }
        out += TXT("\n");
    }
    return out;
}

Text Report::errorText() const {
    return TXT("launcher-tool ") + m_command + TXT(": ") + m_refusal.file + TXT(": ") + m_refusal.reason + TXT("\n");
}

Text Report::jsonString(const Text& text) {
    Text out = TXT("\"");
    for (wchar_t c : text) {
        switch (c) {
        case L'"': out += TXT("\\\""); break;
        case L'\\': out += TXT("\\\\"); break;
        case L'\n': out += TXT("\\n"); break;
        case L'\r': out += TXT("\\r"); break;
        case L'\t': out += TXT("\\t"); break;
        default:
            if (c < 0x20) {
                wchar_t escaped[8];
                std::swprintf(escaped, 8, L"\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + TXT("\"");
}

Text Report::json() const {
    Text out = TXT("{\"command\": ") + jsonString(m_command) + TXT(", \"file\": ") + jsonString(m_file) +
               TXT(", \"ok\": ") + (m_refused ? TXT("false") : TXT("true"));
    if (m_refused)
        out += TXT(", \"error\": {\"file\": ") + jsonString(m_refusal.file) + TXT(", \"reason\": ") +
               jsonString(m_refusal.reason) + TXT("}");
    for (const Field& f : m_fields) {
        out += TXT(", ") + jsonString(f.key) + TXT(": ");
        if (f.kind == Field::Value) {
            out += jsonString(f.value);
        } else if (f.kind == Field::List) {
            out += TXT("[");
            for (std::size_t i = 0; i < f.list.size(); ++i) out += (i ? TXT(", ") : TXT("")) + jsonString(f.list[i]);
            out += TXT("]");
        } else {
            out += TXT("{");
            for (std::size_t i = 0; i < f.pairs.size(); ++i)
                out += (i ? TXT(", ") : TXT("")) + jsonString(f.pairs[i].first) + TXT(": ") +
                       jsonString(f.pairs[i].second);
            out += TXT("}");
        }
    }
    return out + TXT("}\n");
}
