// The calibration serializer: text frame, HPC block and the TOF type-part readers (see the header).
#include "Transformation/CalibrationTransformatorFactorySerializationImpl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "Transformation/QELRefCalibKeyImpl.h"
#include "Transformation/Utilities/Serialization/BlobExtension.h"
#include "Transformation/Utilities/Serialization/BlobPayloads.h"
#include "Transformation/Utilities/Serialization/CalibrationUtilitiesAccess.h"

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Constants/ConstantsText.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/LayerTextErrors.h"
#include "Transformation/Utilities/Serialization/SerializationErrors.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "Transformation/Utilities/Transformations/FTMSModeChoice.h"
#include "Transformation/Utilities/Transformations/TOF2Transformator.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalLinear.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTessara.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationPolynomialPSD.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "interfaces/QEL/ICalibrationSerializationTransformators.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "interfaces/QEL/ICalibrationTransformatorVANE.h"
#include "numerics/CHRVBaseException.h"
#include "registry/ClassGuids.h"
#include "registry/FrameworkErrors.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {
namespace {

namespace Errors = SerializationErrors;

// Opens a temperature-compensated type part. ReadTagAndPrefix expects the prefix token of the
// uncompensated calibration right after it, so such a part begins with two tokens where a plain
// TOF part begins with one.
constexpr const char* kTOFCompensatedTag = "V1.0CTOFTemperatureCompensatedCalibrationConstants";
constexpr const char* kTOF2CompensatedTag = "V1.0CTOF2TemperatureCompensatedCalibrationConstants";
// The tag older texts carry in its place.
constexpr const char* kTOFCompensatedOlderTag = "V1.0CVarnokCalibrationConstants";

bool IsTOFPrefix(std::string_view token) {
    return token == "V1.0CTOFCalibrationConstants" || token == "V2.0CTOFCalibrationConstants" ||
           token == "V3.0CTOFCalibrationConstants";
}
// Both spellings lead to the same reader. The strategy number from the text header is not compared
// with the tag, so either compensated TOF strategy may come with either spelling.
bool IsTOFCompensatedTag(std::string_view token) {
    return token == kTOFCompensatedTag || token == kTOFCompensatedOlderTag;
}
bool IsTOF2CompensatedTag(std::string_view token) {
    return token == kTOF2CompensatedTag;
}

// Reads the tag token and the prefix token of a type part; raises `tagError` or `prefixError` when
// one is missing or not accepted.
void ReadTagAndPrefix(std::istream& in, bool (*tagAccepted)(std::string_view),
                      bool (*prefixAccepted)(std::string_view), const SerializationError& tagError,
                      const SerializationError& prefixError) {
    // Both reads reuse these two variables, so the tag must be judged before the prefix is read
    // over it.
    std::string storage;
    std::string_view token;
    // A missing token and an unaccepted one raise the same error. The short circuit keeps the
    // predicate from seeing a token that was not read. Raising leaves the function, so the prefix
    // is read only after an accepted tag.
    if (!ReadTextToken(in, token, storage) || !tagAccepted(token))
        RaiseSerializationError(tagError);
    if (!ReadTextToken(in, token, storage) || !prefixAccepted(token))
        RaiseSerializationError(prefixError);
}

// A flag written as 0 or 1; anything else fails the stream like a bool extraction.
bool ReadTextFlag(std::istream& in, bool& flag) {
    // For the text "1" the flag becomes true, for "0" false. For "2" the integer read succeeds,
    // but the function returns false and leaves `flag` as the caller set it.
    int value = 0;
    if (!ReadTextInt(in, value))
        return false;
    if (value != 0 && value != 1) {
        // The extraction of, say, 2 succeeded, so the stream is still good here. Setting failbit
        // matters because the HPC, VANE and VANE2 readers ignore the returned bool and look at the
        // stream state later.
        in.setstate(std::ios_base::failbit);
        return false;
    }
    flag = value == 1;
    return true;
}

using TOFFields = CalibrationTransformatorFactorySerialization::TOFFields;

// Checks the prefix (raising `prefixError`) and reads the five doubles of a TOF type part.
bool ReadTOFFields(std::istream& in, TOFFields& fields, const SerializationError& prefixError) {
    // Two kinds of failure leave here differently: a wrong prefix raises at once, while an
    // unreadable number returns false so that the caller raises its own values error. The mode
    // that follows the five doubles is left to the callers, because one reads it as an int and the
    // other as a truncated number.
    std::string storage;
    std::string_view prefix;
    if (!ReadTextToken(in, prefix, storage) || !IsTOFPrefix(prefix))
        RaiseSerializationError(prefixError);
    // The text order is offset, step, d0, d1, d2. The chain stops at the first number that fails,
    // so the fields after it are not touched.
    return ReadTextReal(in, fields.offset) && ReadTextReal(in, fields.step) &&
           ReadTextReal(in, fields.d0) && ReadTextReal(in, fields.d1) &&
           ReadTextReal(in, fields.d2);
}

// Skips one label token; the labels are not compared.
void SkipLabel(std::istream& in) {
    // Exactly one token is taken, so a label made of two words would shift each read after it. The
    // result is dropped because the caller finds a failed stream at its closing tag check.
    std::string storage;
    std::string_view label;
    ReadTextToken(in, label, storage);
}

// Hands the pointer straight through when it holds an object, so it can be wrapped around a
// creation call. `site` supplies the source, line and function named in the error, which lets one
// helper report on behalf of many readers.
template <class Interface>
CVUKPtr<Interface> RequireCreated(CVUKPtr<Interface> object, const SerializationError& site) {
    if (!object)
        RaiseVukError(site.source, site.line, site.function, "failed to create calibration object");
    return object;
}

} // namespace

// The factory is obtained once and kept for the life of the serializer. It is not tested here; the
// text readers that use it pass it through RequireCreated first, so a missing factory shows up as
// an error of the part being read.
CalibrationTransformatorFactorySerialization::CalibrationTransformatorFactorySerialization()
    : Component(_Bool(true)), factory_(CreateCalibrationTransformatorFactory()) {}

// Takes over the other serializer's factory pointer instead of asking for a new factory as the
// default constructor does. The bases are named explicitly because a copy constructor written by
// hand would otherwise default-construct them.
CalibrationTransformatorFactorySerialization::CalibrationTransformatorFactorySerialization(
    const CalibrationTransformatorFactorySerialization& other)
    : IObject(other), ICalibrationTransformatorFactorySerialization(other), Component(other),
      factory_(other.factory_) {}

// ---- Blob -----------------------------------------------------------------------------------

