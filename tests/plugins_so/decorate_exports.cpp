// Renames a module's exported entry points from the placeholders
// "_<entry>_<n>" to the decorated names "_<entry>@<n>", in place (the same
// length), and rebuilds the module's symbol hash table. The module must be
// linked with the SysV hash table only (--hash-style=sysv).
//   decorate_exports <module.so>

#include <elf.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A symbol is decorated only when it is '_' + one of these names + '_' + digits.
const char* const entry_names[] = {"has_interface", "get_name", "get_interface_version",
                                   "get_id", "is_resident", "create_interface"};

// Each byte is shifted in four bits at a time. Any top nibble is folded back in at bit 24 and then
// cleared, so the result never exceeds 28 bits.
uint32_t elf_hash(const char* name)
{
    uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        h = (h << 4) + *p;
        const uint32_t g = h & 0xf0000000u;
        if (g)
            h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

// "_get_id_12" -> "_get_id@12"; false for any other name.
bool decorate(char* name)
{
    // Entries are tried in order. For "_get_id_12", the longer "get_interface_version" fails the
    // compare and "get_id" matches with '_' at index 7.
    for (const char* entry : entry_names) {
        const size_t length = std::strlen(entry);
        if (name[0] != '_' || std::strncmp(name + 1, entry, length) != 0 || name[1 + length] != '_')
            continue;
        const char* digits = name + 2 + length;
        // The suffix must be at least one digit and nothing else, so "_get_id_" and "_get_id_x"
        // stay unchanged.
        if (!*digits || std::strspn(digits, "0123456789") != std::strlen(digits))
            continue;
        // Only one character changes, so the string table keeps its size and every offset into it
        // stays valid.
        name[1 + length] = '@';
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: decorate_exports <module.so>\n");
        return 2;
    }
    // The whole file is read into memory, edited there and written back over itself.
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Only the size and the ELF magic are checked; the rest is read as a 64-bit ELF.
    if (file.size() < sizeof(Elf64_Ehdr) || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0) {
        std::fprintf(stderr, "%s: not an ELF file\n", argv[1]);
        return 1;
    }
    auto* header = reinterpret_cast<Elf64_Ehdr*>(file.data());
    auto* sections = reinterpret_cast<Elf64_Shdr*>(file.data() + header->e_shoff);
    Elf64_Shdr* hash = nullptr;
    Elf64_Shdr* dynsym = nullptr;
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type == SHT_HASH)
            hash = &sections[i];
        else if (sections[i].sh_type == SHT_DYNSYM)
            dynsym = &sections[i];
        else if (sections[i].sh_type == SHT_GNU_HASH) {
            std::fprintf(stderr, "%s: link it with --hash-style=sysv\n", argv[1]);
            return 1;
        }
    }
    if (!hash || !dynsym) {
        std::fprintf(stderr, "%s: no dynamic symbols\n", argv[1]);
        return 1;
    }
    // The dynamic symbol section's link field gives the index of its string table.
    char* strings = file.data() + sections[dynsym->sh_link].sh_offset;
    auto* symbols = reinterpret_cast<Elf64_Sym*>(file.data() + dynsym->sh_offset);
    const size_t symbol_count = dynsym->sh_size / sizeof(Elf64_Sym);
    int renamed = 0;
    // Index 0 is the null symbol. Undefined symbols are imports and keep their names.
    for (size_t i = 1; i < symbol_count; ++i)
        if (symbols[i].st_shndx != SHN_UNDEF && decorate(strings + symbols[i].st_name))
            ++renamed;

    // The table layout is bucket count, chain count, then the buckets, then one chain slot per
    // symbol.
    auto* table = reinterpret_cast<uint32_t*>(file.data() + hash->sh_offset);
    const uint32_t bucket_count = table[0];
    uint32_t* buckets = table + 2;
    uint32_t* chains = buckets + bucket_count;
    std::fill(buckets, buckets + bucket_count, 0u);
    std::fill(chains, chains + table[1], 0u);
    // Each symbol is pushed onto the head of its bucket, and 0, the null symbol, ends a chain. For
    // example, if symbols 3 and 7 share a bucket, the bucket holds 7, chains[7] is 3 and chains[3]
    // is 0.
    for (uint32_t i = 1; i < symbol_count; ++i) {
        const uint32_t b = elf_hash(strings + symbols[i].st_name) % bucket_count;
        chains[i] = buckets[b];
        buckets[b] = i;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    std::printf("%s: %d entry points decorated\n", argv[1], renamed);
    // The exit status is 0 only when the write back succeeded.
    return out ? 0 : 1;
}
