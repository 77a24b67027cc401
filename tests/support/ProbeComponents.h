// Test components built with the module's type-record mechanism, for tests of the factory, the
// creation callbacks and the typed creation helpers.
//
// Probe        two GUIDs; forms (double, int), (std::vector<double>), (CVUKPtr<IProbe>)
// PlainProbe   one GUID; default creation only
// Both count their live instances, so tests can see that nothing was built or leaked.
#pragma once

#include "registry/ComponentType.h"

#include <atomic>
#include <vector>

namespace QelTest {

using Veln::QEL::Transformation::ClassIdentity;
using Veln::QEL::Transformation::Component;
using Veln::QEL::Transformation::ConstructorForm;
using Veln::QEL::Transformation::ConstructorForms;
using Veln::QEL::Transformation::DefaultCreationOnly;
using Veln::VUK::_Bool;
using Veln::VUK::CVUKPtr;
using Veln::VUK::GuidFromText;
using Veln::VUK::IObject;

// Lets a test read back through the interface what a constructor stored, without knowing the
// concrete class.
class VUK_VISIBLE IProbe : public virtual IObject {
public:
    virtual double GetA() const = 0;
    virtual int GetN() const = 0;
    virtual std::vector<double> GetValues() const = 0;
    virtual CVUKPtr<IProbe> GetInner() const = 0;
    // Tells which way an object was built: the default constructors hand Component true, Probe's
    // constructors with arguments hand it false.
    virtual bool GetConstructionFlagSeen() const = 0;
};

// Being inline, it is one counter shared by all translation units of a binary. Probe's
// constructors raise it and its destructor lowers it, so compare it with a reading taken
// beforehand.
inline std::atomic<int> gLiveProbes{0};

class Probe final : public Component<Probe>, public virtual IProbe {
public:
    static constexpr ClassIdentity kIdentity{"Probe",
                                             GuidFromText("00000000-0000-4000-8000-00000000a001"),
                                             GuidFromText("00000000-0000-4000-8000-00000000b001")};
    using CreationForms =
        ConstructorForms<ConstructorForm<double, int>, ConstructorForm<std::vector<double>>,
                         ConstructorForm<CVUKPtr<IProbe>>>;

    Probe() : Component(_Bool(true)) { ++gLiveProbes; }
    // Fills only its own two members: Probe(2.5, 3) reports 2.5 and 3, with empty values and an
    // empty inner pointer.
    Probe(double a, int n) : Component(_Bool(false)), m_a(a), m_n(n) { ++gLiveProbes; }
    // The count rises in the body, after the members are built. If copying the vector throws, the
    // probe is not counted, and its destructor does not run either, so the balance holds.
    explicit Probe(std::vector<double> values) : Component(_Bool(false)), m_values(values) {
        ++gLiveProbes;
    }
    explicit Probe(CVUKPtr<IProbe> inner) : Component(_Bool(false)), m_inner(inner) {
        ++gLiveProbes;
    }
    // Written out because a defaulted copy would skip the increment while the destructor still
    // decrements: one probe and one copy would end at -1 instead of 0.
    Probe(const Probe& other)
        : Component(other), m_a(other.m_a), m_n(other.m_n), m_values(other.m_values),
          m_inner(other.m_inner) {
        ++gLiveProbes;
    }
    ~Probe() override { --gLiveProbes; }

    double GetA() const override { return m_a; }
    int GetN() const override { return m_n; }
    std::vector<double> GetValues() const override { return m_values; }
    CVUKPtr<IProbe> GetInner() const override { return m_inner; }
    bool GetConstructionFlagSeen() const override { return GetConstructionFlag(); }

private:
    double m_a = 0.0;
    int m_n = 0;
    std::vector<double> m_values;
    CVUKPtr<IProbe> m_inner;
};

// Answers with constants (1.0, 1, no values, no inner probe), so it can be told from a
// default-built Probe, which reports 0.0 and 0.
class PlainProbe final : public Component<PlainProbe>, public virtual IProbe {
public:
    static constexpr ClassIdentity kIdentity{"PlainProbe",
                                             GuidFromText("00000000-0000-4000-8000-00000000a002")};
    using CreationForms = DefaultCreationOnly;

    PlainProbe() : Component(_Bool(true)) {}

    double GetA() const override { return 1.0; }
    int GetN() const override { return 1; }
    std::vector<double> GetValues() const override { return {}; }
    CVUKPtr<IProbe> GetInner() const override { return CVUKPtr<IProbe>(); }
    bool GetConstructionFlagSeen() const override { return GetConstructionFlag(); }
};

} // namespace QelTest