namespace {

// Written for a null transformator, and as long as a blob header. DeserializeFromBlob has no
// special case for it: the bytes load as type id 65535 and HPC flag 65535. The type lookup comes
// before the flag test, so when the lookup finds no such type the result is an empty pointer, not
// a flag error.
constexpr unsigned char kEmptyBlob[] = {0xFF, 0xFF, 0xFF, 0xFF};

// Calibration strategies whose transformators take reference information: TOF, TOF2 and their
// temperature-compensated forms.
bool TakesReference(int strategy) {
    using namespace CalibrationStrategy;
    // A strategy outside these four gets no key in SerializeRefToBlob, yet its blob is still
    // written with the reference argument set to true.
    return strategy == kTOF || strategy == kTOFCompensated || strategy == kTOF2 ||
           strategy == kTOF2Compensated;
}

// The layer that receives the reference information: index bounds checkers keep an additional
// parameter to themselves and are never stored, so the key goes to the transformator they wrap.
CVUKPtr<ICalibrationTransformator> ReferenceHolder(CVUKPtr<ICalibrationTransformator> layer) {
    // The cast is repeated for each layer, so nested checkers are peeled one after the other until
    // a layer is not a checker. Only this kind of wrapper is removed; the first other layer met is
    // the one returned.
    while (const CVUKDynPtr<ICalibrationTransformatorIndexBoundsChecker> checker{layer})
        layer = checker->GetDecoratee();
    return layer;
}

// One reference to `object` kept for the holder of its toolbox view.
VELN::HRV::ICalibSerialization* KeepSerializationView(const CVUKPtr<IObject>& object) {
    // The result is a raw pointer to another base of the same object, or null when the object does
    // not offer that interface. In the null case no reference is added, so there is nothing for
    // the caller to give back.
    auto* view = dynamic_cast<VELN::HRV::ICalibSerialization*>(object.operator->());
    // The smart pointer in the caller drops its own reference when it goes out of scope. This
    // extra one keeps the object alive behind the raw pointer until DestroySerialization releases
    // it.
    if (view)
        object->AddRef();
    return view;
}

} // namespace

void CalibrationTransformatorFactorySerialization::WriteBlob(
    CVUKPtr<ICalibrationTransformator> transformator, bool hasHpc, bool reference,
    std::vector<unsigned char>& blob) {
    // Everything goes into a blob of its own first: a writer that raises part-way leaves the
    // caller's blob as it was.
    std::vector<unsigned char> written;
    // A transformator without this interface writes nothing, so the swap at the end leaves the
    // caller with an empty blob. DeserializeFromBlob turns an empty blob into an empty pointer.
    if (CVUKDynPtr<ICalibrationSerializationTransformators> serialization{transformator}) {
        unsigned char header[4];
        // The header is two 16-bit little-endian numbers, the type id and then the HPC flag. Type
        // id 5 with an HPC layer gives the bytes 05 00 01 00. The cast to 16 bits means an id must
        // stay within 0 to 65535 to survive the round trip.
        StoreLittleEndian(header,
                          static_cast<std::uint16_t>(serialization->GetSerializationType()));
        StoreLittleEndian(header + 2, static_cast<std::uint16_t>(hasHpc ? 1 : 0));
        WriteBytes(written, sizeof header, header);
        // The order is part of the format: DeserializeFromBlob takes the payload first, the HPC
        // record next if the flag is 1, and the extension last. Bytes appended in another order
        // would be read as the wrong record.
        serialization->SerializeDataToBlob(written);
        SerializeExtension(transformator, written, reference);
    }
    blob.swap(written);
}

void CalibrationTransformatorFactorySerialization::SerializeToBlob(
    CVUKPtr<ICalibrationTransformator> transformator, std::vector<unsigned char>& blob) {
    // A null transformator is a valid input and produces the four-byte marker, replacing whatever
    // the blob held.
    if (!transformator) {
        blob.assign(std::begin(kEmptyBlob), std::end(kEmptyBlob));
        return;
    }
    const bool hasHpc = GetCalibrationUtilities()->IsHPCDecorated(transformator);
    // This path tells the extension writer that the blob is not a reference one, so a
    // transformator that carries reference information must go through SerializeRefToBlob instead.
    if (CVUKDynPtr<IAdditionalParameterReferenceInfo>(transformator->GetAdditionalParameter())) {
        // Refused before anything is written; the blob is left empty.
        blob.clear();
        throw std::logic_error(
            "invalid serialization: a reference transformator is serialized as a normal one");
    }
    WriteBlob(transformator, hasHpc, false, blob);
}

void CalibrationTransformatorFactorySerialization::SerializeRefToBlob(
    CVUKPtr<ICalibrationTransformator> transformator, std::vector<unsigned char>& blob,
    unsigned char key0, unsigned char key1, unsigned char key2, unsigned char key3) {
    if (!transformator) {
        blob.assign(std::begin(kEmptyBlob), std::end(kEmptyBlob));
        return;
    }
    // The key goes to a copy; the caller's transformator keeps its own parameter.
    CVUKPtr<ICalibrationTransformator> clone = transformator.Clone();
    // The reference information is created only for strategies that can hold it. For the others
    // the four key bytes are ignored and the clone is written as it is.
    if (TakesReference(clone->GetCalibrationStrategy())) {
        CVUKPtr<IAdditionalParameterReferenceInfo> info = RequireCreated(
            CreateAdditionalParameterReferenceInfo(), Errors::kReferenceInfoNotCreated);
        info->SetKey0(key0);
        info->SetKey1(key1);
        info->SetKey2(key2);
        info->SetKey3(key3);
        // The key goes to the layer beneath the checkers, while WriteBlob below still receives the
        // whole clone. Setting it on an outer checker would lose it, since a checker does not
        // store it.
        ReferenceHolder(clone)->SetAdditionalParameter(CVUKPtr<IAdditionalParameter>(info));
    }
    const bool hasHpc = GetCalibrationUtilities()->IsHPCDecorated(clone);
    WriteBlob(clone, hasHpc, true, blob);
}

