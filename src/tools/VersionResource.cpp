#include "tools/VersionResource.h"

#include "tools/ByteWriter.h"

namespace {

const std::uint32_t kFixedSignature = 0xFEEF04BD;
const std::size_t kFixedSize = 52;  // VS_FIXEDFILEINFO
const std::size_t kFileVersion = 8, kProductVersion = 16;
// VS_VERSIONINFO > StringFileInfo > StringTable > String is the deepest a well-formed block goes.
const int kMaxDepth = 4;
const wchar_t kStringFileInfo[] = L"StringFileInfo";

std::size_t align4(std::size_t n) { return (n + 3) & ~static_cast<std::size_t>(3); }

const Text& damaged() {
    static const Text reason = TXT("its version information is damaged");
    return reason;
}

}  // namespace

VersionResource::Node VersionResource::parseNode(const ByteReader& in, std::size_t offset, std::size_t limit,
                                                 int depth, std::size_t* length) {
    if (depth >= kMaxDepth || offset + 6 > limit) throw damaged();
    std::size_t size = in.u16(offset);
    std::size_t valueLength = in.u16(offset + 2);
    Node node;
    node.type = in.u16(offset + 4);
    std::size_t end = offset + size;
    if (size < 6 || end > limit || node.type > 1) throw damaged();
    std::size_t at = 0;
    node.key = in.wide(offset + 6, end, &at);
    at = align4(at);
    if (valueLength) {
        node.hasValue = true;
        // Text values count UTF-16 units, binary values bytes.
        std::size_t bytes = node.type == 1 ? valueLength * 2 : valueLength;
        if (at > end || bytes > end - at) {
            // Some writers count a text value in bytes: take it up to the node's end.
            if (node.type == 0 || at > end) throw damaged();
            bytes = end - at;
        }
        if (node.type == 1)
            node.text = in.wide(at, at + bytes);
        else
            node.binary = in.slice(at, bytes);
        at = align4(at + bytes);
    }
    while (at < end) {
        std::size_t childLength = 0;
        node.children.push_back(parseNode(in, at, end, depth + 1, &childLength));
        at = align4(at + childLength);
    }
    *length = size;
    return node;
}

VersionResource VersionResource::parse(const ByteBuffer& data) {
    ByteReader in(data, damaged());
    VersionResource version;
    std::size_t length = 0;
    version.m_root = parseNode(in, 0, data.size(), 0, &length);
    const Node& root = version.m_root;
    if (root.key != L"VS_VERSION_INFO" || root.type != 0 || root.binary.size() != kFixedSize ||
        version.fixed(0) != kFixedSignature)
        throw damaged();
    return version;
}

void VersionResource::writeNode(ByteWriter& out, const Node& node) {
    out.align4();
    std::size_t start = out.size();
    out.u16(0);
    if (!node.hasValue)
        out.u16(0);
    else
        out.u16(static_cast<std::uint16_t>(node.type == 1 ? node.text.size() + 1 : node.binary.size()));
    out.u16(node.type);
    out.wide(node.key);
    out.align4();
    if (node.hasValue) {
        if (node.type == 1)
            out.wide(node.text);
        else
            out.append(node.binary);
    }
    for (const Node& child : node.children) writeNode(out, child);
    out.patch16(start, static_cast<std::uint16_t>(out.size() - start));
}

ByteBuffer VersionResource::build() const {
    ByteWriter out;
    writeNode(out, m_root);
    return out.bytes();
}

const VersionResource::Node* VersionResource::firstTable() const {
    for (const Node& child : m_root.children)
        if (child.key == kStringFileInfo && !child.children.empty()) return &child.children.front();
    return nullptr;
}

VersionResource::Node& VersionResource::table() {
    for (Node& child : m_root.children)
        if (child.key == kStringFileInfo && !child.children.empty()) return child.children.front();
    // No table yet: U.S. English, Unicode, in a StringFileInfo placed before VarFileInfo.
    Node info;
    info.key = kStringFileInfo;
    Node table;
    table.key = L"040904b0";
    info.children.push_back(table);
    auto at = m_root.children.begin();
    while (at != m_root.children.end() && at->key != L"VarFileInfo") ++at;
    return m_root.children.insert(at, info)->children.front();
}

const VersionResource::Node* VersionResource::entry(const Text& key) const {
    const Node* t = firstTable();
    if (t)
        for (const Node& s : t->children)
            if (s.key == key) return &s;
    return nullptr;
}

Text VersionResource::string(const Text& key) const {
    const Node* s = entry(key);
    return s ? s->text : Text();
}

bool VersionResource::hasString(const Text& key) const { return entry(key) != nullptr; }

void VersionResource::setString(const Text& key, const Text& value) {
    Node& t = table();
    for (Node& s : t.children)
        if (s.key == key) {
            s.type = 1;
            s.hasValue = true;
            s.text = value;
            return;
        }
    Node s;
    s.key = key;
    s.hasValue = true;
    s.text = value;
    t.children.push_back(s);
}

std::vector<std::pair<Text, Text>> VersionResource::strings() const {
    std::vector<std::pair<Text, Text>> out;
    const Node* t = firstTable();
    if (t)
        for (const Node& s : t->children) out.emplace_back(s.key, s.text);
    return out;
}

std::uint32_t VersionResource::fixed(std::size_t offset) const {
    ByteReader in(m_root.binary, damaged());
    return in.u32(offset);
}

void VersionResource::setFixed(std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) m_root.binary[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

void VersionResource::setFileVersion(const VersionNumber& version) {
    setFixed(kFileVersion, version.mostSignificant());
    setFixed(kFileVersion + 4, version.leastSignificant());
}

void VersionResource::setProductVersion(const VersionNumber& version) {
    setFixed(kProductVersion, version.mostSignificant());
    setFixed(kProductVersion + 4, version.leastSignificant());
}

VersionNumber VersionResource::fileVersion() const {
    return VersionNumber(fixed(kFileVersion), fixed(kFileVersion + 4));
}

VersionNumber VersionResource::productVersion() const {
    return VersionNumber(fixed(kProductVersion), fixed(kProductVersion + 4));
}
