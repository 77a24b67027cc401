// The named creation helpers: one function per class and argument list, each creating an object of
// that class through the framework (class GUID, version "2.1.73.0") and returning the interface its
// callers use. The argument order is the element order the receiving class reads; note the orders
// that differ from the obvious: the reference information takes key1 before key0, the HPC
// polynomial C0 before C2, and the HPC layer the transformator before the polynomial.
//
// Helpers for classes whose interfaces do not exist yet join this file with those interfaces.
#pragma once

#include "registry/TypedCreation.h"

#include <utility>

#include "interfaces/QEL/IAdditionalParameter.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalFTMS.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalLinear.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTessara.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationConstantsPhysicalFTMS.h"
#include "interfaces/QEL/ICalibrationPolynomial.h"
#include "interfaces/QEL/ICalibrationPolynomialPSD.h"
#include "interfaces/QEL/ICalibrationPolynomialVANE.h"
#include "interfaces/QEL/ICalibrationTransformator.h"
#include "interfaces/QEL/ICalibrationTransformatorFTMS.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "interfaces/QEL/ICalibrationTransformatorPSD.h"
#include "interfaces/QEL/ICalibrationTransformatorRawBoundsChecker.h"
#include "interfaces/QEL/ICalibrationTransformatorVANE.h"