CVUKPtr<IObject> CalibrationTransformatorFactorySerialization::DeserializeFromBlob(
    const std::vector<unsigned char>& blob) {
    // Two inputs give an empty pointer instead of an error: a blob without bytes, here, and a type
    // id the lookup does not know, below. Callers must therefore test the result.
    if (blob.empty())
        return {};
    BlobReader reader(blob);
    unsigned char header[4];
    reader.Read(header, sizeof header);
    // Counterpart of the header written by WriteBlob. The bytes 05 00 01 00 load as type id 5 and
    // HPC flag 1.
    const auto typeId = LoadLittleEndian<std::uint16_t>(header);
    const auto hasHpc = LoadLittleEndian<std::uint16_t>(header + 2);
    const BlobPayloadType* type = FindBlobPayloadType(typeId);
    if (!type)
        return {};
    // The table entry for the type reads its own payload, advancing the shared reader to the
    // position where the HPC record or the extension starts. It also gets the factory, which it
    // may need to build the transformator.
    CVUKPtr<ICalibrationTransformator> transformator = type->read(reader, factory_);
    // The flag is examined only after the payload was read and mapped.
    if (hasHpc == 1) {
        // The HPC record lies directly behind the payload. The mapping takes over the
        // transformator and returns the one to continue with, so the variable must be reassigned
        // before the extension is read.
        HpcBlobRecord record;
        ReadRecord(reader, record);
        transformator = MapKZF2QEL(record, std::move(transformator));
    } else if (hasHpc != 0) {
        // Only 0 and 1 are valid. A flag of 2 raises here even though the payload was read without
        // trouble, because the position of the extension would be unknown.
        RaiseSerializationError(Errors::kBlobBadHpcFlag);
    }
    // Runs last because its bytes come last, and it works on the final transformator, after any
    // HPC mapping. The table entry says whether this type can carry a reference extension.
    DeserializeExtension(transformator, reader, type->referenceExtension);
    return CVUKPtr<IObject>(transformator);
}

VELN::HRV::ICalibSerialization*
CalibrationTransformatorFactorySerialization::CreateSerializationFromString(
    const std::string& text) {
    // The caller receives one reference and must return it through DestroySerialization. A null
    // result means the restored transformator has no such view; errors in the text are raised by
    // DeserializeFromString and pass through.
    return KeepSerializationView(CVUKPtr<IObject>(DeserializeFromString(text)));
}

VELN::HRV::ICalibSerialization*
CalibrationTransformatorFactorySerialization::CreateSerializationFromBlob(
    const std::vector<unsigned char>& blob) {
    // Same ownership as the text variant: one reference per non-null result, to be returned
    // through DestroySerialization.
    return KeepSerializationView(DeserializeFromBlob(blob));
}

void CalibrationTransformatorFactorySerialization::DestroySerialization(
    VELN::HRV::ICalibSerialization* serialization) {
    // Casts across from the toolbox view to the reference-counted base of the same object. A null
    // argument makes the cast yield null, so nothing is released. Call it once for each pointer
    // handed out, since each call gives back one reference.
    if (auto* object = dynamic_cast<IObject*>(serialization))
        object->Release();
}

VELN::HRV::IRefCalibKey* CalibrationTransformatorFactorySerialization::CreateRefCalibKey(
    const std::vector<unsigned char>& blob) {
    // The blob is restored completely just to reach its additional parameter. An empty blob or an
    // unknown type yields no transformator, and that is reported with the same exception as a
    // transformator that carries no key.
    const CVUKDynPtr<ICalibrationTransformator> transformator(DeserializeFromBlob(blob));
    if (!transformator)
        throw VELN::HRV::CHRVBaseException(VELN::HRV::kHRVRefKeyNotImplemented);
    const CVUKPtr<IAdditionalParameter> parameter = transformator->GetAdditionalParameter();
    auto* source = dynamic_cast<VELN::HRV::IRefCalibKey*>(parameter.operator->());
    if (!source)
        throw VELN::HRV::CHRVBaseException(VELN::HRV::kHRVRefKeyNotImplemented);
    // `source` is borrowed from `parameter`, which lives until this function returns, so it is
    // valid while the new key is constructed. The result is a bare new object that passes to the
    // caller.
    return new QELRefCalibKeyImpl(source);
}

// ---- Text frame -----------------------------------------------------------------------------

void CalibrationTransformatorFactorySerialization::SerializeToString(
    CVUKPtr<ICalibrationTransformator> transformator, std::string& text) {
    // The transformator writes its own text; this method only finds the interface for it. A
    // transformator without the interface raises before the text is touched, unlike WriteBlob,
    // which produces an empty blob in that case.
    CVUKDynPtr<ICalibrationSerializationTransformators> serialization(transformator);
    if (!serialization)
        RaiseSerializationError(Errors::kNoSerializationInterface);
    serialization->SerializeToString(text);
}

int CalibrationTransformatorFactorySerialization::GetStringVersionNumberOfStringPrefix(
    const std::string& prefix) {
    // The whole token must match, so "V2.0CCalibrator" gives 2 while "V2.0" or "V4.0CCalibrator"
    // raises. The number decides whether DeserializeFromString expects the index offset and bounds
    // fields. No return follows the last line because raising does not come back.
    if (prefix == "V1.0CCalibrator")
        return 1;
    if (prefix == "V2.0CCalibrator")
        return 2;
    if (prefix == "V3.0CCalibrator")
        return 3;
    RaiseSerializationError(Errors::kBadHeaderPrefix);
}

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromString(const std::string& text) {
    // The text is read strictly from front to back through this one stream: frame prefix, header
    // integers, HPC block, type part. The layers are then built from the inside out: type part,
    // HPC layer, bounds checker.
    CalibrationTextInput in(text);
    std::string prefix;
    ReadTextToken(in, prefix);
    const int version = static_cast<ICalibrationTransformatorFactorySerialization*>(this)
                            ->GetStringVersionNumberOfStringPrefix(prefix);

    // A version 1 header holds these two integers. From version 2 on, four more follow: index
    // offset, bounds switch, lower and upper bound. After the strategy number, "100 0 1 10 5000"
    // means marker 100, offset 0, and bounds from 10 to 5000 switched on.
    int strategy = 0;
    int marker = 0;
    const bool headerRead = ReadTextInt(in, strategy) && ReadTextInt(in, marker);
    // An unreadable strategy and an unaccepted marker share one error. The marker is only tested
    // and has no influence on what is read afterwards.
    if (!headerRead || (marker != 1 && marker != 100 && marker != 109))
        RaiseSerializationError(Errors::kBadMarker);

    // Header fields that cannot be read (not numbers, beyond the int range) leave the stream
    // failed, so the HPC block's tag check refuses the text.
    int indexOffset = 0;
    CVUKPtr<ICalibrationTransformatorIndexBoundsChecker> checker;
    // A version 1 text goes straight on to the HPC block. Reading these fields there would consume
    // the block's tag, so the offset stays 0 and no checker is made.
    if (version >= 2) {
        int useBounds = 0;
        int lowerBound = 0;
        int upperBound = 0;
        const bool boundsRead = ReadTextInt(in, indexOffset) && ReadTextInt(in, useBounds) &&
                                ReadTextInt(in, lowerBound) && ReadTextInt(in, upperBound);
        // The bounds are read whether or not they are switched on, since they occupy their place
        // in the text either way. Any switch value other than 1 leaves the checker empty, and the
        // restored transformator is returned without bounds.
        if (boundsRead && useBounds == 1) {
            checker = RequireCreated(CreateCalibrationTransformatorIndexBoundsChecker(),
                                     Errors::kBadMarker);
            checker->SetLowerBound(static_cast<double>(lowerBound));
            checker->SetUpperBound(static_cast<double>(upperBound));
        }
    }

    bool use = false;
    // The HPC block precedes the type part in the text but wraps its result, so the polynomial has
    // to wait until the inner transformator exists. An empty polynomial means no HPC layer is
    // added.
    CVUKPtr<ICalibrationPolynomialHPC> polynomial = DeserializeFromStringHPC(in, use);
    CVUKPtr<ICalibrationTransformator> transformator = DeserializeFromString(in, strategy);
    if (polynomial) {
        // The transformator was just restored and is referenced nowhere else: the layer takes it.
        CVUKPtr<ICalibrationTransformatorHPC> layer = CreateCalibrationTransformatorHPCHandingOver(
            std::move(transformator), std::move(polynomial));
        if (!layer)
            RaiseSerializationError(Errors::kHPCLayerNotCreated);
        // The flag belongs to the layer, not to the polynomial, which is why it travels separately
        // through the `use` argument.
        layer->SetUse(_Bool(use));
        transformator = layer;
    }
    // The offset goes to the outermost layer built so far, which is the HPC layer if there is one.
    // The line also runs for version 1 texts and sets 0 there.
    transformator->SetIndexOffset(static_cast<double>(indexOffset));
    if (checker) {
        // The checker is attached last so that it encloses the HPC layer as well and becomes the
        // object the caller sees.
        checker->SetDecoratee(transformator);
        return CVUKDynPtr<ICalibrationTransformator>(checker);
    }
    return transformator;
}

