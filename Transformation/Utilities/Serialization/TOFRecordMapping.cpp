// The TOF and TOF2 records and the temperature-compensation blocks: filled from a TOF or TOF2
// transformator and turned back into one (see CalibrationRecordMapping.h).
#include <stdexcept>

#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"
#include "Transformation/Utilities/Serialization/RecordMappingSupport.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "interfaces/QEL/IAdditionalParameter.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {
namespace {

using Compensated = ICalibrationConstantsFunctionalTemperatureCompensation;

// Texts handed to Require and RequireValues, one for each check. The record types do not share
// them evenly: the plain TOF record reports kNotTOFTransformator where the reference record
// reports kNotTOFCalibrator for the same constants, so editing one text changes just the mappings
// that pass it.
constexpr const char* kNotTOFTransformator = "not a TOF transformator";
constexpr const char* kNotTOFCalibrator = "not a TOF calibrator";
constexpr const char* kNotTOF2Calibrator = "not a TOF2 calibrator";
constexpr const char* kNoReferenceInterface = "additional parameter interface missing";
constexpr const char* kNoReference = "additional parameter missing";
constexpr const char* kNotCompensated = "not a temperature compensated transformator";
// Used by the TOF2 record that has both compensation and a reference; the other mappings that need
// the compensation interface pass kNotCompensated.
constexpr const char* kNotCompensatedTOF2 = "not a temperature compensated transformer";
constexpr const char* kNoTemperatures = "Invalid reference calibrator: no temperatures";
constexpr const char* kNoCorrectionFactors = "Invalid reference calibrator: no correction factors";

// ---- Filling --------------------------------------------------------------------------------

void FillTOF1Part(TOF1Part& part, const TransformatorPtr& transformator, const char* message) {
    // Both interfaces are obtained before the first field is written, so a Require that throws
    // leaves the part untouched.
    const auto physical =
        Require<ICalibrationConstantsPhysicalTOF>(transformator->GetPhysicalConstants(), message);
    // The compensated TOF records come through here too, so their functional constants must offer
    // this interface as well as the compensation one; both are asked of the same object.
    const auto functional = Require<ICalibrationConstantsFunctionalTOF1>(
        transformator->GetFunctionalConstants(), message);
    part.offset = physical->GetOffset();
    part.step = physical->GetStep();
    part.d0 = functional->GetD0();
    part.d1 = functional->GetD1();
    part.d2 = functional->GetD2();
}

// The five values TOF2 shares with TOF go into the nested tof1 part, which lets PhysicalOf serve
// both families. There are two messages because the reference record reports a wrong physical and
// a wrong functional object differently.
void FillTOF2Part(TOF2Part& part, const TransformatorPtr& transformator,
                  const char* physicalMessage, const char* functionalMessage) {
    const auto physical = Require<ICalibrationConstantsPhysicalTOF>(
        transformator->GetPhysicalConstants(), physicalMessage);
    const auto functional = Require<ICalibrationConstantsFunctionalTOF2>(
        transformator->GetFunctionalConstants(), functionalMessage);
    part.tof1.offset = physical->GetOffset();
    part.tof1.step = physical->GetStep();
    part.tof1.d0 = functional->GetD0();
    part.tof1.d1 = functional->GetD1();
    part.tof1.d2 = functional->GetD2();
    part.d3 = functional->GetD3();
    part.shift = functional->GetShift();
}

// Reads the four keys through the same interface that SerializeTOFFamilyToBlob tests for when it
// picks a reference record. AttachReference is the way back, so a key added here has to be added
// there too.
void FillKeys(ReferenceKeyBytes& keys, const TransformatorPtr& transformator, const char* message) {
    const auto reference = Require<IAdditionalParameterReferenceInfo>(
        transformator->GetAdditionalParameter(), message);
    keys.key0 = reference->GetKey0();
    keys.key1 = reference->GetKey1();
    keys.key2 = reference->GetKey2();
    keys.key3 = reference->GetKey3();
}

// Gives a second view of the functional constants, for the temperatures, correction factors and
// mode that FillTOF1Part and FillTOF2Part do not read.
CVUKDynPtr<Compensated> RequireCompensated(const TransformatorPtr& transformator,
                                           const char* message) {
    return Require<Compensated>(transformator->GetFunctionalConstants(), message);
}

// Passes a list through unchanged once it is known to hold at least one value. The TOF record
// relies on this to call front() on the result, while the TOF2 record keeps the whole list.
std::vector<double> RequireValues(std::vector<double> values, const char* message) {
    if (values.empty())
        throw std::invalid_argument(message);
    return values;
}

// ---- Building -------------------------------------------------------------------------------

// New constants are filled through their setters, which give what the value constructors would
// without boxing every value for the framework.
CVUKPtr<ICalibrationConstantsPhysical> PhysicalOf(const TOF1Part& part) {
    const auto physical = Created(CreateCalibrationConstantsPhysicalTOF());
    physical->SetOffset(part.offset);
    physical->SetStep(part.step);
    return CVUKPtr<ICalibrationConstantsPhysical>(physical);
}

CVUKPtr<ICalibrationConstantsFunctional> FunctionalOf(const TOF1Part& part) {
    const auto functional = Created(CreateCalibrationConstantsFunctionalTOF1());
    functional->SetD0(part.d0);
    functional->SetD1(part.d1);
    functional->SetD2(part.d2);
    return CVUKPtr<ICalibrationConstantsFunctional>(functional);
}

CVUKPtr<ICalibrationConstantsFunctional> FunctionalOf(const TOF2Part& part) {
    const auto functional = Created(CreateCalibrationConstantsFunctionalTOF2());
    functional->SetD0(part.tof1.d0);
    functional->SetD1(part.tof1.d1);
    functional->SetD2(part.tof1.d2);
    functional->SetD3(part.d3);
    functional->SetShift(part.shift);
    return CVUKPtr<ICalibrationConstantsFunctional>(functional);
}

// Common last step of the building functions: functional constants go first, physical second, and
// both the factory and the new transformator pass through Created.
TransformatorPtr Build(const FactoryPtr& factory,
                       const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                       const CVUKPtr<ICalibrationConstantsPhysical>& physical) {
    return Created(Created(factory)->CreateTransformator(functional, physical));
}

// The temperature-compensated records are built by a factory of their own.
FactoryPtr NewFactory() {
    FactoryPtr factory = CreateCalibrationTransformatorFactory();
    if (!factory)
        throw std::invalid_argument("failed to create factory for transformator object");
    return factory;
}

// Changes the transformator in place and has to run after Build, because the keys belong to the
// additional parameter and not to the constants that the factory receives.
void AttachReference(const TransformatorPtr& transformator, const ReferenceKeyBytes& keys) {
    const auto reference = Created(CreateAdditionalParameterReferenceInfo());
    reference->SetKey0(keys.key0);
    reference->SetKey1(keys.key1);
    reference->SetKey2(keys.key2);
    reference->SetKey3(keys.key3);
    // The parameter is set through its general interface; if the conversion yields nothing, the
    // transformator keeps the parameter it had.
    if (const CVUKDynPtr<IAdditionalParameter> parameter{reference})
        transformator->SetAdditionalParameter(parameter);
}

// The payload of a TOF or TOF2 transformator: the record its constants and parameter call for.
template <class Plain, class Compensated, class Reference, class CompensatedReference>
void SerializeTOFFamilyToBlob(const TransformatorPtr& transformator, Blob& blob) {
    // The record type is chosen from the interfaces the objects offer, not from a stored type
    // number. A null result of the dynamic conversion simply means "no reference".
    const bool reference = static_cast<bool>(
        CVUKDynPtr<IAdditionalParameterReferenceInfo>(transformator->GetAdditionalParameter()));
    // The interface is spelled out because the template parameter Compensated, a record type,
    // hides the alias of the same name inside this function.
    const bool compensated =
        static_cast<bool>(CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation>(
            transformator->GetFunctionalConstants()));
    // The combined case must be tested first. With compensation and a reference both present,
    // either of the later branches would also match and write a record lacking the keys or the
    // compensation values.
    if (compensated && reference)
        SerializeRecordToBlob<CompensatedReference>(transformator, blob);
    else if (compensated)
        SerializeRecordToBlob<Compensated>(transformator, blob);
    else if (reference)
        SerializeRecordToBlob<Reference>(transformator, blob);
    else
        SerializeRecordToBlob<Plain>(transformator, blob);
}

} // namespace

