// Maps for the collection tests: a GUID-to-record map that logs its change hooks and can be made
// read-only, and a small comparable value object.
#pragma once

#include "Native/Include/Templates/MapTemplate.h"

#include <string>
#include <vector>

namespace MapTest {

using namespace Veln::VUK;
using RecordMap = Collections::CMapTemplate<VUK_GUID, CVUKPtr<IType>>;

// Builds the keys, records, maps and values that the collection tests share. Keys differ in Data1
// alone, which is also the number that HookMap writes to its log when the map calls a change hook.
// Auto-delete is turned on for objects made with new and handed to a smart pointer, and the
// default constructors of the maps turn it off so that a test can declare them as locals.
inline VUK_GUID Key(std::uint32_t n) {
    VUK_GUID g;
    g.Data1 = n;
    return g;
}

inline CVUKPtr<IType> Record(const std::string& name, const VUK_GUID& guid) {
    return Type::Create(name, "Test", "", "1", guid, nullptr, nullptr);
}

// Logs every hook call as "<hook> <key.Data1>".
class HookMap final : public CVUK, public RecordMap {
public:
    // A local map must not be deleted when a smart pointer to it lets go. A test that creates one
    // with new has to turn auto-delete on itself.
    HookMap() { EnableAutoDelete(false); }
    // Copies the map part alone: the CVUK base is built afresh and the log starts empty, so the
    // copy shows just its own changes.
    HookMap(const HookMap& other) : CVUK(), RecordMap(other) {}

    CVUKPtr<IObject> Clone() const override {
        auto* copy = new HookMap(*this);
        copy->EnableAutoDelete(true);
        return CVUKPtr<IObject>(static_cast<IObject*>(copy));
    }
    CVUKPtr<IType> GetType() const override { return CVUKPtr<IType>(); }

    using RecordMap::FunctionText;
    using RecordMap::SetReadOnly;
    using RecordMap::ValuesArePlain;

    std::vector<std::string> log;

private:
    // Without a detail the entry ends after the key, with no trailing space: OnInsert for key 1
    // gives "OnInsert 1".
    void Log(const char* hook, const VUK_GUID& key, const std::string& detail = "") {
        std::string entry = hook;
        entry.append(" ").append(std::to_string(key.Data1));
        if (!detail.empty())
            entry.append(" ").append(detail);
        log.push_back(entry);
    }
    void _OnClear() override { log.push_back("OnClear"); }
    void _OnClearComplete() override { log.push_back("OnClearComplete"); }
    void _OnInsert(const VUK_GUID& k, const CVUKPtr<IType>&) override { Log("OnInsert", k); }
    void _OnInsertComplete(const VUK_GUID& k, const CVUKPtr<IType>&) override {
        Log("OnInsertComplete", k);
    }
    void _OnSet(const VUK_GUID& k, const CVUKPtr<IType>& old, const CVUKPtr<IType>& now) override {
        // Old name first, as in "OnSet 1 a->b". Both records are dereferenced, so neither may be
        // empty.
        Log("OnSet", k, old->GetName().append("->").append(now->GetName()));
    }
    void _OnSetComplete(const VUK_GUID& k, const CVUKPtr<IType>&, const CVUKPtr<IType>&) override {
        Log("OnSetComplete", k);
    }
    void _OnRemove(const VUK_GUID& k, const CVUKPtr<IType>& v) override {
        // Names the value that leaves the map; the matching complete hook logs the key alone.
        Log("OnRemove", k, v->GetName());
    }
    void _OnRemoveComplete(const VUK_GUID& k, const CVUKPtr<IType>&) override {
        Log("OnRemoveComplete", k);
    }
};

// A value that equals every other Tagged object with the same tag (Compare == 0).
class VUK_VISIBLE ITagged : public virtual IObject {
public:
    virtual int GetTag() const = 0;
};
class Tagged final : public CVUK, public virtual ITagged, public virtual IComparable {
public:
    explicit Tagged(int tag) : m_tag(tag) { EnableAutoDelete(true); }
    Tagged(const Tagged& other) : CVUK(), m_tag(other.m_tag) { EnableAutoDelete(true); }
    static CVUKPtr<IObject> Make(int tag) {
        return CVUKPtr<IObject>(static_cast<IObject*>(new Tagged(tag)));
    }

    int GetTag() const override { return m_tag; }
    // The difference of the tags, so equal tags give 0 and 7 against 8 gives -1. An object that is
    // no ITagged gives 1 and therefore never counts as equal.
    int Compare(CVUKPtr<IObject> other) const override {
        const CVUKDynPtr<ITagged> tagged(other);
        return tagged ? m_tag - tagged->GetTag() : 1;
    }
    CVUKPtr<IObject> Clone() const override {
        return CVUKPtr<IObject>(static_cast<IObject*>(new Tagged(*this)));
    }
    CVUKPtr<IType> GetType() const override { return CVUKPtr<IType>(); }

private:
    int m_tag;
};

// A map of int keys to any objects, and one of plain values.
template <class V> class SimpleMap final : public CVUK, public Collections::CMapTemplate<int, V> {
public:
    SimpleMap() { EnableAutoDelete(false); }
    // Gives an empty pointer, so a test that needs a cloned map has to use HookMap.
    CVUKPtr<IObject> Clone() const override { return CVUKPtr<IObject>(); }
    CVUKPtr<IType> GetType() const override { return CVUKPtr<IType>(); }
    using Collections::CMapTemplate<int, V>::ValuesArePlain;
};

} // namespace MapTest
