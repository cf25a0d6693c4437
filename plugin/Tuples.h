#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace Quarnel {

// Settings and presets keep their values as children of the form <Tuple Key="..." Value="..."/>.

// Each finds the first tuple with the key, in any letter case, and a value that is not empty. If there is none it
// returns false and leaves its output alone. A value that is no number reads as 0.
bool GetTupleString(const juce::XmlElement& parent, juce::StringRef key, juce::String& text);
bool GetTupleDouble(const juce::XmlElement& parent, juce::StringRef key, double& number);
bool GetTupleInt64(const juce::XmlElement& parent, juce::StringRef key, std::int64_t& number);
bool GetTupleBool(const juce::XmlElement& parent, juce::StringRef key, bool& on);
// Whether there is a tuple with the key, even one with an empty value.
bool HasTuple(const juce::XmlElement& parent, juce::StringRef key);

void AddTupleString(juce::XmlElement& parent, const juce::String& key, const juce::String& text);
void AddTupleText(juce::XmlElement& parent, const juce::String& key, const char* utf8);
void AddTupleDouble(juce::XmlElement& parent, const juce::String& key, double number);
void AddTupleInt64(juce::XmlElement& parent, const juce::String& key, std::int64_t number);
void AddTupleBool(juce::XmlElement& parent, const juce::String& key, bool on);

} // namespace Quarnel
