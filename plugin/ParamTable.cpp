// The 127 parameters. Their names are the keys of presets and the labels in hosts, so even a misspelt one stays.

#include "plugin/ResFiltFilter.h"

#include "params/ParamTmpl.h"
#include "plugin/ModMatrixNames.h"

namespace Quarnel {
namespace {

namespace P = ParamIndex;

// A destination of the matrix: the parameter that it modulates, and the range of its depths.
struct Destination {
    // The index of the parameter that the Dest Value macro stands for when this destination is
    // selected. The rows of Destinations keep the order of the names in ModMatrixNames.cpp and of
    // the switches from P::ModHpFreq on, because one dest number indexes them all.
    int param;
    const ConvertFloatSnapMiddle ParamConverters::*depth;
};

// clang-format off
constexpr Destination Destinations[ModDestCount] = {
    {P::HpFreq, &ParamConverters::pitchDepth},
    {P::HpRes,  &ParamConverters::resDepth},
    {P::Shift,  &ParamConverters::pitchDepth},
    {P::LpFreq, &ParamConverters::pitchDepth},
    {P::LpRes,  &ParamConverters::resDepth},
    {P::Pre,    &ParamConverters::gainDepth},
    {P::Post,   &ParamConverters::gainDepth},
};
// clang-format on

} // namespace

// Fills a processor's table. A row says how a change travels, to which setter of which object, and then gives the
// parameter's index, name, default and converter.
class ResFiltFilter::ParamTable {
public:
    // Binding filter is all that the constructor does itself; the other members take their
    // references from it through their initialisers below.
    explicit ParamTable(ResFiltFilter& filter) : filter(filter) {}

    // clang-format off
    void AddFilters() {
        // The index in a row, not the row's place in the list, decides where the parameter goes in
        // the table, so rows can be grouped freely.
        Block<float,    &ResFilt::SetLpFreq>   (engine, P::LpFreq,    "Lp Freq",     "20 kHz", c.cutoff);
        Smoothed<float, &ResFilt::SetLpRes>    (engine, P::LpRes,     "Lp Res",      "15 %",   c.resonance);
        Smoothed<float, &ResFilt::SetLpDrive>  (engine, P::LpDrive,   "Lp Drive",    "0 dB",   c.drive);
        Block<float,    &ResFilt::SetShift>    (engine, P::Shift,     "Shift",       "0 st",   c.shift);
        Block<float,    &ResFilt::SetHpFreq>   (engine, P::HpFreq,    "Hp Freq",     "0 Hz",   c.cutoff);
        Smoothed<float, &ResFilt::SetHpRes>    (engine, P::HpRes,     "Hp Res",      "15 %",   c.resonance);
        Smoothed<float, &ResFilt::SetHpDrive>  (engine, P::HpDrive,   "Hp Drive",    "0 dB",   c.drive);
        Block<float,    &ResFilt::SetSpread>   (engine, P::Spread,    "Spread",      "0 st",   c.shift);
        Block<bool,     &ResFilt::SetLp4Pole>  (engine, P::Lp4Pole,   "Lp 4 Pole",   "No",     c.onOff);
        Block<int,      &ResFilt::SetLpCircuit>(engine, P::LpCircuit, "Lp Circuit",  "SMP HD", c.circuit);
        Block<bool,     &ResFilt::SetLpSafeRes>(engine, P::LpSafeRes, "Lp Safe Res", "No",     c.onOff);
        Block<bool,     &ResFilt::SetLpActive> (engine, P::LpActive,  "Lp Active",   "Yes",    c.onOff);
        Block<bool,     &ResFilt::SetHp4Pole>  (engine, P::Hp4Pole,   "Hp 4 Pole",   "No",     c.onOff);
        Block<int,      &ResFilt::SetHpCircuit>(engine, P::HpCircuit, "Hp Circuit",  "SMP HD", c.circuit);
        Block<bool,     &ResFilt::SetHpSafeRes>(engine, P::HpSafeRes, "Hp Safe Res", "No",     c.onOff);
        Block<bool,     &ResFilt::SetHpActive> (engine, P::HpActive,  "Hp Active",   "No",     c.onOff);
        Smoothed<float, &ResFilt::SetPre>      (engine, P::Pre,       "Pre",         "0 dB",   c.gain);
        Smoothed<float, &ResFilt::SetPost>     (engine, P::Post,      "Post",        "0 dB",   c.gain);
        Smoothed<float, &ResFilt::SetMix>      (engine, P::Mix,       "Mix",         "0 dB",   c.mix);
        Block<int,      &ResFilt::SetPad>      (engine, P::Pad,       "Pad",         "0 dB",   c.pad);
        // This row and the next have the indices 119 and 120, after the matrix and Power, although
        // they belong with the filters: hosts know the lower numbers already by their present
        // meaning.
        Block<bool,     &ResFilt::SetStepShSp> (engine, P::StepShSp,  "Step ShSp",   "No",     c.onOff);
        Block<int,      &ResFilt::SetRouting>  (engine, P::Routing,   "Routing",     "Serial", c.routing);
    }

