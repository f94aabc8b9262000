// Small PE images made in memory for the tests: headers for PE32 or PE32+, a security data
// directory of a chosen size, and one .rsrc section laid out as linkers lay it out (directories
// breadth first, then data entries, name strings and the data).
#pragma once

#include <map>
#include <vector>

#include "tools/PeImage.h"

struct SyntheticPe {
    bool pe32Plus = false;
    std::uint32_t securitySize = 0;
    std::vector<ResourceEntry> resources;

    ByteBuffer build() const {
        const std::uint32_t rsrcRva = 0x1000, rsrcFile = 0x400;
        ByteBuffer rsrc = resourceSection(rsrcRva);
        ByteBuffer out(rsrcFile + rsrc.size(), 0);
        out[0] = 'M';
        out[1] = 'Z';
        put32(out, 0x3C, 0x40);
        put32(out, 0x40, 0x00004550);
        const std::uint32_t file = 0x44, optional = 0x58;
        put16(out, file, pe32Plus ? 0x8664 : 0x14C);
        put16(out, file + 2, 1);
        const std::uint32_t optionalSize = pe32Plus ? 240 : 224;
        put16(out, file + 16, static_cast<std::uint16_t>(optionalSize));
        put16(out, file + 18, 0x0102);
        put16(out, optional, pe32Plus ? 0x20B : 0x10B);
        const std::uint32_t count = optional + (pe32Plus ? 108 : 92), dirs = optional + (pe32Plus ? 112 : 96);
        put32(out, count, 16);
        put32(out, dirs + 2 * 8, rsrcRva);
        put32(out, dirs + 2 * 8 + 4, static_cast<std::uint32_t>(rsrc.size()));
        put32(out, dirs + 4 * 8, securitySize ? static_cast<std::uint32_t>(out.size()) : 0);
        put32(out, dirs + 4 * 8 + 4, securitySize);
        const std::uint32_t section = optional + optionalSize;
        const char name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
        for (int i = 0; i < 8; ++i) out[section + i] = static_cast<unsigned char>(name[i]);
        put32(out, section + 8, static_cast<std::uint32_t>(rsrc.size()));
        put32(out, section + 12, rsrcRva);
        put32(out, section + 16, static_cast<std::uint32_t>(rsrc.size()));
        put32(out, section + 20, rsrcFile);
        std::copy(rsrc.begin(), rsrc.end(), out.begin() + rsrcFile);
        return out;
    }

    static void put16(ByteBuffer& b, std::size_t at, std::uint16_t v) {
        b[at] = static_cast<unsigned char>(v);
        b[at + 1] = static_cast<unsigned char>(v >> 8);
    }
    static void put32(ByteBuffer& b, std::size_t at, std::uint32_t v) {
        put16(b, at, static_cast<std::uint16_t>(v));
        put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
    }

private:
    struct Name {
        ResourceName name;
        std::vector<const ResourceEntry*> languages;
    };

    ByteBuffer resourceSection(std::uint32_t rva) const {
        std::map<std::uint16_t, std::vector<Name>> tree;
        for (const ResourceEntry& e : resources) {
            std::vector<Name>& names = tree[e.type.id];  // integer types only
            auto n = names.begin();
            while (n != names.end() && !(n->name == e.name)) ++n;
            if (n == names.end()) n = names.insert(names.end(), Name{e.name, {}});
            n->languages.push_back(&e);
        }
        // Named entries come before id entries in a directory.
        for (auto& t : tree)
            std::stable_sort(t.second.begin(), t.second.end(),
                             [](const Name& a, const Name& b) { return !a.name.text.empty() && b.name.text.empty(); });

        std::uint32_t at = 16 + 8 * static_cast<std::uint32_t>(tree.size());
        std::map<std::uint16_t, std::uint32_t> typeDir;
        for (auto& t : tree) {
            typeDir[t.first] = at;
            at += 16 + 8 * static_cast<std::uint32_t>(t.second.size());
        }
        std::map<const Name*, std::uint32_t> nameDir;
        for (auto& t : tree)
            for (const Name& n : t.second) {
                nameDir[&n] = at;
                at += 16 + 8 * static_cast<std::uint32_t>(n.languages.size());
            }
        std::map<const ResourceEntry*, std::uint32_t> entryAt, dataAt;
        for (auto& t : tree)
            for (const Name& n : t.second)
                for (const ResourceEntry* e : n.languages) {
                    entryAt[e] = at;
                    at += 16;
                }
        std::map<const Name*, std::uint32_t> stringAt;
        for (auto& t : tree)
            for (const Name& n : t.second)
                if (!n.name.text.empty()) {
                    stringAt[&n] = at;
                    at += 2 + 2 * static_cast<std::uint32_t>(n.name.text.size());
                }
        for (const ResourceEntry& e : resources) {
            at = (at + 3) & ~3u;
            dataAt[&e] = at;
            at += static_cast<std::uint32_t>(e.data.size());
        }
        ByteBuffer out((at + 3) & ~3u, 0);

        auto directory = [&](std::uint32_t d, std::uint16_t named, std::uint16_t ids) {
            put16(out, d + 12, named);
            put16(out, d + 14, ids);
        };
        directory(0, 0, static_cast<std::uint16_t>(tree.size()));
        std::uint32_t slot = 16;
        for (auto& t : tree) {
            put32(out, slot, t.first);
            put32(out, slot + 4, 0x80000000u | typeDir[t.first]);
            slot += 8;
            std::uint16_t named = 0;
            for (const Name& n : t.second) named += n.name.text.empty() ? 0 : 1;
            directory(typeDir[t.first], named, static_cast<std::uint16_t>(t.second.size() - named));
            std::uint32_t nameSlot = typeDir[t.first] + 16;
            for (const Name& n : t.second) {
                put32(out, nameSlot, n.name.text.empty() ? n.name.id : 0x80000000u | stringAt[&n]);
                put32(out, nameSlot + 4, 0x80000000u | nameDir[&n]);
                nameSlot += 8;
                if (!n.name.text.empty()) {
                    put16(out, stringAt[&n], static_cast<std::uint16_t>(n.name.text.size()));
                    for (std::size_t i = 0; i < n.name.text.size(); ++i)
                        put16(out, stringAt[&n] + 2 + 2 * i, static_cast<std::uint16_t>(n.name.text[i]));
                }
                directory(nameDir[&n], 0, static_cast<std::uint16_t>(n.languages.size()));
                std::uint32_t languageSlot = nameDir[&n] + 16;
                for (const ResourceEntry* e : n.languages) {
                    put32(out, languageSlot, e->language);
                    put32(out, languageSlot + 4, entryAt[e]);
                    languageSlot += 8;
                    put32(out, entryAt[e], rva + dataAt[e]);
                    put32(out, entryAt[e] + 4, static_cast<std::uint32_t>(e->data.size()));
                    std::copy(e->data.begin(), e->data.end(), out.begin() + dataAt[e]);
                }
            }
        }
        return out;
    }
};
