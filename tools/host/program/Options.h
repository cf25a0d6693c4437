#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

namespace Quarnel::Hosting {

// The command line. Throws for one that makes no sense.
struct Options {
    static const char* const Usage;

    explicit Options(const juce::StringArray& arguments);

    struct Note {
        int number, velocity;
        double start, length; // In seconds.
    };
    // Keys pressed after a double click on the editor, in the editor's pixels.
    struct Typing {
        int x, y;
        juce::String text;
    };
    using Assignments = std::vector<std::pair<juce::String, juce::String>>;

    juce::String library, entryPoint = "VSTPluginMain";
    std::optional<juce::File> input, sideChain, output, preset, screenshot;
    Assignments parameters, settings;
    std::vector<Note> notes;
    std::optional<Typing> typing;
    double tempo = 120, from = 0, standSeconds = 0.5;
    int blockSize = 512, rounds = 1;
    bool editor = false;

private:
    void Set(const juce::String& option, const juce::String& value);
};

} // namespace Quarnel::Hosting
