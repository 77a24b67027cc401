// The mappings between calibration records and transformators:
//   MapQEL2KZF (record&, transformator)  fills a record from a transformator or layer; it checks by
//                                        cast that constants, parameter or polynomial are of the
//                                        kind the record needs and raises std::invalid_argument
//                                        with a fixed text otherwise;
//   MapKZF2QEL (record, factory)         builds the transformator a record describes, through the
//                                        typed creation helpers and the factory's choice of class.
// One overload per record. SerializeRecordToBlob and DeserializeRecordFromBlob join a mapping to
// the record codec, so a transformator's payload writer and the blob reader's row for a type id are
// one line each.
#pragma once

#include "Transformation/Utilities/Serialization/CalibrationRecords.h"
#include "interfaces/QEL/ICalibrationTransformator.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorPSD.h"
#include "interfaces/QEL/ICalibrationTransformatorVANE.h"

namespace Veln::QEL::Transformation {

using TransformatorPtr = CVUKPtr<ICalibrationTransformator>;
using FactoryPtr = CVUKPtr<ICalibrationTransformatorFactory>;

// TOF and TOF2.
void MapQEL2KZF(TOF1BlobRecord& record, TransformatorPtr transformator);
void MapQEL2KZF(TOF1RefBlobRecord& record, TransformatorPtr transformator);
void MapQEL2KZF(TOF1TempCompBlobRecord& record, TransformatorPtr transformator);
void MapQEL2KZF(TOF1TempCompRefBlobRecord& record, TransformatorPtr transformator);
void MapQEL2KZF(TOF2BlobRecord& record, TransformatorPtr transformator);
void MapQEL2KZF(TOF2RefBlobRecord& record, TransformatorPtr transformator);
void MapQEL2KZF(TOF2TempCompBlobRecord& record, TransformatorPtr transformator);
void MapQEL2KZF(TOF2TempCompRefBlobRecord& record, TransformatorPtr transformator);
TransformatorPtr MapKZF2QEL(const TOF1BlobRecord& record, FactoryPtr factory);
TransformatorPtr MapKZF2QEL(const TOF1RefBlobRecord& record, FactoryPtr factory);
TransformatorPtr MapKZF2QEL(const TOF1TempCompBlobRecord& record, FactoryPtr factory);
TransformatorPtr MapKZF2QEL(const TOF1TempCompRefBlobRecord& record, FactoryPtr factory);
TransformatorPtr MapKZF2QEL(const TOF2BlobRecord& record, FactoryPtr factory);
TransformatorPtr MapKZF2QEL(const TOF2RefBlobRecord& record, FactoryPtr factory);
TransformatorPtr MapKZF2QEL(const TOF2TempCompBlobRecord& record, FactoryPtr factory);
TransformatorPtr MapKZF2QEL(const TOF2TempCompRefBlobRecord& record, FactoryPtr factory);

// Temperature-compensation blocks of the blob extension (filled from a TOF transformator with
// temperature-compensated constants).
void MapQEL2KZF(TemperatureCompensationBlock& block, TransformatorPtr transformator);
void MapQEL2KZF(RefTemperatureCompensationBlock& block, TransformatorPtr transformator);

// FTMS (types 257 and 258), Tessara and Linear.
void MapQEL2KZF(FTMSBlobRecord& record, TransformatorPtr transformator);
void MapQEL2KZF(FTMSSpaceChargeBlobRecord& record, TransformatorPtr transformator);
void MapQEL2KZF(TessaraBlobRecord& record, TransformatorPtr transformator);
void MapQEL2KZF(LinearBlobRecord& record, TransformatorPtr transformator);
TransformatorPtr MapKZF2QEL(const FTMSBlobRecord& record, FactoryPtr factory);
TransformatorPtr MapKZF2QEL(const FTMSSpaceChargeBlobRecord& record, FactoryPtr factory);
TransformatorPtr MapKZF2QEL(const TessaraBlobRecord& record, FactoryPtr factory);
TransformatorPtr MapKZF2QEL(const LinearBlobRecord& record, FactoryPtr factory);

// HPC layer: the record of the layer itself; MapKZF2QEL gives the layer over the transformator
// read before it, which the caller hands over (the layer holds that object, not a copy).
void MapQEL2KZF(HpcBlobRecord& record, CVUKPtr<ICalibrationTransformatorHPC> layer);
TransformatorPtr MapKZF2QEL(const HpcBlobRecord& record, TransformatorPtr decoratee);

// Correction layers over a TOF calibration (types 6 to 8): the layer's polynomial and the TOF
// part of its decoratee. The VANE2 filler refuses a layer without polynomial and a VANE3 layer
// (whose record would read back as a VANE2 layer of another law); the VANE2 mapping always builds
// a VANE2 layer.
void MapQEL2KZF(PSDBlobRecord& record, CVUKPtr<ICalibrationTransformatorPSD> layer);
void MapQEL2KZF(VANE1BlobRecord& record, CVUKPtr<ICalibrationTransformatorVANE> layer);
void MapQEL2KZF(VANE2BlobRecord& record, CVUKPtr<ICalibrationTransformatorVANE> layer);
void MapQEL2KZF(PolynomialBlobRecord& record, CVUKPtr<ICalibrationPolynomial> polynomial);
TransformatorPtr MapKZF2QEL(const PSDBlobRecord& record, FactoryPtr factory);
TransformatorPtr MapKZF2QEL(const VANE1BlobRecord& record, FactoryPtr factory);
TransformatorPtr MapKZF2QEL(const VANE2BlobRecord& record, FactoryPtr factory);
CVUKPtr<ICalibrationPolynomial> MapKZF2QEL(const PolynomialBlobRecord& record);

/// Fills a Record from the object (a transformator or layer) and appends it; appends nothing when
/// filling fails.
template <class Record, class Object> void SerializeRecordToBlob(Object object, Blob& blob) {
    Record record;
    MapQEL2KZF(record, object);
    AppendPayload(record, blob);
}

/// Reads a Record at the reader's position and builds its transformator.
template <class Record>
TransformatorPtr DeserializeRecordFromBlob(BlobReader& reader, FactoryPtr factory) {
    Record record;
    ReadPayload(reader, record);
    return MapKZF2QEL(record, factory);
}

} // namespace Veln::QEL::Transformation