namespace Veln::QEL::Transformation {

using Doubles = std::vector<double>;

// Without arguments: the class's default object.

inline CVUKPtr<IAdditionalParameterReferenceInfo> CreateAdditionalParameterReferenceInfo() {
    return CreateComponent<IAdditionalParameterReferenceInfo>(
        GetAdditionalParameterReferenceInfoGuid());
}
inline CVUKPtr<ICalibrationConstantsFunctionalLinear> CreateCalibrationConstantsFunctionalLinear() {
    return CreateComponent<ICalibrationConstantsFunctionalLinear>(
        GetCalibrationConstantsFunctionalLinearGuid());
}
inline CVUKPtr<ICalibrationConstantsFunctionalTessara>
CreateCalibrationConstantsFunctionalTessara() {
    return CreateComponent<ICalibrationConstantsFunctionalTessara>(
        GetCalibrationConstantsFunctionalTessaraGuid());
}
inline CVUKPtr<ICalibrationConstantsFunctionalTOF1> CreateCalibrationConstantsFunctionalTOF1() {
    return CreateComponent<ICalibrationConstantsFunctionalTOF1>(
        GetCalibrationConstantsFunctionalTOF1Guid());
}
inline CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation>
CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation() {
    return CreateComponent<ICalibrationConstantsFunctionalTemperatureCompensation>(
        GetCalibrationConstantsFunctionalTOF1TemperatureCompensationGuid());
}
inline CVUKPtr<ICalibrationConstantsFunctionalTOF2> CreateCalibrationConstantsFunctionalTOF2() {
    return CreateComponent<ICalibrationConstantsFunctionalTOF2>(
        GetCalibrationConstantsFunctionalTOF2Guid());
}
inline CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation>
CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation() {
    return CreateComponent<ICalibrationConstantsFunctionalTemperatureCompensation>(
        GetCalibrationConstantsFunctionalTOF2TemperatureCompensationGuid());
}
inline CVUKPtr<ICalibrationConstantsPhysicalTessara> CreateCalibrationConstantsPhysicalTessara() {
    return CreateComponent<ICalibrationConstantsPhysicalTessara>(
        GetCalibrationConstantsPhysicalTessaraGuid());
}
inline CVUKPtr<ICalibrationConstantsPhysicalLinear> CreateCalibrationConstantsPhysicalLinear() {
    return CreateComponent<ICalibrationConstantsPhysicalLinear>(
        GetCalibrationConstantsPhysicalLinearGuid());
}
inline CVUKPtr<ICalibrationConstantsPhysicalTOF> CreateCalibrationConstantsPhysicalTOF() {
    return CreateComponent<ICalibrationConstantsPhysicalTOF>(
        GetCalibrationConstantsPhysicalTOFGuid());
}
inline CVUKPtr<ICalibrationTransformatorIndexBoundsChecker>
CreateCalibrationTransformatorIndexBoundsChecker() {
    return CreateComponent<ICalibrationTransformatorIndexBoundsChecker>(
        GetCalibrationTransformatorIndexBoundsCheckerGuid());
}
inline CVUKPtr<ICalibrationTransformatorFactory> CreateCalibrationTransformatorFactory() {
    return CreateComponent<ICalibrationTransformatorFactory>(
        GetCalibrationTransformatorFactoryGuid());
}

// With plain values.

inline CVUKPtr<ICalibrationConstantsFunctionalLinear>
CreateCalibrationConstantsFunctionalLinear(double c0, double c1) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalLinear>(
        GetCalibrationConstantsFunctionalLinearGuid(), c0, c1);
}
inline CVUKPtr<ICalibrationConstantsFunctionalTessara>
CreateCalibrationConstantsFunctionalTessara(double q0, double q1) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalTessara>(
        GetCalibrationConstantsFunctionalTessaraGuid(), q0, q1);
}
inline CVUKPtr<ICalibrationConstantsFunctionalTOF1>
CreateCalibrationConstantsFunctionalTOF1(double d0, double d1, double d2) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalTOF1>(
        GetCalibrationConstantsFunctionalTOF1Guid(), d0, d1, d2);
}
inline CVUKPtr<ICalibrationConstantsFunctionalTOF1>
CreateCalibrationConstantsFunctionalTOF1(double d0, double d1, double d2, int calibrationMode) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalTOF1>(
        GetCalibrationConstantsFunctionalTOF1Guid(), d0, d1, d2, calibrationMode);
}
inline CVUKPtr<ICalibrationConstantsFunctionalTOF2>
CreateCalibrationConstantsFunctionalTOF2(double d0, double d1, double d2, double d3, double shift) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalTOF2>(
        GetCalibrationConstantsFunctionalTOF2Guid(), d0, d1, d2, d3, shift);
}
inline CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation>
CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(double d0, double d1, double d2,
                                                                const Doubles& temperatures,
                                                                int compensationMode) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalTemperatureCompensation>(
        GetCalibrationConstantsFunctionalTOF1TemperatureCompensationGuid(), d0, d1, d2,
        temperatures, compensationMode);
}
inline CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation>
CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(double d0, double d1, double d2,
                                                                const Doubles& temperatures,
                                                                const Doubles& correctionFactors,
                                                                int compensationMode) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalTemperatureCompensation>(
        GetCalibrationConstantsFunctionalTOF1TemperatureCompensationGuid(), d0, d1, d2,
        temperatures, correctionFactors, compensationMode);
}
inline CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation>
CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(double d0, double d1, double d2,
                                                                double d3, double shift,
                                                                const Doubles& temperatures,
                                                                int compensationMode) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalTemperatureCompensation>(
        GetCalibrationConstantsFunctionalTOF2TemperatureCompensationGuid(), d0, d1, d2, d3, shift,
        temperatures, compensationMode);
}
inline CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation>
CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(double d0, double d1, double d2,
                                                                double d3, double shift,
                                                                const Doubles& temperatures,
                                                                const Doubles& correctionFactors,
                                                                int compensationMode) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalTemperatureCompensation>(
        GetCalibrationConstantsFunctionalTOF2TemperatureCompensationGuid(), d0, d1, d2, d3, shift,
        temperatures, correctionFactors, compensationMode);
}
inline CVUKPtr<ICalibrationConstantsPhysicalTOF>
CreateCalibrationConstantsPhysicalTOF(double offset, double step) {
    return CreateComponentWithArgs<ICalibrationConstantsPhysicalTOF>(
        GetCalibrationConstantsPhysicalTOFGuid(), offset, step);
}
inline CVUKPtr<ICalibrationConstantsPhysicalTessara>
CreateCalibrationConstantsPhysicalTessara(double offset, double scale) {
    return CreateComponentWithArgs<ICalibrationConstantsPhysicalTessara>(
        GetCalibrationConstantsPhysicalTessaraGuid(), offset, scale);
}
inline CVUKPtr<IAdditionalParameterReferenceInfo>
CreateAdditionalParameterReferenceInfo(unsigned char key1, unsigned char key0, unsigned char key2,
                                       unsigned char key3) {
    return CreateComponentWithArgs<IAdditionalParameterReferenceInfo>(
        GetAdditionalParameterReferenceInfoGuid(), key1, key0, key2, key3);
}
inline CVUKPtr<ICalibrationPolynomialHPC>
CreateCalibrationPolynomialHPC(const Doubles& coefficients, double c0, double c2,
                               double minimumMass, double maximumMass) {
    return CreateComponentWithArgs<ICalibrationPolynomialHPC>(
        GetCalibrationPolynomialHPCGuid(), coefficients, c0, c2, minimumMass, maximumMass);
}

