// Opening the editor should cost little more than decoding its pictures, and an idle one next to nothing.

#include "bench/Bench.h"
#include "editor/ResFiltEditor.h"
#include "resources/Resources.h"
#include "tests/support/RepaintCounter.h"

#include <malloc.h>

namespace Quarnel::Bench {
namespace {

constexpr const char* Decoding = "Reference/decoding the editor's pictures";

// Touching fresh memory is half the cost of the pictures. As in a host, no round inherits the pages of the one before.
void ReturnFreeMemory(benchmark::State& state) {
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

void DecodePictures(benchmark::State& state) {
    for (auto _ : state) {
        ReturnFreeMemory(state);
        std::vector<juce::Image> pictures;
        for (const PictureFile& picture : PictureFiles) {
            const std::string_view file = Resources::Find(Resources::Pictures(), picture.name);
            pictures.push_back(juce::ImageFileFormat::loadFrom(file.data(), file.size()));
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// Each round opens an editor, paints all of it once, and closes it.
void OpenEditor(benchmark::State& state) {
    const juce::ScopedJuceInitialiser_GUI gui;
    ResFiltFilter filter;
    for (auto _ : state) {
        ReturnFreeMemory(state);
        ResFiltEditor editor(filter);
        editor.createComponentSnapshot(editor.getLocalBounds());
    }
    state.SetItemsProcessed(state.iterations());
}

void OpenSecondEditor(benchmark::State& state) {
    const juce::ScopedJuceInitialiser_GUI gui;
    ResFiltFilter filter;
    const ResFiltEditor first(filter);
    OpenEditor(state);
}

void TickUnchanged(benchmark::State& state) {
    const juce::ScopedJuceInitialiser_GUI gui;
    ResFiltFilter filter;
    ResFiltEditor editor(filter);
    auto& repaints = Test::RepaintCounter::AttachTo(editor);
    for (auto _ : state)
        editor.timerCallback();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(repaints.Take()) + " repaints");
}

const bool added = Add({Decoding, DecodePictures}) && Add({"Editor/open the first", OpenEditor, Decoding, 1.5}) &&
                   Add({"Editor/open a second", OpenSecondEditor, Decoding, 0.5}) &&
                   Add({"Editor/tick with nothing changed", TickUnchanged});

} // namespace
} // namespace Quarnel::Bench
