// The transformator factory (see the header).
#include "Transformation/CalibrationTransformatorFactoryImpl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cmath>
#include <optional>

#include "Transformation/Utilities/Serialization/CalibrationUtilitiesAccess.h"
#include "Transformation/Utilities/Transformations/FTMSModeChoice.h"
#include "Transformation/Utilities/Transformations/NearestIndex.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalLinear.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTessara.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationPolynomial.h"
#include "interfaces/QEL/ICalibrationPolynomialPSD.h"
#include "interfaces/QEL/ICalibrationPolynomialVANE.h"
#include "registry/ClassGuids.h"
#include "registry/FrameworkErrors.h"
#include "registry/MessageException.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {
namespace {

// Source name handed to each RaiseVukError call in this translation unit. The choosers, layer
// helpers and constant builders below share it, so the function name and message passed along with
// it are what tell the errors apart.
constexpr const char* kSource = "CalibrationTransformatorFactoryImpl";
// Adjacent string literals are joined at compile time, so name has to be a literal:
// "CreateTransformator" yields the full qualified name in one constant. AttachHPC spells its own
// name out because it is a free function and this prefix would place it in the class. The macro is
// undefined again near the end of the file.
#define QEL_FACTORY_FUNCTION(name)                                                                 \
    "Veln::QEL::Transformation::CalibrationTransformatorFactory::" name
// The per-family choosers also pass this name to Require, so a class that could not be created is
// reported under CreateTransformator, while constants of the wrong interface are reported under
// the chooser's own name.
constexpr const char* kCreateTransformator = QEL_FACTORY_FUNCTION("CreateTransformator");
// Used when the functional and physical constants belong to different families, and when FTMS
// constants do not offer the view their mode names.
constexpr const char* kTypesDiffer = "invalid calibration constants: types differ";
// Used when no family matches the functional constants, and when an additional parameter is
// neither an HPC nor a PSD polynomial.
constexpr const char* kTypeUnknown = "invalid transformator: type unknown";

// Every class this factory makes is one of the library's own; an empty result means the framework
// could not create it, which would otherwise leave the caller with nothing to convert with.
CVUKPtr<ICalibrationTransformator> Require(CVUKPtr<ICalibrationTransformator> transformator,
                                           const char* function) {
    // Callers wrap the creation call directly in this check, so past it the pointer can be
    // returned or decorated without another test. The function argument only serves the error
    // text.
    if (!transformator)
        RaiseVukError(kSource, 700, function, "failed to create transformator");
    return transformator;
}

// Likewise for the polynomials of the layers this factory puts on.
template <class Interface>
CVUKPtr<Interface> RequirePolynomial(CVUKPtr<Interface> polynomial, const char* function) {
    // Checked before the polynomial is handed to a layer, so a creation failure is reported as a
    // polynomial failure and not as a failure of the transformator built on it. The template keeps
    // the interface type, which lets HPC and PSD polynomials share the check.
    if (!polynomial)
        RaiseVukError(kSource, 721, function, "failed to create polynomial");
    return polynomial;
}

} // namespace

// Builds the plain transformator from the two constants objects first and decorates it second.
// Errors in the constants therefore surface before the additional parameter is looked at.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformator(
    CVUKPtr<ICalibrationConstantsFunctional> functional,
    CVUKPtr<ICalibrationConstantsPhysical> physical,
    CVUKPtr<IAdditionalParameter> additionalParameter) {
    // Goes through the interface to the two-argument overload, which picks the family and checks
    // that the physical constants fit it.
    CVUKPtr<ICalibrationTransformator> transformator =
        static_cast<ICalibrationTransformatorFactory*>(this)->CreateTransformator(functional,
                                                                                  physical);
    // The parameter is not optional on this path: one that matches neither polynomial interface
    // ends in an error, not in the undecorated transformator. Callers without a layer use the
    // two-argument overload.
    return CreateDecoratedTransformator(transformator, additionalParameter);
}

