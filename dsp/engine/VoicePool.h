#pragma once

#include <array>
#include <cstdint>

namespace Quarnel {

// One MIDI note.
struct Voice {
    std::int64_t stamp = 0; // larger is newer
    int key = 0, velocity = 0;
    bool held = false;     // the key is down
    bool assigned = false; // it has the slot
    bool legato = false;   // it took the slot from a key that was down
    bool changed = false;  // it has taken the slot or been released since the engine last looked
};

// Held voices come before released ones, and newer before older.
struct CompareVoiceNewest {
    bool operator()(const Voice& a, const Voice& b) const { return a.held != b.held ? a.held : a.stamp > b.stamp; }
};

// Last-note priority: the pool's one slot belongs to the newest key that is down, or else to the newest released one.
class VoicePool {
public:
    void Reset() { *this = {}; }

    void NoteOn(int key, int velocity);
    void NoteOff(int key);

    // Gives the slot to the voice that comes first, and forgets the other released ones.
    void Sort();

    // After Sort: the voice in the slot if it has changed since the last call, or else null.
    const Voice* TakeChange();

private:
    static constexpr int Capacity = 128;

    std::array<Voice, Capacity> voices;
    int count = 0;
    std::int64_t noteCounter = 0;
    bool slotWasBusy = false; // as of the last sort
};

} // namespace Quarnel