// With objects, viewed through IObject, in parameter order.

inline CVUKPtr<ICalibrationTransformator>
CreateCalibrationTransformatorLinear(CVUKPtr<ICalibrationConstantsFunctionalLinear> functional,
                                     CVUKPtr<ICalibrationConstantsPhysicalLinear> physical) {
    return CreateComponentWithArgs<ICalibrationTransformator>(
        GetCalibrationTransformatorLinearGuid(), functional, physical);
}
inline CVUKPtr<ICalibrationTransformator> CreateCalibrationTransformatorTessaraLinear(
    CVUKPtr<ICalibrationConstantsFunctionalTessara> functional,
    CVUKPtr<ICalibrationConstantsPhysicalTessara> physical) {
    return CreateComponentWithArgs<ICalibrationTransformator>(
        GetCalibrationTransformatorTessaraLinearGuid(), functional, physical);
}
inline CVUKPtr<ICalibrationTransformator> CreateCalibrationTransformatorTessaraQuadratic(
    CVUKPtr<ICalibrationConstantsFunctionalTessara> functional,
    CVUKPtr<ICalibrationConstantsPhysicalTessara> physical) {
    return CreateComponentWithArgs<ICalibrationTransformator>(
        GetCalibrationTransformatorTessaraQuadraticGuid(), functional, physical);
}
inline CVUKPtr<ICalibrationTransformator>
CreateCalibrationTransformatorTOF2Cubic(CVUKPtr<ICalibrationConstantsFunctionalTOF2> functional,
                                        CVUKPtr<ICalibrationConstantsPhysicalTOF> physical) {
    return CreateComponentWithArgs<ICalibrationTransformator>(
        GetCalibrationTransformatorTOF2CubicGuid(), functional, physical);
}
inline CVUKPtr<ICalibrationTransformator>
CreateCalibrationTransformatorTOF2Linear(CVUKPtr<ICalibrationConstantsFunctionalTOF2> functional,
                                         CVUKPtr<ICalibrationConstantsPhysicalTOF> physical) {
    return CreateComponentWithArgs<ICalibrationTransformator>(
        GetCalibrationTransformatorTOF2LinearGuid(), functional, physical);
}
inline CVUKPtr<ICalibrationTransformator>
CreateCalibrationTransformatorTOF2Quadratic(CVUKPtr<ICalibrationConstantsFunctionalTOF2> functional,
                                            CVUKPtr<ICalibrationConstantsPhysicalTOF> physical) {
    return CreateComponentWithArgs<ICalibrationTransformator>(
        GetCalibrationTransformatorTOF2QuadraticGuid(), functional, physical);
}
inline CVUKPtr<ICalibrationTransformator>
CreateCalibrationTransformatorTOFLinear(CVUKPtr<ICalibrationConstantsFunctionalTOF1> functional,
                                        CVUKPtr<ICalibrationConstantsPhysicalTOF> physical) {
    return CreateComponentWithArgs<ICalibrationTransformator>(
        GetCalibrationTransformatorTOFLinearGuid(), functional, physical);
}
inline CVUKPtr<ICalibrationTransformator>
CreateCalibrationTransformatorTOFQuadratic(CVUKPtr<ICalibrationConstantsFunctionalTOF1> functional,
                                           CVUKPtr<ICalibrationConstantsPhysicalTOF> physical) {
    return CreateComponentWithArgs<ICalibrationTransformator>(
        GetCalibrationTransformatorTOFQuadraticGuid(), functional, physical);
}
inline CVUKPtr<ICalibrationTransformatorHPC>
CreateCalibrationTransformatorHPC(CVUKPtr<ICalibrationTransformator> decorated,
                                  CVUKPtr<ICalibrationPolynomialHPC> polynomial) {
    return CreateComponentWithArgs<ICalibrationTransformatorHPC>(
        GetCalibrationTransformatorHPCGuid(), decorated, polynomial);
}
// The HPC layer over a transformator the caller hands over (one it has just built and shares with
// nobody): the layer holds that very object instead of the deep copy the form above makes.
inline CVUKPtr<ICalibrationTransformatorHPC>
CreateCalibrationTransformatorHPCHandingOver(CVUKPtr<ICalibrationTransformator> decorated,
                                             CVUKPtr<ICalibrationPolynomialHPC> polynomial) {
    CVUKPtr<ICalibrationTransformatorHPC> layer =
        CreateCalibrationTransformatorHPC(CVUKPtr<ICalibrationTransformator>(), polynomial);
    if (layer)
        layer->SetDecoratee(std::move(decorated));
    return layer;
}
// The HPC layer over its own default transformator.
inline CVUKPtr<ICalibrationTransformatorHPC>
CreateCalibrationTransformatorHPC(CVUKPtr<ICalibrationPolynomialHPC> polynomial) {
    return CreateComponentWithArgs<ICalibrationTransformatorHPC>(
        GetCalibrationTransformatorHPCGuid(), polynomial);
}