// Picks the family by asking the functional constants for one interface after another. The order
// of the tests is part of the behaviour: an object that offers several of these interfaces goes to
// the first one that matches, and a mismatch in the physical constants then raises without trying
// the later families.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformator(
    CVUKPtr<ICalibrationConstantsFunctional> functional,
    CVUKPtr<ICalibrationConstantsPhysical> physical) {
    // Worked out once because both TOF families need the same kind of physical constants. It has
    // no effect on the FTMS, Tessara and Linear branches.
    const bool physicalTOF =
        static_cast<bool>(CVUKDynPtr<ICalibrationConstantsPhysicalTOF>(physical));
    // TOF2 is asked for before TOF1, so constants offering both interfaces are handled by the TOF2
    // chooser, which also considers d3 and the computation shift.
    if (CVUKDynPtr<ICalibrationConstantsFunctionalTOF2>(functional)) {
        if (!physicalTOF)
            RaiseVukError(kSource, 48, kCreateTransformator, kTypesDiffer);
        return CreateTransformatorTof2(functional, physical);
    }
    if (CVUKDynPtr<ICalibrationConstantsFunctionalTOF1>(functional)) {
        if (!physicalTOF)
            RaiseVukError(kSource, 63, kCreateTransformator, kTypesDiffer);
        return CreateTransformatorTof(functional, physical);
    }
    // Only the family is settled here. Which FTMS class is made depends on the calibration mode,
    // which CreateTransformatorIcr reads from the functional constants.
    if (CVUKDynPtr<ICalibrationConstantsFunctionalFTMS>(functional)) {
        if (!CVUKDynPtr<ICalibrationConstantsPhysicalFTMS>(physical))
            RaiseVukError(kSource, 78, kCreateTransformator, kTypesDiffer);
        return CreateTransformatorIcr(functional, physical);
    }
    if (CVUKDynPtr<ICalibrationConstantsFunctionalTessara>(functional)) {
        if (!CVUKDynPtr<ICalibrationConstantsPhysicalTessara>(physical))
            RaiseVukError(kSource, 93, kCreateTransformator, kTypesDiffer);
        return CreateTransformatorTrap(functional, physical);
    }
    // The test is on the interface, not on a concrete class, so whatever physical constants offer
    // ICalibrationConstantsPhysicalLinear are accepted.
    if (CVUKDynPtr<ICalibrationConstantsFunctionalLinear>(functional)) {
        if (!CVUKDynPtr<ICalibrationConstantsPhysicalLinear>(physical))
            RaiseVukError(kSource, 108, kCreateTransformator, kTypesDiffer);
        return CreateTransformatorLinear(functional, physical);
    }
    // The function ends here without a return statement, so it depends on this call not coming
    // back. A new family needs its branch above this line.
    RaiseVukError(kSource, 117, kCreateTransformator, kTypeUnknown);
}

// Wraps the transformator in one new layer chosen by the parameter's interface. HPC is tested
// before PSD, so a parameter offering both becomes an HPC layer. Unlike AttachHPC, which reuses an
// HPC layer that is already present, repeated calls here stack layers.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateDecoratedTransformator(
    CVUKPtr<ICalibrationTransformator> transformator,
    CVUKPtr<IAdditionalParameter> additionalParameter) {
    if (CVUKDynPtr<ICalibrationPolynomialHPC> polynomial{additionalParameter}) {
        // A layer the transformator may already carry is not looked for: the new one goes on top.
        return Require(CreateCalibrationTransformatorHPC(transformator, polynomial),
                       QEL_FACTORY_FUNCTION("CreateDecoratedTransformator"));
    }
    // The PSD polynomial is shared as it is; its classic and SPC/OCP forms are not told apart
    // here, since both arrive through the same interface.
    if (CVUKDynPtr<ICalibrationPolynomialPSD> polynomial{additionalParameter}) {
        return Require(CreateCalibrationTransformatorPSD(transformator, polynomial),
                       QEL_FACTORY_FUNCTION("CreateDecoratedTransformator"));
    }
    RaiseVukError(kSource, 148, QEL_FACTORY_FUNCTION("CreateDecoratedTransformator"), kTypeUnknown);
}

// Chooses between the two TOF1 laws by d2 alone: d2 = 0 gives the linear class, while even d2 =
// 1e-30 gives the quadratic one, as there is no tolerance. The chooser can be called directly, so
// it tests the functional interface again.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorTof(
    CVUKPtr<ICalibrationConstantsFunctional> functional,
    CVUKPtr<ICalibrationConstantsPhysical> physical) {
    CVUKDynPtr<ICalibrationConstantsFunctionalTOF1> tof(functional);
    if (!tof)
        RaiseVukError(kSource, 166, QEL_FACTORY_FUNCTION("CreateTransformatorTof"),
                      "ICalibrationConstantsFunctionalTOF1Ptr");
    // The conversion result is not tested here. CreateTransformator checks the physical type
    // before it comes this way, and the plain-number overload creates TOF constants itself;
    // another caller has to bring TOF physical constants.
    CVUKDynPtr<ICalibrationConstantsPhysicalTOF> tofPhysical(physical);
    // == 0.0 holds for -0.0 too; NaN takes the quadratic law.
    return Require(tof->GetD2() == 0.0
                       ? CreateCalibrationTransformatorTOFLinear(tof, tofPhysical)
                       : CreateCalibrationTransformatorTOFQuadratic(tof, tofPhysical),
                   kCreateTransformator);
}

