// The records of the correction layers over a TOF calibration: PSD (type 6), VANE1 (7) and VANE2
// (8) with its simple polynomials, filled from a layer and turned back into one (see
// CalibrationRecordMapping.h). The TOF part always comes from the layer's decoratee through the
// TOF record's own mapping; whatever else lies under the layer is not stored.
#include <stdexcept>
#include <vector>

#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"
#include "Transformation/Utilities/Serialization/RecordMappingSupport.h"
#include "Transformation/Utilities/Transformations/NearestIndex.h"
#include "interfaces/QEL/ICalibrationPolynomialPSD.h"
#include "interfaces/QEL/ICalibrationPolynomialVANE.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {
namespace {

constexpr const char* kInvalidPSDMode = "Invalid PSD Mode: MODE_PSD or SPCOCP are valid";
constexpr const char* kNotTOFTransformator = "not a TOF transformator";
constexpr const char* kNoPolynomial = "VANE layer holds no polynomial";
constexpr const char* kVANE3NotStored =
    "a VANE3 calibration cannot be stored: no reader restores it";
constexpr const char* kNoPolynomial0 = "VANE2 polynomial lacks a sub-polynomial";
constexpr const char* kWorkingPolynomialsNotStored =
    "a VANE2 calibration with an empty polynomial collection cannot be stored as a blob: its "
    "working polynomials have no place in the record";
constexpr const char* kForeignItem = "polynomial collection holds a foreign item";

// PSD modes of the record.
constexpr int kPSDClassic = 1;
constexpr int kPSDSpcOcp = 2;

// The TOF part of the transformator under a layer.
template <class Layer> TOF1Part DecorateeTOF1Part(const Layer& layer) {
    const TransformatorPtr decoratee = layer->GetDecoratee();
    if (!decoratee)
        throw std::invalid_argument(kNotTOFTransformator);
    TOF1BlobRecord tof;
    MapQEL2KZF(tof, decoratee);
    return tof.tof;
}

TransformatorPtr DecorateeOf(const TOF1Part& part, const FactoryPtr& factory) {
    return MapKZF2QEL(TOF1BlobRecord{part}, factory);
}

std::vector<CVUKPtr<IObject>> ItemsOf(const CVUKPtr<VUK::IObjectCollection>& collection) {
    std::vector<CVUKPtr<IObject>> items;
    if (collection)
        collection->CopyTo(items);
    return items;
}

// A simple polynomial of the record as the framework object the collection holds (an empty
// pointer when it could not be made).
template <class View> CVUKDynPtr<View> SimpleOf(const PolynomialBlobRecord& record) {
    return CVUKDynPtr<View>(MapKZF2QEL(record));
}

// Whether `polynomial` equals a new simple polynomial, which is what a restored VANE2 layer
// holds as a working polynomial when its collection is empty (nothing rebuilds it then).
bool IsDefaultSimple(const CVUKPtr<ICalibrationPolynomialSimple>& polynomial) {
    const CVUKPtr<ICalibrationPolynomialSimple> fresh =
        Created(CreateCalibrationPolynomialSimple());
    return polynomial && polynomial->IsEqual(CVUKPtr<ICalibrationPolynomial>(fresh));
}

} // namespace

// ---- PSD ------------------------------------------------------------------------------------

void MapQEL2KZF(PSDBlobRecord& record, CVUKPtr<ICalibrationTransformatorPSD> layer) {
    const int mode = layer->GetPSDMode();
    if (mode == kPSDClassic) {
        const auto classic =
            Require<ICalibrationPolynomialPSDClassic>(layer->GetPSDPolynomial(), kInvalidPSDMode);
        record.psdCoefficients = classic->GetPSDCoefficients();
        record.psdValue0 = classic->GetPSDValue0();
        record.psdValue1 = classic->GetPSDValue1();
        record.parameter0 = classic->GetParameter0();
        // The index range rounded half up (defined for every value; whole numbers stay).
        record.parameter1 = RoundedHalfUp(classic->GetParameter1());
        record.parameter2 = RoundedHalfUp(classic->GetParameter2());
    } else if (mode == kPSDSpcOcp) {
        const auto spcOcp =
            Require<ICalibrationPolynomialPSDTORV>(layer->GetPSDPolynomial(), kInvalidPSDMode);
        record.spcCoefficients = spcOcp->GetSPCCoefficients();
        record.ocpCoefficients = spcOcp->GetOCPCoefficients();
        record.spcOcpValue = spcOcp->GetSPCOCPValue();
        record.psdValue0 = spcOcp->GetPSDValue0();
        record.psdValue1 = spcOcp->GetPSDValue1();
        record.parameter0 = spcOcp->GetParameter0();
        // The index range truncated toward zero, without rounding.
        record.parameter1 = SaturatingTruncation(spcOcp->GetParameter1());
        record.parameter2 = SaturatingTruncation(spcOcp->GetParameter2());
    } else {
        throw std::invalid_argument(kInvalidPSDMode);
    }
    record.tof = DecorateeTOF1Part(layer);
    record.psdMode = mode;
}

