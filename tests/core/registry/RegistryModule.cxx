// A loadable module with one registered class of its own, built like a plug-in bundle from
// the core's object files: its load-time registration fills the module's own registry.
#include "core/CObjectsFactory.h"
#include "core/TObjectRegistration.h"

namespace {

class CModuleClass
{
public:
    static char const* const ClassID;
    virtual ~CModuleClass() = default;
};

char const* const CModuleClass::ClassID = "{7B1D52A0-93E4-4c1f-A6D2-0F5E8C3B9A71}";

Orvex::Runtime::TObjectRegistration<CModuleClass> registration;

} // namespace

/// 1 when this module's registry creates classId as itself, else 0.
extern "C" __attribute__((visibility("default"))) int OrvexRegistryModuleCreates(char const* classId)
{
    void* object = Orvex::Runtime::CObjectsFactory::GetInstance().CreateObjectById(classId);
    // Only CModuleClass is registered in this module.
    delete static_cast<CModuleClass*>(object);
    return object != nullptr ? 1 : 0;
}