// Chooses among three TOF2 laws, from the highest term down. With shift 0 and d3 = 0, d2 decides
// between linear and quadratic; with shift 0.5 the cubic class is taken even if d2 and d3 are both
// 0.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorTof2(
    CVUKPtr<ICalibrationConstantsFunctional> functional,
    CVUKPtr<ICalibrationConstantsPhysical> physical) {
    CVUKDynPtr<ICalibrationConstantsFunctionalTOF2> tof2(functional);
    if (!tof2)
        RaiseVukError(kSource, 181, QEL_FACTORY_FUNCTION("CreateTransformatorTof2"),
                      "ICalibrationConstantsFunctionalTOF2Ptr");
    // The shift is an optional second interface on the same functional object. Constants without
    // it count as having shift 0, so d3 and d2 alone decide for them.
    CVUKDynPtr<ICalibrationConstantsFunctionalComputationShift> shift(functional);
    const double s = shift ? shift->GetShift() : 0.0;
    const double d3 = tof2->GetD3();
    const CVUKDynPtr<ICalibrationConstantsPhysicalTOF> tofPhysical(physical);
    // Has to come before the d2 test: constants with d2 = 0 but a non-zero d3 or shift would
    // otherwise end up in the linear class, whose choice looks at neither value.
    if (s != 0.0 || d3 != 0.0) // NaN included
        return Require(CreateCalibrationTransformatorTOF2Cubic(tof2, tofPhysical),
                       kCreateTransformator);
    return Require(tof2->GetD2() == 0.0
                       ? CreateCalibrationTransformatorTOF2Linear(tof2, tofPhysical)
                       : CreateCalibrationTransformatorTOF2Quadratic(tof2, tofPhysical),
                   kCreateTransformator);
}

// Chooses the Tessara law by the size of q2 relative to q1, not by an exact zero as the TOF
// choosers do. With q1 = 1000 the limit is 1e-6, so q2 = 5e-7 gives the linear class and q2 = 2e-6
// the quadratic one. With q1 and q2 both 0 the comparison 0 >= 0 holds and the linear class is
// taken.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorTrap(
    CVUKPtr<ICalibrationConstantsFunctional> functional,
    CVUKPtr<ICalibrationConstantsPhysical> physical) {
    CVUKDynPtr<ICalibrationConstantsFunctionalTessara> tessara(functional);
    if (!tessara)
        RaiseVukError(kSource, 216, QEL_FACTORY_FUNCTION("CreateTransformatorTrap"),
                      "ICalibrationConstantsFunctionalTessaraPtr");
    const CVUKDynPtr<ICalibrationConstantsPhysicalTessara> tessaraPhysical(physical);
    const double q2 = tessara->GetCoefficient2();
    const double q1 = tessara->GetCoefficient1();
    // A quadratic term below 1e-9 of the linear one is no quadratic term; NaN and a negative q1
    // take the quadratic law.
    return Require(1e-9 * q1 >= std::fabs(q2)
                       ? CreateCalibrationTransformatorTessaraLinear(tessara, tessaraPhysical)
                       : CreateCalibrationTransformatorTessaraQuadratic(tessara, tessaraPhysical),
                   kCreateTransformator);
}

// There is only one linear class, so nothing is chosen. Both conversions are handed on untested;
// the interface checks for this family are made in CreateTransformator before the call.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorLinear(
    CVUKPtr<ICalibrationConstantsFunctional> functional,
    CVUKPtr<ICalibrationConstantsPhysical> physical) {
    return Require(CreateCalibrationTransformatorLinear(
                       CVUKDynPtr<ICalibrationConstantsFunctionalLinear>(functional),
                       CVUKDynPtr<ICalibrationConstantsPhysicalLinear>(physical)),
                   kCreateTransformator);
}

// Maps the mode of the functional constants to an FTMS class and creates it. The mode stored in
// the physical constants is not consulted here, so the functional constants alone decide. The
// checks run from interface to mode to view, each relying on the one before.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorIcr(
    CVUKPtr<ICalibrationConstantsFunctional> functional,
    CVUKPtr<ICalibrationConstantsPhysical> physical) {
    CVUKDynPtr<ICalibrationConstantsFunctionalFTMS> ftms(functional);
    if (!ftms)
        RaiseVukError(kSource, 367, QEL_FACTORY_FUNCTION("CreateTransformatorIcr"),
                      "ICalibrationConstantsFunctionalFTMSPtr");
    // Empty for a mode that belongs to no FTMS class. It must be tested before kind is
    // dereferenced in the calls below.
    const std::optional<FTMSClass> kind = FTMSClassOfMode(ftms->GetCalibMode());
    if (!kind)
        RaiseVukError(kSource, 406, QEL_FACTORY_FUNCTION("CreateTransformatorIcr"),
                      "unknown ftms mode");
    // Constants built with a mode that does not match their class lack the view the mode names.
    if (!OffersFTMSConstantsOf(*kind, functional))
        RaiseVukError(kSource, 380, QEL_FACTORY_FUNCTION("CreateTransformatorIcr"), kTypesDiffer);
    return Require(CreateFTMSTransformatorOf(
                       *kind, functional, CVUKDynPtr<ICalibrationConstantsPhysicalFTMS>(physical)),
                   kCreateTransformator);
}