// The FTMS (ICR) classes.

inline CVUKPtr<ICalibrationConstantsFunctionalFTMS04> CreateCalibrationConstantsFunctionalFTMS04() {
    return CreateComponent<ICalibrationConstantsFunctionalFTMS04>(
        GetCalibrationConstantsFunctionalFTMS04Guid());
}
inline CVUKPtr<ICalibrationConstantsFunctionalFTMS1356>
CreateCalibrationConstantsFunctionalFTMS1356() {
    return CreateComponent<ICalibrationConstantsFunctionalFTMS1356>(
        GetCalibrationConstantsFunctionalFTMS1356Guid());
}
inline CVUKPtr<ICalibrationConstantsFunctionalFTMS2> CreateCalibrationConstantsFunctionalFTMS2() {
    return CreateComponent<ICalibrationConstantsFunctionalFTMS2>(
        GetCalibrationConstantsFunctionalFTMS2Guid());
}
inline CVUKPtr<ICalibrationConstantsFunctionalFTMSSC4>
CreateCalibrationConstantsFunctionalFTMSSC4() {
    return CreateComponent<ICalibrationConstantsFunctionalFTMSSC4>(
        GetCalibrationConstantsFunctionalFTMSSC4Guid());
}
inline CVUKPtr<ICalibrationConstantsFunctionalFTMSSC56>
CreateCalibrationConstantsFunctionalFTMSSC56() {
    return CreateComponent<ICalibrationConstantsFunctionalFTMSSC56>(
        GetCalibrationConstantsFunctionalFTMSSC56Guid());
}
inline CVUKPtr<ICalibrationConstantsPhysicalFTMS> CreateCalibrationConstantsPhysicalFTMS() {
    return CreateComponent<ICalibrationConstantsPhysicalFTMS>(
        GetCalibrationConstantsPhysicalFTMSGuid());
}
inline CVUKPtr<ICalibrationConstantsFunctionalFTMS04>
CreateCalibrationConstantsFunctionalFTMS04(double a, double b) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMS04>(
        GetCalibrationConstantsFunctionalFTMS04Guid(), a, b);
}
inline CVUKPtr<ICalibrationConstantsFunctionalFTMS04>
CreateCalibrationConstantsFunctionalFTMS04(double a, double b, int calibrationMode) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMS04>(
        GetCalibrationConstantsFunctionalFTMS04Guid(), a, b, calibrationMode);
}
/// The quadratic term first, then the constant and the linear term.
inline CVUKPtr<ICalibrationConstantsFunctionalFTMS1356>
CreateCalibrationConstantsFunctionalFTMS1356(double q2, double q0, double q1, int calibrationMode) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMS1356>(
        GetCalibrationConstantsFunctionalFTMS1356Guid(), q2, q0, q1, calibrationMode);
}
/// n is the point count (not a calibration mode).
inline CVUKPtr<ICalibrationConstantsFunctionalFTMS2>
CreateCalibrationConstantsFunctionalFTMS2(double a, double b, int n) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMS2>(
        GetCalibrationConstantsFunctionalFTMS2Guid(), a, b, n);
}
inline CVUKPtr<ICalibrationTransformatorFTMS>
CreateCalibrationTransformatorFTMS04(CVUKPtr<ICalibrationConstantsFunctionalFTMS04> functional,
                                     CVUKPtr<ICalibrationConstantsPhysicalFTMS> physical) {
    return CreateComponentWithArgs<ICalibrationTransformatorFTMS>(
        GetCalibrationTransformatorFTMS04Guid(), functional, physical);
}
inline CVUKPtr<ICalibrationTransformatorFTMSQuadratic>
CreateCalibrationTransformatorFTMS15(CVUKPtr<ICalibrationConstantsFunctionalFTMS1356> functional,
                                     CVUKPtr<ICalibrationConstantsPhysicalFTMS> physical) {
    return CreateComponentWithArgs<ICalibrationTransformatorFTMSQuadratic>(
        GetCalibrationTransformatorFTMS15Guid(), functional, physical);
}
inline CVUKPtr<ICalibrationTransformatorFTMS>
CreateCalibrationTransformatorFTMS2(CVUKPtr<ICalibrationConstantsFunctionalFTMS2> functional,
                                    CVUKPtr<ICalibrationConstantsPhysicalFTMS> physical) {
    return CreateComponentWithArgs<ICalibrationTransformatorFTMS>(
        GetCalibrationTransformatorFTMS2Guid(), functional, physical);
}
inline CVUKPtr<ICalibrationTransformatorFTMSQuadratic>
CreateCalibrationTransformatorFTMS36(CVUKPtr<ICalibrationConstantsFunctionalFTMS1356> functional,
                                     CVUKPtr<ICalibrationConstantsPhysicalFTMS> physical) {
    return CreateComponentWithArgs<ICalibrationTransformatorFTMSQuadratic>(
        GetCalibrationTransformatorFTMS36Guid(), functional, physical);
}

