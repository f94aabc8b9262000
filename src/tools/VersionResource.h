// An RT_VERSION block (VS_VERSIONINFO) as a tree of its nodes: the fixed file information, the
// string tables and the translations. Nodes the tool does not change are written back as read.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/ByteReader.h"
#include "tools/VersionNumber.h"

class VersionResource {
public:
    // Throws the reason (Text) when `data` is not a well-formed VS_VERSIONINFO block.
    static VersionResource parse(const ByteBuffer& data);

    // The block with every length recomputed and each node aligned to 32 bits.
    ByteBuffer build() const;

    // The value of `key` in the first string table; empty when there is none.
    Text string(const Text& key) const;
    bool hasString(const Text& key) const;
    // Sets `key` in the first string table, adding the entry (and a table "040904b0") when missing.
    void setString(const Text& key, const Text& value);
    // Every entry of the first string table, in order.
    std::vector<std::pair<Text, Text>> strings() const;

    void setFileVersion(const VersionNumber& version);
    void setProductVersion(const VersionNumber& version);
    VersionNumber fileVersion() const;
    VersionNumber productVersion() const;

private:
    struct Node {
        Text key;
        std::uint16_t type = 1;  // 1: text value, 0: binary value
        bool hasValue = false;
        Text text;               // the value of a text node, without its null
        ByteBuffer binary;            // the value of a binary node
        std::vector<Node> children;
    };

    static Node parseNode(const ByteReader& in, std::size_t offset, std::size_t limit, int depth,
                          std::size_t* length);
    static void writeNode(class ByteWriter& out, const Node& node);
    const Node* firstTable() const;
    const Node* entry(const Text& key) const;
    Node& table();
    std::uint32_t fixed(std::size_t offset) const;
    void setFixed(std::size_t offset, std::uint32_t value);

    Node m_root;
};