// Works in one of two ways: an HPC layer already present gets the new polynomial in place,
// otherwise a new layer is wrapped around the transformator. In the first case no layer is added,
// and other holders of that layer see the new polynomial too. Callers should continue with the
// returned layer, since in the second case the transformator passed in stays undecorated.
CVUKPtr<ICalibrationTransformatorHPC> AttachHPC(CVUKPtr<ICalibrationTransformator> transformator,
                                                CVUKPtr<ICalibrationPolynomialHPC> polynomial) {
    CVUKPtr<ICalibrationUtilities> utilities = GetCalibrationUtilities();
    if (utilities->IsHPCDecorated(transformator)) {
        CVUKPtr<ICalibrationTransformatorHPC> layer = utilities->GetHPCTransformator(transformator);
        // Only the polynomial is replaced. The use flag of the existing layer is left alone here;
        // the overload that takes a use argument sets it afterwards.
        layer->SetHPCPolynomial(polynomial);
        return layer;
    }
    CVUKPtr<ICalibrationTransformatorHPC> layer =
        CreateCalibrationTransformatorHPC(transformator, polynomial);
    // Tested here and not with Require because the result must keep its HPC interface type, which
    // callers need for SetUse.
    if (!layer)
        RaiseVukError(kSource, 720, "Veln::QEL::Transformation::AttachHPC",
                      "failed to create transformator");
    return layer;
}

// The polynomial is created and checked while the argument is evaluated, before the other overload
// looks at the transformator. If that fails, an HPC layer already present keeps its old
// polynomial.
CVUKPtr<ICalibrationTransformatorHPC> AttachHPC(CVUKPtr<ICalibrationTransformator> transformator,
                                                const std::vector<double>& coefficients, double c0,
                                                double c2, double minMass, double maxMass) {
    return AttachHPC(transformator, RequirePolynomial(CreateCalibrationPolynomialHPC(
                                                          coefficients, c0, c2, minMass, maxMass),
                                                      "Veln::QEL::Transformation::AttachHPC"));
}

CVUKPtr<ICalibrationTransformatorHPC> AttachHPC(CVUKPtr<ICalibrationTransformator> transformator,
                                                const std::vector<double>& coefficients, double c0,
                                                double c2, double minMass, double maxMass,
                                                bool use) {
    // The polynomial goes on before the flag: a new layer builds its correction with use on, a
    // reused one with the flag it had; the flag then applies to either.
    CVUKPtr<ICalibrationTransformatorHPC> layer =
        AttachHPC(transformator, coefficients, c0, c2, minMass, maxMass);
    layer->SetUse(_Bool(use));
    return layer;
}

// Fills TOF1 functional and TOF physical constants from the numbers and leaves the choice of law
// to the chooser, so both routes agree: d2 = 0 gives the linear class here as well. The
// two-pointer call below resolves to the chooser, not back to this overload.
CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactory::CreateTransformatorTof(double offset, double step, double d0,
                                                        double d1, double d2) {
    CVUKPtr<ICalibrationConstantsFunctional> functional =
        CreateCalibrationConstantsFunctionalTOF1(d0, d1, d2);
    CVUKPtr<ICalibrationConstantsPhysical> physical =
        CreateCalibrationConstantsPhysicalTOF(offset, step);
    return CreateTransformatorTof(functional, physical);
}

// Builds the plain TOF transformator through the interface and then puts the HPC layer on. The
// layer is attached even when hpcUse is false; the flag only sets its state, so it can be switched
// on later.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorTof(
    double offset, double step, double d0, double d1, double d2, const Doubles& hpcCoefficients,
    double hpcC0, double hpcC2, double hpcMinMass, double hpcMaxMass, _Bool hpcUse) {
    return AttachHPC(Self()->CreateTransformatorTof(offset, step, d0, d1, d2), hpcCoefficients,
                     hpcC0, hpcC2, hpcMinMass, hpcMaxMass, static_cast<bool>(hpcUse));
}

// The offset and scale go into the physical constants only. The functional constants are fixed at
// the identity, so the functional part adds no scaling of its own.
CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactory::CreateTransformatorTrap(double offset, double scale) {
    // q0 = 0, q1 = 1, q2 = 0: the chooser always takes the linear law.
    CVUKPtr<ICalibrationConstantsFunctional> functional =
        CreateCalibrationConstantsFunctionalTessara(0.0, 1.0);
    CVUKPtr<ICalibrationConstantsPhysical> physical =
        CreateCalibrationConstantsPhysicalTessara(offset, scale);
    // The chooser compares 1e-9 * 1 >= 0, which holds, and so returns the linear class.
    return CreateTransformatorTrap(functional, physical);
}

