// The FTMS, Tessara and Linear records: filled from their transformators and turned back into
// them (see CalibrationRecordMapping.h).
#include <stdexcept>

#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"
#include "Transformation/Utilities/Serialization/RecordMappingSupport.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalFTMS.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalLinear.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTessara.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationConstantsPhysicalFTMS.h"
#include "interfaces/QEL/ICalibrationSerializationTransformators.h"
#include "interfaces/QEL/ICalibrationTransformatorFTMS.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {
namespace {

// Moves FTMS, Tessara and Linear calibrations between transformator objects and flat records, and
// picks the record type when one is written to a blob. Filling a record casts the transformator's
// constants to the interfaces of its family and copies the values; a wrong family ends in
// std::invalid_argument. Restoring builds new constants objects, sets their values and makes a
// transformator around them. Both FTMS directions go through the same mode grouping, so the
// meaning of the record's three constant slots must be kept alike in FillFTMSPart and
// FTMSFunctionalOf.
constexpr const char* kNotFTMS = "not a FTMS transformator";
constexpr const char* kBadFTMSMode = "Invalid FTMS Mode: 0, 1, 2, 3, 4, 5 and 6 are possible";

// The FTMS calibration modes, read as unsigned so that negative modes count as above 6.
enum class FTMSModeKind { Reciprocal, Quadratic, Mode2 };
// Groups the modes by the functional interface that holds their constants: 0 and 4 share one, 1,
// 3, 5 and 6 another, and 2 has its own. Mode 7 throws, and so does -1, which the cast turns into
// 4294967295.
FTMSModeKind KindOfFTMSMode(std::int32_t mode) {
    switch (static_cast<std::uint32_t>(mode)) {
    case 0:
    case 4:
        return FTMSModeKind::Reciprocal;
    case 1:
    case 3:
    case 5:
    case 6:
        return FTMSModeKind::Quadratic;
    case 2:
        return FTMSModeKind::Mode2;
    default:
        throw std::invalid_argument(kBadFTMSMode);
    }
}

// The mode is read first because it decides which functional interface is required and which slots
// are used. A functional object that does not fit its mode is refused with the same message as a
// transformator of another family.
void FillFTMSPart(FTMSPart& part, const TransformatorPtr& transformator) {
    part.calibMode = transformator->GetCalibMode();
    const auto physical =
        Require<ICalibrationConstantsPhysicalFTMS>(transformator->GetPhysicalConstants(), kNotFTMS);
    part.ignoreRawOffset =
        Require<ICalibrationTransformatorFTMS>(transformator, kNotFTMS)->GetIgnoreRawOffset();
    const CVUKPtr<ICalibrationConstantsFunctional> functional =
        transformator->GetFunctionalConstants();
    switch (KindOfFTMSMode(part.calibMode)) {
    case FTMSModeKind::Reciprocal: {
        const auto ftms = Require<ICalibrationConstantsFunctionalFTMS04>(functional, kNotFTMS);
        // The unused slot is the first one here but the third one in mode 2. With A = 2 and B = 3
        // this case stores 0, 2, 3, while mode 2 stores 2, 3, 0.
        part.constant1 = 0.0;
        part.constant2 = ftms->GetA();
        part.constant3 = ftms->GetB();
        part.pointCount = physical->GetPointCount();
        break;
    }
    case FTMSModeKind::Quadratic: {
        const auto ftms = Require<ICalibrationConstantsFunctionalFTMS1356>(functional, kNotFTMS);
        // The slots hold Q2, Q0, Q1 in that order, not by rising index; FTMSFunctionalOf hands
        // them to the creation helper in the same order.
        part.constant1 = ftms->GetQ2();
        part.constant2 = ftms->GetQ0();
        part.constant3 = ftms->GetQ1();
        // Written for this group of modes only; in the others the part keeps the value it came
        // with.
        part.rootFlag = ftms->GetRootFlag() ? 1 : 0;
        part.pointCount = physical->GetPointCount();
        break;
    }
    case FTMSModeKind::Mode2: {
        const auto ftms = Require<ICalibrationConstantsFunctionalFTMS2>(functional, kNotFTMS);
        part.constant1 = ftms->GetA();
        part.constant2 = ftms->GetB();
        part.constant3 = 0.0;
        // The count comes from the functional constants here, not from the physical ones as in the
        // other modes. The record has one count field, so a restore gives this number to both
        // objects.
        part.pointCount = ftms->GetN();
        break;
    }
    }
    part.rawOffset = physical->GetRawOffset();
    part.rawSpan = physical->GetRawSpan();
}

CVUKPtr<ICalibrationConstantsFunctional> FTMSFunctionalOf(const FTMSPart& part) {
    switch (KindOfFTMSMode(part.calibMode)) {
    case FTMSModeKind::Reciprocal:
        return CVUKPtr<ICalibrationConstantsFunctional>(
            Created(CreateCalibrationConstantsFunctionalFTMS04(part.constant2, part.constant3)));
    case FTMSModeKind::Quadratic: {
        const auto functional = Created(CreateCalibrationConstantsFunctionalFTMS1356(
            part.constant1, part.constant2, part.constant3, part.calibMode));
        // The creation helper takes no root flag, so it is set afterwards. Any nonzero value
        // restores as true and would be written back as 1.
        functional->SetRootFlag(_Bool(part.rootFlag != 0));
        return CVUKPtr<ICalibrationConstantsFunctional>(functional);
    }
    case FTMSModeKind::Mode2:
        return CVUKPtr<ICalibrationConstantsFunctional>(
            Created(CreateCalibrationConstantsFunctionalFTMS2(part.constant1, part.constant2,
                                                              part.pointCount)));
    }
    // Not reached: each kind returns above, and KindOfFTMSMode throws for an unknown mode.
    return {};
}

} // namespace

