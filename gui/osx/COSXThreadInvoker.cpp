#include "gui/osx/COSXThreadInvoker.h"

#include "core/CAutoLock.h"
#include "gui/osx/RuntimeClasses.h"
#include "platform/foundation/Foundation.h"

#include <set>
#include <vector>

namespace Orvex::GUI {

struct COSXThreadInvokerState
{
    std::set<CallbackStruct*> pending;
    System::CCriticalSection setLock;
    System::CCriticalSection callLock;
};

namespace {

char const kCallbackClassName[] = "COSXThreadInvoker_ObjCCallback";
char const kCallbackVariable[] = "ObjCCallbackClass_callbackData";
char const kCallbackVariableType[] =
    "^{CallbackStruct={TOwnership<Orvex::Core::ICommand>=^^?^{ICommand}i}@^{COSXThreadInvoker}}";

SEL const kOnCallback = sel_registerName("OnCallback");
SEL const kPerform = sel_registerName("performSelector:onThread:withObject:waitUntilDone:");
SEL const kRelease = sel_registerName("release");

// Guards the link from a callback object to its record, for every invoker of this bundle: a
// callback reads the link and takes the record's shared state under it, and a release cuts
// links under it before freeing records, so a callback never reaches a freed record, whichever
// threads the two run on.
System::CCriticalSection& LinkLock()
{
    static System::CCriticalSection lock;
    return lock;
}

Class CallbackClass(IMP onCallback)
{
    char* name = MakeRuntimeClassName(kCallbackClassName);
    Class cls = GetClassByName(name);
    if (cls == Nil)
    {
        // The first calls may come from several threads at once.
        static System::CCriticalSection creation;
        Core::CAutoLock guard(creation);
        cls = GetClassByName(name);
        if (cls == Nil)
        {
            cls = AllocateRuntimeClass(name, nullptr);
            if (cls != Nil)
            {
                ObjCAddMethod(cls, kOnCallback, onCallback);
                ObjCAddPointerVariable(cls, kCallbackVariable, kCallbackVariableType);
                RegisterRuntimeClass(cls);
            }
        }
    }
    delete[] name;
    return cls;
}

} // namespace

COSXThreadInvoker::COSXThreadInvoker(NSThread* thread)
    : state(std::make_shared<COSXThreadInvokerState>()), targetThread(thread)
{
}

COSXThreadInvoker::~COSXThreadInvoker()
{
    // A command of this invoker may be running this very destructor: its callback keeps the
    // shared state, and with it the call lock it holds, until it is done.
    ReleasePendingCallbacks();
}

bool COSXThreadInvoker::Invoke(Core::ICommand* command, bool owned) { return Call(command, owned, true); }

bool COSXThreadInvoker::Post(Core::ICommand* command, bool owned) { return Call(command, owned, false); }

bool COSXThreadInvoker::Call(Core::ICommand* command, bool owned, bool wait)
{
    // One read of the target: a concurrent SetThread gives either thread, never a torn one.
    id thread = ObjCDynamicCast(targetThread.load(std::memory_order_acquire), GetClassByName("NSThread"));
    Class cls = thread != nil ? CallbackClass(objc_imp(&COSXThreadInvoker::OnCallback)) : Nil;
    if (cls == Nil)
    {
        if (owned && command != nullptr)
            delete command;
        return false;
    }

    auto* record = new CallbackStruct{Core::TOwnership<Core::ICommand>(command, owned ? 1 : 0), nil, this, state};
    id object = class_createInstance(cls, 0);
    record->callbackObject = object;
    object_setInstanceVariable(object, kCallbackVariable, record);
    {
        Core::CAutoLock guard(state->setLock);
        state->pending.insert(record);
    }
    // From here the record may be gone at any moment (delivered or released): use object only.
    objc_msgSend(object, kPerform, kOnCallback, thread, nil, wait ? YES : NO);
    return true;
}

void COSXThreadInvoker::OnCallback(id self, SEL)
{
    CallbackStruct* record = nullptr;
    std::shared_ptr<COSXThreadInvokerState> shared;
    {
        Core::CAutoLock link(LinkLock());
        void* data = nullptr;
        object_getInstanceVariable(self, kCallbackVariable, &data);
        record = static_cast<CallbackStruct*>(data);
        if (record != nullptr)
            shared = record->ownerState;
    }
    if (record != nullptr)
    {
        Core::CAutoLock call(shared->callLock);
        bool found = false;
        {
            Core::CAutoLock guard(shared->setLock);
            // Released meanwhile, the record is gone (and its address may serve a newer record
            // of another callback object): only this object's own record counts.
            auto it = shared->pending.find(record);
            if (it != shared->pending.end() && (*it)->callbackObject == self)
            {
                shared->pending.erase(it);
                found = true;
            }
        }
        if (found)
        {
            if (Core::ICommand* command = record->command.GetPointer())
                command->Execute();
            object_setInstanceVariable(self, kCallbackVariable, nullptr);
            delete record; // deletes an owned command
        }
    }
    // Each callback object serves exactly one delivery.
    objc_msgSend(self, kRelease);
}

void COSXThreadInvoker::ReleasePendingCallbacks()
{
    std::vector<CallbackStruct*> released;
    {
        Core::CAutoLock link(LinkLock());
        Core::CAutoLock guard(state->setLock);
        for (CallbackStruct* record : state->pending)
            object_setInstanceVariable(record->callbackObject, kCallbackVariable, nullptr);
        released.assign(state->pending.begin(), state->pending.end());
        state->pending.clear();
    }
    // Waits for a command running on the target thread, so that the two never overlap.
    Core::CAutoLock call(state->callLock);
    for (CallbackStruct* record : released)
        delete record; // owned commands are deleted, not run
}

} // namespace Orvex::GUI
