#include "params/IndexedValueSetter.h"

#include <bit>
#include <cassert>

// A writer goes from the value to its bit to the summary, and the reader the opposite way, clearing each mark before
// it looks at what the mark stands for. So whatever the reader misses is marked again behind it.

namespace Quarnel {

void IndexedValueSetter::Init(int size) {
    assert(size <= WordBits * WordBits);
    summary = 0;
    bitmap = std::vector<std::atomic<Word>>(size / WordBits + 1);
    values.assign(size, 0.0f);
}

void IndexedValueSetter::Set(int index, float value) {
    values[index] = value;
    bitmap[index / WordBits] |= Word{1} << index % WordBits;
    summary |= Word{1} << index / WordBits;
}

int IndexedValueSetter::Drain() {
    if (summary == 0)
        return 0;

    int applied = 0;
    for (Word words = summary.exchange(0); words != 0; words &= words - 1) {
        const int word = std::countr_zero(words);
        for (Word bits = bitmap[word]; bits != 0; bits &= bits - 1) {
            const int bit = std::countr_zero(bits);
            const int index = word * WordBits + bit;
            bitmap[word] &= ~(Word{1} << bit);
            Apply(index, values[index]);
            ++applied;
        }
    }
    return applied;
}

} // namespace Quarnel