// ---- FTMS -----------------------------------------------------------------------------------

void MapQEL2KZF(FTMSBlobRecord& record, TransformatorPtr transformator) {
    FillFTMSPart(record.ftms, transformator);
}

void MapQEL2KZF(FTMSSpaceChargeBlobRecord& record, TransformatorPtr transformator) {
    // Checked before anything is written to the record. The same constants object must also offer
    // the functional interface of its mode, because FillFTMSPart casts it again.
    const auto spaceCharge = Require<IAdditionalParameterFTMSSC>(
        transformator->GetFunctionalConstants(), "not a SCC FTMS calibrator");
    FillFTMSPart(record.ftms, transformator);
    record.sccCoefficients0 = spaceCharge->GetSCCCoefficients0();
    record.sccCoefficients1 = spaceCharge->GetSCCCoefficients1();
    record.sccParameter0 = spaceCharge->GetSCCParameter0();
    record.sccParameter1 = spaceCharge->GetSCCParameter1();
}

TransformatorPtr MapKZF2QEL(const FTMSBlobRecord& record, FactoryPtr factory) {
    const FTMSPart& part = record.ftms;
    const auto physical = CreateCalibrationConstantsPhysicalFTMS();
    if (!physical)
        throw std::invalid_argument("failed to create physConsts object for MapKZF2QEL");
    // Throws on an unknown mode, so no transformator is made from such a record.
    const CVUKPtr<ICalibrationConstantsFunctional> functional = FTMSFunctionalOf(part);
    physical->SetPointCount(part.pointCount);
    physical->SetRawOffset(part.rawOffset);
    physical->SetRawSpan(part.rawSpan);
    // The physical constants' ICR mode and flag keep their defaults; the transformator copies the
    // functional ones across.
    functional->SetCalibMode(part.calibMode);
    // Filling reads this flag from the transformator, but a restore puts it on the functional
    // constants, so it has to be set before the factory receives them.
    Require<ICalibrationConstantsFunctionalFTMS>(functional, kNotFTMS)
        ->SetIgnoreRawOffset(part.ignoreRawOffset);
    return Created(Created(factory)->CreateTransformator(
        functional, CVUKPtr<ICalibrationConstantsPhysical>(physical)));
}

// Restores the plain FTMS calibration first, then wraps its functional constants in a space-charge
// object and puts that object in their place.
TransformatorPtr MapKZF2QEL(const FTMSSpaceChargeBlobRecord& record, FactoryPtr factory) {
    const TransformatorPtr transformator = MapKZF2QEL(FTMSBlobRecord{record.ftms}, factory);
    if (!CVUKDynPtr<ICalibrationTransformatorFTMS>(transformator))
        throw std::invalid_argument("failed to create FTMS transformer");
    // Fetched before SetFunctionalConstants replaces them below; the space-charge object receives
    // them as its decoratee.
    const CVUKDynPtr<ICalibrationConstantsFunctionalFTMS> inner(
        transformator->GetFunctionalConstants());
    // Mode 4 gets the SC4 class; every other mode that the plain restore accepted, such as 5 or 6,
    // gets SC56.
    const CVUKPtr<IObject> constants =
        record.ftms.calibMode == 4
            ? CVUKPtr<IObject>(CreateCalibrationConstantsFunctionalFTMSSC4())
            : CVUKPtr<IObject>(CreateCalibrationConstantsFunctionalFTMSSC56());
    // An empty pointer here means either that the object could not be created or that it lacks the
    // interface; both are refused.
    const CVUKDynPtr<IAdditionalParameterFTMSSC> spaceCharge(constants);
    if (!spaceCharge)
        throw std::invalid_argument("cast for addPtr failed");
    spaceCharge->SetSCCParameter1(record.sccParameter1);
    spaceCharge->SetSCCCoefficients1(record.sccCoefficients1);
    spaceCharge->SetSCCParameter0(record.sccParameter0);
    spaceCharge->SetSCCCoefficients0(record.sccCoefficients0);
    spaceCharge->SetSCCMode(record.ftms.calibMode);
    spaceCharge->SetDecorateeConsts(inner);
    transformator->SetFunctionalConstants(CVUKDynPtr<ICalibrationConstantsFunctional>(constants));
    return transformator;
}