// The PSD polynomials and layer.

inline CVUKPtr<ICalibrationPolynomialPSDClassic>
CreateCalibrationPolynomialPSDClassic(const Doubles& psdCoefficients, double psdValue0,
                                      double psdValue1, double parameter0, double parameter1,
                                      double parameter2) {
    return CreateComponentWithArgs<ICalibrationPolynomialPSDClassic>(
        GetCalibrationPolynomialPSDClassicGuid(), psdCoefficients, psdValue0, psdValue1, parameter0,
        parameter1, parameter2);
}
inline CVUKPtr<ICalibrationPolynomialPSDTORV>
CreateCalibrationPolynomialPSDTORV(const Doubles& spcCoefficients, const Doubles& ocpCoefficients,
                                   double psdValue0, double psdValue1, double parameter0,
                                   double spcOcpValue, double parameter1, double parameter2) {
    return CreateComponentWithArgs<ICalibrationPolynomialPSDTORV>(
        GetCalibrationPolynomialPSDTORVGuid(), spcCoefficients, ocpCoefficients, psdValue0,
        psdValue1, parameter0, spcOcpValue, parameter1, parameter2);
}
// The layer shares both objects.
inline CVUKPtr<ICalibrationTransformatorPSD>
CreateCalibrationTransformatorPSD(CVUKPtr<ICalibrationTransformator> decoratee,
                                  CVUKPtr<ICalibrationPolynomialPSD> polynomial) {
    return CreateComponentWithArgs<ICalibrationTransformatorPSD>(
        GetCalibrationTransformatorPSDGuid(), decoratee, polynomial);
}

