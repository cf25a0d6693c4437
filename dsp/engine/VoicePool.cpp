/*
 * Key events only add or mark voices. Sort then ranks them and gives the slot to voices[0], whose
 * changed flag TakeChange reads and clears.
 */
#include "dsp/engine/VoicePool.h"

#include <algorithm>
#include <span>
#include <utility>

namespace Quarnel {

void VoicePool::NoteOn(int key, int velocity) {
    // In a full pool the note replaces the voice that it would have taken the slot from.
    Voice& voice = count < Capacity ? voices[count++] : *std::ranges::min_element(voices, CompareVoiceNewest{});
    // This also clears assigned, so Sort sees a replaced slot holder as a new one.
    voice = {.stamp = ++noteCounter, .key = key, .velocity = velocity, .held = true};
}

void VoicePool::NoteOff(int key) {
    for (Voice& voice : std::span(voices).first(count)) {
        if (voice.key == key) {
            voice.held = false;
            voice.changed = true;
        }
    }
}

void VoicePool::Sort() {
    if (count == 0)
        return;
    std::ranges::sort(std::span(voices).first(count), CompareVoiceNewest{});

    // The first voice stays even when released, so that TakeChange can still report its release.
    while (count > 1 && !voices[count - 1].held)
        --count;
    // A held key that loses the slot here can win it back, as legato, once the newer key is
    // released.
    for (int i = 1; i < count; ++i)
        voices[i].assigned = false;

    Voice& first = voices[0];
    const bool takesSlot = !first.assigned;
    if (takesSlot) {
        first.assigned = first.changed = true;
        first.legato = slotWasBusy;
    }
    slotWasBusy = takesSlot || first.held;
}

const Voice* VoicePool::TakeChange() {
    return count > 0 && std::exchange(voices[0].changed, false) ? &voices[0] : nullptr;
}

} // namespace Quarnel
