/*
 * Holds one table entry per member, in the enumeration's order, and a hash index over their names.
 * Going from a member to its description is a plain array access. Going from a name to a member
 * hashes the lower-case name and probes the index, which is built from the table by the first call
 * that needs it.
 */
#include "MemberTable.h"

#include <array>
#include <cstring>

namespace ecremu {

namespace {

constexpr MemberInfo table[memberCount] = {
#define ECREMU_INFO_PROPERTY(name, type, writable) {#name, false, ValueType::type, writable},
#define ECREMU_INFO_METHOD(name) {#name, true, ValueType::Int, false},
    ECREMU_PROPERTIES(ECREMU_INFO_PROPERTY) ECREMU_METHODS(ECREMU_INFO_METHOD)
#undef ECREMU_INFO_PROPERTY
#undef ECREMU_INFO_METHOD
};

constexpr char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

uint32_t hashLower(const char* name) {
    uint32_t hash = 2166136261u;
    for (; *name; ++name)
        hash = (hash ^ static_cast<unsigned char>(lower(*name))) * 16777619u;
    return hash;
}

bool equalsIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (lower(*a) != lower(*b))
            return false;
    }
    // Equal only when both strings end together, so "Value" does not match "ValuePurpose".
    return *a == *b;
}

// Open addressing over the lower-case hash; filled once, read only afterwards.
class NameIndex {
public:
    static constexpr uint32_t size = 256; // a power of two, well above the member count

    NameIndex() {
        buckets.fill(-1);
        for (int i = 0; i < memberCount; ++i) {
            uint32_t slot = hashLower(table[i].name) & (size - 1);
            // A taken bucket sends the entry on to the next one, 255 wrapping to 0; the loop ends
            // because there are fewer members than buckets.
            while (buckets[slot] >= 0)
                slot = (slot + 1) & (size - 1);
            buckets[slot] = static_cast<int16_t>(i);
            names[i] = QString::fromLatin1(table[i].name);
        }
    }

    bool find(const char* name, Member& member) const {
        uint32_t slot = hashLower(name) & (size - 1);
        for (; buckets[slot] >= 0; slot = (slot + 1) & (size - 1)) {
            if (equalsIgnoringCase(table[buckets[slot]].name, name)) {
                member = static_cast<Member>(buckets[slot]);
                return true;
            }
        }
        return false;
    }

    std::array<int16_t, size> buckets;
    std::array<QString, memberCount> names;
};

const NameIndex& nameIndex() {
    static const NameIndex index;
    return index;
}

} // namespace

const MemberInfo& memberInfo(Member member) {
    return table[index(member)];
}

const QString& memberName(Member member) {
    return nameIndex().names[index(member)];
}

bool findMember(const char* name, Member& member) {
    return name && nameIndex().find(name, member);
}

// member is also written when the name belongs to a property and the answer is false, so use it
// only after true.
bool findMethod(const QString& name, Member& member) {
    return findMember(name.toLatin1().constData(), member) && isMethod(member);
}

} // namespace ecremu