// The VANE polynomials and layers, and the framework's object collection they hold.

inline CVUKPtr<ICalibrationPolynomialSimple> CreateCalibrationPolynomialSimple() {
    return CreateComponent<ICalibrationPolynomialSimple>(GetCalibrationPolynomialSimpleGuid());
}
inline CVUKPtr<ICalibrationPolynomialVANE1> CreateCalibrationPolynomialVANE1() {
    return CreateComponent<ICalibrationPolynomialVANE1>(GetCalibrationPolynomialVANE1Guid());
}
inline CVUKPtr<ICalibrationPolynomialVANE2> CreateCalibrationPolynomialVANE2() {
    return CreateComponent<ICalibrationPolynomialVANE2>(GetCalibrationPolynomialVANE2Guid());
}
inline CVUKPtr<ICalibrationPolynomialVANE3> CreateCalibrationPolynomialVANE3() {
    return CreateComponent<ICalibrationPolynomialVANE3>(GetCalibrationPolynomialVANE3Guid());
}
// The polynomial first; the layer copies both.
inline CVUKPtr<ICalibrationTransformatorVANE>
CreateCalibrationTransformatorVANE1(CVUKPtr<ICalibrationPolynomialVANE1> polynomial,
                                    CVUKPtr<ICalibrationTransformator> decoratee) {
    return CreateComponentWithArgs<ICalibrationTransformatorVANE>(
        GetCalibrationTransformatorVANE1Guid(), polynomial, decoratee);
}
inline CVUKPtr<ICalibrationTransformatorVANE>
CreateCalibrationTransformatorVANE2(CVUKPtr<ICalibrationPolynomialVANE2> polynomial,
                                    CVUKPtr<ICalibrationTransformator> decoratee) {
    return CreateComponentWithArgs<ICalibrationTransformatorVANE>(
        GetCalibrationTransformatorVANE2Guid(), polynomial, decoratee);
}
/// An empty framework object collection (its own class GUID and version).
inline CVUKPtr<VUK::IObjectCollection> CreateObjectCollection() {
    return CVUKPtr<VUK::IObjectCollection>(VUK::CreateVUKObject(
        VUK::ObjectCollection::GetClassGuid(), VUK::ObjectCollection::GetVersion()));
}
// The raw bounds checker: by default (bounds 0 and 0, no decoratee), or around a deep copy of
// `decoratee` with the given raw bounds.
inline CVUKPtr<ICalibrationTransformatorRawBoundsChecker>
CreateCalibrationTransformatorRawBoundsChecker() {
    return CreateComponent<ICalibrationTransformatorRawBoundsChecker>(
        GetCalibrationTransformatorRawBoundsCheckerGuid());
}
inline CVUKPtr<ICalibrationTransformatorRawBoundsChecker>
CreateCalibrationTransformatorRawBoundsChecker(CVUKPtr<ICalibrationTransformator> decoratee,
                                               double lowerBound, double upperBound) {
    return CreateComponentWithArgs<ICalibrationTransformatorRawBoundsChecker>(
        GetCalibrationTransformatorRawBoundsCheckerGuid(), decoratee, lowerBound, upperBound);
}

} // namespace Veln::QEL::Transformation