CVUKPtr<ICalibrationPolynomialHPC>
CalibrationTransformatorFactorySerialization::DeserializeFromStringHPC(std::istream& in,
                                                                       bool& use) {
    // The block is a fixed sequence: tag, seven pairs of label and value, end token. The values
    // are order, coefficients, c2, c0, minMass, maxMass and the use flag. The individual reads are
    // not tested, because the end token cannot be read from a failed stream.
    std::string storage;
    std::string_view token;
    if (!ReadTextToken(in, token, storage) || token != kHPCBlockTag)
        RaiseSerializationError(Errors::kBadHPCTag);
    int order = 0;
    std::vector<double> coefficients;
    double c2 = 0.0, c0 = 0.0, minMass = 0.0, maxMass = 0.0;
    SkipLabel(in);
    ReadTextInt(in, order);
    SkipLabel(in);
    DeserializeVector(coefficients, in);
    SkipLabel(in);
    ReadTextReal(in, c2);
    SkipLabel(in);
    ReadTextReal(in, c0);
    SkipLabel(in);
    ReadTextReal(in, minMass);
    SkipLabel(in);
    ReadTextReal(in, maxMass);
    SkipLabel(in);
    ReadTextFlag(in, use);
    // Every failed read above leaves the stream failed, so damage anywhere ends here.
    if (!ReadTextToken(in, token, storage) || token != kHPCBlockEnd)
        RaiseSerializationError(Errors::kBadHPCSuffix);
    // Order 0 stands for "no polynomial". The test comes after the end token so that the complete
    // block has been consumed and the stream stands at the type part. With an order of 0 the
    // coefficients are dropped, whatever they are.
    if (order == 0)
        return {};
    // The order is not compared with the number of coefficients. The values go in through the
    // setters, which gives the polynomial the (coefficients, c0, c2, minMass, maxMass) constructor
    // would, without boxing each argument.
    CVUKPtr<ICalibrationPolynomialHPC> polynomial = RequireCreated(
        CreateComponent<ICalibrationPolynomialHPC>(GetCalibrationPolynomialHPCGuid()),
        Errors::kHPCLayerNotCreated);
    polynomial->SetCoefficients(coefficients);
    polynomial->SetC0(c0);
    polynomial->SetC2(c2);
    polynomial->SetMinMass(minMass);
    polynomial->SetMaxMass(maxMass);
    return polynomial;
}

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromString(std::istream& in,
                                                                    int strategy) {
    using namespace CalibrationStrategy;
    // The strategy comes from the header and selects the reader; each reader then checks the
    // prefix of its own part, so a strategy that does not fit the part is refused there. Two
    // strategy numbers share the compensated TOF reader. An unlisted number raises.
    switch (strategy) {
    case kTOF:
        return DeserializeFromStringTOF(in);
    case kPSD:
        return DeserializeFromStringPSD(in);
    case kVANE1:
        return DeserializeFromStringVANE(in);
    case kVANE2:
        return DeserializeFromStringVANE2(in);
    case kTOFCompensatedOlder:
    case kTOFCompensated:
        return DeserializeFromStringTOF1TempComp(in);
    case kTOF2Compensated:
        return DeserializeFromStringTOF2TempComp(in);
    case kFTMS:
        return DeserializeFromStringFTMS(in);
    case kTessara:
        return DeserializeFromStringTessara(in);
    case kLinear:
        return DeserializeFromStringLinear(in);
    case kTOF2:
        return DeserializeFromStringTOF2(in);
    default:
        RaiseSerializationError(Errors::kUnknownStrategy);
    }
}

CVUKPtr<ICalibrationPolynomial>
CalibrationTransformatorFactorySerialization::DeserializeFromStringPolynomialSimple(
    std::istream& in) {
    // Member form of the shared helper. The VANE2 reader calls the helper directly.
    return DeserializePolynomialSimple(in);
}

// ---- TOF type part ---------------------------------------------------------------------------

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromStringTOF(std::istream& in) {
    // The mode is read as a plain int here. The PSD and VANE readers also use this method for the
    // TOF part embedded in their text, so a change to the layout affects all three.
    TOFFields f;
    // A part that ends early or holds a non-number is no calibration.
    if (!ReadTOFFields(in, f, Errors::kBadTOFPrefix) || !ReadTextInt(in, f.mode))
        RaiseSerializationError(Errors::kBadTOFValues);
    return CreateTOF(f, Errors::kBadTOFValues);
}

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromStringTOFModifiedStream(
    std::istream& in) {
    // Used for the TOF part inside a VANE2 text. It differs from the plain reader in its errors
    // and in the mode, which may be written as a real number: 2.7 becomes mode 2.
    TOFFields f;
    if (!ReadTOFFields(in, f, Errors::kBadTOFModifiedPrefix) || !ReadTruncatedMode(in, f.mode))
        RaiseSerializationError(Errors::kBadTOFModifiedValues);
    return CreateTOF(f, Errors::kBadTOFModifiedValues);
}