void SerializeTOFToBlob(CVUKPtr<ICalibrationTransformator> transformator, Blob& blob) {
    // The order of the arguments matters: plain, compensated, reference, then both. All are plain
    // type parameters, so swapping two would not be noticed by the template itself.
    SerializeTOFFamilyToBlob<TOF1BlobRecord, TOF1TempCompBlobRecord, TOF1RefBlobRecord,
                             TOF1TempCompRefBlobRecord>(transformator, blob);
}

void SerializeTOF2ToBlob(CVUKPtr<ICalibrationTransformator> transformator, Blob& blob) {
    SerializeTOFFamilyToBlob<TOF2BlobRecord, TOF2TempCompBlobRecord, TOF2RefBlobRecord,
                             TOF2TempCompRefBlobRecord>(transformator, blob);
}

// ---- TOF ------------------------------------------------------------------------------------

void MapQEL2KZF(TOF1BlobRecord& record, TransformatorPtr transformator) {
    FillTOF1Part(record.tof, transformator, kNotTOFTransformator);
}

void MapQEL2KZF(TOF1RefBlobRecord& record, TransformatorPtr transformator) {
    // Keys are read first, so a transformator lacking both the reference and TOF constants is
    // reported for the reference.
    FillKeys(record.keys, transformator, kNoReferenceInterface);
    FillTOF1Part(record.tof, transformator, kNotTOFCalibrator);
}

