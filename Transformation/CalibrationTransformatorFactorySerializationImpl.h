// CalibrationTransformatorFactorySerialization: the component through which a host stores a
// transformator (a plain one or a stack of layers) and restores it, as a calibration text or as a
// binary blob.
//
// A blob is little-endian throughout:
//   u16 type id (GetSerializationType; FF FF with HasHpc FF FF for no transformator), u16 HasHpc,
//   the payload record of the type id (CalibrationRecords.h), the HPC record when HasHpc is 1,
//   the extension container and its optional temperature block (BlobExtension.h).
// Bounds checkers have no place in a blob: the transformator they wrap is stored and restored.
// Every read is bounds-checked: a short or damaged blob raises the toolbox's numbered exception
// (1106 short, 1115 unknown block) or a framework error, never reads outside the blob and never
// allocates more than the blob's own bytes can fill.
//
// Reading a calibration text (DeserializeFromString):
//   header   "V1.0CCalibrator" | "V2.0CCalibrator" | "V3.0CCalibrator", strategy, marker (1, 100 or
//            109); versions 2 and 3 add the index offset and the bounds flag, lower and upper bound
//   HPC block "V1.0CHPCData" Order vCoeff <vector> c2 c0 minMass maxMass bUse "endCHPCData" (seven
//            labels, not compared; Order 0 stands for no HPC layer)
//   type part read by the reader of the strategy
// then the stack is built: the type's transformator, an HPC layer around it when the block holds a
// polynomial, the index offset, and an index bounds checker outermost when the flag is 1. Every
// malformed text raises a framework error; nothing the text says is trusted for memory.
//
// The object holds one transformator factory, shared by its clones, which the readers use.
#pragma once

#include <istream>
#include <string_view>

#include "Transformation/Utilities/Serialization/SerializationErrors.h"
#include "interfaces/HRV/ICalibSerializationFactory.h"
#include "interfaces/HRV/IRefCalibKeyFactory.h"
#include "interfaces/QEL/ICalibrationPolynomial.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

/// Whether `token` is the prefix of a TOF2 type part (only version 1.0 exists); the plain and the
/// temperature-compensated TOF2 readers both require it.
bool IsTOF2Prefix(std::string_view token);