// ---- FTMS type part ---------------------------------------------------------------------------

namespace {

// As with TOF, the accepted versions are not told apart afterwards; the nine values are expected
// in the same places for each.
bool IsFTMSPrefix(std::string_view token) {
    return token == "V1.0CICRCalibrationConstants" || token == "V2.0CICRCalibrationConstants" ||
           token == "V3.0CICRCalibrationConstants";
}

// The ICR mode of an FTMS type part, the sixth of its values (the functional text has four, the
// physical text starts with the point count): five numbers are passed over, the sixth is read as
// an int. Empty when it cannot be read.
std::optional<int> LookAheadIcrMode(const std::string& values) {
    // Works on a stream of its own, so the text stays whole for the constants that read it from
    // the front later. For "1 2 3 0 4096 5 1 0 10" the five numbers 1, 2, 3, 0 and 4096 are passed
    // over and 5 is returned.
    CalibrationTextInput in(values);
    double skipped = 0.0;
    for (int i = 0; i < 5; ++i)
        if (!ReadTextReal(in, skipped))
            return std::nullopt;
    int mode = 0;
    if (!ReadTextInt(in, mode))
        return std::nullopt;
    return mode;
}

bool ParseTextInt(const std::string& token, int& value) {
    // Requires the integer to use up the token. "12" leaves nothing, so the second extraction
    // fails and the result is true. "0.5" yields 0 and leaves ".5", so the result is false.
    CalibrationTextInput in(token);
    std::string rest;
    return ReadTextInt(in, value) && !(in >> rest);
}

// What a field of a type part must be: a double (one whole token), an int (sign and digits only:
// "0.5" would otherwise be read as 0 and leave ".5" for the next field), or a calibration mode (a
// number whose truncation toward zero fits an int).
enum class FieldKind { Real, Whole, Mode };

// Only the form is tested; the parsed number is thrown away. The constants parse the same text
// again when they read their values.
bool ParseField(const std::string& token, FieldKind kind) {
    switch (kind) {
    case FieldKind::Real: {
        double real = 0.0;
        return ParseTextReal(token, real);
    }
    case FieldKind::Whole: {
        int whole = 0;
        return ParseTextInt(token, whole);
    }
    // Handles Mode, the one kind left. A number that is too large for an int after truncation is
    // refused.
    default: {
        CalibrationTextInput in(token);
        int mode = 0;
        return ReadTruncatedMode(in, mode);
    }
    }
}

// Whether `values` starts with one field of each kind, in order, as whole tokens.
bool HoldsFields(const std::string& values, std::initializer_list<FieldKind> kinds) {
    // Stops after the listed fields and does not look at what follows. With {Real, Real}, "1.5 2
    // 7" passes, while "1.5" fails for the missing second token and "1.5 x" fails for the second
    // token's form.
    CalibrationTextInput in(values);
    for (FieldKind kind : kinds) {
        std::string token;
        if (!ReadTextToken(in, token) || !ParseField(token, kind))
            return false;
    }
    return true;
}

// The nine values of an FTMS part: three doubles and the flag of the functional text, then point
// count, mode and flag (ints), raw offset and raw span.
bool HoldsNineValues(const std::string& values) {
    using enum FieldKind;
    // The sixth entry is the mode that LookAheadIcrMode picks out, so the two must stay in step.
    // This test is stricter about the fourth and fifth values: the look-ahead passes over "0.5" as
    // a real number, but Whole refuses it.
    return HoldsFields(values, {Real, Real, Real, Whole, Whole, Whole, Whole, Real, Real});
}

// Lets new constants read their values from the front of `text`; returns the rest.
template <class Constants>
std::string ReadConstants(const CVUKPtr<Constants>& constants, const std::string& text) {
    // Returning the unread rest lets calls be nested: the inner constants take their values from
    // the front, and the outer ones continue where they stopped.
    return CVUKDynPtr<ICalibrationDeserializationConstants>(constants)->Deserialize(text);
}

} // namespace

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromStringFTMS(std::istream& in) {
    std::string storage;
    std::string_view prefix;
    if (!ReadTextToken(in, prefix, storage) || !IsFTMSPrefix(prefix))
        RaiseSerializationError(Errors::kBadFTMSPrefix);
    // The nine values must stand on the same line as the prefix, since anything after the line
    // break is not part of this string.
    const std::string values = RestOfLine(in);
    // The mode has to be known before anything is created, because it selects the class of the
    // functional constants and of the transformator. An unreadable value among the first six is
    // therefore reported as an unknown mode, and so is a readable mode that maps to no class.
    const std::optional<int> mode = LookAheadIcrMode(values);
    const std::optional<FTMSClass> kind = mode ? FTMSClassOfMode(*mode) : std::nullopt;
    if (!kind)
        RaiseSerializationError(Errors::kUnknownFTMSMode);
    // A part that ends early or holds a non-number is no calibration.
    if (!HoldsNineValues(values))
        RaiseSerializationError(Errors::kBadFTMSValues);

    const SerializationError& site = Errors::kBadFTMSValues;
    CVUKPtr<ICalibrationConstantsPhysicalFTMS> physical =
        RequireCreated(CreateCalibrationConstantsPhysicalFTMS(), site);
    CVUKPtr<ICalibrationConstantsFunctional> functional =
        RequireCreated(CreateFTMSConstantsOf(*kind), site);
    // The inner call runs first: the functional constants take their four values, and the physical
    // constants read the remaining text. Swapping the two would give each the other's numbers.
    ReadConstants(physical, ReadConstants(functional, values));
    return RequireCreated(CreateFTMSTransformatorOf(*kind, functional, physical), site);
}