// Only c0 and c1 come from the caller. As Require names this function, a failure here can be told
// from one in the linear chooser, which reports CreateTransformator.
CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactory::CreateTransformatorLinear(double c0, double c1) {
    // Over physical constants in their default state, without a chooser.
    return Require(
        CreateCalibrationTransformatorLinear(CreateCalibrationConstantsFunctionalLinear(c0, c1),
                                             CreateCalibrationConstantsPhysicalLinear()),
        QEL_FACTORY_FUNCTION("CreateTransformatorLinear"));
}

// Same pattern as the TOF variant with HPC: the plain linear transformator first, then the layer,
// then its use flag.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorLinear(
    double c0, double c1, const Doubles& hpcCoefficients, double hpcC0, double hpcC2,
    double hpcMinMass, double hpcMaxMass, _Bool hpcUse) {
    return AttachHPC(Self()->CreateTransformatorLinear(c0, c1), hpcCoefficients, hpcC0, hpcC2,
                     hpcMinMass, hpcMaxMass, static_cast<bool>(hpcUse));
}

// ---- FTMS from plain numbers ----------------------------------------------------------------

namespace {

// Throws a MessageException directly instead of going through RaiseVukError. A bad mode given as a
// plain number therefore surfaces with this text while the constants are built, before the chooser
// could report "unknown ftms mode".
[[noreturn]] void RaiseUnknownIcrMode() {
    throw MessageException("unknown icr mode in serialization");
}

// The constants the FTMS builders fill are the library's own; an empty one means the framework
// could not create them.
template <class Interface> CVUKPtr<Interface> RequireConstants(CVUKPtr<Interface> constants) {
    // Used for functional and physical FTMS constants alike. It must run before the first setter
    // call, since the builders below dereference the returned pointer without another test.
    if (!constants)
        RaiseVukError(kSource, 720, QEL_FACTORY_FUNCTION("CreateTransformatorIcr"),
                      "failed to create calibration constants");
    return constants;
}

// The FTMS functional constants of icrMode (0 to 6), values as the FTMS record holds them.
CVUKPtr<ICalibrationConstantsFunctional>
CreateFunctionalConstantsIcr(int pointCount, int icrMode, int ignoreRawOffset, bool rootFlag,
                             double icrValue0, double icrValue1, double icrValue2) {
    // The class of the mode decides which constants are created, by the same mapping the chooser
    // applies later. That keeps the constants and the transformator class in step.
    const std::optional<FTMSClass> kind = FTMSClassOfMode(icrMode);
    if (!kind)
        RaiseUnknownIcrMode();
    // Stays empty if a creation fails. The branches do not report this themselves; the
    // RequireConstants call after the switch catches it for all of them.
    CVUKPtr<ICalibrationConstantsFunctional> functional;
    switch (*kind) {
    case FTMSClass::FTMS04:
        // This class uses icrValue1 and icrValue2 only; icrValue0 and the root flag have no effect
        // for modes 0 and 4.
        functional = CVUKPtr<ICalibrationConstantsFunctional>(
            CreateCalibrationConstantsFunctionalFTMS04(icrValue1, icrValue2, icrMode));
        break;
    case FTMSClass::FTMS2:
        // Takes icrValue0, icrValue1 and the point count, and ignores icrValue2 and the root flag.
        // It is the only branch in which pointCount reaches the functional constants.
        functional = CVUKPtr<ICalibrationConstantsFunctional>(
            CreateCalibrationConstantsFunctionalFTMS2(icrValue0, icrValue1, pointCount));
        break;
    case FTMSClass::FTMS15:
    case FTMSClass::FTMS36: {
        // Both quadratic classes share one kind of constants, so the mode passed along is what
        // later separates FTMS15 from FTMS36.
        auto quadratic =
            CreateCalibrationConstantsFunctionalFTMS1356(icrValue0, icrValue1, icrValue2, icrMode);
        if (quadratic)
            quadratic->SetRootFlag(rootFlag); // replaces the flag the mode gave
        functional = CVUKPtr<ICalibrationConstantsFunctional>(quadratic);
        break;
    }
    }
    // Asks for the common FTMS interface, through which the remaining values are set whatever the
    // class. It points to the same object as functional, so the setters below act on what is
    // returned.
    const CVUKPtr<ICalibrationConstantsFunctionalFTMS> ftms =
        RequireConstants(CVUKPtr<ICalibrationConstantsFunctionalFTMS>(
            CVUKDynPtr<ICalibrationConstantsFunctionalFTMS>(functional)));
    // The chooser reads this mode back to pick the class. The FTMS2 creation call above is not
    // given the mode, so it is set here for every class alike.
    ftms->SetCalibMode(icrMode);
    ftms->SetIgnoreRawOffset(ignoreRawOffset);
    return functional;
}

// The space-charge constants of icrMode 4 (FTMSSC4) or 5 and 6 (FTMSSC56).
CVUKPtr<ICalibrationConstantsFunctional>
CreateFunctionalConstantsIcrSC(int icrMode, int ignoreRawOffset, bool rootFlag, double icrValue0,
                               double icrValue1, double icrValue2, double sccMode,
                               double sccParameter1, double sccParameter0,
                               const Doubles& sccCoefficients0, const Doubles& sccCoefficients1) {
    // Narrower than the other builder: modes 0 to 3 are valid without space charge but are refused
    // here, as only 4, 5 and 6 have space-charge constants.
    if (icrMode < 4 || icrMode > 6)
        RaiseUnknownIcrMode();
    CVUKPtr<IAdditionalParameterFTMSSC> correction;
    if (icrMode == 4) {
        auto sc4 = CreateCalibrationConstantsFunctionalFTMSSC4();
        if (sc4) {
            // Mode 4 takes its two values from icrValue1 and icrValue2, the same pair the FTMS04
            // constants use. icrValue0 is not used.
            sc4->SetA(icrValue1);
            sc4->SetB(icrValue2);
        }
        correction = CVUKPtr<IAdditionalParameterFTMSSC>(sc4);
    } else {
        auto sc56 = CreateCalibrationConstantsFunctionalFTMSSC56();
        if (sc56) {
            // The numbering of the inputs does not follow the coefficient names: inputs 7, 8, 9
            // for icrValue0, icrValue1, icrValue2 give Q2 = 7, Q0 = 8 and Q1 = 9. Putting them in
            // numeric order would exchange the coefficients of the law.
            sc56->SetQ2(icrValue0);
            sc56->SetQ0(icrValue1);
            sc56->SetQ1(icrValue2);
        }
        correction = CVUKPtr<IAdditionalParameterFTMSSC>(sc56);
    }
    // Also guards correction: if either creation above failed, this raises before the setters
    // below dereference it. The FTMS interface is needed for the mode, the raw offset flag and the
    // return value.
    const CVUKPtr<ICalibrationConstantsFunctionalFTMS> ftms =
        RequireConstants(CVUKPtr<ICalibrationConstantsFunctionalFTMS>(
            CVUKDynPtr<ICalibrationConstantsFunctionalFTMS>(correction)));
    correction->SetSCCParameter1(sccParameter1);
    correction->SetSCCParameter0(sccParameter0);
    correction->SetSCCCoefficients0(sccCoefficients0);
    correction->SetSCCCoefficients1(sccCoefficients1);
    // Applies to modes 5 and 6, whose quadratic law has two roots to pick from. For mode 4 the
    // rootFlag argument is ignored.
    if (icrMode != 4)
        CVUKDynPtr<ICalibrationConstantsFunctionalFTMS1356>(correction)->SetRootFlag(rootFlag);
    ftms->SetIgnoreRawOffset(ignoreRawOffset);
    // Modes 5 and 6 were filled identically up to here. This value is what sends 5 to FTMS15 and 6
    // to FTMS36 in the chooser.
    ftms->SetCalibMode(icrMode);
    // Truncated toward zero (1.9 gives 1, -1.9 gives -1); NaN and values beyond the int range
    // saturate instead of converting undefined.
    correction->SetSCCMode(SaturatingTruncation(sccMode));
    return CVUKPtr<ICalibrationConstantsFunctional>(ftms);
}

// FTMS physical constants from the record's values, set in this order; nothing is checked here.
CVUKPtr<ICalibrationConstantsPhysical> CreatePhysicalConstantsIcr(int pointCount, int icrMode,
                                                                  int ignoreRawOffset,
                                                                  double rawOffset,
                                                                  double rawSpan) {
    // The check comes first because every setter below dereferences the pointer.
    const auto physical = RequireConstants(CreateCalibrationConstantsPhysicalFTMS());
    physical->SetRawOffset(rawOffset);
    physical->SetRawSpan(rawSpan);
    physical->SetPointCount(pointCount);
    // The mode and ignoreRawOffset are stored here as well as in the functional constants. Both
    // builders of one transformator are given the same arguments, which keeps the two copies
    // equal.
    physical->SetIcrMode(icrMode);
    physical->SetIgnoreRawOffset(ignoreRawOffset);
    return CVUKPtr<ICalibrationConstantsPhysical>(physical);
}

} // namespace

