// The test host: loads a built library, filters a file through it and shows its editor.

#include "tools/host/EditorView.h"
#include "tools/host/State.h"
#include "tools/host/program/Playback.h"

#include <iostream>

using namespace Quarnel::Hosting;

namespace {

// Looks only at the middle row and compares it with its leftmost pixel. A picture less than two
// pixels wide counts as blank.
bool IsBlank(const juce::Image& picture) {
    for (int x = 1; x < picture.getWidth(); ++x)
        if (picture.getPixelAt(x, picture.getHeight() / 2) != picture.getPixelAt(0, picture.getHeight() / 2))
            return false;
    return true;
}

// The texts are in index order, so two lists from the same instance can be compared entry by
// entry.
std::vector<std::string> ParameterTexts(VstInstance& instance) {
    std::vector<std::string> texts;
    for (int index = 0; index < instance.effect->numParameters; ++index)
        texts.push_back(instance.GetText(Quarnel::Vst::Opcode::GetParameterText, index));
    return texts;
}

// The host's loop keeps every key, so only the library can bring them to its editor.
void TypeIntoEditor(VstInstance& instance, EditorView& view, const Options::Typing& typing) {
    constexpr int SettleMilliseconds = 500;
    const auto before = ParameterTexts(instance);
    // The pauses let the editor handle what came before: first its opening, then the double click,
    // and at last the typed text, before the parameters are read again.
    view.RunFor(SettleMilliseconds, true);
    view.GetWindow().DoubleClick(typing.x, typing.y);
    view.RunFor(SettleMilliseconds, true);
    view.GetWindow().Type(typing.text);
    view.RunFor(SettleMilliseconds, true);

    const auto after = ParameterTexts(instance);
    for (std::size_t index = 0; index < after.size(); ++index)
        if (after[index] != before[index])
            std::cout << instance.GetText(Quarnel::Vst::Opcode::GetParameterName, static_cast<std::int32_t>(index))
                      << '=' << after[index] << '\n';
}

// Audio and window events take turns on this one thread: each frame processes about 20 ms of sound
// and then runs the window for 20 ms. The screenshot comes before any typing, so it shows the
// editor as it was.
void ShowEditor(VstInstance& instance, Playback& playback, const Options& options) {
    constexpr int FrameMilliseconds = 20, FramesBeforeScreenshot = 40, MostFramesBeforeScreenshot = 3000;
    EditorView view(instance);
    const auto showFrame = [&] {
        // The divisor is a double, since 20 / 1000 in integers would be 0 and no sound would be
        // processed.
        playback.LoopFor(FrameMilliseconds / 1000.0);
        return view.RunFor(FrameMilliseconds);
    };

    if (options.screenshot) {
        // The displays need a moment to fill, and on a busy machine even the first paint may take longer.
        for (int frame = 0; frame < MostFramesBeforeScreenshot; ++frame) {
            // At least 40 frames pass, 800 ms of window time, before the first look. After 3000
            // frames, at least a minute, the picture is saved even if it is blank.
            if (frame >= FramesBeforeScreenshot && !IsBlank(view.Capture()))
                break;
            showFrame();
        }
        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream(view.Capture(), png);
        WriteFile(png.getMemoryBlock(), *options.screenshot);
    }
    if (options.typing)
        TypeIntoEditor(instance, view, *options.typing);
    // The option is tested first, so without it no further frame runs. Otherwise the loop ends
    // when the user closes the window.
    while (options.editor && showFrame()) {
    }
}

// The order of the locals matters: they are destroyed in reverse, so the effect is closed while
// its library is still loaded, and the library goes last.
void RunRound(const Options& options) {
    Library library(options.library);
    VstInstance instance(library, options.entryPoint.toStdString());
    if (options.preset)
        LoadPreset(instance, *options.preset);
    for (const auto& [key, text] : options.settings)
        SetSetting(instance, key, text);
    // Parameters come after the chunk edits, so that they override the values from the preset.
    for (const auto& [name, text] : options.parameters)
        instance.SetParameterText(name.toStdString(), text.toStdString());

    // The constructor already processes silence to let parameters settle, so it has to come after
    // they are set.
    Playback playback(instance, options);
    if (options.output)
        WriteWav(playback.Render(), *options.output);
    if (options.editor || options.screenshot || options.typing)
        ShowEditor(instance, playback, options);
}

} // namespace

// Returns 2 with the usage text if the first argument is not a library, 1 after an error and 0
// otherwise.
int main(int argc, char** argv) {
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add(juce::String::createStringFromData(argv[i], static_cast<int>(std::strlen(argv[i]))));
    if (arguments.isEmpty() || arguments[0].startsWith("-")) {
        std::cerr << Options::Usage;
        return 2;
    }

    try {
        const Options options(arguments);
        for (int round = 0; round < options.rounds; ++round) {
            RunRound(options);
            // By now RunRound has destroyed its Library, so whatever still holds the file in
            // memory is a leftover of that round. This also ends the remaining rounds.
            if (Library::IsLoaded(options.library))
                throw std::runtime_error("the library stayed in memory after it was unloaded");
        }
    } catch (const std::exception& error) {
        std::cerr << "vorlane-host: " << error.what() << '\n';
        return 1;
    }
}