void SerializeFTMSToBlob(CVUKPtr<ICalibrationTransformator> transformator, Blob& blob) {
    // The record follows the type id the header carries.
    const auto serialization =
        Require<ICalibrationSerializationTransformators>(transformator, kNotFTMS);
    // Every type id other than kFTMSSpaceCharge gets the plain record, which has no fields for the
    // space-charge values.
    if (serialization->GetSerializationType() == BlobTypeId::kFTMSSpaceCharge)
        SerializeRecordToBlob<FTMSSpaceChargeBlobRecord>(transformator, blob);
    else
        SerializeRecordToBlob<FTMSBlobRecord>(transformator, blob);
}

// ---- Tessara and Linear ---------------------------------------------------------------------

void MapQEL2KZF(TessaraBlobRecord& record, TransformatorPtr transformator) {
    constexpr const char* kNotTessara = "not a Tessara transformator";
    // Both casts come before the first assignment, so a refused transformator leaves the record
    // untouched.
    const auto functional = Require<ICalibrationConstantsFunctionalTessara>(
        transformator->GetFunctionalConstants(), kNotTessara);
    const auto physical = Require<ICalibrationConstantsPhysicalTessara>(
        transformator->GetPhysicalConstants(), kNotTessara);
    record.q0 = functional->GetQ0();
    record.q1 = functional->GetQ1();
    record.q2 = functional->GetQ2();
    record.offset = physical->GetOffset();
    record.scale = physical->GetScale();
}

TransformatorPtr MapKZF2QEL(const TessaraBlobRecord& record, FactoryPtr factory) {
    const auto functional = Created(CreateCalibrationConstantsFunctionalTessara());
    functional->SetQ0(record.q0);
    functional->SetQ1(record.q1);
    functional->SetQ2(record.q2);
    const auto physical = Created(CreateCalibrationConstantsPhysicalTessara());
    physical->SetOffset(record.offset);
    physical->SetScale(record.scale);
    // The inner check refuses a null factory, the outer one a factory that returned no
    // transformator.
    return Created(
        Created(factory)->CreateTransformator(CVUKPtr<ICalibrationConstantsFunctional>(functional),
                                              CVUKPtr<ICalibrationConstantsPhysical>(physical)));
}

void MapQEL2KZF(LinearBlobRecord& record, TransformatorPtr transformator) {
    const auto functional = Require<ICalibrationConstantsFunctionalLinear>(
        transformator->GetFunctionalConstants(), "not a linear transformator");
    record.c0 = functional->GetC0();
    record.c1 = functional->GetC1();
}

// The transformator comes straight from its creation helper, so the factory is not consulted and
// may be null.
TransformatorPtr MapKZF2QEL(const LinearBlobRecord& record, FactoryPtr) {
    const auto functional = Created(CreateCalibrationConstantsFunctionalLinear());
    functional->SetC0(record.c0);
    functional->SetC1(record.c1);
    // The record holds no physical constants: the restored calibration has the default ones.
    return TransformatorPtr(Created(CreateCalibrationTransformatorLinear(
        functional, Created(CreateCalibrationConstantsPhysicalLinear()))));
}

void SerializeTessaraToBlob(CVUKPtr<ICalibrationTransformator> transformator, Blob& blob) {
    SerializeRecordToBlob<TessaraBlobRecord>(transformator, blob);
}

void SerializeLinearToBlob(CVUKPtr<ICalibrationTransformator> transformator, Blob& blob) {
    SerializeRecordToBlob<LinearBlobRecord>(transformator, blob);
}

} // namespace Veln::QEL::Transformation