void MapQEL2KZF(TOF1TempCompBlobRecord& record, TransformatorPtr transformator) {
    const auto compensated = RequireCompensated(transformator, kNotCompensated);
    FillTOF1Part(record.tof, transformator, kNotTOFTransformator);
    const std::vector<double> temperatures = compensated->GetTemperatures();
    // The record has room for one temperature, so {20.0, 35.0} is stored as 20.0. An empty list is
    // accepted here and leaves the field at the value it had before the call.
    if (!temperatures.empty())
        record.temperature = temperatures.front();
    record.compensationFlag = CompensationFlagOf(compensated->GetCompensationMode());
}

void MapQEL2KZF(TOF1TempCompRefBlobRecord& record, TransformatorPtr transformator) {
    FillKeys(record.keys, transformator, kNoReferenceInterface);
    const auto compensated = RequireCompensated(transformator, kNotCompensated);
    FillTOF1Part(record.tof, transformator, kNotTOFTransformator);
    // Unlike the record without a reference, this one needs at least one temperature and one
    // correction factor. When either list is empty the exception comes after keys and constants
    // were written, so the record is then only partly filled.
    record.temperature = RequireValues(compensated->GetTemperatures(), kNoTemperatures).front();
    record.correctionFactor =
        RequireValues(compensated->GetCorrectionFactors(), kNoCorrectionFactors).front();
    record.compensationFlag = CompensationFlagOf(compensated->GetCompensationMode());
}

TransformatorPtr MapKZF2QEL(const TOF1BlobRecord& record, FactoryPtr factory) {
    return Build(factory, FunctionalOf(record.tof), PhysicalOf(record.tof));
}

TransformatorPtr MapKZF2QEL(const TOF1RefBlobRecord& record, FactoryPtr factory) {
    // A temporary plain record sends the constants through the plain mapping, so both forms are
    // built alike and differ only in the attached keys.
    TransformatorPtr transformator = MapKZF2QEL(TOF1BlobRecord{record.tof}, factory);
    AttachReference(transformator, record.keys);
    return transformator;
}

TransformatorPtr MapKZF2QEL(const TOF1TempCompBlobRecord& record, FactoryPtr factory) {
    // The single stored temperature becomes a list of one element, and CompensationModeOf turns
    // the stored flag back into a mode.
    const auto functional = Created(CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(
        record.tof.d0, record.tof.d1, record.tof.d2, {record.temperature},
        CompensationModeOf(record.compensationFlag)));
    // This compensated record is built with the caller's factory; the other three compensated
    // mappings call NewFactory.
    return Build(factory, CVUKPtr<ICalibrationConstantsFunctional>(functional),
                 PhysicalOf(record.tof));
}

// The factory parameter is unnamed because it is not used; it keeps the signature in line with the
// other overloads.
TransformatorPtr MapKZF2QEL(const TOF1TempCompRefBlobRecord& record, FactoryPtr) {
    // This call also passes the correction factor as a one-element list, placed between the
    // temperatures and the mode.
    const auto functional = Created(CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(
        record.tof.d0, record.tof.d1, record.tof.d2, {record.temperature},
        {record.correctionFactor}, CompensationModeOf(record.compensationFlag)));
    TransformatorPtr transformator = Build(
        NewFactory(), CVUKPtr<ICalibrationConstantsFunctional>(functional), PhysicalOf(record.tof));
    AttachReference(transformator, record.keys);
    return transformator;
}

// ---- TOF2 -----------------------------------------------------------------------------------

void MapQEL2KZF(TOF2BlobRecord& record, TransformatorPtr transformator) {
    FillTOF2Part(record.tof, transformator, kNotTOFTransformator, kNotTOFTransformator);
}

void MapQEL2KZF(TOF2RefBlobRecord& record, TransformatorPtr transformator) {
    FillKeys(record.keys, transformator, kNoReferenceInterface);
    FillTOF2Part(record.tof, transformator, kNotTOFCalibrator, kNotTOF2Calibrator);
}