// The functional constants are built first, so an unknown mode raises before any physical
// constants exist. The two-pointer call then goes to the chooser, which reads the mode back from
// the functional constants.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorIcr(
    int pointCount, int icrMode, int ignoreRawOffset, _Bool rootFlag, double rawOffset,
    double rawSpan, double icrValue0, double icrValue1, double icrValue2) {
    CVUKPtr<ICalibrationConstantsFunctional> functional = CreateFunctionalConstantsIcr(
        pointCount, icrMode, ignoreRawOffset, rootFlag, icrValue0, icrValue1, icrValue2);
    return CreateTransformatorIcr(
        functional,
        CreatePhysicalConstantsIcr(pointCount, icrMode, ignoreRawOffset, rawOffset, rawSpan));
}

// Variant with space-charge correction, valid for modes 4 to 6 only. Here pointCount goes to the
// physical constants alone, since the space-charge builder has no use for it.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorIcr(
    int pointCount, int icrMode, int ignoreRawOffset, _Bool rootFlag, double rawOffset,
    double rawSpan, double icrValue0, double icrValue1, double icrValue2, double sccMode,
    double sccParameter1, double sccParameter0, const Doubles& sccCoefficients0,
    const Doubles& sccCoefficients1) {
    CVUKPtr<ICalibrationConstantsFunctional> functional = CreateFunctionalConstantsIcrSC(
        icrMode, ignoreRawOffset, rootFlag, icrValue0, icrValue1, icrValue2, sccMode, sccParameter1,
        sccParameter0, sccCoefficients0, sccCoefficients1);
    return CreateTransformatorIcr(
        functional,
        CreatePhysicalConstantsIcr(pointCount, icrMode, ignoreRawOffset, rawOffset, rawSpan));
}