    void AddLfos() {
        Block<bool,     &ResFilt::SetLfo1Active>   (engine,     P::Lfo1Active, "Lfo1 Active", "Off",    c.onOff);
        Block<float,    &LfoSin2::SetFreqHz>       (lfo1,       P::Lfo1Rate,   "Lfo1 Rate",   "1 Hz",   c.lfo1Rate);
        Smoothed<float, &LfoSin2::SetMult>         (lfo1,       P::Lfo1Mult,   "Lfo1 Mult",   "1 x",    c.multiplier);
        Smoothed<float, &LfoSin2::SetSpread>       (lfo1,       P::Lfo1Spread, "Lfo1 Spread", "0 deg",  c.degrees);
        // The object is the converter of the rate, not the LFO. It is the same one that the Lfo1
        // Rate row uses, so the switch acts on how that parameter's values are converted.
        AtOnce<bool,    &ConvertLfoHzBeat::SetSync>(c.lfo1Rate, P::Lfo1Sync,   "Lfo1 Sync",   "No",     c.onOff);
        Block<bool,     &LfoSin2::SetUni>          (lfo1,       P::Lfo1Uni,    "Lfo1 Uni",    "No",     c.onOff);
        Trigger<float,  &LfoSin2::SetTrigger>      (lfo1,       P::Lfo1Trig,   "Lfo1 Trig",   "0",      c.percent);
        Block<bool,     &LfoSin2::SetMidi>         (lfo1,       P::Lfo1Midi,   "Lfo1 Midi",   "No",     c.onOff);
        Block<int,      &LfoSin2::SetLevel>        (lfo1,       P::Lfo1Level,  "Lfo1 Level",  "Full",   c.lfoLevel);
        Block<bool,     &ResFilt::SetLfo2Active>   (engine,     P::Lfo2Active, "Lfo2 Active", "No",     c.onOff);
        Block<float,    &LfoRhythmic2::SetFreqHz>  (lfo2,       P::Lfo2Rate,   "Lfo2 Rate",   "1 Hz",   c.lfo2Rate);
        Smoothed<float, &LfoRhythmic2::SetMult>    (lfo2,       P::Lfo2Mult,   "Lfo2 Mult",   "1 x",    c.multiplier);
        Smoothed<float, &LfoRhythmic2::SetAsym>    (lfo2,       P::Lfo2Asym,   "Lfo2 Asym",   "0 %",    c.shape);
        Smoothed<float, &LfoRhythmic2::SetCurve>   (lfo2,       P::Lfo2Curve,  "Lfo2 Curve",  "0 %",    c.shape);
        Smoothed<float, &LfoRhythmic2::SetSwing>   (lfo2,       P::Lfo2Swing,  "Lfo2 Swing",  "0 %",    c.shape);
        Smoothed<float, &LfoRhythmic2::SetRand>    (lfo2,       P::Lfo2Rand,   "Lfo2 Rand",   "0 %",    c.shape);
        Smoothed<float, &LfoRhythmic2::SetPhase>   (lfo2,       P::Lfo2Phase,  "Lfo2 Phase",  "0 deg",  c.degrees);
        Smoothed<float, &LfoRhythmic2::SetSpread>  (lfo2,       P::Lfo2Spread, "Lfo2 Spread", "0 deg",  c.degrees);
        // Starts as Yes where Lfo1 Sync starts as No, which works only because c.lfo1Rate and
        // c.lfo2Rate are separate objects.
        AtOnce<bool,    &ConvertLfoHzBeat::SetSync>(c.lfo2Rate, P::Lfo2Sync,   "Lfo2 Sync",   "Yes",    c.onOff);
        Block<bool,     &LfoRhythmic2::SetUni>     (lfo2,       P::Lfo2Uni,    "Lfo2 Uni",    "No",     c.onOff);
        Trigger<float,  &LfoRhythmic2::SetTrigger> (lfo2,       P::Lfo2Trig,   "Lfo2 Trig",   "0 %",    c.percent);
        Block<bool,     &LfoRhythmic2::SetOnce>    (lfo2,       P::Lfo2Once,   "Lfo2 Once",   "No",     c.onOff);
        Block<int,      &LfoRhythmic2::SetSource>  (lfo2,       P::Lfo2Source, "Lfo2 Source", "Manual", c.lfo2Source);
        Block<int,      &LfoRhythmic2::SetLevel>   (lfo2,       P::Lfo2Level,  "Lfo2 Level",  "Full",   c.lfoLevel);
    }