TransformatorPtr MapKZF2QEL(const PSDBlobRecord& record, FactoryPtr factory) {
    const TransformatorPtr decoratee = DecorateeOf(record.tof, factory);
    CVUKPtr<ICalibrationPolynomialPSD> polynomial;
    if (record.psdMode == kPSDClassic)
        polynomial = Created(CreateCalibrationPolynomialPSDClassic(
            record.psdCoefficients, record.psdValue0, record.psdValue1, record.parameter0,
            record.parameter1, record.parameter2));
    else if (record.psdMode == kPSDSpcOcp)
        polynomial = Created(CreateCalibrationPolynomialPSDTORV(
            record.spcCoefficients, record.ocpCoefficients, record.psdValue0, record.psdValue1,
            record.parameter0, record.spcOcpValue, record.parameter1, record.parameter2));
    // Any other mode gives a layer without polynomial (over a copy of the decoratee).
    if (!polynomial)
        return TransformatorPtr(Created(CreateComponentWithArgs<ICalibrationTransformatorPSD>(
            GetCalibrationTransformatorPSDGuid(), decoratee)));
    return TransformatorPtr(Created(CreateCalibrationTransformatorPSD(decoratee, polynomial)));
}

// ---- VANE1 ----------------------------------------------------------------------------------

void MapQEL2KZF(VANE1BlobRecord& record, CVUKPtr<ICalibrationTransformatorVANE> layer) {
    const auto polynomial =
        Require<ICalibrationPolynomialVANE1>(layer->GetVANEPolynomial(), kNoPolynomial);
    record.extendRange = polynomial->GetExtendRange() ? 1 : 0;
    record.value2 = polynomial->GetValue2();
    record.value1 = polynomial->GetValue1();
    record.value0 = polynomial->GetValue0();
    record.parameter0 = polynomial->GetParameter0();
    record.vaneOffset = polynomial->GetOffset();
    record.value = polynomial->GetValue();
    record.firstIndex = polynomial->GetFirstIndex();
    record.lastIndex = polynomial->GetLastIndex();
    record.coefficients = polynomial->GetPolynomialCoefficients();
    record.tof = DecorateeTOF1Part(layer);
}

TransformatorPtr MapKZF2QEL(const VANE1BlobRecord& record, FactoryPtr factory) {
    const TransformatorPtr decoratee = DecorateeOf(record.tof, factory);
    const auto polynomial = Created(CreateCalibrationPolynomialVANE1());
    polynomial->SetPolynomialCoefficients(record.coefficients);
    polynomial->SetValue0(record.value0);
    polynomial->SetValue1(record.value1);
    polynomial->SetValue2(record.value2);
    polynomial->SetParameter0(record.parameter0);
    polynomial->SetValue(record.value);
    polynomial->SetFirstIndex(record.firstIndex);
    polynomial->SetLastIndex(record.lastIndex);
    polynomial->SetExtendRange(_Bool(record.extendRange != 0));
    polynomial->SetOffset(record.vaneOffset);
    return TransformatorPtr(Created(CreateCalibrationTransformatorVANE1(polynomial, decoratee)));
}

// ---- VANE2 and its simple polynomials -------------------------------------------------------

void MapQEL2KZF(PolynomialBlobRecord& record, CVUKPtr<ICalibrationPolynomial> polynomial) {
    record.coefficients = polynomial->GetCoefficients();
    record.parameter0 = polynomial->GetParameter0();
    record.parameter1 = polynomial->GetParameter1();
    record.parameter2 = polynomial->GetParameter2();
}

