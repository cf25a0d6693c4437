#pragma once

#include "params/ConvertWarped.h"
#include "params/ParamRelays.h"
#include "params/arrays/Relaxed.h"

namespace Quarnel {

// A rate as a note value such as "1/8d Note". The plain value is that note's rate in hertz at 120 beats per minute;
// the scale of the listed parameters carries the tempo.
class ConvertLfoBeat : public ConvertFloatWarped<WarpBpm>, public ParamUpdater {
public:
    ConvertLfoBeat();

    // Takes over the range of a converter in hertz.
    explicit ConvertLfoBeat(const ConvertLfoHz& hertz);

    float TextToValue(const char* text) const override;
    StringFixed& ValueToText(StringFixed& out, float value, bool fullPrecision) const override;

    // Always gives a note value.
    float FromNormalised(float normalised) const override;

    void SetTempo(double newBpm);
    double GetTempo() const { return bpm; }
    float GetFactor() const { return static_cast<float>(bpm * (1.0 / 120)); }

private:
    Relaxed<double> bpm = 120;
};

// An LFO's rate: in hertz, or as a note value while the LFO is synced. Both normalise alike, so the knob stays where
// it is when the mode changes.
class ConvertLfoHzBeat : public ConvertExp, public ParamUpdater {
public:
    explicit ConvertLfoHzBeat(const char* hzRangeText);

    // A text that names its unit is read in that unit, whatever the mode.
    float TextToValue(const char* text) const override;
    StringFixed& ValueToText(StringFixed& out, float value, bool fullPrecision) const override;
    float FromNormalised(float normalised) const override;

    // The converter of one mode, whichever is live.
    const ConvertValue& GetMode(bool synced) const;

    void SetSync(bool on); // on any thread
    bool IsSynced() const { return sync; }
    void SetTempo(float bpm); // on the audio thread

private:
    void UpdateScale();

    ConvertLfoHz hertz;
    ConvertLfoBeat notes;
    Relaxed<bool> sync;
};

} // namespace Quarnel