void MapQEL2KZF(TOF2TempCompBlobRecord& record, TransformatorPtr transformator) {
    // Here the TOF2 constants are checked before the compensation interface; the record with a
    // reference checks in the opposite order, which decides the message when both are absent.
    FillTOF2Part(record.tof, transformator, kNotTOFTransformator, kNotTOFTransformator);
    const auto compensated = RequireCompensated(transformator, kNotCompensated);
    // The whole list is kept, even when empty, and the mode is stored as it is, without the
    // conversion to a flag that the record with a reference uses.
    record.temperatures = compensated->GetTemperatures();
    record.compensationMode = compensated->GetCompensationMode();
}

void MapQEL2KZF(TOF2TempCompRefBlobRecord& record, TransformatorPtr transformator) {
    FillKeys(record.keys, transformator, kNoReference);
    const auto compensated = RequireCompensated(transformator, kNotCompensatedTOF2);
    FillTOF2Part(record.tof, transformator, kNotTOFTransformator, kNotTOFTransformator);
    // Both lists must hold a value, but their lengths are not compared: three temperatures with
    // one correction factor pass.
    record.temperatures = RequireValues(compensated->GetTemperatures(), kNoTemperatures);
    record.correctionFactors =
        RequireValues(compensated->GetCorrectionFactors(), kNoCorrectionFactors);
    record.compensationFlag = CompensationFlagOf(compensated->GetCompensationMode());
}

TransformatorPtr MapKZF2QEL(const TOF2BlobRecord& record, FactoryPtr factory) {
    // The full part supplies d0 to d3 and shift, its nested tof1 the offset and step.
    return Build(factory, FunctionalOf(record.tof), PhysicalOf(record.tof.tof1));
}

TransformatorPtr MapKZF2QEL(const TOF2RefBlobRecord& record, FactoryPtr factory) {
    TransformatorPtr transformator = MapKZF2QEL(TOF2BlobRecord{record.tof}, factory);
    AttachReference(transformator, record.keys);
    return transformator;
}

TransformatorPtr MapKZF2QEL(const TOF2TempCompBlobRecord& record, FactoryPtr) {
    const TOF1Part& t = record.tof.tof1;
    // The mode goes in unconverted, matching how this record was filled, and the caller's factory
    // is ignored in favour of a new one.
    const auto functional = Created(CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(
        t.d0, t.d1, t.d2, record.tof.d3, record.tof.shift, record.temperatures,
        record.compensationMode));
    return Build(NewFactory(), CVUKPtr<ICalibrationConstantsFunctional>(functional), PhysicalOf(t));
}

TransformatorPtr MapKZF2QEL(const TOF2TempCompRefBlobRecord& record, FactoryPtr) {
    const TOF1Part& t = record.tof.tof1;
    const auto functional = Created(CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(
        t.d0, t.d1, t.d2, record.tof.d3, record.tof.shift, record.temperatures,
        record.correctionFactors, CompensationModeOf(record.compensationFlag)));
    TransformatorPtr transformator =
        Build(NewFactory(), CVUKPtr<ICalibrationConstantsFunctional>(functional), PhysicalOf(t));
    // Keys are attached last, as they can only be set on a finished transformator.
    AttachReference(transformator, record.keys);
    return transformator;
}

// ---- Temperature-compensation blocks --------------------------------------------------------

void MapQEL2KZF(TemperatureCompensationBlock& block, TransformatorPtr transformator) {
    // The block takes only compensation values, so any functional constants with that interface
    // will do; TOF or TOF2 constants are not asked for.
    const auto compensated = RequireCompensated(transformator, kNotCompensated);
    block.temperatures = compensated->GetTemperatures();
    // The mode is stored as its plain number, not through CompensationFlagOf.
    block.compensationMode = static_cast<std::uint32_t>(compensated->GetCompensationMode());
}

void MapQEL2KZF(RefTemperatureCompensationBlock& block, TransformatorPtr transformator) {
    const auto compensated = RequireCompensated(transformator, kNotCompensated);
    // Validity is recorded as 1 or 0 and does not steer the rest: lists and mode are copied either
    // way, and empty lists are accepted.
    block.valid = compensated->IsValid() ? 1 : 0;
    block.temperatures = compensated->GetTemperatures();
    block.correctionFactors = compensated->GetCorrectionFactors();
    block.compensationMode = static_cast<std::uint32_t>(compensated->GetCompensationMode());
}

} // namespace Veln::QEL::Transformation
