/*
 * Turns a circuit number and a stage into a new filter handler. The number picks a row of a
 * constant table, and the stage then picks one of the two classes that the row was instantiated
 * with.
 */
#include "dsp/models/FilterHandler.h"

#include "dsp/models/Cascade_JPR.h"
#include "dsp/models/Cascade_SHR.h"
#include "dsp/models/FilterHandlerBiquad.h"
#include "dsp/models/FilterHandlerCascade.h"
#include "dsp/models/LadderT_PRD_HP.h"
#include "dsp/models/LadderT_PRD_LP.h"
#include "dsp/models/SallenK_MS1.h"
#include "dsp/models/SallenK_MS2.h"
#include "dsp/models/SallenK_MS2_MD.h"
#include "dsp/models/SallenK_SMP.h"
#include "dsp/models/SallenK_SMP_MD.h"
#include "dsp/models/StateV_OSR.h"
#include "dsp/models/StateV_OSR_MD.h"

#include <iterator>

namespace Quarnel {
namespace {

// Each instantiation has the same signature whatever its two classes are, so plain function
// pointers to them fit in one table.
template <class LowPass, class HighPass>
std::unique_ptr<FilterHandler> Make(FilterStage stage) {
    if (stage == FilterStage::LowPass)
        return std::make_unique<LowPass>();
    return std::make_unique<HighPass>();
}

// In the order of CircuitType.
// clang-format off
constexpr std::unique_ptr<FilterHandler> (*Makers[])(FilterStage) = {
    Make<FilterHandlerSKFMD_Low<SallenK_MS2_MD>,             FilterHandlerSKFMD_High<SallenK_MS2_MD>>,
    Make<FilterHandlerSKFMD_Low<SallenK_SMP_MD>,             FilterHandlerSKFMD_High<SallenK_SMP_MD>>,
    Make<FilterHandlerSVFMD_Low<StateV_OSR_MD>,              FilterHandlerSVFMD_High<StateV_OSR_MD>>,
    Make<FilterHandlerSKF<SallenK_MS1_LP>,                   FilterHandlerSKF<SallenK_MS1_HP>>,
    Make<FilterHandlerSKF<SallenK_MS2_LP>,                   FilterHandlerSKF<SallenK_MS2_HP>>,
    Make<FilterHandlerSKF<SallenK_SMP_LP>,                   FilterHandlerSKF<SallenK_SMP_HP>>,
    Make<FilterHandlerSVF<StateV_OSR, FilterStage::LowPass>, FilterHandlerSVF<StateV_OSR, FilterStage::HighPass>>,
    Make<FilterHandlerCascade<Cascade_JPR_LP>,               FilterHandlerCascade<Cascade_JPR_HP>>,
    Make<FilterHandlerCascade<Cascade_SHR_LP>,               FilterHandlerCascade<Cascade_SHR_HP>>,
    Make<FilterHandlerCascade<LadderT_PRD_LP>,               FilterHandlerCascade<LadderT_PRD_HP>>,
};
// clang-format on
static_assert(std::size(Makers) == CircuitTypeCount);

} // namespace

// The caller owns the handler, and must give it a sample rate before settling it or filtering.
std::unique_ptr<FilterHandler> MakeFilterHandler(CircuitType type, FilterStage stage) {
    // The index isn't checked, so type must be 0 to 9: OsrHd is 6, and with HighPass yields
    // FilterHandlerSVF<StateV_OSR, FilterStage::HighPass>. The assertion compares only the number
    // of rows, so two swapped rows would still compile and give stored presets the wrong circuit.
    return Makers[static_cast<int>(type)](stage);
}

} // namespace Quarnel