    void AddFollowersAndFm() {
        Block<bool,      &ResFilt::SetEnv1Active>(engine, P::Env1Active,  "Env1 Active",   "No",      c.onOff);
        Smoothed<double, &EnvFlwAHR::SetAttack>  (env1,   P::Env1Attack,  "Env1 Attack",   "1 mS",    c.attack);
        Smoothed<double, &EnvFlwAHR::SetHold>    (env1,   P::Env1Hold,    "Env1 Hold",     "0 mS",    c.hold);
        Smoothed<double, &EnvFlwAHR::SetRelease> (env1,   P::Env1Release, "Env1 Relelase", "250 mS",  c.release);
        Smoothed<double, &EnvFlwAHR::SetSens>    (env1,   P::Env1Sens,    "Env1 Sens",     "50 %",    c.percent);
        Block<int,       &EnvFlwAHR::SetMode>    (env1,   P::Env1Mode,    "Env1 Mode",     "Gate",    c.envMode);
        Block<int,       &EnvFlwAHR::SetSource>  (env1,   P::Env1Source,  "Env1 Source",   "In Main", c.envSource);
        Trigger<float,   &EnvFlwAHR::SetTrigger> (env1,   P::Env1Trig,    "Env1 Trig",     "0",       c.percent);
        Block<bool,      &ResFilt::SetEnv2Active>(engine, P::Env2Active,  "Env2 Active",   "No",      c.onOff);
        Smoothed<double, &EnvFlwAHR::SetAttack>  (env2,   P::Env2Attack,  "Env2 Attack",   "1 mS",    c.attack);
        Smoothed<double, &EnvFlwAHR::SetHold>    (env2,   P::Env2Hold,    "Env2 Hold",     "0 mS",    c.hold);
        Smoothed<double, &EnvFlwAHR::SetRelease> (env2,   P::Env2Release, "Env2 Relelase", "250 mS",  c.release);
        Smoothed<double, &EnvFlwAHR::SetSens>    (env2,   P::Env2Sens,    "Env2 Sens",     "50 %",    c.percent);
        Block<int,       &EnvFlwAHR::SetMode>    (env2,   P::Env2Mode,    "Env2 Mode",     "Gate",    c.envMode);
        Block<int,       &EnvFlwAHR::SetSource>  (env2,   P::Env2Source,  "Env2 Source",   "In Main", c.envSource);
        Trigger<float,   &EnvFlwAHR::SetTrigger> (env2,   P::Env2Trig,    "Env2 Trig",     "0",       c.percent);
        Block<bool,      &ResFilt::SetFmActive>  (engine, P::FmActive,    "Fm Active",     "No",      c.onOff);
        Block<int,       &ResFilt::SetFmSource>  (engine, P::FmSource,    "Fm Source",     "In Main", c.fmSource);
        Block<int,       &ResFilt::SetFmLevel>   (engine, P::FmLevel,     "Fm Level",      "Full",    c.fmLevel);
    }

    void AddGlideAndKeys() {
        Smoothed<float, &ResFilt::SetGlideTime>   (engine, P::Glide,        "Glide",         "250 mS", c.glideTime);
        Block<int,      &ResFilt::SetGlideMode>   (engine, P::GlideMode,    "Glide Mode",    "2 Pole", c.glideMode);
        Block<bool,     &ResFilt::SetGlideTrack>  (engine, P::GlideTrack,   "Glide Track",   "No",     c.onOff);
        Block<bool,     &ResFilt::SetMidiActive>  (engine, P::MidiActive,   "Midi Active",   "No",     c.onOff);
        Block<bool,     &ResFilt::SetLegato>      (engine, P::Legato,       "Legato",        "No",     c.onOff);
        Smoothed<float, &ResFilt::SetKeyTrack>    (engine, P::Track,        "Track",         "100%",   c.keyTrack);
        Block<bool,     &ResFilt::SetLpKeyTrack>  (engine, P::LpKeyTrack,   "Lp KeyTrack",   "No",     c.onOff);
        Block<bool,     &ResFilt::SetHpKeyTrack>  (engine, P::HpKeyTrack,   "Hp KeyTrack",   "No",     c.onOff);
        Block<bool,     &ResFilt::SetLfo2KeyTrack>(engine, P::Lfo2KeyTrack, "Lfo2 KeyTrack", "No",     c.onOff);
    }