// ---- PSD and VANE1 layers over a TOF transformator ----------------------------------------

namespace {

// A PSD layer sharing `polynomial` over `base`.
CVUKPtr<ICalibrationTransformator> PSDLayerOver(CVUKPtr<ICalibrationTransformator> base,
                                                CVUKPtr<ICalibrationPolynomialPSD> polynomial,
                                                const char* function) {
    // The polynomial is checked before the layer is created, so the two failures carry different
    // messages. Callers pass their own name, which makes the error point to the operation that was
    // asked for.
    return Require(CreateCalibrationTransformatorPSD(base, RequirePolynomial(polynomial, function)),
                   function);
}

} // namespace

// Builds the TOF transformator from the first five numbers and lays a classic PSD polynomial over
// it. The base comes first, so a failure there is reported before a polynomial is created.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorPsd(
    double offset, double step, double d0, double d1, double d2, double psdValue0, double psdValue1,
    double psdParameter0, int psdParameter1, int psdParameter2, const Doubles& psdCoefficients) {
    CVUKPtr<ICalibrationTransformator> base =
        Self()->CreateTransformatorTof(offset, step, d0, d1, d2);
    // The index range (parameters 1 and 2) is stored as doubles.
    return PSDLayerOver(base,
                        CreateCalibrationPolynomialPSDClassic(
                            psdCoefficients, psdValue0, psdValue1, psdParameter0,
                            static_cast<double>(psdParameter1), static_cast<double>(psdParameter2)),
                        QEL_FACTORY_FUNCTION("CreateTransformatorPsd"));
}

// The layers end up as TOF innermost, then PSD, then HPC outermost. Attaching HPC last is what
// gives this order.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorPsd(
    double offset, double step, double d0, double d1, double d2, double psdValue0, double psdValue1,
    double psdParameter0, int psdParameter1, int psdParameter2, const Doubles& psdCoefficients,
    const Doubles& hpcCoefficients, double hpcC0, double hpcC2, double hpcMinMass,
    double hpcMaxMass, _Bool hpcUse) {
    return AttachHPC(Self()->CreateTransformatorPsd(offset, step, d0, d1, d2, psdValue0, psdValue1,
                                                    psdParameter0, psdParameter1, psdParameter2,
                                                    psdCoefficients),
                     hpcCoefficients, hpcC0, hpcC2, hpcMinMass, hpcMaxMass,
                     static_cast<bool>(hpcUse));
}

// Same build as the classic PSD variant, but the polynomial takes two coefficient sets and the
// additional spcOcpValue. The result is still a PSD layer, so later code handles both forms
// through the PSD interface.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorSpcOcp(
    double offset, double step, double d0, double d1, double d2, double psdValue0, double psdValue1,
    double psdParameter0, double spcOcpValue, int psdParameter1, int psdParameter2,
    const Doubles& spcCoefficients, const Doubles& ocpCoefficients) {
    CVUKPtr<ICalibrationTransformator> base =
        Self()->CreateTransformatorTof(offset, step, d0, d1, d2);
    // The creation call expects the SPC coefficients before the OCP ones. Both have the same type,
    // so swapping them would compile without a warning.
    return PSDLayerOver(base,
                        CreateCalibrationPolynomialPSDTORV(
                            spcCoefficients, ocpCoefficients, psdValue0, psdValue1, psdParameter0,
                            spcOcpValue, static_cast<double>(psdParameter1),
                            static_cast<double>(psdParameter2)),
                        QEL_FACTORY_FUNCTION("CreateTransformatorSpcOcp"));
}

