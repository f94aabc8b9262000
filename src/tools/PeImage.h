// The parts of a PE file (PE32 or PE32+) that branding reads: the machine, the security data
// directory and every resource with its bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/ByteReader.h"

// A resource's type or name: an integer id, or a string when `text` is not empty.
struct ResourceName {
    std::uint16_t id = 0;
    Text text;

    ResourceName() = default;
    ResourceName(std::uint16_t i) : id(i) {}
    ResourceName(const wchar_t* t) : text(t) {}
    bool operator==(const ResourceName& o) const { return id == o.id && text == o.text; }
    bool operator!=(const ResourceName& o) const { return !(*this == o); }
    // "14" or "MAINICON", for messages.
    Text describe() const;
};

struct ResourceEntry {
    ResourceName type;
    ResourceName name;
    std::uint16_t language = 0;
    ByteBuffer data;
};

class PeImage {
public:
    // Throws the reason (Text) when `bytes` is not a PE image or its resources are damaged.
    static PeImage parse(const ByteBuffer& bytes);

    std::uint16_t machine() const { return m_machine; }
    bool pe32Plus() const { return m_pe32Plus; }
    // Size of the security data directory (index 4): non-zero once the file carries a signature.
    std::uint32_t securitySize() const { return m_securitySize; }

    // In the order of the resource directory: by type, then name, then language.
    const std::vector<ResourceEntry>& resources() const { return m_resources; }
    // The first resource of an integer type, nullptr when there is none.
    const ResourceEntry* first(std::uint16_t type) const;

private:
    std::uint16_t m_machine = 0;
    bool m_pe32Plus = false;
    std::uint32_t m_securitySize = 0;
    std::vector<ResourceEntry> m_resources;
};
