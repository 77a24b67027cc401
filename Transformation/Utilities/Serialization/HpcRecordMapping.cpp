// The HPC record: filled from an HPC layer and turned back into one (see
// CalibrationRecordMapping.h).
#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"
#include "Transformation/Utilities/Serialization/RecordMappingSupport.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreationHelpers.h"

#include <utility>

namespace Veln::QEL::Transformation {

void MapQEL2KZF(HpcBlobRecord& record, CVUKPtr<ICalibrationTransformatorHPC> layer) {
    // A layer without polynomial writes zeros and no coefficients.
    if (const CVUKPtr<ICalibrationPolynomialHPC> polynomial = layer->GetHPCPolynomial()) {
        record.coefficients = polynomial->GetCoefficients();
        record.c2 = polynomial->GetC2();
        record.c0 = polynomial->GetC0();
        record.minMass = polynomial->GetMinMass();
        record.maxMass = polynomial->GetMaxMass();
    }
    record.use = layer->GetUse() ? 1 : 0;
}

namespace {

// The record's polynomial, filled through the setters: the polynomial the value constructor would
// give, without boxing every value.
CVUKPtr<ICalibrationPolynomialHPC> PolynomialOf(const HpcBlobRecord& record) {
    const auto polynomial =
        Created(CreateComponent<ICalibrationPolynomialHPC>(GetCalibrationPolynomialHPCGuid()));
    polynomial->SetCoefficients(record.coefficients);
    polynomial->SetC0(record.c0);
    polynomial->SetC2(record.c2);
    polynomial->SetMinMass(record.minMass);
    polynomial->SetMaxMass(record.maxMass);
    return polynomial;
}

// A layer made from a polynomial starts with its use flag on; the record's flag decides.
TransformatorPtr WithUseOf(const HpcBlobRecord& record,
                           CVUKPtr<ICalibrationTransformatorHPC> layer) {
    Created(layer)->SetUse(_Bool(record.use != 0));
    return TransformatorPtr(layer);
}

} // namespace

TransformatorPtr MapKZF2QEL(const HpcBlobRecord& record, TransformatorPtr decoratee) {
    // The decoratee was just restored from the same blob and is shared with nobody: the layer
    // takes that very object rather than a deep copy.
    return WithUseOf(record, CreateCalibrationTransformatorHPCHandingOver(std::move(decoratee),
                                                                          PolynomialOf(record)));
}

} // namespace Veln::QEL::Transformation