// Passes its leading arguments on unchanged to the variant without HPC and adds the HPC layer
// outermost.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorSpcOcp(
    double offset, double step, double d0, double d1, double d2, double psdValue0, double psdValue1,
    double psdParameter0, double spcOcpValue, int psdParameter1, int psdParameter2,
    const Doubles& spcCoefficients, const Doubles& ocpCoefficients, const Doubles& hpcCoefficients,
    double hpcC0, double hpcC2, double hpcMinMass, double hpcMaxMass, _Bool hpcUse) {
    return AttachHPC(Self()->CreateTransformatorSpcOcp(
                         offset, step, d0, d1, d2, psdValue0, psdValue1, psdParameter0, spcOcpValue,
                         psdParameter1, psdParameter2, spcCoefficients, ocpCoefficients),
                     hpcCoefficients, hpcC0, hpcC2, hpcMinMass, hpcMaxMass,
                     static_cast<bool>(hpcUse));
}

// Builds the TOF base and a VANE1 polynomial, then joins them. Unlike the PSD polynomials, which
// get their values at creation, this one is created empty and filled by setters, so it must be
// complete before the layer is made.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorVane(
    double offset, double step, double d0, double d1, double d2, double vaneParameter0,
    double vaneOffset, const Doubles& vaneCoefficients, double vaneValue0, double vaneParameter1,
    double vaneParameter2, int vaneFirstIndex, int vaneLastIndex) {
    constexpr const char* kFunction = QEL_FACTORY_FUNCTION("CreateTransformatorVane");
    CVUKPtr<ICalibrationTransformator> base =
        Self()->CreateTransformatorTof(offset, step, d0, d1, d2);
    CVUKPtr<ICalibrationPolynomialVANE1> polynomial = CreateCalibrationPolynomialVANE1();
    // Tested before the first setter, which would otherwise be called on an empty pointer.
    if (!polynomial)
        RaiseVukError(kSource, 638, kFunction, "can't create vanePolynomial");
    // In this order. Value and offset both take vaneOffset; Value1 and Value2 are the same
    // fields as Parameter1 and Parameter2 (the ends of the argument range), set twice alike.
    polynomial->SetPolynomialCoefficients(vaneCoefficients);
    polynomial->SetParameter1(vaneParameter1);
    polynomial->SetParameter2(vaneParameter2);
    polynomial->SetValue0(vaneValue0);
    polynomial->SetParameter0(vaneParameter0);
    polynomial->SetValue(vaneOffset);
    polynomial->SetOffset(vaneOffset);
    polynomial->SetValue1(vaneParameter1);
    polynomial->SetValue2(vaneParameter2);
    // The index range is passed as integers here, without the conversion to double that the PSD
    // polynomials need.
    polynomial->SetFirstIndex(vaneFirstIndex);
    polynomial->SetLastIndex(vaneLastIndex);
    polynomial->SetExtendRange(_Bool(false));
    // The polynomial is the first argument here and the transformator the second, the reverse of
    // the HPC and PSD creation calls.
    return Require(CreateCalibrationTransformatorVANE1(polynomial, base), kFunction);
}

// Builds the VANE1 stack and puts the HPC layer on top, as the other HPC variants do.
CVUKPtr<ICalibrationTransformator> CalibrationTransformatorFactory::CreateTransformatorVane(
    double offset, double step, double d0, double d1, double d2, double vaneParameter0,
    double vaneOffset, const Doubles& vaneCoefficients, double vaneValue0, double vaneParameter1,
    double vaneParameter2, int vaneFirstIndex, int vaneLastIndex, const Doubles& hpcCoefficients,
    double hpcC0, double hpcC2, double hpcMinMass, double hpcMaxMass, _Bool hpcUse) {
    return AttachHPC(Self()->CreateTransformatorVane(
                         offset, step, d0, d1, d2, vaneParameter0, vaneOffset, vaneCoefficients,
                         vaneValue0, vaneParameter1, vaneParameter2, vaneFirstIndex, vaneLastIndex),
                     hpcCoefficients, hpcC0, hpcC2, hpcMinMass, hpcMaxMass,
                     static_cast<bool>(hpcUse));
}

#undef QEL_FACTORY_FUNCTION

// Explicit instantiation: it makes the compiler emit the type record of this class in this
// translation unit, where the class is complete.
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorFactory>();

} // namespace Veln::QEL::Transformation