CVUKPtr<ICalibrationPolynomial> MapKZF2QEL(const PolynomialBlobRecord& record) {
    const CVUKPtr<ICalibrationPolynomialSimple> polynomial = CreateCalibrationPolynomialSimple();
    if (polynomial) {
        polynomial->SetCoefficients(record.coefficients);
        polynomial->SetParameter0(record.parameter0);
        polynomial->SetParameter1(record.parameter1);
        polynomial->SetParameter2(record.parameter2);
    }
    return CVUKPtr<ICalibrationPolynomial>(polynomial);
}

void MapQEL2KZF(VANE2BlobRecord& record, CVUKPtr<ICalibrationTransformatorVANE> layer) {
    const CVUKPtr<ICalibrationPolynomialVANE> held = layer->GetVANEPolynomial();
    // A VANE3 layer reports type 8 as well, but its law is not the one a type 8 record restores.
    if (CVUKDynPtr<ICalibrationPolynomialVANE3>(held))
        throw std::invalid_argument(kVANE3NotStored);
    const auto polynomial = Require<ICalibrationPolynomialVANE2>(held, kNoPolynomial);
    const std::vector<CVUKPtr<IObject>> items = ItemsOf(polynomial->GetPolynomialCollection());
    // The record has no place for the two working polynomials: a restore rebuilds them from the
    // collection, or keeps new ones when it is empty.
    if (items.empty() && !(IsDefaultSimple(polynomial->GetPolynomial1()) &&
                           IsDefaultSimple(polynomial->GetPolynomial2())))
        throw std::invalid_argument(kWorkingPolynomialsNotStored);
    record.value0 = polynomial->GetValue0();
    record.value = polynomial->GetValue();
    record.firstIndex = polynomial->GetFirstIndex();
    record.lastIndex = polynomial->GetLastIndex();
    record.extendRange = polynomial->GetExtendRange() ? 1 : 0;
    record.tof = DecorateeTOF1Part(layer);
    record.intValue0 = polynomial->GetIntValue0();
    record.calibMode = layer->GetCalibMode();
    record.vaneOffset = polynomial->GetOffset();
    const CVUKPtr<ICalibrationPolynomialSimple> polynomial0 = polynomial->GetPolynomial0();
    if (!polynomial0)
        throw std::invalid_argument(kNoPolynomial0);
    MapQEL2KZF(record.polynomial0, CVUKPtr<ICalibrationPolynomial>(polynomial0));
    record.polynomials.clear();
    for (const CVUKPtr<IObject>& item : items) {
        record.polynomials.emplace_back();
        MapQEL2KZF(record.polynomials.back(), Require<ICalibrationPolynomial>(item, kForeignItem));
    }
    record.coefficients = polynomial->GetPolynomialCoefficients();
}

TransformatorPtr MapKZF2QEL(const VANE2BlobRecord& record, FactoryPtr factory) {
    const TransformatorPtr decoratee = DecorateeOf(record.tof, factory);
    const auto polynomial = Created(CreateCalibrationPolynomialVANE2());
    polynomial->SetValue0(record.value0);
    polynomial->SetOffset(record.vaneOffset);
    polynomial->SetValue(record.value);
    polynomial->SetExtendRange(_Bool(record.extendRange != 0));
    polynomial->SetIntValue0(record.intValue0);
    polynomial->SetLastIndex(record.lastIndex);
    polynomial->SetFirstIndex(record.firstIndex);
    std::vector<CVUKPtr<IObject>> items;
    items.reserve(record.polynomials.size());
    for (const PolynomialBlobRecord& item : record.polynomials)
        items.emplace_back(SimpleOf<ICalibrationPolynomialSimple>(item));
    const CVUKPtr<VUK::IObjectCollection> collection = Created(CreateObjectCollection());
    collection->SetItems(items);
    polynomial->SetPolynomialCollection(collection);
    polynomial->SetPolynomial0(SimpleOf<ICalibrationPolynomialSimple>(record.polynomial0));
    polynomial->SetPolynomialCoefficients(record.coefficients);
    // The layer's mode is not taken from the record (the blob's extension carries it).
    return TransformatorPtr(Created(CreateCalibrationTransformatorVANE2(polynomial, decoratee)));
}

} // namespace Veln::QEL::Transformation