    void AddProcessorsOwn() {
        // The setter belongs to the processor, but the call still waits for the block queue, so it
        // runs where that queue is drained and not on the thread that made the change.
        Block<int,   &ResFiltFilter::SetLfo2Pattern>(filter, P::Lfo2Pattern, "Lfo2 Pattern", "0",       c.pattern);
        AtOnce<int,  &ResFiltFilter::SetSourceView> (filter, P::SourceView,  "Source View",  "Lfo 1",   c.sourceView);
        AtOnce<int,  &ResFiltFilter::SetDestSelect> (filter, P::DestSelect,  "Dest Select",  "Lp Freq", c.destSelect);
        // SetPower only stores a relaxed flag that IsDry reads, so it can run on whatever thread
        // sets the parameter.
        AtOnce<bool, &QuarnelFilter::SetPower>      (filter, P::Power,       "Power",        "Yes",     c.onOff);
        // Written out with Add, because the helpers below take a setter through Direct1 and have
        // no place for the extra argument, the step counts of the LFO.
        Add<ParamS1DTmpl<int, Direct2<&ResFiltFilter::SetLfo2StepCount>>>(
            P::Lfo2Steps, "Lfo2 Steps", "4", &c.stepCount, &filter, &filter.blockQueue, lfo2.GetSteps().counts);
    }
    // clang-format on

    void AddMatrix() {
        using Switch = ParamISTmpl<bool, Direct2<&ResFilt::SetDestActive>>;
        using Depth = ParamIISTmpl<float, Direct3<&ResFilt::SetDestSourceDepth>>;
        // One dest number drives the whole turn of the loop. For dest 3 the switch has the index
        // 76 + 3 = 79, which is P::ModLpFreq, and the name "Mod LpFreq", and its depths use
        // pitchDepth.
        for (int dest = 0; dest < ModDestCount; ++dest) {
            // Kept in a variable because toRawUTF8 points into the string, which must live until
            // Add returns.
            const juce::String name = juce::String("Mod ") + GetModDestName(dest).GetChars();
            Add<Switch>(P::ModHpFreq + dest, name.toRawUTF8(), "Yes", &c.onOff, &engine, dest, &filter.blockQueue);
            // Cell and GetModCellName take the source first, but the parameter takes dest and then
            // source. All are plain ints, so a swap would compile and address the wrong cell.
            // Source 2 with dest 3 gives 83 + 5 * 3 + 2 = 100, named "Env1]LpFreq"; the last cell
            // is 83 + 5 * 6 + 4 = 117, just below Power.
            for (int source = 0; source < ModSourceCount; ++source)
                Add<Depth>(P::Cell(source, dest), GetModCellName(source, dest).GetChars(), "0",
                           &(c.*Destinations[dest].depth), &engine, dest, source, &filter.smoothedQueue);
        }
    }

    // Each macro has a member for every destination.
    void AddMacros() {
        // The member for dest 3 is P::LpFreq, so the macro covers parameters with different
        // converters.
        AddMacro(P::DestValue, "Dest Value", [](int dest) { return Destinations[dest].param; });
        // Counting on from DepthLfo1 relies on the five depth macros standing in the enum in the
        // order of the sources. For source 1 the macro is "Depth Lfo2" and its members are the
        // cells 84, 89, 94 and so on to 114, one from each destination.
        for (int source = 0; source < ModSourceCount; ++source)
            AddMacro(P::DepthLfo1 + source, juce::String("Depth ") + GetModSourceName(source).GetChars(),
                     [source](int dest) { return P::Cell(source, dest); });
    }

private:
    using Text = const char*;

    // Builds a parameter of the given class from its index and the remaining arguments, and gives
    // it to the table.
    template <class Class, class... Arguments>
    void Add(int index, Arguments&&... arguments) {
        // The index is used twice, as the place in the table and as the parameter's own number.
        // The two must agree: the queues find a parameter by its place, while the smoother files
        // its ramp under GetIndex.
        filter.params.SetParam(index, std::make_unique<Class>(index, arguments...));
    }

    // Reaches the setter at the start of the next block.
    template <class T, auto Setter>
    void Block(auto& object, int index, Text name, Text initial, const ConvertValue& converter) {
        // The queue's Apply looks the parameter up by index and calls ApplyValue on it, so the
        // setter runs on the thread that drains the queue. There is no ramp: the setter gets the
        // new value in one step.
        Add<ParamSTmpl<T, Direct1<Setter>>>(index, name, initial, &converter, &object, &filter.blockQueue);
    }

