// What each FTMS transformator class is built from (see the header).
#include "Transformation/Utilities/Transformations/FTMSModeChoice.h"

#include "interfaces/QEL/ICalibrationConstantsFunctionalFTMS.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {
namespace {

using Functional = CVUKPtr<ICalibrationConstantsFunctional>;
using Physical = CVUKPtr<ICalibrationConstantsPhysicalFTMS>;
using Created = CVUKPtr<ICalibrationTransformator>;

// One class: whether functional constants offer the view it takes, new constants of that kind,
// and the class's creation over that view.
struct ClassRow {
    bool (*offers)(const Functional&);
    Functional (*constants)();
    Created (*transformator)(const Functional&, const Physical&);
};

template <class View> bool Offers(const Functional& functional) {
    return static_cast<bool>(CVUKDynPtr<View>(functional));
}

// New constants of View in their default state.
template <class View, CVUKPtr<View> (*create)()> Functional New() {
    return Functional(create());
}

// The transformator `create` makes over the View of `functional`; empty without it.
template <class View, auto create>
Created Over(const Functional& functional, const Physical& physical) {
    const CVUKDynPtr<View> view(functional);
    return view ? Created(create(CVUKPtr<View>(view), physical)) : Created();
}

using FTMS04 = ICalibrationConstantsFunctionalFTMS04;
using FTMS2 = ICalibrationConstantsFunctionalFTMS2;
using FTMS1356 = ICalibrationConstantsFunctionalFTMS1356;

// In the order of FTMSClass.
constexpr ClassRow kRows[] = {
    {&Offers<FTMS04>, &New<FTMS04, &CreateCalibrationConstantsFunctionalFTMS04>,
     &Over<FTMS04, &CreateCalibrationTransformatorFTMS04>},
    {&Offers<FTMS2>, &New<FTMS2, &CreateCalibrationConstantsFunctionalFTMS2>,
     &Over<FTMS2, &CreateCalibrationTransformatorFTMS2>},
    {&Offers<FTMS1356>, &New<FTMS1356, &CreateCalibrationConstantsFunctionalFTMS1356>,
     &Over<FTMS1356, &CreateCalibrationTransformatorFTMS15>},
    {&Offers<FTMS1356>, &New<FTMS1356, &CreateCalibrationConstantsFunctionalFTMS1356>,
     &Over<FTMS1356, &CreateCalibrationTransformatorFTMS36>},
};

const ClassRow& RowOf(FTMSClass kind) {
    return kRows[static_cast<int>(kind)];
}

} // namespace

bool OffersFTMSConstantsOf(FTMSClass kind, const Functional& functional) {
    return RowOf(kind).offers(functional);
}

Functional CreateFTMSConstantsOf(FTMSClass kind) {
    return RowOf(kind).constants();
}

Created CreateFTMSTransformatorOf(FTMSClass kind, const Functional& functional,
                                  const Physical& physical) {
    return RowOf(kind).transformator(functional, physical);
}

} // namespace Veln::QEL::Transformation