// New TOF constants with the fields, through their setters (which give what the value
// constructors would, without boxing each value), and the transformator the factory chooses.
CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::CreateTOF(const TOFFields& f,
                                                        const SerializationError& site) {
    // Both TOF readers end here and pass their own error, so a failed creation is reported for the
    // part that was being read. The calibration mode is stored in the functional constants, so the
    // factory receives it along with d0, d1 and d2.
    CVUKPtr<ICalibrationConstantsPhysicalTOF> physical =
        RequireCreated(CreateCalibrationConstantsPhysicalTOF(), site);
    physical->SetOffset(f.offset);
    physical->SetStep(f.step);
    CVUKPtr<ICalibrationConstantsFunctionalTOF1> functional =
        RequireCreated(CreateCalibrationConstantsFunctionalTOF1(), site);
    functional->SetD0(f.d0);
    functional->SetD1(f.d1);
    functional->SetD2(f.d2);
    functional->SetCalibMode(f.mode);
    return RequireCreated(factory_, site)
        ->CreateTransformator(CVUKPtr<ICalibrationConstantsFunctional>(functional),
                              CVUKPtr<ICalibrationConstantsPhysical>(physical));
}

// ---- Correction layers' type parts ----------------------------------------------------------

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromStringVANE2(std::istream& in) {
    namespace LayerErrors = LayerTextErrors;
    // The part has its own prefix and then a complete TOF part with a second prefix. After that
    // come the polynomial collection, further polynomials and numbers, and finally the index range
    // and the mode.
    std::string storage;
    std::string_view prefix;
    if (!ReadTextToken(in, prefix, storage) || prefix != "V1.0CVane2CalibrationConstants")
        RaiseSerializationError(LayerErrors::kVANE2Prefix);
    CVUKPtr<ICalibrationTransformator> tof = DeserializeFromStringTOFModifiedStream(in);
    CVUKPtr<ICalibrationPolynomialVANE2> polynomial =
        RequireCreated(CreateCalibrationPolynomialVANE2(), LayerErrors::kLayerNotCreated);

    // The count comes from the text: nothing is reserved from it, and each polynomial must be
    // read in full, so a short text ends the loop at once.
    int count = 0;
    // A count of 0 is valid and gives an empty collection. A negative count would skip the loop
    // unnoticed and let the following text be read at the wrong place, so it is refused.
    if (!ReadTextInt(in, count) || count < 0)
        RaiseSerializationError(LayerErrors::kVANE2Values);
    std::vector<CVUKPtr<IObject>> items;
    for (int k = 0; k < count; ++k)
        items.push_back(CVUKPtr<IObject>(DeserializePolynomialSimple(in)));
    CVUKPtr<VUK::IObjectCollection> collection =
        RequireCreated(CreateObjectCollection(), LayerErrors::kLayerNotCreated);
    collection->SetItems(items);
    polynomial->SetPolynomialCollection(collection);

    // From here on the reads follow the text order: one polynomial, the coefficient vector, five
    // numbers, two more polynomials, six closing values. Setters are called in between, but they
    // act on a local polynomial that is dropped if a later check raises.
    polynomial->SetPolynomial0(DeserializePolynomialSimple(in));
    std::vector<double> coefficients;
    DeserializeVector(coefficients, in);
    polynomial->SetPolynomialCoefficients(coefficients);
    // `writtenMode` is read to keep the position and not applied. The mode given to the layer is
    // the last number of the part.
    int intValue0 = 0, writtenMode = 0;
    double value = 0.0, offset = 0.0, value0 = 0.0;
    ReadTextInt(in, intValue0);
    ReadTextInt(in, writtenMode);
    ReadTextReal(in, value);
    ReadTextReal(in, offset);
    ReadTextReal(in, value0);
    polynomial->SetIntValue0(intValue0);
    polynomial->SetValue(value);
    polynomial->SetOffset(offset);
    polynomial->SetValue0(value0);
    polynomial->SetPolynomial1(DeserializePolynomialSimple(in));
    polynomial->SetPolynomial2(DeserializePolynomialSimple(in));
    int firstIndex = 0, lastIndex = 0, one = 0, mode = 0;
    bool extendRange = false;
    ReadTextInt(in, firstIndex);
    ReadTextInt(in, lastIndex);
    ReadTextFlag(in, extendRange);
    // Two integers are consumed and dropped so that the next read reaches the mode. For closing
    // values "0 50 1 1 1 3" the range is 0 to 50, the range extension is on, two ones are passed
    // over, and the mode is 3.
    ReadTextInt(in, one);
    ReadTextInt(in, one);
    ReadTextInt(in, mode);
    // One test covers the closing values, because a failed stream stays failed and the later reads
    // cannot succeed. The index range is set only after it.
    if (!in)
        RaiseSerializationError(LayerErrors::kVANE2Values);
    polynomial->SetFirstIndex(firstIndex);
    polynomial->SetLastIndex(lastIndex);
    polynomial->SetExtendRange(_Bool(extendRange));

    CVUKPtr<ICalibrationTransformatorVANE> layer = RequireCreated(
        CreateCalibrationTransformatorVANE2(polynomial, tof), LayerErrors::kLayerNotCreated);
    // The mode is a property of the layer, so it can only be set once the layer has been created
    // around the polynomial and the TOF transformator.
    layer->SetCalibMode(mode);
    return CVUKPtr<ICalibrationTransformator>(layer);
}

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromStringVANE(std::istream& in) {
    namespace LayerErrors = LayerTextErrors;
    // Unlike the FTMS or TOF part, the version matters here: it decides whether the range flag is
    // present and which trailer follows the common values.
    std::string prefix;
    ReadTextToken(in, prefix);
    const bool v1 = prefix == "V1.0CVANECalibrationConstants";
    const bool v20 = prefix == "V2.0CVANECalibrationConstants";
    const bool v21 = prefix == "V2.1CVANECalibrationConstants";
    const bool v3 = prefix == "V3.0CVANECalibrationConstants";
    if (!(v1 || v20 || v21 || v3))
        RaiseSerializationError(LayerErrors::kVANEPrefix);
    CVUKPtr<ICalibrationTransformator> tof = DeserializeFromStringTOF(in);

    // `reserved` takes integers that are read for their position and not used: one before the
    // index range, three after the vectors, and some in the trailer. `unused` does the same for
    // vectors.
    int reserved = 0, firstIndex = 0, lastIndex = 0;
    bool extendRange = false;
    double value1 = 0.0, value2 = 0.0, value = 0.0, offset = 0.0, value0 = 0.0, parameter0 = 0.0;
    std::vector<double> coefficients, unused;
    ReadTextInt(in, reserved);
    ReadTextInt(in, firstIndex);
    ReadTextInt(in, lastIndex);
    // V1.0 and V2.0 texts have no such flag. Reading one there would take the first of the six
    // doubles that follow, so for these versions the flag stays false.
    if (v21 || v3)
        ReadTextFlag(in, extendRange);
    // The list fixes the text order, which differs from the order of the setter calls below.
    // Changing it would put values into the wrong fields without any read failing.
    for (double* field : {&value1, &value2, &value, &offset, &value0, &parameter0})
        ReadTextReal(in, *field);
    DeserializeVector(coefficients, in);
    DeserializeVector(unused, in);
    for (int k = 0; k < 3; ++k)
        ReadTextInt(in, reserved);
    // Tested before the trailer so that damage in the common values and damage in the trailer
    // raise different errors.
    if (!in)
        RaiseSerializationError(LayerErrors::kVANEValues);
    // A V3.0 part ends with the common values. V1.0 adds four vectors and an integer; V2.0 and
    // V2.1 add an integer, a vector and two doubles. Both forms close with a flag and an integer.
    // None of this is kept, but reading it shows that the part is complete.
    if (!v3) {
        if (v1) {
            for (int k = 0; k < 4; ++k)
                DeserializeVector(unused, in);
            ReadTextInt(in, reserved);
        } else {
            double extra = 0.0;
            ReadTextInt(in, reserved);
            DeserializeVector(unused, in);
            ReadTextReal(in, extra);
            ReadTextReal(in, extra);
        }
        bool flag = false;
        ReadTextFlag(in, flag);
        ReadTextInt(in, reserved);
        if (!in)
            RaiseSerializationError(LayerErrors::kVANETrailer);
    }

    // Created only after the last check, so a damaged text raises before any polynomial exists.
    CVUKPtr<ICalibrationPolynomialVANE1> polynomial =
        RequireCreated(CreateCalibrationPolynomialVANE1(), LayerErrors::kLayerNotCreated);
    polynomial->SetPolynomialCoefficients(coefficients);
    polynomial->SetValue0(value0);
    polynomial->SetValue1(value1);
    polynomial->SetValue2(value2);
    polynomial->SetParameter0(parameter0);
    polynomial->SetValue(value);
    polynomial->SetFirstIndex(firstIndex);
    polynomial->SetLastIndex(lastIndex);
    polynomial->SetExtendRange(_Bool(extendRange));
    polynomial->SetOffset(offset);
    // The explicit conversion makes the argument the common transformator pointer, and
    // RequireCreated deduces its return type from that.
    return RequireCreated(
        CVUKPtr<ICalibrationTransformator>(CreateCalibrationTransformatorVANE1(polynomial, tof)),
        LayerErrors::kLayerNotCreated);
}

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromStringPSD(std::istream& in) {
    namespace LayerErrors = LayerTextErrors;
    // The version affects only the tail of the part. The embedded TOF part, the kind, the six
    // doubles and the four vectors are read alike for versions 1 to 3.
    std::string prefix;
    ReadTextToken(in, prefix);
    int version = 0;
    if (prefix == "V3.0CPSDCalibrationConstants")
        version = 3;
    else if (prefix == "V2.0CPSDCalibrationConstants")
        version = 2;
    else if (prefix == "V1.0CPSDCalibrationConstants")
        version = 1;
    else
        RaiseSerializationError(LayerErrors::kPSDPrefix);
    CVUKPtr<ICalibrationTransformator> tof = DeserializeFromStringTOF(in);

    // Values that cannot be read leave the stream failed; the next vector read reports it.
    int kind = 0;
    double d[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    ReadTextInt(in, kind);
    for (double& value : d)
        ReadTextReal(in, value);
    std::vector<double> effective, psd, spc, ocp;
    DeserializeVector(effective, in);
    DeserializeVector(psd, in);
    DeserializeVector(spc, in);
    DeserializeVector(ocp, in);
    if (!in)
        RaiseSerializationError(LayerErrors::kPSDValues);
    // Version 1 inserts one integer before the closing pair. Version 2 inserts an integer, a
    // vector and two doubles. Version 3 has neither insertion nor closing pair, and the part ends
    // with the vectors.
    if (version == 1) {
        int extension = 0;
        if (!ReadTextInt(in, extension))
            RaiseSerializationError(LayerErrors::kPSDExtension);
    } else if (version == 2) {
        int extension = 0;
        std::vector<double> extensionList;
        double extensionValues[2] = {0.0, 0.0};
        // These reads are not tested on their own. A failure stays in the stream and makes the
        // closing flag read below fail, which raises the error.
        ReadTextInt(in, extension);
        DeserializeVector(extensionList, in);
        ReadTextReal(in, extensionValues[0]);
        ReadTextReal(in, extensionValues[1]);
    }
    if (version != 3) {
        bool flag = false;
        int closing = 0;
        if (!(ReadTextFlag(in, flag) && ReadTextInt(in, closing)))
            RaiseSerializationError(LayerErrors::kPSDValues);
    }

    CVUKPtr<IAdditionalParameter> polynomial;
    // Kind 1 takes the `psd` vector and leaves out d[3]; kind 2 takes `spc` and `ocp` and uses the
    // six doubles in order. The kind was read early but is judged only here, so a damaged text is
    // reported as such before an unknown kind is.
    if (kind == 1)
        polynomial = CreateCalibrationPolynomialPSDClassic(psd, d[0], d[1], d[2], d[4], d[5]);
    else if (kind == 2)
        polynomial =
            CreateCalibrationPolynomialPSDTORV(spc, ocp, d[0], d[1], d[2], d[3], d[4], d[5]);
    else
        RaiseSerializationError(LayerErrors::kPSDKind);
    if (!polynomial)
        RaiseSerializationError(LayerErrors::kLayerNotCreated);
    // The embedded TOF transformator only serves as the source of its constants. The factory
    // builds a new one from them, with the polynomial as the additional parameter.
    return RequireCreated(factory_, LayerErrors::kLayerNotCreated)
        ->CreateTransformator(tof->GetFunctionalConstants(), tof->GetPhysicalConstants(),
                              polynomial);
}

// ---- Temperature-compensated TOF type part ----------------------------------------------------

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromStringTOF1TempComp(std::istream& in) {
    // Reads the two opening tokens and leaves the rest of the line to the constants themselves.
    // The prefix error also serves as the site for a failed creation.
    ReadTagAndPrefix(in, IsTOFCompensatedTag, IsTOFPrefix, Errors::kBadTOF1TempCompTag,
                     Errors::kBadTOF1TempCompPrefix);
    return CreateFromConstantsTexts(
        in, CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(),
        CreateCalibrationConstantsPhysicalTOF(), Errors::kBadTOF1TempCompPrefix);
}

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromStringTOF2TempComp(std::istream& in) {
    // Same course as the TOF form, but just one tag and the single TOF2 prefix are accepted. The
    // physical constants are of the same TOF kind; only the functional ones differ.
    ReadTagAndPrefix(in, IsTOF2CompensatedTag, IsTOF2Prefix, Errors::kBadTOF2TempCompTag,
                     Errors::kBadTOF2TempCompPrefix);
    return CreateFromConstantsTexts(
        in, CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(),
        CreateCalibrationConstantsPhysicalTOF(), Errors::kBadTOF2TempCompPrefix);
}

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::CreateFromConstantsTexts(
    std::istream& in, CVUKPtr<ICalibrationConstantsFunctional> functional,
    CVUKPtr<ICalibrationConstantsPhysical> physical, const SerializationError& site) {
    // Empty constants (not created) have no text interface either.
    const CVUKDynPtr<ICalibrationDeserializationConstants> physicalText(physical);
    const CVUKDynPtr<ICalibrationDeserializationConstants> functionalText(functional);
    if (!physicalText || !functionalText)
        RaiseVukError(site.source, site.line, site.function, "failed to create calibration object");
    // The physical constants read first and return what they did not use, which becomes the input
    // of the functional ones. An FTMS part has the opposite order. Text left over after the second
    // read is dropped.
    const std::string rest = physicalText->Deserialize(RestOfLine(in));
    functionalText->Deserialize(rest);
    return RequireCreated(factory_, site)->CreateTransformator(functional, physical);
}

// ---- TOF2, Linear and Tessara type parts --------------------------------------------------------

bool IsTOF2Prefix(std::string_view token) {
    // Stands outside the unnamed namespace, unlike the other prefix tests. The compensated TOF2
    // reader above already uses it, so its declaration comes from an included header.
    return token == kTOF2Prefix;
}

namespace {

// The versions are treated alike; the Linear reader expects the same two values after any of them.
bool IsLinearPrefix(std::string_view token) {
    return token == "V1.0CLinearCalibrationConstants" ||
           token == "V2.0CLinearCalibrationConstants" || token == "V3.0CLinearCalibrationConstants";
}

// As for Linear, the version number has no effect on the five values that follow.
bool IsTessaraPrefix(std::string_view token) {
    return token == "V1.0CTessaraCalibrationConstants" ||
           token == "V2.0CTessaraCalibrationConstants" ||
           token == "V3.0CTessaraCalibrationConstants";
}

// A type part of one line of constants texts: the prefix token (`prefixError` for another one),
// then the rest of the line, which must start with `fields` (else `valuesError`: a part that ends
// early or holds a non-number is no calibration) and which new constants, made by `newFirst` and
// `newSecond`, read from the front in that order.
template <class First, class Second>
std::pair<CVUKPtr<First>, CVUKPtr<Second>>
ReadConstantsLine(std::istream& in, bool (*isPrefix)(std::string_view),
                  const SerializationError& prefixError, std::initializer_list<FieldKind> fields,
                  const SerializationError& valuesError, CVUKPtr<First> (*newFirst)(),
                  CVUKPtr<Second> (*newSecond)()) {
    // The creation functions come in as pointers and are called only once prefix and values have
    // been accepted, so a refused text creates nothing.
    std::string storage;
    std::string_view prefix;
    if (!ReadTextToken(in, prefix, storage) || !isPrefix(prefix))
        RaiseSerializationError(prefixError);
    const std::string values = RestOfLine(in);
    if (!HoldsFields(values, fields))
        RaiseSerializationError(valuesError);
    CVUKPtr<First> first = RequireCreated(newFirst(), valuesError);
    CVUKPtr<Second> second = RequireCreated(newSecond(), valuesError);
    // `first` reads from the front of the line and `second` from the rest. The returned pair keeps
    // this text order, so a caller must name its bindings in the order in which it passed the
    // creation functions.
    ReadConstants(second, ReadConstants(first, values));
    return {first, second};
}

} // namespace

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromStringTOF2(std::istream& in) {
    using enum FieldKind;
    // Physical TOF text (offset, step), then the TOF2 text (D0, D1, D2, D3, shift, mode).
    const auto [physical, functional] = ReadConstantsLine(
        in, IsTOF2Prefix, Errors::kBadTOF2Prefix, {Real, Real, Real, Real, Real, Real, Real, Mode},
        Errors::kBadTOF2Values, &CreateCalibrationConstantsPhysicalTOF,
        &CreateCalibrationConstantsFunctionalTOF2);
    // The bindings follow the text, physical before functional, while the factory expects the
    // functional constants first.
    return RequireCreated(factory_, Errors::kBadTOF2Values)
        ->CreateTransformator(CVUKPtr<ICalibrationConstantsFunctional>(functional),
                              CVUKPtr<ICalibrationConstantsPhysical>(physical));
}

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromStringLinear(std::istream& in) {
    using enum FieldKind;
    // The Linear physical constants have no text; the functional text is c0, c1.
    const auto [physical, functional] = ReadConstantsLine(
        in, IsLinearPrefix, Errors::kBadLinearPrefix, {Real, Real}, Errors::kBadLinearValues,
        &CreateCalibrationConstantsPhysicalLinear, &CreateCalibrationConstantsFunctionalLinear);
    // Built directly, without the factory, so a Linear text can be read without `factory_` being
    // consulted.
    return RequireCreated(CreateCalibrationTransformatorLinear(functional, physical),
                          Errors::kBadLinearValues);
}

CVUKPtr<ICalibrationTransformator>
CalibrationTransformatorFactorySerialization::DeserializeFromStringTessara(std::istream& in) {
    using enum FieldKind;
    // The functional text (q0, q1, q2) comes first, then the physical one (offset, scale); the
    // calibration mode written after them is not read.
    const auto [functional, physical] = ReadConstantsLine(
        in, IsTessaraPrefix, Errors::kBadTessaraPrefix, {Real, Real, Real, Real, Real},
        Errors::kBadTessaraValues, &CreateCalibrationConstantsFunctionalTessara,
        &CreateCalibrationConstantsPhysicalTessara);
    // Here text order and argument order agree, functional first. The written mode passes
    // unnoticed because HoldsFields stops after the five values, and a line that lacks it is
    // accepted as well.
    return RequireCreated(factory_, Errors::kBadTessaraValues)
        ->CreateTransformator(CVUKPtr<ICalibrationConstantsFunctional>(functional),
                              CVUKPtr<ICalibrationConstantsPhysical>(physical));
}

// Explicit instantiation: it emits the function for this class in this translation unit, although
// nothing above calls it.
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorFactorySerialization>();

} // namespace Veln::QEL::Transformation