    // Like Block, but a pulse between two blocks is not lost.
    template <class T, auto Setter>
    void Trigger(auto& object, int index, Text name, Text initial, const ConvertValue& converter) {
        // Uses the same queue as Block and differs only in the class of the parameter. A value
        // that rises and falls back to 0 between two drains would look unchanged if only its
        // latest state counted.
        Add<ParamTTmpl<T, Direct1<Setter>>>(index, name, initial, &converter, &object, &filter.blockQueue);
    }

    // Reaches the setter as a ramp.
    template <class T, auto Setter>
    void Smoothed(auto& object, int index, Text name, Text initial, const ConvertValue& converter) {
        // Differs from Block only in the queue, whose Apply sets a target in the smoother instead
        // of applying the value. The setter is then called for each sub-block until the ramp
        // arrives, with values in between, so this suits continuous values: a switch or a list
        // would pass through items that nobody chose.
        Add<ParamSTmpl<T, Direct1<Setter>>>(index, name, initial, &converter, &object, &filter.smoothedQueue);
    }

    // Calls the setter on the thread that makes the change.
    template <class T, auto Setter>
    void AtOnce(auto& object, int index, Text name, Text initial, const ConvertValue& converter) {
        // No queue is handed over. The setter can run while a block is being processed, so it must
        // bear being called from any thread that may set a parameter.
        Add<ParamTmpl<T, Direct1<Setter>>>(index, name, initial, &converter, &object);
    }

    // A macro has no converter, default or setter of its own here, only an index, a name and its
    // members.
    void AddMacro(int index, const juce::String& name, auto memberFor) {
        Add<ParamMacro>(index, name.toRawUTF8());
        filter.destRelay.Add(filter.params[index]);
        // Members are linked in the order of the destinations. Each must be in the table already,
        // because it is looked up there by its index.
        for (int dest = 0; dest < ModDestCount; ++dest)
            ParamGroup::LinkMember(filter.params[index], filter.params[memberFor(dest)]);
    }

    // Must stay the first member, as members are initialised in the order of their declaration and
    // those below read it. For the same reason engine comes before the LFOs and followers that are
    // fetched from it.
    ResFiltFilter& filter;
    ParamConverters& c = filter.converters;
    ResFilt& engine = filter.engine;
    LfoSin2& lfo1 = engine.GetLfo1();
    LfoRhythmic2& lfo2 = engine.GetLfo2();
    EnvFlwAHR& env1 = engine.GetEnv1();
    EnvFlwAHR& env2 = engine.GetEnv2();
};

// Has to run before Initialise, which reads the value of each parameter into the init preset. The
// defaults given in the rows thus become the values that every preset document is read over.
void ResFiltFilter::BuildParamTable() {
    // Count and not HostCount: the six macros have places in the table too, from 121 to 126,
    // although hosts are not told of them.
    params.SetSize(P::Count);
    // Reserves the ramps here, so that the audio thread need not allocate. SetTarget indexes by
    // parameter number without a check, so the size must cover every index in the table.
    smoother.SetSize(P::Count);
    // This queue keeps its smoother and table from here on, while the other two are given their
    // target with each call of Drain.
    smoothedQueue.Init(P::Count, smoother, params);
    editorQueue.Init(P::Count);
    blockQueue.Init(P::Count);

    // Lives only for this call. What the parameters are given are addresses of the processor's own
    // objects, not of this helper.
    ParamTable table(*this);
    table.AddFilters();
    table.AddLfos();
    table.AddFollowersAndFm();
    table.AddGlideAndKeys();
    table.AddProcessorsOwn();
    table.AddMatrix();
    // Comes last, since a macro links to parameters that the calls above have put in the table,
    // both plain ones such as P::LpFreq and the cells of the matrix.
    table.AddMacros();

    // The engine turns pitches back into hertz, and the synced rates follow the tempo.
    engine.SetCutoffScale(converters.cutoff.GetMin(), converters.cutoff.GetInvRange(), converters.cutoff.GetOffset());
    // Each rate is registered with its own converter, the one that its sync switch acts on. The
    // rows must have been added by now, because the parameter is fetched from the table.
    converters.lfo1Rate.Add(params[P::Lfo1Rate]);
    converters.lfo2Rate.Add(params[P::Lfo2Rate]);
}

} // namespace Quarnel
