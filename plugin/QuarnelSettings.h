#pragma once

#include "params/arrays/Relaxed.h"

#include <juce_core/juce_core.h>

#include <algorithm>

namespace Quarnel {

// An oversampling exponent n is written as "x" and the factor 2^n. A text that names no factor reads as 0, and a factor
// above the mode's highest as the highest.
juce::String OversamplingToText(int exponent);
int OversamplingFromText(const juce::String& text, bool realtime);

// The settings of one instance. The settings file holds those that new instances start with, and the state chunk those
// that belong to a project. Any thread may read and write them.
class QuarnelSettings {
public:
    static constexpr int MaxRealtimeExponent = 4, MaxRenderExponent = 6;
    static constexpr float MinGuiScale = 0.5f, MaxGuiScale = 2;

    virtual ~QuarnelSettings() = default;

    // The tuples of the chunk's settings element. A missing one leaves its setting as it is.
    virtual void WriteStateXml(juce::XmlElement& element) const;
    virtual void ReadStateXml(const juce::XmlElement& element);

    // The content of the settings file. A missing value raises saveNeeded; a foreign document is ignored.
    void WriteSettingsXml(juce::XmlElement& root) const;
    void ReadSettingsXml(const juce::XmlElement& root);

    Relaxed<bool> checkIo = false;     // Samples that are not finite are kept out of the input and the output.
    Relaxed<bool> hostPrograms = true; // The host is offered one program rather than none.
    juce::String presetLocation;       // As found at start-up, after which it is only read.
    Relaxed<bool> lockPad = true;      // Loading a preset leaves the pad alone.
    Relaxed<int> oversamplingRealtime = 0, oversamplingRender = 0; // exponents
    // Rendering never runs at a lower factor than playback.
    int EffectiveRenderExponent() const { return std::max<int>(oversamplingRealtime, oversamplingRender); }
    Relaxed<float> guiScale = 1;
    Relaxed<int> abIndex = 0; // The current compare slot: 0 for A, 1 for B.

    // Raised by the I/O check and lowered by the editor.
    Relaxed<bool> inputError = false, outputError = false;
    bool saveNeeded = false;

protected:
    static bool ReadSwitch(const juce::XmlElement& element, const juce::String& key, Relaxed<bool>& setting);

private:
    // What the file and the chunk both hold. The result says whether all of it was there.
    void WriteOversamplingAndScale(juce::XmlElement& element) const;
    bool ReadOversamplingAndScale(const juce::XmlElement& element);
};

// Vorlane's settings, which keep the pad lock in the project too.
class ResFiltSettings final : public QuarnelSettings {
public:
    void WriteStateXml(juce::XmlElement& element) const override;
    void ReadStateXml(const juce::XmlElement& element) override;
};

} // namespace Quarnel
