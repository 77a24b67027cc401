// The recording test factory: answers versioned look-ups with records that log their creations.
#include "support/RecordingFactory.h"

namespace QelTest {
namespace {

using namespace Veln::VUK;

RecordingFactory* gActive = nullptr;

// The GUID and version of the look-up that produced the record about to be used. The framework
// looks a record up and creates through it at once, so one pending pair is enough.
VUK_GUID gPendingGuid;
std::string gPendingVersion;

CVUKPtr<IObject> CreateDefault() {
    return gActive->Record(gPendingGuid, gPendingVersion, false, {});
}
CVUKPtr<IObject> CreateWithArguments(const ObjectVector& args) {
    return gActive->Record(gPendingGuid, gPendingVersion, true, args);
}

class Responder final : public CVUK, public virtual IObjectFactory {
public:
    Responder() { EnableAutoDelete(true); }
    CVUKPtr<IObject> Clone() const override { return CVUKPtr<IObject>(); }
    CVUKPtr<IType> GetType() const override { return CVUKPtr<IType>(); }

    void RegisterType(CVUKPtr<IType>) override {}
    CVUKPtr<IObject> CreateObject(const std::string&, const Arguments&) override { return {}; }
    CVUKPtr<IObject> CreateObject(const std::string&) override { return {}; }
    CVUKPtr<IObject> CreateObject(const VUK_GUID&, const std::string&, const Arguments&) override {
        return {};
    }
    CVUKPtr<IObject> CreateObject(const VUK_GUID&, const Arguments&) override { return {}; }
    CVUKPtr<IObject> CreateObject(const VUK_GUID&, const std::string&) override { return {}; }
    CVUKPtr<IObject> CreateObject(const VUK_GUID&) override { return {}; }
    CVUKPtr<IType> GetType(const std::string&) override { return {}; }
    CVUKPtr<IType> GetType(const VUK_GUID&) override { return {}; }
    CVUKPtr<IType> GetType(const VUK_GUID& guid, const std::string& version) override {
        gPendingGuid = guid;
        gPendingVersion = version;
        return Type::Create("Recorded", "Test", "", version, guid, &CreateDefault,
                            &CreateWithArguments);
    }
    CVUKPtr<IType> GetTypeByAlternateGuid(const VUK_GUID&) override { return {}; }
    using IObject::GetType;
};

} // namespace

RecordingFactory::RecordingFactory() {
    answer = [] { return CVUKPtr<IObject>(Int32::Create(0)); };
    gActive = this;
    m_cookie = FactoryRegistry::Register(CVUKPtr<IObjectFactory>(new Responder));
}

RecordingFactory::~RecordingFactory() {
    FactoryRegistry::Unregister(m_cookie);
    gActive = nullptr;
}

CVUKPtr<IObject> RecordingFactory::Record(const VUK_GUID& guid, const std::string& version,
                                          bool withArguments, const ObjectVector& args) {
    calls.push_back({guid, version, withArguments, args});
    return answer();
}

} // namespace QelTest
