/*
 * Looks up the names of the matrix's sources and destinations in two fixed tables, and joins one
 * of each with a bracket to name a cell.
 */
#include "plugin/ModMatrixNames.h"

#include "dsp/engine/DisplayData.h"

#include <span>

namespace Quarnel {
namespace {

constexpr const char* SourceNames[ModSourceCount] = {"Lfo1", "Lfo2", "Env1", "Env2", "Fm"};
constexpr const char* DestNames[ModDestCount] = {"HpFreq", "HpRes", "Shift", "LpFreq", "LpRes", "Pre", "Post"};

StringFixed NameAt(std::span<const char* const> names, int index) {
    StringFixed name;
    if (index >= 0 && index < std::ssize(names))
        name.Assign(names[index]);
    return name;
}

} // namespace

StringFixed GetModSourceName(int source) {
    return NameAt(SourceNames, source);
}

StringFixed GetModDestName(int dest) {
    return NameAt(DestNames, dest);
}

StringFixed GetModCellName(int source, int dest) {
    StringFixed name = GetModSourceName(source);
    // An index out of range leaves its half empty: source 9 with dest 0 gives "]HpFreq".
    name.Append("]");
    name.Append(GetModDestName(dest).GetChars());
    return name;
}

} // namespace Quarnel
