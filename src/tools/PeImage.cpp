#include "tools/PeImage.h"

#include "editions/TextFormat.h"

#include <string>

namespace {

const std::uint16_t kPe32 = 0x10B, kPe32Plus = 0x20B;
const std::uint32_t kResourceDirectory = 2, kSecurityDirectory = 4;
const std::uint32_t kSubdirectory = 0x80000000u;
// Far more than any executable holds; shared subdirectories could otherwise multiply the count.
const std::size_t kMaxResources = 65536;

struct Section {
    std::uint32_t address, size, rawSize, rawOffset;
};

const Text& notAnExecutable() {
    static const Text reason = TXT("not a Windows executable");
    return reason;
}

const Text& damagedResources() {
    static const Text reason = TXT("its resources are damaged");
    return reason;
}

class ResourceWalker {
public:
    ResourceWalker(const ByteReader& in, std::uint32_t base, std::uint32_t size, const std::vector<Section>& sections)
        : m_in(in), m_base(base), m_size(size), m_sections(sections) {}

    void walk(std::vector<ResourceEntry>& out) const {
        for (const auto& type : entries(0)) {
            if (!type.subdirectory) throw damagedResources();
            for (const auto& name : entries(type.target)) {
                if (!name.subdirectory) throw damagedResources();
                for (const auto& language : entries(name.target)) {
                    if (language.named || language.subdirectory) throw damagedResources();
                    ResourceEntry e;
                    e.type = resourceName(type);
                    e.name = resourceName(name);
                    e.language = static_cast<std::uint16_t>(language.id);
                    e.data = data(language.target);
                    out.push_back(std::move(e));
                    if (out.size() > kMaxResources) throw damagedResources();
                }
            }
        }
    }

private:
    struct Entry {
        bool named, subdirectory;
        std::uint32_t id, target;
    };

    std::uint32_t at(std::uint32_t offset, std::uint32_t count) const {
        if (offset > m_size || count > m_size - offset) throw damagedResources();
        return m_base + offset;
    }

    std::vector<Entry> entries(std::uint32_t directory) const {
        std::uint32_t d = at(directory, 16);
        std::uint32_t count = static_cast<std::uint32_t>(m_in.u16(d + 12)) + m_in.u16(d + 14);
        std::uint32_t first = at(directory + 16, count * 8);
        std::vector<Entry> out;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t name = m_in.u32(first + 8 * i), target = m_in.u32(first + 8 * i + 4);
            // A subdirectory points forward past its parent's entries; anything else would loop.
            if ((target & kSubdirectory) && (target & ~kSubdirectory) <= directory) throw damagedResources();
            out.push_back({(name & kSubdirectory) != 0, (target & kSubdirectory) != 0, name & ~kSubdirectory,
                           target & ~kSubdirectory});
        }
        return out;
    }

    ResourceName resourceName(const Entry& entry) const {
        ResourceName n;
        if (entry.named)
            n.text = nameText(entry.id);
        else
            n.id = static_cast<std::uint16_t>(entry.id);
        // An empty name string would read as id 0.
        if (entry.named && n.text.empty()) throw damagedResources();
        return n;
    }

    Text nameText(std::uint32_t offset) const {
        std::uint32_t s = at(offset, 2);
        std::uint32_t length = m_in.u16(s);
        at(offset + 2, length * 2);
        Text text;
        for (std::uint32_t i = 0; i < length; ++i) text += static_cast<wchar_t>(m_in.u16(s + 2 + 2 * i));
        return text;
    }

    ByteBuffer data(std::uint32_t entry) const {
        std::uint32_t e = at(entry, 16);
        std::uint32_t rva = m_in.u32(e), size = m_in.u32(e + 4);
        for (const Section& s : m_sections)
            if (rva >= s.address && rva - s.address < s.rawSize && size <= s.rawSize - (rva - s.address))
                return m_in.slice(s.rawOffset + (rva - s.address), size);
        throw damagedResources();
    }

    const ByteReader& m_in;
    std::uint32_t m_base, m_size;
    const std::vector<Section>& m_sections;
};

}  // namespace

PeImage PeImage::parse(const ByteBuffer& bytes) {
    ByteReader in(bytes, notAnExecutable());
    if (bytes.size() < 0x40 || bytes[0] != 'M' || bytes[1] != 'Z') throw notAnExecutable();
    std::uint32_t pe = in.u32(0x3C);
    if (in.u32(pe) != 0x00004550) throw notAnExecutable();  // "PE\0\0"
    PeImage image;
    image.m_machine = in.u16(pe + 4);
    std::uint32_t sectionCount = in.u16(pe + 6);
    std::uint32_t optionalSize = in.u16(pe + 20);
    std::uint32_t optional = pe + 24;
    std::uint16_t magic = in.u16(optional);
    if (magic != kPe32 && magic != kPe32Plus) throw notAnExecutable();
    image.m_pe32Plus = magic == kPe32Plus;
    std::uint32_t directoryCount = in.u32(optional + (image.m_pe32Plus ? 108 : 92));
    std::uint32_t directories = optional + (image.m_pe32Plus ? 112 : 96);
    auto directory = [&](std::uint32_t index, std::uint32_t* address, std::uint32_t* size) {
        *address = *size = 0;
        if (index >= directoryCount || directories - optional + 8 * (index + 1) > optionalSize) return;
        *address = in.u32(directories + 8 * index);
        *size = in.u32(directories + 8 * index + 4);
    };
    std::uint32_t address = 0, size = 0;
    directory(kSecurityDirectory, &address, &size);
    image.m_securitySize = size;

    std::vector<Section> sections;
    std::uint32_t table = optional + optionalSize;
    in.need(table, sectionCount * 40, notAnExecutable());
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        std::uint32_t s = table + 40 * i;
        Section section{in.u32(s + 12), in.u32(s + 8), in.u32(s + 16), in.u32(s + 20)};
        if (section.rawSize && !in.has(section.rawOffset, section.rawSize)) throw notAnExecutable();
        sections.push_back(section);
    }

    directory(kResourceDirectory, &address, &size);
    if (address == 0 || size == 0) return image;
    for (const Section& s : sections) {
        if (address < s.address || address - s.address >= s.rawSize) continue;
        std::uint32_t offset = address - s.address;
        // The directory's own entries may point anywhere in the section's raw data.
        ResourceWalker(in, s.rawOffset + offset, s.rawSize - offset, sections).walk(image.m_resources);
        return image;
    }
    throw damagedResources();
}

const ResourceEntry* PeImage::first(std::uint16_t type) const {
    for (const ResourceEntry& e : m_resources)
        if (e.type == ResourceName(type)) return &e;
    return nullptr;
}

Text ResourceName::describe() const { return text.empty() ? decimalText(id) : text; }