class CalibrationTransformatorFactorySerialization
    : public Component<CalibrationTransformatorFactorySerialization>,
      public virtual ICalibrationTransformatorFactorySerialization,
      public virtual VELN::HRV::ICalibSerializationFactory,
      public virtual VELN::HRV::IRefCalibKeyFactory {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationTransformatorFactorySerialization",
                                             kCalibrationTransformatorFactorySerializationGuid};
    using CreationForms = DefaultCreationOnly;

    CalibrationTransformatorFactorySerialization();
    /// Shares the source's factory.
    CalibrationTransformatorFactorySerialization(
        const CalibrationTransformatorFactorySerialization& other);

    // ICalibrationTransformatorFactorySerialization.
    void SerializeToBlob(CVUKPtr<ICalibrationTransformator> transformator,
                         std::vector<unsigned char>& blob) override;
    void SerializeRefToBlob(CVUKPtr<ICalibrationTransformator> transformator,
                            std::vector<unsigned char>& blob, unsigned char key0,
                            unsigned char key1, unsigned char key2, unsigned char key3) override;
    void SetTemperatureCompensator(CVUKPtr<ICalibrationTransformator>,
                                   CVUKPtr<ICalibrationTemperatureCompensator>) override {}
    CVUKPtr<IObject> DeserializeFromBlob(const std::vector<unsigned char>& blob) override;
    void SerializeToString(CVUKPtr<ICalibrationTransformator> transformator,
                           std::string& text) override;
    CVUKPtr<ICalibrationTransformator> DeserializeFromString(const std::string& text) override;
    int GetStringVersionNumberOfStringPrefix(const std::string& prefix) override;

    // ICalibSerializationFactory: the restored plain transformator's toolbox view. The view holds
    // one reference to its transformator until DestroySerialization; null for composite layers
    // and for a blob without transformator.
    VELN::HRV::ICalibSerialization* CreateSerializationFromString(const std::string& text) override;
    VELN::HRV::ICalibSerialization*
    CreateSerializationFromBlob(const std::vector<unsigned char>& blob) override;
    void DestroySerialization(VELN::HRV::ICalibSerialization* serialization) override;

    // IRefCalibKeyFactory: the key of a reference blob. A blob without transformator or without
    // reference information raises the toolbox's exception 1112.
    VELN::HRV::IRefCalibKey* CreateRefCalibKey(const std::vector<unsigned char>& blob) override;
    void DestroyRefCalibKey(VELN::HRV::IRefCalibKey* key) override { delete key; }

    /// Reads the HPC block; empty when it holds no polynomial. `use` receives the block's flag.
    CVUKPtr<ICalibrationPolynomialHPC> DeserializeFromStringHPC(std::istream& in, bool& use);
    /// Reads the type part of `strategy` (the dispatcher).
    CVUKPtr<ICalibrationTransformator> DeserializeFromString(std::istream& in, int strategy);
    /// TOF type part: prefix, offset, step, d0, d1, d2, mode; the stream is left after the mode.
    CVUKPtr<ICalibrationTransformator> DeserializeFromStringTOF(std::istream& in);
    /// The same fields read value by value through the constants' setters, the mode as a number
    /// truncated toward zero.
    CVUKPtr<ICalibrationTransformator> DeserializeFromStringTOFModifiedStream(std::istream& in);

    /// PSD type part: prefix (versions 1 to 3), the TOF type part, the polynomial kind and text,
    /// the older versions' extras; a PSD layer over the TOF transformator the factory chooses.
    CVUKPtr<ICalibrationTransformator> DeserializeFromStringPSD(std::istream& in);
    /// VANE1 type part: prefix (V1.0, V2.0, V2.1, V3.0), the TOF type part, the VANE1
    /// polynomial's fields and the older versions' extras; a VANE1 layer over the TOF
    /// transformator.
    CVUKPtr<ICalibrationTransformator> DeserializeFromStringVANE(std::istream& in);
    /// VANE2 type part: prefix, the TOF type part (read value by value), the whole VANE2
    /// polynomial and the layer's calibration mode; a VANE2 layer over the TOF transformator.
    CVUKPtr<ICalibrationTransformator> DeserializeFromStringVANE2(std::istream& in);
    /// FTMS type part: prefix, the functional constants' four values and the physical constants'
    /// five; the ICR mode (the sixth value) chooses the constants and transformator classes.
    CVUKPtr<ICalibrationTransformator> DeserializeFromStringFTMS(std::istream& in);

    /// Temperature-compensated TOF type part (strategies 8 and 9): the tag
    /// "V1.0CTOFTemperatureCompensatedCalibrationConstants" (or the older
    /// "V1.0CVarnokCalibrationConstants"), a TOF prefix, then on the rest of the line the physical
    /// TOF text and the temperature-compensated TOF1 text.
    CVUKPtr<ICalibrationTransformator> DeserializeFromStringTOF1TempComp(std::istream& in);
    /// Temperature-compensated TOF2 type part (strategy 13): the tag
    /// "V1.0CTOF2TemperatureCompensatedCalibrationConstants", the prefix
    /// "V1.0CTOF2CalibrationConstants", then on the rest of the line the physical TOF text and the
    /// temperature-compensated TOF2 text.
    CVUKPtr<ICalibrationTransformator> DeserializeFromStringTOF2TempComp(std::istream& in);

    /// TOF2 type part: the prefix "V1.0CTOF2CalibrationConstants", then on the rest of the line
    /// the physical TOF text and the TOF2 text; the factory chooses the TOF2 law.
    CVUKPtr<ICalibrationTransformator> DeserializeFromStringTOF2(std::istream& in);
    /// Linear type part: a Linear prefix (V1.0 to V3.0), then c0 and c1; default Linear physical
    /// constants; always a CalibrationTransformatorLinear.
    CVUKPtr<ICalibrationTransformator> DeserializeFromStringLinear(std::istream& in);
    /// Tessara type part: a Tessara prefix (V1.0 to V3.0), then the functional text (q0, q1, q2)
    /// and the physical text (offset, scale); the factory chooses the linear or quadratic law.
    CVUKPtr<ICalibrationTransformator> DeserializeFromStringTessara(std::istream& in);
    /// Reads a simple-polynomial text (DeserializePolynomialSimple).
    CVUKPtr<ICalibrationPolynomial> DeserializeFromStringPolynomialSimple(std::istream& in);

    /// The factory the readers build transformators with.
    CVUKPtr<ICalibrationTransformatorFactory> GetFactory() const { return factory_; }

    /// The numbers of a TOF type part after its prefix.
    struct TOFFields {
        double offset = 0.0, step = 0.0; // physical: raw = offset + step * index
        double d0 = 0.0, d1 = 0.0, d2 = 0.0;
        int mode = 0;
    };

private:
    // Replaces `blob` with the header, payload (and HPC record) and extension of `transformator`
    // (with nothing when it offers no serialization); a writer that raises leaves `blob` as it
    // was.
    void WriteBlob(CVUKPtr<ICalibrationTransformator> transformator, bool hasHpc, bool reference,
                   std::vector<unsigned char>& blob);
    CVUKPtr<ICalibrationTransformator> CreateTOF(const TOFFields& fields,
                                                 const SerializationError& site);

    /// Lets `physical` and then `functional` read the rest of the current line of `in`, each from
    /// the front of what the one before left (what is left at the end is not read), and returns
    /// the transformator the factory chooses for them.
    CVUKPtr<ICalibrationTransformator>
    CreateFromConstantsTexts(std::istream& in, CVUKPtr<ICalibrationConstantsFunctional> functional,
                             CVUKPtr<ICalibrationConstantsPhysical> physical,
                             const SerializationError& site);

    CVUKPtr<ICalibrationTransformatorFactory> factory_;
};

} // namespace Veln::QEL::Transformation
