// Objects of the framework used from an OpenMP parallel loop: reference counting on one shared
// object, and creation by GUID through the registry while other threads register and look up.
#include "support/ProbeComponents.h"

#include "VelnVUK.h"

#include <gtest/gtest.h>
#include <omp.h>

namespace {

using namespace Veln::VUK;

TEST(ParallelUse, SharedObjectCountsStayExact) {
    const CVUKPtr<IObject> shared(QelTest::Probe::CreateDefault());
    // The plain pointer takes no reference of its own, so the count read after the loop belongs to
    // `shared` alone.
    auto* base = dynamic_cast<CVUK*>(shared.Get());
    ASSERT_NE(base, nullptr);
    long casts = 0;
#pragma omp parallel for schedule(dynamic, 1) reduction(+ : casts)
    for (int i = 0; i < 2000; ++i) {
        // Every iteration adds references to the one shared object and drops them at the end of
        // its body, on several threads at once. A lost update would leave a final count other than
        // 1.
        const CVUKPtr<IObject> copy(shared);
        const CVUKDynPtr<QelTest::IProbe> probe(copy);
        casts += probe ? 1 : 0;
    }
    EXPECT_EQ(casts, 2000);
    EXPECT_EQ(base->GetReferenceCount(), 1);
}

TEST(ParallelUse, CreationByGuidWhileFactoriesComeAndGo) {
    const ScopedFactoryRegistration probes(
        CreateTypeListFactory({QelTest::Probe::GetStaticType()}));
    const VUK_GUID guid = QelTest::Probe::kIdentity.classGuid;
    int created = 0;
#pragma omp parallel for schedule(dynamic, 1) reduction(+ : created)
    for (int i = 0; i < 400; ++i) {
        // Every tenth iteration, 40 of the 400, registers an empty factory and takes it away again
        // at once, so the registry changes while other threads create through it.
        if (i % 10 == 0) {
            const ScopedFactoryRegistration extra(CreateTypeListFactory({}));
        }
        created += CreateVUKObject(guid, "2.1.73.0") ? 1 : 0;
        // A singleton that is found adds 0 and a missing one subtracts 1000, so a single miss
        // pulls the sum to -600 or lower and cannot pass for 400.
        created += CreateVUKSingleton("ParallelUse.Probe", guid) ? 0 : -1000;
    }
    EXPECT_EQ(created, 400);
    FactoryRegistry::ReleaseSingletons();
}

// A class whose record nothing else asks for: its statics are first built inside the loop.
class FirstUse final : public Veln::QEL::Transformation::Component<FirstUse>,
                       public virtual QelTest::IProbe {
public:
    static constexpr Veln::QEL::Transformation::ClassIdentity kIdentity{
        "FirstUse", GuidFromText("00000000-0000-4000-8000-00000000f001")};
    using CreationForms = Veln::QEL::Transformation::DefaultCreationOnly;
    FirstUse() : Component(_Bool(true)) {}
    double GetA() const override { return 0.0; }
    int GetN() const override { return 0; }
    std::vector<double> GetValues() const override { return {}; }
    CVUKPtr<QelTest::IProbe> GetInner() const override { return {}; }
    bool GetConstructionFlagSeen() const override { return true; }
};

TEST(ParallelUse, TypeRecordStaticsAreBuiltOnceUnderConcurrentFirstUse) {
    int named = 0;
#pragma omp parallel for schedule(static, 1) reduction(+ : named)
    // A static schedule with chunks of one deals the iterations out in turn, so the threads reach
    // their first GetStaticType call at nearly the same moment.
    for (int i = 0; i < 64; ++i)
        named += FirstUse::GetStaticType()->GetName() == "Veln.QEL.Transformation.FirstUse" ? 1 : 0;
    EXPECT_EQ(named, 64);
}

} // namespace
